#pragma once

#include <QString>

// What tells one chart of accounts from the other: the local chart (Dec. 2649) and
// the NIIF chart keep the same rules over different tables, and their messages
// name the chart.
struct PlanCuentas
{
    QString tabla;                   // "CUENTAS"
    QString tablaMovimientos;        // voucher lines posted to the chart
    QString procedimientoValidacion; // answers ERROR 0..4 for a code
    QString mensajeIncompleto;       // a code of no level of ESTRUCTURA
    bool esNiif = false;

    static const PlanCuentas &local();
    static const PlanCuentas &niif();
};
