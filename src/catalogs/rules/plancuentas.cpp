/*
 * Builds each chart's description once, as a function-local static, so every caller shares one
 * object per chart. The two charts differ in account table, movement table, validation procedure,
 * message and NIIF flag.
 */
#include "catalogs/rules/plancuentas.h"

const PlanCuentas &PlanCuentas::local()
{
    static const PlanCuentas p{
        QStringLiteral("CUENTAS"), QStringLiteral("COMPROBANTE_DETALLE"),
        QStringLiteral("VALIDE_CUENTA_C"),
        QStringLiteral("El código de cuenta está incompleto o demasiado largo."), false};
    return p;
}

const PlanCuentas &PlanCuentas::niif()
{
    static const PlanCuentas p{
        QStringLiteral("CUENTAS_NIIF"), QStringLiteral("COMPROBANTE_DETALLE_NIIF"),
        QStringLiteral("VALIDE_CUENTA_NIIF_C"),
        QStringLiteral("El código de cuenta NIIF está incompleto o demasiado largo."), true};
    return p;
}
