#pragma once

#include "catalogs/ventanacatalogo.h"

class QPushButton;

// "Registro de tipos de comprobante": the voucher types with their numbering
// prefixes, edited in memory; right 60 opens and saves it. "F8:Formato" opens the
// print-layout editor on the layout key of the current type or prefix.
class Tftipodoc final : public VentanaCatalogo
{
    Q_OBJECT
public:
    explicit Tftipodoc(QWidget *parent = nullptr);

    enum Nivel
    {
        kTipos = 0,
        kPrefijos = 1
    };

    // The print-layout editor's registry name.
    static const QString kEditorFormato;

    // "F8:Formato": fdm->prefijo_formato := the layout key, and the editor opens as a
    // child window of this one (nothing happens while the editor does not exist).
    void SpeedButton3Click();
    // The layout key: the type's code when CONTABILIDAD/COMPROBANTES "USAR TIPO DE
    // COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR" is "SI", else the prefix's.
    QString llaveFormato();

    ClientDataSet *CTipodoc = nullptr;
    ClientDataSet *CPrefijos = nullptr;
    RejillaDatos *DBGridTipos = nullptr;
    RejillaDatos *DBGridPrefijos = nullptr;
    QPushButton *SpeedButton2 = nullptr; // "F2:Modificar"
    QPushButton *SpeedButton3 = nullptr; // "F8:Formato"
    QPushButton *SpeedButton1 = nullptr; // "Esc:Salir"

protected:
    bool permitirGrabar() override;
    QVariant normalizar(int nivel, int fila, const QString &campo, const QVariant &antes,
                        const QVariant &valor) override;
    void filaMovida(int nivel) override;
    void campoCambiado(int nivel, int fila, const QString &campo) override;

private:
    void mostrarBotonFormato();
};
