/*
 * Lays the rows of a report onto pages according to its layout. The page header and column
 * captions go at the top of each page, group headers and footers appear when key fields change,
 * detail lines print once per row, a summary follows the last row, and the page footer sits at the
 * bottom. Trabajo holds the running state: the position m_y, the lowest usable position m_abajo
 * above the footer, the open groups and the per-group sums. Every band line goes through emitir,
 * which starts a new page first if the line would cross m_abajo. The page count marker is replaced
 * once all pages exist.
 */
#include "reports/motor/paginador.h"

#include "reports/motor/formatos.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace {

// Converts font points to millimetres. With kInterlineado, an 8-point line is 8 × 0.3528 × 1.35 ≈
// 3.81 mm high.
constexpr double kMmPorPunto = 25.4 / 72.0;
constexpr double kInterlineado = 1.35; // line height over the font's size
constexpr double kRelleno = 0.75;      // blank kept on each side inside a cell
// Height of a rule line that sets no height of its own; the rule is drawn across its middle.
constexpr double kAltoRaya = 2.0;
// Stands for the page count until every page is known.
const QString kTotalPaginas = QStringLiteral("\uE000PAGINAS\uE000");

// Running totals of one scope, either a group instance or the whole report: the sums in
// ten-thousandths keyed by upper-case field name, and the row count.
struct Ambito
{
    QMap<QString, qint64> sumas;
    int cuenta = 0;
};

class Trabajo
{
public:
    // The layout and data are held by reference, so both must outlive the Trabajo; paginar builds
    // and runs it within a single call.
    Trabajo(const DisenoReporte &d, const DatosReporte &datos, const QVariantMap &params)
        : m_d(d), m_datos(datos), m_params(params),
          m_lienzo(d.papel, params.value(QStringLiteral("Titulo")).toString()),
          m_cols(d.posiciones_columnas())
    {
        // Summed fields are gathered once up front, so sumar can add each row to every scope
        // without searching the layout again.
        recogerCamposSumados();
    }

    DocumentoReporte ejecutar();

private:
    // A fila of -1 means there is no current row, so names resolve only from parameters. A null
    // ambito gives zero for sums and counts.
    struct Contexto
    {
        int fila = -1;
        const Ambito *ambito = nullptr;
    };

    void recogerCamposSumados();
    void recogerDeLineas(const QList<LineaDiseno> &lineas);
    void iniciarPagina(int fila);
    void terminarPagina();
    void saltoPagina(int fila);
    void dibujarTitulos(double top, const FuenteTexto &f);
    double alto(const LineaDiseno &l) const;
    double altoLineas(const QList<LineaDiseno> &ls) const;
    void asegurar(double necesario, int fila);
    void emitir(const LineaDiseno &l, const Contexto &c);
    void emitirLineas(const QList<LineaDiseno> &ls, const Contexto &c);
    void dibujar(const LineaDiseno &l, double y, const Contexto &c);
    QString evaluar(const QString &plantilla, const QString &formato, const Contexto &c) const;
    QString valorNombre(const QString &nombre, const QString &formato, const Contexto &c) const;
    QString formatoCampo(const QString &campo) const;
    QString clave(int fila, const GrupoDiseno &g) const;
    void sumar(Ambito &a, int fila);
    FuenteTexto fuente(double tamano, bool negrita, bool cursiva) const;

    const DisenoReporte &m_d;
    const DatosReporte &m_datos;
    QVariantMap m_params;
    Lienzo m_lienzo;
    QList<QPair<double, double>> m_cols;
    QSet<QString> m_sumados;
    // m_y is the top of the next line, in mm from the sheet's top; m_abajo is where the page
    // footer starts.
    double m_y = 0;
    double m_abajo = 0;
    // Set once a band line is placed on the page. A page without content is never broken, so an
    // oversized line cannot cause an endless run of pages.
    bool m_contenido = false;
    // Whether a page has been started and its footer is still to be drawn.
    bool m_abierta = false;
    // Set while repeated group headers are drawn after a break, so they neither cause another
    // break nor repeat themselves.
    bool m_repitiendo = false;
    QList<int> m_abiertos; // groups whose header is printed and footer not yet
    QList<Ambito> m_ambitos;
};

void Trabajo::recogerDeLineas(const QList<LineaDiseno> &lineas)
{
    // Picks up the field of each "{suma:FIELD}" or "{suma:FIELD|format}" in texts. The names are
    // trimmed and upper-cased to match how valorNombre looks the sums up.
    static const QRegularExpression suma(QStringLiteral("\\{suma:([^}|]+)"));
    for (const LineaDiseno &l : lineas) {
        for (const QString &t : l.totales)
            m_sumados.insert(t);
        for (const TextoDiseno &t : l.textos) {
            auto it = suma.globalMatch(t.texto);
            while (it.hasNext())
                m_sumados.insert(it.next().captured(1).trimmed().toUpper());
        }
    }
}

void Trabajo::recogerCamposSumados()
{
    recogerDeLineas(m_d.encabezado);
    recogerDeLineas(m_d.detalle);
    recogerDeLineas(m_d.resumen);
    recogerDeLineas(m_d.pie);
    for (const GrupoDiseno &g : m_d.grupos) {
        recogerDeLineas(g.encabezado);
        recogerDeLineas(g.pie);
    }
}

FuenteTexto Trabajo::fuente(double tamano, bool negrita, bool cursiva) const
{
    // Starts from the report font, so the family comes from the layout. Bold and italic always
    // come from the caller, and a size of 0 keeps the report's size.
    FuenteTexto f = m_d.fuente;
    if (tamano > 0)
        f.tamano = tamano;
    f.negrita = negrita;
    f.cursiva = cursiva;
    return f;
}

double Trabajo::alto(const LineaDiseno &l) const
{
    if (l.alto > 0)
        return l.alto + l.espacio_antes;
    if (l.raya)
        return kAltoRaya + l.espacio_antes;
    double tam = l.tamano > 0 ? l.tamano : m_d.fuente.tamano;
    for (const TextoDiseno &t : l.textos)
        tam = std::max(tam, t.tamano);
    // Captions carry their rule below them.
    return tam * kMmPorPunto * kInterlineado + l.espacio_antes + (l.titulos ? 1.2 : 0);
}

double Trabajo::altoLineas(const QList<LineaDiseno> &ls) const
{
    double h = 0;
    for (const LineaDiseno &l : ls)
        h += alto(l);
    return h;
}

// A sum uses "dinero" when its field has no column, or when its column has no format.
QString Trabajo::formatoCampo(const QString &campo) const
{
    const int i = m_d.indice_columna(campo);
    if (i >= 0 && !m_d.columnas[i].formato.isEmpty())
        return m_d.columnas[i].formato;
    return QStringLiteral("dinero");
}

QString Trabajo::valorNombre(const QString &nombre, const QString &formato, const Contexto &c) const
{
    if (nombre == QLatin1String("Pagina"))
        return QString::number(m_lienzo.pagina());
    // The page count is unknown until the end, so a marker is written here and ejecutar swaps it
    // for the count in every text.
    if (nombre == QLatin1String("Paginas"))
        return kTotalPaginas;
    if (nombre == QLatin1String("Fecha"))
        return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (nombre == QLatin1String("Hora"))
        return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (nombre == QLatin1String("cuenta"))
        return QString::number(c.ambito ? c.ambito->cuenta : 0);
    // Example: "{suma:debito|moneda:0}" looks up DEBITO, and a sum of 12345000 prints as "$
    // 1.235". Without a decimal count the default is 2, or 0 for entero. A count after the colon
    // is clamped to 0..10, and an unparsable count reads as 0.
    if (nombre.startsWith(QLatin1String("suma:"))) {
        const QString campo = nombre.mid(5).trimmed().toUpper();
        const qint64 s = c.ambito ? c.ambito->sumas.value(campo) : 0;
        const QString f = formato.isEmpty() ? formatoCampo(campo) : formato;
        const QString base = f.section(u':', 0, 0);
        int dec = base == QLatin1String("entero") ? 0 : 2;
        if (f.contains(u':'))
            dec = std::clamp(f.section(u':', 1).toInt(), 0, 10);
        return base == QLatin1String("moneda") ? formatos::moneda(s, dec)
                                               : formatos::numero(s, dec);
    }
    QVariant v;
    // Parameters shadow row fields of the same name. With no row and no parameter, the value is
    // invalid and prints empty.
    if (m_params.contains(nombre))
        v = m_params.value(nombre);
    else if (c.fila >= 0)
        v = m_datos.valor(c.fila, nombre);
    return formatos::valor(v, formato);
}

// A doubled brace prints a literal brace. Inside {...}, the part before "|" is the name and the
// part after it is the format, which falls back to the text's own format. An opening brace with no
// closing brace is copied as it is.
QString Trabajo::evaluar(const QString &plantilla, const QString &formato, const Contexto &c) const
{
    QString r;
    r.reserve(plantilla.size());
    for (qsizetype i = 0; i < plantilla.size(); ++i) {
        const QChar ch = plantilla[i];
        if (ch == u'{' && i + 1 < plantilla.size() && plantilla[i + 1] == u'{') {
            r += u'{';
            ++i;
            continue;
        }
        if (ch == u'}' && i + 1 < plantilla.size() && plantilla[i + 1] == u'}') {
            r += u'}';
            ++i;
            continue;
        }
        if (ch == u'{') {
            const qsizetype fin = plantilla.indexOf(u'}', i + 1);
            if (fin > i) {
                const QString dentro = plantilla.mid(i + 1, fin - i - 1);
                const QString nombre = dentro.section(u'|', 0, 0).trimmed();
                QString f = dentro.section(u'|', 1).trimmed();
                if (f.isEmpty())
                    f = formato;
                r += valorNombre(nombre, f, c);
                i = fin;
                continue;
            }
        }
        r += ch;
    }
    return r;
}

// A separator follows each key value, so the values ("1","23") and ("12","3") give different keys.
QString Trabajo::clave(int fila, const GrupoDiseno &g) const
{
    QString k;
    for (const QString &c : g.clave) {
        k += m_datos.valor(fila, c).toString();
        k += QChar(0x1f);
    }
    return k;
}

// The row is always counted. Empty or non-numeric values are skipped for the sums, and an
// overflowing total throws instead of wrapping.
void Trabajo::sumar(Ambito &a, int fila)
{
    ++a.cuenta;
    for (const QString &campo : m_sumados) {
        const auto v = formatos::a_fijo4(m_datos.valor(fila, campo));
        if (!v)
            continue;
        qint64 &s = a.sumas[campo];
        if (__builtin_add_overflow(s, *v, &s))
            throw std::overflow_error("Desbordamiento en el total de " + campo.toStdString());
    }
}

// Draws one line with its top at y; a rule line draws only its rule. Otherwise captions, row
// cells, totals and free texts are drawn in that order, all on the same baseline.
void Trabajo::dibujar(const LineaDiseno &l, double y, const Contexto &c)
{
    const double ancho = m_d.papel.width() - m_d.margenes.left() - m_d.margenes.right();
    const double hTexto = alto(l) - l.espacio_antes;
    const double top = y + l.espacio_antes;
    if (l.raya) {
        m_lienzo.fijar_grosor(0.25);
        const double ym = top + hTexto / 2;
        m_lienzo.linea(m_d.margenes.left(), ym, m_d.margenes.left() + ancho, ym);
        return;
    }
    double tamLinea = l.tamano > 0 ? l.tamano : m_d.fuente.tamano;
    for (const TextoDiseno &t : l.textos)
        tamLinea = std::max(tamLinea, t.tamano);
    // The baseline sits 78% of the way down the line height: an 8-point line with its top at 20 mm
    // gets its baseline at about 22.97 mm.
    const double base = top + tamLinea * kMmPorPunto * kInterlineado * 0.78;

    auto celda = [&](double x, double w, Alineacion a, const QString &texto, const FuenteTexto &f) {
        if (texto.isEmpty())
            return;
        m_lienzo.fijar_fuente(f);
        // Each cell keeps kRelleno free inside both edges. The width never drops below 0.1,
        // because a width of 0 would leave the text uncut and anchored at x.
        m_lienzo.texto(x + kRelleno, base, texto, a, std::max(0.1, w - 2 * kRelleno));
    };

    if (l.titulos)
        dibujarTitulos(top, fuente(l.tamano, true, false));
    if (l.columnas && c.fila >= 0) {
        for (int i = 0; i < m_d.columnas.size(); ++i) {
            const ColumnaDiseno &col = m_d.columnas[i];
            QString texto;
            if (!col.texto.isEmpty()) {
                texto = evaluar(col.texto, col.formato, c);
            } else {
                const QVariant v = m_datos.valor(c.fila, col.campo);
                // With ceros off, a value that reads as zero leaves its cell blank; text that is
                // not a number still prints.
                if (!col.ceros) {
                    const auto f = formatos::a_fijo4(v);
                    if (f && *f == 0)
                        continue;
                }
                texto = formatos::valor(v, col.formato);
            }
            celda(m_cols[i].first, m_cols[i].second, col.alineacion, texto,
                  fuente(l.tamano, l.negrita, false));
        }
    }
    // Each total names a field, and a field without a column is skipped. The total shows the sum
    // from the scope in the context.
    for (const QString &campo : l.totales) {
        const int i = m_d.indice_columna(campo);
        if (i < 0)
            continue;
        if (l.raya_totales) {
            m_lienzo.fijar_grosor(0.2);
            m_lienzo.linea(m_cols[i].first + kRelleno, top + 0.2,
                           m_cols[i].first + m_cols[i].second - kRelleno, top + 0.2);
        }
        Contexto cc = c;
        const QString texto = valorNombre(QStringLiteral("suma:") + campo, {}, cc);
        celda(m_cols[i].first, m_cols[i].second, m_d.columnas[i].alineacion, texto,
              fuente(l.tamano, l.negrita, false));
    }
    // Free texts default to the left margin and the rest of the line. A text tied to a column
    // starts at that column's left edge, with x as an offset from it. It spans abarca columns, up
    // to the last column, and takes the column's alignment unless it sets its own. For example,
    // abarca 2 over columns 20 and 30 mm wide gives a width of 50.
    for (const TextoDiseno &t : l.textos) {
        double x = m_d.margenes.left() + t.x.value_or(0);
        double w = t.ancho.value_or(m_d.margenes.left() + ancho - x);
        Alineacion a = t.alineacion.value_or(Alineacion::Izquierda);
        const int i = t.columna.isEmpty() ? -1 : m_d.indice_columna(t.columna);
        if (i >= 0) {
            x = m_cols[i].first + t.x.value_or(0);
            w = 0;
            for (int k = i; k < std::min<int>(i + t.abarca, m_cols.size()); ++k)
                w += m_cols[k].second;
            if (t.ancho)
                w = *t.ancho;
            if (!t.alineacion)
                a = m_d.columnas[i].alineacion;
        }
        celda(x, w, a, evaluar(t.texto, t.formato, c),
              fuente(t.tamano > 0 ? t.tamano : l.tamano, t.negrita.value_or(l.negrita), t.cursiva));
    }
}

// Page header lines receive the row about to print, so they may show its fields; captions follow
// when enabled. m_abajo is set last, from the total height of the page footer.
void Trabajo::iniciarPagina(int fila)
{
    m_lienzo.nueva_pagina();
    m_abierta = true;
    m_contenido = false;
    m_y = m_d.margenes.top();
    const Contexto c{fila, nullptr};
    for (const LineaDiseno &l : m_d.encabezado) {
        dibujar(l, m_y, c);
        m_y += alto(l);
    }
    if (m_d.titulos_columnas && !m_d.columnas.isEmpty()) {
        LineaDiseno titulos;
        titulos.titulos = true;
        dibujar(titulos, m_y, c);
        m_y += alto(titulos);
    }
    m_abajo = m_d.papel.height() - m_d.margenes.bottom() - altoLineas(m_d.pie);
}

void Trabajo::dibujarTitulos(double top, const FuenteTexto &f)
{
    if (m_d.columnas.isEmpty())
        return;
    const double base = top + f.tamano * kMmPorPunto * kInterlineado * 0.78;
    m_lienzo.fijar_fuente(f);
    for (int i = 0; i < m_d.columnas.size(); ++i)
        m_lienzo.texto(m_cols[i].first + kRelleno, base, m_d.columnas[i].titulo,
                       m_d.columnas[i].alineacion, std::max(0.1, m_cols[i].second - 2 * kRelleno));
    // The caption rule runs 0.3 mm below the caption text, from the first column's left edge to
    // the last column's right edge.
    const double y = top + f.tamano * kMmPorPunto * kInterlineado + 0.3;
    m_lienzo.fijar_grosor(0.3);
    m_lienzo.linea(m_cols.first().first, y, m_cols.last().first + m_cols.last().second, y);
}

// Draws the old page's footer, then the new page's header, then the headers of open groups that
// ask to be repeated, outermost first. m_repitiendo blocks nested breaks from those headers.
void Trabajo::saltoPagina(int fila)
{
    terminarPagina();
    iniciarPagina(fila);
    if (m_repitiendo)
        return;
    m_repitiendo = true;
    for (const int g : std::as_const(m_abiertos))
        if (m_d.grupos[g].repetir_encabezado)
            emitirLineas(m_d.grupos[g].encabezado, Contexto{fila, &m_ambitos[g]});
    m_repitiendo = false;
}

void Trabajo::terminarPagina()
{
    if (!m_abierta)
        return;
    // Footer lines are drawn downward from m_abajo with an empty context, so they see only
    // parameters and the page number.
    double y = m_abajo;
    const Contexto c{-1, nullptr};
    for (const LineaDiseno &l : m_d.pie) {
        dibujar(l, y, c);
        y += alto(l);
    }
    m_abierta = false;
}

// The 1e-6 tolerance keeps a line that fits exactly from breaking the page because of rounding.
void Trabajo::asegurar(double necesario, int fila)
{
    // A line taller than an empty page still prints (cut), so a page never
    // repeats without end.
    if (m_y + necesario > m_abajo + 1e-6 && m_contenido && !m_repitiendo)
        saltoPagina(fila);
}

// Every band line passes through here. The height is checked before drawing, so the whole line
// lands on the page it is drawn on.
void Trabajo::emitir(const LineaDiseno &l, const Contexto &c)
{
    asegurar(alto(l), c.fila);
    dibujar(l, m_y, c);
    m_y += alto(l);
    m_contenido = true;
}

void Trabajo::emitirLineas(const QList<LineaDiseno> &ls, const Contexto &c)
{
    for (const LineaDiseno &l : ls)
        emitir(l, c);
}

// When a row changes the key of an active group, that group breaks together with every group
// inside it, outermost first. Example with groups A (outer) and B: if only B changes, B's footer
// prints and B's header follows. If A changes, B's footer and then A's print, followed by A's and
// B's headers.
DocumentoReporte Trabajo::ejecutar()
{
    QList<int> activos; // the groups with a key, outermost first
    for (int g = 0; g < m_d.grupos.size(); ++g)
        if (!m_d.grupos[g].clave.isEmpty())
            activos << g;
    m_ambitos = QList<Ambito>(m_d.grupos.size());
    QList<Ambito> &ambitos = m_ambitos;
    Ambito total;
    QStringList claves(m_d.grupos.size());

    iniciarPagina(m_datos.vacio() ? -1 : 0);
    const double altoDetalle = altoLineas(m_d.detalle);
    for (int fila = 0; fila < m_datos.cantidad(); ++fila) {
        int rompe = activos.size(); // first active group whose key changed
        for (int k = 0; k < activos.size(); ++k) {
            // Row 0 opens every active group.
            if (fila == 0 || clave(fila, m_d.grupos[activos[k]]) != claves[activos[k]]) {
                rompe = k;
                break;
            }
        }
        if (fila > 0) {
            for (int k = int(activos.size()) - 1; k >= rompe; --k) {
                const int g = activos[k];
                // Footers receive the previous row, so their fields show the values of the group
                // that just ended.
                emitirLineas(m_d.grupos[g].pie, Contexto{fila - 1, &ambitos[g]});
                m_abiertos.removeAll(g);
            }
        }
        // The space requested covers all new group headers plus one set of detail lines, so
        // headers that would not fit move to the next page together with their first row.
        double necesario = altoDetalle;
        for (int k = rompe; k < activos.size(); ++k)
            necesario += altoLineas(m_d.grupos[activos[k]].encabezado);
        for (int k = rompe; k < activos.size(); ++k) {
            const int g = activos[k];
            // nueva_pagina breaks only when the page already has content, so the first group does
            // not leave a blank page.
            if (m_d.grupos[g].nueva_pagina && m_contenido)
                saltoPagina(fila);
            if (k == rompe)
                asegurar(necesario, fila);
            claves[g] = clave(fila, m_d.grupos[g]);
            // Each group instance starts with fresh sums and a fresh count.
            ambitos[g] = Ambito{};
            emitirLineas(m_d.grupos[g].encabezado, Contexto{fila, &ambitos[g]});
            m_abiertos << g;
        }
        // Sums are added before the detail lines print, so a detail line's {suma:} shows the
        // running total including its own row.
        for (int k = 0; k < activos.size(); ++k)
            sumar(ambitos[activos[k]], fila);
        sumar(total, fila);
        emitirLineas(m_d.detalle, Contexto{fila, &total});
    }
    // With no rows, no group was opened, so no group footers print. The summary still prints, with
    // row -1 and zero totals.
    if (!m_datos.vacio()) {
        for (int k = int(activos.size()) - 1; k >= 0; --k) {
            const int g = activos[k];
            emitirLineas(m_d.grupos[g].pie, Contexto{m_datos.cantidad() - 1, &ambitos[g]});
            m_abiertos.removeAll(g);
        }
    }
    emitirLineas(m_d.resumen, Contexto{m_datos.cantidad() - 1, &total});
    terminarPagina();

    // The marker is replaced after tomar, so every page gets the final count: with seven pages,
    // each marker becomes "7".
    DocumentoReporte doc = m_lienzo.tomar();
    const QString cuenta = QString::number(doc.paginas.size());
    for (Pagina &p : doc.paginas)
        for (Elemento &e : p.elementos)
            if (e.tipo == Elemento::Tipo::Texto)
                e.texto.replace(kTotalPaginas, cuenta);
    return doc;
}

} // namespace

DocumentoReporte Paginador::paginar(const DisenoReporte &diseno, const DatosReporte &datos,
                                    const QVariantMap &parametros)
{
    return Trabajo(diseno, datos, parametros).ejecutar();
}
