#pragma once

#include "catalogs/listareferencia.h"

class QPushButton;

// "Ciudades": the cities offered to third parties (only the active ones are), edited
// in the grid and written on "F2: Grabar".
class Tfciudades final : public ListaReferencia
{
    Q_OBJECT
public:
    explicit Tfciudades(QWidget *parent = nullptr);

    QPushButton *SBGrabar = nullptr;
    QPushButton *SBSalir = nullptr;
    QPushButton *SBSelecciona = nullptr;

    // "F5:Selecciona" (click only): ciudad_sel := the current code; closes without
    // writing.
    void selecciona();
};
