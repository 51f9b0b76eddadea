#pragma once

#include "widgets/ventanabusqueda.h"

class QPushButton;

// "Registro de Terceros": searches the third parties by NIT, name or contact and
// either maintains them (opened from the menu: Enter modifies) or answers a NIT in
// fdmter->nit_sel to the window that asked (as a child window, or modally under
// fdm->modo_seleccion). Opened as a picker it never offers an inactive third party.
class Tfterceros final : public VentanaBusqueda
{
    Q_OBJECT
public:
    explicit Tfterceros(QWidget *parent = nullptr);

    QPushButton *SBBorrar = nullptr;
    QPushButton *SBModificar = nullptr;
    QPushButton *SBNuevo = nullptr;
    QPushButton *SBMovimiento = nullptr;

    // "F3:Eliminar": refused while a voucher line names the third party.
    void eliminar();
    // "F5: Nuevo": right 10, then the new-third-party window.
    void nuevo();
    // "F8:Movimiento" (F9): the vouchers of the current third party.
    void movimiento();

    static const QString kConsultaTerceros;

protected:
    void responder(int fila) override;
    // "F4:Modificar" (and Enter in maintenance mode).
    void modificar() override;
    void alActivar() override;
    // texto_buscar positions on the first name that starts with it, in any case.
    int filaParaTexto(const QString &texto) override;
};

// Registers the windows of third parties, cities and countries.
void registrar_ventanas_terceros();
