#pragma once

#include "catalogs/ventanacuenta.h"

// "Modificar cuenta NIIF": edits the accounts of the NIIF chart, stepping in code
// order; the detail flags of an account with NIIF voucher lines are locked, and a
// change of them may be carried to its NIIF subaccounts.
class Tfmodcuentaniif final : public VentanaCuentaModificar
{
    Q_OBJECT
public:
    explicit Tfmodcuentaniif(QWidget *parent = nullptr);
};
