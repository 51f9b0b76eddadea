/*
 * Reads report layouts from a JSON project file. cargar opens and parses the file, and desde_json
 * turns each entry of "reportes" into paper, margins, font, columns, groups and line lists, using
 * the helpers below for texts and lines. Every problem in the file throws std::runtime_error with
 * a Spanish message, and cargar appends the file's path to it. Field and column names are
 * upper-cased as they are read, and paper sizes are in millimetres.
 */
#include "reports/motor/diseno.h"

#include "data/datosprincipal.h"
#include "reports/motor/formatos.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace {

// Marked noreturn so that helpers ending in it need no return value after their last check.
[[noreturn]] void fallar(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Names are trimmed and lowered first, so " Carta " matches; an unknown name throws instead of
// falling back to a default. Sizes are width by height, in portrait.
QSizeF papelNombrado(const QString &n)
{
    const QString k = n.trimmed().toLower();
    if (k == QLatin1String("carta"))
        return {215.9, 279.4};
    if (k == QLatin1String("media carta"))
        return {215.9, 139.7};
    if (k == QLatin1String("oficio"))
        return {215.9, 330.2};
    if (k == QLatin1String("a4"))
        return {210.0, 297.0};
    fallar(QStringLiteral("Papel desconocido en el diseño: ") + n);
}

// Only these three words, in lower case and exactly as written, are accepted; anything else
// throws.
Alineacion alineacionDe(const QString &s)
{
    if (s == QLatin1String("derecha"))
        return Alineacion::Derecha;
    if (s == QLatin1String("centro"))
        return Alineacion::Centro;
    if (s == QLatin1String("izquierda"))
        return Alineacion::Izquierda;
    fallar(QStringLiteral("Alineación desconocida en el diseño: ") + s);
}

// A string gives a one-item list, or none when it is empty. An array gives one entry per element,
// with non-strings becoming empty names. Any other value gives an empty list.
QStringList listaTextos(const QJsonValue &v)
{
    QStringList r;
    if (v.isString()) {
        if (!v.toString().isEmpty())
            r << v.toString().toUpper();
    } else {
        for (const QJsonValue &x : v.toArray())
            r << x.toString().toUpper();
    }
    return r;
}

// A bare string is a fixed text with every other field at its default. In the object form, abarca
// is at least 1, and x, ancho, alineacion and negrita are set only when present, so TextoDiseno's
// defaults survive. Absent cursiva, tamano and formato read as false, 0 and empty.
TextoDiseno textoDe(const QJsonValue &v)
{
    TextoDiseno t;
    if (v.isString()) {
        t.texto = v.toString();
        return t;
    }
    const QJsonObject o = v.toObject();
    t.texto = o.value(QStringLiteral("texto")).toString();
    t.columna = o.value(QStringLiteral("columna")).toString().toUpper();
    t.abarca = std::max(1, o.value(QStringLiteral("abarca")).toInt(1));
    if (o.contains(QStringLiteral("x")))
        t.x = o.value(QStringLiteral("x")).toDouble();
    if (o.contains(QStringLiteral("ancho")))
        t.ancho = o.value(QStringLiteral("ancho")).toDouble();
    if (o.contains(QStringLiteral("alineacion")))
        t.alineacion = alineacionDe(o.value(QStringLiteral("alineacion")).toString());
    if (o.contains(QStringLiteral("negrita")))
        t.negrita = o.value(QStringLiteral("negrita")).toBool();
    t.cursiva = o.value(QStringLiteral("cursiva")).toBool();
    t.tamano = o.value(QStringLiteral("tamano")).toDouble();
    t.formato = o.value(QStringLiteral("formato")).toString();
    return t;
}

// Absent flags and sizes read as false or 0; a value that is neither a string nor an object gives
// an empty line.
LineaDiseno lineaDe(const QJsonValue &v)
{
    LineaDiseno l;
    if (v.isString()) { // a bare text is a line of one text
        l.textos << textoDe(v);
        return l;
    }
    const QJsonObject o = v.toObject();
    for (const QJsonValue &t : o.value(QStringLiteral("textos")).toArray())
        l.textos << textoDe(t);
    l.columnas = o.value(QStringLiteral("columnas")).toBool();
    l.titulos = o.value(QStringLiteral("titulos")).toBool();
    l.totales = listaTextos(o.value(QStringLiteral("totales")));
    l.raya = o.value(QStringLiteral("raya")).toBool();
    l.raya_totales = o.value(QStringLiteral("raya_totales")).toBool();
    l.alto = o.value(QStringLiteral("alto")).toDouble();
    l.tamano = o.value(QStringLiteral("tamano")).toDouble();
    l.negrita = o.value(QStringLiteral("negrita")).toBool();
    l.espacio_antes = o.value(QStringLiteral("espacio_antes")).toDouble();
    return l;
}

// A value that is not an array gives no lines, so a missing section is simply empty.
QList<LineaDiseno> lineasDe(const QJsonValue &v)
{
    QList<LineaDiseno> r;
    for (const QJsonValue &l : v.toArray())
        r << lineaDe(l);
    return r;
}

} // namespace

// The first case-insensitive match wins. The pointer into grupos stays valid only until that list
// changes.
GrupoDiseno *DisenoReporte::grupo(const QString &nombre)
{
    for (GrupoDiseno &g : grupos)
        if (g.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

// Blank entries are dropped and the rest are stored trimmed and in capitals; an unknown group
// throws instead of being added.
void DisenoReporte::fijar_clave_grupo(const QString &nombreGrupo, const QStringList &clave)
{
    GrupoDiseno *g = grupo(nombreGrupo);
    if (!g)
        fallar(QStringLiteral("El reporte ") + nombre + QStringLiteral(" no tiene el grupo ") +
               nombreGrupo);
    g->clave.clear();
    for (const QString &c : clave)
        if (!c.trimmed().isEmpty())
            g->clave << c.trimmed().toUpper();
}

// Columns sit side by side from the left margin, as start and width: with a margin of 12 and
// widths 20 and 30, the pairs are (12,20) and (32,30).
QList<QPair<double, double>> DisenoReporte::posiciones_columnas() const
{
    QList<QPair<double, double>> r;
    double x = margenes.left();
    for (const ColumnaDiseno &c : columnas) {
        r.append({x, c.ancho});
        x += c.ancho;
    }
    return r;
}

int DisenoReporte::indice_columna(const QString &campo) const
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DisenoReporte DisenoReporte::desde_json(const QString &nombre, const QJsonObject &o)
{
    DisenoReporte d;
    d.nombre = nombre;
    // A string names a standard paper and an object gives ancho and alto; with neither, the paper
    // keeps DisenoReporte's own value.
    const QJsonValue papel = o.value(QStringLiteral("papel"));
    if (papel.isString())
        d.papel = papelNombrado(papel.toString());
    else if (papel.isObject())
        d.papel = QSizeF(papel[QStringLiteral("ancho")].toDouble(),
                         papel[QStringLiteral("alto")].toDouble());
    // Only a portrait paper is swapped, so a paper already given wider than tall stays as it is.
    if (o.value(QStringLiteral("orientacion")).toString() == QLatin1String("horizontal") &&
        d.papel.width() < d.papel.height())
        d.papel.transpose();
    // A side under 50 is refused, which also catches an object missing ancho or alto, since those
    // read as 0.
    if (d.papel.width() < 50 || d.papel.height() < 50)
        fallar(QStringLiteral("Tamaño de papel no válido en el reporte ") + nombre);
    const QJsonObject m = o.value(QStringLiteral("margenes")).toObject();
    d.margenes = QMarginsF(m.value(QStringLiteral("izquierda")).toDouble(12),
                           m.value(QStringLiteral("arriba")).toDouble(12),
                           m.value(QStringLiteral("derecha")).toDouble(12),
                           m.value(QStringLiteral("abajo")).toDouble(12));
    const QJsonObject f = o.value(QStringLiteral("fuente")).toObject();
    // Family and size keep the struct's defaults when absent; a zero or negative size is refused
    // below.
    d.fuente.familia = f.value(QStringLiteral("familia")).toString(d.fuente.familia);
    d.fuente.tamano = f.value(QStringLiteral("tamano")).toDouble(d.fuente.tamano);
    if (d.fuente.tamano <= 0)
        fallar(QStringLiteral("Tamaño de letra no válido en el reporte ") + nombre);

    d.encabezado = lineasDe(o.value(QStringLiteral("encabezado")));
    d.titulos_columnas = o.value(QStringLiteral("titulos_columnas")).toBool(true);
    for (const QJsonValue &cv : o.value(QStringLiteral("columnas")).toArray()) {
        const QJsonObject co = cv.toObject();
        ColumnaDiseno c;
        c.campo = co.value(QStringLiteral("campo")).toString().toUpper();
        c.titulo = co.value(QStringLiteral("titulo")).toString();
        c.texto = co.value(QStringLiteral("texto")).toString();
        // Columns default to a width of 20 and to showing zeros. Without an explicit alineacion, a
        // numeric formato aligns right and any other aligns left.
        c.ancho = co.value(QStringLiteral("ancho")).toDouble(20);
        c.formato = co.value(QStringLiteral("formato")).toString();
        c.ceros = co.value(QStringLiteral("ceros")).toBool(true);
        c.alineacion =
            co.contains(QStringLiteral("alineacion"))
                ? alineacionDe(co.value(QStringLiteral("alineacion")).toString())
                : (formatos::es_numerico(c.formato) ? Alineacion::Derecha : Alineacion::Izquierda);
        if (c.ancho <= 0)
            fallar(QStringLiteral("Ancho de columna no válido en el reporte ") + nombre);
        d.columnas << c;
    }
    for (const QJsonValue &gv : o.value(QStringLiteral("grupos")).toArray()) {
        const QJsonObject go = gv.toObject();
        GrupoDiseno g;
        g.nombre = go.value(QStringLiteral("nombre")).toString();
        g.clave = listaTextos(go.value(QStringLiteral("clave")));
        g.encabezado = lineasDe(go.value(QStringLiteral("encabezado")));
        g.pie = lineasDe(go.value(QStringLiteral("pie")));
        g.nueva_pagina = go.value(QStringLiteral("nueva_pagina")).toBool();
        g.repetir_encabezado = go.value(QStringLiteral("repetir_encabezado")).toBool();
        d.grupos << g;
    }
    d.detalle = lineasDe(o.value(QStringLiteral("detalle")));
    // A report with columns but no detalle gets one line that prints the columns, so a plain
    // listing needs no detalle section.
    if (d.detalle.isEmpty() && !d.columnas.isEmpty()) {
        LineaDiseno l;
        l.columnas = true;
        d.detalle << l;
    }
    d.resumen = lineasDe(o.value(QStringLiteral("resumen")));
    d.pie = lineasDe(o.value(QStringLiteral("pie")));
    return d;
}

// For example, "ventas" gives <application folder>/contabilidad/Reportes/ventas.json.
QString ProyectoReportes::ruta(const QString &proyecto)
{
    return DatosPrincipal::diraplicacion() + QStringLiteral("/contabilidad/Reportes/") + proyecto +
           QStringLiteral(".json");
}

ProyectoReportes ProyectoReportes::cargar(const QString &rutaArchivo)
{
    QFile f(rutaArchivo);
    if (!f.open(QIODevice::ReadOnly))
        fallar(QStringLiteral("No se encontró el proyecto de reportes ") + rutaArchivo);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        fallar(QStringLiteral("El proyecto de reportes ") + rutaArchivo +
               QStringLiteral(" no es válido: ") + err.errorString());
    const QJsonObject raiz = doc.object();
    ProyectoReportes p;
    p.m_ruta = rutaArchivo;
    p.m_nombre = raiz.value(QStringLiteral("proyecto")).toString();
    const QJsonObject reps = raiz.value(QStringLiteral("reportes")).toObject();
    // Each key of "reportes" is that report's name; a failure in any one report aborts the whole
    // load, and the file's path is added to the message.
    for (auto it = reps.begin(); it != reps.end(); ++it) {
        try {
            p.m_reportes.insert(it.key(),
                                DisenoReporte::desde_json(it.key(), it.value().toObject()));
        } catch (const std::exception &e) {
            fallar(QString::fromStdString(e.what()) + QStringLiteral(" (") + rutaArchivo +
                   QStringLiteral(")"));
        }
    }
    return p;
}

// Unlike grupo and indice_columna, the lookup is exact and case-sensitive; a missing name throws,
// and a found layout is returned by value.
DisenoReporte ProyectoReportes::reporte(const QString &nombre) const
{
    const auto it = m_reportes.constFind(nombre);
    if (it == m_reportes.cend())
        fallar(QStringLiteral("El proyecto ") + m_ruta + QStringLiteral(" no tiene el reporte ") +
               nombre);
    return *it;
}
