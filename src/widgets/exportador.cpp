/*
 * Turns a TablaExportacion (titles, column widths and rows of QVariant cells) into a file in one
 * of five formats. texto() builds the full text of the text, CSV, HTML and RTF formats with
 * helpers for each format; every cell gets its text from textoCelda and its alignment from
 * esNumero. guardar() encodes that text and writes it through escribir, or hands Excel to
 * guardarExcel, which writes typed cells through libxlsxwriter. The other static members serve the
 * save dialog: filters, extensions, default names and the format of a chosen filter. A failed
 * write throws std::runtime_error.
 */
#include "widgets/exportador.h"

#include "data/money.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

// Every line of every text format ends with CR LF, the last one included.
const QString kFinLinea = QStringLiteral("\r\n");

// The metatype must match exactly: only a variant that holds a Money itself counts.
bool esDinero(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}
bool esTasa(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Rate>();
}

// Only these six integer types count. Bool, char and every other type are written as text and
// aligned left.
bool esEntero(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool esReal(const QVariant &v)
{
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

// Quotes a cell only when it contains a comma, a double quote or a line end, or starts or ends
// with a space. Inner quotes are doubled, so a,"b" becomes "a,""b""", and Caja passes unchanged.
QString celdaCsv(const QString &t)
{
    const bool comillas = t.contains(u',') || t.contains(u'"') || t.contains(u'\n') ||
                          t.contains(u'\r') || t.startsWith(u' ') || t.endsWith(u' ');
    if (!comillas)
        return t;
    QString r = t;
    r.replace(u'"', QStringLiteral("\"\""));
    return u'"' + r + u'"';
}

// Text-format cells are never quoted, so the separators are turned into spaces.
QString celdaTexto(QString t)
{
    // A tab or a line end inside a cell would break the row apart.
    t.replace(u'\t', u' ');
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// Backslash and braces get a backslash, each line feed becomes \line, and carriage returns are
// dropped so that a CR LF pair gives a single break.
QString celdaRtf(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            r += u'\\';
            r += c;
        } else if (c == u'\n') {
            r += QStringLiteral("\\line ");
        } else if (c == u'\r') {
            continue;
        } else if (u < 0x80) {
            r += c;
        } else {
            // RTF takes a signed 16-bit code, followed by the one-character
            // replacement readers without Unicode show.
            r += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return r;
}

// Writes one row of the text or CSV format: each cell escaped for the format, joined with commas
// or tabs, and ended with CR LF.
QString filaTexto(const QStringList &celdas, FormatoExportacion f)
{
    QStringList r;
    for (const QString &c : celdas)
        r << (f == FormatoExportacion::Csv ? celdaCsv(c) : celdaTexto(c));
    return r.join(f == FormatoExportacion::Csv ? QStringLiteral(",") : QStringLiteral("\t")) +
           kFinLinea;
}

// Builds a page with one bordered table: the escaped title in the head, a header row of th cells,
// then one row for each data row. Each data row writes as many cells as it holds, not as many as
// there are titles.
QString html(const TablaExportacion &t)
{
    QString s = QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
                               "<title>%1</title>\r\n</head>\r\n<body>\r\n"
                               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n")
                    .arg(t.titulo.toHtmlEscaped());
    s += QStringLiteral("<tr>");
    for (const QString &c : t.titulos)
        s += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
    s += QStringLiteral("</tr>\r\n");
    for (const QVariantList &fila : t.filas) {
        s += QStringLiteral("<tr>");
        for (const QVariant &v : fila) {
            const QString texto = Exportador::textoCelda(v).toHtmlEscaped();
            s += Exportador::esNumero(v) ? QStringLiteral("<td align=\"right\">")
                                         : QStringLiteral("<td>");
            // An empty cell gets a non-breaking space so it still has content.
            s += texto.isEmpty() ? QStringLiteral("&nbsp;") : texto;
            s += QStringLiteral("</td>");
        }
        s += QStringLiteral("</tr>\r\n");
    }
    s += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return s;
}

// Builds one table whose columns follow the titles. Each data row is read up to that count, so
// short rows get empty cells and long rows are cut.
QString rtf(const TablaExportacion &t)
{
    const int columnas = int(t.titulos.size());
    // Cell right edges in twips: 15 twips a pixel, 1800 for a column of no width.
    QString definicion = QStringLiteral("\\trowd\\trgaph70\\trleft0");
    // Right edges add up: widths of 100 and 0 pixels give \cellx1500, then \cellx3300.
    int borde = 0;
    for (int c = 0; c < columnas; ++c) {
        const int ancho = t.anchos.value(c) > 0 ? t.anchos.value(c) * 15 : 1800;
        borde += ancho;
        definicion += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                     "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx%1")
                          .arg(borde);
    }
    QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                               "{\\fonttbl{\\f0\\fswiss Arial;}}\r\n\\f0\\fs18\r\n");
    // Every row, the header included, repeats the row definition.
    s += definicion + kFinLinea;
    // Header cells are left-aligned and bold, with bold turned off before the cell ends.
    for (const QString &c : t.titulos)
        s += QStringLiteral("\\pard\\intbl\\ql\\b ") + celdaRtf(c) + QStringLiteral("\\b0\\cell ");
    s += QStringLiteral("\\row\r\n");
    for (const QVariantList &fila : t.filas) {
        s += definicion + kFinLinea;
        for (int c = 0; c < columnas; ++c) {
            const QVariant v = fila.value(c);
            s += Exportador::esNumero(v) ? QStringLiteral("\\pard\\intbl\\qr ")
                                         : QStringLiteral("\\pard\\intbl\\ql ");
            s += celdaRtf(Exportador::textoCelda(v)) + QStringLiteral("\\cell ");
        }
        s += QStringLiteral("\\row\r\n");
    }
    // The final \pard leaves the table before the document closes.
    s += QStringLiteral("\\pard\r\n}\r\n");
    return s;
}

// Truncates any existing file. Failing to open, writing fewer bytes than given or failing to flush
// throws, with the path in the message. The file closes when f goes out of scope.
void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size() ||
        !f.flush())
        throw std::runtime_error(
            QStringLiteral("No se pudo guardar el archivo %1").arg(ruta).toStdString());
}

} // namespace

// Gives the extension without its dot; a value outside the five cases gives an empty string.
QString Exportador::extension(FormatoExportacion formato)
{
    switch (formato) {
    case FormatoExportacion::Texto:
        return QStringLiteral("txt");
    case FormatoExportacion::Csv:
        return QStringLiteral("csv");
    case FormatoExportacion::Html:
        return QStringLiteral("htm");
    case FormatoExportacion::Rtf:
        return QStringLiteral("rtf");
    case FormatoExportacion::Excel:
        return QStringLiteral("xlsx");
    }
    return {};
}

std::optional<FormatoExportacion> Exportador::formatoDeFiltro(int indice)
{
    // Indices 1 to 5 are cast straight to the format; 0, negative numbers and anything above 5
    // give no format.
    if (indice < 1 || indice > 5)
        return std::nullopt;
    return FormatoExportacion(indice);
}

QString Exportador::completarNombre(const QString &archivo, FormatoExportacion formato)
{
    const QString ext = extension(formato);
    // Tests the end of the name without regard to case: report.CSV stays as it is for Csv, and
    // report becomes report.csv.
    if (archivo.right(ext.size()).toUpper() == ext.toUpper())
        return archivo;
    return archivo + u'.' + ext;
}

// Both languages list the five filters in the order Texto, Csv, Html, Rtf, Excel, each naming the
// extension that extension() gives.
QStringList Exportador::filtros(bool enEspanol)
{
    if (enEspanol)
        return {QStringLiteral("Archivo texto (*.txt)"),
                QStringLiteral("Valores separados por comas (*.csv)"),
                QStringLiteral("Archivo HTML (*.htm)"), QStringLiteral("Texto con formato (*.rtf)"),
                QStringLiteral("Libro de Microsoft Excel (*.xlsx)")};
    return {QStringLiteral("Text files (*.txt)"), QStringLiteral("Comma separated values (*.csv)"),
            QStringLiteral("HTML file (*.htm)"), QStringLiteral("Rich Text Format (*.rtf)"),
            QStringLiteral("Microsoft Excel Workbook (*.xlsx)")};
}

QString Exportador::filtroDialogo(bool enEspanol)
{
    // QFileDialog expects ;; between filters.
    return filtros(enEspanol).join(QStringLiteral(";;"));
}

// Looks up the suggested file name by window class. An unknown class gives an empty string, and
// several classes share a name.
QString Exportador::nombrePorDefecto(const QString &claseVentana)
{
    static const QHash<QString, QString> nombres{
        {QStringLiteral("Tfactivos"), QStringLiteral("Activos")},
        {QStringLiteral("Tfarticulos"), QStringLiteral("Articulos")},
        {QStringLiteral("Tfauxiliar"), QStringLiteral("Auxiliar")},
        {QStringLiteral("Tfauxiliarart"), QStringLiteral("AuxArtic")},
        {QStringLiteral("Tfauxiliarcentro"), QStringLiteral("AuxCentroCosto")},
        {QStringLiteral("Tfauxiliarniif"), QStringLiteral("AuxiliarNIIF")},
        {QStringLiteral("Tfauxiliarterc"), QStringLiteral("AuxTerc")},
        {QStringLiteral("Tfbalanceanual"), QStringLiteral("BalanAnual")},
        {QStringLiteral("Tfbalanceprueba"), QStringLiteral("BalanPrueba")},
        {QStringLiteral("Tfbalaperturaniif"), QStringLiteral("SaldosIniNIIF")},
        {QStringLiteral("Tfbuscajustinf"), QStringLiteral("AjusInfla")},
        {QStringLiteral("Tfbusccieranual"), QStringLiteral("BusCierreAnual")},
        {QStringLiteral("Tfbusccierter"), QStringLiteral("BusCierreTerc")},
        {QStringLiteral("Tfbuscconcepto"), QStringLiteral("BusCierreAnual")},
        {QStringLiteral("Tfbuscdep"), QStringLiteral("Depreciaciones")},
        {QStringLiteral("Tfbuscomproba"), QStringLiteral("BuscCompro")},
        {QStringLiteral("Tfbuscplanillasd"), QStringLiteral("BuscPlanilla")},
        {QStringLiteral("Tfbuscplantilla"), QStringLiteral("BuscPlantilla")},
        {QStringLiteral("Tfbuscregiauto"), QStringLiteral("BusCierreAnual")},
        {QStringLiteral("Tfciudades"), QStringLiteral("Ciudades")},
        {QStringLiteral("Tfcompresupuesto"), QStringLiteral("PresVsMov")},
        {QStringLiteral("Tfcomproterc"), QStringLiteral("CompTercero")},
        {QStringLiteral("Tfconciliapat"), QStringLiteral("BalanPrueba")},
        {QStringLiteral("Tfconfcambiosit"), QStringLiteral("CofCambioFin")},
        {QStringLiteral("Tfconfcertdet"), QStringLiteral("Confcertdet")},
        {QStringLiteral("Tfconfcertrte"), QStringLiteral("Confcertrte")},
        {QStringLiteral("Tfconfflujoef"), QStringLiteral("ConfEfec")},
        {QStringLiteral("Tfconfmediosm"), QStringLiteral("CofCambioFin")},
        {QStringLiteral("Tfcuentas"), QStringLiteral("MantCuentas")},
        {QStringLiteral("Tfcuentasniif"), QStringLiteral("Cuentasniif")},
        {QStringLiteral("Tfedtmovimien"), QStringLiteral("EdCompCont")},
        {QStringLiteral("Tfedtplantilla"), QStringLiteral("EdPlantillas")},
        {QStringLiteral("Tfmeddisctas"), QStringLiteral("meddisctas")},
        {QStringLiteral("Tfmovactivo"), QStringLiteral("Movactivo")},
        {QStringLiteral("Tfmovbalapniif"), QStringLiteral("MovBalApNIIF")},
        {QStringLiteral("Tfmovimien"), QStringLiteral("CompConta")},
        {QStringLiteral("Tfnormacuenta"), QStringLiteral("NormasNIIF")},
        {QStringLiteral("Tfnvopresup"), QStringLiteral("Presupuesto")},
        {QStringLiteral("Tfpaises"), QStringLiteral("Paises")},
        {QStringLiteral("Tfplanilladatos"), QStringLiteral("Plandigita")},
        {QStringLiteral("Tfplantilla"), QStringLiteral("Plantillas")},
        {QStringLiteral("Tfpresupuesto"), QStringLiteral("Presupuesto")},
        {QStringLiteral("Tfpuc"), QStringLiteral("PlanUnico")},
        {QStringLiteral("Tfsaldiniciales"), QStringLiteral("SaldoIni")},
        {QStringLiteral("Tfsaldoartc"), QStringLiteral("SaldoArti")},
        {QStringLiteral("Tfsaldocentro"), QStringLiteral("SaldoCentro")},
        {QStringLiteral("Tfsaldoterc"), QStringLiteral("SaldoTerc")},
        {QStringLiteral("Tfsaldotercent"), QStringLiteral("SaldoTerc")},
        {QStringLiteral("Tfsaldotercniif"), QStringLiteral("SaldoTercNIIF")},
        {QStringLiteral("Tfterceros"), QStringLiteral("Terceros")},
    };
    return nombres.value(claseVentana);
}

bool Exportador::filtrosEnEspanol(const QString &claseVentana)
{
    // Only these four window classes get the Spanish filter texts.
    return claseVentana == QLatin1String("Tfarticulos") ||
           claseVentana == QLatin1String("Tfactivos") ||
           claseVentana == QLatin1String("Tfciudades") || claseVentana == QLatin1String("Tfpaises");
}

// Gives the cell text for every format except Excel's typed cells. Null or invalid gives empty
// text; Money and Rate use their own toString; dates become yyyy/MM/dd; reals keep up to fifteen
// significant digits (0.1 stays 0.1, 1e20 shows as 1e+20); anything else uses QVariant's toString.
QString Exportador::textoCelda(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (esDinero(v))
        return v.value<Money>().toString();
    if (esTasa(v))
        return v.value<Rate>().toString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (esReal(v))
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool Exportador::esNumero(const QVariant &v)
{
    // Decides right alignment in HTML and RTF. A null cell is never a number, whatever its type.
    return !v.isNull() && (esDinero(v) || esTasa(v) || esEntero(v) || esReal(v));
}

QString Exportador::texto(const TablaExportacion &tabla, FormatoExportacion formato)
{
    switch (formato) {
    case FormatoExportacion::Texto:
    // The titles row comes first. Each data row is read up to the number of titles, with missing
    // cells left empty.
    case FormatoExportacion::Csv: {
        QString s = filaTexto(tabla.titulos, formato);
        for (const QVariantList &fila : tabla.filas) {
            QStringList celdas;
            for (int c = 0; c < tabla.titulos.size(); ++c)
                celdas << textoCelda(fila.value(c));
            s += filaTexto(celdas, formato);
        }
        return s;
    }
    case FormatoExportacion::Html:
        return html(tabla);
    case FormatoExportacion::Rtf:
        return rtf(tabla);
    // Excel gives an empty string here: its file is written only by guardarExcel.
    case FormatoExportacion::Excel:
        break;
    }
    return {};
}

// Every path ends in escribir or guardarExcel, and both throw when the file cannot be written.
void Exportador::guardar(const TablaExportacion &tabla, FormatoExportacion formato,
                         const QString &ruta)
{
    switch (formato) {
    case FormatoExportacion::Excel:
        guardarExcel(tabla, ruta);
        return;
    case FormatoExportacion::Csv:
        // The byte-order mark lets spreadsheets read the accents as UTF-8.
        escribir(ruta, QByteArray("\xEF\xBB\xBF") + texto(tabla, formato).toUtf8());
        return;
    case FormatoExportacion::Rtf:
        // Everything past ASCII is already escaped.
        escribir(ruta, texto(tabla, formato).toLatin1());
        return;
    default:
        // Text and HTML are written as UTF-8 without a byte-order mark; the HTML page declares its
        // own charset.
        escribir(ruta, texto(tabla, formato).toUtf8());
        return;
    }
}

// Writes one worksheet: bold titles in row 0 and data from row 1, each cell written by its type so
// the spreadsheet gets numbers and dates rather than text.
void Exportador::guardarExcel(const TablaExportacion &tabla, const QString &ruta)
{
    const QByteArray archivo = ruta.toUtf8();
    // The library receives the path as UTF-8. A null workbook means it could not be created.
    lxw_workbook *libro = workbook_new(archivo.constData());
    const auto fallo = [&ruta] {
        return std::runtime_error(
            QStringLiteral("No se pudo guardar el archivo %1").arg(ruta).toStdString());
    };
    if (!libro)
        throw fallo();
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format *negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format *dinero = workbook_add_format(libro);
    format_set_num_format(dinero, "#,##0.00");
    lxw_format *tasa = workbook_add_format(libro);
    format_set_num_format(tasa, "0.00##");
    lxw_format *fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "yyyy/mm/dd");

    for (int c = 0; c < tabla.titulos.size(); ++c) {
        const QByteArray t = tabla.titulos.at(c).toUtf8();
        worksheet_write_string(hoja, 0, lxw_col_t(c), t.constData(), negrita);
        const int ancho = tabla.anchos.value(c);
        // Uses the table's column width when it is positive, and 14 otherwise.
        worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), ancho > 0 ? ancho / 7.0 : 14.0,
                             nullptr);
    }
    for (int f = 0; f < tabla.filas.size(); ++f) {
        const QVariantList &fila = tabla.filas.at(f);
        const auto r = lxw_row_t(f + 1);
        for (int c = 0; c < tabla.titulos.size(); ++c) {
            const QVariant v = fila.value(c);
            const auto col = lxw_col_t(c);
            // Null or invalid cells are skipped and stay blank.
            if (v.isNull() || !v.isValid())
                continue;
            if (esDinero(v)) {
                // A workbook keeps numbers as binary floating point; amounts up to
                // fifteen digits come back exactly to the cent.
                worksheet_write_number(hoja, r, col, double(v.value<Money>().cents()) / 100.0,
                                       dinero);
            } else if (esTasa(v)) {
                // Rate counts ten-thousandths: 12345 units write 1.2345, and 15000 units show as
                // 1.50 under the 0.00## format.
                worksheet_write_number(hoja, r, col, double(v.value<Rate>().units()) / 10000.0,
                                       tasa);
            } else if (esEntero(v) || esReal(v)) {
                // Integers and reals go in as plain doubles, without a number format.
                worksheet_write_number(hoja, r, col, v.toDouble(), nullptr);
            } else if (v.metaType().id() == QMetaType::QDate && v.toDate().isValid()) {
                const QDate d = v.toDate();
                // Dates are written at midnight with the date format.
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
                worksheet_write_datetime(hoja, r, col, &dt, fecha);
            } else {
                // Everything else, an invalid date included, is written as textoCelda's text; an
                // invalid date gives an empty string.
                const QByteArray t = textoCelda(v).toUtf8();
                worksheet_write_string(hoja, r, col, t.constData(), nullptr);
            }
        }
    }
    // workbook_close writes the file and frees the workbook; a failure is known only at this
    // point.
    if (workbook_close(libro) != LXW_NO_ERROR)
        throw fallo();
}
