#pragma once

#include "reports/motor/datosreporte.h"
#include "reports/motor/diseno.h"
#include "reports/motor/documento.h"

#include <QVariantMap>

// Lays a report's rows out on pages: the page header with the parameters, the
// column captions, group headers and footers with their totals, the rows, the
// report's closing lines and the page footer. Lines that do not fit go to the
// next page; a group header never stays alone at the foot of a page.
class Paginador
{
public:
    // The pages of the report. `parametros` are the report's parameters
    // ("NomCia", "Titulo", "Usuario", and the window's own).
    static DocumentoReporte paginar(const DisenoReporte &diseno, const DatosReporte &datos,
                                    const QVariantMap &parametros);
};
