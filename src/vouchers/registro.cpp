#include "vouchers/registro.h"

#include "vouchers/tfedtmovimien.h"
#include "vouchers/tfmovimien.h"
#include "widgets/registroventanas.h"

void registrar_ventanas_comprobantes()
{
    // Each voucher window adds its factory here as it is built.
    RegistroVentanas::registrar(QStringLiteral("Tfmovimien"), Tfmovimien::fabrica());
    RegistroVentanas::registrar(QStringLiteral("Tfedtmovimien"), Tfedtmovimien::fabrica());
}
