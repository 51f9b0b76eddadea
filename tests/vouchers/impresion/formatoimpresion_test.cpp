/*
 * Integration tests for voucher print layouts on the demo company database. They cover reading and
 * deleting stored layouts, moving layout items with a stored procedure, branch and audit data for
 * the print context, and whole vouchers printed through the setup dialog into previews. The
 * fixture fills the main company data and a generated logo, and answers each print-setup dialog
 * with preview while counting it in dialogos. The base fixture collects each previewed document in
 * vistas. egreso builds the rows that the printing tests hand to imprimir_comprobante.
 */
#include "data/comando.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "reports/motor/salidas.h"
#include "reports/motor/tdtsetupform.h"
#include "reports/motor/tformmypreview.h"
#include "support/pruebainformes.h"
#include "vouchers/impresion/motorformato.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The demo company with its layouts, a user of the Bogotá branch, and the print
// dialogs answered by the test: preview, whose pages are kept.
class FormatosComprobante : public PruebaConInformes
{
protected:
    void SetUp() override
    {
        PruebaConInformes::SetUp();
        // These are the values ContextoImpresion falls back to when the user has no branch, as the
        // branch test checks with sucursal_usuario set to 0.
        m_principal.nombre_compania = QStringLiteral("Comercializadora Andina Demo S.A.S.");
        m_principal.direccion_compania = QStringLiteral("Carrera 7 # 71-21 Oficina 502");
        m_principal.telefonos_compania = QStringLiteral("601 345 6789");
        m_principal.nit_compania = QStringLiteral("900.555.321-7");
        // A two-colour square image saved as PNG bytes in the company data, so layouts that draw
        // the company logo have an image to place.
        QImage logo(240, 240, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 160));
        QPainter p(&logo);
        p.fillRect(40, 40, 160, 160, QColor(240, 190, 40));
        p.end();
        QBuffer b(&m_principal.logo_compania_datos);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
        // Each print-setup dialog increments dialogos and is answered with preview and OK. Tests
        // can then check how many dialogs appeared as well as the documents kept in vistas.
        TdtSetupForm::ejecutar_modal = [this](TdtSetupForm &d) {
            ++dialogos;
            return previsualizar(d);
        };
    }

    // Runs a statement on the test environment's company database, binding the named parameters in
    // valores.
    void sql(const QString &texto, const QVariantMap &valores = {})
    {
        Db::exec(entorno->compania(), texto, valores);
    }
    // Returns the first value of the query result as an integer, for counts and single columns.
    int contar(const QString &texto) { return Db::scalar(entorno->compania(), texto).toInt(); }
};

// An egress voucher of `n` lines as the print procedure would return it.
QList<FilaComprobante> egreso(int n, const QString &fto = QStringLiteral("S"))
{
    QList<FilaComprobante> r;
    // Running sum of the line debits; the closing bank row credits it, so debits and credits
    // balance.
    Money total;
    for (int i = 1; i <= n; ++i) {
        FilaComprobante f;
        f.tipo = QStringLiteral("CEG");
        f.pref = QStringLiteral("BOG");
        f.numero = QStringLiteral("000145");
        f.fecha = QStringLiteral("20261130");
        f.concepto = QStringLiteral("Pago a proveedores de noviembre");
        f.refer = QStringLiteral("FAC1234");
        f.nomtipo = QStringLiteral("Comprobante de egreso");
        f.nitenc = QStringLiteral("900123456");
        f.nomenc = QStringLiteral("Papelería El Estudiante S.A.S.");
        f.item = i;
        // Each line gets a two-digit item suffix on a fixed account, so item 3 becomes 22050503.
        f.cuenta = QStringLiteral("220505%1").arg(i, 2, 10, QChar(u'0'));
        f.nomcuenta = QStringLiteral("Proveedores nacionales de suministros");
        f.nit = QStringLiteral("900123456");
        f.proyecto = QStringLiteral("ADM");
        f.itconcepto = QStringLiteral("Factura %1 de papelería y útiles").arg(1000 + i);
        // Each debit is 12.345.678,90 plus the item number in cents. For n lines the total is n
        // times that base plus n(n+1)/2 cents, so 18 lines give 222.222.220,20 plus 1,71, which is
        // 222.222.221,91.
        f.debito = Money::fromCents(1234567890 + i);
        total += f.debito;
        f.fto = fto;
        r << f;
    }
    // The bank row copies the header fields of the first line and takes the next item number. It
    // carries the whole total as a credit with no debit, which is why 18 lines make a voucher of
    // 19.
    FilaComprobante banco = r.first();
    banco.item = n + 1;
    banco.cuenta = QStringLiteral("11100501");
    banco.nomcuenta = QStringLiteral("Bancos - Cuenta corriente");
    banco.itconcepto = QStringLiteral("Cheque 004512");
    banco.debito = Money();
    banco.credito = total;
    r << banco;
    // Every row, the bank row included, carries the voucher amount, which equals the total
    // debited.
    for (FilaComprobante &f : r)
        f.monto = total;
    return r;
}

TEST_F(FormatosComprobante, ElFormatoDeDemostracionSeLeeYSeBorraConSusElementos)
{
    // Prefix 0000 holds the general layout of document type 1; the expected values are those of
    // the demo data.
    const auto general = FormatoImpresion::leer(fdm->Kelvara(), QStringLiteral("0000"));
    ASSERT_TRUE(general);
    EXPECT_EQ(general->form_nroitems, 18);
    EXPECT_EQ(general->form_entrelinea, 40);
    EXPECT_EQ(general->form_font, QStringLiteral("Arial"));
    EXPECT_EQ(general->datos.size(), 28);
    EXPECT_EQ(general->lineas.size(), 29);
    // The BOG copy is expected to hold the same items in the same order, so the sixth item has the
    // same name in both.
    const auto bog = FormatoImpresion::leer(fdm->Kelvara(), QStringLiteral("BOG"));
    ASSERT_TRUE(bog);
    EXPECT_EQ(bog->datos.size(), general->datos.size());
    EXPECT_EQ(bog->datos[5].dafo_dato, general->datos[5].dafo_dato);
    EXPECT_FALSE(FormatoImpresion::leer(fdm->Kelvara(), QStringLiteral("NCO")));
    // A value that would break a spliced statement is just a key that is not there.
    EXPECT_FALSE(FormatoImpresion::leer(fdm->Kelvara(), QStringLiteral("'--")));

    // Deleting only the BOG layout row is expected to take its items and drawn lines with it,
    // while the general layout keeps all 28 items.
    sql(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 1 AND PREF_PRE = 'BOG'"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FORMATO_DATOS WHERE PREF_PRE = 'BOG'")),
              0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FORMATO_LINEAS WHERE PREF_PRE = 'BOG'")),
              0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FORMATO_DATOS WHERE PREF_PRE = '0000'")),
              28);
}

TEST_F(FormatosComprobante, MoverFormato)
{
    // posY and posX read an item's current position in the general layout, binding the item name
    // as a parameter.
    auto posY = [&](const QString &dato) {
        return Db::scalar(entorno->compania(),
                          QStringLiteral("SELECT DAFO_POSY FROM FORMATO_DATOS WHERE PREF_PRE = "
                                         "'0000' AND DAFO_DATO = :d"),
                          {{QStringLiteral("d"), dato}})
            .toInt();
    };
    auto posX = [&](const QString &dato) {
        return Db::scalar(entorno->compania(),
                          QStringLiteral("SELECT DAFO_POSX FROM FORMATO_DATOS WHERE PREF_PRE = "
                                         "'0000' AND DAFO_DATO = :d"),
                          {{QStringLiteral("d"), dato}})
            .toInt();
    };
    // The three calls act on type 1 and prefix 0000, and each one starts from the positions left
    // by the one before, so their order matters. NUMERO starts at 210, as the untouched BOG copy
    // shows at the end, and moves to 260. TOTAL DEBITOS lies outside the 0 to 700 range and keeps
    // 1430.
    const Comando cmd(fdm->Kelvara());
    // Down by 50 only what lies between 0 and 700: the header, not the totals.
    cmd.procedimiento(QStringLiteral("MOVER_FORMATO"),
                      {1, QStringLiteral("0000"), 50, 0, 700, QStringLiteral("D")});
    EXPECT_EQ(posY(QStringLiteral("NUMERO")), 260);
    EXPECT_EQ(posY(QStringLiteral("TOTAL DEBITOS")), 1430);
    // Left never goes below 0.
    cmd.procedimiento(QStringLiteral("MOVER_FORMATO"),
                      {1, QStringLiteral("0000"), 100, 0, 2000, QStringLiteral("L")});
    EXPECT_EQ(posX(QStringLiteral("CUENTA")), 0);
    // NUMERO moves from 1085 to 985 across.
    EXPECT_EQ(posX(QStringLiteral("NUMERO")), 985);
    // Halving across scales the drawn items' extents with their positions.
    cmd.procedimiento(QStringLiteral("MOVER_FORMATO"),
                      {1, QStringLiteral("0000"), 0, 0, 2000, QStringLiteral("Y")});
    // 985 halved is 492.5, and 492 is stored, so the fraction is dropped.
    EXPECT_EQ(posX(QStringLiteral("NUMERO")), 492);
    EXPECT_EQ(contar(QStringLiteral("SELECT FOLI_X FROM FORMATO_LINEAS WHERE PREF_PRE = '0000' "
                                    "AND FOLI_ITEM = 1")),
              690);
    // The copies under other keys stay as they were.
    EXPECT_EQ(contar(QStringLiteral("SELECT DAFO_POSY FROM FORMATO_DATOS WHERE PREF_PRE = 'BOG' "
                                    "AND DAFO_DATO = 'NUMERO'")),
              210);
}

TEST_F(FormatosComprobante, DatosDeLaSucursalYRegistroDeAuditoria)
{
    // With a branch: the branch's name, address and phones.
    fdm->sucursal_usuario = 1;
    // de_sesion builds the print context for document 77 from the session's branch. With branch 1,
    // the name and address come from the branch while the tax id stays the company's.
    ContextoImpresion c = ContextoImpresion::de_sesion(77);
    EXPECT_EQ(c.nombre_compania, QStringLiteral("Principal Bogotá"));
    EXPECT_EQ(c.direccion_compania, QStringLiteral("Carrera 7 # 71-21 Of. 502, Bogotá"));
    EXPECT_EQ(c.nit_compania, QStringLiteral("900.555.321-7"));
    // Branch 2's address and phones are changed first, so the next context must read them from the
    // branches table rather than from anything cached.
    Db::exec(fdm->Kelvara(),
             QStringLiteral("UPDATE SUCURSALES SET SUCU_DIRECCION = 'Calle 10 # 5-20', "
                            "SUCU_TELEFONOS = '604 111 2222' WHERE SUCU_ID = 2"));
    fdm->sucursal_usuario = 2;
    c = ContextoImpresion::de_sesion(77);
    EXPECT_EQ(c.nombre_compania, QStringLiteral("Sucursal Medellín"));
    EXPECT_EQ(c.direccion_compania, QStringLiteral("Calle 10 # 5-20"));
    EXPECT_EQ(c.telefonos_compania, QStringLiteral("604 111 2222"));
    // Branch 0 means no branch: the company data set in SetUp is used.
    fdm->sucursal_usuario = 0;
    c = ContextoImpresion::de_sesion(77);
    EXPECT_EQ(c.nombre_compania, QStringLiteral("Comercializadora Andina Demo S.A.S."));
    EXPECT_EQ(c.direccion_compania, QStringLiteral("Carrera 7 # 71-21 Oficina 502"));

    // The latest insertion row of the voucher counts; other operations and other
    // vouchers do not.
    EXPECT_EQ(c.auditoria(QStringLiteral("AUDI_FECHA")), QString());
    const QString ins = QStringLiteral(
        "INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_FECHA, AUDI_HORA, "
        "AUDI_USUARIO) VALUES (:t, :id, :op, :f, :h, :u)");
    auto auditar = [&](int tipo, int id, const char *op, QDate f, QTime h, const char *u) {
        sql(ins, {{QStringLiteral("t"), tipo},
                  {QStringLiteral("id"), id},
                  {QStringLiteral("op"), QString::fromLatin1(op)},
                  {QStringLiteral("f"), f},
                  {QStringLiteral("h"), h},
                  {QStringLiteral("u"), QString::fromLatin1(u)}});
    };
    // Two insertions of type 1, voucher 77, then an update, another voucher and another type. Only
    // the later insertion, the second row, should be read.
    auditar(1, 77, "I", QDate(2026, 11, 2), QTime(9, 15, 0), "ADMINCONT");
    auditar(1, 77, "I", QDate(2026, 11, 30), QTime(17, 5, 9), "CONTADOR");
    auditar(1, 77, "U", QDate(2026, 12, 1), QTime(8, 0, 0), "OTRO");
    auditar(1, 78, "I", QDate(2026, 12, 2), QTime(8, 0, 0), "OTRO");
    auditar(31, 77, "I", QDate(2026, 12, 3), QTime(8, 0, 0), "OTRO");
    // The date comes out as year/month/day with slashes, and the time as hours:minutes:seconds
    // with two digits each.
    EXPECT_EQ(c.auditoria(QStringLiteral("AUDI_FECHA")), QStringLiteral("2026/11/30"));
    EXPECT_EQ(c.auditoria(QStringLiteral("AUDI_HORA")), QStringLiteral("17:05:09"));
    EXPECT_EQ(c.auditoria(QStringLiteral("AUDI_USUARIO")), QStringLiteral("CONTADOR"));
    EXPECT_EQ(c.auditoria(QStringLiteral("AUDI_RAZON")), QString()); // not an audit item
    // monto_letras writes an amount in words; 100000 cents is 1.000,00, whose words start with UN
    // MIL.
    EXPECT_TRUE(c.monto_letras(Money::fromCents(100000)).startsWith(QStringLiteral("UN MIL")));
}

TEST_F(FormatosComprobante, SinFormatoElMensajeNombraElTipo)
{
    QList<FilaComprobante> filas = egreso(2);
    // A prefix with no stored layout; the trailing space is part of the value.
    for (FilaComprobante &f : filas)
        f.pref = QStringLiteral("ZZZ ");
    SistemaReporte s;
    // Without a layout, the print stops before any setup dialog, and the user message names the
    // voucher type.
    EXPECT_EQ(imprimir_comprobante(s, filas, false, 77), ResultadoImpresion::SinFormato);
    EXPECT_TRUE(mensajes.mostro(
        QStringLiteral("No se encontró el formato de impresión para el comprobante CEG")));
    EXPECT_EQ(dialogos, 0);
    // F10: the general layout, whatever the prefix.
    EXPECT_EQ(imprimir_comprobante(s, filas, true, 77), ResultadoImpresion::Impreso);
    EXPECT_EQ(vistas.size(), 1);
}

// Saves page pictures under the build's artifacts folder, in a comprobantes subfolder, for a
// person to look at after the run.
void guardar(const DocumentoReporte &d, int pagina, const QString &nombre)
{
    guardarPagina(d, pagina, QStringLiteral(CONTA_ARTEFACTOS "/comprobantes"), nombre);
}

TEST_F(FormatosComprobante, ComprobanteImpresoConElFormatoDeDemostracion)
{
    SistemaReporte s;
    // 19 lines with the bank's: 18 on the first page, "PASAN", and the last one
    // with the totals and the amount in words on the second.
    EXPECT_EQ(imprimir_comprobante(s, egreso(18), false, 77), ResultadoImpresion::Impreso);
    ASSERT_EQ(vistas.size(), 1);
    // The document is held by reference into vistas, which nothing appends to for the rest of the
    // test.
    const DocumentoReporte &d = vistas[0];
    ASSERT_EQ(d.cantidad_paginas(), 2);
    guardar(d, 0, QStringLiteral("formato_pagina1.png"));
    guardar(d, 1, QStringLiteral("formato_pagina2.png"));
    const QStringList p1 = d.textos(0);
    const QStringList p2 = d.textos(1);
    // On the page that continues, PASAN stands twice, once beside each of the two totals; the last
    // page has none.
    EXPECT_EQ(p1.count(QStringLiteral("PASAN")), 2);
    EXPECT_EQ(p2.count(QStringLiteral("PASAN")), 0);
    EXPECT_TRUE(p1.contains(QStringLiteral("Comercializadora Andina Demo S.A.S.")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Comprobante de egreso")));
    // The voucher number and the user's name from SetUp are expected on the last page.
    EXPECT_TRUE(p2.contains(QStringLiteral("000145")));
    EXPECT_TRUE(p2.contains(QStringLiteral("María Fernanda Rojas")));
    // 18 x 12.345.678,90 + (1 + ... + 18) cents.
    EXPECT_EQ(p2.count(QStringLiteral("$ 222.222.221,91")), 2);
    // It is enough that some text on page two starts with the words of the total; on failure,
    // every page-two text is printed joined by |.
    bool letras = false;
    for (const QString &t : p2)
        letras |= t.startsWith(QStringLiteral("DOSCIENTOS VEINTIDOS MILLONES"));
    EXPECT_TRUE(letras) << p2.join(u'|').toStdString();
    // No two texts on either page may overlap once their boxes are slightly shrunk.
    EXPECT_EQ(solapes(d, 0), QStringList{});
    EXPECT_EQ(solapes(d, 1), QStringList{});
}

TEST_F(FormatosComprobante, SinFormatoPropioVaPorElReporteSegunElPapel)
{
    SistemaReporte s;
    // Rows marked fto N have no voucher layout of their own and are printed by the report, on
    // letter paper of 215.9 by 279.4 mm when nothing else is configured.
    EXPECT_EQ(imprimir_comprobante(s, egreso(3, QStringLiteral("N")), true, 77),
              ResultadoImpresion::Impreso);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].tamano, QSizeF(215.9, 279.4)); // "CARTA"
    EXPECT_TRUE(vistas[0].textos(0).contains(QStringLiteral("Comprobante de egreso")));
    EXPECT_TRUE(
        vistas[0].textos(0).contains(QStringLiteral("Comercializadora Andina Demo S.A.S.")));

    // Setting the configured paper to Carta and reloading the configuration changes the page size
    // of the next voucher, without the general flag.
    sql(QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = 'Carta' WHERE CONF_PROPIEDAD = "
                       "'TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES'"));
    fdm->cargue_configuracion();
    EXPECT_EQ(imprimir_comprobante(s, egreso(3, QStringLiteral("N")), false, 77),
              ResultadoImpresion::Impreso);
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[1].tamano, QSizeF(215.9, 139.7)); // half letter
}

} // namespace
