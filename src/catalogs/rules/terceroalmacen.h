#pragma once

#include <QSqlDatabase>
#include <QString>

// What the windows of third parties ask the company database beyond the record
// itself: whether a third party has movements, and the client and supplier rows
// its flags call for.
class AlmacenTerceros
{
public:
    explicit AlmacenTerceros(QSqlDatabase db) : m_db(std::move(db)) {}

    // Whether a local or NIIF voucher line names the NIT.
    bool tiene_movimientos(const QString &nit) const;
    bool tiene_cliente(const QString &nit) const;
    bool tiene_proveedor(const QString &nit) const;

    // After a save: the client row (code = NIT, state "A") when `cliente`, the
    // supplier row (the configured group, not simplified) when `proveedor`, each
    // only when the third party has none yet, in one transaction. A flag turned
    // back to "N" removes nothing. Throws DbError on a refusal.
    void complete_filas(const QString &nit, bool cliente, bool proveedor,
                        const QString &grupoProveedores) const;

private:
    bool existe(const char *sql, const QString &nit) const;
    QSqlDatabase m_db;
};
