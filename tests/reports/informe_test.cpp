/*
 * Drives report requests for the voucher types catalog from a small window through
 * ejecutar_informe and exportar_informe. It checks the result code, the range boxes, window and
 * notice visibility, the messages shown and the previews kept. The LlamadaInforme fixture replaces
 * the printer list and the setup dialog's modal run with hooks, so each test picks the dialog's
 * answer through eleccion and can count dialogs. The fixture also gathers exceptions sent to the
 * application handler into errores. Further tests read rows from a ClientDataSet, write every file
 * format and read it back, and render template and voucher reports to check that no texts overlap
 * and that totals align.
 */
#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/datosprincipal.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "reports/motor/informe.h"
#include "reports/motor/salidas.h"
#include "reports/motor/tdtsetupform.h"
#include "reports/motor/tformmypreview.h"
#include "support/pruebainformes.h"
#include "widgets/aplicacion.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Texts the tests expect the flow to show through mensajes.
const QString kSinDatos = QStringLiteral("No hay datos que cumplan con los rangos indicados.");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// A report window as the catalog windows build it: two range boxes, a notice
// and a title.
struct Ventana
{
    // The window starts shown and the notice hidden, so a later false isVisible proves that the
    // run closed the window or kept the notice hidden.
    Ventana()
    {
        auto *lay = new QVBoxLayout(&w);
        desde = new QLineEdit(&w);
        hasta = new QLineEdit(&w);
        aviso = new QWidget(&w);
        aviso->hide();
        lay->addWidget(desde);
        lay->addWidget(hasta);
        lay->addWidget(aviso);
        w.show();
    }
    // Parent of the three widgets, which are deleted with it; requests point their ventana here.
    QWidget w;
    QLineEdit *desde;
    QLineEdit *hasta;
    QWidget *aviso;
};

class LlamadaInforme : public PruebaConInformes
{
protected:
    // Base setup runs first; the hooks then offer a single Laser printer and route each setup
    // dialog through eleccion, counting it in dialogos.
    void SetUp() override
    {
        PruebaConInformes::SetUp();
        // Exceptions passed to the application handler are kept as text in errores so tests can
        // check them.
        Aplicacion::setManejador([this](const std::exception &e) { errores << e.what(); });
        SistemaReporte::proveedor_impresoras = [] {
            return QList<SistemaReporte::Impresora>{{QStringLiteral("Laser"), QString()}};
        };
        TdtSetupForm::ejecutar_modal = [this](TdtSetupForm &d) {
            ++dialogos;
            return eleccion(d);
        };
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        Aplicacion::setManejador(nullptr);
        PruebaConInformes::TearDown();
    }

    // The voucher types catalog, its range on the type code.
    PeticionInforme peticion(Ventana &v)
    {
        PeticionInforme p;
        p.ventana = &v.w;
        p.aviso = v.aviso;
        p.rangos = {{v.desde, v.hasta}};
        // Captures the window by reference and reads the boxes only when called, so it sees the
        // values the flow writes into empty ranges; the Ventana must outlive every call.
        p.consultar = [&v] {
            return DatosReporte::desde(
                Comando(fdm->Kelvara())
                    .consultar(QStringLiteral(
                                   "select t.tico_cod, tico_nom, prco_pref, pref_numero, prco_auto "
                                   "from tipo_comprobante t, prefijos_conta p "
                                   "where t.tico_cod = p.tico_cod and t.tico_cod >= :desde "
                                   "and t.tico_cod <= :hasta order by t.tico_cod, prco_pref"),
                               {{QStringLiteral("desde"), v.desde->text()},
                                {QStringLiteral("hasta"), v.hasta->text()}}));
        };
        p.titulo_fijo = QStringLiteral("Tipos de comprobante y prefijos");
        // proyecto and reporte name the layout to load; an unknown project or report makes the run
        // fail, as a test below shows.
        p.proyecto = QStringLiteral("catalogos");
        p.reporte = QStringLiteral("Tipos");
        return p;
    }

    static std::function<int(TdtSetupForm &)> archivo(const QString &ruta, const QString &formato)
    {
        // Chooses file output, the target path and the format by its visible name, then confirms;
        // the tests then read the file at that path plus the format's extension.
        return [ruta, formato](TdtSetupForm &d) {
            d.FileRB->click();
            d.editFileName->setText(ruta);
            d.cboxFormat->setCurrentIndex(d.cboxFormat->findText(formato));
            d.bbtnOK->click();
            return d.result();
        };
    }

    int prefijos() const
    {
        // Same join as the catalog query without the range, so it equals the row count of a full 0
        // to ZZ run.
        return Comando(fdm->Kelvara())
            .escalar(QStringLiteral("select count(*) from tipo_comprobante t, prefijos_conta p "
                                    "where t.tico_cod = p.tico_cod"))
            .toInt();
    }

    // Default dialog answer; a test may replace it before running, and the hook reads it again on
    // each dialog.
    std::function<int(TdtSetupForm &)> eleccion = previsualizar;
    QStringList errores;
};

// Texts of every page in page order, for contains and equality checks.
QStringList todos(const DocumentoReporte &d)
{
    QStringList r;
    for (int p = 0; p < d.cantidad_paginas(); ++p)
        r << d.textos(p);
    return r;
}

TEST_F(LlamadaInforme, RangosVaciosCubrenTodoYLaVentanaCierra)
{
    Ventana v;
    PeticionInforme p = peticion(v);
    // Empty range boxes are filled with 0 and ZZ before the query, so the whole catalog is listed.
    EXPECT_EQ(ejecutar_informe(p), ResultadoInforme::Generado);
    EXPECT_EQ(v.desde->text(), QStringLiteral("0"));
    EXPECT_EQ(v.hasta->text(), QStringLiteral("ZZ"));
    ASSERT_EQ(vistas.size(), 1);
    const QStringList t = todos(vistas[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Comercializadora Andina Demo S.A.S."))); // NomCia
    EXPECT_TRUE(t.contains(QStringLiteral("Tipos de comprobante y prefijos")));     // Titulo
    EXPECT_TRUE(t.contains(QStringLiteral("Impreso por María Fernanda Rojas")));    // Usuario
    EXPECT_TRUE(t.contains(QStringLiteral("Nota de contabilidad")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cierre anual")));
    // The footer count must match a direct count of all prefix rows.
    EXPECT_TRUE(t.contains(QStringLiteral("Prefijos listados: %1").arg(prefijos())));
    EXPECT_FALSE(v.w.isVisible());
    EXPECT_FALSE(v.aviso->isVisible());
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

TEST_F(LlamadaInforme, SinDatosMuestraElMensajeYCierra)
{
    Ventana v;
    // No type code falls between X and XZ, so the query returns no rows.
    v.desde->setText(QStringLiteral("X"));
    v.hasta->setText(QStringLiteral("XZ"));
    PeticionInforme p = peticion(v);
    EXPECT_EQ(ejecutar_informe(p), ResultadoInforme::SinDatos);
    EXPECT_TRUE(mensajes.mostro(kSinDatos));
    // With no data the setup dialog never opens and nothing is previewed, yet the window still
    // closes.
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_FALSE(v.w.isVisible());
}

TEST_F(LlamadaInforme, CancelarNoGeneraNadaYLaVentanaCierra)
{
    // Clicking BitBtn1 ends the dialog with a result that ejecutar_informe reports as Cancelado.
    eleccion = [](TdtSetupForm &d) {
        d.BitBtn1->click();
        return d.result();
    };
    Ventana v;
    PeticionInforme p = peticion(v);
    EXPECT_EQ(ejecutar_informe(p), ResultadoInforme::Cancelado);
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_FALSE(v.w.isVisible());
}

TEST_F(LlamadaInforme, ExportarPideSuPropioDerecho)
{
    int exportadas = -1;
    {
        Ventana v;
        PeticionInforme p = peticion(v);
        p.exportar = [&](const DatosReporte &d) { exportadas = d.cantidad(); };
        // Without administrator rights the request for right 105 is refused with the access
        // message, and the window stays open.
        EXPECT_EQ(exportar_informe(p, 105), ResultadoInforme::Rechazado);
        EXPECT_TRUE(mensajes.mostro(kAccesoNegado));
        EXPECT_TRUE(v.w.isVisible());
        EXPECT_EQ(v.desde->text(), QString()); // nothing ran
        EXPECT_EQ(exportadas, -1);
    }
    // As administrator the same right is granted: all rows reach the exportar callback and no
    // setup dialog opens.
    principal->usuario_administrador = true;
    Ventana v;
    PeticionInforme p = peticion(v);
    p.exportar = [&](const DatosReporte &d) { exportadas = d.cantidad(); };
    EXPECT_EQ(exportar_informe(p, 105), ResultadoInforme::Exportado);
    EXPECT_EQ(exportadas, prefijos());
    EXPECT_EQ(dialogos, 0);
    EXPECT_FALSE(v.w.isVisible());
}

TEST_F(LlamadaInforme, UnProyectoQueFaltaSeReportaYLaVentanaQueda)
{
    Ventana v;
    PeticionInforme p = peticion(v);
    p.proyecto = QStringLiteral("inexistente");
    EXPECT_EQ(ejecutar_informe(p), ResultadoInforme::Fallido);
    ASSERT_EQ(errores.size(), 1);
    // The project is looked up as a file named after it, and the error names that file; the window
    // stays open and no dialog opens.
    EXPECT_TRUE(errores[0].contains(QStringLiteral("inexistente.json")));
    EXPECT_TRUE(v.w.isVisible());
    EXPECT_EQ(dialogos, 0);

    Ventana v2;
    PeticionInforme p2 = peticion(v2);
    // The project exists but holds no report named Cuentas, which fails with its own message.
    p2.reporte = QStringLiteral("Cuentas");
    EXPECT_EQ(ejecutar_informe(p2), ResultadoInforme::Fallido);
    EXPECT_TRUE(errores.last().contains(QStringLiteral("no tiene el reporte Cuentas")));
}

TEST_F(LlamadaInforme, LasFilasDeUnClientDataSetLleganConSusTipos)
{
    ClientDataSet ds;
    ds.setConexion(Tfdm::kKelvara);
    ds.setPacketRecords(2); // the routine reads the packets that are left
    ds.setCommandText(QStringLiteral("select tico_cod, prco_pref, pref_numero from prefijos_conta "
                                     "where tico_cod = :t order by prco_pref"));
    ds.setParametro(QStringLiteral("t"), QStringLiteral("CDI"));
    ds.open();
    DatosReporte d = DatosReporte::desde(ds);
    // Column names come back upper case although the query wrote them lower case; valor finds them
    // in either case, and codes keep their leading zeros as text.
    EXPECT_EQ(d.columnas(), (QStringList{QStringLiteral("TICO_COD"), QStringLiteral("PRCO_PREF"),
                                         QStringLiteral("PREF_NUMERO")}));
    ASSERT_EQ(d.cantidad(), 2);
    EXPECT_EQ(d.valor(1, QStringLiteral("pref_numero")), QVariant(QStringLiteral("000348")));
    EXPECT_EQ(d.valor(0, QStringLiteral("TICO_COD")), QVariant(QStringLiteral("CDI")));
}

// Texts whose value moves with the clock (the printing time) are left out of
// comparisons between two runs.
QStringList sinHora(QStringList t)
{
    // Drops every text holding two digits, a colon and two digits, such as a printing time of
    // 14:05.
    t.removeIf([](const QString &s) {
        return s.contains(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d")));
    });
    return t;
}

// Whole file decoded as UTF-8; a file that fails to open gives an empty string.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST_F(LlamadaInforme, CadaFormatoDeArchivoSeEscribeYSeLeeDeNuevo)
{
    // Every format writes to the same base path in one temporary directory, each file with its own
    // extension.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("tipos"));
    auto correr = [&](const QString &formato) {
        eleccion = archivo(base, formato);
        Ventana v;
        PeticionInforme p = peticion(v);
        EXPECT_EQ(ejecutar_informe(p), ResultadoInforme::Generado) << formato.toStdString();
        EXPECT_FALSE(v.w.isVisible());
    };
    // What the report holds, for comparison.
    Ventana ref;
    // Reference document built directly with the ranges the flow fills in, so its texts match what
    // the file outputs should hold.
    PeticionInforme pr = peticion(ref);
    ref.desde->setText(QStringLiteral("0"));
    ref.hasta->setText(QStringLiteral("ZZ"));
    const DocumentoReporte esperado =
        generar_informe(QStringLiteral("catalogos"), QStringLiteral("Tipos"), pr.consultar(),
                        parametros_informe(QStringLiteral("Tipos de comprobante y prefijos")));
    const QStringList textos = sinHora(todos(esperado));

    correr(QStringLiteral("Rave Snapshot File (NDR)"));
    // The NDR snapshot must reopen with the same texts and the same tamano as the reference.
    const DocumentoReporte ndr = DocumentoReporte::abrir_instantanea(base + QStringLiteral(".ndr"));
    EXPECT_EQ(sinHora(todos(ndr)), textos);
    EXPECT_EQ(ndr.tamano, esperado.tamano);

    correr(QStringLiteral("Web Page (HTML)"));
    QStringList html;
    // Each text sits in a div of class t; QTextDocument turns its HTML escapes back into plain
    // characters.
    static const QRegularExpression div(QStringLiteral("<div class=\"t\"[^>]*>([^<]*)</div>"));
    auto it = div.globalMatch(leer(base + QStringLiteral(".html")));
    while (it.hasNext()) {
        QTextDocument d;
        d.setHtml(it.next().captured(1));
        html << d.toPlainText();
    }
    EXPECT_EQ(sinHora(html), textos);

    correr(QStringLiteral("Plain Text (TXT)"));
    const QStringList lineas = leer(base + QStringLiteral(".txt")).split(u'\n');
    // One line per prefix; the next numbers, right-aligned, end in one column.
    QList<qsizetype> finales;
    for (const QString &l : lineas)
        if (l.contains(QStringLiteral("Nota de contabilidad")) ||
            l.contains(QStringLiteral("Cierre anual")))
            finales << l.indexOf(QRegularExpression(QStringLiteral("\\d{6}"))) + 6;
    // Three prefix lines carry those two type names, and all three numbers must end in the same
    // column.
    ASSERT_EQ(finales.size(), 3);
    EXPECT_EQ(finales[0], finales[1]);
    EXPECT_EQ(finales[0], finales[2]);
    EXPECT_TRUE(leer(base + QStringLiteral(".txt")).contains(QStringLiteral("Prefijos listados:")));

    correr(QStringLiteral("Rich Text Format (RTF)"));
    const QString rtf = leer(base + QStringLiteral(".rtf"));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // RTF sizes are in twips, so 12240 by 15840 is 8.5 by 11 inches, a letter page.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw12240\\paperh15840")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Nota de contabilidad")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\tqr"))); // right-aligned numbers
    EXPECT_TRUE(rtf.contains(QStringLiteral("Mar\\u237?a Fernanda Rojas")));

    correr(QStringLiteral("Adobe Acrobat (PDF)"));
    QProcess pdftotext;
    // With -layout, pdftotext writes the PDF's text to standard output and keeps the line layout;
    // the test waits up to 30 seconds.
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), base + QStringLiteral(".pdf"), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // The PDF keeps the font's ligatures ("fi" as one glyph): compared as plain letters.
    const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC);
    for (const QString &t :
         {QStringLiteral("Comercializadora Andina Demo S.A.S."),
          QStringLiteral("Tipos de comprobante y prefijos"), QStringLiteral("Nota de contabilidad"),
          QStringLiteral("Página 1 de 1"), QStringLiteral("Prefijos listados: %1").arg(prefijos())})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();

    correr(QStringLiteral("Native Printer Output (PRN)"));
    // Printer output is only checked for being non-empty.
    EXPECT_GT(QFileInfo(base + QStringLiteral(".prn")).size(), 0);
    // No format may have raised an error through the handler along the way.
    EXPECT_TRUE(errores.isEmpty()) << errores.join(u'\n').toStdString();
}

void guardarImagen(const DocumentoReporte &d, int pagina, const QString &nombre)
{
    // Writes the page image under CONTA_ARTEFACTOS/reportes with the given name.
    guardarPagina(d, pagina, QStringLiteral(CONTA_ARTEFACTOS "/reportes"), nombre);
}

QList<QVariantMap> lineasComprobante()
{
    QList<QVariantMap> r;
    // Each row holds an account code, the account name, a NIT and the item concept.
    const char *const cuentas[][4] = {
        {"11050501", "Caja general", "900123456", "Pago factura 1234 proveedor de papelería"},
        {"22050501", "Proveedores nacionales", "900123456", "Causación factura 1234"},
        {"24080101", "IVA descontable", "", "IVA 19 %"},
        {"23654001", "Retención en la fuente por compras", "900123456", "Retención 2,5 %"},
        {"11100501", "Bancos - Cuenta corriente Banco de Bogotá", "", "Cheque 004512"}};
    // Amounts are in cents: debits 123456789 + 2345678 and credits 500000 + 308642 + 124993825
    // both sum to 125802467, shown as 1.258.024,67.
    const qint64 debitos[] = {0, 123456789, 2345678, 0, 0};
    const qint64 creditos[] = {500000, 0, 0, 308642, 124993825};
    // Header fields repeat on every line; only the account fields and amounts change from line to
    // line.
    for (int i = 0; i < 5; ++i)
        r.append({{QStringLiteral("TIPO"), QStringLiteral("CEG")},
                  {QStringLiteral("PREF"), QStringLiteral("BOG")},
                  {QStringLiteral("NUMERO"), QStringLiteral("000145")},
                  {QStringLiteral("FECHA"), QStringLiteral("20261130")},
                  {QStringLiteral("CONCEPTO"), QStringLiteral("Pago a proveedor de papelería")},
                  {QStringLiteral("REFER"), QStringLiteral("FAC1234")},
                  {QStringLiteral("NOMTIPO"), QStringLiteral("Comprobante de egreso")},
                  {QStringLiteral("NITENC"), QStringLiteral("900123456")},
                  {QStringLiteral("NOMENC"), QStringLiteral("Papelería El Estudiante S.A.S.")},
                  {QStringLiteral("CUENTA"), QString::fromUtf8(cuentas[i][0])},
                  {QStringLiteral("NOMCUENTA"), QString::fromUtf8(cuentas[i][1])},
                  {QStringLiteral("NIT"), QString::fromUtf8(cuentas[i][2])},
                  {QStringLiteral("PROYECTO"), QStringLiteral("ADM")},
                  {QStringLiteral("CENTRO"), QStringLiteral("01")},
                  {QStringLiteral("ITCONCEPTO"), QString::fromUtf8(cuentas[i][3])},
                  {QStringLiteral("DEBITO"), QVariant::fromValue(Money::fromCents(debitos[i]))},
                  {QStringLiteral("CREDITO"), QVariant::fromValue(Money::fromCents(creditos[i]))}});
    return r;
}

TEST_F(LlamadaInforme, PaginasDeReporteBienCompuestas)
{
    QList<QVariantMap> plantillas;
    // Two templates of three items each: items 1 and 2 debit 98765432 and 197530864 cents, and
    // item 3 credits 296296296, which prints as 2.962.962,96.
    for (int id = 1; id <= 2; ++id)
        for (int i = 1; i <= 3; ++i)
            plantillas.append(
                {{QStringLiteral("PLAN_ID"), id},
                 {QStringLiteral("TICO_COD"), QStringLiteral("NCO")},
                 {QStringLiteral("PRCO_PREF"), QStringLiteral("BOG")},
                 {QStringLiteral("PLAN_CONCEPTO"), QStringLiteral("Nómina quincenal")},
                 {QStringLiteral("PLAN_REFER"), QStringLiteral("NOM")},
                 {QStringLiteral("PLDE_ITEM"), i},
                 {QStringLiteral("CUEN_COD"), QStringLiteral("51050%1").arg(i)},
                 {QStringLiteral("PLDE_CONCEPTO"),
                  QStringLiteral("Sueldos y salarios del personal")},
                 {QStringLiteral("TERC_NIT"), QStringLiteral("79123456")},
                 {QStringLiteral("PROY_COD"), QStringLiteral("ADM")},
                 {QStringLiteral("CENT_COD"), QStringLiteral("01")},
                 {QStringLiteral("PLDE_BASE"), QVariant::fromValue(Money())},
                 {QStringLiteral("PLDE_PORC"), QVariant::fromValue(Rate())},
                 {QStringLiteral("PLDE_DEBITOS"),
                  QVariant::fromValue(Money::fromCents(i < 3 ? 98765432 * i : 0))},
                 {QStringLiteral("PLDE_CREDITOS"),
                  QVariant::fromValue(Money::fromCents(i == 3 ? 98765432 * 3 : 0))}});
    const QVariantMap params = parametros_informe(QStringLiteral("Plantillas"));
    const DocumentoReporte plant =
        generar_informe(QStringLiteral("catalogos"), QStringLiteral("Plantillas"),
                        DatosReporte::desde(plantillas), params);
    guardarImagen(plant, 0, QStringLiteral("plantillas.png"));
    // solapes lists the texts that overlap on the page, so an empty list means none overlap.
    EXPECT_EQ(solapes(plant, 0), QStringList{});
    EXPECT_TRUE(todos(plant).contains(QStringLiteral("2.962.962,96")));

    const DocumentoReporte compr =
        generar_informe(QStringLiteral("comprobantes"), QStringLiteral("Comprobante"),
                        DatosReporte::desde(lineasComprobante()), parametros_informe(QString()));
    guardarImagen(compr, 0, QStringLiteral("comprobante_carta.png"));
    EXPECT_EQ(solapes(compr, 0), QStringList{});
    // The same lines under the Comprobantemed layout, saved as the half-letter image.
    const DocumentoReporte media =
        generar_informe(QStringLiteral("comprobantes"), QStringLiteral("Comprobantemed"),
                        DatosReporte::desde(lineasComprobante()), parametros_informe(QString()));
    guardarImagen(media, 0, QStringLiteral("comprobante_media_carta.png"));
    EXPECT_EQ(solapes(media, 0), QStringList{});

    // The totals stand right-aligned under their columns: the same right edge as
    // the amounts above them.
    auto bordes = [&](const QString &texto) {
        QList<double> r;
        for (const Elemento &e : compr.paginas[0].elementos)
            if (e.tipo == Elemento::Tipo::Texto && e.texto == texto)
                r << salidas::caja_texto(e).right();
        return r;
    };
    // The total 1.258.024,67 appears twice, once under debits and once under credits, because both
    // columns sum to the same amount.
    const QList<double> totales = bordes(QStringLiteral("1.258.024,67"));
    ASSERT_EQ(totales.size(), 2);
    ASSERT_EQ(bordes(QStringLiteral("1.234.567,89")).size(), 1);
    ASSERT_EQ(bordes(QStringLiteral("1.249.938,25")).size(), 1);
    // The debit total lines up with the largest debit, and the credit total with the largest
    // credit.
    EXPECT_NEAR(totales[0], bordes(QStringLiteral("1.234.567,89"))[0], 0.01);
    EXPECT_NEAR(totales[1], bordes(QStringLiteral("1.249.938,25"))[0], 0.01);
    EXPECT_NEAR(totales[1], 12 + 191 - 0.75, 0.01); // the last column's edge, less its blank

    Ventana v;
    v.desde->setText(QStringLiteral("0"));
    v.hasta->setText(QStringLiteral("ZZ"));
    PeticionInforme p = peticion(v);
    // The catalog report rendered directly with the full range, so its page layout is checked too.
    const DocumentoReporte tipos =
        generar_informe(QStringLiteral("catalogos"), QStringLiteral("Tipos"), p.consultar(),
                        parametros_informe(QStringLiteral("Tipos de comprobante y prefijos")));
    guardarImagen(tipos, 0, QStringLiteral("tipos.png"));
    EXPECT_EQ(solapes(tipos, 0), QStringList{});
}

} // namespace
