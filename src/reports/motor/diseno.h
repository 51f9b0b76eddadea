#pragma once

#include "reports/motor/documento.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>
#include <optional>

// The layout of one named report, read from a project file of the program folder
// (contabilidad/Reportes/<project>.json; the format is described in the README
// beside this file). Measures are millimetres; x positions count from the left
// margin.

struct TextoDiseno
{
    QString texto;   // template: "{NomCia}", "Total {CUENTA}", "{suma:DEBITO}"
    QString columna; // takes x, width and alignment from this column's field
    int abarca = 1;  // with `columna`: how many columns the text spans
    std::optional<double> x;
    std::optional<double> ancho; // none: to the right margin (or the column's width)
    std::optional<Alineacion> alineacion;
    std::optional<bool> negrita;
    bool cursiva = false;
    double tamano = 0; // 0: the line's size
    QString formato;   // applied when the template is a single "{NAME}"
};

struct LineaDiseno
{
    QList<TextoDiseno> textos;
    bool columnas = false;     // one cell per column with the row's values
    bool titulos = false;      // the column captions
    QStringList totales;       // sums of these fields, each in its column
    bool raya = false;         // a rule across the page instead of texts
    bool raya_totales = false; // a short rule above each total
    double alto = 0;           // 0: from the font size
    double tamano = 0;         // 0: the report's size
    bool negrita = false;
    double espacio_antes = 0;
};

struct ColumnaDiseno
{
    QString campo;
    QString titulo;
    QString texto; // template in place of the field
    double ancho = 20;
    Alineacion alineacion = Alineacion::Izquierda;
    QString formato;
    bool ceros = true; // false: a zero amount prints blank
};

struct GrupoDiseno
{
    QString nombre;
    QStringList clave; // fields whose change starts a new group; empty: the group is off
    QList<LineaDiseno> encabezado;
    QList<LineaDiseno> pie;
    bool nueva_pagina = false;
    bool repetir_encabezado = false; // again at the top of each page the group continues on
};

struct DisenoReporte
{
    QString nombre;
    QSizeF papel{215.9, 279.4};
    QMarginsF margenes{12, 12, 12, 12}; // left, top, right, bottom
    FuenteTexto fuente;
    QList<LineaDiseno> encabezado; // top of every page
    bool titulos_columnas = true;  // column captions under the page header
    QList<ColumnaDiseno> columnas;
    QList<GrupoDiseno> grupos;  // outermost first
    QList<LineaDiseno> detalle; // per row; empty: one line of the columns
    QList<LineaDiseno> resumen; // after the last row
    QList<LineaDiseno> pie;     // bottom of every page

    GrupoDiseno *grupo(const QString &nombre);
    // What a window changes before printing: the key of a named group band
    // (an empty key switches the group off). Throws for an unknown group.
    void fijar_clave_grupo(const QString &grupo, const QStringList &clave);
    // Left edge (from the sheet's edge) and width of each column, in order.
    QList<QPair<double, double>> posiciones_columnas() const;
    int indice_columna(const QString &campo) const;

    static DisenoReporte desde_json(const QString &nombre, const QJsonObject &o);
};

// One project file with its named reports.
class ProyectoReportes
{
public:
    // contabilidad/Reportes/<proyecto>.json under the program folder.
    static QString ruta(const QString &proyecto);
    // Reads and checks a project file; throws std::runtime_error naming the file.
    static ProyectoReportes cargar(const QString &rutaArchivo);
    static ProyectoReportes abrir(const QString &proyecto) { return cargar(ruta(proyecto)); }

    QString nombre() const { return m_nombre; }
    QStringList reportes() const { return m_reportes.keys(); }
    bool contiene(const QString &reporte) const { return m_reportes.contains(reporte); }
    // The named report; throws when the project has none by that name.
    DisenoReporte reporte(const QString &nombre) const;

private:
    QString m_nombre;
    QString m_ruta;
    QMap<QString, DisenoReporte> m_reportes;
};
