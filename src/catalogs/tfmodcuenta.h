#pragma once

#include "catalogs/ventanacuenta.h"

// "Modificar cuenta": edits the accounts of the local chart, stepping in code order.
class Tfmodcuenta final : public VentanaCuentaModificar
{
    Q_OBJECT
public:
    explicit Tfmodcuenta(QWidget *parent = nullptr);
};
