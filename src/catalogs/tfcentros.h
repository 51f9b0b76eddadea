#pragma once

#include "catalogs/ventanacatalogo.h"

class QPushButton;

// "Registro de centros de costo": the projects (what other screens call the cost
// centre) with their centres (the sub-centres), edited in memory and saved with
// right 20. It is also the picker of every centre field: "Selecciona" answers
// fdmcnt->proyecto_sel and fdmcnt->centro_sel. Where CONTABILIDAD/COMPROBANTES
// "FILTRAR CENTROS DE COSTO POR AGENCIA" is "SI", a user of a branch sees only the
// centres of every branch (SUCU_ID 0) and of his own.
class Tfcentros final : public VentanaCatalogo
{
    Q_OBJECT
public:
    explicit Tfcentros(QWidget *parent = nullptr);

    enum Nivel
    {
        kProyectos = 0,
        kCentros = 1
    };

    // "Selecciona": the current centre's project and code (both empty without one).
    void SBSelecClick();
    bool filtroSucursal() const { return m_filtro; }

    ClientDataSet *CProyectos = nullptr;
    ClientDataSet *CCentros = nullptr;
    ClientDataSet *CSubemp = nullptr;
    RejillaDatos *DBGridProyectos = nullptr;
    RejillaDatos *DBGridCentros = nullptr;
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBSelec = nullptr;
    QPushButton *SBCancelar = nullptr;

protected:
    bool permitirGrabar() override;

private:
    void cambiarRejilla();

    bool m_filtro = false;
    int m_sucursal = 0;
};
