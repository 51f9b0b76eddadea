#pragma once

#include "catalogs/rules/plancuentas.h"
#include "widgets/ventanabusqueda.h"

// What one chart's browse window names: its caption, question, file name and the
// windows it opens. The local chart's window and the NIIF chart's differ only here.
struct ConfiguracionPlanCuentas
{
    const PlanCuentas *plan = &PlanCuentas::local();
    QString titulo;            // "Mantenimiento de cuentas"
    QString nombreDatos;       // "CCuentas"
    QString preguntaBorrar;    // "Desea borrar definitivamente la cuenta "
    QString nombreArchivo;     // "MantCuentas"
    QString textoMovimiento;   // "F8:Movimiento"
    QString ventanaNueva;      // "Tfnvacuenta"
    QString ventanaModificar;  // "Tfmodcuenta"
    QString ventanaSaldos;     // "Tfsaldoterc"
    QString ventanaMovimiento; // "Tfauxiliar"
};

// The browse window of a chart of accounts: search by code or name, inactive
// accounts in red, classes and groups larger and bold; "F5: Nueva", "F3:Eliminar",
// "F4:Modificar", "F7:Saldos" (key F8) and the movements button (key F9). Right 1
// of "CONTABILIDAD" opens it, right 2 deletes. As a picker it answers cuenta_sel
// and cuenta_sel_niif.
class VentanaPlanCuentas : public VentanaBusqueda
{
    Q_OBJECT
public:
    QPushButton *SBNueva = nullptr;
    QPushButton *SBBorrar = nullptr;
    QPushButton *SBModificar = nullptr;
    QPushButton *SBSaldos = nullptr;
    QPushButton *SBMovimiento = nullptr;

    // "F3:Eliminar": the right, the question, the deletion by code. A refusal of
    // the database (movements, subaccounts) goes to the error handler as a refused
    // deletion of the chart's rows, and the row stays.
    void borrar();
    // "F7:Saldos" and the movements button: a postable account is handed in
    // cuenta_consulta to the inquiry window; any other only beeps after the
    // validation's message.
    void saldos();
    void movimiento();

protected:
    VentanaPlanCuentas(const ConfiguracionPlanCuentas &c, QWidget *parent);

    void responder(int fila) override;
    void modificar() override;
    void alActivar() override;
    void estiloFila(int fila, EstiloFila &e) override;

private:
    void consultar(const QString &ventana);

    ConfiguracionPlanCuentas m_plan;
};
