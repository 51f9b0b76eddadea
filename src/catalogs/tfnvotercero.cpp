#include "catalogs/tfnvotercero.h"

#include "data/dberror.h"
#include "data/digitoverificacion.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmter.h"
#include "widgets/ventanashijas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");
const QString kNitRegistrado = QStringLiteral("El Nit ya está Registrado.");
constexpr int kDerechoGrabar = 10;

} // namespace

Tfnvotercero::Tfnvotercero(QWidget *parent) : FichaTercero(true, QSize(437, 421), parent)
{
    setWindowTitle(QStringLiteral("Nuevo tercero"));
    SBContabilidad->setText(QStringLiteral("F11:Contabilidad"));
    asignar_tecla(Qt::Key_F11, SBContabilidad);
    preparar();
    if (m_config.soloDigitos) {
        // Up to fifteen digits: the weights of the check digit reach no further.
        ENit->setMaxLength(kMaxDigitosNit);
        ENit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxDigitosNit)), ENit));
    }
    connect(ENit, &QLineEdit::editingFinished, this, &Tfnvotercero::regla_nit);
    nuevo_registro();

    // A NIT to create, from the window that found it missing.
    if (fdmter && !fdmter->nit_sel.isEmpty()) {
        const QString nit = std::exchange(fdmter->nit_sel, QString()).trimmed();
        m_devolverNit = true;
        if (ReglasTercero::nit_aceptable(nit, m_config.soloDigitos)) {
            ENit->setText(nit);
            regla_nit();
        }
    }
}

void Tfnvotercero::nuevo_registro()
{
    try {
        CTerceros->setParametro(QStringLiteral("NIT"), QString());
        CTerceros->open();
    } catch (const DbError &) {
        if (!CTerceros->alFallar)
            throw;
    }
    m_nitRevisado.clear();
    valores_iniciales();
}

void Tfnvotercero::regla_nit()
{
    const QString nit = ENit->text().trimmed();
    if (nit == m_nitRevisado)
        return;
    m_nitRevisado = nit;
    if (nit.isEmpty()) {
        // The computed check digit goes with the NIT it belonged to.
        if (m_config.soloDigitos)
            EDv->clear();
        return;
    }
    if (fdmter->existe_nit(nit)) {
        mostrar_error(kNitRegistrado);
        ENit->clear();
        m_nitRevisado.clear();
        return;
    }
    if (m_config.soloDigitos)
        EDv->setText(ReglasTercero::digito_para(nit, true));
}

void Tfnvotercero::revisar_pendientes()
{
    regla_nit();
}

bool Tfnvotercero::puede_grabar()
{
    // The window is also opened by voucher entry, which asks no right: saving does.
    if (fdm && !fdm->valide_acceso(kModulo, kDerechoGrabar)) {
        mostrar_informacion(kAccesoNegado);
        return false;
    }
    return true;
}

int Tfnvotercero::fila_edicion()
{
    if (!CTerceros->isOpen())
        return -1;
    // The row inserted by a save the database refused is tried again.
    for (int f = 0; f < CTerceros->count(); ++f)
        if (CTerceros->estado(f) == ClientDataSet::Estado::Insertado)
            return f;
    return CTerceros->agregar();
}

void Tfnvotercero::despues_de_grabar(const QString &nit)
{
    if (m_devolverNit) {
        fdmter->nit_sel = nit;
        VentanasHijas::cerrar(this);
        return;
    }
    nuevo_registro();
    ENit->setFocus();
}

void Tfnvotercero::al_activar()
{
    ENit->setFocus();
}
