/*
 * Tests the data grid against real rows of the demo database. The `Rejilla` fixture inserts five
 * accounts with exact decimal amounts, opens a dataset limited to them, and shows them in a window
 * next to a line edit that can take the focus. The tests cover footer sums under filtering and
 * editing, sorting by title clicks, column widths across a refresh, type-ahead on an injected
 * clock, popup actions that act only while the grid has the focus, cut, paste and delete, saving
 * the selected rows in each format through a dialog that answers on cue, and printing through a
 * replaced preview hook. The last test uses the full account table to check that rows arrive in
 * packets as the user scrolls.
 */
#include "libroexcel.h"
#include "ventanaprueba.h"

#include "data/impresion.h"

#include "data/money.h"
#include "widgets/impresionrejilla.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace prueba {

// A window whose class has a name of its own for "&Guardar selección" and the
// Spanish filters.
class Tfpaises : public QWidget
{
    Q_OBJECT
};

} // namespace prueba

namespace {

// The open is not checked, so a missing file reads as an empty string and the comparison fails
// instead of crashing.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Five accounts of their own, with amounts a binary sum would get wrong.
class Rejilla : public ConBaseDemo
{
protected:
    void SetUp() override
    {
        ConBaseDemo::SetUp();
        // Amounts go in as decimal strings cast to numeric(15,2), so they are stored exactly: 0.10
        // + 0.20 must come out as 0.30, with no binary rounding.
        const QList<std::tuple<QString, QString, QString>> cuentas{
            {"99990101", "Primera cuenta", "0.10"},
            {"99990102", "Segunda, con \"comillas\"", "0.20"},
            {"99990103", "Tercera ñandú", "1234567890123.45"},
            {"99990104", "Cuarta", "-0.01"},
            {"99990105", "Quinta", "0.01"}};
        for (const auto &[cod, nom, base] : cuentas)
            sql(QStringLiteral("insert into cuentas (cuen_cod, cuen_nom, cuen_basemin) "
                               "values (:c, :n, cast(:b as numeric(15,2)))"),
                {{QStringLiteral("c"), cod},
                 {QStringLiteral("n"), nom},
                 {QStringLiteral("b"), base}});
        // The "starting with '999901'" condition keeps only the five rows inserted here.
        ds.setConexion(Tfdm::kKelvara);
        ds.setCommandText(
            QStringLiteral("select cuen_cod, cuen_nom, cuen_basemin from cuentas "
                           "where cuen_cod starting with '999901' order by cuen_cod"));
        ds.open();
        lay->addWidget(otro);
        lay->addWidget(rejilla);
        rejilla->setDataset(&ds);
        // Three columns. The name column's footer shows the text "Total" and the base column's
        // footer shows a sum.
        rejilla->setColumnas({{QStringLiteral("CUEN_COD"), QStringLiteral("Código")},
                              {QStringLiteral("CUEN_NOM"),
                               QStringLiteral("Nombre"),
                               0,
                               false,
                               false,
                               {},
                               false,
                               ColumnaRejilla::Pie::Texto,
                               QStringLiteral("Total")},
                              {QStringLiteral("CUEN_BASEMIN"),
                               QStringLiteral("Base"),
                               0,
                               false,
                               false,
                               {},
                               false,
                               ColumnaRejilla::Pie::Suma}});
        ventana.resize(700, 400);
        ventana.show();
    }

    void TearDown() override
    {
        // The dataset is closed before the base fixture tears down.
        ds.close();
        ConBaseDemo::TearDown();
    }

    // `ds` is declared before `ventana`, so it is destroyed after it. `ventana` deletes `lay`,
    // `otro` and `rejilla` as its Qt children, so the grid is gone before the dataset it points
    // at.
    ClientDataSet ds;
    QWidget ventana;
    QVBoxLayout *lay = new QVBoxLayout(&ventana);
    QLineEdit *otro = new QLineEdit(&ventana);
    RejillaDatos *rejilla = new RejillaDatos(&ventana);
};

TEST_F(Rejilla, FooterSumsTheRowsShownExactlyToTheCent)
{
    // 0.10 + 0.20 + 1234567890123.45 − 0.01 + 0.01 = 1234567890123.75, which is 123456789012375
    // cents. The footer shows it with dot thousands and a decimal comma.
    EXPECT_EQ(rejilla->valorPie(2).value<Money>(), Money::fromCents(123456789012375));
    EXPECT_EQ(rejilla->textoPie(2), u"1.234.567.890.123,75");
    EXPECT_EQ(rejilla->textoPie(1), u"Total");

    // The filter row narrows the rows and the sum follows them.
    rejilla->setFiltrosVisibles(true);
    rejilla->setFiltroColumna(1, QStringLiteral("TA")); // Primera cuenta, Cuarta, Quinta
    EXPECT_EQ(rejilla->modelo()->rowCount(), 3);
    // The match ignores case, since "TA" finds the lowercase "ta". The sum is 0.10 − 0.01 + 0.01 =
    // 0.10, which is 10 cents.
    EXPECT_EQ(rejilla->valorPie(2).value<Money>(), Money::fromCents(10));
    // Hiding the filter row shows every row again.
    rejilla->setFiltrosVisibles(false);
    EXPECT_EQ(rejilla->modelo()->rowCount(), 5);

    // An edit through the dataset is summed at once.
    ds.fijar(0, QStringLiteral("CUEN_BASEMIN"), QVariant::fromValue(Money::fromCents(1)));
    // Row 0 goes from 0.10 to 0.01, so the total is 123456789012375 − 10 + 1 = 123456789012366.
    EXPECT_EQ(rejilla->valorPie(2).value<Money>(), Money::fromCents(123456789012366));
}

TEST_F(Rejilla, TitleClicksSortTheLoadedRowsByOneOrSeveralColumns)
{
    QHeaderView *h = rejilla->vista()->horizontalHeader();
    // Returns the last digit of each code in the model's current order.
    const auto codigos = [this] {
        QStringList r;
        for (int f = 0; f < rejilla->modelo()->rowCount(); ++f)
            r << rejilla->modelo()->valor(f, 0).toString().right(1);
        return r;
    };
    emit h->sectionClicked(2); // by amount, ascending
    EXPECT_EQ(codigos(), (QStringList{"4", "5", "1", "2", "3"}));
    emit h->sectionClicked(2); // again: descending
    EXPECT_EQ(codigos(), (QStringList{"3", "2", "1", "5", "4"}));

    // Equal names sorted by a second column in its own direction.
    ds.fijar(0, QStringLiteral("CUEN_NOM"), QStringLiteral("Igual"));
    ds.fijar(4, QStringLiteral("CUEN_NOM"), QStringLiteral("Igual"));
    // Dataset rows 0 and 4 are the codes ending in 1 and 5. By name the order is Cuarta, Igual,
    // Igual, Segunda, Tercera, and the tie is broken by code descending, 5 before 1, which gives
    // 4, 5, 1, 2, 3.
    rejilla->modelo()->ordenar({{1, Qt::AscendingOrder}, {0, Qt::DescendingOrder}});
    EXPECT_EQ(codigos(), (QStringList{"4", "5", "1", "2", "3"}));
}

TEST_F(Rejilla, ColumnsKeepTheirWidthsAcrossARefresh)
{
    QHeaderView *h = rejilla->vista()->horizontalHeader();
    EXPECT_EQ(h->count(), 3); // the columns given, not every field of the open dataset
    h->resizeSection(1, 250);
    // A refresh reloads the rows but must leave the column count and the width set by hand alone.
    ds.refresh();
    EXPECT_EQ(h->count(), 3);
    EXPECT_EQ(h->sectionSize(1), 250);
    EXPECT_EQ(rejilla->modelo()->rowCount(), 5);
}

TEST_F(Rejilla, TypeAheadLooksInTheCurrentColumnAndRestartsAfterTheTimeOut)
{
    qint64 ahora = 0;
    // The grid reads time from this lambda, and `ahora` is captured by reference, so the test
    // moves the clock between keys.
    rejilla->setReloj([&ahora] { return ahora; });
    rejilla->setDuracionBusqueda(2000);
    // The current column is column 1, the name, so type-ahead searches names.
    rejilla->vista()->setCurrentIndex(rejilla->modelo()->index(0, 1));
    rejilla->teclear(QStringLiteral("t"));
    EXPECT_EQ(rejilla->filaActual(), 2); // Tercera
    ahora = 1500;
    rejilla->teclear(QStringLiteral("x"));
    EXPECT_EQ(rejilla->filaActual(), 2); // "tx" finds nothing: stays
    // 4000 − 1500 = 2500, which is more than 2000, so the text restarts as "q".
    ahora = 4000;
    rejilla->teclear(QStringLiteral("q"));
    EXPECT_EQ(rejilla->filaActual(), 4); // afresh: Quinta
}

TEST_F(Rejilla, PopupItemsActOnlyOnTheGridThatHoldsTheFocus)
{
    QApplication::clipboard()->clear();
    // With the focus on the line edit, each action below must do nothing.
    otro->setFocus();
    rejilla->accion(RejillaDatos::Accion::SeleccionarTodo)->trigger();
    EXPECT_TRUE(rejilla->filasSeleccionadas().isEmpty());
    rejilla->accion(RejillaDatos::Accion::Copiar)->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // An answer is queued. The count staying at 1 shows that Guardar never asked for a file
    // dialog.
    mensajes.responderArchivo(QStringLiteral("/tmp/no-debe-escribirse"));
    rejilla->accion(RejillaDatos::Accion::Guardar)->trigger();
    EXPECT_EQ(mensajes.archivos.size(), 1); // no dialog was asked for

    rejilla->vista()->setFocus();
    rejilla->accion(RejillaDatos::Accion::SeleccionarTodo)->trigger();
    EXPECT_EQ(rejilla->filasSeleccionadas(), (QList<int>{0, 1, 2, 3, 4}));
    rejilla->vista()->clearSelection();
    rejilla->vista()->selectionModel()->select(
        rejilla->modelo()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rejilla->accion(RejillaDatos::Accion::Copiar)->trigger();
    // Copying puts tab-separated text on the clipboard and also a text/csv part with CRLF, where
    // the amount is quoted because of its decimal comma.
    EXPECT_EQ(QApplication::clipboard()->text(), u"99990104\tCuarta\t-0,01");
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/csv")),
              QByteArray("99990104,Cuarta,\"-0,01\"\r\n"));

    // The captions, in order; the editable grids print through a preview.
    QStringList textos;
    for (QAction *a : rejilla->menu()->actions())
        textos << a->text();
    // An empty caption is the separator. An editable grid adds cut, paste and delete, and shows
    // "Vista preliminar" where the read-only grid shows "Imprimir".
    EXPECT_EQ(textos, (QStringList{"&Copiar", "Se&lecccionar todo", "", "&Imprimir",
                                   "&Guardar selección"}));
    rejilla->setEditable(true);
    textos.clear();
    for (QAction *a : rejilla->menu()->actions())
        textos << a->text();
    EXPECT_EQ(textos, (QStringList{"Cor&tar", "&Copiar", "&Pegar", "&Borrar", "Se&lecccionar todo",
                                   "", "&Vista preliminar", "&Guardar selección"}));
}

TEST_F(Rejilla, EditableGridsCutPasteAndDeleteThroughTheDataset)
{
    rejilla->setEditable(true);
    rejilla->vista()->setFocus();
    rejilla->vista()->setCurrentIndex(rejilla->modelo()->index(1, 1));
    // Pasting starts at the current cell, row 1 in the name column, and fills to the right. The
    // name comes first, then the base, where "7,50" is read as 750 cents.
    QApplication::clipboard()->setText(QStringLiteral("Nuevo nombre\t7,50"));
    rejilla->accion(RejillaDatos::Accion::Pegar)->trigger();
    EXPECT_EQ(ds.texto(1, QStringLiteral("CUEN_NOM")), u"Nuevo nombre");
    EXPECT_EQ(ds.valor(1, QStringLiteral("CUEN_BASEMIN")).value<Money>(), Money::fromCents(750));

    rejilla->vista()->selectionModel()->select(rejilla->modelo()->index(4, 0),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    // Deletes the row that is selected only, row 4.
    rejilla->accion(RejillaDatos::Accion::Borrar)->trigger();
    EXPECT_EQ(ds.count(), 4);
    EXPECT_TRUE(ds.hayCambios()); // pending until the window applies it

    // A window that gives pasting its own meaning gets the clipboard instead.
    QString pegado;
    // Once `alPegar` is set, it receives the clipboard's mime data when Pegar is triggered.
    rejilla->alPegar = [&pegado](RejillaDatos &, const QMimeData &m) { pegado = m.text(); };
    rejilla->accion(RejillaDatos::Accion::Pegar)->trigger();
    EXPECT_EQ(pegado, u"Nuevo nombre\t7,50");
}

// Two rows selected out of five, saved in each format through the popup item.
TEST_F(Rejilla, SavesOnlyTheSelectedRowsInEachFormat)
{
    QTemporaryDir dir;
    // Lets the test pick the filter index the save dialog reports. It replaces the fixture's
    // `mensajes` until the end of the test.
    MensajesConFiltro dialogo;
    Mensajes::instalar(&dialogo);
    rejilla->vista()->setFocus();
    // Rows 1 and 3 are the codes ending in 02 and 04.
    for (const int f : {1, 3})
        rejilla->vista()->selectionModel()->select(rejilla->modelo()->index(f, 0),
                                                   QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);

    // Sets the filter, queues the chosen path and triggers the popup item, which consumes that
    // answer.
    const auto guardar = [&](int filtro, const QString &nombre) {
        dialogo.filtro = filtro;
        dialogo.responderArchivo(dir.filePath(nombre));
        rejilla->accion(RejillaDatos::Accion::Guardar)->trigger();
    };
    guardar(1, QStringLiteral("sel"));
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("sel.txt"))),
              u"Código\tNombre\tBase\r\n"
              u"99990102\tSegunda, con \"comillas\"\t0,20\r\n"
              u"99990104\tCuarta\t-0,01\r\n");
    guardar(2, QStringLiteral("sel")); // no extension: ".csv" is added
    QFile csv(dir.filePath(QStringLiteral("sel.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().startsWith("\xEF\xBB\xBF")); // UTF-8, said so
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("sel.csv"))),
              u"Código,Nombre,Base\r\n"
              u"99990102,\"Segunda, con \"\"comillas\"\"\",\"0,20\"\r\n"
              u"99990104,Cuarta,\"-0,01\"\r\n");
    // A name ending in ".HTM" is kept because the extension check ignores case. The three `<tr>`
    // are one title row and two data rows.
    guardar(3, QStringLiteral("sel.HTM"));
    const QString html = leer(dir.filePath(QStringLiteral("sel.HTM")));
    EXPECT_EQ(html.count(u"<tr>"), 3);
    EXPECT_TRUE(html.contains(u"<td>99990102</td><td>Segunda, con &quot;comillas&quot;</td>"
                              u"<td align=\"right\">0,20</td>"));
    EXPECT_TRUE(html.contains(u"<td>Cuarta</td>"));
    EXPECT_FALSE(html.contains(u"Primera"));
    guardar(4, QStringLiteral("sel"));
    const QString rtf = leer(dir.filePath(QStringLiteral("sel.rtf")));
    EXPECT_EQ(rtf.count(u"\\row"), 3);
    EXPECT_TRUE(rtf.contains(u"Segunda, con \"comillas\"\\cell"));
    EXPECT_TRUE(rtf.contains(u"\\qr -0,01\\cell"));
    EXPECT_FALSE(rtf.contains(u"Tercera"));

    if (LibroExcel::hayUnzip()) {
        guardar(5, QStringLiteral("sel"));
        const LibroExcel libro = LibroExcel::leer(dir.filePath(QStringLiteral("sel.xlsx")));
        ASSERT_TRUE(libro.valido) << libro.error.toStdString();
        EXPECT_EQ(libro.celda(QStringLiteral("A1")), u"Código");
        EXPECT_EQ(libro.celda(QStringLiteral("B2")), u"Segunda, con \"comillas\"");
        // 0.20 reads back as "0.2" because the workbook stores it as a number.
        EXPECT_EQ(libro.celda(QStringLiteral("C2")), u"0.2");
        EXPECT_EQ(libro.celda(QStringLiteral("A3")), u"99990104");
        EXPECT_EQ(libro.celda(QStringLiteral("C3")), u"-0.01");
        // Only the two selected rows are written, so row 4 of the sheet is empty.
        EXPECT_TRUE(libro.celda(QStringLiteral("A4")).isEmpty());
    }

    // A cancelled dialog writes nothing.
    const int antes = int(QDir(dir.path()).entryList(QDir::Files).size());
    rejilla->accion(RejillaDatos::Accion::Guardar)->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), antes);
    // Puts the fixture's message handler back so later tests use it again.
    Mensajes::instalar(&mensajes);
}

TEST_F(Rejilla, SaveDialogProposesTheWindowsNameAndFilters)
{
    prueba::Tfpaises paises;
    rejilla->setParent(&paises);
    // The name comes from the class of the window the grid is parented to, until
    // `setNombreArchivo` overrides it.
    EXPECT_EQ(rejilla->nombreArchivo(), u"Paises");
    EXPECT_TRUE(rejilla->filtrosEnEspanol());
    rejilla->setNombreArchivo(QStringLiteral("Otro"));
    EXPECT_EQ(rejilla->nombreArchivo(), u"Otro");
    // The grid goes back to `ventana` so the fixture's window owns and deletes it.
    rejilla->setParent(&ventana);
}

TEST_F(Rejilla, PrintFitsTheColumnsToThePageWidth)
{
    // Widths scale in proportion: 500 in total stretched to 1000 doubles each one, giving 200, 600
    // and 200.
    const QList<qreal> anchos = ImpresionRejilla::ajustarAnchos({100, 300, 100}, 1000);
    EXPECT_DOUBLE_EQ(anchos.at(0) + anchos.at(1) + anchos.at(2), 1000);
    EXPECT_DOUBLE_EQ(anchos.at(1), 600);
    EXPECT_EQ(ImpresionRejilla::encabezado(3), u"Page. 3");

    // The print item goes to the preview with every row and the window's title.
    QTemporaryDir dir;
    int paginas = 0;
    QString titulo;
    int filas = 0;
    // A reference to a shared hook. It is saved here and restored below so other tests keep the
    // real preview.
    auto &presentador = RejillaDatos::presentadorVistaPrevia();
    const auto anterior = presentador;
    // Instead of showing a preview, the hook records the title and row count and prints to a PDF
    // to count the pages.
    presentador = [&](ImpresionRejilla &imp, QWidget *) {
        titulo = imp.titulo;
        filas = int(imp.filas.size());
        QPdfWriter pdf(dir.filePath(QStringLiteral("r.pdf")));
        paginas = imp.imprimir(&pdf);
    };
    ventana.setWindowTitle(QStringLiteral("Cuentas de prueba"));
    rejilla->vista()->setFocus();
    rejilla->accion(RejillaDatos::Accion::Imprimir)->trigger();
    // Restored right after the trigger, before any expectation, so a failing check still leaves
    // the hook restored.
    presentador = anterior;
    EXPECT_EQ(titulo, u"Cuentas de prueba");
    EXPECT_EQ(filas, 5);
    EXPECT_EQ(paginas, 1);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("r.pdf"))).size(), 0);
}

TEST_F(ConBaseDemo, GridFetchesPacketsAsTheUserScrolls)
{
    ClientDataSet datos;
    datos.setConexion(Tfdm::kKelvara);
    // The dataset fetches 100 rows at a time.
    datos.setPacketRecords(100);
    datos.setCommandText(
        QStringLiteral("select cuen_cod, cuen_nom from cuentas order by cuen_cod"));
    datos.open();
    RejillaDatos rejilla;
    rejilla.setDataset(&datos);
    rejilla.resize(500, 300);
    rejilla.show();
    procesar();
    EXPECT_EQ(rejilla.modelo()->rowCount(), 100);
    QScrollBar *barra = rejilla.vista()->verticalScrollBar();
    // Scrolling to the bottom asks for the next packet, bringing the model to 200 rows.
    barra->setValue(barra->maximum());
    procesar();
    EXPECT_EQ(rejilla.modelo()->rowCount(), 200);
    EXPECT_FALSE(datos.todoTraido());
    barra->setValue(barra->maximum() / 2); // scrolling back asks for nothing
    procesar();
    EXPECT_EQ(rejilla.modelo()->rowCount(), 200);

    // Selecting all and printing take every row, not only the loaded ones.
    rejilla.seleccionarTodo();
    EXPECT_TRUE(datos.todoTraido());
    EXPECT_EQ(rejilla.filasSeleccionadas().size(), datos.count());
    // The print job built from the grid takes every dataset row, and the demo table has more than
    // 2500 of them.
    ImpresionRejilla impresion(rejilla);
    EXPECT_EQ(impresion.filas.size(), datos.count());
    EXPECT_GT(datos.count(), 2500);
}

} // namespace

#include "rejilladatos_test.moc"
