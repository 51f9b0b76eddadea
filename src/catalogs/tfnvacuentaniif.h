#pragma once

#include "catalogs/ventanacuenta.h"

// "Nueva cuenta NIIF": creates accounts of the NIIF chart one after another,
// inheriting the detail flags of the parent NIIF account. Opened by "F5: Nueva" of
// the NIIF chart and by the NIIF account validation (with the code in cuenta_sel).
class Tfnvacuentaniif final : public VentanaCuentaNueva
{
    Q_OBJECT
public:
    explicit Tfnvacuentaniif(QWidget *parent = nullptr);
};
