/*
 * Tests save, delete, id and numbering rules of Comprobante against a company database, using the
 * PruebaComprobantes helpers that build a voucher in memory and read tables back. Each test fills
 * a header and lines of the local and NIIF books, calls guardar() or borrar(), and checks the
 * tables, audit trail, balances and prefix counter. The rules covered are these: a refused save
 * writes nothing and leaves the voucher new, though its id is spent; the NIIF copy follows the
 * local lines through account equivalence; deletes are whole or refused. Concurrencia runs a
 * second session on its own thread and connection while the main connection holds an open
 * transaction, to see how the database orders or rejects the competing save.
 */
#include "pruebacomprobantes.h"

#include "data/db.h"

#include <QThread>
#include <thread>

namespace {

using Registros = PruebaComprobantes;

// Message shown when a header with the same type, prefix and number already exists.
const QString kDuplicado =
    QStringLiteral("Ya existe el registro en la tabla Comprobante_encabezado");
// Message shown when a detail row breaks a reference, such as an unknown account or centre.
const QString kRelacionDetalle =
    QStringLiteral("Está borrando o insertando un registro en la tabla Comprobante_detalle que "
                   "tiene una relación con otra tabla.");

TEST_F(Registros, UnIdRechazadoNoSeVuelveAUsarNiQuedaGuardado)
{
    // Each call to nuevoId hands out a new id, so `antes` itself is spent.
    const int antes = Comprobante::nuevoId(db());
    nuevo(QStringLiteral("000001"));
    linea(Libro::Local, {QStringLiteral("11050501"), 50000, 0});
    // An account that does not exist makes the detail insert fail, which refuses the whole save.
    linea(Libro::Local, {QStringLiteral("99999999"), 0, 50000}); // no such account

    EXPECT_FALSE(comp->guardar());
    // Exactly one message, and it is the detail one.
    EXPECT_EQ(mensajes.textos(), QStringList{kRelacionDetalle});
    // Nothing of it reached the database, and the voucher is still in memory, new.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_DETALLE")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM AUDITORIA")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SALDOS_CUENTAS")).toInt(), 0);
    // The prefix counter did not move.
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000001"));
    EXPECT_EQ(comp->id(), 0);
    EXPECT_EQ(comp->lineas(Libro::Local).count(), 2);
    // The line is not left carrying the refused id.
    EXPECT_EQ(comp->lineas(Libro::Local).valor(1, QStringLiteral("ENCO_CONSEC")).toInt(), 0);

    // The second line (row 1) gets an existing account, and the same voucher is saved again.
    comp->lineas(Libro::Local).fijar(1, QStringLiteral("CUEN_COD"), QStringLiteral("310505"));
    ASSERT_TRUE(comp->guardar());
    // The refused attempt took antes + 1; this one the next.
    EXPECT_EQ(comp->id(), antes + 2);
    // No header under the refused id.
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", antes + 1), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", antes + 2), 2);
    EXPECT_EQ(Comprobante::nuevoId(db()), antes + 3);

    // Templates have ids of their own.
    const int plantilla = Comprobante::nuevoIdPlantilla(db());
    EXPECT_GT(plantilla, 0);
    EXPECT_EQ(Comprobante::nuevoIdPlantilla(db()), plantilla + 1);
}

TEST_F(Registros, SinIdNoSeAplicaNada)
{
    // Replacing the id procedure with one that raises an existing exception with its own text
    // makes id generation fail before anything is written.
    sql(QStringLiteral("ALTER PROCEDURE CAMBIE_ID_COMPROBA RETURNS (ID INTEGER) AS BEGIN "
                       "EXCEPTION E_CUENTA_SIN_NIIF 'Generador no disponible'; END"));
    nuevo(QStringLiteral("000002"));
    linea(Libro::Local, {QStringLiteral("11050501"), 100, 0});
    EXPECT_FALSE(comp->guardar());
    ASSERT_EQ(mensajes.textos().size(), 1);
    // The engine's text reaches the user's message.
    EXPECT_TRUE(mensajes.textos()[0].contains(QStringLiteral("Generador no disponible")));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO")).toInt(), 0);
    // The header still has pending changes, so the user can save again later.
    EXPECT_TRUE(comp->encabezado().hayCambios());
    EXPECT_EQ(comp->id(), 0);
}

TEST_F(Registros, LosIdsSaltanLosYaGuardados)
{
    const int siguiente = Comprobante::nuevoId(db()) + 1;
    // Vouchers brought in with their own ids must not be handed out again.
    for (int id : {siguiente, siguiente + 1})
        sql(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                           "ENCO_NUMERO, ENCO_FECHA) VALUES (:id, 'CDI', '0000', :n, '20260110')"),
            {{QStringLiteral("id"), id}, {QStringLiteral("n"), QString::number(id)}});
    // For example, if nuevoId returned 10, rows 11 and 12 are inserted directly, and the next id
    // handed out is 13.
    EXPECT_EQ(Comprobante::nuevoId(db()), siguiente + 2);
}

TEST_F(Registros, CabeceraYLosDosLibrosSeGuardanJuntosONada)
{
    nuevo(QStringLiteral("000003"));
    linea(Libro::Local, {QStringLiteral("11050501"), 120000, 0});
    linea(Libro::Local, {QStringLiteral("41353601"), 0, 120000});
    linea(Libro::Niif, {QStringLiteral("11050501"), 120000, 0});
    // linea() returns the new row's index, used to correct that row below; "4135360" has seven
    // digits and is no NIIF account.
    const int ultima = linea(Libro::Niif, {QStringLiteral("4135360"), 0, 120000}); // not in NIIF

    EXPECT_FALSE(comp->guardar());
    // The NIIF failure is reported under the NIIF detail table, yet the header and local lines are
    // gone too.
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(
                  "Está borrando o insertando un registro en la tabla Comprobante_detalle_niif "
                  "que tiene una relación con otra tabla.")});
    for (const char *t : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE",
                          "COMPROBANTE_DETALLE_NIIF", "AUDITORIA", "SALDOS_CUENTAS"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1StringView(t)).toInt(),
                  0)
            << t;
    // The counter still stands at 000001, and the header remains pending.
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000001"));
    EXPECT_TRUE(comp->encabezado().hayCambios());

    comp->lineas(Libro::Niif).fijar(ultima, QStringLiteral("CUEN_COD"), QStringLiteral("41353601"));
    ASSERT_TRUE(comp->guardar());
    const int id = comp->id();
    EXPECT_GT(id, 0);
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 1);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 2);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 2);
    // Read back as stored: nothing pending, the totals of each book.
    EXPECT_FALSE(comp->encabezado().hayCambios() || comp->lineas(Libro::Local).hayCambios() ||
                 comp->lineas(Libro::Niif).hayCambios());
    // 120000 cents on each side of each book.
    EXPECT_EQ(comp->sumaDebito(Libro::Niif), Money::fromCents(120000));
    EXPECT_EQ(comp->sumaCredito(Libro::Local), Money::fromCents(120000));
    // Saving number 000003 moved the counter to 000004.
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000004"));
}

TEST_F(Registros, GuardarAvanzaElNumeroDelPrefijoSoloHaciaAdelante)
{
    // Each case gives the counter before the save, the number typed and the counter expected after
    // it. The counter moves to number + 1 only when the number is at or past it. "7" counts as 7
    // and gives 000008; "A7" is not a number; 999999 + 1 would need seven digits, so the counter
    // stays.
    const struct
    {
        const char *tipo, *prefijo, *contador, *numero, *queda;
    } casos[] = {
        {"NCO", "BOG", "000005", "000007", "000008"},  // past the counter: moves past it
        {"NCO", "MED", "000009", "000007", "000009"},  // behind it: stays
        {"CDI", "0000", "000007", "000007", "000008"}, // the proposed number itself
        {"AJU", "0000", "000005", "7", "000008"},      // typed without zeros
        {"APE", "0000", "000005", "A7", "000005"},     // not a number
        {"CIE", "0000", "000005", "999999", "000005"}, // no seven-digit counter
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.prefijo + " " + c.numero);
        const QString tipo = QString::fromLatin1(c.tipo), pref = QString::fromLatin1(c.prefijo);
        // The counter is set before each case, so every case starts from its own row.
        sql(QStringLiteral("UPDATE PREFIJOS_CONTA SET PREF_NUMERO = :n "
                           "WHERE TICO_COD = :t AND PRCO_PREF = :p"),
            {{QStringLiteral("n"), QString::fromLatin1(c.contador)},
             {QStringLiteral("t"), tipo},
             {QStringLiteral("p"), pref}});
        // Arguments: number, date, type, prefix.
        nuevo(QString::fromLatin1(c.numero), QStringLiteral("20260120"), tipo, pref);
        linea(Libro::Local, {QStringLiteral("11050501"), 100, 0});
        linea(Libro::Local, {QStringLiteral("11050502"), 0, 100});
        // The counter rule never refuses a save; any failure message is printed.
        ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
        EXPECT_EQ(prefijo(tipo, pref), QString::fromLatin1(c.queda));
    }
}

TEST_F(Registros, CadaAltaCambioYBorradoDejaSuRastro)
{
    nuevo(QStringLiteral("000010"));
    linea(Libro::Local, {QStringLiteral("11050501"), 100, 0});
    linea(Libro::Local, {QStringLiteral("11050502"), 0, 100});
    ASSERT_TRUE(comp->guardar());
    const int id = comp->id();

    // The editor changes the header and a line, then deletes the voucher.
    comp->encabezado().fijar(0, QStringLiteral("ENCO_CONCEPTO"), QStringLiteral("Corregido"));
    comp->lineas(Libro::Local).fijar(0, QStringLiteral("CODE_CONCEPTO"), QStringLiteral("Otra"));
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    ASSERT_TRUE(comp->borrar(QStringLiteral("ADMINCONT")));

    const QList<QVariantMap> rastro = Comando(db()).consultar(
        QStringLiteral("SELECT TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_FECHA, AUDI_USUARIO "
                       "FROM AUDITORIA ORDER BY AUDI_ID"));
    // Four audit rows in all. The combined header-and-line save makes a single "U", and its user
    // is the database login: SYSDBA, not the ADMINCONT passed to borrar().
    ASSERT_EQ(rastro.size(), 4);
    // Deleting stamps the acting user on the header first, as the editor does.
    const QStringList operaciones{QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("U"),
                                  QStringLiteral("D")};
    for (int i = 0; i < rastro.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rastro[i][QStringLiteral("TIDO_COD")].toInt(), 1);
        EXPECT_EQ(rastro[i][QStringLiteral("AUDI_IDDOC")].toInt(), id);
        EXPECT_EQ(rastro[i][QStringLiteral("AUDI_OPER")].toString(), operaciones[i]);
        EXPECT_EQ(rastro[i][QStringLiteral("AUDI_FECHA")].toDate(), QDate::currentDate());
        EXPECT_EQ(rastro[i][QStringLiteral("AUDI_USUARIO")].toString(), QStringLiteral("SYSDBA"));
    }
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 0);
}

TEST_F(Registros, LaCopiaNiifSigueALasLineasLocalesPorLaEquivalencia)
{
    // 11050501 posts in NIIF to 11100501; the others to their twins.
    sql(QStringLiteral("UPDATE CUENTAS SET CUEN_EQNIIF = '11100501' WHERE CUEN_COD = '11050501'"));
    // The fifth argument sets ENCO_REPNIIF, here to "S".
    nuevo(QStringLiteral("000020"), QStringLiteral("20260210"), QStringLiteral("NCO"),
          QStringLiteral("BOG"), QStringLiteral("S"));
    linea(Libro::Local, {QStringLiteral("11050501"), 30000, 0, {}, {}, {}, {}});
    linea(Libro::Local, {QStringLiteral("51050601"), 0, 30000, QString(), QStringLiteral("01"),
                         QStringLiteral("02")});
    // Typed on the NIIF tab of a voucher the database copies: replaced by the copy.
    linea(Libro::Niif, {QStringLiteral("11200501"), 1, 0});
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    const int id = comp->id();

    // Formats each NIIF row as "item account project/centre debit credit concept", with amounts in
    // Money's text form; 30000 cents reads "300,00".
    const auto niif = [&] {
        QStringList r;
        for (const QVariantMap &f : Comando(db()).consultar(
                 QStringLiteral("SELECT CODE_ITEM, CUEN_COD, PROY_COD, CENT_COD, CODE_DEBITO, "
                                "CODE_CREDITO, CODE_CONCEPTO FROM COMPROBANTE_DETALLE_NIIF "
                                "WHERE ENCO_CONSEC = :id ORDER BY CODE_ITEM"),
                 {{QStringLiteral("id"), id}}))
            r << QStringLiteral("%1 %2 %3/%4 %5 %6 %7")
                     .arg(f[QStringLiteral("CODE_ITEM")].toString(),
                          f[QStringLiteral("CUEN_COD")].toString(),
                          f[QStringLiteral("PROY_COD")].toString(),
                          f[QStringLiteral("CENT_COD")].toString(),
                          f[QStringLiteral("CODE_DEBITO")].value<Money>().toString(),
                          f[QStringLiteral("CODE_CREDITO")].value<Money>().toString(),
                          f[QStringLiteral("CODE_CONCEPTO")].toString());
        return r;
    };
    // The first line moved to its equivalent account; the second kept its account, project and
    // centre.
    EXPECT_EQ(niif(),
              (QStringList{QStringLiteral("1 11100501 / 300,00 0,00 Línea de 11050501"),
                           QStringLiteral("2 51050601 01/02 0,00 300,00 Línea de 51050601")}));
    // The voucher in memory shows the copy.
    EXPECT_EQ(comp->lineas(Libro::Niif).count(), 2);

    // Changes of the local book carry over; so does a line added and one deleted.
    ClientDataSet &local = comp->lineas(Libro::Local);
    // Debit 45000 and credit 40000 cents, read back as 450,00 and 40,00.
    local.fijar(0, QStringLiteral("CODE_DEBITO"), QVariant::fromValue(Money::fromCents(45000)));
    local.fijar(1, QStringLiteral("CODE_CREDITO"), QVariant::fromValue(Money::fromCents(40000)));
    // Added as item 3.
    linea(Libro::Local, {QStringLiteral("11050502"), 0, 5000});
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    // Deleting row 1 (item 2) and saving removes that item's copy too. The copy keeps the local
    // item numbers, so items 1 and 3 remain.
    comp->lineas(Libro::Local).borrar(1);
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    EXPECT_EQ(niif(), (QStringList{QStringLiteral("1 11100501 / 450,00 0,00 Línea de 11050501"),
                                   QStringLiteral("3 11050502 / 0,00 50,00 Línea de 11050502")}));

    // "N": nothing is copied and the NIIF lines are the ones typed.
    nuevo(QStringLiteral("000021"), QStringLiteral("20260210"));
    linea(Libro::Local, {QStringLiteral("11050501"), 700, 0});
    linea(Libro::Local, {QStringLiteral("11050502"), 0, 700});
    linea(Libro::Niif, {QStringLiteral("11200501"), 900, 0});
    linea(Libro::Niif, {QStringLiteral("11050502"), 0, 900});
    ASSERT_TRUE(comp->guardar());
    const int otro = comp->id();
    // 900 cents is the typed NIIF debit, not the 700 of the local lines.
    EXPECT_EQ(monto(QStringLiteral("SELECT SUM(CODE_DEBITO) FROM COMPROBANTE_DETALLE_NIIF "
                                   "WHERE ENCO_CONSEC = :id"),
                    {{QStringLiteral("id"), otro}}),
              Money::fromCents(900));

    // Ticking "Generar comprobante NIIF" later replaces them with the copy.
    comp->encabezado().fijar(0, QStringLiteral("ENCO_REPNIIF"), QStringLiteral("S"));
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    EXPECT_EQ(monto(QStringLiteral("SELECT SUM(CODE_DEBITO) FROM COMPROBANTE_DETALLE_NIIF "
                                   "WHERE ENCO_CONSEC = :id"),
                    {{QStringLiteral("id"), otro}}),
              Money::fromCents(700));
    EXPECT_EQ(escalar(QStringLiteral("SELECT CUEN_COD FROM COMPROBANTE_DETALLE_NIIF "
                                     "WHERE ENCO_CONSEC = :id AND CODE_ITEM = 1"),
                      {{QStringLiteral("id"), otro}})
                  .toString(),
              QStringLiteral("11100501"));
    // The stored balances must equal the ones the lines add up to.
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
}

TEST_F(Registros, SinCuentaNiifEquivalenteLaCopiaSeRechazaEntera)
{
    // Two ways the equivalence fails: no equivalent at all, or one that names an account that does
    // not exist.
    sql(QStringLiteral("UPDATE CUENTAS SET CUEN_EQNIIF = NULL WHERE CUEN_COD = '41353601'"));
    sql(QStringLiteral(
        "UPDATE CUENTAS SET CUEN_EQNIIF = '4135360199' WHERE CUEN_COD = '41353602'"));
    for (const char *cuenta : {"41353601", "41353602"}) {
        SCOPED_TRACE(cuenta);
        // Cleared per case so each case's message count starts at zero.
        mensajes.limpiar();
        nuevo(QStringLiteral("000030"), QStringLiteral("20260301"), QStringLiteral("NCO"),
              QStringLiteral("BOG"), QStringLiteral("S"));
        linea(Libro::Local, {QStringLiteral("11050501"), 100, 0});
        linea(Libro::Local, {QString::fromLatin1(cuenta), 0, 100});
        EXPECT_FALSE(comp->guardar());
        ASSERT_EQ(mensajes.textos().size(), 1);
        EXPECT_TRUE(mensajes.textos()[0].contains(QStringLiteral("cuenta NIIF")))
            << mensajes.textos()[0].toStdString();
        // The message names the local account that has no NIIF match.
        EXPECT_TRUE(mensajes.textos()[0].contains(QString::fromLatin1(cuenta)));
        // No table got any rows: the refusal covers the whole voucher.
        for (const char *t : {"COMPROBANTE_ENCABEZADO", "COMPROBANTE_DETALLE",
                              "COMPROBANTE_DETALLE_NIIF", "SALDOS_CUENTAS"})
            EXPECT_EQ(
                escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1StringView(t)).toInt(), 0)
                << t;
    }
}

TEST_F(Registros, LineasConCentroInexistenteSeRechazanYLasCeldasVaciasSonNulas)
{
    nuevo(QStringLiteral("000040"));
    // Centre "99" does not exist, so the line breaks a reference.
    linea(Libro::Local, {QStringLiteral("51050601"), 100, 0, QString(), QStringLiteral("01"),
                         QStringLiteral("99")});
    linea(Libro::Local, {QStringLiteral("11050501"), 0, 100});
    EXPECT_FALSE(comp->guardar());
    EXPECT_EQ(mensajes.textos(), QStringList{kRelacionDetalle});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO")).toInt(), 0);

    // Cells emptied on screen arrive as '' and are stored as no value.
    comp->lineas(Libro::Local).fijar(0, QStringLiteral("CENT_COD"), QStringLiteral("02"));
    comp->lineas(Libro::Local).fijar(1, QStringLiteral("TERC_NIT"), QString(QLatin1StringView("")));
    // A single space is stored as no value too, like the empty string just above.
    comp->lineas(Libro::Local).fijar(1, QStringLiteral("PROY_COD"), QStringLiteral(" "));
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_DETALLE WHERE CODE_ITEM = 2 "
                                     "AND TERC_NIT IS NULL AND PROY_COD IS NULL"))
                  .toInt(),
              1);
    // No line carries a third party, so no third-party balance is written.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SALDOS_TERCEROS")).toInt(), 0);
}

TEST_F(Registros, UnComprobanteSinLineasSeGuardaComoEncabezadoSolo)
{
    nuevo(QStringLiteral("000050"));
    // A voucher with no lines saves as its header alone and still advances the counter, from
    // 000050 to 000051.
    ASSERT_TRUE(comp->guardar());
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", comp->id()), 1);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", comp->id()), 0);
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000051"));
}

TEST_F(Registros, ElComprobanteInconclusoSeRecuperaConUnIdNuevo)
{
    // Left under id 0 by a save that never finished, with a line of each book.
    sql(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                       "ENCO_NUMERO, ENCO_FECHA) VALUES (0, 'NCO', 'BOG', '000060', '20260105')"));
    // The same line goes into both books under id 0; because it is inserted directly, no balance
    // is written.
    for (const char *t : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        sql(QStringLiteral("INSERT INTO %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, "
                           "CODE_CREDITO) VALUES (0, 1, '11050501', 25, 0)")
                .arg(QLatin1StringView(t)));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SALDOS_CUENTAS")).toInt(), 0);

    comp->abrir(0);
    ASSERT_TRUE(comp->tieneEncabezado());
    EXPECT_EQ(comp->id(), 0);
    // The stored 25 reads back as 25.00, that is 2500 cents.
    EXPECT_EQ(comp->sumaDebito(Libro::Local), Money::fromCents(2500));
    linea(Libro::Local, {QStringLiteral("11050502"), 0, 2500});
    // Saving moves the id-0 voucher to a new id and removes everything under 0.
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();

    const int id = comp->id();
    EXPECT_GT(id, 0);
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", 0), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", 0), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", 0), 0);
    // The local book has the old line plus the new one. NIIF keeps only its old line, since the
    // flag is not "S" and nothing is copied.
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 2);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT ENCO_NUMERO FROM COMPROBANTE_ENCABEZADO "
                                     "WHERE ENCO_CONSEC = :id"),
                      {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("000060"));
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
}

TEST_F(Registros, BorrarQuitaTodoONada)
{
    // The "S" flag makes the NIIF copy, so there are two NIIF lines to delete as well.
    nuevo(QStringLiteral("000070"), QStringLiteral("20260405"), QStringLiteral("NCO"),
          QStringLiteral("BOG"), QStringLiteral("S"));
    linea(Libro::Local, {QStringLiteral("11050501"), 800, 0, QStringLiteral("900234561")});
    linea(Libro::Local, {QStringLiteral("11050502"), 0, 800});
    ASSERT_TRUE(comp->guardar());
    const int id = comp->id();
    ASSERT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 2);
    const auto saldos = saldosGuardados();
    ASSERT_FALSE(saldos.isEmpty());

    // Something else still refers to the header: the delete is refused whole.
    sql(QStringLiteral("CREATE TABLE PRUEBA_REFERENCIA (ID INTEGER REFERENCES "
                       "COMPROBANTE_ENCABEZADO (ENCO_CONSEC))"));
    sql(QStringLiteral("INSERT INTO PRUEBA_REFERENCIA (ID) VALUES (:id)"),
        {{QStringLiteral("id"), id}});
    EXPECT_FALSE(comp->borrar(QStringLiteral("ADMINCONT")));
    EXPECT_EQ(mensajes.textos().size(), 1);
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 1);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 2);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 2);
    // Deleting stamps the acting user before deleting, but that stamp was undone with the refused
    // delete.
    EXPECT_EQ(escalar(QStringLiteral("SELECT ENCO_USUARIO FROM COMPROBANTE_ENCABEZADO "
                                     "WHERE ENCO_CONSEC = :id"),
                      {{QStringLiteral("id"), id}})
                  .toString(),
              QStringLiteral("CONTADOR"));
    EXPECT_EQ(saldosGuardados(), saldos);
    EXPECT_EQ(comp->lineas(Libro::Local).count(), 2); // read back as stored

    sql(QStringLiteral("DELETE FROM PRUEBA_REFERENCIA"));
    // With no user given, the delete goes through.
    ASSERT_TRUE(comp->borrar());
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 0);
    EXPECT_TRUE(saldosGuardados().isEmpty());
    EXPECT_FALSE(comp->tieneEncabezado());
    // An id that is no longer there cannot be deleted, and the call returns false.
    EXPECT_FALSE(Comprobante::borrarPorId(db(), id));
}

// A user of the program logs in with its own Firebird login, which owns nothing:
// what the database does on its saves must work with the rights granted to all.
TEST_F(Registros, UnUsuarioQueNoEsDuenoGuardaYBorraConLosPermisosComunes)
{
    // A second named connection logs in as CONTADOR to the same company file.
    const QString conexion = QStringLiteral("contador");
    // The embedded engine takes the login as given.
    const QSqlDatabase suya =
        Db::connect(conexion, entorno->rutaCompania(), QStringLiteral("CONTADOR"), {});
    // The owner's voucher object is kept so it can be put back once the block ends.
    Comprobante *delDueno = comp;
    {
        QObject ventanaContador;
        // Parented to a local object, so this Comprobante is destroyed at the end of the block,
        // before its connection is removed.
        comp = new Comprobante(conexion, &ventanaContador);
        fdm->ConfigurarProviders(&ventanaContador);
        nuevo(QStringLiteral("000090"), QStringLiteral("20260610"), QStringLiteral("NCO"),
              QStringLiteral("BOG"), QStringLiteral("S"));
        linea(Libro::Local, {QStringLiteral("11050501"), 500, 0, QStringLiteral("900234561")});
        linea(Libro::Local, {QStringLiteral("51050601"), 0, 500, QString(), QStringLiteral("01"),
                             QStringLiteral("01")});
        ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
        const int id = comp->id();
        EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 2);
        // The audit user and the balance user are the login of the connection that saved.
        EXPECT_EQ(escalar(QStringLiteral("SELECT AUDI_USUARIO FROM AUDITORIA")).toString(),
                  QStringLiteral("CONTADOR"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT LIST(DISTINCT SALD_USUARIO) FROM SALDOS_CUENTAS"))
                      .toString(),
                  QStringLiteral("CONTADOR"));
        // 500 cents on 11050501 shows as the June 2026 NIIF balance of 1105, read through
        // CONTADOR's own connection.
        EXPECT_EQ(Db::scalar(suya, QStringLiteral("SELECT SALDO FROM SALDO_CUENTA_MES_NIIF("
                                                  "'1105', 2026, 6, 'N')"))
                      .value<Money>(),
                  Money::fromCents(500));
        // The balance check also runs under CONTADOR's rights, and afterwards the balances still
        // match the lines.
        Comando(suya).procedimiento(
            QStringLiteral("CHEQUEO_SALDOS_CONTA"),
            {QStringLiteral("20260101"), QStringLiteral("0"), QStringLiteral("99999999")});
        EXPECT_EQ(saldosGuardados(), saldosDeLasLineas());
        EXPECT_TRUE(comp->borrar(QStringLiteral("CONTADOR")));
        EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 0);
        EXPECT_TRUE(mensajes.textos().isEmpty()) << mensajes.textos().join(u' ').toStdString();
    }
    // Put back before the connection goes, since the objects that used it have already died with
    // the block.
    comp = delDueno;
    Db::remove(conexion);
}

// Another user's session saving a voucher from its own thread and connection,
// while this one holds a voucher of its own in an open transaction.
class Concurrencia : public PruebaComprobantes
{
protected:
    struct Resultado
    {
        bool guardado = false;
        // -1 tells "never set" apart from the 0 a refused save leaves.
        int id = -1;
    };

    // Inserts voucher NCO BOG 000080 (lines on 11050501 / 11050502) in a
    // transaction of a second connection, starts the other session saving `numero`
    // of `prefijo` with lines on the same accounts and period, commits after a while
    // and answers how the other save ended.
    Resultado guardarMientrasOtroGuarda(const QString &prefijo, const QString &numero)
    {
        QSqlDatabase primera = entorno->compania();
        // The transaction keeps the 5000 rows uncommitted until commit() below.
        Db::Transaction tx(primera);
        Db::exec(primera,
                 QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, "
                                "PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                "VALUES (5000, 'NCO', 'BOG', '000080', '20260505')"));
        // A negative amount stands for a credit: item 2's -1000 binds as debit 0 and credit 1000.
        for (const auto &[item, cuenta, debito] :
             {std::tuple{1, "11050501", 1000}, std::tuple{2, "11050502", -1000}})
            Db::exec(primera,
                     QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, "
                                    "CUEN_COD, CODE_DEBITO, CODE_CREDITO) "
                                    "VALUES (5000, :i, :c, :d, :cr)"),
                     {{QStringLiteral("i"), item},
                      {QStringLiteral("c"), QString::fromLatin1(cuenta)},
                      {QStringLiteral("d"), std::max(debito, 0)},
                      {QStringLiteral("cr"), std::max(-debito, 0)}});

        Resultado r;
        const QString ruta = entorno->rutaCompania();
        // The thread uses its own connection name, so it never shares a connection with the main
        // thread.
        std::thread otro([&] {
            const QString conexion = QStringLiteral("otro_usuario");
            {
                Db::connect(conexion, ruta, QStringLiteral("SYSDBA"), {});
                QObject ventanaOtra;
                // Destroyed along with `ventanaOtra` at the end of the inner block, before the
                // connection is removed.
                auto *c = new Comprobante(conexion, &ventanaOtra);
                fdm->ConfigurarProviders(&ventanaOtra);
                c->nuevo(QStringLiteral("OTRO"));
                ClientDataSet &e = c->encabezado();
                e.fijar(0, QStringLiteral("TICO_COD"), QStringLiteral("NCO"));
                e.fijar(0, QStringLiteral("PRCO_PREF"), prefijo);
                e.fijar(0, QStringLiteral("ENCO_NUMERO"), numero);
                e.fijar(0, QStringLiteral("ENCO_FECHA"), QStringLiteral("20260506"));
                // Credit 300 cents on 11050501 and debit 300 cents on 11050502, since the credit
                // is 300 minus the debit.
                for (const auto &[cuenta, debito] :
                     {std::pair{"11050501", 0}, std::pair{"11050502", 300}}) {
                    ClientDataSet &l = c->lineas(Libro::Local);
                    const int f = c->agregarLinea(Libro::Local);
                    l.fijar(f, QStringLiteral("CUEN_COD"), QString::fromLatin1(cuenta));
                    l.fijar(f, QStringLiteral("CODE_DEBITO"),
                            QVariant::fromValue(Money::fromCents(debito)));
                    l.fijar(f, QStringLiteral("CODE_CREDITO"),
                            QVariant::fromValue(Money::fromCents(300 - debito)));
                }
                // Written by the thread; read only after join().
                r.guardado = c->guardar();
                r.id = c->id();
            }
            Db::remove(conexion);
        });
        // Long enough for the other save to be waiting on this transaction's rows.
        QThread::msleep(700);
        // Commit releases the rows the other save is waiting on; join() then waits for that save
        // to end.
        tx.commit();
        otro.join();
        return r;
    }
};

TEST_F(Concurrencia, ElMismoNumeroAlMismoTiempoLoRechazaLaBaseYNoDejaNadaDelSegundo)
{
    // Same type, prefix and number as the uncommitted voucher.
    const Resultado r = guardarMientrasOtroGuarda(QStringLiteral("BOG"), QStringLiteral("000080"));
    EXPECT_FALSE(r.guardado);
    EXPECT_EQ(mensajes.textos(), QStringList{kDuplicado});
    EXPECT_EQ(r.id, 0);
    // Only the first voucher remains: one header, its two lines and one audit row. The counter
    // follows the first voucher's 000080.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_DETALLE")).toInt(), 2);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", 5000), 2);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM AUDITORIA")).toInt(), 1);
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000081"));
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
}

// Both sessions log in as the same user, so they add to the same balance rows and,
// under one prefix, update the same counter: the second save waits for the first
// and then goes through instead of failing on an update conflict.
TEST_F(Concurrencia, OtroComprobanteSobreLasMismasCuentasSeGuardaTrasEsperar)
{
    // A different prefix, so only the balance rows are shared, and the save goes through once the
    // wait is over.
    const Resultado r = guardarMientrasOtroGuarda(QStringLiteral("MED"), QStringLiteral("000080"));
    EXPECT_TRUE(r.guardado) << mensajes.textos().join(u' ').toStdString();
    EXPECT_TRUE(mensajes.textos().isEmpty());
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", r.id), 2);
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("MED")), QStringLiteral("000081"));
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
}

TEST_F(Concurrencia, ElSiguienteNumeroDelMismoPrefijoSeGuardaTrasEsperar)
{
    // The number right after the first voucher's; the counter ends at 000082.
    const Resultado r = guardarMientrasOtroGuarda(QStringLiteral("BOG"), QStringLiteral("000081"));
    EXPECT_TRUE(r.guardado) << mensajes.textos().join(u' ').toStdString();
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", r.id), 2);
    EXPECT_EQ(prefijo(QStringLiteral("NCO"), QStringLiteral("BOG")), QStringLiteral("000082"));
}

} // namespace
