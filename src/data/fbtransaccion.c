/* Replacement of the client library's isc_start_transaction, resolved ahead of it
 * because the program's own shared library is loaded first. An empty transaction
 * parameter block (what QtSql's driver always sends) becomes READ COMMITTED with
 * record versions and WAIT; a block given by the caller is kept as it is. */
#include <ibase.h>
#include <stdarg.h>

struct teb_t {
    isc_db_handle *db_ptr;
    long tpb_len;
    char *tpb_ptr;
};

static char read_committed_wait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_wait};

__attribute__((visibility("default"))) ISC_STATUS ISC_EXPORT_VARARG
isc_start_transaction(ISC_STATUS *status, isc_tr_handle *tr, short count, ...)
{
    struct teb_t teb[16];
    va_list ap;
    if (count < 1 || count > 16) {
        status[0] = isc_arg_gds;
        status[1] = isc_bad_teb_form;
        status[2] = isc_arg_end;
        return status[1];
    }
    va_start(ap, count);
    for (int i = 0; i < count; ++i) {
        teb[i].db_ptr = va_arg(ap, isc_db_handle *);
        teb[i].tpb_len = va_arg(ap, int);
        teb[i].tpb_ptr = va_arg(ap, char *);
        if (teb[i].tpb_len == 0 || teb[i].tpb_ptr == 0) {
            teb[i].tpb_len = sizeof read_committed_wait;
            teb[i].tpb_ptr = read_committed_wait;
        }
    }
    va_end(ap);
    return isc_start_multiple(status, tr, count, teb);
}

void fbtransaccion_activar_c(void) {}
