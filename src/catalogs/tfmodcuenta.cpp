/*
 * Sets up the local chart's edit window with a fixed title and size, equivalenciaNiif and estado
 * on, and its cost-centre label.
 */
#include "catalogs/tfmodcuenta.h"

namespace {

ConfiguracionCuenta configuracionVentana()
{
    ConfiguracionCuenta c;
    c.plan = &PlanCuentas::local();
    c.titulo = QStringLiteral("Modificar cuenta");
    c.tamano = QSize(384, 396);
    c.equivalenciaNiif = true;
    c.estado = true;
    c.etiquetaCentros = QStringLiteral("Centros c&osto:");
    return c;
}

} // namespace

Tfmodcuenta::Tfmodcuenta(QWidget *parent) : VentanaCuentaModificar(configuracionVentana(), parent)
{
}
