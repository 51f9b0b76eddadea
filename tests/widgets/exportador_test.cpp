/*
 * Tests the table exporter, the search statement builder and the type-ahead buffer as plain
 * functions, with no window involved. The parameterised cases and the filter test check how the
 * one-based filter index chosen in the save dialog becomes a format and a final file name.
 * `tablaDificil` supplies cells full of separators, quotes, braces, backslashes, tabs and markup,
 * and each text format must keep them intact. The workbook test reads the written .xlsx back
 * through `LibroExcel` and is skipped when the `unzip` tool is missing. The search test checks
 * that typed text only ever reaches the SQL as a bound, escaped parameter.
 */
#include "libroexcel.h"

#include "data/impresion.h"

#include "data/money.h"
#include "widgets/busquedaincremental.h"
#include "widgets/consultabusqueda.h"
#include "widgets/exportador.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// --- File names of "&Guardar selección" ------------------------------------

struct CasoNombre
{
    // The path typed into the save dialog, the filter index the dialog reports, and the path the
    // file is expected to be written to.
    const char *elegido;
    int filtro;
    const char *guardado;
};

// Lets gtest show a failing case by its path and filter instead of by raw bytes.
void PrintTo(const CasoNombre &c, std::ostream *os)
{
    *os << c.elegido << " filtro " << c.filtro;
}

class NombreArchivo : public ::testing::TestWithParam<CasoNombre>
{
};

TEST_P(NombreArchivo, AppendsTheExtensionUnlessTheNameEndsInIt)
{
    const CasoNombre c = GetParam();
    // `formatoDeFiltro` returns an optional, and the ASSERT stops the test before an empty one is
    // dereferenced.
    const auto formato = Exportador::formatoDeFiltro(c.filtro);
    ASSERT_TRUE(formato);
    EXPECT_EQ(Exportador::completarNombre(QString::fromUtf8(c.elegido), *formato),
              QString::fromUtf8(c.guardado));
}

// The extension is compared without regard to case, and a different extension is kept with the
// right one appended: "datos.txt" with filter 2 becomes "datos.txt.csv". Filters 1 to 5 give txt,
// csv, htm, rtf and xlsx.
INSTANTIATE_TEST_SUITE_P(Casos, NombreArchivo,
                         ::testing::Values(CasoNombre{"/tmp/Libro", 2, "/tmp/Libro.csv"},
                                           CasoNombre{"/tmp/LIBRO.CSV", 2, "/tmp/LIBRO.CSV"},
                                           CasoNombre{"/tmp/libro.Csv", 2, "/tmp/libro.Csv"},
                                           CasoNombre{"/tmp/datos.txt", 2, "/tmp/datos.txt.csv"},
                                           CasoNombre{"/tmp/MantCuentas", 1,
                                                      "/tmp/MantCuentas.txt"},
                                           CasoNombre{"/tmp/tabla", 3, "/tmp/tabla.htm"},
                                           CasoNombre{"/tmp/tabla.RTF", 4, "/tmp/tabla.RTF"},
                                           CasoNombre{"/tmp/libro.xls", 5, "/tmp/libro.xls.xlsx"},
                                           CasoNombre{"/tmp/libro.XLSX", 5, "/tmp/libro.XLSX"}));

TEST(Exportador, FiltersAndDefaultNamesFollowTheWindowClass)
{
    // Indexes are one-based over five filters, so 0 and 6 give no format.
    EXPECT_FALSE(Exportador::formatoDeFiltro(0));
    EXPECT_FALSE(Exportador::formatoDeFiltro(6));
    // The default name is chosen from the window class name, and a class with no entry gets an
    // empty name.
    EXPECT_EQ(Exportador::nombrePorDefecto(QStringLiteral("Tfcuentas")), u"MantCuentas");
    EXPECT_EQ(Exportador::nombrePorDefecto(QStringLiteral("Tfterceros")), u"Terceros");
    EXPECT_EQ(Exportador::nombrePorDefecto(QStringLiteral("Tfbuscconcepto")), u"BusCierreAnual");
    EXPECT_EQ(Exportador::nombrePorDefecto(QStringLiteral("Tfpuc")), u"PlanUnico");
    EXPECT_TRUE(Exportador::nombrePorDefecto(QStringLiteral("Tfotra")).isEmpty());

    // The filters are joined with ";;", the separator QFileDialog expects in a filter string.
    EXPECT_EQ(Exportador::filtroDialogo(false),
              u"Text files (*.txt);;Comma separated values (*.csv);;HTML file (*.htm);;"
              u"Rich Text Format (*.rtf);;Microsoft Excel Workbook (*.xlsx)");
    // Whether the Spanish filter captions are used is also decided per window class.
    EXPECT_TRUE(Exportador::filtrosEnEspanol(QStringLiteral("Tfciudades")));
    EXPECT_FALSE(Exportador::filtrosEnEspanol(QStringLiteral("Tfcuentas")));
    EXPECT_EQ(Exportador::filtros(true).first(), u"Archivo texto (*.txt)");
}

// --- Cells the formats must not break on ------------------------------------

TablaExportacion tablaDificil()
{
    TablaExportacion t;
    t.titulo = QStringLiteral("Prueba");
    t.titulos = {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Valor")};
    // The first row has a comma, doubled quotes, braces, a backslash and an HTML tag. The second
    // has a tab. The amounts are a large positive value and a small negative one.
    t.filas = {{QStringLiteral("1105"), QStringLiteral("Caja, \"general\" {ñ} \\ <b>"),
                QVariant::fromValue(Money::fromCents(123456789))},
               {QStringLiteral("2205"), QStringLiteral("Línea\tdos"),
                QVariant::fromValue(Money::fromCents(-5))}};
    return t;
}

TEST(Exportador, TextFormatsKeepCellsApart)
{
    const TablaExportacion t = tablaDificil();
    // CSV quotes any cell that contains a comma or a quote and doubles the quotes inside it.
    // Amounts are written with dot thousands and a decimal comma, so they always contain a comma
    // and are always quoted. The tab is left unquoted, and lines end in CRLF.
    EXPECT_EQ(Exportador::texto(t, FormatoExportacion::Csv),
              u"Código,Nombre,Valor\r\n"
              u"1105,\"Caja, \"\"general\"\" {ñ} \\ <b>\",\"1.234.567,89\"\r\n"
              u"2205,Línea\tdos,\"-0,05\"\r\n");
    // Plain text quotes nothing, so a tab inside a cell becomes a space to keep the columns apart.
    EXPECT_EQ(Exportador::texto(t, FormatoExportacion::Texto),
              u"Código\tNombre\tValor\r\n"
              u"1105\tCaja, \"general\" {ñ} \\ <b>\t1.234.567,89\r\n"
              u"2205\tLínea dos\t-0,05\r\n");

    const QString html = Exportador::texto(t, FormatoExportacion::Html);
    EXPECT_TRUE(html.contains(u"<th>Código</th>"));
    // HTML escapes quotes and angle brackets, leaves braces and backslashes as they are, and
    // right-aligns amounts.
    EXPECT_TRUE(html.contains(u"<td>Caja, &quot;general&quot; {ñ} \\ &lt;b&gt;</td>"));
    EXPECT_TRUE(html.contains(u"<td align=\"right\">1.234.567,89</td>"));

    const QString rtf = Exportador::texto(t, FormatoExportacion::Rtf);
    EXPECT_TRUE(rtf.startsWith(u"{\\rtf1"));
    EXPECT_TRUE(rtf.contains(u"\\b C\\u243?digo\\b0\\cell"));
    EXPECT_TRUE(rtf.contains(u"Caja, \"general\" \\{\\u241?\\} \\\\ <b>\\cell"));
    EXPECT_TRUE(rtf.contains(u"\\qr 1.234.567,89\\cell"));
    EXPECT_EQ(rtf.count(u"\\row"), 3);
    // Only ASCII reaches the file.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80);
}

TEST(Exportador, WorkbookKeepsAmountsAsNumbersAndTextAsText)
{
    if (!LibroExcel::hayUnzip())
        GTEST_SKIP() << "sin la herramienta unzip";
    QTemporaryDir dir;
    TablaExportacion t = tablaDificil();
    // Only the first row gets a date, so there is no D3 cell to read back.
    t.titulos << QStringLiteral("Fecha");
    t.filas[0] << QDate(2026, 1, 31);
    const QString ruta = dir.filePath(QStringLiteral("libro.xlsx"));
    Exportador::guardar(t, FormatoExportacion::Excel, ruta);

    const LibroExcel libro = LibroExcel::leer(ruta);
    ASSERT_TRUE(libro.valido) << libro.error.toStdString();
    EXPECT_EQ(libro.celda(QStringLiteral("A1")), u"Código");
    EXPECT_EQ(libro.celda(QStringLiteral("B2")), u"Caja, \"general\" {ñ} \\ <b>");
    // Amounts are stored as plain numbers with a decimal point, not as the formatted text the
    // other formats write.
    EXPECT_EQ(libro.celda(QStringLiteral("C2")), u"1234567.89");
    EXPECT_EQ(libro.celda(QStringLiteral("C3")), u"-0.05");
    EXPECT_EQ(libro.celda(QStringLiteral("B3")), u"Línea\tdos");
    // A date is a day number: 2026-01-31 is day 46053 since 1899-12-30.
    EXPECT_EQ(libro.celda(QStringLiteral("D2")), u"46053");
    EXPECT_TRUE(libro.esNumero(QStringLiteral("C2")));
    EXPECT_FALSE(libro.esNumero(QStringLiteral("A2")));
}

TEST(Exportador, UnwritableFileIsReported)
{
    for (const FormatoExportacion f : {FormatoExportacion::Texto, FormatoExportacion::Excel}) {
        try {
            // The parent directory does not exist. The text path and the workbook path must both
            // throw `runtime_error` with the same message.
            Exportador::guardar(tablaDificil(), f, QStringLiteral("/no/existe/libro"));
            ADD_FAILURE() << "no falló";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      u"No se pudo guardar el archivo /no/existe/libro");
        }
    }
}

// --- The search statement ---------------------------------------------------

TEST(ConsultaBusqueda, TypedTextIsAlwaysBoundAndMatchedLiterally)
{
    ConsultaBusqueda c;
    c.base = QStringLiteral("select * from cuentas ");
    c.columnaActiva = QStringLiteral("CUEN_ACTIVA");

    // The typed text holds %, _, a quote and a backslash, all of which are special in a LIKE
    // pattern or in SQL.
    const auto s =
        c.construir({QStringLiteral("cuen_nom"), QStringLiteral("5%_d'x\\"), true, false});
    EXPECT_EQ(s.sql, u"select * from cuentas where upper(cuen_nom) like "
                     u"upper(cast(:texto as varchar(12))) escape '\\' and CUEN_ACTIVA = :activo "
                     u"order by cuen_nom");
    EXPECT_EQ(s.parametros.value(QStringLiteral("texto")).toString(), u"%5\\%\\_d'x\\\\%");
    EXPECT_EQ(s.parametros.value(QStringLiteral("activo")).toString(), u"S");

    // With both flags flipped, the text is a >= bound, cast to varchar(2) for "11", and the
    // CUEN_ACTIVA condition is gone.
    const auto desde = c.construir({QStringLiteral("cuen_cod"), QStringLiteral("11"), false, true});
    EXPECT_EQ(desde.sql, u"select * from cuentas where upper(cuen_cod) >= "
                         u"upper(cast(:texto as varchar(2))) order by cuen_cod");

    // Empty text adds no where clause at all.
    EXPECT_EQ(c.construir({QStringLiteral("cuen_nom"), {}, false, true}).sql,
              u"select * from cuentas order by cuen_nom");
    // `inicial` keeps only the active-account condition and orders by the given column.
    EXPECT_EQ(c.inicial(QStringLiteral("cuen_cod")).sql,
              u"select * from cuentas where CUEN_ACTIVA = :activo order by cuen_cod");
}

// --- Type-ahead --------------------------------------------------------------

TEST(BusquedaIncremental, TextStartsAfreshAfterTheTimeOut)
{
    BusquedaIncremental b;
    // Each gap is measured from the previous keystroke, and a gap equal to the duration still
    // continues the text.
    b.setDuracion(2000);
    EXPECT_EQ(b.teclear(QStringLiteral("c"), 10'000), u"c");
    EXPECT_EQ(b.teclear(QStringLiteral("a"), 11'000), u"ca");
    EXPECT_EQ(b.teclear(QStringLiteral("j"), 13'000), u"caj"); // exactly the time-out: goes on
    EXPECT_EQ(b.teclear(QStringLiteral("b"), 15'001), u"b");   // past it: afresh
}

} // namespace
