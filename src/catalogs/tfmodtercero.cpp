/*
 * Builds the window that edits one third party: the FichaTercero form plus a state group and a
 * grid of local and NIIF account boxes, then loads the record named by fdmter->nit_editar. Each
 * account box is kept in m_cuentas with its column and the last value its rule saw, so the rule
 * acts once per change. The protected overrides supply the save: puede_grabar needs a found record
 * and the right, revisar_pendientes reruns the rules, and antes_de_aplicar writes state, accounts
 * and user into the single row.
 */
#include "catalogs/tfmodtercero.h"

#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanabusqueda.h"
#include "widgets/ventanashijas.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kNoEncontrado = QStringLiteral("No se encontró el NIT seleccionado.");
// kDerechoGrabar is the right checked for the save button, kAnchoCuenta caps each account box and
// kAnchoUsuario cuts the user code written to TERC_USUARIO.
constexpr int kDerechoGrabar = 10;
constexpr int kAnchoCuenta = 20;
constexpr int kAnchoUsuario = 10;

struct FilaCuentas
{
    const char *etiqueta;
    const char *local;
    const char *niif;
};

// One entry per account row, in grid order; each names its local and NIIF column, which also name
// the boxes (prefixed with E).
constexpr FilaCuentas kFilas[Tfmodtercero::kCuentas] = {
    {"Tercero:", "TERC_CTACLIENTE", "TERC_CTACLIENIIF"},
    {"Ventas:", "TERC_CTAVENTA", "TERC_CTAVTANIIF"},
    {"R. fuente:", "TERC_CTARTFTE", "TERC_CTARFTENIIF"},
    {"R. I.V.A.:", "TERC_CTARTIVA", "TERC_CTARIVANIIF"},
    {"R. ICA:", "TERC_CTARTICA", "TERC_CTARICANIIF"},
};

const QString kLocal = QStringLiteral("Dec. 2649");
const QString kNiif = QStringLiteral("NIIF");

} // namespace

Tfmodtercero::Tfmodtercero(QWidget *parent) : FichaTercero(false, QSize(459, 421), parent)
{
    setWindowTitle(QStringLiteral("Modificar tercero"));
    SBContabilidad->setText(QStringLiteral("F7:Contabilidad"));
    SBDoctos = new QPushButton(QStringLiteral("F8:Doctos"), this);
    SBDoctos->setObjectName(QStringLiteral("SBDoctos"));
    SBDoctos->setAutoDefault(false);
    // Inserted before the last widget of the button row, so it sits just ahead of what the base
    // form put last.
    botones()->insertWidget(botones()->count() - 1, SBDoctos);
    connect(SBDoctos, &QPushButton::clicked, this, &Tfmodtercero::doctos);
    ENit->setReadOnly(true);

    RGEstado = new QGroupBox(QStringLiteral("Estado "), this);
    RGEstado->setObjectName(QStringLiteral("RGEstado"));
    auto *estado = new QHBoxLayout(RGEstado);
    RBActivo = new QRadioButton(QStringLiteral("&Activo"), RGEstado);
    RBInactivo = new QRadioButton(QStringLiteral("I&nactivo"), RGEstado);
    for (QRadioButton *r : {RBActivo, RBInactivo}) {
        r->setAccessibleName(r->text());
        estado->addWidget(r);
    }
    estado->addStretch();
    columna_principal()->addWidget(RGEstado);

    // The accounts of the third party, local and NIIF.
    QGridLayout *g = rejilla_contabilidad();
    g->addWidget(new QLabel(kLocal, this), 0, 1);
    g->addWidget(new QLabel(kNiif, this), 0, 2);
    // Boxes are appended local then NIIF for each row, so a box's index in m_cuentas is fila*2,
    // plus 1 for NIIF; cuenta() depends on this order. Example: "R. fuente:" is row 2, so its NIIF
    // box is index 5.
    for (int i = 0; i < kCuentas; ++i) {
        const QString etiqueta = QLatin1StringView(kFilas[i].etiqueta);
        auto *l = new QLabel(etiqueta, this);
        g->addWidget(l, i + 1, 0);
        for (const bool niif : {false, true}) {
            auto *e = new QLineEdit(this);
            const QString campo = QLatin1StringView(niif ? kFilas[i].niif : kFilas[i].local);
            e->setObjectName(QStringLiteral("E") + campo);
            e->setAccessibleName(etiqueta + u' ' + (niif ? kNiif : kLocal));
            e->setMaxLength(kAnchoCuenta);
            if (!niif)
                l->setBuddy(e);
            g->addWidget(e, i + 1, niif ? 2 : 1);
            m_cuentas.append({e, campo, niif, {}});
            connect(e, &QLineEdit::editingFinished, this, [this, e] { regla_cuenta(e); });
        }
    }
    // Only the two "Tercero:" boxes get the double-click picker handled in eventFilter.
    cuenta(0, false)->installEventFilter(this);
    cuenta(0, true)->installEventFilter(this);

    preparar();

    // The module comes from fdm when it names one, else CONTABILIDAD; without fdm the save button
    // stays disabled.
    const QString modulo = fdm && !fdm->nombre_modulo.isEmpty() ? fdm->nombre_modulo : kModulo;
    SBGrabar->setEnabled(fdm && fdm->valide_acceso(modulo, kDerechoGrabar));
    cargar();
}

// A DbError is swallowed only when the dataset has an alFallar handler and is rethrown otherwise.
// A closed or empty result shows the message, marks the window "rechazada" and cancels through a
// queued call, which runs only after the constructor has returned.
void Tfmodtercero::cargar()
{
    const QString nit = fdmter ? fdmter->nit_editar : QString();
    try {
        CTerceros->setParametro(QStringLiteral("NIT"), nit);
        CTerceros->open();
    } catch (const DbError &) {
        if (!CTerceros->alFallar)
            throw;
    }
    if (!CTerceros->isOpen() || CTerceros->count() == 0) {
        mostrar_error(kNoEncontrado);
        setProperty("rechazada", true);
        QMetaObject::invokeMethod(this, &FichaTercero::cancelar, Qt::QueuedConnection);
        return;
    }
    m_encontrado = true;
    cargar_desde(0);
    // Any state other than exactly "N", empty included, shows as active.
    const bool activo = CTerceros->texto(0, QStringLiteral("TERC_ESTADO")) != u"N";
    RBActivo->setChecked(activo);
    RBInactivo->setChecked(!activo);
    for (CajaCuenta &c : m_cuentas) {
        c.caja->setText(CTerceros->texto(0, c.campo));
        // revisado starts at the loaded value, so the rule skips accounts that were never touched.
        c.revisado = c.caja->text();
    }
}

QLineEdit *Tfmodtercero::cuenta(int fila, bool niif) const
{
    // QList::value gives a default CajaCuenta for an index out of range, so a bad row yields
    // nullptr.
    return m_cuentas.value(fila * 2 + (niif ? 1 : 0)).caja;
}

Tfmodtercero::CajaCuenta *Tfmodtercero::caja_cuenta(QLineEdit *caja)
{
    for (CajaCuenta &c : m_cuentas)
        if (c.caja == caja)
            return &c;
    return nullptr;
}

void Tfmodtercero::regla_cuenta(QLineEdit *caja)
{
    CajaCuenta *c = caja_cuenta(caja);
    if (!c)
        return;
    const QString valor = caja->text();
    // revisado is updated before any check, so an unchanged, empty or already handled value is not
    // checked again.
    if (valor == c->revisado)
        return;
    c->revisado = valor;
    if (valor.isEmpty())
        return;
    const QString clase = c->niif ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas");
    // "?1105" opens the picker searching "1105"; on acceptance the code is taken out of
    // cuenta_sel, leaving it empty, and the rule runs again so the picked code is validated like a
    // typed one.
    if (valor.startsWith(u'?')) {
        // Cancelled, the box keeps what was typed, "?" included.
        if (!VentanaBusqueda::seleccionarModal(clase, valor.mid(1), this))
            return;
        caja->setText(std::exchange(fdmcnt->cuenta_sel, QString()));
        regla_cuenta(caja);
        return;
    }
    const bool valida = c->niif ? fdmcnt->valide_cuenta_niif(valor) : fdmcnt->valide_cuenta(valor);
    // A refused code clears both the box and revisado, so typing the same code again is checked
    // again.
    if (!valida) {
        caja->clear();
        c->revisado.clear();
    }
}

void Tfmodtercero::elegir_cuenta(QLineEdit *caja)
{
    CajaCuenta *c = caja_cuenta(caja);
    if (!c)
        return;
    const QString clase = c->niif ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas");
    // Unlike the rule, the whole text is the search, with no leading "?" removed.
    if (!VentanaBusqueda::seleccionarModal(clase, caja->text(), this))
        return;
    caja->setText(std::exchange(fdmcnt->cuenta_sel, QString()));
    regla_cuenta(caja);
}

void Tfmodtercero::doctos()
{
    // The documents window is built apart; until it exists the button does nothing.
    if (!m_encontrado || !RegistroVentanas::existe(QStringLiteral("Tfdocsterc")))
        return;
    // The NIT goes through nit_editar, the same field this window read when loading.
    fdmter->nit_editar = CTerceros->texto(0, QStringLiteral("TERC_NIT"));
    VentanasHijas::abrir(QStringLiteral("Tfdocsterc"), this);
}

bool Tfmodtercero::puede_grabar()
{
    // SBGrabar's enabled state carries the result of the right check made in the constructor.
    return m_encontrado && SBGrabar->isEnabled();
}

void Tfmodtercero::revisar_pendientes()
{
    // The rule itself skips boxes whose text equals revisado, so only edits not yet checked are
    // validated.
    for (const CajaCuenta &c : m_cuentas)
        regla_cuenta(c.caja);
}

int Tfmodtercero::fila_edicion()
{
    // The record is always row 0; -1 when nothing was loaded.
    return CTerceros->isOpen() && CTerceros->count() > 0 ? 0 : -1;
}

void Tfmodtercero::antes_de_aplicar(int fila)
{
    // Inactive writes "N", anything else "S"; empty account boxes are written as null, not as
    // empty strings.
    CTerceros->fijar(fila, QStringLiteral("TERC_ESTADO"),
                     RBInactivo->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
    for (const CajaCuenta &c : m_cuentas)
        CTerceros->fijar(fila, c.campo,
                         c.caja->text().isEmpty() ? QVariant() : QVariant(c.caja->text()));
    // Without fdm, TERC_USUARIO keeps its loaded value.
    if (fdm)
        CTerceros->fijar(fila, QStringLiteral("TERC_USUARIO"),
                         fdm->codigo_usuario.left(kAnchoUsuario));
}

void Tfmodtercero::despues_de_grabar(const QString &nit)
{
    Q_UNUSED(nit);
    ENit->setFocus();
}

QWidget *Tfmodtercero::foco_contabilidad() const
{
    return cuenta(0, false);
}

void Tfmodtercero::al_activar()
{
    ENombre->setFocus();
}

bool Tfmodtercero::eventFilter(QObject *o, QEvent *e)
{
    // A double-click on either "Tercero:" box opens the picker and is consumed; every other event
    // goes to the base filter.
    if (e->type() == QEvent::MouseButtonDblClick &&
        (o == cuenta(0, false) || o == cuenta(0, true))) {
        elegir_cuenta(static_cast<QLineEdit *>(o));
        return true;
    }
    return FichaTercero::eventFilter(o, e);
}
