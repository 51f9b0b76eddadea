#pragma once

#include "catalogs/ventanaplancuentas.h"

#include <QColor>

// The light green the windows of the NIIF chart are painted in, where those of the
// local chart keep the system's colours and color_ventana.
QColor colorNiif();
// Paints a panel of a NIIF window in that green whatever the panel would paint
// itself (the bottom panels of the account windows draw color_ventana's gradient).
void pintarPanelNiif(QWidget *panel);

// "Mantenimiento de cuentas NIIF": the browse window of the NIIF chart
// (CUENTAS_NIIF), also the picker of every NIIF account field; it answers
// cuenta_sel with cuenta_sel_niif set. Besides the local chart's buttons it has
// "F11:Norma", which answers clicks only, for the norms linked to the account.
class Tfcuentasniif final : public VentanaPlanCuentas
{
    Q_OBJECT
public:
    explicit Tfcuentasniif(QWidget *parent = nullptr);

    QPushButton *AdvGlowButton1 = nullptr; // "F11:Norma"

    // "F11:Norma": cuenta_consulta := the current code; the norms window opens as a
    // child window.
    void normas();
};

// Registers the windows of the NIIF chart: Tfcuentasniif, Tfnvacuentaniif,
// Tfmodcuentaniif and Tfnormacuenta.
void registrar_ventanas_cuentas_niif();
