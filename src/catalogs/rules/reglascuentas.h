#pragma once

#include "catalogs/rules/plancuentas.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The detail flags of an account ("S"/"N"): what a movement line of it must carry.
struct BanderasCuenta
{
    QString tercero = QStringLiteral("N");
    QString centro = QStringLiteral("N");
    QString retencion = QStringLiteral("N");

    bool operator==(const BanderasCuenta &) const = default;
};

// The answer to a code typed for a new account.
struct RevisionCodigo
{
    enum class Estado
    {
        Libre,            // may be created
        Existe,           // the chart has it already
        FueraDeEstructura // its length is no level of ESTRUCTURA
    };
    Estado estado = Estado::Libre;
    QString mensaje; // what the user is told; empty when free
    // The parent's flags, when the account one level up is in the chart.
    std::optional<BanderasCuenta> heredadas;
};

// Account rules shared by the windows of both charts. Codes are compared whole and
// exactly; every value is bound. Database failures throw DbError.
class ReglasCuentas
{
public:
    ReglasCuentas(QSqlDatabase db, const PlanCuentas &plan);

    const PlanCuentas &plan() const { return m_plan; }

    bool existe(const QString &codigo) const;
    // The code one level up by the structure (procedure PADRE); empty for a class.
    QString padre(const QString &codigo) const;
    // The account's detail flags, or nothing when there is no such account.
    std::optional<BanderasCuenta> banderas(const QString &codigo) const;
    // The check of a new code: not in the chart yet, a length the structure knows,
    // and the flags it inherits from its parent.
    RevisionCodigo revisarCodigoNuevo(const QString &codigo) const;
    // Whether any voucher line of the chart's book is posted to the account.
    bool tieneMovimientos(const QString &codigo) const;
    // Sets the three detail flags on the account and on every account whose code
    // begins with it; answers the rows changed. An empty code changes nothing.
    int aplicarASubcuentas(const QString &codigo, const BanderasCuenta &b) const;

private:
    QSqlDatabase m_db;
    PlanCuentas m_plan;
};
