#pragma once

#include "catalogs/ventanaplancuentas.h"

// "Mantenimiento de cuentas": the browse window of the local chart (Dec. 2649),
// also the account picker of every local account field.
class Tfcuentas final : public VentanaPlanCuentas
{
    Q_OBJECT
public:
    explicit Tfcuentas(QWidget *parent = nullptr);
};

// Registers the windows of the local chart: Tfcuentas, Tfnvacuenta, Tfmodcuenta.
void registrar_ventanas_cuentas();
