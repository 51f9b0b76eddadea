/*
 * The entry window for new accounting vouchers, with a header and two tabs of lines: the local
 * book ("Dec. 2649") and the NIIF book. The constructor reads the configuration, builds the
 * widgets, loads the type and category lists and checks the access right. It then reopens the
 * unfinished voucher kept under id 0, or starts a new one. When a header field changes,
 * alCambiarEncabezado runs that field's rule, and type, prefix and number follow each other.
 * m_cargando is raised while the window fills lists or the header itself, so the combo signals do
 * not write back. Saving finishes the lines, checks the local balance, posts the header, stores
 * and prints, then starts the next voucher of the same type. On each activation the window takes
 * the answers that picker windows left in fdmcnt's fields.
 */
#include "vouchers/tfmovimien.h"

#include "vouchers/lineasniif.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "widgets/rejilladatos.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// cargarTipos shows TICO_NOM as the item text and keeps TICO_COD as the item data, so the header
// holds the code and not the name.
const char kTipos[] = "SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD";
// Only active prefixes of one type are listed. PRCO_AUTO equal to "S" makes the number read-only,
// and PREF_NUMERO is the number proposed for that prefix.
const char kPrefijos[] = "SELECT TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO, PRCO_USUARIO, "
                         "PRCO_ACTIVO FROM PREFIJOS_CONTA "
                         "WHERE TICO_COD = :tipo AND PRCO_ACTIVO = 'S' ORDER BY PRCO_PREF";
const char kCategorias[] = "SELECT CONC_COD FROM CONCEPTO_CONTABLE ORDER BY CONC_COD";
// One template's header. traerPlantilla uses only the first row returned.
const char kPlantilla[] = "SELECT TICO_COD, PRCO_PREF, PLAN_CONCEPTO, PLAN_REFER "
                          "FROM PLANTILLA_ENCABEZADO WHERE PLAN_ID = :id";

// A null value becomes an empty string, so comparisons with header values treat null and empty
// alike.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// Asked in comprobantePrevio. Yes deletes the voucher left under id 0; any other answer recovers
// it.
const QString Tfmovimien::kPreguntaPrevio =
    QStringLiteral("Se encontró un comprobante previo que no está correctamente registrado. "
                   "Desea Eliminarlo o Recuperarlo?");
// Shown by SBGrabarClick when the local debits differ from the credits and the configuration does
// not allow unbalanced vouchers.
const QString Tfmovimien::kDescuadrado =
    QStringLiteral("No puede grabar un comprobante descuadrado");
// Thrown by reglaTipo as the text of an exception when the chosen type has no active prefix.
const QString Tfmovimien::kSinPrefijos = QStringLiteral("Debe registrar antes los prefijos.");

// The factory builds the window with the given parent. A window that sets "rechazada" during
// construction should not be shown.
RegistroVentanas::Fabrica Tfmovimien::fabrica()
{
    return [](QWidget *padre) -> QWidget * { return new Tfmovimien(padre); };
}

Tfmovimien::Tfmovimien(QWidget *parent) : VentanaComprobante(parent, false)
{
    setObjectName(QStringLiteral("Tfmovimien"));
    setWindowTitle(QStringLiteral("Comprobantes contables"));
    // If a step throws before construir has created Lineas, the check after this block marks the
    // window as rejected.
    seguro([this] {
        // 1-2. The datasets' handlers and packets, the switches.
        m_config = ConfiguracionComprobantes::leer();
        // construir must run before prepararCampos, because it creates the fields that
        // prepararCampos works on.
        construir();
        prepararCampos();
        // 3. Types and categories.
        cargarListas();
        // The right is asked before anything else can happen, the deletion of an
        // unfinished voucher included.
        if (!fdm->valide_acceso(kContabilidad, 30)) {
            // A refused right also skips comprobantePrevio, so the unfinished voucher under id 0
            // is not touched.
            mostrar_error(kAccesoNegado);
            setProperty("rechazada", true);
            return;
        }
        // 4. The voucher left under id 0, or a new one.
        comprobantePrevio();
    });
    if (!Lineas) {
        // The window could not be built: nothing to show.
        setProperty("rechazada", true);
        return;
    }
    vigilarActivacion();
    // Only moves inside the window count: where the focus lands when the window is
    // activated again is the child window's choice, not the user's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *ahora) {
        // Both the widget that lost the focus and the one that gained it must be inside this
        // window.
        if (!ahora || !isAncestorOf(ahora) || !antes || !isAncestorOf(antes))
            return;
        m_ultimoFoco = ahora;
        // tomarRespuestas reads m_focoRejilla: account, centre and category answers go to a line
        // only when a grid of either tab had the focus last.
        m_focoRejilla =
            Lineas->DBGridEh1->isAncestorOf(ahora) || LineasN->DBGridEh1->isAncestorOf(ahora);
    });
}

// --- Building -------------------------------------------------------------------

void Tfmovimien::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    const auto etiqueta = [this](const QString &t) { return new QLabel(t, this); };

    // crearCampos creates the shared fields (ERefer, ENit, Mand and others) that the lines below
    // configure, so it must come first.
    crearCampos();
    // The type combo shows names and keeps the codes as item data.
    LTipo = new QComboBox(this);
    LTipo->setObjectName(QStringLiteral("LTipo"));
    LTipo->setAccessibleName(QStringLiteral("Tipo:"));
    LTipo->setMinimumContentsLength(24);
    SBBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    SBBuscar->setToolTip(QStringLiteral("Buscar comprobantes"));
    SBBuscar->setAccessibleName(QStringLiteral("Buscar comprobantes"));
    SBAnterior = new QToolButton(this);
    SBAnterior->setArrowType(Qt::LeftArrow);
    SBAnterior->setAccessibleName(QStringLiteral("Periodo anterior"));
    SBSiguiente = new QToolButton(this);
    SBSiguiente->setArrowType(Qt::RightArrow);
    SBSiguiente->setAccessibleName(QStringLiteral("Periodo siguiente"));
    EAno = campo(QStringLiteral("Año"), this);
    EMes = campo(QStringLiteral("Mes"), this);
    // Year and month are display only. They change through the arrow buttons or Alt+Left/Right.
    EAno->setEnabled(false);
    EMes->setEnabled(false);
    EDia = campo(QStringLiteral("Día:"), this);
    // The day is parsed by dia() and checked against the month's last day by salirDia.
    EDia->setMaxLength(2);
    LPref = new QComboBox(this);
    LPref->setObjectName(QStringLiteral("LPref"));
    LPref->setAccessibleName(QStringLiteral("Prefijo"));
    ENumero = campo(QStringLiteral("Número:"), this);
    // Six characters: reglaNumero pads a shorter number before validating it.
    ENumero->setMaxLength(6);
    ERefer->setMaxLength(8);
    ENit->setMaxLength(20);
    ENomTerc->setMaxLength(60);
    Mand->setObjectName(QStringLiteral("Mand"));
    Mand->setMaxLength(20);
    NomMand->setObjectName(QStringLiteral("NomMand"));

    cab->addWidget(etiqueta(QStringLiteral("Tipo:")), 0, 0);
    cab->addWidget(LTipo, 0, 1, 1, 3);
    cab->addWidget(SBBuscar, 0, 4);
    cab->addWidget(SBPlantilla, 0, 5);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(SBAnterior);
    periodo->addWidget(EAno);
    periodo->addWidget(EMes);
    periodo->addWidget(SBSiguiente);
    cab->addLayout(periodo, 0, 6, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Día:")), 0, 8);
    cab->addWidget(EDia, 0, 9);
    cab->addWidget(etiqueta(QStringLiteral("Número:")), 1, 0);
    cab->addWidget(LPref, 1, 1);
    cab->addWidget(ENumero, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Referencia:")), 1, 3);
    cab->addWidget(ERefer, 1, 4);
    cab->addWidget(etiqueta(QStringLiteral("Concepto:")), 1, 5);
    cab->addWidget(EConcepto, 1, 6, 1, 3);
    cab->addWidget(CkDescontable, 1, 9);
    cab->addWidget(etiqueta(QStringLiteral("Monto:")), 2, 0);
    cab->addWidget(EMonto, 2, 1);
    cab->addWidget(etiqueta(QStringLiteral("Tercero:")), 2, 2);
    cab->addWidget(ENit, 2, 3);
    cab->addWidget(ENomTerc, 2, 4, 1, 3);
    cab->addWidget(CkFiltro, 2, 9);
    cab->addWidget(LabMandante, 3, 2);
    cab->addWidget(Mand, 3, 3);
    cab->addWidget(NomMand, 3, 4, 1, 3);
    raiz->addLayout(cab);
    raiz->addWidget(CkNiif);

    Paginas = new QTabWidget(this);
    // The tab bar takes no focus, so the tab chain goes from the header straight into the local
    // grid.
    Paginas->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The local book gets the category list (cargarListas); the NIIF tab gets none.
    Lineas = new LineasComprobante(*m_comp, Libro::Local, m_config, *this, Paginas);
    Paginas->addTab(Lineas, QStringLiteral("Dec. 2649"));
    // The NIIF lines: no category list, and the filter box acts on the local grid.
    LineasN = new LineasNiif(*m_comp, m_config, *this, Paginas);
    Paginas->addTab(LineasN, QStringLiteral("NIIF"));
    // Only tab 0 (the local book) gets the window colour.
    if (const std::optional<QColor> color = colorVentana())
        Paginas->tabBar()->setTabTextColor(0, *color);
    raiz->addWidget(Paginas, 1);

    crearBarra(raiz);

    // Keys move between the fields; the buttons answer clicks and their keys.
    for (QWidget *b : std::initializer_list<QWidget *>{SBBuscar, SBPlantilla, SBAnterior,
                                                       SBSiguiente, SBGrabar, SBCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    // The chain runs from LTipo through the header fields to the local grid. The buttons were
    // removed from it above.
    setTabOrder(LTipo, EDia);
    setTabOrder(EDia, LPref);
    setTabOrder(LPref, ENumero);
    setTabOrder(ENumero, ERefer);
    setTabOrder(ERefer, EConcepto);
    setTabOrder(EConcepto, CkDescontable);
    setTabOrder(CkDescontable, EMonto);
    setTabOrder(EMonto, ENit);
    setTabOrder(ENit, ENomTerc);
    setTabOrder(ENomTerc, Mand);
    setTabOrder(Mand, CkFiltro);
    setTabOrder(CkFiltro, CkNiif);
    setTabOrder(CkNiif, Lineas->DBGridEh1->vista());

    // What typing in the header does.
    connect(LTipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Selections made while lists are filled or the header is shown do not reach the voucher.
        // An index of -1 means the combo was cleared.
        if (!m_cargando && i >= 0)
            seguro([&] { asignarEncabezado(kTipo, LTipo->itemData(i)); });
    });
    // The prefix is stored as its text, which is what cargarPrefijos and prefijoActual match on.
    connect(LPref, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_cargando && i >= 0)
            seguro([&] { asignarEncabezado(kPrefijo, LPref->itemText(i)); });
    });
    conectarCampos(true);
    // Leaving the day field checks the day against the month and writes the date.
    connect(EDia, &QLineEdit::editingFinished, this, [this] {
        if (!m_cargando)
            seguro([this] { salirDia(); });
    });
    connect(SBBuscar, &QPushButton::clicked, this, [this] { seguro([this] { SBBuscarClick(); }); });
    connect(SBPlantilla, &QPushButton::clicked, this,
            [this] { seguro([this] { SBPlantillaClick(); }); });
    connect(SBAnterior, &QToolButton::clicked, this,
            [this] { seguro([this] { mes_anterior(); }); });
    connect(SBSiguiente, &QToolButton::clicked, this,
            [this] { seguro([this] { mes_siguiente(); }); });
    connect(SBGrabar, &QPushButton::clicked, this, [this] { seguro([this] { SBGrabarClick(); }); });
    connect(SBCancelar, &QPushButton::clicked, this,
            [this] { seguro([this] { SBCancelarClick(); }); });
    // filtroFoco acts on LTipo focus-in and LPref focus-out.
    for (QWidget *w : std::initializer_list<QWidget *>{LTipo, LPref, ENit, Mand})
        w->installEventFilter(this);
}

void Tfmovimien::cargarListas()
{
    cargarTipos();
    QStringList codigos;
    // The categories go only to the local lines.
    for (const QVariantMap &f : Comando(fdm->Kelvara()).consultar(QString::fromLatin1(kCategorias)))
        codigos << texto(f.value(QStringLiteral("CONC_COD")));
    Lineas->setCategorias(codigos);
}

void Tfmovimien::cargarTipos()
{
    // The current type is kept across a reload. Before any header exists, no type is selected.
    const QString actual = m_comp->tieneEncabezado() ? encabezado(kTipo) : QString();
    m_cargando = true;
    LTipo->clear();
    for (const QVariantMap &f : Comando(fdm->Kelvara()).consultar(QString::fromLatin1(kTipos)))
        LTipo->addItem(texto(f.value(QStringLiteral("TICO_NOM"))),
                       texto(f.value(QStringLiteral("TICO_COD"))));
    // findData returns -1 when the saved code is no longer in the list, which leaves no type
    // selected.
    LTipo->setCurrentIndex(actual.isEmpty() ? -1 : LTipo->findData(actual));
    m_cargando = false;
}

void Tfmovimien::cargarPrefijos(const QString &tipo)
{
    // An empty type makes an empty list without querying. m_prefijos is the list prefijoActual
    // searches.
    m_prefijos = tipo.isEmpty() ? QList<QVariantMap>()
                                : Comando(fdm->Kelvara())
                                      .consultar(QString::fromLatin1(kPrefijos),
                                                 {{QStringLiteral("tipo"), tipo}});
    const QString actual = m_comp->tieneEncabezado() ? encabezado(kPrefijo) : QString();
    m_cargando = true;
    LPref->clear();
    for (const QVariantMap &p : m_prefijos)
        LPref->addItem(texto(p.value(kPrefijo)));
    // As with the types, a prefix that is no longer active leaves the combo with no selection.
    LPref->setCurrentIndex(actual.isEmpty() ? -1 : LPref->findText(actual));
    m_cargando = false;
}

// A linear search by prefix text. It returns an empty map when nothing matches, and every caller
// checks or tolerates that.
QVariantMap Tfmovimien::prefijoActual() const
{
    const QString p = encabezado(kPrefijo);
    for (const QVariantMap &f : m_prefijos)
        if (texto(f.value(kPrefijo)) == p)
            return f;
    return {};
}

// --- The unfinished voucher and the new header -------------------------------------

void Tfmovimien::comprobantePrevio()
{
    // Id 0 holds a voucher whose saving was not completed.
    m_comp->abrir(0);
    if (!m_comp->tieneEncabezado()) {
        nuevoEncabezado();
        return;
    }
    // Yes deletes it, No recovers it; closing the question leaves it as it is.
    const Mensajes::Respuesta r = Mensajes::actual().preguntar(kPreguntaPrevio, true);
    if (r == Mensajes::Respuesta::Si) {
        // The voucher is reopened after the delete, so m_comp no longer holds the deleted rows
        // before the new header is made.
        Comprobante::borrarPorId(fdm->Kelvara(), 0);
        m_comp->abrir(0);
        nuevoEncabezado();
        return;
    }
    // The voucher is completed and saved like a new one.
    Lineas->descartar();
    LineasN->descartar();
    // The recovered type's prefixes are loaded so that LPref can show its prefix.
    cargarPrefijos(encabezado(kTipo));
    const QString fecha = encabezado(kFecha);
    // An eight-character date gives its last two characters as the day, with the leading zero
    // dropped by toInt ("…05" becomes "5"). Any other length falls back to the last day used.
    EDia->setText(fecha.size() == 8 ? QString::number(fecha.right(2).toInt())
                                    : QString::number(fdmcnt->ultimo_dia));
    // With m_posteado false, the header is posted again with the date and NIT when saving.
    m_posteado = false;
    Lineas->nuevoComprobante();
    LineasN->nuevoComprobante();
    mostrarEncabezado();
    const QVariantMap p = prefijoActual();
    // An auto-numbered prefix makes the number read-only.
    ENumero->setReadOnly(texto(p.value(QStringLiteral("PRCO_AUTO"))) == u"S");
}

// The new header carries the user's code. The day proposed is the day of the last save, the prefix
// list is emptied until a type is chosen, and the number is editable again.
void Tfmovimien::nuevoEncabezado()
{
    Lineas->descartar();
    LineasN->descartar();
    m_comp->nuevo(fdm->codigo_usuario);
    EDia->setText(QString::number(fdmcnt->ultimo_dia));
    m_posteado = false;
    m_prefijos.clear();
    Lineas->nuevoComprobante();
    LineasN->nuevoComprobante();
    ENumero->setReadOnly(false);
    LPref->setEnabled(true);
    mostrarEncabezado();
}

void Tfmovimien::mostrarEncabezado()
{
    // m_cargando stops the combos' index signals from writing the header back while it is shown.
    m_cargando = true;
    const QString tipo = encabezado(kTipo);
    LTipo->setCurrentIndex(tipo.isEmpty() ? -1 : LTipo->findData(tipo));
    const QString pref = encabezado(kPrefijo);
    LPref->setCurrentIndex(pref.isEmpty() ? -1 : LPref->findText(pref));
    mostrarCampos();
    EConcepto->setText(encabezado(kConcepto));
    // The database writes the NIIF book from the local one while this is on.
    LineasN->setCopiaBaseDatos(encabezado(kRepNiif) == u"S");
    m_cargando = false;
}

// --- The rules of the header ------------------------------------------------------

void Tfmovimien::alCambiarEncabezado(const QString &campo)
{
    if (campo == kTipo)
        reglaTipo();
    else if (campo == kPrefijo)
        reglaPrefijo();
    else if (campo == kNumero)
        reglaNumero();
    else if (campo == kNit)
        reglaTercero(true);
    else if (campo == kMandante)
        reglaMandante();
}

// A type change reloads its prefixes, clears the number and picks the first prefix. A single
// prefix leaves the combo disabled, so nothing else can be chosen.
void Tfmovimien::reglaTipo()
{
    cargarPrefijos(encabezado(kTipo));
    asignarEncabezado(kNumero, QVariant());
    if (m_prefijos.isEmpty()) {
        // The type stays chosen and the number "000000".
        throw std::runtime_error(kSinPrefijos.toStdString());
    }
    // The combo is enabled before the first prefix is assigned, then disabled when that prefix is
    // the only one.
    LPref->setEnabled(true);
    asignarEncabezado(kPrefijo, m_prefijos.first().value(kPrefijo));
    LPref->setEnabled(m_prefijos.size() != 1);
}

// Choosing a prefix overwrites the number with the prefix's next number. salirPrefijo, by
// contrast, only fills an empty number.
void Tfmovimien::reglaPrefijo()
{
    const QVariantMap p = prefijoActual();
    if (p.isEmpty())
        return;
    asignarEncabezado(kNumero, p.value(QStringLiteral("PREF_NUMERO")));
    ENumero->setReadOnly(texto(p.value(QStringLiteral("PRCO_AUTO"))) == u"S");
}

// Runs when LPref loses the focus, except when the focus moves to its own popup list.
void Tfmovimien::salirPrefijo()
{
    const QVariantMap p = prefijoActual();
    if (p.isEmpty())
        return;
    ENumero->setReadOnly(texto(p.value(QStringLiteral("PRCO_AUTO"))) == u"S");
    if (encabezado(kNumero).isEmpty())
        asignarEncabezado(kNumero, p.value(QStringLiteral("PREF_NUMERO")));
}

void Tfmovimien::reglaNumero()
{
    const QString numero = encabezado(kNumero);
    // Any number shorter than six characters, for example "45", is replaced by
    // Tfdm::complete_numero's result and the rule stops there.
    if (numero.size() < 6) {
        asignarEncabezado(kNumero, Tfdm::complete_numero(numero));
        return;
    }
    const QString esperado = texto(prefijoActual().value(QStringLiteral("PREF_NUMERO")));
    QString campo = numero;
    // valide_NumComConta may rewrite campo; the rewritten value is stored below. A refusal clears
    // the number.
    const bool aceptado =
        fdmcnt->valide_NumComConta(encabezado(kTipo), encabezado(kPrefijo), esperado, campo);
    if (!aceptado) {
        asignarEncabezado(kNumero, QVariant());
        return;
    }
    // A non-empty consecutivo_comprobante after validation marks the number as belonging to a
    // saved voucher. It is cleared when the editor does not open, so it is not left behind.
    if (!fdmcnt->consecutivo_comprobante.isEmpty()) {
        // "Consultar?" Yes: the saved voucher opens in the editor, and this one goes
        // back to the prefix's next number.
        if (!abrir(QStringLiteral("Tfedtmovimien")))
            fdmcnt->consecutivo_comprobante.clear();
        asignarEncabezado(kNumero, esperado);
        return;
    }
    if (campo != numero)
        asignarEncabezado(kNumero, campo);
}

// Entering an empty type proposes the last saved type, or else the first one in the list.
void Tfmovimien::entrarTipo()
{
    if (!encabezado(kTipo).isEmpty() || LTipo->count() == 0)
        return;
    asignarEncabezado(kTipo, m_ultimoTipo.isEmpty() ? LTipo->itemData(0) : QVariant(m_ultimoTipo));
}

// Throws on any non-integer text. The range is checked only by salirDia.
int Tfmovimien::dia() const
{
    bool ok = false;
    const int d = EDia->text().trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            ("'" + EDia->text() + "' no es un valor entero válido").toStdString());
    return d;
}

void Tfmovimien::salirDia()
{
    if (!m_comp->tieneEncabezado())
        return;
    const int d = dia();
    QString ultimo;
    fdmcnt->ultimo_dia_mes(ultimo);
    // A day past the month's end is clamped. With 31 in a 30-day month the field shows 30, and the
    // date is written on the next exit or at posting.
    if (!ultimo.isEmpty() && d > ultimo.toInt()) {
        EDia->setText(ultimo);
        return;
    }
    QString fecha;
    fdmcnt->compone_fecha(d, fecha);
    m_comp->encabezado().fijar(0, kFecha, fecha);
}

void Tfmovimien::leerCampos()
{
    // What is typed in a field reaches the voucher when the field is left; a save or
    // a template takes what the field holds at that moment.
    const QList<std::pair<QLineEdit *, QString>> campos{
        {ENumero, kNumero}, {ERefer, kReferencia}, {EConcepto, kConcepto},
        {ENit, kNit},       {ENomTerc, kNomTerc},  {Mand, kMandante}};
    for (const auto &[e, c] : campos)
        if (e->text() != encabezado(c))
            asignarEncabezado(c, e->text());
}

// Posting turns the day into the full date and makes the header's NIT the default for new lines.
// It also marks the header posted, which encabezadoPosteado-style checks rely on.
void Tfmovimien::postearEncabezado()
{
    leerCampos();
    QString fecha;
    fdmcnt->compone_fecha(dia(), fecha);
    m_comp->encabezado().fijar(0, kFecha, fecha);
    Lineas->nitPorDefecto = encabezado(kNit);
    m_posteado = true;
}

// --- ContextoLineas ------------------------------------------------------------------

QString Tfmovimien::nitEncabezado() const
{
    return encabezado(kNit);
}

int Tfmovimien::anoSaldos() const
{
    return fdmcnt->ano_trabajo.toInt();
}

// --- Save and leave --------------------------------------------------------------------

bool Tfmovimien::SBGrabarClick()
{
    // Values typed but not yet left count for the save.
    leerCampos();
    // 1. The lines being typed.
    if (!Lineas->terminarEdicion() || !LineasN->terminarEdicion())
        return false;
    // 2. Debits and credits of the local lines; the NIIF ones are not compared.
    const ClientDataSet &locales = m_comp->lineas(Libro::Local);
    // An empty local book skips the check. The sums are compared for exact equality.
    if (locales.count() > 0 &&
        m_comp->sumaDebito(Libro::Local) != m_comp->sumaCredito(Libro::Local) &&
        !m_config.permitirDescuadrados) {
        mostrar_error(kDescuadrado);
        const int fila = Lineas->filaActual();
        // The editor reopens on the current row, or on row 0 when no row is current.
        Lineas->editar(fila >= 0 ? fila : 0);
        return false;
    }
    // 3. The day of the next voucher and the type of the next one.
    fdmcnt->ultimo_dia = dia();
    m_ultimoTipo = encabezado(kTipo);
    // 4-6. The date, the id and one apply; a refusal was shown by the handler.
    postearEncabezado();
    if (!m_comp->guardar())
        return false;
    // 7. The print window, then the next voucher of the same type.
    fdmcnt->consecutivo_comprobante = QString::number(m_comp->id());
    imprimir();
    Lineas->limpiarDiferencia();
    LineasN->limpiarDiferencia();
    nuevoEncabezado();
    if (!m_ultimoTipo.isEmpty())
        asignarEncabezado(kTipo, m_ultimoTipo);
    EConcepto->setFocus();
    return true;
}

void Tfmovimien::imprimir()
{
    const QString clase = QStringLiteral("Tfimprcomproba");
    // Printing is skipped when no print window is registered or when the window rejects itself.
    if (!RegistroVentanas::existe(clase))
        return;
    // QPointer, because the window may delete itself while it runs.
    QPointer<QWidget> w = RegistroVentanas::crear(clase, this);
    if (!w)
        return;
    if (w->property("rechazada").toBool()) {
        delete w.data();
        return;
    }
    if (auto *d = qobject_cast<QDialog *>(w.data())) {
        // A dialog is run with exec and removed with deleteLater once it returns.
        d->exec();
        if (w)
            w->deleteLater();
        return;
    }
    // A modal window of its own over the main window, waited for until it closes.
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QEventLoop espera;
    connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    // The loop starts only if the window still exists after show. A window already destroyed would
    // never emit destroyed again, and the loop would never end.
    if (w)
        espera.exec();
}

void Tfmovimien::SBCancelarClick()
{
    // The question is asked only when either book has lines. Otherwise the window closes at once.
    const bool conLineas =
        m_comp->lineas(Libro::Local).count() > 0 || m_comp->lineas(Libro::Niif).count() > 0;
    if (conLineas && !confirmar(kPreguntaSalir))
        return;
    Lineas->descartar();
    LineasN->descartar();
    VentanasHijas::cerrar(this);
}

// --- Period, search, template --------------------------------------------------------

void Tfmovimien::mostrarPeriodo()
{
    EAno->setText(fdmcnt->ano_trabajo);
    const int m = fdmcnt->mes_trabajo;
    // An out-of-range month index shows an empty month name.
    EMes->setText(m >= 0 && m < Tfdmcnt::nombres_periodo.size() ? Tfdmcnt::nombres_periodo.at(m)
                                                                : QString());
}

void Tfmovimien::mes_anterior()
{
    fdmcnt->mes_menos();
    mostrarPeriodo();
    // The balances shown by the lines follow the working month.
    m_periodoSaldos = fdmcnt->mes_trabajo;
}

void Tfmovimien::mes_siguiente()
{
    fdmcnt->mes_mas();
    mostrarPeriodo();
    m_periodoSaldos = fdmcnt->mes_trabajo;
}

void Tfmovimien::SBBuscarClick()
{
    // The search window receives the current type through fdmcnt.
    fdmcnt->tipo_comprobante_busqueda = encabezado(kTipo);
    abrir(QStringLiteral("Tfbuscomproba"));
}

// --- Activation ---------------------------------------------------------------------

void Tfmovimien::activar()
{
    // 1. The period, the difference boxes, and fresh lists when balances are shown.
    mostrarPeriodo();
    m_periodoSaldos = fdmcnt->mes_trabajo;
    Lineas->limpiarDiferencia();
    LineasN->limpiarDiferencia();
    // With balances shown, the type and prefix lists are reloaded in case they changed while the
    // window was inactive.
    if (m_config.mostrarSaldos) {
        cargarTipos();
        cargarPrefijos(encabezado(kTipo));
    }
    // 2. A template asked for.
    if (!fdmcnt->plantilla_sel.isEmpty())
        traerPlantilla();
    // 3-5. The answers of the pickers.
    tomarRespuestas();
    // The user goes on where the focus was when the window was left.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_ultimoFoco && m_ultimoFoco->isVisible() && m_ultimoFoco->isEnabled() &&
                QApplication::focusWidget() != m_ultimoFoco && isActiveWindow())
                m_ultimoFoco->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void Tfmovimien::traerPlantilla()
{
    // Refusing to replace the existing local lines drops the template request.
    if (m_comp->lineas(Libro::Local).count() > 0 && !confirmar(kPreguntaPlantilla)) {
        fdmcnt->plantilla_sel.clear();
        return;
    }
    const Comando c(fdm->Kelvara());
    const int plantilla = fdmcnt->plantilla_sel.toInt();
    const QVariantMap id{{QStringLiteral("id"), plantilla}};
    // Fields are read before nuevoEncabezado, so a concept the user typed survives and takes the
    // place of the template's.
    leerCampos();
    const QString concepto = encabezado(kConcepto);
    const QList<QVariantMap> cabeza = c.consultar(QString::fromLatin1(kPlantilla), id);
    // An unknown template id drops the request and keeps the current voucher.
    if (cabeza.isEmpty()) {
        fdmcnt->plantilla_sel.clear();
        return;
    }
    const QVariantMap &p = cabeza.first();
    // A new header with the template's type, prefix, concept and reference, the
    // prefix's next number and the proposed day.
    nuevoEncabezado();
    asignarEncabezado(kTipo, p.value(kTipo));
    asignarEncabezado(kPrefijo, p.value(kPrefijo));
    asignarEncabezado(kConcepto,
                      concepto.isEmpty() ? p.value(QStringLiteral("PLAN_CONCEPTO")) : concepto);
    asignarEncabezado(kReferencia, p.value(QStringLiteral("PLAN_REFER")));
    // The number comes from the prefix just assigned, through prefijoActual.
    asignarEncabezado(kNumero, prefijoActual().value(QStringLiteral("PREF_NUMERO")));
    QString fecha;
    fdmcnt->compone_fecha(dia(), fecha);
    m_comp->encabezado().fijar(0, kFecha, fecha);
    postearEncabezado();
    // A line its checks refuse stops the fill; the template is offered again.
    if (!copiarLineasPlantilla(plantilla, concepto, false))
        return;
    fdmcnt->plantilla_sel.clear();
}

bool Tfmovimien::visiblesCerradas() const
{
    // True only when the NIIF tab is visible and its lines are read-only.
    return lineasVisibles() == LineasN && LineasN->soloLectura();
}

void Tfmovimien::tomarRespuestas()
{
    // The answers for a line go to the piece of the visible tab; a book closed to
    // typing takes none and the answer is dropped.
    LineasComprobante *l = lineasVisibles();
    const bool cerrada = visiblesCerradas();
    // 3. A third party: into the header (or its principal), or into the line.
    tomarTercero(l, cerrada);
    // 4. Account, centre and category go to the line when a grid had the focus.
    if (m_focoRejilla) {
        if (!fdmcnt->cuenta_sel.isEmpty()) {
            // std::exchange consumes the answer, so it is applied once and not again on the next
            // activation.
            const QString cuenta = std::exchange(fdmcnt->cuenta_sel, QString());
            fdmcnt->cuenta_sel_niif = false;
            aLinea(l, cerrada, {{QStringLiteral("CUEN_COD"), cuenta}});
        }
        // Project and centre are taken and cleared together, even when only one of them was
        // chosen.
        if (!fdmcnt->proyecto_sel.isEmpty() || !fdmcnt->centro_sel.isEmpty()) {
            const QString proyecto = std::exchange(fdmcnt->proyecto_sel, QString());
            const QString centro = std::exchange(fdmcnt->centro_sel, QString());
            aLinea(l, cerrada,
                   {{QStringLiteral("PROY_COD"), proyecto}, {QStringLiteral("CENT_COD"), centro}});
        }
        if (!fdmcnt->categoria_sel.isEmpty())
            aLinea(l, cerrada,
                   {{QStringLiteral("CONC_COD"), std::exchange(fdmcnt->categoria_sel, QString())}});
    }
    // 5. The article or fixed asset of the box of the visible tab.
    if (!cerrada)
        l->tomarRespuestaArticulo();
}

// --- Keys, placement ------------------------------------------------------------------

bool Tfmovimien::tecla(QKeyEvent *k, bool ejecutar)
{
    // Only Shift, Ctrl and Alt are compared; other modifiers are ignored.
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::AltModifier && (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right)) {
        // With ejecutar false the key is only claimed and nothing runs.
        if (ejecutar)
            k->key() == Qt::Key_Left ? mes_anterior() : mes_siguiente();
        return true;
    }
    return VentanaComprobante::tecla(k, ejecutar);
}

// The action is returned rather than run, so the caller decides when to run it.
bool Tfmovimien::teclaPropia(QKeyEvent *k, std::function<void()> &accion)
{
    switch (k->key()) {
    case Qt::Key_F5:
        accion = [this] {
            if (!visiblesCerradas())
                lineasVisibles()->cuadrar();
        };
        return true;
    case Qt::Key_F8:
        accion = [this] {
            // The cell is written first so that cuentaActual is current. F8 always uses the local
            // lines, whichever tab is visible.
            Lineas->escribirCelda();
            fdmcnt->cuenta_consulta = Lineas->cuentaActual();
            abrir(QStringLiteral("Tfauxiliar"));
        };
        return true;
    case Qt::Key_F9:
        accion = [this] {
            // The account chart opened matches the visible book.
            abrir(lineasVisibles() == LineasN ? QStringLiteral("Tfcuentasniif")
                                              : QStringLiteral("Tfcuentas"));
        };
        return true;
    case Qt::Key_F11:
        accion = [this] { SBPlantillaClick(); };
        return true;
    default:
        return false;
    }
}

void Tfmovimien::filtroFoco(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == LTipo)
        seguro([this] { entrarTipo(); });
    else if (e->type() == QEvent::FocusOut && o == LPref &&
             static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        seguro([this] { salirPrefijo(); });
}

void Tfmovimien::primerFoco()
{
    // The type box is the first field: entering it proposes a type.
    LTipo->setFocus();
}
