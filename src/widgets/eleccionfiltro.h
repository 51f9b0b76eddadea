#pragma once

// A message service whose save dialog tells which of its filters the user chose
// (1 for the first). "&Guardar selección" takes the format from it; with a service
// that cannot tell, the format follows the extension of the chosen name.
class EleccionFiltro
{
public:
    virtual ~EleccionFiltro() = default;
    virtual int filtroElegido() const = 0;
};
