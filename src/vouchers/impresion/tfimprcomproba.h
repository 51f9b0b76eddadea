#pragma once

#include "reports/motor/sistemareporte.h"
#include "vouchers/impresion/motorformato.h"

#include <QDialog>
#include <functional>

class ClientDataSet;
class QLabel;
class QLayout;
class QPushButton;

// What both voucher print windows share: the print rows of one voucher
// (IMPR_COMPROBANTE) and the report system they print through.
namespace impresion_comprobante {

// The statement of the rows, with the voucher's id in :ID.
extern const QString kFilas;
// A dataset on the company database, read by `sql` (opened by the window).
ClientDataSet *conjunto(QObject *duenio, const QString &nombre, const QString &sql);
// The dataset of the rows, "CComproba".
ClientDataSet *crear_filas(QObject *duenio);
// Every row of the open dataset (none when it is closed).
QList<FilaComprobante> filas(ClientDataSet &ds);
// Default destination the printer; setup "Opciones", preview "Vista preliminar"
// shown maximised; PDF, HTML, RTF and plain text files.
void preparar(SistemaReporte &s);

} // namespace impresion_comprobante

// What both voucher print windows are: a modal dialog freed when it closes, with
// the notice "Prepare la impresora...", "F2:Imprimir" and "Esc:Salir" below its
// fields, and the window's keys taken before those of its fields and buttons: F2
// and Enter print, F10 prints with the general layout, Esc closes.
class VentanaImpresionComprobante : public QDialog
{
    Q_OBJECT
public:
    // F2, Enter and "F2:Imprimir" (F10 sets `formato_general` first).
    virtual void imprimir() = 0;

    SistemaReporte RvSystem1;
    bool formato_general = false;

    QLabel *Label1 = nullptr;
    QPushButton *SBImprimir = nullptr;
    QPushButton *SBSalir = nullptr;

protected:
    VentanaImpresionComprobante(const QString &nombre, const QString &titulo, QWidget *parent);

    // The notice and the buttons below `campos` (null: the notice fills the window),
    // the window's size, and its keys before those of `conTeclas` and its buttons.
    void armar(QLayout *campos, QSize tamano, const QList<QWidget *> &conTeclas = {});

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // Whether the key was one of the window's: F2, Enter, F10 or Esc.
    bool tecla(int key);
};

// "Imprimir comprobante": prints one voucher. The caller writes the voucher's
// internal id (ENCO_CONSEC) into fdmcnt->consecutivo_comprobante and shows the
// window modally with itself as owner (`mostrar`). The rows come from the
// procedure IMPR_COMPROBANTE; a voucher whose type prints with its own layout (FTO
// "S") is drawn with the layout of its key, or with the general layout "0000" on
// F10; any other goes through the report "Comprobante" (letter paper) or
// "Comprobantemed". The window closes after one print attempt and is freed.
class Tfimprcomproba : public VentanaImpresionComprobante
{
    Q_OBJECT
public:
    explicit Tfimprcomproba(QWidget *parent = nullptr);
    ~Tfimprcomproba() override;

    // Creates the window owned by `duenio` and shows it modally.
    static void mostrar(QWidget *duenio);
    // How the window is shown modally: exec() in a real run; tests replace it.
    static std::function<int(Tfimprcomproba &)> ejecutar_modal;

    // Prints the voucher and closes the window, unless an error interrupts the print.
    void imprimir() override;

    // The voucher id the window was created with (0 when it was not a number).
    int enco_consec() const { return m_id; }
    // The voucher's rows as read at creation.
    QList<FilaComprobante> filas() const;

    ClientDataSet *CComproba = nullptr;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    int m_id = 0;
};
