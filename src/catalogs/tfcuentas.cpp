/*
 * Builds the local chart's browse window from a fixed configuration and registers it, with its new
 * and modify entry windows, under their class names in RegistroVentanas, so other windows can open
 * them by those names.
 */
#include "catalogs/tfcuentas.h"

#include "catalogs/tfmodcuenta.h"
#include "catalogs/tfnvacuenta.h"
#include "widgets/registroventanas.h"

namespace {

// ventanaNueva and ventanaModificar name the two entry windows registered below; the window names
// here must match the names given to the registry exactly.
ConfiguracionPlanCuentas configuracionVentana()
{
    ConfiguracionPlanCuentas c;
    c.plan = &PlanCuentas::local();
    c.titulo = QStringLiteral("Mantenimiento de cuentas");
    c.nombreDatos = QStringLiteral("CCuentas");
    c.preguntaBorrar = QStringLiteral("Desea borrar definitivamente la cuenta ");
    c.nombreArchivo = QStringLiteral("MantCuentas");
    c.textoMovimiento = QStringLiteral("F8:Movimiento");
    c.ventanaNueva = QStringLiteral("Tfnvacuenta");
    c.ventanaModificar = QStringLiteral("Tfmodcuenta");
    c.ventanaSaldos = QStringLiteral("Tfsaldoterc");
    c.ventanaMovimiento = QStringLiteral("Tfauxiliar");
    return c;
}

} // namespace

Tfcuentas::Tfcuentas(QWidget *parent) : VentanaPlanCuentas(configuracionVentana(), parent) {}

void registrar_ventanas_cuentas()
{
    // The browse window is built through VentanaBusqueda::fabrica, while the entry windows are
    // built with a plain new on the parent given.
    RegistroVentanas::registrar(QStringLiteral("Tfcuentas"), VentanaBusqueda::fabrica<Tfcuentas>());
    // The entry windows say themselves when they refused to open ("rechazada").
    RegistroVentanas::registrar(QStringLiteral("Tfnvacuenta"),
                                [](QWidget *padre) -> QWidget * { return new Tfnvacuenta(padre); });
    RegistroVentanas::registrar(QStringLiteral("Tfmodcuenta"),
                                [](QWidget *padre) -> QWidget * { return new Tfmodcuenta(padre); });
}
