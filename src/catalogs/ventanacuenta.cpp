/*
 * The account entry form shared by the window that creates accounts and the window that modifies
 * them, over a client dataset `CCuentas` of the configured chart's table. The widgets hold one
 * row. `mostrarFila` copies dataset row `m_fila` into them. `volcarFila` writes them back through
 * `fijarCampo`, which skips values that did not change. `aplicarFila` then posts the row.
 * `VentanaCuentaNueva` opens an empty query and adds rows with defaults, checking codes through
 * `reglas()`. `VentanaCuentaModificar` opens the chart in code order and applies the current row
 * before stepping. Handlers run inside `protegido`, and the NIIF picker answers through
 * `fdmcnt->cuenta_sel`, read on the next activation.
 */
#include "catalogs/ventanacuenta.h"

#include "data/dberror.h"
#include "data/decimal.h"
#include "data/mensajes.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/selectorcodigo.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"
#include "widgets/vigiaactivacion.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Module name passed to `fdm->valide_acceso` in `validarAcceso`.
const QString kModulo = QStringLiteral("CONTABILIDAD");
// Shown when the right is missing, just before the window closes itself.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// Values of the flag fields and of CUEN_ACTIVA; `fijarBanderas` treats anything other than "S",
// including empty or null, as unchecked.
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
// CUEN_TIPO of each item of " Tipo de cuenta ", in order.
const QStringList kTipos{QStringLiteral("N"), QStringLiteral("I"), QStringLiteral("C"),
                         QStringLiteral("A")};

// true gives "S", false gives "N".
QString bandera(bool marcada)
{
    return marcada ? kSi : kNo;
}

// A colour stored as a decimal number in the Windows order (0x00BBGGRR).
QColor colorConfigurado(const QString &texto)
{
    // The text is trimmed before parsing. Text that is not a whole number, or is negative, gives
    // an invalid QColor, which callers read as "no configured colour".
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return {};
    // Example: 16711680 (0xFF0000) gives red 0, green 0, blue 255, so a pure blue. Bits above the
    // lowest 24 are dropped by the masks.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The bottom panel, painted with a gradient from the configured window colour.
class PanelBotones : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // With no `fdm` or an unusable colour the panel paints nothing and keeps the default
        // background.
        const QColor inicio = fdm ? colorConfigurado(fdm->color_ventana) : QColor();
        if (!inicio.isValid())
            return;
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, inicio);
        // Top edge in the configured colour, bottom edge 60% lighter.
        g.setColorAt(1, inicio.lighter(160));
        p.fillRect(rect(), g);
    }
};

// "Cuenta:" of the NIIF equivalence answers a double-click.
class FiltroDobleClic : public QObject
{
public:
    // The filter is parented to the object it watches, so it is destroyed with it. `accion` runs
    // once per double-click.
    FiltroDobleClic(QObject *padre, std::function<void()> accion)
        : QObject(padre), m_accion(std::move(accion))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // A double-click is consumed after running the action; every other event continues to its
        // target.
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_accion();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_accion;
};

// The object name lets code find the box by name; the accessible name repeats the label text.
QLineEdit *caja(QWidget *padre, const QString &nombre, const QString &etiqueta)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setAccessibleName(etiqueta);
    return e;
}

QCheckBox *casilla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setAccessibleName(texto);
    return c;
}

// The buddy lets the label's & mnemonic move focus to the box.
QLabel *etiqueta(QWidget *padre, const QString &texto, QWidget *de)
{
    auto *l = new QLabel(texto, padre);
    l->setBuddy(de);
    return l;
}

// Null gives an empty box. A variant already holding Money is used as it is; any other value goes
// through `Money::fromSql`.
QString textoDinero(const QVariant &v)
{
    if (v.isNull())
        return {};
    const Money m =
        v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromSql(v);
    return m.toString();
}

QString textoTasa(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Same choice as `textoDinero`: a Rate variant is used directly, any other value is parsed
    // with `Rate::fromSql`.
    const Rate r = v.metaType() == QMetaType::fromType<Rate>() ? v.value<Rate>() : Rate::fromSql(v);
    // Four decimals are kept; the window shows two.
    return decimal::formatUser(r.units(), Rate::kScale, 2);
}

// For example "'abc' no es un valor válido para Porcentaje". The std::runtime_error is caught by
// `protegido` and reported by `fdm->ENoManejada`.
[[noreturn]] void valorInvalido(const QString &texto, const QString &campo)
{
    throw std::runtime_error(
        (QStringLiteral("'") + texto + QStringLiteral("' no es un valor válido para ") + campo)
            .toStdString());
}

} // namespace

// --- The shared form ---------------------------------------------------------

VentanaCuenta::VentanaCuenta(const ConfiguracionCuenta &c, QWidget *parent)
    : QWidget(parent), m_config(c)
{
    setWindowTitle(c.titulo);
    // The dataset is owned by the window. Connection and table are set here; each subclass sets
    // its command text and opens it.
    CCuentas = new ClientDataSet(this);
    CCuentas->setObjectName(QStringLiteral("CCuentas"));
    CCuentas->setConexion(Tfdm::kKelvara);
    CCuentas->setTabla(c.plan->tabla);
    construir();

    // Each activation runs `alActivar`, which is where a NIIF code picked in another window is
    // taken in.
    auto *vigia = new VigiaActivacion(this);
    connect(vigia, &VigiaActivacion::activada, this,
            [this] { protegido([this] { alActivar(); }); });
    // The function keys and Esc are the window's before any control's.
    qApp->installEventFilter(this);
}

VentanaCuenta::~VentanaCuenta() = default;

// Builds the form top to bottom: code and name, NIIF group, withholding, detail flags beside the
// type, optional status, the Inventario row, then the painted button panel.
void VentanaCuenta::construir()
{
    // An invalid colour leaves the system palette untouched.
    if (m_config.colorFondo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, m_config.colorFondo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto *raiz = new QVBoxLayout(this);
    // No bottom margin, so the button panel reaches the window's bottom edge.
    raiz->setContentsMargins(6, 6, 6, 0);
    m_formulario = new QVBoxLayout;
    raiz->addLayout(m_formulario, 1);

    auto *datos = new QGridLayout;
    ECod = caja(this, QStringLiteral("ECod"), QStringLiteral("Código:"));
    ENom = caja(this, QStringLiteral("ENom"), QStringLiteral("Nombre:"));
    datos->addWidget(etiqueta(this, QStringLiteral("Código:"), ECod), 0, 0);
    datos->addWidget(ECod, 0, 1);
    datos->addWidget(etiqueta(this, QStringLiteral("Nombre:"), ENom), 1, 0);
    datos->addWidget(ENom, 1, 1);
    m_formulario->addLayout(datos);

    // Without the NIIF group, `ECtaAjus`, `NomCtaniif`, `LCtaAjus` and `GBEquivalencia` stay null.
    // Every method that uses them checks `ECtaAjus` first.
    if (m_config.equivalenciaNiif) {
        GBEquivalencia = new QGroupBox(QStringLiteral("Equivalencia NIIF"), this);
        GBEquivalencia->setObjectName(QStringLiteral("GBEquivalencia"));
        auto *g = new QHBoxLayout(GBEquivalencia);
        ECtaAjus = caja(GBEquivalencia, QStringLiteral("ECtaAjus"), QStringLiteral("Cuenta:"));
        ECtaAjus->setMaxLength(20);
        NomCtaniif = caja(GBEquivalencia, QStringLiteral("NomCtaniif"),
                          QStringLiteral("Nombre de la cuenta NIIF"));
        // The name is filled only by `nombreNiif`; Tab skips the box.
        NomCtaniif->setReadOnly(true);
        NomCtaniif->setFocusPolicy(Qt::NoFocus);
        LCtaAjus = etiqueta(GBEquivalencia, QStringLiteral("Cuenta:"), ECtaAjus);
        LCtaAjus->installEventFilter(
            new FiltroDobleClic(LCtaAjus, [this] { protegido([this] { pedirCuentaNiif(); }); }));
        g->addWidget(LCtaAjus);
        g->addWidget(ECtaAjus);
        g->addWidget(NomCtaniif, 1);
        m_formulario->addWidget(GBEquivalencia);
        // Leaving the code box or pressing Enter looks the NIIF name up again.
        connect(ECtaAjus, &QLineEdit::editingFinished, this,
                [this] { protegido([this] { nombreNiif(); }); });
    }

    auto *retencion = new QGroupBox(QStringLiteral(" Retención "), this);
    auto *gr = new QGridLayout(retencion);
    CkRetenciones = casilla(retencion, QStringLiteral("CkRetenciones"),
                            QStringLiteral("Acumular información para certi&ficados:"));
    // Right-to-left puts the check box after its text.
    CkRetenciones->setLayoutDirection(Qt::RightToLeft);
    EPorc = caja(retencion, QStringLiteral("EPorc"), QStringLiteral("Porcentaje:"));
    EBase = caja(retencion, QStringLiteral("EBase"), QStringLiteral("Base mínima:"));
    EPorc->setAlignment(Qt::AlignRight);
    EBase->setAlignment(Qt::AlignRight);
    gr->addWidget(CkRetenciones, 0, 0, 1, 4);
    gr->addWidget(etiqueta(retencion, QStringLiteral("Porcentaje:"), EPorc), 1, 0);
    gr->addWidget(EPorc, 1, 1);
    gr->addWidget(etiqueta(retencion, QStringLiteral("Base mínima:"), EBase), 1, 2);
    gr->addWidget(EBase, 1, 3);
    m_formulario->addWidget(retencion);

    auto *medio = new QHBoxLayout;
    auto *detalle = new QGroupBox(QStringLiteral(" Detalle de la cuenta "), this);
    auto *gd = new QVBoxLayout(detalle);
    CkTerceros = casilla(detalle, QStringLiteral("CkTerceros"), QStringLiteral("Ter&ceros:"));
    CkCentros = casilla(detalle, QStringLiteral("CkCentros"), m_config.etiquetaCentros);
    for (QCheckBox *c : {CkTerceros, CkCentros}) {
        c->setLayoutDirection(Qt::RightToLeft);
        gd->addWidget(c);
    }
    medio->addWidget(detalle);

    auto *tipo = new QGroupBox(QStringLiteral(" Tipo de cuenta "), this);
    tipo->setObjectName(QStringLiteral("RGTipo"));
    auto *gt = new QGridLayout(tipo);
    // Button ids 0 to 3 match the `kTipos` indexes that `mostrarFila` and `volcarFila` use. Two
    // per row: 0 at (0,0), 1 at (0,1), 2 at (1,0), 3 at (1,1).
    auto *grupoTipo = new QButtonGroup(tipo);
    const QStringList textosTipo{QStringLiteral("Nor&mal"), QStringLiteral("&Inventario"),
                                 QStringLiteral("C&artera"), QStringLiteral("&A. Fijo")};
    for (int i = 0; i < textosTipo.size(); ++i) {
        auto *r = new QRadioButton(textosTipo.at(i), tipo);
        r->setAccessibleName(textosTipo.at(i));
        grupoTipo->addButton(r, i);
        gt->addWidget(r, i / 2, i % 2);
        RGTipo << r;
    }
    medio->addWidget(tipo, 1);
    m_formulario->addLayout(medio);

    // Only when configured. Otherwise `RGEstado` stays empty, and `mostrarFila` and `volcarFila`
    // skip CUEN_ACTIVA. Index 0 is Activo ("S"), index 1 Inactivo ("N").
    if (m_config.estado) {
        auto *estado = new QGroupBox(QStringLiteral("Estado "), this);
        estado->setObjectName(QStringLiteral("RGEstado"));
        auto *ge = new QHBoxLayout(estado);
        auto *grupoEstado = new QButtonGroup(estado);
        for (const QString &t : {QStringLiteral("&Activo"), QStringLiteral("I&nactivo")}) {
            auto *r = new QRadioButton(t, estado);
            r->setAccessibleName(t);
            grupoEstado->addButton(r);
            ge->addWidget(r);
            RGEstado << r;
        }
        m_formulario->addWidget(estado);
    }

    SBInventario = new QPushButton(QStringLiteral("Inventario"), this);
    SBInventario->setObjectName(QStringLiteral("SBInventario"));
    // Not auto-default, so Enter in a box moves focus instead of pressing it. F11 presses it
    // through `m_teclas`.
    SBInventario->setAutoDefault(false);
    connect(SBInventario, &QPushButton::clicked, this,
            [this] { protegido([this] { inventario(); }); });
    m_teclas.insert(Qt::Key_F11, SBInventario);
    auto *filaInventario = new QHBoxLayout;
    filaInventario->addStretch();
    filaInventario->addWidget(SBInventario);
    m_formulario->addLayout(filaInventario);

    auto *panel = new PanelBotones(this);
    panel->setObjectName(QStringLiteral("PanelBotones"));
    // `agregarBoton` inserts buttons after this stretch.
    m_botones = new QHBoxLayout(panel);
    m_botones->setContentsMargins(6, 6, 6, 6);
    m_botones->addStretch();
    raiz->addWidget(panel);

    // Withholding: the base and percentage go with the box. Marking it also asks
    // for the third party; clearing it empties both.
    connect(CkRetenciones, &QCheckBox::toggled, this, [this](bool si) {
        // `toggled` also fires on `setChecked`, so the boxes follow flags set by `fijarBanderas`
        // too.
        EPorc->setEnabled(si);
        EBase->setEnabled(si);
    });
    // `clicked` fires only for a user click. A row shown or flags inherited with the box off
    // therefore keep their amounts, and only a user mark forces the third-party flag.
    connect(CkRetenciones, &QCheckBox::clicked, this, [this](bool si) {
        if (si) {
            CkTerceros->setChecked(true);
        } else {
            EPorc->clear();
            EBase->clear();
        }
    });
    // Enter in a text box moves to the next control.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

// Built anew on each call from `fdm->Kelvara()` and the configured chart.
ReglasCuentas VentanaCuenta::reglas() const
{
    return ReglasCuentas(fdm->Kelvara(), *m_config.plan);
}

QPushButton *VentanaCuenta::agregarBoton(const QString &nombre, const QString &texto, int tecla,
                                         std::function<void()> accion, int posicion)
{
    auto *b = new QPushButton(texto, m_botones->parentWidget());
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    // The stretch stays first: buttons sit on the right.
    const int n = m_botones->count();
    // Index 0 holds the stretch. With two buttons present the count is 3: position -1 gives 3
    // (end), 0 gives 1 (first button), 5 gives min(6,3)=3 (end).
    m_botones->insertWidget(posicion < 0 ? n : qMin(1 + posicion, n), b);
    // The click runs the action inside `protegido`.
    connect(b, &QPushButton::clicked, this, [accion = std::move(accion)] { protegido(accion); });
    // 0 registers no key. A later button with the same key replaces the earlier one in `m_teclas`.
    if (tecla)
        m_teclas.insert(tecla, b);
    return b;
}

BanderasCuenta VentanaCuenta::banderas() const
{
    return {bandera(CkTerceros->isChecked()), bandera(CkCentros->isChecked()),
            bandera(CkRetenciones->isChecked())};
}

void VentanaCuenta::fijarBanderas(const BanderasCuenta &b)
{
    CkTerceros->setChecked(b.tercero == kSi);
    CkCentros->setChecked(b.centro == kSi);
    CkRetenciones->setChecked(b.retencion == kSi);
}

void VentanaCuenta::mostrarFila()
{
    // With no row, or an index past the end, every field reads empty: boxes blank, flags
    // unchecked, no type and no status chosen.
    const bool hay = m_fila >= 0 && m_fila < CCuentas->count();
    const auto texto = [&](const QString &campo) {
        // A field the table lacks reads as empty rather than failing.
        return hay && CCuentas->indiceCampo(campo) >= 0 ? CCuentas->texto(m_fila, campo)
                                                        : QString();
    };
    const auto valor = [&](const QString &campo) {
        return hay && CCuentas->indiceCampo(campo) >= 0 ? CCuentas->valor(m_fila, campo)
                                                        : QVariant();
    };
    ECod->setText(texto(QStringLiteral("CUEN_COD")));
    ENom->setText(texto(QStringLiteral("CUEN_NOM")));
    if (ECtaAjus) {
        ECtaAjus->setText(texto(QStringLiteral("CUEN_EQNIIF")));
        nombreNiif();
    }
    fijarBanderas({texto(QStringLiteral("CUEN_TERCERO")), texto(QStringLiteral("CUEN_CENTRO")),
                   texto(QStringLiteral("CUEN_RETENCION"))});
    EPorc->setText(textoTasa(valor(QStringLiteral("CUEN_PORC"))));
    EBase->setText(textoDinero(valor(QStringLiteral("CUEN_BASEMIN"))));
    // The withholding boxes follow the flag of each row shown.
    EPorc->setEnabled(CkRetenciones->isChecked());
    EBase->setEnabled(CkRetenciones->isChecked());
    // indexOf gives -1 for a type outside `kTipos`, and then no type button is checked.
    const int tipo = kTipos.indexOf(texto(QStringLiteral("CUEN_TIPO")));
    for (int i = 0; i < RGTipo.size(); ++i)
        RGTipo.at(i)->setChecked(i == tipo);
    if (!RGEstado.isEmpty()) {
        const QString activa = texto(QStringLiteral("CUEN_ACTIVA"));
        // A value that is neither "S" nor "N" leaves both status buttons unchecked.
        RGEstado.at(0)->setChecked(activa == kSi);
        RGEstado.at(1)->setChecked(activa == kNo);
    }
    // Clears every box's modified mark, so only typing after this point sets it.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setModified(false);
}

void VentanaCuenta::fijarCampo(const QString &campo, const QVariant &valor)
{
    // A no-op without a row or for a field the table lacks.
    if (m_fila < 0 || CCuentas->indiceCampo(campo) < 0)
        return;
    const QVariant actual = CCuentas->valor(m_fila, campo);
    // Both null, or both non-null with equal `sqlValue` text, counts as unchanged. For example, an
    // "N" over a stored "N" is not written. Null to a value, or a value to null, is written.
    if (actual.isNull() && valor.isNull())
        return;
    if (!actual.isNull() && !valor.isNull() &&
        sqlValue(actual).toString() == sqlValue(valor).toString())
        return;
    CCuentas->fijar(m_fila, campo, valor);
}

void VentanaCuenta::volcarFila()
{
    if (m_fila < 0)
        return;
    // An empty box is stored as null.
    const auto textoONulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // Read both amounts before writing anything: a bad one leaves the row as it was.
    Money base;
    // An empty amount leaves a default-constructed value, which is then written like any other.
    if (!EBase->text().trimmed().isEmpty()) {
        const auto m = Money::parse(EBase->text().trimmed());
        if (!m)
            valorInvalido(EBase->text(), QStringLiteral("Base mínima"));
        base = *m;
    }
    Rate porcentaje;
    if (!EPorc->text().trimmed().isEmpty()) {
        const auto r = Rate::parse(EPorc->text().trimmed());
        if (!r)
            valorInvalido(EPorc->text(), QStringLiteral("Porcentaje"));
        porcentaje = *r;
    }
    // The modify window disables the code box, so there the stored code is never rewritten.
    if (ECod->isEnabled())
        fijarCampo(QStringLiteral("CUEN_COD"), textoONulo(ECod->text()));
    fijarCampo(QStringLiteral("CUEN_NOM"), textoONulo(ENom->text()));
    if (ECtaAjus)
        fijarCampo(QStringLiteral("CUEN_EQNIIF"), textoONulo(ECtaAjus->text()));
    const BanderasCuenta b = banderas();
    fijarCampo(QStringLiteral("CUEN_TERCERO"), b.tercero);
    fijarCampo(QStringLiteral("CUEN_CENTRO"), b.centro);
    fijarCampo(QStringLiteral("CUEN_RETENCION"), b.retencion);
    fijarCampo(QStringLiteral("CUEN_BASEMIN"), QVariant::fromValue(base));
    fijarCampo(QStringLiteral("CUEN_PORC"), QVariant::fromValue(porcentaje));
    // Only the checked type is written; with none checked, CUEN_TIPO keeps its value.
    for (int i = 0; i < RGTipo.size(); ++i)
        if (RGTipo.at(i)->isChecked())
            fijarCampo(QStringLiteral("CUEN_TIPO"), kTipos.at(i));
    if (!RGEstado.isEmpty()) {
        if (RGEstado.at(0)->isChecked())
            fijarCampo(QStringLiteral("CUEN_ACTIVA"), kSi);
        else if (RGEstado.at(1)->isChecked())
            fijarCampo(QStringLiteral("CUEN_ACTIVA"), kNo);
    }
}

bool VentanaCuenta::aplicarFila()
{
    // A bad amount throws out of `volcarFila`, so `aplicar` is not reached and the exception goes
    // to the caller's `protegido`.
    volcarFila();
    return CCuentas->aplicar();
}

void VentanaCuenta::nombreNiif()
{
    if (!ECtaAjus)
        return;
    QString nombre;
    // An empty code clears the name without a lookup. Otherwise the box shows whatever
    // `nom_cuenta_niif` leaves in `nombre`.
    if (!ECtaAjus->text().isEmpty())
        fdmcnt->nom_cuenta_niif(ECtaAjus->text(), nombre);
    NomCtaniif->setText(nombre);
}

void VentanaCuenta::pedirCuentaNiif()
{
    // No picker when the group is absent or the box is disabled.
    if (!ECtaAjus || !ECtaAjus->isEnabled())
        return;
    // Marks that this window is waiting for an answer, so `alActivar` ignores a `cuenta_sel` left
    // for another window.
    m_niifPendiente = SelectorCodigo::abrir(m_config.ventanaCuentasNiif, QString(), this);
}

void VentanaCuenta::inventario()
{
    VentanasHijas::abrir(m_config.ventanaArticulos, this);
}

void VentanaCuenta::alActivar()
{
    // The NIIF chart this window asked answers once.
    if (!m_niifPendiente || !ECtaAjus || fdmcnt->cuenta_sel.isEmpty())
        return;
    // The flag is reset and `cuenta_sel` emptied, so the same code is taken only once.
    m_niifPendiente = false;
    ECtaAjus->setText(std::exchange(fdmcnt->cuenta_sel, QString()));
    nombreNiif();
}

void VentanaCuenta::salir()
{
    VentanasHijas::cerrar(this);
}

// Only std::exception is caught. Without `fdm` the failure is dropped silently; other exception
// types propagate.
void VentanaCuenta::protegido(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
}

bool VentanaCuenta::validarAcceso(int opcion)
{
    if (fdm->valide_acceso(kModulo, opcion))
        return true;
    // Read back by `rechazada()`.
    setProperty("rechazada", true);
    mostrar_informacion(kAccesoNegado);
    // Queued, so a constructor calling this finishes before the window closes.
    QMetaObject::invokeMethod(
        this, [this] { VentanasHijas::cerrar(this); }, Qt::QueuedConnection);
    return false;
}

bool VentanaCuenta::tecla(QKeyEvent *k, bool ejecutar)
{
    // Keys with any modifier do nothing. Otherwise the key is looked up in `m_teclas`; a key with
    // no button gives a null pointer to `pulsar`.
    return TeclasVentana::modificadores(k) == Qt::NoModifier &&
           TeclasVentana::pulsar(m_teclas.value(k->key()), ejecutar, true);
}

bool VentanaCuenta::eventFilter(QObject *o, QEvent *e)
{
    // Installed on the application, so every object's events pass here with their target, together
    // with `tecla` as the key handler.
    return TeclasVentana::filtrar(
        this, o, e, [this](QKeyEvent *k, bool ejecutar) { return tecla(k, ejecutar); });
}

void VentanaCuenta::showEvent(QShowEvent *e)
{
    // Base handling first. The centring below runs only on the first show, because the exchange
    // sets `m_colocada`.
    QWidget::showEvent(e);
    // Centred in the main window's area at the designed size.
    if (!std::exchange(m_colocada, true))
        VentanasHijas::colocarCentrada(this, m_config.tamano, {}, false);
}

void VentanaCuenta::closeEvent(QCloseEvent *e)
{
    // Pending edits are discarded before the dataset closes, so closing does not save what was
    // typed.
    CCuentas->cancelarCambios();
    CCuentas->close();
    QWidget::closeEvent(e);
}

// --- New account -------------------------------------------------------------

VentanaCuentaNueva::VentanaCuentaNueva(const ConfiguracionCuenta &c, QWidget *parent)
    : VentanaCuenta(c, parent)
{
    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2:Grabar"), Qt::Key_F2,
                            [this] { grabar(); });
    SBCancelar = agregarBoton(QStringLiteral("SBCancelar"), QStringLiteral("Esc:Cancelar"),
                              Qt::Key_Escape, [this] { salir(); });
    // Fires on Enter and on losing focus. The check runs only when the text differs from the last
    // checked code, so leaving the box again repeats no message.
    connect(ECod, &QLineEdit::editingFinished, this, [this] {
        if (ECod->text() != m_codigoRevisado)
            protegido([this] { revisarCodigo(); });
    });

    // Providers are set before the command text and the open.
    fdm->ConfigurarProviders(this);
    // Only the fields: the window inserts and never shows stored rows.
    CCuentas->setCommandText(QStringLiteral("select * from %1 where 1 = 0").arg(c.plan->tabla));
    // Only DbError is caught here; any other failure escapes the constructor.
    try {
        CCuentas->open();
        for (const CampoDef &campo : CCuentas->campos()) {
            // A field size of 0 leaves the box without a length limit.
            if (campo.nombre == u"CUEN_COD" && campo.tamano > 0)
                ECod->setMaxLength(campo.tamano);
            else if (campo.nombre == u"CUEN_NOM" && campo.tamano > 0)
                ENom->setMaxLength(campo.tamano);
        }
        nuevaFila();
        // A code handed over by the caller (the account validation).
        if (!fdmcnt->cuenta_sel.isEmpty())
            fijarCodigo(std::exchange(fdmcnt->cuenta_sel, QString()));
    } catch (const DbError &) {
        // Shown by the dataset's handler; the window stays without a row.
    }
    // Runs after setup; a refusal closes the window later through the event loop.
    validarAcceso(0);
}

void VentanaCuentaNueva::nuevaFila()
{
    // Whatever row was being typed is dropped first.
    CCuentas->cancelarCambios();
    // When the open failed there is no row; the form is not redrawn.
    if (!CCuentas->isOpen()) {
        setFila(-1);
        return;
    }
    setFila(CCuentas->agregar());
    // CUEN_TIPO "N" is the first entry of `kTipos` (Nor&mal); the three flags start unmarked.
    for (const QString &campo : {QStringLiteral("CUEN_TIPO"), QStringLiteral("CUEN_TERCERO"),
                                 QStringLiteral("CUEN_CENTRO"), QStringLiteral("CUEN_RETENCION")})
        fijarCampo(campo, kNo);
    fijarCampo(QStringLiteral("CUEN_BASEMIN"), QVariant::fromValue(Money()));
    fijarCampo(QStringLiteral("CUEN_PORC"), QVariant::fromValue(Rate()));
    // Cleared so that the next code typed is checked.
    m_codigoRevisado.clear();
    mostrarFila();
}

void VentanaCuentaNueva::fijarCodigo(const QString &codigo)
{
    ECod->setText(codigo);
    revisarCodigo();
}

bool VentanaCuentaNueva::revisarCodigo()
{
    const QString codigo = ECod->text();
    // Recorded before the check, so the same text is not checked twice.
    m_codigoRevisado = codigo;
    ECod->setModified(false);
    // An empty code passes here; `grabar` asks for it afterwards.
    if (codigo.isEmpty())
        return true;
    const RevisionCodigo r = reglas().revisarCodigoNuevo(codigo);
    // An existing code is shown as information, any other refusal as an error. Both empty the box
    // and null CUEN_COD.
    if (r.estado != RevisionCodigo::Estado::Libre) {
        if (r.estado == RevisionCodigo::Estado::Existe)
            mostrar_informacion(r.mensaje);
        else
            mostrar_error(r.mensaje);
        ECod->clear();
        m_codigoRevisado.clear();
        fijarCampo(QStringLiteral("CUEN_COD"), QVariant());
        return false;
    }
    fijarCampo(QStringLiteral("CUEN_COD"), codigo);
    // The parent's flags; without a parent in the chart the row keeps its own.
    if (r.heredadas)
        fijarBanderas(*r.heredadas);
    return true;
}

void VentanaCuentaNueva::grabar()
{
    // No row (failed open) means nothing to save.
    if (fila() < 0)
        return;
    // A code typed and not yet checked is checked first.
    if (ECod->text() != m_codigoRevisado && !revisarCodigo())
        return;
    // A code refused by the check above is empty by now and stops here.
    if (ECod->text().isEmpty()) {
        mostrar_informacion(QStringLiteral("Falta ingresar el código de la cuenta."));
        ECod->setFocus();
        return;
    }
    if (ENom->text().isEmpty()) {
        mostrar_informacion(QStringLiteral("Falta ingresar el nombre de la cuenta."));
        ENom->setFocus();
        return;
    }
    // A refusal has been shown by the error handler; the row is dropped either way
    // and the window is ready for the next account.
    aplicarFila();
    nuevaFila();
    ECod->setFocus();
}

void VentanaCuentaNueva::closeEvent(QCloseEvent *e)
{
    // Marks the balances as needing recalculation after accounts were added.
    if (fdmcnt)
        fdmcnt->balance_desactualizado = true;
    VentanaCuenta::closeEvent(e);
}

// --- Modified account --------------------------------------------------------

VentanaCuentaModificar::VentanaCuentaModificar(const ConfiguracionCuenta &c, QWidget *parent)
    : VentanaCuenta(c, parent)
{
    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2:Grabar"), Qt::Key_F2,
                            [this] { grabar(); });
    SBAnterior = agregarBoton(QStringLiteral("SBAnterior"), QStringLiteral("F4:Anterior"),
                              Qt::Key_F4, [this] { anterior(); });
    SBSiguiente = agregarBoton(QStringLiteral("SBSiguiente"), QStringLiteral("F5:Siguiente"),
                               Qt::Key_F5, [this] { siguiente(); });
    SBSalir = agregarBoton(QStringLiteral("SBSalir"), QStringLiteral("Esc:Salir"), Qt::Key_Escape,
                           [this] { salir(); });
    // The code cannot be changed here, and `volcarFila` skips CUEN_COD.
    ECod->setEnabled(false);

    fdm->ConfigurarProviders(this);
    // Code order is the order `anterior` and `siguiente` step through.
    CCuentas->setCommandText(
        QStringLiteral("select * from %1 order by cuen_cod").arg(c.plan->tabla));
    // Taken and cleared before the open, so it is consumed even when the open fails.
    const QString pedida = std::exchange(fdmcnt->cuenta_sel, QString());
    int f = -1;
    try {
        CCuentas->open();
        for (const CampoDef &campo : CCuentas->campos())
            if (campo.nombre == u"CUEN_NOM" && campo.tamano > 0)
                ENom->setMaxLength(campo.tamano);
        // An unknown code gives -1 and falls back to row 0; an empty chart leaves -1.
        f = pedida.isEmpty() ? -1 : CCuentas->localizar({QStringLiteral("CUEN_COD")}, {pedida});
        if (f < 0 && CCuentas->count() > 0)
            f = 0;
    } catch (const DbError &) {
        // Shown by the dataset's handler.
    }
    // Through `protegido`, so a failure while starting the edit goes to the error handler instead
    // of out of the constructor.
    protegido([this, f] { editar(f); });
}

void VentanaCuentaModificar::editar(int f)
{
    setFila(f);
    mostrarFila();
    // With no row the form is shown empty and no flags are remembered.
    if (f < 0)
        return;
    // Compared with the flags at save time to decide whether to offer the subaccount change.
    m_recordadas = banderas();
    // The detail flags of an account with movements are changed only by the chart
    // tools; decided for each account shown, also when stepping.
    const bool conMovimientos = reglas().tieneMovimientos(ECod->text());
    // All three boxes are locked or unlocked together, per account.
    for (QCheckBox *c : {CkTerceros, CkRetenciones, CkCentros})
        c->setEnabled(!conMovimientos);
}

void VentanaCuentaModificar::grabar()
{
    if (fila() < 0)
        return;
    if (ENom->text().isEmpty()) {
        mostrar_informacion(QStringLiteral("Falta ingresar el nombre de la cuenta."));
        ENom->setFocus();
        return;
    }
    // A refusal keeps the change pending and the account in edit.
    if (!aplicarFila())
        return;
    // Read after a successful apply, so they are the stored flags.
    const BanderasCuenta ahora = banderas();
    const QString codigo = ECod->text();
    if (ahora != m_recordadas &&
        confirmar(QStringLiteral("Desea aplicar el cambio a las subcuentas?"))) {
        reglas().aplicarASubcuentas(codigo, ahora);
        try {
            // Reloads the rows so the subaccounts show their new flags. A failed reload leaves no
            // row and an empty form.
            CCuentas->refresh();
        } catch (const DbError &) {
            setFila(-1);
            mostrarFila();
            return;
        }
        // The reload may move rows, so the account is found again by code. If it is missing, the
        // window falls back to row 0, or to -1 for an empty chart.
        const int f = CCuentas->localizar({QStringLiteral("CUEN_COD")}, {codigo});
        setFila(f >= 0 ? f : (CCuentas->count() > 0 ? 0 : -1));
    }
    // Re-remembers the flags, so the next save compares against what was just stored.
    editar(fila());
}

void VentanaCuentaModificar::anterior()
{
    mover(-1);
}

void VentanaCuentaModificar::siguiente()
{
    mover(1);
}

void VentanaCuentaModificar::mover(int paso)
{
    // Without a row, stepping only beeps.
    if (fila() < 0) {
        Mensajes::actual().beep();
        return;
    }
    // The current row is applied first; a refusal stays on it.
    if (!aplicarFila())
        return;
    const int destino = fila() + paso;
    // Example: on row 49 with 50 rows fetched and more pending, F5 fetches more so that row 50
    // exists.
    if (destino >= CCuentas->count() && !CCuentas->todoTraido())
        CCuentas->fetchMore();
    // Past either end the window beeps and stays on the current account.
    if (destino < 0 || destino >= CCuentas->count()) {
        Mensajes::actual().beep();
        return;
    }
    editar(destino);
}

void VentanaCuentaModificar::salir()
{
    // What was not applied is dropped.
    CCuentas->cancelarCambios();
    VentanaCuenta::salir();
}
