/*
 * Tests ReglasLinea, the per-line rules of voucher entry, together with ConfiguracionComprobantes.
 * The plain tests pass amounts, rates and account flags to static helpers and compare exact
 * results: base-times-percentage rounding, suggested percentages, closed columns, the order of
 * posting checks, balancing amounts, repeated text and formatted totals. The ReglasConBase tests
 * connect to the test company database first. They then read account flags, stored balances and
 * configuration keys, and change rows with raw SQL to show that each read goes back to the
 * database.
 */
#include "data/comando.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"
#include "vouchers/rules/comprobante.h"
#include "vouchers/rules/reglaslinea.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Whole units become cents by multiplying by 100, so pesos(25000) is 2,500,000 cents.
Money pesos(qint64 p)
{
    return Money::fromCents(p * 100);
}

Money centavos(qint64 c)
{
    return Money::fromCents(c);
}

// The parse result is dereferenced without a check, so only literals that parse are passed here.
Rate porc(const char *texto)
{
    return *Rate::parse(QString::fromLatin1(texto));
}

// --- Amounts from base and percentage -----------------------------------------------

TEST(ReglasLinea, BaseTimesPercentageRoundsToTheConfiguredPowerOfTenHalvesToEven)
{
    // digito is the power of ten to round to. A positive base is expected on the debit side and a
    // negative one on the credit side, with the other side left empty.
    struct Caso
    {
        Money base;
        const char *porcentaje;
        int digito;
        Money debito, credito;
    };
    // Trace: 1,234,567 at 1% is 12,345.67, and digit 2 rounds to hundreds, giving 12,300. With
    // digit 0, 1,000,000 at 2.5% is exactly 25,000.
    const QList<Caso> casos{
        {pesos(1000000), "2.5", 0, pesos(25000), {}},
        {pesos(-1000000), "2.5", 0, {}, pesos(25000)},
        {pesos(1234567), "1", 2, pesos(12300), {}},  // 12.345,67
        {pesos(1235000), "1", 2, pesos(12400), {}},  // 12.350 exactly: up to even
        {pesos(1225000), "1", 2, pesos(12200), {}},  // 12.250 exactly: down to even
        {pesos(-1235000), "1", 2, {}, pesos(12400)}, // the credit rounds the same way
        // 12.349,995: exact arithmetic keeps it under the half; rounding to the cent
        // first (12.350,00) would have given 12.400.
        {centavos(123499950), "1", 2, pesos(12300), {}},
        // Digit 1: tens; the half of 1.235 goes to 1.240 (124 is even).
        {pesos(123500), "1", 1, pesos(1240), {}},
        {pesos(122500), "1", 1, pesos(1220), {}},
        // Digit -2 keeps the cents, halves of a cent to even; -1 rounds to dimes.
        {centavos(12345), "10", -2, centavos(1234), {}}, // 12,345 -> 12,34
        {centavos(12355), "10", -2, centavos(1236), {}}, // 12,355 -> 12,36
        {centavos(12355), "10", -1, centavos(1240), {}}, // 12,355 -> 12,40
        {pesos(1344573), "3.5", 0, pesos(47060), {}},    // 47.060,055
        {pesos(999), "0.4", 3, {}, {}},                  // 3,996 to thousands is 0
        {pesos(7), "0.0001", 30, {}, {}},                // a huge multiple gives 0
    };
    for (const Caso &c : casos) {
        const auto m = ReglasLinea::montoPorBase(c.base, porc(c.porcentaje), c.digito);
        // ASSERT stops at the first case that yields no amount, because the next lines dereference
        // m.
        ASSERT_TRUE(m.has_value()) << c.base.toString().toStdString();
        EXPECT_EQ(m->debito, c.debito) << c.base.toString().toStdString() << " " << c.digito;
        EXPECT_EQ(m->credito, c.credito) << c.base.toString().toStdString() << " " << c.digito;
    }
    // Without a positive percentage or without a base the amounts stay as they are.
    EXPECT_FALSE(ReglasLinea::montoPorBase(pesos(1000), Rate(), 0));
    EXPECT_FALSE(ReglasLinea::montoPorBase(pesos(1000), porc("-2"), 0));
    EXPECT_FALSE(ReglasLinea::montoPorBase(Money(), porc("2"), 0));
}

// digitoRedondeo trims blanks and accepts integers. The cases show -2 through 37 accepted, while
// empty, non-numeric and decimal text, 38 and -38 all fall back to kSinRedondeo.
TEST(ReglasLinea, RoundingDigitOutsideItsRangeKeepsTheCents)
{
    using C = ConfiguracionComprobantes;
    EXPECT_EQ(C::digitoRedondeo(u"0"_s), 0);
    EXPECT_EQ(C::digitoRedondeo(u"2"_s), 2);
    EXPECT_EQ(C::digitoRedondeo(u" -2 "_s), -2);
    EXPECT_EQ(C::digitoRedondeo(u"37"_s), 37);
    for (const QString &v : {u""_s, u"SI"_s, u"2.5"_s, u"38"_s, u"-38"_s})
        EXPECT_EQ(C::digitoRedondeo(v), C::kSinRedondeo) << v.toStdString();
}

// The base is compared by its magnitude, so -2,000,000 qualifies. 1,344,572, one unit below
// baseMinima, gets no suggestion.
TEST(ReglasLinea, AccountPercentageOnlyForAnEmptyPercentageAndABaseAtTheMinimum)
{
    BanderasCuentaLinea b;
    b.baseMinima = pesos(1344573);
    b.porcentaje = porc("2.5");
    EXPECT_EQ(ReglasLinea::porcentajeSugerido(Rate(), pesos(1344573), b), porc("2.5"));
    EXPECT_EQ(ReglasLinea::porcentajeSugerido(Rate(), pesos(-2000000), b), porc("2.5"));
    EXPECT_FALSE(ReglasLinea::porcentajeSugerido(Rate(), pesos(1344572), b));
    // A percentage already typed stays.
    EXPECT_FALSE(ReglasLinea::porcentajeSugerido(porc("3.5"), pesos(5000000), b));
}

// --- Flags, boxes and checks ----------------------------------------------------------

BanderasCuentaLinea banderas(const char *tercero, const char *centro, const char *retencion,
                        const char *tipo = "N")
{
    // Builds flags for an existing account. tipo defaults to "N", which caja maps to Ninguna.
    BanderasCuentaLinea b;
    b.existe = true;
    b.tercero = QString::fromLatin1(tercero);
    b.centro = QString::fromLatin1(centro);
    b.retencion = QString::fromLatin1(retencion);
    b.tipo = QString::fromLatin1(tipo);
    return b;
}

TEST(ReglasLinea, FlagsCloseTheirColumns)
{
    using namespace ColumnaLinea;
    struct Caso
    {
        BanderasCuentaLinea b;
        bool inhabilitar;
        QList<int> cerradas;
    };
    // Tercero "N" closes the Tercero column, and centro "N" closes both Centro and Subcentro.
    // Porcentaje closes only in the rows with the disable switch on and an existing account.
    const QList<Caso> casos{
        {banderas("N", "N", "N"), false, {Tercero, Centro, Subcentro}},
        {banderas("S", "N", "N"), false, {Centro, Subcentro}},
        {banderas("N", "S", "N"), false, {Tercero}},
        {banderas("S", "S", "S"), false, {}},
        {banderas("S", "S", "S"), true, {Porcentaje}},
        {banderas("N", "N", "S"), true, {Tercero, Centro, Subcentro, Porcentaje}},
        // An account that does not exist closes nothing.
        {BanderasCuentaLinea{}, true, {}},
    };
    // Every column from 0 up to Cantidad is checked, so any column absent from cerradas must be
    // open.
    for (const Caso &c : casos)
        for (int col = 0; col < Cantidad; ++col)
            EXPECT_EQ(ReglasLinea::soloLectura(col, c.b, c.inhabilitar), c.cerradas.contains(col))
                << c.b.tercero.toStdString() << c.b.centro.toStdString()
                << c.b.retencion.toStdString() << " column " << col;
    EXPECT_EQ(ReglasLinea::caja(u"I"_s), CajaLinea::Articulo);
    EXPECT_EQ(ReglasLinea::caja(u"A"_s), CajaLinea::ActivoFijo);
    EXPECT_EQ(ReglasLinea::caja(u"C"_s), CajaLinea::Documento);
    EXPECT_EQ(ReglasLinea::caja(u"N"_s), CajaLinea::Ninguna);
}

// verificar returns only the first missing item's message, or an empty string when the line is
// complete for its flags.
TEST(ReglasLinea, ChecksBeforePostingComeInTheirOrder)
{
    const DatosLinea completa{u"900123456"_s, u"01"_s, u"02"_s, pesos(100), porc("1")};
    struct Caso
    {
        BanderasCuentaLinea b;
        DatosLinea l;
        QString mensaje;
    };
    // Copies the complete line and resets the one field reached through the member pointer. The
    // generic parameter lets the same lambda clear QString, Money and Rate fields.
    const auto sin = [&](auto DatosLinea::*campo) {
        DatosLinea l = completa;
        l.*campo = {};
        return l;
    };
    DatosLinea vacia;
    // An all-"N" account accepts an empty line. When both third party and centre are required, an
    // empty line reports the NIT first.
    const QList<Caso> casos{
        {banderas("N", "N", "N"), vacia, {}},
        {banderas("S", "S", "S"), completa, {}},
        // Withholding: the NIT, then the base (before the percentage is looked at),
        // then the percentage.
        {banderas("N", "N", "S"), vacia, ReglasLinea::kFaltaNit},
        {banderas("N", "N", "S"), sin(&DatosLinea::base), ReglasLinea::kFaltaBase},
        {banderas("N", "N", "S"), DatosLinea{u"1"_s, {}, {}, Money(), Rate()},
         ReglasLinea::kFaltaBase},
        {banderas("N", "N", "S"), sin(&DatosLinea::porcentaje), ReglasLinea::kFaltaPorcentaje},
        // A negative base is a base.
        {banderas("N", "N", "S"), DatosLinea{u"1"_s, {}, {}, pesos(-5), porc("1")}, {}},
        {banderas("S", "N", "N"), sin(&DatosLinea::nit), ReglasLinea::kFaltaNit},
        // The third party is asked before the centre.
        {banderas("S", "S", "N"), vacia, ReglasLinea::kFaltaNit},
        {banderas("N", "S", "N"), sin(&DatosLinea::proyecto), ReglasLinea::kFaltaCentro},
        {banderas("N", "S", "N"), sin(&DatosLinea::centro), ReglasLinea::kFaltaCentro},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ReglasLinea::verificar(c.l, c.b), c.mensaje)
            << c.b.tercero.toStdString() << c.b.centro.toStdString() << c.b.retencion.toStdString();
}

TEST(ReglasLinea, BalancingAmountDefaultsAndTotals)
{
    // Debits 100 and credits 60: the new line credits 40; the other way, debits.
    auto m = ReglasLinea::cuadre({}, {}, pesos(100), pesos(60));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->debito, Money());
    EXPECT_EQ(m->credito, pesos(40));
    m = ReglasLinea::cuadre({}, {}, pesos(60), pesos(100));
    EXPECT_EQ(m->debito, pesos(40));
    EXPECT_EQ(m->credito, Money());
    // Equal totals still return a value, with both sides zero, which is why m is dereferenced
    // without a check.
    m = ReglasLinea::cuadre({}, {}, {}, {});
    EXPECT_EQ(m->debito, Money());
    EXPECT_EQ(m->credito, Money());
    // A line that has an amount is left alone.
    EXPECT_FALSE(ReglasLinea::cuadre(pesos(1), {}, pesos(100), pesos(60)));
    EXPECT_FALSE(ReglasLinea::cuadre({}, pesos(1), pesos(100), pesos(60)));

    // An empty entry takes the header's text, and a single double quote takes the previous line's
    // text. With no previous text the result is an empty string rather than no value. Two quotes
    // or ordinary text give no value.
    EXPECT_EQ(ReglasLinea::repetir({}, u"Cabecera"_s, u"Anterior"_s), u"Cabecera"_s);
    EXPECT_EQ(ReglasLinea::repetir(u"\""_s, u"Cabecera"_s, u"Anterior"_s), u"Anterior"_s);
    EXPECT_EQ(ReglasLinea::repetir(u"\""_s, u"Cabecera"_s, {}), QString());
    EXPECT_FALSE(ReglasLinea::repetir(u"\"\""_s, u"Cabecera"_s, u"Anterior"_s));
    EXPECT_FALSE(ReglasLinea::repetir(u"Pago"_s, u"Cabecera"_s, u"Anterior"_s));

    // The difference goes on the side with the larger total, formatted with dots for thousands and
    // a comma for decimals. For example, 1,500 against 1,000 shows "$ 500,00" under debit. Equal
    // totals show "$ 0,00" under credit and leave debit empty.
    TotalesLineas t = ReglasLinea::totales(pesos(1500), pesos(1000));
    EXPECT_EQ(t.diferenciaDebito, u"$ 500,00"_s);
    EXPECT_TRUE(t.diferenciaCredito.isEmpty());
    t = ReglasLinea::totales(pesos(1000), pesos(1234567));
    EXPECT_TRUE(t.diferenciaDebito.isEmpty());
    EXPECT_EQ(t.diferenciaCredito, u"$ 1.233.567,00"_s);
    t = ReglasLinea::totales(pesos(10), pesos(10));
    EXPECT_TRUE(t.diferenciaDebito.isEmpty());
    EXPECT_EQ(t.diferenciaCredito, u"$ 0,00"_s);
}

// --- What is read from the company database -------------------------------------------

class ReglasConBase : public PruebaConBase
{
protected:
    // Connects to the company database as SYSDBA with an empty password, then loads the
    // configuration. Tests that change CONFIGURACION rows call cargue_configuracion again before
    // reading.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), u"SYSDBA"_s, {});
        fdm->cargue_configuracion();
    }
    // Runs a raw statement on the Kelvara connection to change data behind the rules object.
    void sql(const QString &texto) { Db::exec(fdm->Kelvara(), texto); }
};

TEST_F(ReglasConBase, FlagsAreReadAgainEachTimeFromTheBooksChart)
{
    const ReglasLinea local(Tfdm::kKelvara, Libro::Local);
    BanderasCuentaLinea b = local.banderas(u"23654001"_s);
    EXPECT_TRUE(b.existe);
    EXPECT_TRUE(b.esRetencion());
    EXPECT_TRUE(b.pideTercero());
    EXPECT_FALSE(b.pideCentro());
    EXPECT_EQ(b.porcentaje, porc("2.5"));
    EXPECT_EQ(b.baseMinima, pesos(1344573));
    EXPECT_EQ(local.banderas(u"14350501"_s).tipo, u"I"_s);
    // Nothing is kept: a flag changed in the chart applies at once, and only to
    // the chart of the book asked.
    sql(u"UPDATE CUENTAS SET CUEN_CENTRO = 'S', CUEN_TIPO = 'C' WHERE CUEN_COD = '23654001'"_s);
    b = local.banderas(u"23654001"_s);
    EXPECT_TRUE(b.pideCentro());
    EXPECT_EQ(b.tipo, u"C"_s);
    // The UPDATE on CUENTAS reaches the local book, yet the NIIF book still asks for no centre, so
    // it takes its flags from another chart.
    EXPECT_FALSE(ReglasLinea(Tfdm::kKelvara, Libro::Niif).banderas(u"23654001"_s).pideCentro());
    // A missing or over-long code is simply not found.
    EXPECT_FALSE(local.banderas(u"99999999"_s).existe);
    // A 40-character code and a code carrying quotes are looked up as plain text and come back not
    // found.
    EXPECT_FALSE(local.banderas(QString(40, u'1')).existe);
    EXPECT_FALSE(local.banderas(u"1' OR '1'='1"_s).existe);

    EXPECT_TRUE(local.existeCategoria(u"ADM"_s));
    EXPECT_FALSE(local.existeCategoria(u"XYZ"_s));
    // The company keeps no article table: no description, no failure.
    EXPECT_TRUE(local.descripcionArticulo(u"ART-001"_s).isEmpty());
    EXPECT_FALSE(local.tiposDocumento().isEmpty());
}

TEST_F(ReglasConBase, RunningBalancesComeFromTheStoredBalancesOfEachBook)
{
    Comprobante c(Tfdm::kKelvara);
    c.nuevo(u"CONTADOR"_s);
    ClientDataSet &e = c.encabezado();
    e.fijar(0, u"TICO_COD"_s, u"NCO"_s);
    e.fijar(0, u"PRCO_PREF"_s, u"BOG"_s);
    e.fijar(0, u"ENCO_NUMERO"_s, u"000001"_s);
    e.fijar(0, u"ENCO_FECHA"_s, u"20260310"_s);
    // ENCO_REPNIIF is "S" and no NIIF lines are added, yet the NIIF balances checked below match
    // the local ones.
    e.fijar(0, u"ENCO_REPNIIF"_s, u"S"_s);
    // Adds one local line. Project and centre are set together, and only when a project is given.
    const auto linea = [&](const QString &cuenta, Money d, Money cr, const QString &nit,
                           const QString &p, const QString &ce) {
        ClientDataSet &l = c.lineas(Libro::Local);
        const int f = c.agregarLinea(Libro::Local);
        l.fijar(f, u"CUEN_COD"_s, cuenta);
        l.fijar(f, u"CODE_DEBITO"_s, QVariant::fromValue(d));
        l.fijar(f, u"CODE_CREDITO"_s, QVariant::fromValue(cr));
        if (!nit.isEmpty())
            l.fijar(f, u"TERC_NIT"_s, nit);
        if (!p.isEmpty()) {
            l.fijar(f, u"PROY_COD"_s, p);
            l.fijar(f, u"CENT_COD"_s, ce);
        }
    };
    linea(u"51201001"_s, pesos(3000000), {}, {}, u"01"_s, u"02"_s);
    linea(u"22050501"_s, {}, pesos(3000000), u"900234561"_s, {}, {});
    // The voucher balances, 3,000,000 debit against 3,000,000 credit, so the save is expected to
    // pass.
    ASSERT_TRUE(c.guardar());

    const ReglasLinea local(Tfdm::kKelvara, Libro::Local);
    // March is index 2; the balance at its end, and at the end of February.
    EXPECT_EQ(local.saldoCuenta(u"51201001"_s, 2026, 2), pesos(3000000));
    EXPECT_EQ(local.saldoCuenta(u"51201001"_s, 2026, 1), Money());
    // The credit shows as a negative balance. It still stands at index 11, because the balance
    // carries forward through the year.
    EXPECT_EQ(local.saldoTercero(u"22050501"_s, u"900234561"_s, 2026, 11), pesos(-3000000));
    EXPECT_EQ(local.saldoCentro(u"51201001"_s, u"01"_s, u"02"_s, 2026, 2), pesos(3000000));
    // Same account and project, but centre "01" instead of "02" has no movement.
    EXPECT_EQ(local.saldoCentro(u"51201001"_s, u"01"_s, u"01"_s, 2026, 2), Money());
    // The NIIF book has its own balances: the database's copy of the lines.
    const ReglasLinea niif(Tfdm::kKelvara, Libro::Niif);
    EXPECT_EQ(niif.saldoCuenta(u"51201001"_s, 2026, 2), pesos(3000000));
    EXPECT_EQ(niif.saldoTercero(u"22050501"_s, u"900234561"_s, 2026, 2), pesos(-3000000));
}

TEST_F(ReglasConBase, ConfigurationOfVoucherEntryIsReadFromItsSixKeys)
{
    // Defaults of the test company: balances shown, unbalanced vouchers refused and rounding digit
    // 0.
    ConfiguracionComprobantes c = ConfiguracionComprobantes::leer();
    EXPECT_TRUE(c.mostrarSaldos);
    EXPECT_FALSE(c.permitirDescuadrados);
    EXPECT_EQ(c.redondeo, 0);
    sql(u"UPDATE CONFIGURACION SET CONF_VALOR = '2' WHERE CONF_PROPIEDAD = "
        "'REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES'"_s);
    sql(u"UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_PROPIEDAD IN "
        "('PERMITIR COMPROBANTES DESCUADRADOS', 'PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES', "
        "'INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION', 'FILTRAR CENTROS DE COSTO POR "
        "AGENCIA')"_s);
    // Reloaded after the UPDATEs and before leer runs again, so the new '2' and 'SI' values are
    // the ones leer then returns.
    fdm->cargue_configuracion();
    c = ConfiguracionComprobantes::leer();
    EXPECT_EQ(c.redondeo, 2);
    EXPECT_TRUE(c.permitirDescuadrados);
    EXPECT_TRUE(c.preguntarMandante);
    EXPECT_TRUE(c.inhabilitarPorcentajeRetencion);
    EXPECT_TRUE(c.filtrarCentrosPorAgencia);
    // Reading the keys shows no message to the user.
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

} // namespace
