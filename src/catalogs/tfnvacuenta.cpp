/*
 * Builds the local chart's new-account window and adds a P.U.C. button that picks a statutory row
 * from the Tfpuc browse window and starts a new account from it. The picked row is copied in a
 * close filter, while the picker's data are still open. The code then goes through the usual code
 * check, and the row's name, flags and adjustment accounts overwrite what that check set.
 */
#include "catalogs/tfnvacuenta.h"

#include "data/tfdm.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanabusqueda.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

ConfiguracionCuenta configuracionVentana()
{
    ConfiguracionCuenta c;
    c.plan = &PlanCuentas::local();
    c.titulo = QStringLiteral("Nueva cuenta");
    c.tamano = QSize(384, 350);
    c.equivalenciaNiif = true;
    return c;
}

const QString kPuc = QStringLiteral("Tfpuc");
// The columns copied from the picked row; FilaAlCerrar reads each of them by name.
const QStringList kColumnasPuc{QStringLiteral("PUC_COD"),     QStringLiteral("PUC_NOM"),
                               QStringLiteral("PUC_TERC"),    QStringLiteral("PUC_RETEN"),
                               QStringLiteral("PUC_CTAAJUS"), QStringLiteral("PUC_CTACORR"),
                               QStringLiteral("PUC_AJDB")};

// Keeps the picker's current row as the picker closes: its rows go with it.
class FilaAlCerrar : public QObject
{
public:
    FilaAlCerrar(VentanaBusqueda *v, QVariantMap &fila) : QObject(v), m_v(v), m_fila(fila)
    {
        v->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Copies only on the picker's own close event and only while its data are open; returning
        // false lets the close go on.
        if (o == m_v && e->type() == QEvent::Close && m_v->datos()->isOpen())
            for (const QString &c : kColumnasPuc)
                m_fila.insert(c, m_v->valorActual(c));
        return false;
    }

private:
    VentanaBusqueda *m_v;
    QVariantMap &m_fila;
};

QString marca(const QVariant &v)
{
    // Anything but "S" after trimming, null included, becomes "N".
    return v.toString().trimmed() == u"S" ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

Tfnvacuenta::Tfnvacuenta(QWidget *parent) : VentanaCuentaNueva(configuracionVentana(), parent)
{
    SBPuc = agregarBoton(
        QStringLiteral("SBPuc"), QStringLiteral("P.U.C."), Qt::Key_F5, [this] { puc(); }, 0);
}

void Tfnvacuenta::puc()
{
    // Without a registered Tfpuc the button does nothing.
    if (!RegistroVentanas::existe(kPuc))
        return;
    // The picker is modal: it ends with OK on the row chosen.
    fdm->modo_seleccion = true;
    std::unique_ptr<QWidget> w(RegistroVentanas::crear(kPuc, nullptr));
    // modo_seleccion is true only while the picker is being created, so it does not stay on for
    // later windows.
    fdm->modo_seleccion = false;
    auto *v = qobject_cast<VentanaBusqueda *>(w.get());
    // A picker denied access or marked "rechazada" is deleted by the unique_ptr on return.
    if (!v || v->accesoNegado() || v->property("rechazada").toBool())
        return;
    // Reparented as a separate top-level window over this one; the unique_ptr still owns it.
    v->setParent(window(), Qt::Window);
    QVariantMap elegida;
    new FilaAlCerrar(v, elegida);
    // Cancelled, or a copied row without a code: the form is left untouched and the picker is
    // deleted on return.
    if (v->ejecutarModal() != VentanaBusqueda::Resultado::Aceptado || elegida.isEmpty() ||
        elegida.value(QStringLiteral("PUC_COD")).toString().isEmpty())
        return;
    // The picker is deleted before the form is filled, since elegida already holds its values.
    w.reset();

    nuevaFila();
    // The code is checked as if typed (it may be refused, or inherit the parent's
    // flags); the statutory row's values then win.
    fijarCodigo(elegida.value(QStringLiteral("PUC_COD")).toString().trimmed());
    ENom->setText(elegida.value(QStringLiteral("PUC_NOM")).toString());
    // The middle flag is always "N"; the outer two come from PUC_TERC and PUC_RETEN.
    fijarBanderas({marca(elegida.value(QStringLiteral("PUC_TERC"))), QStringLiteral("N"),
                   marca(elegida.value(QStringLiteral("PUC_RETEN")))});
    RGTipo.at(0)->setChecked(true);
    // Blank adjustment accounts are stored as null rather than as empty text.
    const auto textoONulo = [](const QVariant &v) {
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    fijarCampo(QStringLiteral("CUEN_CTAJUSTE"),
               textoONulo(elegida.value(QStringLiteral("PUC_CTAAJUS"))));
    fijarCampo(QStringLiteral("CUEN_CTACORRECION"),
               textoONulo(elegida.value(QStringLiteral("PUC_CTACORR"))));
    fijarCampo(QStringLiteral("CUEN_AJUSDB"),
               textoONulo(elegida.value(QStringLiteral("PUC_AJDB"))));
}
