#pragma once

#include "vouchers/lineascomprobante.h"

class QTabWidget;

// The "NIIF" tab of a voucher window: the lines of the NIIF book (grid `DBGridEh2`
// over `Cdetniif`) with their panel, painted pale green. Every line rule is the
// local lines' one read against the NIIF chart (CUENTAS_NIIF, `valide_cuenta_niif`,
// `nom_cuenta_niif`, the _NIIF balance procedures) with the NIIF book's own counter
// and remembered concept, reference and third party. With the branch filter on, a
// sub-centre is named only among the centres of the user's branch.
//
// While the voucher's ENCO_REPNIIF is "S" the database writes this book as the copy
// of the local one: the tab shows it and takes no edits (`setCopiaBaseDatos`).
//
// Voucher entry adopts it as the editor does:
//   LineasNiif *LineasN = new LineasNiif(comp, config, contexto, Paginas);
//   Paginas->addTab(LineasN, "NIIF");
// and calls `LineasN->setCopiaBaseDatos(header's ENCO_REPNIIF == "S")` whenever
// the header is shown or its check box changes; F5 and picker answers go to the
// piece of the visible tab (`cuadrar`, `filaParaRespuesta`, `asignar`) unless it
// `soloLectura()`.
class LineasNiif : public LineasComprobante
{
    Q_OBJECT
public:
    LineasNiif(Comprobante &comprobante, const ConfiguracionComprobantes &configuracion,
               ContextoLineas &contexto, QWidget *parent = nullptr);

    // The NIIF book is the database's copy of the local one: nothing is typed here.
    void setCopiaBaseDatos(bool copia);
    // Read-only for whatever reason (the copy, or a window that locks it).
    void setSoloLectura(bool solo);
    bool soloLectura() const { return m_copia || m_solo; }

    // The sub-centre's name for the panel under the branch filter: among the
    // centres of branch 0 or the user's; empty, with no message, when none.
    static QString subcentroDeSucursal(const QString &proyecto, const QString &centro,
                                       int sucursal);

private:
    void aplicarLectura();

    bool m_copia = false;
    bool m_solo = false;
};

// The same read-only state for any lines piece: the grid takes no typing and the
// navigator's buttons are disabled.
void cerrar_lineas(LineasComprobante &lineas, bool cerradas);

// The piece of the tab on screen in a window holding both books.
LineasComprobante *lineas_visibles(const QTabWidget &paginas, LineasComprobante *locales,
                                   LineasNiif *niif);
