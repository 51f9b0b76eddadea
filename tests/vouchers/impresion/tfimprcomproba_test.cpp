/*
 * Tests drive the voucher print window and the mass-printing window against a demo company,
 * pressing keys and reading the previews the report engine records in `vistas`. SetUp saves two
 * vouchers, empties the printer list and routes every print-setup dialog through one hook. That
 * hook counts the dialog, records its title, and lets the test's `respuesta` or the preview answer
 * decide it. Each test points the shared voucher id at a record, opens a window and presses a key,
 * then runs the pending deferred deletes. A QPointer can then show whether the window freed
 * itself. The checks cover the procedure that feeds the report, the choice between report and
 * layout, cancelling, missing layouts and mass ranges compared as text.
 */
#include "data/comando.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "reports/motor/salidas.h"
#include "reports/motor/tdtsetupform.h"
#include "reports/motor/tformmypreview.h"
#include "support/pruebainformes.h"
#include "vouchers/impresion/registro_impresion.h"
#include "vouchers/impresion/tfimprcomproba.h"
#include "vouchers/impresion/tfimprmascomproba.h"
#include "widgets/registroventanas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Property under COMPROBANTES that picks the report's paper. In the cases below only the exact
// value "CARTA" gives a 279.4 mm page; "carta", "" and "CARTA " all fall to the 139.7 mm half
// page.
const QString kPapel = QStringLiteral("TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES");

// The demo company with two saved vouchers: an egress voucher of type CEG (own
// layout) with three lines, id 501, and a journal note of type NCO without lines,
// id 502. The print-setup dialog answers "preview" unless a test says otherwise,
// and the previews are kept.
class VentanaImpresion : public PruebaConInformes
{
protected:
    // The base setup runs first because the helpers used further down, sql() among them, belong to
    // it; the vouchers are saved last, once the hooks are in place.
    void SetUp() override
    {
        PruebaConInformes::SetUp();
        m_principal.nombre_compania = QStringLiteral("Comercializadora Andina Demo S.A.S.");
        m_principal.nit_compania = QStringLiteral("900.555.321-7");
        // No printers by default, so the setup dialog has none to propose unless a test installs
        // its own provider, as the F2 test does.
        SistemaReporte::proveedor_impresoras = [] { return QList<SistemaReporte::Impresora>{}; };
        // Every setup dialog shown by either window passes through here, so `dialogos` counts
        // dialogs across a whole test unless a test resets it. The value returned stands for the
        // dialog's modal result.
        TdtSetupForm::ejecutar_modal = [this](TdtSetupForm &d) {
            ++dialogos;
            titulos << d.windowTitle();
            // An empty std::function, including one reset to nullptr, falls through to the preview
            // answer.
            if (respuesta)
                return respuesta(d);
            return previsualizar(d);
        };
        guardarComprobantes();
    }

    void configurar(const QString &propiedad, const QString &valor)
    {
        // Writes one value into the COMPROBANTES configuration section.
        fijarConfiguracion(QStringLiteral("COMPROBANTES"), propiedad, valor);
    }

    // A voucher header without lines.
    void encabezado(int id, const char *tipo, const char *pref, const char *numero)
    {
        // Every header made here has the same date and no concept, third party or amount; the mass
        // tests only need type, prefix and number to fill a range.
        sql(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                           "ENCO_NUMERO, ENCO_FECHA) VALUES (:id, :t, :p, :n, '20261201')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("t"), QString::fromLatin1(tipo)},
             {QStringLiteral("p"), QString::fromLatin1(pref)},
             {QStringLiteral("n"), QString::fromLatin1(numero)}});
    }

    // A shown print window for the voucher id given as the callers write it.
    QPointer<Tfimprcomproba> ventana(const QString &id)
    {
        // The window takes its voucher id from this shared field when it is built; the
        // RegistradaY… test reads enco_consec() right after creation. The text goes in unparsed,
        // so "abc" and "" reach the window as typed.
        fdmcnt->consecutivo_comprobante = id;
        // No parent: the window frees itself after printing or leaving, which the tests observe
        // through the QPointer once liberar() has run.
        auto *w = new Tfimprcomproba;
        w->show();
        return w;
    }
    // Runs the frees the closed windows left pending.
    static void liberar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Titles of the setup dialogs shown, in order.
    QStringList titulos;
    // Test-chosen answer for the setup dialog; empty means "preview".
    std::function<int(TdtSetupForm &)> respuesta;

private:
    // Voucher 501 carries 5,000,000.00 as its amount (500000000 cents). Voucher 502 has a typed
    // null NIT, so its column gets no value rather than text.
    void guardarComprobantes()
    {
        const QString enc = QStringLiteral(
            "INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
            "ENCO_FECHA, ENCO_CONCEPTO, ENCO_REFER, TERC_NIT, ENCO_MONTO, ENCO_USUARIO) "
            "VALUES (:id, :tipo, 'BOG', :num, '20261130', :conc, :ref, :nit, :monto, 'CONTADOR')");
        sql(enc, {{QStringLiteral("id"), 501},
                  {QStringLiteral("tipo"), QStringLiteral("CEG")},
                  {QStringLiteral("num"), QStringLiteral("000145")},
                  {QStringLiteral("conc"), QStringLiteral("Pago a proveedores de noviembre")},
                  {QStringLiteral("ref"), QStringLiteral("FAC1234")},
                  {QStringLiteral("nit"), QStringLiteral("900234561")},
                  {QStringLiteral("monto"), QVariant::fromValue(Money::fromCents(500000000))}});
        sql(enc, {{QStringLiteral("id"), 502},
                  {QStringLiteral("tipo"), QStringLiteral("NCO")},
                  {QStringLiteral("num"), QStringLiteral("000001")},
                  {QStringLiteral("conc"), QStringLiteral("Nota sin movimiento")},
                  {QStringLiteral("ref"), QString()},
                  {QStringLiteral("nit"), QVariant(QMetaType::fromType<QString>())},
                  {QStringLiteral("monto"), QVariant::fromValue(Money())}});
        // Shared insert for the detail lines, all for voucher 501.
        const QString det = QStringLiteral(
            "INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
            "PROY_COD, CENT_COD, CODE_CONCEPTO, CODE_REFER, ARTI_COD, CODE_DEBITO, CODE_CREDITO, "
            "CODE_TIPONUE, CNDE_DOCNUMERO, DOCO_VENCE, CODE_TIPOAPL, CNDE_DOCAPLICA) "
            "VALUES (501, :item, :cuenta, :nit, :proy, :cent, :conc, :ref, :art, :db, :cr, :tn, "
            ":num, :vence, :ta, :aplica)");
        // Builds the bind map for one line, with debit and credit given in cents. Every optional
        // placeholder is first bound to a typed null so the statement always has all its values.
        // Each key in `extra` then replaces its null, because QVariantMap::insert overwrites an
        // existing key.
        auto linea = [&](int item, const char *cuenta, const char *concepto, qint64 db, qint64 cr,
                         QVariantMap extra) {
            QVariantMap v{{QStringLiteral("item"), item},
                          {QStringLiteral("cuenta"), QString::fromUtf8(cuenta)},
                          {QStringLiteral("conc"), QString::fromUtf8(concepto)},
                          {QStringLiteral("db"), QVariant::fromValue(Money::fromCents(db))},
                          {QStringLiteral("cr"), QVariant::fromValue(Money::fromCents(cr))}};
            for (const char *c : {"nit", "proy", "cent", "ref", "art", "num", "vence", "aplica"})
                v.insert(QString::fromLatin1(c), QVariant(QMetaType::fromType<QString>()));
            // The two document-type columns are integers, so their nulls carry the int type.
            for (const char *c : {"tn", "ta"})
                v.insert(QString::fromLatin1(c), QVariant(QMetaType::fromType<int>()));
            for (auto it = extra.cbegin(); it != extra.cend(); ++it)
                v.insert(it.key(), it.value());
            sql(det, v);
        };
        // Stored out of order: the print follows the line numbers.
        linea(3, "11100501", "Cheque 004512", 0, 500000000, {});
        linea(1, "22050501", "Factura FE-8812345 de electrodomésticos", 400000000, 0,
              {{QStringLiteral("nit"), QStringLiteral("900234561")},
               {QStringLiteral("proy"), QStringLiteral("01")},
               {QStringLiteral("cent"), QStringLiteral("02")},
               {QStringLiteral("ref"), QStringLiteral("FE88123")},
               {QStringLiteral("tn"), 21},
               {QStringLiteral("num"), QStringLiteral("FE-8812345")},
               {QStringLiteral("vence"), QStringLiteral("20261215")},
               {QStringLiteral("ta"), 99},
               {QStringLiteral("aplica"), QStringLiteral("OC-0042")}});
        linea(2, "152405", "Escritorio gerencia", 100000000, 0,
              {{QStringLiteral("art"), QStringLiteral("AF-0002")}});
    }
};

TEST_F(VentanaImpresion, ElProcedimientoDaUnaFilaPorLineaConElEncabezadoRepetido)
{
    // A raw query is used here only to read the column names from the record.
    QSqlQuery q = Db::exec(fdm->Kelvara(), QStringLiteral("SELECT * FROM IMPR_COMPROBANTE(:id)"),
                           {{QStringLiteral("id"), 501}});
    QStringList columnas;
    for (int i = 0; i < q.record().count(); ++i)
        columnas << q.record().fieldName(i);
    // Joining the names pins both which columns come back and their order.
    EXPECT_EQ(columnas.join(u' '),
              QStringLiteral("TIPO PREF NUMERO FECHA CONCEPTO REFER NOMTIPO ITEM CUENTA NOMCUENTA "
                             "NIT NOMTERCERO PROYECTO CENTRO NOMPROY NOMCENT ITCONCEPTO ITREFER "
                             "ARTICULO NOMARTIC DEBITO CREDITO BASE PORC NUMDOC NUMAPLICA VENCE "
                             "TIPODOC TIPODOCAP NITENC NOMENC MONTO FTO"));

    const Comando cmd(fdm->Kelvara());
    const QString sel = QStringLiteral("SELECT * FROM IMPR_COMPROBANTE(:id)");
    // Rows arrive as items 1, 2, 3 even though they were inserted as 3, 1, 2.
    const QList<FilaComprobante> f = FilaComprobante::desde(cmd.consultar(sel, {{"id", 501}}));
    ASSERT_EQ(f.size(), 3);
    // The header columns repeat unchanged on every line row.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f[i].item, i + 1);
        EXPECT_EQ(f[i].tipo, QStringLiteral("CEG"));
        EXPECT_EQ(f[i].pref, QStringLiteral("BOG"));
        EXPECT_EQ(f[i].numero, QStringLiteral("000145"));
        EXPECT_EQ(f[i].fecha, QStringLiteral("20261130"));
        EXPECT_EQ(f[i].nomtipo, QStringLiteral("Comprobante de egreso"));
        EXPECT_EQ(f[i].refer, QStringLiteral("FAC1234"));
        EXPECT_EQ(f[i].nitenc, QStringLiteral("900234561"));
        // No name typed on the header: the third party's own.
        EXPECT_EQ(f[i].nomenc, QStringLiteral("Electrodomésticos del Valle S.A.S."));
        EXPECT_EQ(f[i].monto, Money::fromCents(500000000));
        // "S" marks CEG as printing with its own layout; NCO gives "N" below.
        EXPECT_EQ(f[i].fto, QStringLiteral("S"));
    }
    const FilaComprobante &p = f[0];
    EXPECT_EQ(p.cuenta, QStringLiteral("22050501"));
    EXPECT_EQ(p.nomcuenta, QStringLiteral("Proveedores nacionales de electrodomésticos"));
    EXPECT_EQ(p.nomtercero, QStringLiteral("Electrodomésticos del Valle S.A.S."));
    EXPECT_EQ(p.nomproy, QStringLiteral("Administración"));
    EXPECT_EQ(p.nomcent, QStringLiteral("Contabilidad y finanzas"));
    EXPECT_EQ(p.itrefer, QStringLiteral("FE88123"));
    // A ten-character document number prints whole.
    EXPECT_EQ(p.numdoc, QStringLiteral("FE-8812345"));
    EXPECT_EQ(p.numaplica, QStringLiteral("OC-0042"));
    EXPECT_EQ(p.vence, QStringLiteral("20261215"));
    // Detail type 21 comes back as the code "FC".
    EXPECT_EQ(p.tipodoc, QStringLiteral("FC"));
    EXPECT_EQ(p.tipodocap, QStringLiteral("99")); // not a known document type
    EXPECT_EQ(p.debito, Money::fromCents(400000000));
    // A fixed-asset line names the asset.
    EXPECT_EQ(f[1].articulo, QStringLiteral("AF-0002"));
    EXPECT_EQ(f[1].nomartic, QStringLiteral("Escritorio en L gerencia con silla ergonómica"));
    EXPECT_EQ(f[2].credito, Money::fromCents(500000000));
    EXPECT_TRUE(f[2].nit.isEmpty());

    // Without lines: the header alone; an id that is no voucher: nothing.
    const QList<QVariantMap> sola = cmd.consultar(sel, {{"id", 502}});
    // The lineless voucher still yields one row: its header, with every line column null.
    ASSERT_EQ(sola.size(), 1);
    EXPECT_EQ(sola[0].value("NOMTIPO").toString(), QStringLiteral("Nota de contabilidad"));
    EXPECT_EQ(sola[0].value("FTO").toString(), QStringLiteral("N"));
    EXPECT_TRUE(sola[0].value("ITEM").isNull());
    EXPECT_TRUE(sola[0].value("CUENTA").isNull());
    // An id with no header yields no rows at all.
    EXPECT_TRUE(cmd.consultar(sel, {{"id", 999}}).isEmpty());
}

TEST_F(VentanaImpresion, EligeEntreElReporteYElFormatoPropio)
{
    // Marks that tell the general layout from the prefix's own.
    const QString marca = QStringLiteral(
        "INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, "
        "FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_LIQUIDA) "
        "VALUES (1, :clave, 100, 'T', 80, 1900, 0, 0, :texto, 'N')");
    // Key '0000' holds the general layout of document type 1, and 'BOG' holds the prefix's own;
    // each layout prints its own marker text.
    sql(marca, {{"clave", QStringLiteral("0000")}, {"texto", QStringLiteral("FORMATO GENERAL")}});
    sql(marca, {{"clave", QStringLiteral("BOG")}, {"texto", QStringLiteral("FORMATO BOG")}});

    // Carta and MediaCarta are the report at two page heights; Propio and General are the two
    // layouts.
    enum Salida
    {
        Carta,
        MediaCarta,
        Propio,
        General
    };
    struct Caso
    {
        const char *fto;
        const char *papel;
        int tecla;
        Salida salida;
    };
    // With flag "N" the report runs whatever the key, F10 included, and only the exact "CARTA"
    // gives the letter page. With "S", F2, Return or Enter use the prefix's layout and F10 the
    // general one.
    const Caso casos[] = {
        {"N", "CARTA", Qt::Key_F2, Carta},
        {"N", "carta", Qt::Key_F2, MediaCarta},
        {"N", "", Qt::Key_F2, MediaCarta},
        {"N", "CARTA ", Qt::Key_F2, MediaCarta},
        {"N", "CARTA", Qt::Key_Return, Carta},
        {"N", "CARTA", Qt::Key_F10, Carta}, // the report ignores F10
        {"N", "MEDIA", Qt::Key_F10, MediaCarta},
        {"S", "carta", Qt::Key_F2, Propio},
        {"S", "CARTA", Qt::Key_Enter, Propio},
        {"S", "CARTA", Qt::Key_F10, General},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.fto) + " '" + c.papel + "' " + std::to_string(c.tecla));
        // CEG's layout flag is set before each window opens, so every case starts from its own
        // setting.
        sql(QStringLiteral("UPDATE TIPO_COMPROBANTE SET TICO_FORMATO = :f WHERE TICO_COD = 'CEG'"),
            {{"f", QString::fromLatin1(c.fto)}});
        configurar(kPapel, QString::fromLatin1(c.papel));
        vistas.clear();
        QPointer<Tfimprcomproba> w = ventana(QStringLiteral("501"));
        QTest::keyClick(w.data(), Qt::Key(c.tecla));
        // One key press gives exactly one preview.
        ASSERT_EQ(vistas.size(), 1);
        const QStringList t = vistas[0].textos(0);
        // "Sumas iguales" appears only in the report, which tells it apart from either layout.
        const bool reporte = t.contains(QStringLiteral("Sumas iguales"));
        switch (c.salida) {
        case Carta:
        case MediaCarta:
            EXPECT_TRUE(reporte);
            // 279.4 mm is the 11-inch letter height; 139.7 mm is half of it.
            EXPECT_EQ(vistas[0].tamano.height(), c.salida == Carta ? 279.4 : 139.7);
            break;
        case Propio:
        case General:
            EXPECT_FALSE(reporte);
            EXPECT_EQ(t.contains(QStringLiteral("FORMATO BOG")), c.salida == Propio);
            EXPECT_EQ(t.contains(QStringLiteral("FORMATO GENERAL")), c.salida == General);
            break;
        }
        liberar();
        EXPECT_TRUE(w.isNull()) << "the window closes after printing";
    }
}

TEST_F(VentanaImpresion, EscCierraSinImprimir)
{
    QPointer<Tfimprcomproba> w = ventana(QStringLiteral("501"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir comprobante"));
    // The window runs modal, which the ejecutar_modal hook in the registration test stands in for.
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(
        w->Label1->text(),
        QStringLiteral("Prepare la impresora y presione Imprimir para generar el comprobante"));
    EXPECT_EQ(w->SBImprimir->text(), QStringLiteral("F2:Imprimir"));
    EXPECT_EQ(w->SBSalir->text(), QStringLiteral("Esc:Salir"));
    // Esc belongs to the window even while a button has the focus.
    w->SBImprimir->setFocus();
    QTest::keyClick(w->SBImprimir, Qt::Key_Escape);
    liberar();
    EXPECT_TRUE(w.isNull());
    // Leaving shows no setup dialog and makes no preview.
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(vistas.isEmpty());

    // So does "Esc:Salir"; and Enter on the focused "Esc:Salir" prints, as F2 does.
    w = ventana(QStringLiteral("501"));
    w->SBSalir->click();
    liberar();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dialogos, 0);
    w = ventana(QStringLiteral("501"));
    QTest::keyClick(w->SBSalir, Qt::Key_Return);
    // The preview is already recorded before liberar(), so printing finishes inside the key press
    // itself.
    EXPECT_EQ(vistas.size(), 1);
    liberar();
    EXPECT_TRUE(w.isNull());
}

TEST_F(VentanaImpresion, F2ImprimePorElDialogoDeOpcionesAlDestinoElegido)
{
    // One printer, so the dialog has one to offer as the default destination.
    SistemaReporte::proveedor_impresoras = [] {
        return QList<SistemaReporte::Impresora>{
            {QStringLiteral("Laser"), QStringLiteral("USB001")}};
    };
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("comprobante.pdf"));
    bool impresoraPropuesta = false;
    // Notes whether the printer button was checked on arrival, then switches to a PDF file at
    // `ruta` and confirms. The dialog's own result is returned, as a real modal run would return
    // it.
    respuesta = [&](TdtSetupForm &d) {
        impresoraPropuesta = d.PrinterRB->isChecked();
        d.FileRB->click();
        d.editFileName->setText(ruta);
        d.cboxFormat->setCurrentIndex(
            d.cboxFormat->findText(QStringLiteral("Adobe Acrobat (PDF)")));
        d.bbtnOK->click();
        return d.result();
    };
    sql(QStringLiteral("UPDATE TIPO_COMPROBANTE SET TICO_FORMATO = 'N' WHERE TICO_COD = 'CEG'"));
    QPointer<Tfimprcomproba> w = ventana(QStringLiteral("501"));
    QTest::keyClick(w.data(), Qt::Key_F2);
    // The window still exists until the deferred deletes run, so the destination settings the
    // dialog produced can be read from RvSystem1.
    ASSERT_FALSE(w.isNull()); // freed once the events run
    EXPECT_EQ(w->RvSystem1.destino, SistemaReporte::Destino::Archivo);
    EXPECT_EQ(w->RvSystem1.archivo_salida, ruta);
    EXPECT_EQ(w->RvSystem1.titulo_vista, QStringLiteral("Vista preliminar"));
    EXPECT_TRUE(w->RvSystem1.vista_maximizada);
    liberar();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Opciones")});
    EXPECT_TRUE(impresoraPropuesta); // the printer is the default destination
    // More than 1000 bytes shows the PDF was really written.
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
    // Output to a file records no preview.
    EXPECT_TRUE(vistas.isEmpty());

    // Cancelling the dialog prints nothing, and the window closes all the same.
    respuesta = [](TdtSetupForm &d) {
        // BitBtn1 is the dialog's cancel button here.
        d.BitBtn1->click();
        return d.result();
    };
    w = ventana(QStringLiteral("501"));
    QTest::keyClick(w.data(), Qt::Key_F2);
    liberar();
    EXPECT_TRUE(w.isNull());
    // The counter is never reset in this test, so 2 counts one dialog for each run.
    EXPECT_EQ(dialogos, 2);
    EXPECT_TRUE(vistas.isEmpty());
}

TEST_F(VentanaImpresion, SinFormatoAvisaConElTipoYCierra)
{
    // Removing the BOG layout of document type 1 leaves CEG, which prints with its own layout,
    // with nothing to print.
    sql(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 1 AND PREF_PRE = 'BOG'"));
    QPointer<Tfimprcomproba> w = ventana(QStringLiteral("501"));
    QTest::keyClick(w.data(), Qt::Key_F2);
    liberar();
    EXPECT_TRUE(w.isNull());
    // The message names the voucher type, and it appears once.
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(
                  "No se encontró el formato de impresión para el comprobante CEG")});
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(vistas.isEmpty());
}

TEST_F(VentanaImpresion, SinLineasOSinComprobanteVaPorElReporte)
{
    // The unfinished voucher of voucher entry lives under id 0: a text that is no
    // number must not print it.
    sql(QStringLiteral(
        "INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
        "ENCO_FECHA, ENCO_CONCEPTO) VALUES (0, 'CEG', 'MED', '000077', '20261130', 'A medias')"));
    struct Caso
    {
        const char *id;
        bool encabezado;
    };
    // Only 502 has a header to print. For 999, "abc" and "" the report still runs, but with no
    // header, and none of them may reach the id-0 voucher.
    for (const Caso c :
         {Caso{"502", true}, Caso{"999", false}, Caso{"abc", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.id);
        vistas.clear();
        QPointer<Tfimprcomproba> w = ventana(QString::fromLatin1(c.id));
        QTest::keyClick(w.data(), Qt::Key_F2);
        liberar();
        EXPECT_TRUE(w.isNull());
        ASSERT_EQ(vistas.size(), 1);
        const QStringList t = vistas[0].textos(0);
        EXPECT_EQ(t.contains(QStringLiteral("Nota de contabilidad")), c.encabezado);
        // "No. <prefix>-<number>" is how the report heads a voucher; numeros() below relies on
        // this form.
        EXPECT_EQ(t.contains(QStringLiteral("No. BOG-000001")), c.encabezado);
        EXPECT_FALSE(t.contains(QStringLiteral("No. MED-000077")));
        // The id-0 voucher's number must appear nowhere, not even on its own.
        EXPECT_FALSE(t.contains(QStringLiteral("000077")));
    }
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(VentanaImpresion, RegistradaYMostradaDeFormaModal)
{
    // Registers the print windows by class name so RegistroVentanas::crear can build them.
    registrar_ventana_impresion();
    fdmcnt->consecutivo_comprobante = QStringLiteral("501");
    QWidget duenio;
    QPointer<QWidget> w = RegistroVentanas::crear(QStringLiteral("Tfimprcomproba"), &duenio);
    ASSERT_TRUE(qobject_cast<Tfimprcomproba *>(w.data()));
    // The id text "501" is parsed as soon as the window is built.
    EXPECT_EQ(qobject_cast<Tfimprcomproba *>(w.data())->enco_consec(), 501);
    // This window was never printed or closed, so it does not free itself and is deleted here.
    delete w.data();

    // The callers' road: the id in the parameter field, the window shown modally.
    const auto original = Tfimprcomproba::ejecutar_modal;
    QPointer<Tfimprcomproba> abierta;
    // Stands in for the modal run: it checks that mostrar parents the window to the owner it was
    // given, then prints with F2 as a user would.
    Tfimprcomproba::ejecutar_modal = [&](Tfimprcomproba &v) {
        abierta = &v;
        EXPECT_EQ(v.parentWidget(), &duenio);
        v.show();
        QTest::keyClick(&v, Qt::Key_F2);
        return 0;
    };
    Tfimprcomproba::mostrar(&duenio);
    // Restored before liberar(), so no deferred event can reach the replaced hook.
    Tfimprcomproba::ejecutar_modal = original;
    liberar();
    EXPECT_TRUE(abierta.isNull());
    EXPECT_EQ(vistas.size(), 1);
}

void guardar(const DocumentoReporte &d, const QString &nombre)
{
    const QString carpeta = QStringLiteral(CONTA_ARTEFACTOS "/comprobantes");
    // mkpath creates the artefact folder if it is missing, and succeeds if it already exists.
    QDir().mkpath(carpeta);
    // Only page 0 is rendered.
    salidas::imagen_pagina(d, 0, 110).save(carpeta + u'/' + nombre);
}

TEST_F(VentanaImpresion, PaginasImpresasDesdeLaVentana)
{
    // The saved egress voucher with its own layout, then through the report.
    QPointer<Tfimprcomproba> w = ventana(QStringLiteral("501"));
    // CEG still has its own layout from setup, so this first print uses the layout.
    QTest::keyClick(w.data(), Qt::Key_F2);
    // Switching CEG to the report only affects windows opened after this.
    sql(QStringLiteral("UPDATE TIPO_COMPROBANTE SET TICO_FORMATO = 'N' WHERE TICO_COD = 'CEG'"));
    w = ventana(QStringLiteral("501"));
    QTest::keyClick(w.data(), Qt::Key_F2);
    liberar();
    // The previews keep their order: the layout first, then the report.
    ASSERT_EQ(vistas.size(), 2);
    guardar(vistas[0], QStringLiteral("ventana_formato.png"));
    guardar(vistas[1], QStringLiteral("ventana_reporte.png"));
    for (const DocumentoReporte &d : vistas) {
        const QStringList t = d.textos(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Comprobante de egreso")));
        EXPECT_TRUE(t.contains(QStringLiteral("Escritorio gerencia")));
        // The layout and the report name the third party differently, so either text is accepted.
        EXPECT_TRUE(t.contains(QStringLiteral("Electrodomésticos del Valle S.A.S.")) ||
                    t.contains(QStringLiteral("Tercero: 900234561  Electrodomésticos del Valle "
                                              "S.A.S.")))
            << t.join(u'|').toStdString();
    }
    // The report's totals: 5.000.000,00 on each side.
    EXPECT_EQ(vistas[1].textos(0).count(QStringLiteral("5.000.000,00")), 3);
}

// A shown mass-printing window with its type, prefix and range filled in.
QPointer<Tfimprmascomproba> masiva(const QString &tipo, const QString &pref, const QString &desde,
                                   const QString &hasta)
{
    auto *w = new Tfimprmascomproba;
    w->show();
    // An empty type leaves the type box unselected, so the prefix box stays empty too.
    if (!tipo.isEmpty())
        w->LTipo->setCurrentIndex(w->LTipo->findData(tipo));
    // The prefix is set after the type because choosing a type refills the prefix list. An empty
    // or unknown prefix gives findText -1, which leaves nothing selected.
    w->LPref->setCurrentIndex(w->LPref->findText(pref));
    w->EDesde->setText(desde);
    w->EHasta->setText(hasta);
    return w;
}

// The voucher numbers of the previews, as the report heads them.
QStringList numeros(const QList<DocumentoReporte> &vistas)
{
    // Takes the text after the four-character "No. " on page 0 of each preview; for example "No.
    // BOG-000001" gives "BOG-000001".
    QStringList r;
    for (const DocumentoReporte &d : vistas)
        for (const QString &t : d.textos(0))
            if (t.startsWith(QStringLiteral("No. ")))
                r << t.mid(4);
    return r;
}

TEST_F(VentanaImpresion, ImpresionMasivaPorTipoPrefijoYRangoComoTexto)
{
    // Together with 502 (BOG 000001), prefix BOG now holds 000001, 000002, 000003 and 000010; MED
    // holds only 000002.
    encabezado(503, "NCO", "BOG", "000002");
    encabezado(504, "NCO", "BOG", "000003");
    encabezado(505, "NCO", "BOG", "000010");
    encabezado(506, "NCO", "MED", "000002");

    // The types by name; the prefixes of the chosen type, active ones only.
    QPointer<Tfimprmascomproba> w = masiva({}, {}, {}, {});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Impresión masiva comprobantes"));
    // The window opens with no type chosen.
    EXPECT_EQ(w->LTipo->currentIndex(), -1);
    EXPECT_EQ(w->LTipo->itemText(w->LTipo->findData(QStringLiteral("NCO"))),
              QStringLiteral("Nota de contabilidad"));
    // Each input's accessible name ends in ':'.
    for (QWidget *c : {static_cast<QWidget *>(w->LTipo), static_cast<QWidget *>(w->LPref),
                       static_cast<QWidget *>(w->EDesde), static_cast<QWidget *>(w->EHasta)})
        EXPECT_TRUE(c->accessibleName().endsWith(u':')) << c->objectName().toStdString();
    w->LTipo->setCurrentIndex(w->LTipo->findData(QStringLiteral("CDI")));
    EXPECT_EQ(w->LPref->count(), 1); // "2024" is not active
    EXPECT_EQ(w->LPref->itemText(0), QStringLiteral("0000"));
    w->LTipo->setCurrentIndex(w->LTipo->findData(QStringLiteral("NCO")));
    EXPECT_EQ(w->LPref->count(), 2);
    // Choosing a type refills the prefixes but selects none of them.
    EXPECT_EQ(w->LPref->currentIndex(), -1);
    w->close();

    struct Caso
    {
        const char *tipo, *pref, *desde, *hasta;
        QStringList impresos;
    };
    // Ranges include both ends and compare as text. "1" to "3" matches nothing, because "000002"
    // sorts before "1" when '0' is compared with '1'. A missing end, prefix or type prints nothing
    // and shows no message.
    const Caso casos[] = {
        {"NCO", "BOG", "000001", "000003", {"BOG-000001", "BOG-000002", "BOG-000003"}},
        {"NCO", "BOG", "000002", "000010", {"BOG-000002", "BOG-000003", "BOG-000010"}},
        {"NCO", "MED", "000001", "000099", {"MED-000002"}},
        {"NCO", "BOG", "1", "3", {}}, // compared as text
        {"NCO", "BOG", "000001", "", {}},
        {"NCO", "", "000001", "000099", {}},
        {"", "BOG", "000001", "000099", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.pref + " " + c.desde + "-" + c.hasta);
        vistas.clear();
        // Reset for each case so it counts only that run's dialogs.
        dialogos = 0;
        w = masiva(QString::fromLatin1(c.tipo), QString::fromLatin1(c.pref),
                   QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta));
        w->EHasta->setFocus();
        // F2 works while an entry field has the focus.
        QTest::keyClick(w->EHasta, Qt::Key_F2);
        liberar();
        EXPECT_TRUE(w.isNull());
        QStringList impresos = numeros(vistas);
        // Sorted because the print order is not what is being checked.
        impresos.sort();
        EXPECT_EQ(impresos, c.impresos);
        EXPECT_EQ(dialogos, c.impresos.size()); // "PREVISUALIZAR ..." is "SI": one each
    }
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(VentanaImpresion, ImpresionMasivaConFormatosSinVistaPreviaYCancelando)
{
    // With 000145 saved in setup, the range 000100–000200 now holds two CEG vouchers.
    encabezado(507, "CEG", "BOG", "000146");
    sql(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 1 AND PREF_PRE = 'BOG'"));

    // No layout for the prefix: the message once per voucher, and the run goes on.
    QPointer<Tfimprmascomproba> w = masiva(QStringLiteral("CEG"), QStringLiteral("BOG"),
                                           QStringLiteral("000100"), QStringLiteral("000200"));
    QTest::keyClick(w.data(), Qt::Key_F2);
    liberar();
    EXPECT_TRUE(w.isNull());
    // One message per voucher in the range: two here.
    EXPECT_EQ(mensajes.textos().count(
                  QStringLiteral("No se encontró el formato de impresión para el comprobante CEG")),
              2);
    EXPECT_TRUE(vistas.isEmpty());

    // F10: the general layout for every voucher of the run, each from page 1; the
    // first dialog cancelled skips that voucher only.
    int respuestas = 0;
    // The first dialog is cancelled and the rest are answered with "preview"; the counter lives in
    // the test so it carries across dialogs.
    respuesta = [&](TdtSetupForm &d) {
        if (respuestas++ == 0)
            d.BitBtn1->click();
        else {
            d.PreviewRB->click();
            d.bbtnOK->click();
        }
        return d.result();
    };
    w = masiva(QStringLiteral("CEG"), QStringLiteral("BOG"), QStringLiteral("000100"),
               QStringLiteral("000200"));
    // F10 is taken from the "Desde" field as well.
    QTest::keyClick(w->EDesde, Qt::Key_F10);
    liberar();
    // Two dialogs but only one preview, so the cancel skipped just its own voucher.
    EXPECT_EQ(dialogos, 2);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].cantidad_paginas(), 1);

    // Without the preview setting no dialog is shown: straight to the printer (the
    // preview on a computer without one).
    respuesta = nullptr;
    dialogos = 0;
    vistas.clear();
    sql(QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_PROPIEDAD = "
                       "'PREVISUALIZAR IMPRESION DE DOCUMENTOS'"));
    // Reloads the stored configuration so the window sees the new "NO".
    fdm->cargue_configuracion();
    w = masiva(QStringLiteral("NCO"), QStringLiteral("BOG"), QStringLiteral("000001"),
               QStringLiteral("000001"));
    QTest::keyClick(w.data(), Qt::Key_Return);
    liberar();
    // With previews turned off, no setup dialog is shown at all.
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(numeros(vistas), QStringList{QStringLiteral("BOG-000001")});
}

TEST_F(VentanaImpresion, ImpresionMasivaRegistradaYEscCierra)
{
    registrar_ventana_impresion();
    QPointer<QWidget> w = RegistroVentanas::crear(QStringLiteral("Tfimprmascomproba"), nullptr);
    auto *m = qobject_cast<Tfimprmascomproba *>(w.data());
    ASSERT_TRUE(m);
    m->show();
    m->LTipo->setCurrentIndex(m->LTipo->findData(QStringLiteral("NCO")));
    m->LPref->setCurrentIndex(0);
    m->EDesde->setText(QStringLiteral("000001"));
    m->EHasta->setText(QStringLiteral("999999"));
    QTest::keyClick(m->EDesde, Qt::Key_Escape);
    liberar();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(vistas.isEmpty());
}

} // namespace
