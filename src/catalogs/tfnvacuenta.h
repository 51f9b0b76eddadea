#pragma once

#include "catalogs/ventanacuenta.h"

// "Nueva cuenta": creates accounts of the local chart one after another; "P.U.C."
// (F5) fills the row from the statutory chart.
class Tfnvacuenta final : public VentanaCuentaNueva
{
    Q_OBJECT
public:
    explicit Tfnvacuenta(QWidget *parent = nullptr);

    QPushButton *SBPuc = nullptr;

    // "P.U.C.": the statutory chart picker, shown modally; on OK a new row takes the
    // chosen code (checked as typed), then its name and flags, which win over the
    // parent's.
    void puc();
};
