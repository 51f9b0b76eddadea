#pragma once

#include "reports/motor/sistemareporte.h"

#include <QDialog>

class ClientDataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Impresión masiva comprobantes": prints every voucher of one type and prefix
// whose number lies between "Desde:" and "Hasta:" (compared as the stored
// six-character text), each as the voucher print window would. Modal, opened from
// the main menu; it closes itself after one run. Without CONTABILIDAD/GENERAL
// "PREVISUALIZAR IMPRESION DE DOCUMENTOS" = "SI" the vouchers go straight to the
// printer; with it the print-setup dialog is shown for each one.
class Tfimprmascomproba : public QDialog
{
    Q_OBJECT
public:
    explicit Tfimprmascomproba(QWidget *parent = nullptr);
    ~Tfimprmascomproba() override;

    // F2, Enter and "F2:Imprimir" (F10 sets `formato_general` first).
    void imprimir();

    ClientDataSet *CTipodoc = nullptr;
    ClientDataSet *CPrefijos = nullptr;
    ClientDataSet *CComproba = nullptr;
    SistemaReporte RvSystem1;
    bool formato_general = false;

    QComboBox *LTipo = nullptr;
    QComboBox *LPref = nullptr;
    QLineEdit *EDesde = nullptr;
    QLineEdit *EHasta = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *SBImprimir = nullptr;
    QPushButton *SBSalir = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    bool tecla(int key);
    // The active prefixes of the chosen type.
    void cargarPrefijos();
};
