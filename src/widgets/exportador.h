#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What a grid hands over to be saved: the captions of its visible columns and, for
// each row, one value per column. A value is text, or Money, Rate, an integer or a
// date, which each format writes in its own way (a workbook keeps amounts as
// numbers; the text formats write them as users see them, "1.234.567,89").
struct TablaExportacion
{
    QString titulo;
    QStringList titulos;
    QList<int> anchos; // column widths in pixels; empty or 0: a standard width
    QList<QVariantList> filas;
};

// The five formats of "&Guardar selección", in the order of the save dialog's
// filters (1 to 5).
enum class FormatoExportacion
{
    Texto = 1,
    Csv,
    Html,
    Rtf,
    Excel
};

// Writes the selected rows of a grid in one of the five formats. No widgets: the
// grid builds the table, this class only writes it.
class Exportador
{
public:
    // "txt", "csv", "htm", "rtf", "xlsx".
    static QString extension(FormatoExportacion formato);
    // The format of a filter of the save dialog (1 to 5); nothing for another index.
    static std::optional<FormatoExportacion> formatoDeFiltro(int indice);
    // The chosen file name with ".ext" appended when its last characters, in any
    // case, are not the extension ("libro" -> "libro.csv", "LIBRO.CSV" unchanged,
    // "datos.txt" -> "datos.txt.csv").
    static QString completarNombre(const QString &archivo, FormatoExportacion formato);

    // The save dialog's filters, in Qt's form (joined with ";;"); the Spanish
    // captions serve the windows of articles, fixed assets, cities and countries.
    static QStringList filtros(bool enEspanol);
    static QString filtroDialogo(bool enEspanol);
    // The file name proposed by each window class ("Tfcuentas" -> "MantCuentas");
    // empty for a class without one.
    static QString nombrePorDefecto(const QString &claseVentana);
    // Whether the class shows the Spanish captions of the filters.
    static bool filtrosEnEspanol(const QString &claseVentana);

    // A cell as the text formats write it.
    static QString textoCelda(const QVariant &valor);
    // Whether a cell is a number (aligned right, a number in a workbook).
    static bool esNumero(const QVariant &valor);

    // The whole file of a text format (every format but Excel).
    static QString texto(const TablaExportacion &tabla, FormatoExportacion formato);
    // Writes the file; a file that cannot be written throws std::runtime_error with
    // the message users see.
    static void guardar(const TablaExportacion &tabla, FormatoExportacion formato,
                        const QString &ruta);

private:
    static void guardarExcel(const TablaExportacion &tabla, const QString &ruta);
};
