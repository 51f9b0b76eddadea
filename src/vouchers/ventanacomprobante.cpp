/*
 * Shared base of the voucher entry windows: it builds the header fields and the button bar, binds
 * each header field to row 0 of the voucher's header, looks up the third party and the principal,
 * copies template lines and routes the window's keys. Every field edit goes through
 * asignarEncabezado, which stores the value, redraws with mostrarEncabezado and then hands the
 * field name to the subclass's alCambiarEncabezado. Keys arrive through an application-wide event
 * filter, and tecla asks the subclass's teclaPropia before falling back to F2, F6, F7, Esc and
 * Enter. Exceptions thrown inside ejecutarSeguro are reported through fdm->ENoManejada.
 */
#include "vouchers/ventanacomprobante.h"

#include "vouchers/lineasniif.h"

#include "data/comando.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "widgets/rejilladatos.h"
#include "widgets/selectorcodigo.h"
#include "widgets/ventanashijas.h"
#include "widgets/vigiaactivacion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

// Column names of the header row, used as the keys for encabezado and asignarEncabezado.
const QString VentanaComprobante::kContabilidad = QStringLiteral("CONTABILIDAD");
const QString VentanaComprobante::kConsec = QStringLiteral("ENCO_CONSEC");
const QString VentanaComprobante::kTipo = QStringLiteral("TICO_COD");
const QString VentanaComprobante::kPrefijo = QStringLiteral("PRCO_PREF");
const QString VentanaComprobante::kNumero = QStringLiteral("ENCO_NUMERO");
const QString VentanaComprobante::kFecha = QStringLiteral("ENCO_FECHA");
const QString VentanaComprobante::kConcepto = QStringLiteral("ENCO_CONCEPTO");
const QString VentanaComprobante::kReferencia = QStringLiteral("ENCO_REFER");
const QString VentanaComprobante::kNit = QStringLiteral("TERC_NIT");
const QString VentanaComprobante::kNomTerc = QStringLiteral("ENCO_NOMTERC");
const QString VentanaComprobante::kMonto = QStringLiteral("ENCO_MONTO");
const QString VentanaComprobante::kDescontable = QStringLiteral("ENCO_DESCONTABLE");
const QString VentanaComprobante::kMandante = QStringLiteral("ENCO_MANDANTE");
const QString VentanaComprobante::kRepNiif = QStringLiteral("ENCO_REPNIIF");

const QString VentanaComprobante::kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString VentanaComprobante::kTerceroNoEncontrado =
    QStringLiteral("Tercero no encontrado. Desea crearlo?");
const QString VentanaComprobante::kMandanteNoRegistrado =
    QStringLiteral("El NIT indicado no esta registrado.");
const QString VentanaComprobante::kPreguntaPlantilla = QStringLiteral(
    "Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?");
const QString VentanaComprobante::kPreguntaSalir =
    QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?");

VentanaComprobante::VentanaComprobante(QWidget *parent, bool recortar)
    : QWidget(parent), m_recortar(recortar)
{
    // Closing the window deletes it, and the destructor then removes the application filter.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's keys; the lines' filters, installed after, see the grids' first.
    qApp->installEventFilter(this);
    // Parented to the window; header accessors check tieneEncabezado first because the header row
    // may not exist yet.
    m_comp = new Comprobante(Tfdm::kKelvara, this);
}

VentanaComprobante::~VentanaComprobante()
{
    // Undoes the application-wide filter installed in the constructor.
    qApp->removeEventFilter(this);
}

void VentanaComprobante::ejecutarSeguro(const std::function<void()> &f)
{
    // Only std::exception is caught; when fdm is null the exception is swallowed with no message.
    try {
        f();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
}

QLineEdit *VentanaComprobante::campo(const QString &nombre, QWidget *padre)
{
    // The label text becomes the accessible name; no objectName is set here.
    auto *e = new QLineEdit(padre);
    e->setAccessibleName(nombre);
    return e;
}

namespace {

// Reads the lines of one template in PLDE_ITEM order, so copied lines keep the template's order.
const char kPlantillaLineas[] = "SELECT CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, PLDE_CONCEPTO, "
                                "PLDE_REFER, PLDE_DEBITOS, PLDE_CREDITOS, PLDE_BASE, PLDE_PORC, "
                                "ARTI_COD FROM PLANTILLA_DETALLE WHERE PLAN_ID = :id "
                                "ORDER BY PLDE_ITEM";

// A percentage read from a column of two decimals comes as an amount.
QVariant tasa(const QVariant &v)
{
    // Null stays null and a Rate passes through unchanged; a Money read as 12.50 has 1250 cents
    // and becomes Rate::fromUnits(125000); any other type goes through Rate::fromSql.
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v;
    if (v.metaType() == QMetaType::fromType<Money>())
        return QVariant::fromValue(Rate::fromUnits(v.value<Money>().cents() * 100));
    return QVariant::fromValue(Rate::fromSql(v));
}

} // namespace

// --- Building -------------------------------------------------------------------

void VentanaComprobante::crearCampos()
{
    EConcepto = campo(QStringLiteral("Concepto:"), this);
    EConcepto->setMaxLength(60);
    ERefer = campo(QStringLiteral("Referencia:"), this);
    ENit = campo(QStringLiteral("Tercero:"), this);
    ENomTerc = campo(QStringLiteral("Nombre del tercero"), this);
    EMonto = campo(QStringLiteral("Monto:"), this);
    EMonto->setAlignment(Qt::AlignRight);
    CkDescontable = new QCheckBox(QStringLiteral("Descontable"), this);
    CkDescontable->setAccessibleName(QStringLiteral("Descontable"));
    // The label, Mand and NomMand are shown or hidden together by prepararCampos according to
    // preguntarMandante.
    LabMandante = new QLabel(QStringLiteral("Mandante:"), this);
    Mand = campo(QStringLiteral("Mandante:"), this);
    NomMand = campo(QStringLiteral("Nombre del mandante"), this);
    // NomMand only shows the name found by reglaMandante; with NoFocus the Enter walk in tecla
    // skips it.
    NomMand->setReadOnly(true);
    NomMand->setFocusPolicy(Qt::NoFocus);
    CkNiif = new QCheckBox(QStringLiteral("Generar comprobante NIIF"), this);
    CkNiif->setAccessibleName(QStringLiteral("Generar comprobante NIIF"));
    CkFiltro = new QCheckBox(QStringLiteral("Filtro"), this);
    CkFiltro->setAccessibleName(QStringLiteral("Filtro"));
    SBPlantilla = new QPushButton(QStringLiteral("Plantilla"), this);
}

// Lays out a right-aligned bar of F2, an optional middle button and Esc, and returns the middle
// button, or nullptr when otro is empty.
QPushButton *VentanaComprobante::crearBarra(QBoxLayout *raiz, const QString &otro,
                                            const QString &nombreOtro)
{
    auto *barra = new QHBoxLayout;
    SBGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    SBGrabar->setObjectName(QStringLiteral("SBGrabar"));
    QPushButton *b = nullptr;
    if (!otro.isEmpty()) {
        b = new QPushButton(otro, this);
        b->setObjectName(nombreOtro);
    }
    SBCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    SBCancelar->setObjectName(QStringLiteral("SBCancelar"));
    barra->addStretch(1);
    barra->addWidget(SBGrabar);
    if (b)
        barra->addWidget(b);
    barra->addWidget(SBCancelar);
    raiz->addLayout(barra);
    return b;
}

std::optional<QColor> VentanaComprobante::colorVentana()
{
    // color_ventana holds a decimal integer in BGR order: "16711680" (0xFF0000) gives red 0, green
    // 0, blue 255; an empty or non-numeric value gives no color.
    const QString color = fdm ? fdm->color_ventana : QString();
    if (color.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong bgr = color.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

void VentanaComprobante::prepararCampos()
{
    // Needs fdm, Lineas and LineasN to exist already; both grids get the same search duration.
    fdm->ConfigurarProviders(this);
    Lineas->DBGridEh1->setDuracionBusqueda(fdm->duracion_busqueda);
    LineasN->DBGridEh1->setDuracionBusqueda(fdm->duracion_busqueda);
    LabMandante->setVisible(m_config.preguntarMandante);
    Mand->setVisible(m_config.preguntarMandante);
    NomMand->setVisible(m_config.preguntarMandante);
}

void VentanaComprobante::conectarCampos(bool numero)
{
    // The header is written only when the text differs from the stored value, so leaving a field
    // unchanged does not rerun the subclass rules; nothing is written while m_cargando is set or
    // before a header exists.
    const auto alTerminar = [this](QLineEdit *e, const QString &campo) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            if (m_cargando || !m_comp->tieneEncabezado())
                return;
            seguro([&] {
                if (e->text() != encabezado(campo))
                    asignarEncabezado(campo, e->text());
            });
        });
    };
    // The number field is bound only when the caller asks for it.
    if (numero)
        alTerminar(ENumero, kNumero);
    alTerminar(ERefer, kReferencia);
    alTerminar(EConcepto, kConcepto);
    alTerminar(ENit, kNit);
    alTerminar(ENomTerc, kNomTerc);
    alTerminar(Mand, kMandante);
    connect(EMonto, &QLineEdit::editingFinished, this, [this] {
        if (m_cargando || !m_comp->tieneEncabezado())
            return;
        seguro([this] {
            // An empty amount stores null; text that Money::parse rejects throws before
            // asignarEncabezado, so the stored amount stays as it was.
            const QString t = EMonto->text().trimmed();
            if (t.isEmpty()) {
                asignarEncabezado(kMonto, QVariant());
                return;
            }
            const auto m = Money::parse(t);
            if (!m)
                throw std::runtime_error(
                    ("'" + t + "' no es un valor numérico válido.").toStdString());
            asignarEncabezado(kMonto, QVariant::fromValue(*m));
        });
    });
    // Both checkboxes store "S" or "N" in the header, matching the comparisons in mostrarCampos.
    connect(CkDescontable, &QCheckBox::toggled, this, [this](bool si) {
        if (!m_cargando)
            seguro([&] {
                asignarEncabezado(kDescontable, si ? QStringLiteral("S") : QStringLiteral("N"));
            });
    });
    connect(CkNiif, &QCheckBox::toggled, this, [this](bool si) {
        if (!m_cargando)
            seguro([&] {
                asignarEncabezado(kRepNiif, si ? QStringLiteral("S") : QStringLiteral("N"));
            });
    });
    // The filter row is toggled only on the Dec. 2649 grid (Lineas), not on LineasN.
    connect(CkFiltro, &QCheckBox::toggled, Lineas->DBGridEh1, &RejillaDatos::setFiltrosVisibles);
}

void VentanaComprobante::FormActivate()
{
    // Nothing happens for a refused or closing window, one without a header, or while an
    // activation is already running.
    if (rechazada() || m_activando || cerrando() || !m_comp->tieneEncabezado())
        return;
    // The Fin guard clears m_activando when activar returns or throws, so activations raised while
    // activar runs are ignored without leaving the flag stuck.
    m_activando = true;
    struct Fin
    {
        bool &b;
        ~Fin() { b = false; }
    } fin{m_activando};
    activar();
}

void VentanaComprobante::vigilarActivacion()
{
    // The watcher is parented to the window, and each activada signal runs FormActivate inside
    // seguro.
    auto *vigia = new VigiaActivacion(this);
    connect(vigia, &VigiaActivacion::activada, this,
            [this] { seguro([this] { FormActivate(); }); });
}

// --- The header -------------------------------------------------------------------

void VentanaComprobante::mostrarCampos()
{
    // The amount may come as Money or as another SQL type, converted with Money::fromSql; a null
    // amount shows an empty field.
    ENumero->setText(encabezado(kNumero));
    ERefer->setText(encabezado(kReferencia));
    CkDescontable->setChecked(encabezado(kDescontable) == u"S");
    const QVariant monto = m_comp->encabezado().valor(0, kMonto);
    EMonto->setText(monto.isNull()
                        ? QString()
                        : (monto.metaType() == QMetaType::fromType<Money>() ? monto.value<Money>()
                                                                            : Money::fromSql(monto))
                              .toString());
    ENit->setText(encabezado(kNit));
    ENomTerc->setText(encabezado(kNomTerc));
    Mand->setText(encabezado(kMandante));
    // The principal's name is cleared only when there is no principal; otherwise NomMand keeps the
    // name reglaMandante last wrote.
    if (encabezado(kMandante).isEmpty())
        NomMand->clear();
    CkNiif->setChecked(encabezado(kRepNiif) == u"S");
}

QString VentanaComprobante::encabezado(const QString &campo) const
{
    // Returns empty both when there is no header and when the value is null; with m_recortar the
    // text is trimmed.
    if (!m_comp->tieneEncabezado())
        return {};
    const QVariant v = m_comp->encabezado().valor(0, campo);
    if (v.isNull())
        return {};
    return m_recortar ? v.toString().trimmed() : v.toString();
}

void VentanaComprobante::asignarEncabezado(const QString &campo, const QVariant &valor)
{
    if (!m_comp->tieneEncabezado())
        return;
    QVariant v = valor;
    // Empty strings are stored as null, so a cleared field and a never-filled field read the same.
    if (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty())
        v = QVariant();
    m_comp->encabezado().fijar(0, campo, v);
    // The redraw comes before the hook, so alCambiarEncabezado sees the new value already on
    // screen.
    mostrarEncabezado();
    alCambiarEncabezado(campo);
}

void VentanaComprobante::reglaTercero(bool nombreVacio)
{
    // An empty NIT does nothing; a code that SelectorCodigo::esPedido accepts opens the
    // third-party search with the text after its first character.
    const QString nit = encabezado(kNit);
    if (nit.isEmpty())
        return;
    if (SelectorCodigo::esPedido(nit)) {
        abrir(QStringLiteral("Tfterceros"), nit.mid(1), true);
        return;
    }
    const QString nombre = fdmter->nom_tercero(nit);
    // A name found is always written; with nombreVacio an unknown NIT also clears the stored name.
    if (!nombre.isEmpty() || nombreVacio)
        asignarEncabezado(kNomTerc, nombre);
    if (!nombre.isEmpty())
        return;
    // When the user agrees, the NIT is left in fdmter->nit_sel for the new third-party window;
    // when the user declines, the NIT is cleared, which runs alCambiarEncabezado again for kNit.
    if (confirmar(kTerceroNoEncontrado)) {
        fdmter->nit_sel = nit;
        // A window that did not open leaves no NIT for the next activation.
        if (!abrir(QStringLiteral("Tfnvotercero")))
            fdmter->nit_sel.clear();
    } else {
        asignarEncabezado(kNit, QVariant());
    }
}

void VentanaComprobante::reglaMandante()
{
    // Only when the configuration asks for a principal; destino_mandante makes a NIT picked in the
    // search return to the principal field in tomarTercero.
    if (!m_config.preguntarMandante)
        return;
    const QString nit = encabezado(kMandante);
    if (nit.isEmpty())
        return;
    if (SelectorCodigo::esPedido(nit)) {
        fdmter->destino_mandante = true;
        abrir(QStringLiteral("Tfterceros"), nit.mid(1), true);
        return;
    }
    const QString nombre = fdmter->nom_tercero(nit);
    NomMand->setText(nombre);
    // An unknown principal is cleared before the error is shown.
    if (nombre.isEmpty()) {
        asignarEncabezado(kMandante, QVariant());
        mostrar_error(kMandanteNoRegistrado);
    }
}

bool VentanaComprobante::copiarLineasPlantilla(int plantilla, const QString &concepto,
                                               bool articuloAntes)
{
    // Each template row becomes a new line that is posted at once; the first line that fails to
    // post stops the copy with false and leaves the lines already posted.
    const QList<QVariantMap> filas =
        Comando(fdm->Kelvara())
            .consultar(QString::fromLatin1(kPlantillaLineas), {{QStringLiteral("id"), plantilla}});
    for (const QVariantMap &l : filas) {
        const int f = Lineas->insertar();
        const auto dar = [&](const QString &campo, const QVariant &v) {
            Lineas->asignar(f, campo, v);
        };
        dar(QStringLiteral("CUEN_COD"), l.value(QStringLiteral("CUEN_COD")));
        dar(QStringLiteral("TERC_NIT"), l.value(QStringLiteral("TERC_NIT")));
        dar(QStringLiteral("PROY_COD"), l.value(QStringLiteral("PROY_COD")));
        dar(QStringLiteral("CENT_COD"), l.value(QStringLiteral("CENT_COD")));
        // articuloAntes decides whether ARTI_COD is assigned before the account data or last.
        if (articuloAntes)
            dar(QStringLiteral("ARTI_COD"), l.value(QStringLiteral("ARTI_COD")));
        // A non-empty concepto replaces the concept of every copied line.
        dar(QStringLiteral("CODE_CONCEPTO"),
            concepto.isEmpty() ? l.value(QStringLiteral("PLDE_CONCEPTO")) : QVariant(concepto));
        dar(QStringLiteral("CODE_REFER"), l.value(QStringLiteral("PLDE_REFER")));
        dar(QStringLiteral("CODE_DEBITO"), l.value(QStringLiteral("PLDE_DEBITOS")));
        dar(QStringLiteral("CODE_CREDITO"), l.value(QStringLiteral("PLDE_CREDITOS")));
        dar(QStringLiteral("CODE_BASE"), l.value(QStringLiteral("PLDE_BASE")));
        dar(QStringLiteral("CODE_PORC"), tasa(l.value(QStringLiteral("PLDE_PORC"))));
        if (!articuloAntes)
            dar(QStringLiteral("ARTI_COD"), l.value(QStringLiteral("ARTI_COD")));
        if (!Lineas->postear())
            return false;
    }
    return true;
}

QString VentanaComprobante::conceptoEncabezado() const
{
    return encabezado(kConcepto);
}

QString VentanaComprobante::referenciaEncabezado() const
{
    return encabezado(kReferencia);
}

// --- Template, pickers ----------------------------------------------------------------

void VentanaComprobante::SBPlantillaClick()
{
    // Maintenance mode is switched off before the template search opens.
    fdm->modo_mantenimiento = false;
    abrir(QStringLiteral("Tfbuscplantilla"));
}

bool VentanaComprobante::abrir(const QString &clase, const QString &texto, bool conTexto)
{
    // With conTexto the code search opens with the given text; otherwise the result says whether
    // the child window was created.
    if (conTexto)
        return SelectorCodigo::abrir(clase, texto, this);
    return VentanasHijas::abrir(clase, this) != nullptr;
}

LineasComprobante *VentanaComprobante::lineasVisibles() const
{
    return lineas_visibles(*Paginas, Lineas, LineasN);
}

void VentanaComprobante::aLinea(LineasComprobante *l, bool cerrada,
                                const QList<std::pair<QString, QString>> &valores)
{
    // Answers are dropped for a closed line; filaParaRespuesta picks the row that receives them.
    if (cerrada)
        return;
    const int f = l->filaParaRespuesta();
    for (const auto &[campo, valor] : valores)
        l->asignar(f, campo, valor);
}

void VentanaComprobante::tomarTercero(LineasComprobante *l, bool cerrada)
{
    if (fdmter->nit_sel.isEmpty())
        return;
    // The NIT and the principal flag are taken with exchange, so a pick is applied once even if
    // the window is activated again.
    const QString nit = std::exchange(fdmter->nit_sel, QString());
    const bool mandante = std::exchange(fdmter->destino_mandante, false);
    // The pick goes to the header when the focus was not in a grid, and to the principal only if
    // the configuration asks for one; otherwise it goes to the line's TERC_NIT.
    if (!m_focoRejilla)
        asignarEncabezado(mandante && m_config.preguntarMandante ? kMandante : kNit, nit);
    else
        aLinea(l, cerrada, {{QStringLiteral("TERC_NIT"), nit}});
}

// --- Keys, placement, closing -----------------------------------------------------------

bool VentanaComprobante::tecla(QKeyEvent *k, bool ejecutar)
{
    // Keys pressed with Shift, Ctrl or Alt are not handled here.
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods != Qt::NoModifier)
        return false;
    std::function<void()> accion;
    // teclaPropia runs first, so a subclass can replace any of the defaults.
    if (!teclaPropia(k, accion)) {
        switch (k->key()) {
        case Qt::Key_F2:
            accion = [this] { SBGrabarClick(); };
            break;
        case Qt::Key_F6:
            accion = [this] { abrir(QStringLiteral("Tfterceros")); };
            break;
        case Qt::Key_F7:
            accion = [this] { abrir(QStringLiteral("Tfcentros")); };
            break;
        case Qt::Key_Escape:
            accion = [this] { SBCancelarClick(); };
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter moves to the next field, except in a grid (its own) or while the
            // grid's filter row is shown.
            QWidget *f = QApplication::focusWidget();
            // Buttons other than checkboxes keep Enter, so Enter clicks them instead of moving on.
            if (CkFiltro->isChecked() || !f || Lineas->DBGridEh1->isAncestorOf(f) ||
                LineasN->DBGridEh1->isAncestorOf(f) ||
                (qobject_cast<QAbstractButton *>(f) && !qobject_cast<QCheckBox *>(f)))
                return false;
            accion = [this, f] {
                QWidget *w = f;
                // Follows the focus chain for at most 1000 steps and stops on returning to the
                // start, skipping widgets outside this window, hidden, disabled, without tab
                // focus, or with a focus proxy.
                for (int i = 0; i < 1000; ++i) {
                    w = w->nextInFocusChain();
                    if (!w || w == f)
                        return;
                    if (!isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled() ||
                        !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                        continue;
                    w->setFocus(Qt::TabFocusReason);
                    return;
                }
            };
            break;
        }
        default:
            return false;
        }
    }
    // With ejecutar false, tecla only reports whether the key would be handled.
    if (ejecutar)
        seguro(accion);
    return true;
}

bool VentanaComprobante::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    // Double-clicking the NIT opens the third-party window; on Mand it first marks the pick for
    // the principal.
    case QEvent::MouseButtonDblClick:
        if (o == ENit) {
            seguro([this] { abrir(QStringLiteral("Tfterceros")); });
            return true;
        }
        if (o == Mand) {
            seguro([this] {
                fdmter->destino_mandante = true;
                abrir(QStringLiteral("Tfterceros"));
            });
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        break;
    default:
        // Every other event goes to filtroFoco and continues to its target.
        filtroFoco(o, e);
        return false;
    }
    auto *w = qobject_cast<QWidget *>(o);
    // The filter sees the whole application, so events for widgets outside this window, and all
    // keys while the window is refused or closing, are passed on.
    if (!w || (w != this && !isAncestorOf(w)) || rechazada() || cerrando())
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    if (!tecla(k, false))
        return false;
    // Accepting ShortcutOverride keeps a shortcut from taking the key; the action then runs only
    // on the KeyPress that follows, so it runs once.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    tecla(k, true);
    return true;
}

void VentanaComprobante::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (rechazada()) {
        // A refused window is closed through a queued call, after the show event has finished.
        QMetaObject::invokeMethod(
            this, [this] { VentanasHijas::cerrar(this); }, Qt::QueuedConnection);
        return;
    }
    // Placement and first focus happen only on the first show; the geometry depends on how many
    // subwindows the area already holds.
    if (m_colocada)
        return;
    m_colocada = true;
    if (QMdiArea *area = VentanasHijas::area(this)) {
        const QSize cliente = VentanasHijas::areaCliente(area);
        if (QMdiSubWindow *sub = VentanasHijas::subventana(this))
            sub->setGeometry(
                VentanasHijas::colocacionBusqueda(cliente, int(area->subWindowList().size())));
    }
    primerFoco();
}

void VentanaComprobante::closeEvent(QCloseEvent *e)
{
    // A voucher not saved is lost; the trial balance recomputes.
    if (fdmcnt)
        fdmcnt->balance_desactualizado = true;
    QWidget::closeEvent(e);
}
