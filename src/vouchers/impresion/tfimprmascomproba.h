#pragma once

#include "vouchers/impresion/tfimprcomproba.h"

class ClientDataSet;
class QComboBox;
class QLineEdit;

// "Impresión masiva comprobantes": prints every voucher of one type and prefix
// whose number lies between "Desde:" and "Hasta:" (compared as the stored
// six-character text), each as the voucher print window would. Modal, opened from
// the main menu; it closes itself after one run. Without CONTABILIDAD/GENERAL
// "PREVISUALIZAR IMPRESION DE DOCUMENTOS" = "SI" the vouchers go straight to the
// printer; with it the print-setup dialog is shown for each one.
class Tfimprmascomproba : public VentanaImpresionComprobante
{
    Q_OBJECT
public:
    explicit Tfimprmascomproba(QWidget *parent = nullptr);
    ~Tfimprmascomproba() override;

    // Prints every voucher of the range, then closes the window.
    void imprimir() override;

    ClientDataSet *CTipodoc = nullptr;
    ClientDataSet *CPrefijos = nullptr;
    ClientDataSet *CComproba = nullptr;

    QComboBox *LTipo = nullptr;
    QComboBox *LPref = nullptr;
    QLineEdit *EDesde = nullptr;
    QLineEdit *EHasta = nullptr;

private:
    // The active prefixes of the chosen type.
    void cargarPrefijos();
};
