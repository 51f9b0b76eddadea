#pragma once

#include "catalogs/listareferencia.h"

class QPushButton;

// "Paises": the countries offered to third parties, edited in the grid and written
// on "F2:Grabar".
class Tfpaises final : public ListaReferencia
{
    Q_OBJECT
public:
    explicit Tfpaises(QWidget *parent = nullptr);

    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;
};
