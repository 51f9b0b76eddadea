/*
 * Starts the accounting program. It creates the application and installs a Qt message sink. It
 * builds every data module in a fixed order and publishes each one through its global pointer. It
 * shows the about window as a splash while the modules load, registers the catalogue, voucher and
 * printing windows, then runs the maximized main window. The modules are unique_ptrs that live
 * until main returns.
 */
#include "app/tfacercade.h"
#include "app/tfprincipal.h"
#include "catalogs/registro.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "data/tfdmart.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "posting/rules/tfdmbnc.h"
#include "posting/rules/tfdmcar.h"
#include "posting/rules/tfdmcja.h"
#include "posting/rules/tfdmcmp.h"
#include "posting/rules/tfdmcxp.h"
#include "posting/rules/tfdmfact.h"
#include "posting/rules/tfdminv.h"
#include "vouchers/impresion/registro_impresion.h"
#include "vouchers/registro.h"
#include "widgets/aplicacion.h"
#include "widgets/mensajesqt.h"

#include <memory>

int main(int argc, char **argv)
{
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Contabilidad - Kelvara 2013"));
    QApplication::setApplicationDisplayName(QStringLiteral("Contabilidad - Kelvara 2013"));
    MensajesQt mensajes;
    Mensajes::instalar(&mensajes);

    // The data modules live for the whole run, in this order.
    auto dm = std::make_unique<Tfdm>();
    fdm = dm.get();
    // The handler reports unhandled exceptions through `fdm`, which is set just before it.
    Aplicacion::setManejador([](const std::exception &e) { fdm->ENoManejada(e); });

    // Painted and processed at once, so the splash appears before the remaining modules are built.
    auto *acercade = new Tfacercade;
    acercade->show();
    acercade->repaint();
    QApplication::processEvents();

    auto cnt = std::make_unique<Tfdmcnt>();
    fdmcnt = cnt.get();
    auto art = std::make_unique<TfdmArt>();
    fdmArt = art.get();
    auto ter = std::make_unique<Tfdmter>();
    fdmter = ter.get();
    auto fact = std::make_unique<Tfdmfact>();
    fdmfact = fact.get();
    auto inv = std::make_unique<TfdmInv>();
    fdmInv = inv.get();
    auto cxp = std::make_unique<Tfdmcxp>();
    fdmcxp = cxp.get();
    auto cja = std::make_unique<Tfdmcja>();
    fdmcja = cja.get();
    auto car = std::make_unique<Tfdmcar>();
    fdmcar = car.get();
    auto cmp = std::make_unique<Tfdmcmp>();
    fdmcmp = cmp.get();
    auto bnc = std::make_unique<Tfdmbnc>();
    fdmbnc = bnc.get();

    registrar_ventanas_catalogos();
    registrar_ventanas_comprobantes();
    registrar_ventana_impresion();
    Tfprincipal ventana;
    ventana.showMaximized();
    const int r = app.exec();
    // Uninstalled before the local MensajesQt is destroyed, so the sink pointer doesn't outlive
    // it.
    Mensajes::instalar(nullptr);
    return r;
}
