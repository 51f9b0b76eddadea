#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QMainWindow;
class QMdiArea;
class QMenu;
class QPrinter;
class QPushButton;

// Where an option of the main window lives.
enum class LugarOpcion
{
    Menu,         // an item (or a sub-menu) of the menu bar
    Encabezado,   // a button of the top panel
    BarraLateral, // a button of the side bar
    Atajo,        // a key with no item of its own
};

// What an option does. Most open a window of the registry; the rest are the few
// actions of the frame itself.
enum class AccionOpcion
{
    Ventana, // creates `ventana` through RegistroVentanas
    Submenu, // a sub-menu named `nombre`: the options whose `contenedor` names it
    Ninguna, // captions kept where users expect them; they do nothing
    ConfigurarImpresora,
    Salir,
    AcercaDe,
    CopiarCuentasNiif,
    RecargarConfiguracion,
    // The window actions of the "Ventana" menu, on the child windows.
    Organizar,
    CerrarActiva,
    Cascada,
    MosaicoHorizontal,
    MosaicoVertical,
    MinimizarTodas,
};

// What an option writes into the shared fields before its window is created.
enum class EntregaOpcion
{
    Ninguna,
    Mantenimiento,         // fdm->modo_mantenimiento := true (browse windows edit)
    BalanceDesactualizado, // fdmcnt->balance_desactualizado := true
    CuentaDescuadres,      // fdmcnt->cuenta_consulta := the configured balancing account
};

// Which refusal text a denied right shows: the third-party routines spell it with
// a capital C.
enum class NegativaOpcion
{
    General,
    Terceros
};

struct OpcionPrincipal
{
    LugarOpcion lugar = LugarOpcion::Menu;
    QString contenedor; // object name of the menu holding it; empty = the menu bar
    QString nombre;     // object name of a sub-menu
    QString titulo;     // caption with its & letter, exactly as users see it
    QKeySequence tecla;
    int derecho = -1; // access option of CONTABILIDAD checked first; -1 = none
    NegativaOpcion negativa = NegativaOpcion::General;
    EntregaOpcion entrega = EntregaOpcion::Ninguna;
    QString modo_informe; // statement-mode letter written into fdmcnt->modo_informe
    QString ventana;      // registry name of the window it opens
    bool modal = false;
    AccionOpcion accion = AccionOpcion::Ventana;
    bool letra_alt = false; // side bar: Alt + its underlined letter clicks it
};

// Every menu item, sub-menu, header button, side-bar button and loose key of the
// main window, in the order they are shown.
const QList<OpcionPrincipal> &opciones_principal();

QString texto_negativa(NegativaOpcion negativa);

// The printer chosen with "Configurar Impresora..."; reports start from it.
QPrinter &impresora_programa();

// Builds the menus, buttons and keys of the table on a main window, runs them and
// keeps their enabled state in step with the window registry: an option whose
// window is not registered stays visible and disabled, and is enabled as soon as
// the window is registered (checked whenever a menu opens and the window is
// activated).
class MenuPrincipal : public QObject
{
    Q_OBJECT
public:
    MenuPrincipal(QMainWindow &ventana, QMdiArea &mdi);

    // Menu bar, header and side-bar buttons (appended to the given layouts) and keys.
    void construir(QBoxLayout *encabezado, QBoxLayout *barraLateral);

    // Checks the right, writes the hand-over and opens the window (or runs the action).
    void ejecutar(const OpcionPrincipal &opcion);

    // Creates a registered window as a child of the main window, or as a modal
    // window that is waited for; a factory may return null (it only ran an action,
    // such as a print) or a window with the property "rechazada" set (it refused
    // itself at creation), and nothing is shown. False when the class is not
    // registered.
    bool abrir(const QString &clase, bool modal);

    // Enabled state of every option from the registry and the open child windows.
    void actualizar();

    QAction *accion(const QString &contenedor, const QString &titulo) const;
    QList<QPushButton *> botones_encabezado;
    QList<QPushButton *> botones_laterales;

private:
    struct Control
    {
        const OpcionPrincipal *opcion;
        QAction *accion;
        QAbstractButton *boton;
    };

    QPushButton *crear_boton(const OpcionPrincipal &op, QBoxLayout *lay, int ancho);
    void conectar_letras();
    bool clic_letra(const QKeySequence &tecla);
    void copiar_cuentas_niif();
    void acciones_ventana(AccionOpcion accion);
    void llenar_menu_ventana(QMenu *menu);
    bool habilitada(const OpcionPrincipal &op) const;

    QMainWindow &m_ventana;
    QMdiArea &m_mdi;
    QList<Control> m_controles;
    QList<QAction *> m_listaVentanas; // the open children listed in "Ventana"
};
