#pragma once

#include "catalogs/fichatercero.h"

// "Nuevo tercero": creates third parties one after the other. Opened with a NIT in
// fdmter->nit_sel (a window that found the NIT missing), it creates that one,
// answers it in nit_sel and closes after the first save.
class Tfnvotercero final : public FichaTercero
{
    Q_OBJECT
public:
    explicit Tfnvotercero(QWidget *parent = nullptr);

    // The window was opened with a NIT to create and hands it back when saved.
    bool devolver_nit() const { return m_devolverNit; }

    // The NIT rule, run whenever the NIT box changes to a non-empty value: a NIT
    // already registered (in any state) is refused and emptied; with digits only
    // configured the check digit follows the NIT.
    void regla_nit();

protected:
    bool puede_grabar() override;
    void revisar_pendientes() override;
    int fila_edicion() override;
    void despues_de_grabar(const QString &nit) override;
    void al_activar() override;

private:
    void nuevo_registro();

    bool m_devolverNit = false;
    QString m_nitRevisado;
};
