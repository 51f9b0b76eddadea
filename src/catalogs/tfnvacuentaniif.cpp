/*
 * Builds the new-NIIF-account window on the shared new-account form, configured with the NIIF
 * chart, its own title, size and background colour, and then repaints its button panel in the NIIF
 * style.
 */
#include "catalogs/tfnvacuentaniif.h"

#include "catalogs/tfcuentasniif.h"

namespace {

ConfiguracionCuenta configuracionVentana()
{
    ConfiguracionCuenta c;
    c.plan = &PlanCuentas::niif();
    c.titulo = QStringLiteral("Nueva cuenta NIIF");
    c.tamano = QSize(384, 301);
    c.equivalenciaNiif = false;
    c.colorFondo = colorNiif();
    return c;
}

} // namespace

Tfnvacuentaniif::Tfnvacuentaniif(QWidget *parent)
    : VentanaCuentaNueva(configuracionVentana(), parent)
{
    pintarPanelNiif(findChild<QWidget *>(QStringLiteral("PanelBotones")));
}
