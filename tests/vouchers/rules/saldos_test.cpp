/*
 * Checks that the stored balance tables stay equal to the balances computed from voucher lines,
 * for each book, by account, third party, centre and article. Vouchers are saved through
 * Comprobante, then changed both through the editor and by raw SQL on the detail, header and
 * account tables. After each step esperarIguales compares the two maps. Other tests damage the
 * tables and rebuild them with CHEQUEO_SALDOS_CONTA from a start date over an account range.
 * Others call the SALDO_* procedures to read period and daily balances.
 */
#include "pruebacomprobantes.h"

namespace {

class Saldos : public PruebaComprobantes
{
protected:
    // Saves a voucher through the save path and answers its id.
    int guardar(const QString &tipo, const QString &pref, const QString &numero,
                const QString &fecha, const QList<Linea> &local, const QList<Linea> &niif = {},
                const QString &repniif = QStringLiteral("N"))
    {
        // Starts the header, adds each book's lines and saves. EXPECT rather than ASSERT lets the
        // id still be returned when the save fails, with the messages printed.
        nuevo(numero, fecha, tipo, pref, repniif);
        for (const Linea &l : local)
            linea(Libro::Local, l);
        for (const Linea &l : niif)
            linea(Libro::Niif, l);
        EXPECT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
        return comp->id();
    }

    // momento labels the step in the failure output, followed by the keys that differ.
    void esperarIguales(const char *momento)
    {
        const auto guardados = saldosGuardados();
        const auto lineas = saldosDeLasLineas();
        EXPECT_EQ(guardados, lineas) << momento << "\n" << diferencia(guardados, lineas);
    }

    // Prepends "SELECT SALDO FROM " to a procedure call and reads one amount using named
    // parameters.
    Money saldo(const QString &llamada, const QVariantMap &p)
    {
        return monto(QStringLiteral("SELECT SALDO FROM ") + llamada, p);
    }

    const QString nitA = QStringLiteral("900234561");
    const QString nitB = QStringLiteral("900612378");
};

TEST_F(Saldos, SiguenATodoCambioDeLasLineas)
{
    const QString nco = QStringLiteral("NCO"), cdi = QStringLiteral("CDI"),
                  cero = QStringLiteral("0000");
    // Linea amounts are cents. Its fields run account, debit, credit, NIT, project, centre,
    // article, as the later vouchers show.
    const int v1 =
        guardar(nco, QStringLiteral("BOG"), QStringLiteral("000001"), QStringLiteral("20260115"),
                {{QStringLiteral("11050501"), 100000, 0, nitA},
                 {QStringLiteral("41353601"), 0, 80000, nitB},
                 {QStringLiteral("24080501"), 0, 20000, nitB}});
    // No NIIF lines are given but ENCO_REPNIIF is "S", so this voucher's NIIF movement can only
    // come from the database's copy.
    const int v2 = guardar(
        cdi, cero, QStringLiteral("000001"), QStringLiteral("20260220"),
        {{QStringLiteral("14350501"), 50000, 0, {}, {}, {}, QStringLiteral("ART-01")},
         {QStringLiteral("51050601"), 10000, 0, {}, QStringLiteral("01"), QStringLiteral("02")},
         {QStringLiteral("22050501"), 0, 60000, nitB}},
        {}, QStringLiteral("S"));
    // Month 13 of the first year, the adjustments period.
    guardar(QStringLiteral("AJU"), cero, QStringLiteral("000001"), QStringLiteral("20251305"),
            {{QStringLiteral("11050502"), 700, 0}, {QStringLiteral("310505"), 0, 700}});
    // This voucher has its own NIIF lines, with ENCO_REPNIIF left at "N".
    const int v4 = guardar(
        nco, QStringLiteral("MED"), QStringLiteral("000001"), QStringLiteral("20260310"),
        {{QStringLiteral("11050502"), 4000, 0}, {QStringLiteral("11050501"), 0, 4000}},
        {{QStringLiteral("11200501"), 4100, 0, nitA}, {QStringLiteral("11050501"), 0, 4100}});
    esperarIguales("after the saves");

    // The editor: a line's amount, account and third party change, one line goes,
    // one comes.
    comp->abrir(v1);
    // After these edits the voucher still balances: a 95,000-cent debit against credits of 80,000
    // plus the new 15,000.
    ClientDataSet &l = comp->lineas(Libro::Local);
    l.fijar(0, QStringLiteral("CODE_DEBITO"), QVariant::fromValue(Money::fromCents(95000)));
    l.fijar(1, QStringLiteral("CUEN_COD"), QStringLiteral("41353602"));
    l.fijar(1, QStringLiteral("TERC_NIT"), nitA);
    l.borrar(2);
    linea(Libro::Local, {QStringLiteral("24080502"), 0, 15000, nitB});
    ASSERT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
    esperarIguales("after the editor's save");

    // The maintenance tools' bulk statements, and a renamed account.
    sql(QStringLiteral("UPDATE COMPROBANTE_DETALLE SET CUEN_COD = '11050502' "
                       "WHERE CUEN_COD = '11050501'"));
    esperarIguales("after moving an account's movement");
    sql(QStringLiteral("UPDATE COMPROBANTE_DETALLE SET TERC_NIT = :nuevo WHERE TERC_NIT = :viejo"),
        {{QStringLiteral("nuevo"), nitA}, {QStringLiteral("viejo"), nitB}});
    esperarIguales("after moving a third party's movement");
    // Renaming an account in CUENTAS, with no change to the lines, must carry its stored balances
    // to the new code.
    sql(QStringLiteral("UPDATE CUENTAS SET CUEN_COD = '41353699' WHERE CUEN_COD = '41353602'"));
    esperarIguales("after renaming an account");
    // Both detail tables lose v4's lines, so its separately entered NIIF lines go as well.
    for (const char *t : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"})
        sql(QStringLiteral("DELETE FROM %1 WHERE ENCO_CONSEC = :id").arg(QLatin1StringView(t)),
            {{QStringLiteral("id"), v4}});
    esperarIguales("after deleting a voucher's lines");

    // A voucher moved to another month takes its movement along, NIIF copy included.
    sql(QStringLiteral("UPDATE COMPROBANTE_ENCABEZADO SET ENCO_FECHA = '20260405' "
                       "WHERE ENCO_CONSEC = :id"),
        {{QStringLiteral("id"), v2}});
    esperarIguales("after changing a voucher's date");
    // Months are 1-based in this procedure. April's NIIF balance for summary account 1435 holds
    // the 50,000-cent article line copied from v2's local book.
    EXPECT_EQ(saldo(QStringLiteral("SALDO_CUENTA_MES_NIIF(:c, 2026, 4, 'N')"),
                    {{QStringLiteral("c"), QStringLiteral("1435")}}),
              Money::fromCents(50000));

    // A voucher left unfinished under id 0 counts for nothing.
    sql(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, "
                       "ENCO_NUMERO, ENCO_FECHA) VALUES (0, 'NCO', 'BOG', '000099', '20260105')"));
    sql(QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, "
                       "CODE_DEBITO) VALUES (0, 1, '11050501', 123)"));
    esperarIguales("with an unfinished voucher");
    // Non-empty stored balances keep the comparison above from passing trivially.
    EXPECT_FALSE(saldosGuardados().isEmpty());
}

TEST_F(Saldos, ElRecalculoReconstruyeDesdeLasLineas)
{
    guardar(
        QStringLiteral("NCO"), QStringLiteral("BOG"), QStringLiteral("000001"),
        QStringLiteral("20260115"),
        {{QStringLiteral("11050501"), 1000, 0, nitA},
         {QStringLiteral("51050601"), 0, 1000, {}, QStringLiteral("01"), QStringLiteral("01")}});
    guardar(QStringLiteral("NCO"), QStringLiteral("BOG"), QStringLiteral("000002"),
            QStringLiteral("20260320"),
            {{QStringLiteral("14350501"), 500, 0, {}, {}, {}, QStringLiteral("ART-01")},
             {QStringLiteral("11050501"), 0, 500, nitA}},
            {}, QStringLiteral("S"));
    const auto correctos = saldosGuardados();
    ASSERT_EQ(correctos, saldosDeLasLineas());

    // Damages every kind of balance table. It deletes the 1105 rows, adds 7 to each third-party
    // debit and empties the article table. It also inserts stray rows by user OTRO, one into
    // stored period 0 of the centres and one into period 2 of book 'N'.
    const auto danar = [&] {
        sql(QStringLiteral("DELETE FROM SALDOS_CUENTAS WHERE CUEN_COD STARTING WITH '1105'"));
        sql(QStringLiteral("UPDATE SALDOS_TERCEROS SET SALD_DEBITO = SALD_DEBITO + 7"));
        sql(QStringLiteral("DELETE FROM SALDOS_ARTICULOS"));
        sql(QStringLiteral("INSERT INTO SALDOS_CENTROS (SALD_LIBRO, CUEN_COD, PROY_COD, "
                           "CENT_COD, SALD_ANO, SALD_PERIODO, SALD_USUARIO, SALD_DEBITO) "
                           "VALUES ('L', '4135', '02', '01', 2026, 0, 'OTRO', 99)"));
        sql(QStringLiteral("INSERT INTO SALDOS_CUENTAS (SALD_LIBRO, CUEN_COD, SALD_ANO, "
                           "SALD_PERIODO, SALD_USUARIO, SALD_DEBITO) "
                           "VALUES ('N', '2205', 2026, 2, 'OTRO', 99)"));
    };
    // Keeps only keys ending in fin, that is, one year and stored period. Stored periods count
    // from 0, so "|2026|2" is March and "|2026|0" is January.
    const auto periodo = [](const PruebaComprobantes::MapaSaldos &s, const QString &fin) {
        PruebaComprobantes::MapaSaldos r;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            if (it.key().endsWith(fin))
                r.insert(it.key(), it.value());
        return r;
    };

    // From March on: March is rebuilt, January keeps its damage.
    danar();
    // The arguments are the start date and the first and last account codes, so "0" to "99999999"
    // covers every account.
    Comando(db()).procedimiento(
        QStringLiteral("CHEQUEO_SALDOS_CONTA"),
        {QStringLiteral("20260301"), QStringLiteral("0"), QStringLiteral("99999999")});
    EXPECT_EQ(periodo(saldosGuardados(), QStringLiteral("|2026|2")),
              periodo(correctos, QStringLiteral("|2026|2")));
    // January keeps its damage because this rebuild starts from March.
    EXPECT_NE(periodo(saldosGuardados(), QStringLiteral("|2026|0")),
              periodo(correctos, QStringLiteral("|2026|0")));

    // The whole range and every period: as the lines say, in one row per key.
    Comando(db()).procedimiento(
        QStringLiteral("CHEQUEO_SALDOS_CONTA"),
        {QStringLiteral("20000101"), QStringLiteral("0"), QStringLiteral("99999999")});
    // A start far before any voucher rebuilds every period.
    EXPECT_EQ(saldosGuardados(), correctos) << diferencia(saldosGuardados(), correctos);
    // No row from another user remains, so the stray OTRO rows were removed rather than kept
    // beside the rebuilt ones.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SALDOS_CUENTAS "
                                     "WHERE SALD_USUARIO <> 'SYSDBA'"))
                  .toInt(),
              0);

    // Only the accounts of a range.
    sql(QStringLiteral("UPDATE SALDOS_CUENTAS SET SALD_CREDITO = SALD_CREDITO + 1"));
    // One cent was added to every account credit, and only codes from 1105 up to 1105ZZZZ are
    // rebuilt here.
    Comando(db()).procedimiento(
        QStringLiteral("CHEQUEO_SALDOS_CONTA"),
        {QStringLiteral("20000101"), QStringLiteral("1105"), QStringLiteral("1105ZZZZ")});
    const auto ahora = saldosGuardados();
    // A key must match the correct value again exactly when its account code, section 2 of the
    // key, starts with 1105. Only keys present in correctos are checked.
    for (auto it = correctos.cbegin(); it != correctos.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("SALDOS_CUENTAS|")))
            continue;
        const bool enRango = it.key().section(u'|', 2, 2).startsWith(QStringLiteral("1105"));
        EXPECT_EQ(ahora.value(it.key()) == it.value(), enRango) << it.key().toStdString();
    }
}

TEST_F(Saldos, LosProcedimientosLeenElSaldoDelPeriodo)
{
    const QString nco = QStringLiteral("NCO"), bog = QStringLiteral("BOG");
    // The four vouchers post a 1,000-cent debit in December, 50 in the adjustments month, and a
    // 300 credit in January with project and centre 01/01. The last posts 200 in February with the
    // second third party and an article, copied to NIIF.
    guardar(nco, bog, QStringLiteral("000001"), QStringLiteral("20251210"),
            {{QStringLiteral("11050501"), 1000, 0, nitA}, {QStringLiteral("41353601"), 0, 1000}});
    guardar(nco, bog, QStringLiteral("000002"), QStringLiteral("20251305"), // "Ajustes" 2025
            {{QStringLiteral("11050501"), 50, 0}, {QStringLiteral("41353601"), 0, 50}});
    guardar(nco, bog, QStringLiteral("000003"), QStringLiteral("20260110"),
            {{QStringLiteral("11050501"), 0, 300, nitA, QStringLiteral("01"), QStringLiteral("01")},
             {QStringLiteral("11050502"), 300, 0}});
    guardar(nco, bog, QStringLiteral("000004"), QStringLiteral("20260215"),
            {{QStringLiteral("11050501"), 200, 0, nitB, {}, {}, QStringLiteral("ART-1")},
             {QStringLiteral("41353601"), 0, 200}},
            {}, QStringLiteral("S"));

    // Months here are 1-based, with 13 for adjustments. "N" gives the balance at the end of the
    // month and "S" the balance at its start. January "S" is 1,050, what December and the
    // adjustments left, and January "N" takes off its 300 to reach 750. Summary account 1105 adds
    // 11050502's 300 to 11050501's 950, giving 1,250.
    const struct
    {
        const char *llamada;
        QVariantList args;
        qint64 centavos;
    } casos[] = {
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11050501", 2026, 1, "N"}, 1000 + 50 - 300},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11050501", 2026, 1, "S"}, 1050},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11050501", 2026, 2, "N"}, 950},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11050501", 2026, 2, "S"}, 750},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11050501", 2026, 2, "X"}, 950}, // read as "N"
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"1105", 2026, 2, "N"}, 1250},    // summary account
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"1", 2025, 12, "N"}, 1000},      // before "Ajustes"
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"1", 2025, 13, "N"}, 1050},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"1", 2025, 14, "S"}, 1050},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"4", 2026, 14, "N"}, -1250},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"110510", 2026, 2, "N"}, 0},
        {"SALDO_CUENTA_MES(?, ?, ?, ?)", {"11'05", 2026, 2, "N"}, 0},
        {"SALDO_CUENTA_MES_NIIF(?, ?, ?, ?)", {"1105", 2026, 2, "N"}, 200},
        {"SALDO_CUENTA_MES_NIIF(?, ?, ?, ?)", {"1105", 2026, 2, "S"}, 0},
        {"SALDO_TERCERO_MES(?, ?, ?, ?, ?)", {"11050501", "900234561", 2026, 1, "N"}, 700},
        {"SALDO_TERCERO_MES(?, ?, ?, ?, ?)", {"11", "900234561", 2026, 1, "S"}, 1000},
        {"SALDO_TERCERO_MES(?, ?, ?, ?, ?)", {"11050501", "900612378", 2026, 2, "N"}, 200},
        {"SALDO_TERCERO_MES_NIIF(?, ?, ?, ?, ?)", {"11050501", "900612378", 2026, 2, "N"}, 200},
        {"SALDO_CENTRO_MES(?, ?, ?, ?, ?, ?)", {"1105", "01", "01", 2026, 1, "N"}, -300},
        {"SALDO_CENTRO_MES(?, ?, ?, ?, ?, ?)", {"1105", "01", "02", 2026, 1, "N"}, 0},
        {"SALDO_CENTRO_MES_NIIF(?, ?, ?, ?, ?, ?)", {"1105", "01", "01", 2026, 1, "N"}, 0},
        {"SALDO_ARTICULO_MES(?, ?, ?, ?, ?)", {"110505", "ART-1", 2026, 2, "N"}, 200},
        {"SALDO_ARTICULO_MES_NIIF(?, ?, ?, ?, ?)", {"110505", "ART-1", 2026, 2, "S"}, 0},
    };
    for (const auto &c : casos) {
        // The trace shows the first argument and the last three, which are the year, month and
        // flag in every call.
        SCOPED_TRACE(std::string(c.llamada) + " " + c.args.first().toString().toStdString() + " " +
                     c.args[c.args.size() - 3].toString().toStdString() + " " +
                     c.args[c.args.size() - 2].toString().toStdString() + " " +
                     c.args.last().toString().toStdString());
        // execPos binds the arguments to the question marks in order.
        QSqlQuery q = Db::execPos(
            db(), QStringLiteral("SELECT SALDO FROM ") + QLatin1StringView(c.llamada), c.args);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Money::fromSql(q.value(0)), Money::fromCents(c.centavos));
    }

    // As the windows write the call, year quoted or not.
    EXPECT_EQ(monto(QStringLiteral("Select * from saldo_tercero_mes('11050501','900234561',"
                                   "'2026',1,'N')")),
              Money::fromCents(700));

    // The ledger's opening balance: at the start of a day, within a month too.
    const struct
    {
        const char *cuenta, *fecha;
        qint64 centavos;
    } dias[] = {{"11050501", "20260101", 1050}, {"11050501", "20260110", 1050},
                {"11050501", "20260111", 750},  {"1105", "20260111", 1050},
                {"11050501", "20251301", 1000}, {"11050501", "", 0}};
    for (const auto &d : dias) {
        SCOPED_TRACE(std::string(d.cuenta) + " " + d.fecha);
        EXPECT_EQ(saldo(QStringLiteral("SALDO_CUENTA(:c, :f)"),
                        {{QStringLiteral("c"), QString::fromLatin1(d.cuenta)},
                         {QStringLiteral("f"), QString::fromLatin1(d.fecha)}}),
                  Money::fromCents(d.centavos));
    }
    // The NIIF ledger sees only February's copied 200.
    EXPECT_EQ(saldo(QStringLiteral("SALDO_CUENTA_NIIF(:c, :f)"),
                    {{QStringLiteral("c"), QStringLiteral("11050501")},
                     {QStringLiteral("f"), QStringLiteral("20260301")}}),
              Money::fromCents(200));
}

} // namespace
