/*
 * Drives the main window Tfprincipal and the splash Tfacercade against the test databases that
 * PruebaConBase provides through entorno, fdm, principal and mensajes. mensajes collects every
 * text the program shows, so tests check those texts instead of waiting on dialogs. Each
 * main-window test builds the window first, then hands it a command line with setParametros, then
 * calls FormActivate, which is where login happens. The cases cover the header filled by a first
 * login, menus disabled by user rights, the connected-today mark cleared on close, a refused login
 * closing the window, the splash closing itself on a timer, an exception from a queued handler
 * reaching the installed handler, and the red warning that Timer2 resets.
 */
#include "app/tfacercade.h"
#include "app/tfprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"
#include "widgets/aplicacion.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {

using Principal = PruebaConBase;

// Spins a local event loop for ms milliseconds so queued timers and posted closes get processed;
// the single-shot timer is tied to the loop object, so it can only quit this loop.
void esperar(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// Title, module name and the first half of the revision label are set by the constructor alone;
// the database half of the label stays empty until activation connects.
TEST_F(Principal, FirstActivationLogsInAndFillsTheHeader)
{
    Tfprincipal ventana;
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Contabilidad NIIF - Kelvara 2014"));
    EXPECT_EQ(fdm->nombre_modulo, QStringLiteral("CONTABILIDAD"));
    EXPECT_EQ(ventana.LabRevision->text(), QStringLiteral("Rev: 2015/02/17 BD: "));
    // lineaComandos builds the argument list for the given user code; it must be set before
    // FormActivate, which reads it to log in.
    ventana.setParametros(entorno->lineaComandos(QStringLiteral("ADMINCONT")));
    ventana.FormActivate();
    // On failure the collected messages are printed, since they usually say why the login was not
    // accepted.
    ASSERT_EQ(ventana.ultimoLogin(), ResultadoLogin::Aceptado)
        << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(ventana.ECompania->text(), QStringLiteral("Comercializadora Andina Demo S.A.S."));
    EXPECT_EQ(ventana.EUsuario->text(), QStringLiteral("Administrador del sistema"));
    EXPECT_EQ(ventana.ECompania->accessibleName(), QStringLiteral("Compañia:"));
    EXPECT_EQ(ventana.LabRevision->text(), QStringLiteral("Rev: 2015/02/17 BD: 2015/02/17"));
    EXPECT_FALSE(ventana.logo_compania.isNull());
    EXPECT_TRUE(ventana.usuario_administrador);
    // After activation the global principal points at this same window, seen through its
    // DatosPrincipal base.
    EXPECT_EQ(principal, static_cast<DatosPrincipal *>(&ventana));

    // Later activations do not log in again.
    mensajes.limpiar();
    ventana.FormActivate();
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(Principal, RightsDisableTheStatementMenus)
{
    Tfprincipal ventana;
    // Option 120 is revoked for CONTADOR before login, so activation reads the changed rights when
    // it enables the menus.
    entorno->sqlCompania(QStringLiteral(
        "UPDATE ACCESO_USUARIO SET ACUS_SI = 'N' WHERE USER_COD = 'CONTADOR' AND ACUS_OPCION = 120"));
    ventana.setParametros(entorno->lineaComandos(QStringLiteral("CONTADOR")));
    ventana.FormActivate();
    ASSERT_EQ(ventana.ultimoLogin(), ResultadoLogin::Aceptado);
    // Only the three statement submenus depend on option 120; their parent menus checked below
    // stay enabled.
    for (const char *m : {"Generales1", "Detallados1", "Comparativos1"})
        EXPECT_FALSE(ventana.menu(QString::fromLatin1(m))->isEnabled()) << m;
    EXPECT_TRUE(ventana.menu(QStringLiteral("Informes1"))->isEnabled());
    EXPECT_TRUE(ventana.menu(QStringLiteral("EstadosFinancieros1"))->isEnabled());
}

TEST_F(Principal, ClosingClearsTheConnectedTodayMark)
{
    // A successful login stamps today's date in FECCON of the general database, and close() sets
    // it back to NULL, as the two queries show.
    auto *ventana = new Tfprincipal;
    ventana->setParametros(entorno->lineaComandos(QStringLiteral("CONTADOR")));
    ventana->FormActivate();
    ASSERT_EQ(ventana->ultimoLogin(), ResultadoLogin::Aceptado);
    const QString sql = QStringLiteral("SELECT FECCON FROM USUARIO WHERE USUA_COD = 'CONTADOR'");
    EXPECT_EQ(Db::scalar(entorno->general(), sql).toDate(), QDate::currentDate());
    ventana->close();
    EXPECT_TRUE(Db::scalar(entorno->general(), sql).isNull());
    delete ventana;
}

TEST_F(Principal, RefusedLoginClosesTheWindow)
{
    Tfprincipal ventana;
    ventana.show();
    // A lone ENTRADA argument carries no user, so the login is rejected.
    ventana.setParametros({QStringLiteral("ENTRADA")});
    ventana.FormActivate();
    EXPECT_EQ(ventana.ultimoLogin(), ResultadoLogin::Rechazado);
    // The window is not hidden at once; the test lets the event loop run before checking
    // visibility.
    esperar(50);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(Principal, SplashClosesItselfAfterOneSecond)
{
    // QPointer becomes null once the splash is destroyed, so it tells whether the widget still
    // exists without touching freed memory.
    QPointer<Tfacercade> acercade = new Tfacercade;
    acercade->show();
    EXPECT_EQ(acercade->size(), QSize(313, 255));
    EXPECT_TRUE(acercade->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(acercade->windowFlags().testFlag(Qt::FramelessWindowHint));
    esperar(500);
    EXPECT_FALSE(acercade.isNull());
    esperar(900);
    // Flushes the pending deferred deletes so the splash is destroyed before the check, even if
    // the nested loop did not process them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(acercade.isNull());
}

TEST_F(Principal, AnExceptionInAnEventHandlerReachesTheHandlerAndTheProgramGoesOn)
{
    Tfprincipal ventana;
    // Connects and loads the configuration directly, without a login, so the data module can
    // report errors and colour the status line.
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    fdm->cargue_configuracion();
    // Aplicacion hands exceptions that escape event handlers to this callback; here it forwards
    // them to fdm->ENoManejada.
    Aplicacion::setManejador([](const std::exception &e) { fdm->ENoManejada(e); });
    // The lambda runs from the event loop, not from the test body, so only the installed handler
    // can see the exception.
    QTimer::singleShot(0, &ventana, [] { throw std::runtime_error("falla en un manejador"); });
    esperar(50);
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Se presento el siguiente error: falla en un manejador")});
    // The raw text stays on the main window's status line.
    EXPECT_EQ(ventana.texto(), QStringLiteral("falla en un manejador"));
    // The handler is cleared so later tests do not send their exceptions to this lambda.
    Aplicacion::setManejador({});
}

TEST_F(Principal, WarningTurnsTheStatusBarRedUntilTimer2Fires)
{
    Tfprincipal ventana;
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    fdm->cargue_configuracion();
    EXPECT_EQ(ventana.color(), ColorEstado::Celeste);
    // mostrar_advertencia paints the status red, prefixes the text with "Advertencia: " and starts
    // Timer2 with 3000 ms.
    fdm->mostrar_advertencia(QStringLiteral("saldo negativo"));
    EXPECT_EQ(ventana.color(), ColorEstado::Rojo);
    EXPECT_EQ(ventana.texto(), QStringLiteral("Advertencia: saldo negativo"));
    EXPECT_TRUE(ventana.Timer2.isActive());
    EXPECT_EQ(ventana.Timer2.interval(), 3000);
    // The slot is called directly instead of waiting three seconds; it restores the button-face
    // colour, empties the text and stops the timer.
    ventana.Timer2Timer();
    EXPECT_EQ(ventana.color(), ColorEstado::CaraBoton);
    EXPECT_TRUE(ventana.texto().isEmpty());
    EXPECT_FALSE(ventana.Timer2.isActive());
}

} // namespace
