/*
 * Answers questions about third parties with single-value probes against the company database, and
 * adds the client and supplier rows that are missing. Each probe binds the NIT as :nit and counts
 * as found when the scalar query returns a valid value. complete_filas probes before each insert,
 * inside one transaction, so a row already present is left as it is.
 */
#include "catalogs/rules/terceroalmacen.h"

#include "data/db.h"

namespace {

// FIRST 1 stops at the first matching line, since only presence matters.
const char kLineaLocal[] = "SELECT FIRST 1 1 FROM COMPROBANTE_DETALLE WHERE TERC_NIT = :nit";
const char kLineaNiif[] = "SELECT FIRST 1 1 FROM COMPROBANTE_DETALLE_NIIF WHERE TERC_NIT = :nit";
const char kCliente[] = "SELECT 1 FROM CLIENTES WHERE TERC_NIT = :nit";
const char kProveedor[] = "SELECT 1 FROM PROVEEDORES WHERE TERC_NIT = :nit";

const char kNuevoCliente[] = R"(
    INSERT INTO CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) VALUES (:nit, :codigo, 'A'))";
const char kNuevoProveedor[] = R"(
    INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) VALUES (:nit, :grupo, 'N'))";

} // namespace

bool AlmacenTerceros::existe(const char *sql, const QString &nit) const
{
    return Db::scalar(m_db, QLatin1StringView(sql), {{QStringLiteral("nit"), nit}}).isValid();
}

bool AlmacenTerceros::tiene_movimientos(const QString &nit) const
{
    return existe(kLineaLocal, nit) || existe(kLineaNiif, nit);
}

bool AlmacenTerceros::tiene_cliente(const QString &nit) const
{
    return existe(kCliente, nit);
}

bool AlmacenTerceros::tiene_proveedor(const QString &nit) const
{
    return existe(kProveedor, nit);
}

void AlmacenTerceros::complete_filas(const QString &nit, bool cliente, bool proveedor,
                                     const QString &grupoProveedores) const
{
    if (!cliente && !proveedor)
        return;
    // Both inserts share this transaction and are committed together at the end; an exception from
    // either one skips the commit.
    Db::Transaction tx(m_db);
    if (cliente && !tiene_cliente(nit))
        Db::exec(m_db, QLatin1StringView(kNuevoCliente),
                 {{QStringLiteral("nit"), nit}, {QStringLiteral("codigo"), nit}});
    if (proveedor && !tiene_proveedor(nit))
        Db::exec(m_db, QLatin1StringView(kNuevoProveedor),
                 {{QStringLiteral("nit"), nit}, {QStringLiteral("grupo"), grupoProveedores}});
    tx.commit();
}
