/*
 * Builds the NIIF book's lines piece on the shared lines piece: it tints the piece and both grid
 * headers, and under the branch filter swaps the panel's sub-centre namer for one that looks at
 * the user's branch. Two flags feed one read-only state, which cerrar_lineas applies to any piece.
 */
#include "vouchers/lineasniif.h"

#include "data/comando.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/rejilladatos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

const QColor kVerdePalido(0xE2, 0xF4, 0xE2);

void pintar(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kVerdePalido);
    p.setColor(QPalette::Button, kVerdePalido);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

void cerrar_lineas(LineasComprobante &lineas, bool cerradas)
{
    // A line still in edit is cancelled before closing, so an inserted row is removed and an
    // edited one takes back its values rather than staying pending in a grid that takes no typing.
    if (cerradas && lineas.modo() != LineasComprobante::Modo::Ninguno)
        lineas.cancelar();
    lineas.DBGridEh1->setEditable(!cerradas);
    // The navigator: its buttons are the piece's own tool buttons.
    for (QToolButton *b : lineas.findChildren<QToolButton *>())
        if (!lineas.DBGridEh1->isAncestorOf(b))
            b->setEnabled(!cerradas);
}

LineasNiif::LineasNiif(Comprobante &comprobante, const ConfiguracionComprobantes &configuracion,
                       ContextoLineas &contexto, QWidget *parent)
    : LineasComprobante(comprobante, Libro::Niif, configuracion, contexto, parent)
{
    pintar(this);
    pintar(DBGridEh1->vista()->horizontalHeader());
    pintar(DBGridEh1->vista()->verticalHeader());
    if (configuracion.filtrarCentrosPorAgencia) {
        nombreSubcentro = [](const QString &proyecto, const QString &centro) {
            // Without the data module the branch counts as 0, so the general lookup names the
            // sub-centre and the filter has no effect.
            const int sucursal = fdm ? fdm->sucursal_usuario : 0;
            if (sucursal == 0) {
                QString n;
                fdmcnt->nom_subcentro(proyecto, centro, n);
                return n;
            }
            return subcentroDeSucursal(proyecto, centro, sucursal);
        };
    }
}

QString LineasNiif::subcentroDeSucursal(const QString &proyecto, const QString &centro,
                                        int sucursal)
{
    // A centre with SUCU_ID 0 belongs to every branch; no match gives a null scalar and so an
    // empty name.
    const QVariant v = Comando(fdm->Kelvara())
                           .escalar(QStringLiteral("SELECT CENT_NOM FROM CENTROS "
                                                   "WHERE PROY_COD = :proyecto "
                                                   "AND CENT_COD = :centro "
                                                   "AND (SUCU_ID = 0 OR SUCU_ID = :sucursal)"),
                                    {{QStringLiteral("proyecto"), proyecto},
                                     {QStringLiteral("centro"), centro},
                                     {QStringLiteral("sucursal"), sucursal}});
    return v.isNull() ? QString() : v.toString();
}

void LineasNiif::setCopiaBaseDatos(bool copia)
{
    m_copia = copia;
    aplicarLectura();
}

void LineasNiif::setSoloLectura(bool solo)
{
    m_solo = solo;
    aplicarLectura();
}

void LineasNiif::aplicarLectura()
{
    // Either flag closes the piece: with the copy on, then a lock on, then the copy off, it stays
    // closed.
    cerrar_lineas(*this, soloLectura());
}

LineasComprobante *lineas_visibles(const QTabWidget &paginas, LineasComprobante *locales,
                                   LineasNiif *niif)
{
    // Falls back to the local piece when there is no NIIF piece or another tab is current.
    if (niif && paginas.currentWidget() == niif)
        return niif;
    return locales;
}
