#pragma once

#include "reports/motor/sistemareporte.h"
#include "vouchers/impresion/motorformato.h"

#include <QDialog>
#include <functional>

class ClientDataSet;
class QLabel;
class QPushButton;

// What both voucher print windows share: the print rows of one voucher
// (IMPR_COMPROBANTE) and the report system they print through.
namespace impresion_comprobante {

// The statement of the rows, with the voucher's id in :ID.
extern const QString kFilas;
// A dataset of the rows on the company database (opened by the window).
ClientDataSet *crear_filas(QObject *duenio);
// Every row of the open dataset (none when it is closed).
QList<FilaComprobante> filas(ClientDataSet &ds);
// Default destination the printer; setup "Opciones", preview "Vista preliminar"
// shown maximised; PDF, HTML, RTF and plain text files.
void preparar(SistemaReporte &s);

} // namespace impresion_comprobante

// "Imprimir comprobante": prints one voucher. The caller writes the voucher's
// internal id (ENCO_CONSEC) into fdmcnt->consecutivo_comprobante and shows the
// window modally with itself as owner (`mostrar`). The rows come from the
// procedure IMPR_COMPROBANTE; a voucher whose type prints with its own layout (FTO
// "S") is drawn with the layout of its key, or with the general layout "0000" on
// F10; any other goes through the report "Comprobante" (letter paper) or
// "Comprobantemed". The window closes after one print attempt and is freed.
class Tfimprcomproba : public QDialog
{
    Q_OBJECT
public:
    explicit Tfimprcomproba(QWidget *parent = nullptr);
    ~Tfimprcomproba() override;

    // Creates the window owned by `duenio` and shows it modally.
    static void mostrar(QWidget *duenio);
    // How the window is shown modally: exec() in a real run; tests replace it.
    static std::function<int(Tfimprcomproba &)> ejecutar_modal;

    // F2, Enter and "F2:Imprimir" (F10 sets `formato_general` first): prints the
    // voucher and closes the window, unless an error interrupts the print.
    void imprimir();

    // The voucher id the window was created with (0 when it was not a number).
    int enco_consec() const { return m_id; }
    // The voucher's rows as read at creation.
    QList<FilaComprobante> filas() const;

    ClientDataSet *CComproba = nullptr;
    SistemaReporte RvSystem1;
    bool formato_general = false;

    QLabel *Label1 = nullptr;
    QPushButton *SBImprimir = nullptr;
    QPushButton *SBSalir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    // Whether the key was one of the window's: F2, Enter, F10 or Esc.
    bool tecla(int key);

    int m_id = 0;
};
