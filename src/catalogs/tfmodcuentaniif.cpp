/*
 * Sets up the NIIF chart's edit window: shorter than the local one, without equivalenciaNiif, and
 * on the NIIF green.
 */
#include "catalogs/tfmodcuentaniif.h"

#include "catalogs/tfcuentasniif.h"

namespace {

ConfiguracionCuenta configuracionVentana()
{
    ConfiguracionCuenta c;
    c.plan = &PlanCuentas::niif();
    c.titulo = QStringLiteral("Modificar cuenta NIIF");
    c.tamano = QSize(384, 301);
    c.equivalenciaNiif = false;
    c.estado = true;
    c.etiquetaCentros = QStringLiteral("Centros c&osto:");
    c.colorFondo = colorNiif();
    return c;
}

} // namespace

Tfmodcuentaniif::Tfmodcuentaniif(QWidget *parent)
    : VentanaCuentaModificar(configuracionVentana(), parent)
{
    // The button panel is found by object name, and pintarPanelNiif ignores a null, so the window
    // still opens if no child has that name.
    pintarPanelNiif(findChild<QWidget *>(QStringLiteral("PanelBotones")));
}
