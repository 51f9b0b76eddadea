#pragma once

#include "catalogs/ventanacatalogo.h"

class QPushButton;

// "Conceptos": the accounting categories (CONCEPTO_CONTABLE) that voucher lines may
// carry, edited in memory and saved with right 91; "Seleccionar" (or Enter) hands
// the current code to an open voucher through fdmcnt->categoria_sel.
class Tfconceptos final : public VentanaCatalogo
{
    Q_OBJECT
public:
    explicit Tfconceptos(QWidget *parent = nullptr);

    // "Seleccionar": the current row's code (empty without rows), then closes.
    void SpeedButton1Click();

    ClientDataSet *CConcepto = nullptr;
    RejillaDatos *DBGridEh1 = nullptr;
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;
    QPushButton *SpeedButton1 = nullptr;

protected:
    bool permitirGrabar() override;
};
