/*
 * Tests the main window Tfprincipal built from the opciones_principal table. It covers menu items
 * and side-bar buttons, their keys, rights and enabled state, the windows they open through
 * RegistroVentanas, and the shared fields handed over before each window is created. Test
 * factories registered by registrar_prueba create plain widgets and record in g_creadas what those
 * shared fields held at that moment. A test can thus check both which windows opened and what they
 * were told. Other tests cover Ctrl+F1, the NIIF chart copy and the maker's link.
 */
#include "app/menuprincipal.h"
#include "app/tfprincipal.h"
#include "data/comando.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"
#include "widgets/aplicacion.h"
#include "widgets/registroventanas.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What a test window saw of the shared fields when it was created.
struct Creacion
{
    QString clase;
    bool mantenimiento = false;
    bool balance = false;
    QString modo;
    QString cuenta;
};
// Shared by every test factory and emptied in SetUp, so each test sees only its own creations.
QList<Creacion> g_creadas;

void registrar_prueba(const QString &clase)
{
    // clase is captured by value, so each registered factory records its own name.
    RegistroVentanas::registrar(clase, [clase](QWidget *padre) {
        // The snapshot is taken when the factory runs, after the item has written its hand-over
        // fields.
        g_creadas.append({clase, fdm->modo_mantenimiento, fdmcnt->balance_desactualizado,
                          fdmcnt->modo_informe, fdmcnt->cuenta_consulta});
        auto *w = new QWidget(padre);
        w->setObjectName(clase);
        w->setWindowTitle(clase);
        w->resize(200, 120);
        return w;
    });
}

QStringList clases_creadas()
{
    QStringList r;
    for (const Creacion &c : g_creadas)
        r << c.clase;
    return r;
}

// Child windows still open (closed ones wait for their deferred deletion).
int hijas_abiertas(const Tfprincipal &v)
{
    // Closed sub-windows go away only when deferred deletions run. Flushing them first, and
    // skipping hidden frames, keeps closed children out of the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QMdiSubWindow *s : v.mdi()->subWindowList())
        n += s->isHidden() ? 0 : 1;
    return n;
}

const OpcionPrincipal *opcion_tabla(const QString &contenedor, const QString &titulo)
{
    // Submenu entries are skipped, so a container and caption match only an item.
    for (const OpcionPrincipal &op : opciones_principal())
        if (op.contenedor == contenedor && op.titulo == titulo &&
            op.accion != AccionOpcion::Submenu)
            return &op;
    return nullptr;
}

class MenuPrincipalPrueba : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        g_creadas.clear();
    }

    void entrar(Tfprincipal &v, const QString &usuario)
    {
        // FormActivate runs the login with these parameters, and ultimoLogin reports its result.
        v.setParametros(entorno->lineaComandos(usuario));
        v.FormActivate();
        ASSERT_EQ(v.ultimoLogin(), ResultadoLogin::Aceptado)
            << mensajes.textos().join(u'\n').toStdString();
        // The login's messages are cleared, so each test sees only those it causes.
        mensajes.limpiar();
    }

    static void mostrar_activa(Tfprincipal &v)
    {
        // Key clicks and the activation-driven updates need the window shown and active.
        v.resize(1000, 700);
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    }

    static QPushButton *lateral(Tfprincipal &v, const QString &titulo)
    {
        // Buttons are matched by their exact caption, leading spaces and & marker included.
        for (QPushButton *b : v.BotonesLaterales)
            if (b->text() == titulo)
                return b;
        return nullptr;
    }
};

// Independent reading of the menu items: caption, key, right, window, hand-over.
struct FilaMenu
{
    const char *menu;
    QString titulo;
    QKeySequence tecla;
    int derecho;
    QString ventana;
    EntregaOpcion entrega = EntregaOpcion::Ninguna;
    bool modal = false;
};

TEST_F(MenuPrincipalPrueba, ItemsCarryTheirKeyRightWindowAndFollowTheRegistry)
{
    using E = EntregaOpcion;
    const auto c = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
    const auto s = [](Qt::Key k) { return QKeySequence(Qt::SHIFT | k); };
    // An empty tecla means no shortcut. The last two members default to no hand-over and a
    // non-modal window.
    const FilaMenu filas[] = {
        {"Archivo1", u"&Salir"_s, c(Qt::Key_S), -1, {}},
        {"Cuentas1", u"&Nueva cuenta"_s, c(Qt::Key_T), -1, u"Tfnvacuenta"_s},
        {"Cuentas1", u"Manteni&miento de cuentas"_s, c(Qt::Key_F4), -1, u"Tfcuentas"_s,
         E::Mantenimiento},
        {"Cuentas1", u"&Ver balance de prueba"_s, s(Qt::Key_F9), 150, u"Tfbalanceprueba"_s,
         E::BalanceDesactualizado},
        {"Terceros1", u"&Nuevo tercero"_s, c(Qt::Key_R), 10, u"Tfnvotercero"_s},
        {"Terceros1", u"Re&gitro de terceros"_s, c(Qt::Key_F6), 11, u"Tfterceros"_s,
         E::Mantenimiento},
        {"Comprobantes1", u"&Nuevo comprobante contable"_s, c(Qt::Key_B), -1, u"Tfmovimien"_s},
        {"Comprobantes1", u"&Busqueda de comprobantes"_s, s(Qt::Key_F1), -1, u"Tfbuscomproba"_s},
        {"Comprobantes1", u"&Impresión masiva"_s, {}, -1, u"Tfimprmascomproba"_s, E::Ninguna, true},
        {"AjustesInflacion1", u"&Consulta ajustes"_s, s(Qt::Key_F2), 70, u"Tfbuscajustinf"_s},
        {"CierreTerceros1", u"&Consultar el cierre"_s, s(Qt::Key_F3), 71, u"Tfbusccierter"_s},
        {"CierreResultados1", u"&Consultar cierre anual"_s, s(Qt::Key_F4), 72,
         u"Tfbusccieranual"_s},
        {"Automaticos1", u"R&egistro de automáticos"_s, {}, 73, u"Tfbuscregiauto"_s},
        {"Herramientas1", u"&Presupuesto"_s, {}, -1, u"Tfpresupuesto"_s},
        {"Herramientas1", u"Docu&mentos sin contabilizar"_s, s(Qt::Key_F10), -1, u"Tfsincontab"_s,
         E::Ninguna, true},
        {"Herramientas1",
         u"&Documentos en cuenta descuadres"_s,
         {},
         -1,
         u"Tfauxiliar"_s,
         E::CuentaDescuadres},
        {"PlantillasHerramientas1", u"&Crear nueva plantilla"_s, {}, 40, u"Tfplantilla"_s},
        {"PlantillasHerramientas1", u"&Buscar plantillas"_s, s(Qt::Key_F6), -1,
         u"Tfbuscplantilla"_s, E::Mantenimiento},
        {"Catalogos1", u"&Centros"_s, {}, 102, u"Tfimprcentros"_s, E::Ninguna, true},
        {"Auxiliares1", u"&Diario detallado"_s, {}, 115, u"Tfrngcomprodiario"_s},
        {"Anexos1", u"&Cetificado de retenciones"_s, {}, 130, u"Tfrngcertificados"_s},
        {"Anexos1", u"&Medios magnéticos"_s, {}, 131, u"Tfmediosmag"_s},
        {"LibrosOficiales1", u"Numeración hojas"_s, {}, 143, u"Tfnumeracion"_s},
        {"Mantenimiento1", u"&Estructura"_s, {}, 90, u"Tfestructura"_s},
        {"Mantenimiento1", u"&Categorías"_s, {}, 91, u"Tfconceptos"_s, E::Mantenimiento},
        {"Mantenimiento1", u"&Importar datos"_s, {}, 92, u"Tfimportarinv1"_s},
        {"Mantenimiento1", u"E&xportar datos"_s, {}, 93, u"Tfexportar"_s},
        {"Mantenimiento1", u"Procedimientos Usuario"_s, {}, 93, u"Tfprocusr"_s},
        {"Ventana1", u"Mensaje"_s, c(Qt::Key_M), -1, u"Tfmensaje"_s},
    };
    Tfprincipal ventana;
    for (const FilaMenu &f : filas) {
        const QString menu = QString::fromLatin1(f.menu);
        SCOPED_TRACE(f.titulo.toStdString());
        // Each row is checked twice: against the table entry and against the QAction built from
        // it.
        const OpcionPrincipal *op = opcion_tabla(menu, f.titulo);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->derecho, f.derecho);
        EXPECT_EQ(op->ventana, f.ventana);
        EXPECT_EQ(op->entrega, f.entrega);
        EXPECT_EQ(op->modal, f.modal);
        QAction *a = ventana.opcion(menu, f.titulo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), f.tecla);
        EXPECT_TRUE(a->isVisible());
        // The action's parent is the QMenu of its container.
        EXPECT_EQ(ventana.menu(menu), a->parent());
    }

    // Every item and button that opens a window is enabled exactly when its window
    // is registered; the third-party refusals alone spell "Comuníquese".
    for (const OpcionPrincipal &op : opciones_principal()) {
        // Only menu items that open windows; side-bar buttons and other actions are left out.
        if (op.accion != AccionOpcion::Ventana || op.lugar != LugarOpcion::Menu)
            continue;
        QAction *a = ventana.opcion(op.contenedor, op.titulo);
        ASSERT_NE(a, nullptr) << op.titulo.toStdString();
        // An item is enabled exactly when its window class is registered at this point.
        EXPECT_EQ(a->isEnabled(), RegistroVentanas::existe(op.ventana)) << op.titulo.toStdString();
        // The Terceros1 items, and only they, carry the third-party refusal.
        EXPECT_EQ(op.negativa == NegativaOpcion::Terceros, op.contenedor == u"Terceros1"_s);
    }
    // The sub-menus sit where users look for them.
    EXPECT_EQ(ventana.menu(u"Generales1"_s)->parent(), ventana.menu(u"EstadosFinancieros1"_s));
    EXPECT_EQ(ventana.menu(u"CierreResultados1"_s)->parent(), ventana.menu(u"Automaticos1"_s));
    QStringList titulos;
    for (QAction *a : ventana.menuBar()->actions())
        titulos << a->text();
    // The menu bar holds exactly these top menus, in this order.
    EXPECT_EQ(titulos, (QStringList{u"&Archivo"_s, u"&Edición"_s, u"&Cuentas"_s, u"&Terceros"_s,
                                    u"Compro&bantes"_s, u"&Herramientas"_s, u"&Informes"_s,
                                    u"&Mantenimiento"_s, u"Ventana"_s, u"Ayuda"_s}));
}

TEST_F(MenuPrincipalPrueba, ARegisteredWindowEnablesItsItemAndEachClickOpensANewChild)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    mostrar_activa(ventana);
    QAction *causar = ventana.opcion(u"Herramientas1"_s, u"Causar diferencia en cambio"_s);
    // The class starts unregistered here, so its item is disabled and triggering it opens nothing.
    ASSERT_FALSE(RegistroVentanas::existe(u"Tfcausadifc"_s));
    EXPECT_FALSE(causar->isEnabled());
    causar->trigger();
    EXPECT_EQ(hijas_abiertas(ventana), 0);

    // Registered later: the item follows as soon as its menu opens.
    registrar_prueba(u"Tfcausadifc"_s);
    // Emitting aboutToShow runs the same refresh as opening the menu, so the newly registered
    // class enables its item.
    emit ventana.menu(u"Herramientas1"_s)->aboutToShow();
    ASSERT_TRUE(causar->isEnabled());
    causar->trigger();
    causar->trigger();
    // Each trigger creates a new window. An open one is not reused.
    EXPECT_EQ(clases_creadas(), QStringList(2, u"Tfcausadifc"_s));
    ASSERT_EQ(hijas_abiertas(ventana), 2);
    const QList<QMdiSubWindow *> hijas = ventana.mdi()->subWindowList();
    EXPECT_NE(hijas[0]->widget(), hijas[1]->widget());

    // A side-bar button follows on the main window's next activation.
    QPushButton *automaticos = lateral(ventana, u"A&utomáticos"_s);
    ASSERT_NE(automaticos, nullptr);
    EXPECT_FALSE(automaticos->isEnabled());
    registrar_prueba(u"Tfmnucierre"_s);
    // An activation event sent by hand is enough for the side bar to re-check registrations.
    QEvent activar(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&ventana, &activar);
    EXPECT_TRUE(automaticos->isEnabled());

    // "Ventana": the window actions work on the children, which it lists.
    QMenu *menuVentana = ventana.menu(u"Ventana1"_s);
    emit menuVentana->aboutToShow();
    QStringList lista;
    // Only the numbered entries that list the children are kept. The window actions are skipped.
    for (QAction *a : menuVentana->actions())
        if (a->text().startsWith(u'&') && a->text().at(1).isDigit())
            lista << a->text();
    EXPECT_EQ(lista, (QStringList{u"&1 Tfcausadifc"_s, u"&2 Tfcausadifc"_s}));
    // Tiling fills the area's viewport. Each child takes its full width when tiled horizontally
    // and its full height when tiled vertically.
    const QRect area = ventana.mdi()->viewport()->rect();
    ventana.opcion(u"Ventana1"_s, u"Tile &Horizontally"_s)->trigger();
    EXPECT_EQ(hijas[0]->width(), area.width());
    EXPECT_EQ(hijas[1]->width(), area.width());
    EXPECT_NE(hijas[0]->y(), hijas[1]->y());
    ventana.opcion(u"Ventana1"_s, u"&Tile Vertically"_s)->trigger();
    EXPECT_EQ(hijas[0]->height(), area.height());
    EXPECT_NE(hijas[0]->x(), hijas[1]->x());
    ventana.opcion(u"Ventana1"_s, u"&Minimize All"_s)->trigger();
    EXPECT_TRUE(hijas[0]->isMinimized() && hijas[1]->isMinimized());
    // Close acts on the active child, so the test makes the second one active.
    ventana.mdi()->setActiveSubWindow(hijas[1]);
    ventana.opcion(u"Ventana1"_s, u"C&lose"_s)->trigger();
    EXPECT_EQ(hijas_abiertas(ventana), 1);
    // A child that closes itself leaves no empty frame behind.
    QPointer<QMdiSubWindow> marco(hijas[0]);
    // The content closes itself rather than its frame. After the deferred deletions and pending
    // events run, the QPointer shows that the frame was deleted too.
    hijas[0]->widget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(hijas_abiertas(ventana), 0);
    EXPECT_TRUE(marco.isNull());
    emit menuVentana->aboutToShow();
    // With no children the window actions are off, while the Mensaje item stays visible.
    EXPECT_FALSE(ventana.opcion(u"Ventana1"_s, u"&Cascade"_s)->isEnabled());
    EXPECT_TRUE(ventana.opcion(u"Ventana1"_s, u"Mensaje"_s)->isVisible());
}

TEST_F(MenuPrincipalPrueba, ModalWindowsAreShownModallyAndWaitedFor)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    registrar_prueba(u"Tfsincontab"_s);
    emit ventana.menu(u"Herramientas1"_s)->aboutToShow();
    QPointer<QWidget> vista;
    bool modal = false;
    bool esVentana = false;
    // trigger does not return while the modal window is open, so this zero timer fires inside the
    // modal's event loop. It records the modal widget and closes it.
    QTimer::singleShot(0, &ventana, [&] {
        vista = QApplication::activeModalWidget();
        if (vista) {
            modal = vista->isModal();
            // The modal window is a top-level window parented to the main window, not a
            // sub-window.
            esVentana = vista->isWindow() && vista->parentWidget() == &ventana;
            vista->close();
        }
    });
    ventana.opcion(u"Herramientas1"_s, u"Docu&mentos sin contabilizar"_s)->trigger();
    // The handler returned only once the window had closed.
    ASSERT_FALSE(vista.isNull());
    EXPECT_EQ(vista->objectName(), u"Tfsincontab"_s);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(esVentana);
    // Closed, but not yet deleted until deferred deletions run.
    EXPECT_FALSE(vista->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted once deferred deletions ran, so closing freed it.
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(hijas_abiertas(ventana), 0);
}

TEST_F(MenuPrincipalPrueba, AFailingOrEmptyFactoryOpensNothingAndTheProgramGoesOn)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    QStringList errores;
    // Exceptions that reach the program's handler are collected instead of shown.
    Aplicacion::setManejador(
        [&](const std::exception &e) { errores << QString::fromUtf8(e.what()); });
    RegistroVentanas::registrar(u"Tfcierreter"_s, [](QWidget *) -> QWidget * {
        // A factory that throws is reported once through the handler and opens nothing.
        throw std::runtime_error("tabla inexistente");
    });
    // A factory returning null opens nothing and reports nothing.
    RegistroVentanas::registrar(u"Tfcierreanual"_s, [](QWidget *) -> QWidget * { return nullptr; });
    // A window that refuses itself at creation says so; it is dropped, not shown.
    QPointer<QWidget> rechazada;
    RegistroVentanas::registrar(u"Tfbuscregiauto"_s, [&](QWidget *padre) {
        rechazada = new QWidget(padre);
        rechazada->setProperty("rechazada", true);
        return rechazada.data();
    });
    // Opening the Automaticos1 menu refreshes the items' enabled state after the registrations
    // above.
    emit ventana.menu(u"Automaticos1"_s)->aboutToShow();
    ventana.opcion(u"CierreTerceros1"_s, u"Reali&zar cierre"_s)->trigger();
    ventana.opcion(u"CierreResultados1"_s, u"Reali&zar cierre anual"_s)->trigger();
    ventana.opcion(u"Automaticos1"_s, u"R&egistro de automáticos"_s)->trigger();
    // Reset before the checks, because the handler captures the local errores by reference.
    Aplicacion::setManejador({});
    EXPECT_EQ(errores, QStringList{u"tabla inexistente"_s});
    EXPECT_EQ(hijas_abiertas(ventana), 0);
    // The refused window was deleted and never shown.
    EXPECT_TRUE(rechazada.isNull());
}

TEST_F(MenuPrincipalPrueba, RefusedRightsShowTheExactTextAndOpenNothing)
{
    // The demo accountant lacks most rights; take away a few more it has.
    entorno->sqlCompania(u"UPDATE ACCESO_USUARIO SET ACUS_SI = 'N' WHERE USER_COD = 'CONTADOR' "
                         u"AND ACUS_OPCION IN (10, 11, 120)"_s);
    Tfprincipal ventana;
    entrar(ventana, u"CONTADOR"_s);
    // Registering these classes enables their items and buttons, so each refusal that follows
    // comes from the rights, not from a missing window.
    for (const char *c :
         {"Tfestructura", "Tfmnucuentas", "Tfnvotercero", "Tfterceros", "Tfrngoficiales",
          "Tfmnusaldosi", "Tfrngauxiliarcta", "Tfinformes", "Tfbalanceanual"})
        registrar_prueba(QString::fromLatin1(c));
    // actualizar refreshes the enabled state after the registrations.
    ventana.menuPrincipal().actualizar();

    const QString minuscula =
        u"Acceso no permitido. comuníquese con el administrador del sistema."_s;
    const QString mayuscula =
        u"Acceso no permitido. Comuníquese con el administrador del sistema."_s;
    struct Caso
    {
        const char *menu; // null: a side-bar button
        QString titulo;
        QString texto;
    };
    // The side-bar buttons and the non-third-party menu items use the lower-case text. The
    // Terceros1 items use the capitalised one.
    const Caso casos[] = {
        {"Mantenimiento1", u"&Estructura"_s, minuscula},
        {nullptr, u" &Cuentas"_s, minuscula},
        {"Terceros1", u"&Nuevo tercero"_s, mayuscula},
        {"Terceros1", u"Re&gitro de terceros"_s, mayuscula},
        {nullptr, u"&Terceros"_s, minuscula},
        {"LibrosOficiales1", u"&Mayor y balance"_s, minuscula},
        {nullptr, u"&Saldos Iniciales"_s, minuscula},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulo.toStdString());
        mensajes.limpiar();
        if (caso.menu) {
            QAction *a = ventana.opcion(QString::fromLatin1(caso.menu), caso.titulo);
            ASSERT_TRUE(a && a->isEnabled());
            a->trigger();
        } else {
            QPushButton *b = lateral(ventana, caso.titulo);
            ASSERT_TRUE(b && b->isEnabled());
            b->click();
        }
        EXPECT_EQ(mensajes.textos(), QStringList{caso.texto});
        // The refusal comes before the factory runs and before any hand-over field is written.
        EXPECT_TRUE(g_creadas.isEmpty());
        EXPECT_FALSE(fdm->modo_mantenimiento);
        EXPECT_TRUE(fdmcnt->modo_informe.isEmpty());
    }
    EXPECT_EQ(hijas_abiertas(ventana), 0);

    // Granted rights open; with 120 refused "&Generales" stays off, and the side
    // bar's reports menu still opens (its own checks apply).
    mensajes.limpiar();
    ventana.opcion(u"Auxiliares1"_s, u"Por &cuenta"_s)->trigger();
    ventana.BtnBalanceAnual->click();
    emit ventana.menu(u"Informes1"_s)->aboutToShow();
    // With right 120 refused, the Generales1 submenu is disabled once its menu opens.
    EXPECT_FALSE(ventana.menu(u"Generales1"_s)->isEnabled());
    lateral(ventana, u" &Informes"_s)->click();
    // Windows open in click order, the reports window last, from its side-bar button.
    EXPECT_EQ(clases_creadas(),
              (QStringList{u"Tfrngauxiliarcta"_s, u"Tfbalanceanual"_s, u"Tfinformes"_s}));
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(MenuPrincipalPrueba, HandOversAreWrittenBeforeTheWindowIsCreated)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    for (const char *c :
         {"Tfrngbalancegeneral", "Tfrngresulgeneral", "Tfcambiopatr", "Tfrngbalancetercero",
          "Tfrngbalancecentro", "Tfrngoficiales", "Tfrngresultadotercero", "Tfcuentas",
          "Tfbalanceprueba", "Tfbalanceanual", "Tfauxiliar", "Tfnvacuenta", "Tfbuscplantilla"})
        registrar_prueba(QString::fromLatin1(c));
    ventana.menuPrincipal().actualizar();

    struct Modo
    {
        const char *menu;
        QString titulo;
        QString letra; // "x" = left as it was
    };
    // Each report item writes its letter into fdmcnt->modo_informe before its window is created.
    // Resultados por tercero writes none.
    const Modo modos[] = {
        {"Generales1", u"&Balance general"_s, u"G"_s},
        {"Generales1", u"&Estado de resultados"_s, u"G"_s},
        {"Generales1", u"&Cambios al patrimonio"_s, u"P"_s},
        {"Generales1", u"Cambios situación &financiera"_s, u"S"_s},
        {"Generales1", u"Flujo de efecti&vo"_s, u"F"_s},
        {"Detallados1", u"Balance &detallado"_s, u"D"_s},
        {"Detallados1", u"Balance por &terceros"_s, u"T"_s},
        {"Detallados1", u"Balance por &centros"_s, u"C"_s},
        {"Detallados1", u"Balance de &prueba"_s, u"P"_s},
        {"Detallados1", u"B. prueba por te&rceros"_s, u"R"_s},
        {"Detallados1", u"&Estado de resultados"_s, u"D"_s},
        {"Detallados1", u"Resultados por tercer&o"_s, u"x"_s},
        {"LibrosOficiales1", u"&Mayor y balance"_s, u"M"_s},
        {"LibrosOficiales1", u"&Inventario y balance"_s, u"I"_s},
        {"LibrosOficiales1", u"&Libro diario"_s, u"D"_s},
    };
    for (const Modo &m : modos) {
        SCOPED_TRACE(m.titulo.toStdString());
        // Preset to "x", so an item that writes nothing is told apart from one that writes a
        // letter.
        fdmcnt->modo_informe = u"x"_s;
        g_creadas.clear();
        ventana.opcion(QString::fromLatin1(m.menu), m.titulo)->trigger();
        ASSERT_EQ(g_creadas.size(), 1);
        EXPECT_EQ(g_creadas[0].modo, m.letra);
    }

    // Clears every hand-over field first, so each check sees only what the triggered item wrote.
    // value(0) gives a default Creacion when nothing opened.
    const auto abrir = [&](QAction *a) {
        fdm->modo_mantenimiento = false;
        fdmcnt->balance_desactualizado = false;
        fdmcnt->cuenta_consulta.clear();
        g_creadas.clear();
        a->trigger();
        return g_creadas.value(0);
    };
    EXPECT_TRUE(abrir(ventana.opcion(u"Cuentas1"_s, u"Manteni&miento de cuentas"_s)).mantenimiento);
    EXPECT_FALSE(abrir(ventana.opcion(u"Cuentas1"_s, u"&Nueva cuenta"_s)).mantenimiento);
    EXPECT_TRUE(
        abrir(ventana.opcion(u"PlantillasHerramientas1"_s, u"&Buscar plantillas"_s)).mantenimiento);
    EXPECT_TRUE(abrir(ventana.opcion(u"Cuentas1"_s, u"&Ver balance de prueba"_s)).balance);
    const Creacion descuadres =
        abrir(ventana.opcion(u"Herramientas1"_s, u"&Documentos en cuenta descuadres"_s));
    EXPECT_EQ(descuadres.clase, u"Tfauxiliar"_s);
    // This is the value of the configuration key CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE
    // INTERFAZ that the Ctrl+F1 test reads.
    EXPECT_EQ(descuadres.cuenta, u"139995"_s);

    // The header buttons: only the trial balance asks for a recomputation.
    fdmcnt->balance_desactualizado = false;
    g_creadas.clear();
    ventana.BtnBalancePrueba->click();
    ASSERT_EQ(g_creadas.size(), 1);
    EXPECT_TRUE(g_creadas[0].balance);
    // Cleared again, so a false flag at creation shows the annual-balance button did not set it.
    fdmcnt->balance_desactualizado = false;
    ventana.BtnBalanceAnual->click();
    ASSERT_EQ(g_creadas.size(), 2);
    EXPECT_EQ(g_creadas[1].clase, u"Tfbalanceanual"_s);
    EXPECT_FALSE(g_creadas[1].balance);
}

TEST_F(MenuPrincipalPrueba, CtrlF1ReloadsTheConfiguration)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    const QString clave = u"CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ"_s;
    entorno->sqlCompania(u"UPDATE CONFIGURACION SET CONF_VALOR = '139996' "
                         u"WHERE CONF_PROPIEDAD = 'CUENTA PARA CUADRAR COMPROBANTES "
                         u"DESCUADRADOS DE INTERFAZ'"_s);
    // The configuration is cached, so the database change is not seen until it is reloaded.
    EXPECT_EQ(fdm->configuracion(u"CONTABILIDAD"_s, u"GENERAL"_s, clave), u"139995"_s);
    mostrar_activa(ventana);
    // Ctrl+F1 rereads the configuration and shows no message.
    QTest::keyClick(&ventana, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(fdm->configuracion(u"CONTABILIDAD"_s, u"GENERAL"_s, clave), u"139996"_s);
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(MenuPrincipalPrueba, CopiarCuentasANiifOnlyIntoAnEmptyNiifChart)
{
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    QAction *copiar = ventana.opcion(u"Mantenimiento1"_s, u"Copiar cuentas a NIIF"_s);
    ASSERT_TRUE(copiar && copiar->isEnabled());
    const QString existen = u"Ya existen cuentas del plan NIIF. Si desea usar opción debería "
                            u"borrarlas previamente."_s;
    const QString pregunta = u"Esta opción copia todas las cuentas del plan COLGAP (Dec.2649) al "
                             u"plan de cuentas NIIF. Desea continuar?"_s;
    const auto contar = [&](const QString &sql) {
        return Db::scalar(entorno->compania(), sql).toInt();
    };
    const QString niif = u"SELECT COUNT(*) FROM CUENTAS_NIIF"_s;

    // The demo company has its NIIF chart: only the message, no question.
    const int antes = contar(niif);
    ASSERT_GT(antes, 0);
    copiar->trigger();
    EXPECT_EQ(mensajes.textos(), QStringList{existen});
    EXPECT_EQ(contar(niif), antes);

    // An empty chart: No leaves it empty.
    entorno->sqlCompania(u"DELETE FROM CUENTAS_NIIF"_s);
    // Prepares the Yes case below. All accounts lose their equivalent except one, which points at
    // another account's code, and one account is made inactive.
    entorno->sqlCompania(u"UPDATE CUENTAS SET CUEN_EQNIIF = NULL"_s);
    entorno->sqlCompania(u"UPDATE CUENTAS SET CUEN_EQNIIF = '11050502' "
                         u"WHERE CUEN_COD = '11050501'"_s);
    entorno->sqlCompania(u"UPDATE CUENTAS SET CUEN_ACTIVA = 'N' WHERE CUEN_COD = '11051002'"_s);
    mensajes.limpiar();
    // The scripted answer goes to the next question asked.
    mensajes.responder(Mensajes::Respuesta::No);
    copiar->trigger();
    EXPECT_EQ(mensajes.textos(), QStringList{pregunta});
    // After No, the question was shown but nothing was copied.
    EXPECT_EQ(contar(niif), 0);

    // Yes copies every account with its columns, inactive ones too, and gives the
    // accounts without an equivalent their own code.
    mensajes.limpiar();
    mensajes.responder(Mensajes::Respuesta::Si);
    copiar->trigger();
    EXPECT_EQ(mensajes.textos(), QStringList{pregunta});
    const int locales = contar(u"SELECT COUNT(*) FROM CUENTAS"_s);
    EXPECT_EQ(contar(niif), locales);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM CUENTAS C JOIN CUENTAS_NIIF N "
                     u"ON N.CUEN_COD = C.CUEN_COD AND N.CUEN_NOM = C.CUEN_NOM "
                     u"AND N.CUEN_TERCERO = C.CUEN_TERCERO AND N.CUEN_CENTRO = C.CUEN_CENTRO "
                     u"AND N.CUEN_RETENCION = C.CUEN_RETENCION AND N.CUEN_TIPO = C.CUEN_TIPO "
                     u"AND N.CUEN_ACTIVA = C.CUEN_ACTIVA AND N.CUEN_AFECTABLE = C.CUEN_AFECTABLE "
                     u"AND N.CUEN_BASEMIN IS NOT DISTINCT FROM C.CUEN_BASEMIN "
                     u"AND N.CUEN_PORC IS NOT DISTINCT FROM C.CUEN_PORC"_s),
              locales);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM CUENTAS_NIIF WHERE CUEN_COD = '11051002' "
                     u"AND CUEN_ACTIVA = 'N'"_s),
              1);
    // After the copy, every account except 11050501 has its own code as its equivalent; that one
    // keeps 11050502.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM CUENTAS WHERE CUEN_EQNIIF IS DISTINCT FROM CUEN_COD"_s),
              1);
    EXPECT_EQ(Db::scalar(entorno->compania(),
                         u"SELECT CUEN_EQNIIF FROM CUENTAS WHERE CUEN_COD = '11050501'"_s)
                  .toString(),
              u"11050502"_s);

    // The procedure itself refuses a chart that is no longer empty (another user
    // may fill it between the check and the copy).
    EXPECT_THROW(Comando(fdm->Kelvara()).procedimiento(u"COPIA_CUENTAS_NIIF"_s), std::exception);
    // The failing call left the chart as it was.
    EXPECT_EQ(contar(niif), locales);
}

TEST_F(MenuPrincipalPrueba, SideBarCaptionsAndAltLetters)
{
    struct Boton
    {
        QString titulo;
        QString ventana;
        Qt::Key letra; // Qt::Key_unknown: the letter is not carried
    };
    // Captions in side-bar order, leading spaces included. Two buttons carry no Alt letter.
    const Boton botones[] = {
        {u" &Cuentas"_s, u"Tfmnucuentas"_s, Qt::Key_C},
        {u"&Terceros"_s, u"Tfterceros"_s, Qt::Key_T},
        {u"Centr&os de costo"_s, u"Tfcentros"_s, Qt::Key_O},
        {u"&Activos fijos"_s, u"Tfactivos"_s, Qt::Key_A},
        {u"Co&mprobantes"_s, u"Tfmovimien"_s, Qt::Key_M},
        {u"&Plantillas"_s, u"Tfmnuplantilla"_s, Qt::Key_P},
        {u"P&resupuesto"_s, u"Tfpresupuesto"_s, Qt::Key_R},
        {u"&Numeración"_s, u"Tftipodoc"_s, Qt::Key_N},
        {u"A&utomáticos"_s, u"Tfmnucierre"_s, Qt::Key_U},
        {u"&Saldos Iniciales"_s, u"Tfmnusaldosi"_s, Qt::Key_S},
        {u" Mant&enimiento"_s, u"Tfmnumantenim"_s, Qt::Key_E},
        {u"Ta&xonomías"_s, u"Tftaxonomias"_s, Qt::Key_unknown},
        {u" &Informes"_s, u"Tfinformes"_s, Qt::Key_unknown},
    };
    Tfprincipal ventana;
    entrar(ventana, u"ADMINCONT"_s);
    QStringList esperados, vistos;
    for (const Boton &b : botones) {
        esperados << b.titulo;
        // Every button's window is registered, so each Alt letter can open its window.
        registrar_prueba(b.ventana);
    }
    for (QPushButton *b : ventana.BotonesLaterales)
        vistos << b->text();
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(ventana.BtnBalancePrueba->text(), u"Balance de prueba"_s);
    EXPECT_EQ(ventana.BtnBalanceAnual->text(), u"Balance anual"_s);

    mostrar_activa(ventana);
    for (const Boton &b : botones) {
        if (b.letra == Qt::Key_unknown)
            continue;
        SCOPED_TRACE(b.titulo.toStdString());
        g_creadas.clear();
        // Alt with a button's letter opens its window directly and leaves no popup open.
        QTest::keyClick(&ventana, b.letra, Qt::AltModifier);
        EXPECT_EQ(clases_creadas(), QStringList{b.ventana});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // Alt+X does nothing; Alt+I opens the reports menu, not the side bar's window.
    g_creadas.clear();
    QTest::keyClick(&ventana, Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&ventana, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(g_creadas.isEmpty());
    QWidget *emergente = QApplication::activePopupWidget();
    EXPECT_EQ(emergente, ventana.menu(u"Informes1"_s));
    // Closing the popup lets the later click reach the side-bar button.
    if (emergente)
        emergente->close();
    // The buttons still answer clicks.
    lateral(ventana, u"Ta&xonomías"_s)->click();
    EXPECT_EQ(clases_creadas(), QStringList{u"Tftaxonomias"_s});
}

class Navegador : public QObject
{
    Q_OBJECT
public:
    // URLs that the desktop services hand over instead of opening a browser.
    QList<QUrl> abiertas;
public slots:
    // A slot, so QDesktopServices can call it by name.
    void abrir(const QUrl &url) { abiertas << url; }
};

TEST_F(MenuPrincipalPrueba, TheMakersAddressAndPictureOpenItsPage)
{
    {
        QSettings ini(entorno->carpetaPrograma() + u"/contabilidad.ini"_s, QSettings::IniFormat);
        // Written to the program folder's ini before the main window is built. Closing the scope
        // destroys the QSettings, which stores the value.
        ini.setValue(u"Fabricante/Pagina"_s, u"https://www.ejemplo.com.co/kelvara"_s);
    }
    Navegador navegador;
    QDesktopServices::setUrlHandler(u"https"_s, &navegador, "abrir");
    Tfprincipal ventana;
    // The label shows the address without its scheme.
    EXPECT_EQ(ventana.LabFabricante->text(), u"www.ejemplo.com.co/kelvara"_s);
    QTest::mouseClick(ventana.LabFabricante, Qt::LeftButton);
    QTest::mouseClick(ventana.LogoFabricante, Qt::LeftButton);
    // Unset before the checks, so the handler never outlives navegador.
    QDesktopServices::unsetUrlHandler(u"https"_s);
    // Both the label and the logo open the same page.
    EXPECT_EQ(navegador.abiertas, QList<QUrl>(2, QUrl(u"https://www.ejemplo.com.co/kelvara"_s)));
}

} // namespace

#include "menuprincipal_test.moc"
