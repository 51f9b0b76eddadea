#pragma once

#include "reports/motor/datosreporte.h"
#include "reports/motor/diseno.h"
#include "reports/motor/sistemareporte.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QLineEdit;
class QWidget;

// Everything a report window hands to the one report routine. Only `proyecto`,
// `reporte` and `consultar` are required; the rest has the usual defaults.
struct PeticionInforme
{
    // The window, closed at the end of every run that does not fail (after the
    // output, a cancelled dialog, an export or an empty result).
    QPointer<QWidget> ventana;
    bool cerrar_ventana = true;
    // The notice "Generando informe. espere un momento..." shown while the query
    // runs; it stays shown when the run fails.
    QPointer<QWidget> aviso;
    // Range pairs: both boxes empty become "0" and "ZZ"; with `copiar_inicio_solo`
    // a lone start value is also copied into its empty end box.
    QList<QPair<QLineEdit *, QLineEdit *>> rangos;
    bool copiar_inicio_solo = false;
    // Runs the window's query, every value bound, and returns its rows.
    std::function<DatosReporte()> consultar;
    // The catalog menu prints without testing for rows.
    bool probar_vacio = true;
    // The title: the window's title box (filled by `compone_titulo` when empty),
    // or a fixed title.
    QLineEdit *titulo = nullptr;
    std::function<QString()> compone_titulo;
    QString titulo_fijo;
    // The project file (contabilidad/Reportes/<proyecto>.json) and the report.
    QString proyecto;
    QString reporte;
    // The window's own parameters, after "NomCia", "Compania", "Titulo", "Usuario".
    QVariantMap parametros;
    // Band changes before printing (group keys).
    std::function<void(DisenoReporte &)> ajustar;
    // Set by the export button (after its right): the window writes the rows of
    // its grid instead of printing.
    std::function<void(const DatosReporte &)> exportar;
    // Destination, captions and formats of the run.
    SistemaReporte sistema;
};

enum class ResultadoInforme
{
    Generado,  // printed, previewed or written to a file
    Cancelado, // the print-setup dialog was cancelled
    SinDatos,  // "No hay datos que cumplan con los rangos indicados."
    Exportado,
    Rechazado, // export right refused; the window stays
    Fallido,   // an error, already reported; the window stays
};

// The report call every report window makes (its print button, F2): notice,
// ranges, query, the empty-result message, title, project, parameters, the
// print-setup dialog and the output, then the window closes. Errors go to the
// program's handler of unexpected errors and leave the window open.
ResultadoInforme ejecutar_informe(PeticionInforme &p);

// The export button: the window's right (module "CONTABILIDAD", option `opcion`);
// refused: "Acceso no permitido. comuníquese con el administrador del sistema."
// and the window stays; granted: the run in export mode.
ResultadoInforme exportar_informe(PeticionInforme &p, int opcion);

// The parameters every report receives: "NomCia" and "Compania" (the company's
// configured name), "Titulo" and "Usuario" (the user's full name).
QVariantMap parametros_informe(const QString &titulo);

// Pages of one report from a project, without dialogs: what the routine prints,
// and what tests and other engines read.
DocumentoReporte generar_informe(const QString &proyecto, const QString &reporte,
                                 const DatosReporte &datos, const QVariantMap &parametros,
                                 const std::function<void(DisenoReporte &)> &ajustar = {});
