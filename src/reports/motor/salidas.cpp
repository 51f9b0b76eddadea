/*
 * Turns a laid-out report into its outputs: painted pages for screen images, PDF and printers,
 * plus HTML, RTF and plain text. Pages hold texts, lines, rectangles and images placed in
 * millimetres. Painting goes through pintar_pagina, which maps mm to device dots with k = dpi/25.4
 * and rescales fonts so their point size holds whatever the device's logical dpi. colocar
 * positions and elides each text, and caja_texto reuses it at a 600 dpi reference to give a text's
 * box in mm. The RTF and text outputs instead regroup texts into lines by baseline with
 * lineasDeTexto, and each file writer throws std::runtime_error when the file cannot be produced.
 */
#include "reports/motor/salidas.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace salidas {

namespace {

// One point is 1/72 inch, so a 10 pt font is about 3.53 mm tall.
constexpr double kMmPorPunto = 25.4 / 72.0;

[[noreturn]] void fallarEscritura(const QString &ruta)
{
    throw std::runtime_error("No se pudo escribir el archivo " + ruta.toStdString());
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any existing file at ruta as it was; any failing step throws.
void guardar(const QString &ruta, const QByteArray &datos)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) < 0 || !f.commit())
        fallarEscritura(ruta);
}

// Qt describes page sizes in portrait, so a wider-than-tall sheet is transposed and marked
// Landscape; for example 279.4×215.9 mm becomes a 215.9×279.4 page in landscape. FuzzyMatch lets a
// size close to a standard one snap to it. Margins are zero because element coordinates are
// measured from the sheet's edge.
QPageLayout disposicion(const DocumentoReporte &doc)
{
    const QSizeF t = doc.tamano;
    const bool horizontal = t.width() > t.height();
    const QPageSize tam(horizontal ? t.transposed() : t, QPageSize::Millimeter, QString(),
                        QPageSize::FuzzyMatch);
    return QPageLayout(tam, horizontal ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// escala is the caller's dpi over the device's logical dpi, correcting the point size for the
// device. The 0.5 pt floor keeps a zero or negative size out of QFont.
QFont fuenteQt(const FuenteTexto &f, double escala)
{
    QFont q(f.familia);
    q.setPointSizeF(std::max(0.5, f.tamano * escala));
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    return q;
}

// The paged device already holds the first page when painting begins, so newPage is called only
// between pages.
void pintarTodas(const DocumentoReporte &doc, QPainter &p, QPagedPaintDevice &dev, double dpi)
{
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0)
            dev.newPage();
        pintar_pagina(p, doc.paginas[i], dpi);
    }
}

// Texts of a page gathered into lines by their baseline, top to bottom and left
// to right: what the text outputs write.
QList<QList<const Elemento *>> lineasDeTexto(const Pagina &pagina)
{
    // Only non-empty texts take part; lines, rectangles and images never reach the text outputs.
    QList<const Elemento *> textos;
    for (const Elemento &e : pagina.elementos)
        if (e.tipo == Elemento::Tipo::Texto && !e.texto.isEmpty())
            textos << &e;
    // A stable sort keeps texts with the same baseline in element order.
    std::stable_sort(textos.begin(), textos.end(),
                     [](const Elemento *a, const Elemento *b) { return a->y < b->y; });
    QList<QList<const Elemento *>> lineas;
    double yLinea = -1e9;
    for (const Elemento *e : textos) {
        // A text opens a new line when its baseline is more than 0.8 mm below the first baseline
        // of the current line. With baselines 10.0, 10.7 and 10.9, the first two share a line and
        // 10.9 starts another. The isEmpty test handles the first text, so the -1e9 start never
        // decides anything.
        if (lineas.isEmpty() || e->y - yLinea > 0.8) {
            lineas.append(QList<const Elemento *>());
            yLinea = e->y;
        }
        lineas.last() << e;
    }
    for (auto &l : lineas)
        std::stable_sort(l.begin(), l.end(),
                         [](const Elemento *a, const Elemento *b) { return a->x < b->x; });
    return lineas;
}

// Where a text's tab stop or anchor falls, in mm from the sheet's left edge.
double anclaje(const Elemento &e)
{
    // With x=20 and ancho=30, a right-aligned text anchors at 50 and a centred one at 35. With
    // zero width every alignment anchors at x.
    switch (e.alineacion) {
    case Alineacion::Derecha:
        return e.x + e.ancho;
    case Alineacion::Centro:
        return e.x + e.ancho / 2;
    case Alineacion::Izquierda:
        break;
    }
    return e.x;
}

// Two decimals plus the unit, as CSS and SVG attributes expect.
QString mm(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

// Where a text lands on a device of k dots per mm: the part that fits its box
// (cut with an ellipsis) and its left edge in dots.
struct Colocado
{
    QString texto;
    double x = 0;
    double ancho = 0;
};

// With a box (ancho > 0) the text is elided to the box width in dots, then right-aligned or
// centred inside it. Without a box, x is an anchor: right-aligned text ends there and centred text
// straddles it. Example: k=300/25.4≈11.81, x=20, ancho=30, Derecha, text 100 dots wide gives c.x =
// 50×11.81−100 ≈ 490.6.
Colocado colocar(const Elemento &e, const QFontMetricsF &fm, double k)
{
    Colocado c;
    c.texto = e.texto;
    c.ancho = fm.horizontalAdvance(c.texto);
    c.x = e.x * k;
    if (e.ancho > 0) {
        const double w = e.ancho * k;
        if (c.ancho > w) {
            // The elided string can be narrower than w, so it is measured again; the right and
            // centre placement below uses that width.
            c.texto = fm.elidedText(c.texto, Qt::ElideRight, w);
            c.ancho = fm.horizontalAdvance(c.texto);
        }
        if (e.alineacion == Alineacion::Derecha)
            c.x = (e.x + e.ancho) * k - c.ancho;
        else if (e.alineacion == Alineacion::Centro)
            c.x = (e.x + e.ancho / 2) * k - c.ancho / 2;
    } else if (e.alineacion == Alineacion::Derecha) {
        c.x -= c.ancho;
    } else if (e.alineacion == Alineacion::Centro) {
        c.x -= c.ancho / 2;
    }
    return c;
}

} // namespace

QRectF caja_texto(const Elemento &e)
{
    // A 1×1 image set to 600 dpi serves only as a measuring device and is built once, on the first
    // call.
    static const QImage referencia = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(600 / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(600 / 0.0254)));
        return img;
    }();
    // Measures at 600 dpi, about 23.6 dots per mm, then divides by k to return mm. The top is the
    // baseline minus the ascent, and the height is ascent plus descent.
    const double k = 600 / 25.4;
    const QFont f = fuenteQt(e.fuente, 600.0 / std::max(1, referencia.logicalDpiY()));
    const QFontMetricsF fm(f, &referencia);
    const Colocado c = colocar(e, fm, k);
    return QRectF(c.x / k, e.y - fm.ascent() / k, c.ancho / k, (fm.ascent() + fm.descent()) / k);
}

// Elements are painted in list order, so later ones cover earlier ones. A text's y is its
// baseline. Pen widths have a one-dot floor so hairlines stay visible, and image data that does
// not decode is skipped. save/restore hands the painter back to the caller unchanged.
void pintar_pagina(QPainter &p, const Pagina &pagina, double dpi)
{
    const double k = dpi / 25.4;
    // Qt sizes fonts by the device's logical dpi, while coordinates here use dpi. At dpi 300 on a
    // device reporting 96, a 10 pt font is set at 31.25 pt. std::max guards against a zero report.
    const double escalaFuente = dpi / std::max(1, p.device()->logicalDpiY());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBrush(Qt::NoBrush);
    for (const Elemento &e : pagina.elementos) {
        switch (e.tipo) {
        case Elemento::Tipo::Texto: {
            const QFont f = fuenteQt(e.fuente, escalaFuente);
            p.setFont(f);
            p.setPen(Qt::black);
            const Colocado c = colocar(e, QFontMetricsF(f, p.device()), k);
            p.drawText(QPointF(c.x, e.y * k), c.texto);
            break;
        }
        case Elemento::Tipo::Linea:
        case Elemento::Tipo::Rectangulo: {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, e.grosor * k));
            p.setPen(pen);
            if (e.tipo == Elemento::Tipo::Linea)
                p.drawLine(QPointF(e.x * k, e.y * k),
                           QPointF((e.x + e.ancho) * k, (e.y + e.alto) * k));
            else
                p.drawRect(QRectF(e.x * k, e.y * k, e.ancho * k, e.alto * k));
            break;
        }
        case Elemento::Tipo::Imagen: {
            const QImage img = QImage::fromData(e.imagen);
            if (!img.isNull())
                p.drawImage(QRectF(e.x * k, e.y * k, e.ancho * k, e.alto * k), img);
            break;
        }
        }
    }
    p.restore();
}

QImage imagen_pagina(const DocumentoReporte &doc, int pagina, double dpi)
{
    // Pixel size rounds up: 210 mm at 150 dpi is 1240.16, so the image is 1241 px wide. An
    // out-of-range page number yields a blank white image of the same size.
    const QSize px(int(std::ceil(doc.tamano.width() / 25.4 * dpi)),
                   int(std::ceil(doc.tamano.height() / 25.4 * dpi)));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    if (pagina >= 0 && pagina < doc.paginas.size()) {
        QPainter p(&img);
        pintar_pagina(p, doc.paginas[pagina], dpi);
    }
    return img;
}

void escribir_pdf(const DocumentoReporte &doc, const QString &ruta)
{
    {
        // The inner scope destroys the writer before the existence check below. Its 300 dpi
        // resolution is passed to pintarTodas, so mm map onto the writer's own dots.
        QPdfWriter w(ruta);
        w.setResolution(300);
        w.setTitle(doc.titulo);
        w.setCreator(QStringLiteral("Contabilidad NIIF - Kelvara 2014"));
        w.setPageLayout(disposicion(doc));
        QPainter p;
        if (!p.begin(&w))
            fallarEscritura(ruta);
        pintarTodas(doc, p, w, w.resolution());
        if (!p.end())
            fallarEscritura(ruta);
    }
    if (!QFile::exists(ruta))
        fallarEscritura(ruta);
}

void imprimir(const DocumentoReporte &doc, QPrinter &impresora)
{
    // In full-page mode the painter's origin is the paper's corner rather than the printable area,
    // which matches coordinates measured from the sheet's edge.
    impresora.setFullPage(true);
    impresora.setPageLayout(disposicion(doc));
    if (!doc.titulo.isEmpty())
        impresora.setDocName(doc.titulo);
    QPainter p;
    if (!p.begin(&impresora))
        throw std::runtime_error("No se pudo iniciar la impresión en " +
                                 impresora.printerName().toStdString());
    pintarTodas(doc, p, impresora, impresora.resolution());
    p.end();
}

void escribir_prn(const DocumentoReporte &doc, const QString &nombreImpresora, const QString &ruta)
{
    // A NativeFormat printer with an output file writes the job to ruta in the driver's format
    // instead of sending it. An empty name keeps the default printer.
    QPrinter pr(QPrinter::HighResolution);
    if (!nombreImpresora.isEmpty())
        pr.setPrinterName(nombreImpresora);
    pr.setOutputFormat(QPrinter::NativeFormat);
    pr.setOutputFileName(ruta);
    imprimir(doc, pr);
    if (!QFile::exists(ruta))
        fallarEscritura(ruta);
}

// Each page is a div of the sheet's size holding an SVG whose viewBox is in mm, so graphics are
// written without conversion. Texts follow as absolutely placed divs above the SVG. Every title,
// family and text placed in the markup is HTML-escaped.
QString html(const DocumentoReporte &doc)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
         doc.titulo.toHtmlEscaped() +
         QStringLiteral("</title>\n<style>\n"
                        "body{background:#e0e0e0;margin:0}\n"
                        ".pagina{position:relative;background:#fff;margin:8mm auto;overflow:hidden;"
                        "box-shadow:0 0 2mm #888}\n"
                        ".g{position:absolute;left:0;top:0}\n"
                        ".t{position:absolute;white-space:pre;line-height:1;overflow:hidden;"
                        "text-overflow:ellipsis}\n"
                        "@media print{body{background:#fff}.pagina{margin:0;box-shadow:none;"
                        "page-break-after:always}}\n"
                        "</style></head><body>\n");
    const QString w = mm(doc.tamano.width());
    const QString hgt = mm(doc.tamano.height());
    for (const Pagina &p : doc.paginas) {
        h += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n").arg(w, hgt);
        h += QStringLiteral("<svg class=\"g\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\" "
                            "xmlns=\"http://www.w3.org/2000/svg\">\n")
                 .arg(w, hgt, QString::number(doc.tamano.width(), 'f', 2),
                      QString::number(doc.tamano.height(), 'f', 2));
        for (const Elemento &e : p.elementos) {
            if (e.tipo == Elemento::Tipo::Linea)
                h += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"#000\" "
                                    "stroke-width=\"%5\"/>\n")
                         .arg(e.x, 0, 'f', 2)
                         .arg(e.y, 0, 'f', 2)
                         .arg(e.x + e.ancho, 0, 'f', 2)
                         .arg(e.y + e.alto, 0, 'f', 2)
                         .arg(e.grosor, 0, 'f', 2);
            else if (e.tipo == Elemento::Tipo::Rectangulo)
                h += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                    "fill=\"none\" stroke=\"#000\" stroke-width=\"%5\"/>\n")
                         .arg(e.x, 0, 'f', 2)
                         .arg(e.y, 0, 'f', 2)
                         .arg(e.ancho, 0, 'f', 2)
                         .arg(e.alto, 0, 'f', 2)
                         .arg(e.grosor, 0, 'f', 2);
            else if (e.tipo == Elemento::Tipo::Imagen && !e.imagen.isEmpty())
                h +=
                    QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                   "preserveAspectRatio=\"none\" href=\"data:image;base64,%5\"/>\n")
                        .arg(e.x, 0, 'f', 2)
                        .arg(e.y, 0, 'f', 2)
                        .arg(e.ancho, 0, 'f', 2)
                        .arg(e.alto, 0, 'f', 2)
                        .arg(QString::fromLatin1(e.imagen.toBase64()));
        }
        h += QStringLiteral("</svg>\n");
        for (const Elemento &e : p.elementos) {
            if (e.tipo != Elemento::Tipo::Texto)
                continue;
            // The box is as tall as the font size in mm, and its top sits 0.8 of that above the
            // baseline as an approximate ascent. At 10 pt, alto is 3.53 mm and top is y − 2.82 mm.
            const double alto = e.fuente.tamano * kMmPorPunto;
            double izq = e.x;
            double ancho = e.ancho;
            if (ancho <= 0) { // anchored at a point: a wide box around it
                ancho = 150;
                // As in colocar, right-aligned text ends at x and centred text is centred on it.
                if (e.alineacion == Alineacion::Derecha)
                    izq = e.x - ancho;
                else if (e.alineacion == Alineacion::Centro)
                    izq = e.x - ancho / 2;
            }
            const char *alin = e.alineacion == Alineacion::Derecha  ? "right"
                               : e.alineacion == Alineacion::Centro ? "center"
                                                                    : "left";
            h += QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;width:%3;"
                                "text-align:%4;font:%5%6%7pt '%8'\">%9</div>\n")
                     .arg(mm(izq), mm(e.y - alto * 0.8), mm(ancho), QLatin1String(alin),
                          e.fuente.cursiva ? QStringLiteral("italic ") : QString(),
                          e.fuente.negrita ? QStringLiteral("bold ") : QString(),
                          QString::number(e.fuente.tamano, 'g', 4),
                          e.fuente.familia.toHtmlEscaped(), e.texto.toHtmlEscaped());
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body></html>\n");
    return h;
}

void escribir_html(const DocumentoReporte &doc, const QString &ruta)
{
    guardar(ruta, html(doc).toUtf8());
}

namespace {

QByteArray rtfTexto(const QString &t)
{
    QByteArray r;
    for (const QChar c : t) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            r += '\\';
            r += char(u);
        } else if (u >= 32 && u < 128) {
            r += char(u);
        } else if (u >= 128) {
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return r;
}

// There are 1440 twips to the inch, so 10 mm is 566.9, which rounds to 567.
int twips(double milimetros)
{
    return int(std::lround(milimetros / 25.4 * 1440));
}

} // namespace

QByteArray rtf(const DocumentoReporte &doc)
{
    // Each family is listed once, in order of first appearance, and its index becomes the \fN
    // number looked up again when the body is written. With no texts, the default family keeps the
    // table non-empty.
    QStringList familias;
    for (const Pagina &p : doc.paginas)
        for (const Elemento &e : p.elementos)
            if (e.tipo == Elemento::Tipo::Texto && !familias.contains(e.fuente.familia))
                familias << e.fuente.familia;
    if (familias.isEmpty())
        familias << FuenteTexto{}.familia;

    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
    for (int i = 0; i < familias.size(); ++i)
        r += "{\\f" + QByteArray::number(i) + "\\fswiss " + rtfTexto(familias[i]) + ";}";
    r += "}\n";
    r += "\\paperw" + QByteArray::number(twips(doc.tamano.width())) + "\\paperh" +
         QByteArray::number(twips(doc.tamano.height()));
    if (doc.tamano.width() > doc.tamano.height())
        r += "\\landscape";
    r += "\\margl0\\margr0\\margt0\\margb0\n";
    // Each text line becomes a paragraph with an exact height (negative \sl) of 1.2 times its
    // largest font. Its space before bridges the gap from the previous line's bottom, so lines
    // keep their place on the sheet. A 10 pt line at y=30 after a line ending at 20 gives alto
    // 4.23 mm, arriba 26.61, \sb375 and \sl-240.
    for (int np = 0; np < doc.paginas.size(); ++np) {
        double abajoAnterior = 0; // bottom of the previous line, mm
        bool primera = true;
        for (const auto &linea : lineasDeTexto(doc.paginas[np])) {
            double tam = 0;
            for (const Elemento *e : linea)
                tam = std::max(tam, e->fuente.tamano);
            const double alto = tam * kMmPorPunto * 1.2;
            const double arriba = linea.first()->y - alto * 0.8;
            r += "\\pard\\plain";
            // Only the first paragraph of each page after the first gets a page break before it.
            if (primera && np > 0)
                r += "\\pagebb";
            primera = false;
            r += "\\sb" + QByteArray::number(std::max(0, twips(arriba - abajoAnterior))) +
                 "\\sa0\\sl-" + QByteArray::number(std::max(1, twips(alto))) + "\\slmult0";
            abajoAnterior = arriba + alto;
            // One tab stop per text, in increasing order; a text whose stop would
            // not move forward follows the previous one after a blank.
            QList<const Elemento *> orden = linea;
            std::stable_sort(orden.begin(), orden.end(), [](const Elemento *a, const Elemento *b) {
                return anclaje(*a) < anclaje(*b);
            });
            QByteArray cuerpo;
            int ultimo = -1;
            for (const Elemento *e : orden) {
                // Tab-stop definitions go into r ahead of the paragraph's text, as RTF paragraph
                // properties must. Two texts both anchored at 50 mm share stop 2835, so the second
                // is set after a blank.
                const int stop = twips(anclaje(*e));
                QByteArray pre;
                if (stop > ultimo) {
                    if (e->alineacion == Alineacion::Derecha)
                        r += "\\tqr";
                    else if (e->alineacion == Alineacion::Centro)
                        r += "\\tqc";
                    r += "\\tx" + QByteArray::number(stop);
                    pre = "\\tab ";
                    ultimo = stop;
                } else {
                    pre = " ";
                }
                const int f = int(familias.indexOf(e->fuente.familia));
                // \fs is in half-points, so 9 pt is written as \fs18.
                cuerpo += pre + "{\\f" + QByteArray::number(f) + "\\fs" +
                          QByteArray::number(int(std::lround(e->fuente.tamano * 2))) +
                          (e->fuente.negrita ? "\\b" : "") + (e->fuente.cursiva ? "\\i" : "") +
                          " " + rtfTexto(e->texto) + "}";
            }
            r += " " + cuerpo + "\\par\n";
        }
        if (primera && np > 0) // an empty page still takes its sheet
            r += "\\pard\\plain\\pagebb\\par\n";
    }
    r += "}\n";
    return r;
}

void escribir_rtf(const DocumentoReporte &doc, const QString &ruta)
{
    guardar(ruta, rtf(doc));
}

// Pages are separated by form feeds. A line's row is its baseline over kAltoLinea, rounded, so
// y=50 mm gives row 12. A row that would not move down is pushed to the next one, so lines never
// merge. Columns are x over 1.6 mm.
QString texto(const DocumentoReporte &doc)
{
    // A fixed pitch of 1.6 mm per character and six lines per inch: the page as a
    // condensed line printer would set it.
    constexpr double kAnchoCar = 1.6;
    constexpr double kAltoLinea = 25.4 / 6;
    QString salida;
    for (int np = 0; np < doc.paginas.size(); ++np) {
        if (np > 0)
            salida += u'\f';
        int filaActual = -1;
        for (const auto &linea : lineasDeTexto(doc.paginas[np])) {
            int fila = int(std::lround(linea.first()->y / kAltoLinea));
            if (fila <= filaActual)
                fila = filaActual + 1;
            if (filaActual >= 0)
                salida += QString(fila - filaActual, u'\n');
            else
                salida += QString(std::max(0, fila), u'\n');
            filaActual = fila;
            QString renglon;
            for (const Elemento *e : linea) {
                QString t = e->texto;
                int inicio = 0;
                if (e->ancho > 0) {
                    // A boxed text is cut to the whole characters that fit, keeping at least one;
                    // a 10 mm box holds 6.
                    const int cabe = std::max(1, int(std::floor(e->ancho / kAnchoCar)));
                    if (t.size() > cabe)
                        t.truncate(cabe);
                    const int izq = int(std::lround(e->x / kAnchoCar));
                    if (e->alineacion == Alineacion::Derecha)
                        inicio = izq + cabe - int(t.size());
                    else if (e->alineacion == Alineacion::Centro)
                        inicio = izq + (cabe - int(t.size())) / 2;
                    else
                        inicio = izq;
                } else {
                    const int ancla = int(std::lround(e->x / kAnchoCar));
                    if (e->alineacion == Alineacion::Derecha)
                        inicio = ancla - int(t.size());
                    else if (e->alineacion == Alineacion::Centro)
                        inicio = ancla - int(t.size()) / 2;
                    else
                        inicio = ancla;
                }
                // Each text starts at least one blank after the previous one so neighbours never
                // run together. If the row already holds 20 characters, a text wanted at column 18
                // starts at 21.
                const int minimo = renglon.isEmpty() ? 0 : int(renglon.size()) + 1;
                inicio = std::max(inicio, minimo);
                renglon += QString(inicio - renglon.size(), u' ');
                renglon += t;
            }
            salida += renglon;
        }
        // Ends the page's last row, which the loop leaves without a newline.
        salida += u'\n';
    }
    return salida;
}

void escribir_texto(const DocumentoReporte &doc, const QString &ruta)
{
    guardar(ruta, texto(doc).toUtf8());
}

} // namespace salidas
