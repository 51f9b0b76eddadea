/*
 * Checks the fixed-point layer end to end: decimal::parseScaled and decimal::parseUser turn text
 * into a whole number of units at a given scale, and formatSql and formatUser turn the units back
 * into text. Money (cents) and Rate (ten-thousandths of a point) are built on those units, with
 * addition that throws on overflow and percentages rounded once by a chosen mode. The Firebird
 * fixture writes amounts three ways: Db::exec, ClientDataSet::aplicar and a prepared QSqlQuery. It
 * reads them back through Comando, ClientDataSet and Firebird's own text, and expects every route
 * to give the exact cents.
 */
#include "impresion.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/db.h"
#include "data/decimal.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <QSqlQuery>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// The 64-bit edges; kMin has no positive counterpart, so the round trips below use -kMax as the
// negative edge.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
// Expected result where the text must be refused.
constexpr std::optional<qint64> kNada = std::nullopt;

// ---------------------------------------------------------------- decimal text

struct CasoTexto
{
    // Raw input, given to the parser as UTF-8.
    const char *texto;
    // How many decimal digits the result keeps: "1.15e2" at scale 2 is 115,00, so 11500 units.
    int escala;
    // nullopt when the parser must refuse the text.
    std::optional<qint64> esperado;
};

// Prints a case by its input and scale, so a failing instance is named by its text.
void PrintTo(const CasoTexto &c, std::ostream *os)
{
    *os << '"' << c.texto << "\" escala " << c.escala;
}

class ParseScaled : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(ParseScaled, LeeElTextoExactoYRedondeaSoloAlFinal)
{
    const CasoTexto &c = GetParam();
    // Comparing the optionals checks the value and also that a refusal gives nullopt rather than
    // 0.
    EXPECT_EQ(decimal::parseScaled(QString::fromUtf8(c.texto), c.escala), c.esperado);
}

// Traces: "9.995" at scale 2 is 999,5 units, and the half rounds up to 1000, carrying into the
// whole part; "92233720368547758.075" would round to kMax + 1, so it is refused rather than
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseScaled,
    ::testing::Values(
        CasoTexto{"-1234.5678", 4, -12345678}, CasoTexto{"1.15e2", 2, 11500},
        // What the driver gives for a double: the tail is noise.
        CasoTexto{"1.1500000000000001", 2, 115}, CasoTexto{"1.1499999999999999", 2, 115},
        // Half away from zero, with carry into the whole part.
        CasoTexto{"0.005", 2, 1}, CasoTexto{"-0.005", 2, -1}, CasoTexto{"0.00499", 2, 0},
        CasoTexto{"9.995", 2, 1000}, CasoTexto{"  12 ", 0, 12}, CasoTexto{"+7", 2, 700},
        CasoTexto{".5", 2, 50}, CasoTexto{"5.", 2, 500}, CasoTexto{"1e-2", 2, 1},
        CasoTexto{"5e-3", 2, 1}, CasoTexto{"4e-3", 2, 0},
        // The whole 64-bit range, and not a unit more.
        CasoTexto{"9223372036854775807", 0, kMax}, CasoTexto{"92233720368547758.07", 2, kMax},
        CasoTexto{"-92233720368547758.07", 2, -kMax}, CasoTexto{"9223372036854775808", 0, kNada},
        CasoTexto{"92233720368547758.075", 2, kNada}, CasoTexto{"1e400", 2, kNada},
        CasoTexto{"1e", 2, kNada}, CasoTexto{"", 2, kNada}, CasoTexto{"-", 2, kNada},
        CasoTexto{"abc", 2, kNada}, CasoTexto{"1.2.3", 2, kNada}, CasoTexto{"12a", 2, kNada},
        CasoTexto{"--1", 2, kNada},
        // The comma belongs to the users' form, never to SQL's.
        CasoTexto{"1,5", 2, kNada}));

class ParseUser : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(ParseUser, EntiendeLaFormaColombiana)
{
    const CasoTexto &c = GetParam();
    // Same case type as ParseScaled, but for the users' form: dots group thousands, the comma is
    // the decimal mark, and a currency sign and blanks are allowed.
    EXPECT_EQ(decimal::parseUser(QString::fromUtf8(c.texto), c.escala), c.esperado);
}

// "1.500" has three digits after its only dot, so it reads 1500 and becomes 150000 at scale 2.
// Unlike parseScaled, exponents are refused here.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ParseUser,
    ::testing::Values(CasoTexto{"1.234.567,89", 2, 123456789},
                      CasoTexto{"1234567,89", 2, 123456789}, CasoTexto{"-0,01", 2, -1},
                      CasoTexto{"0,005", 2, 1},
                      // A single dot and one or two digits is a decimal point...
                      CasoTexto{"12.5", 2, 1250}, CasoTexto{"12.50", 2, 1250},
                      // ...three digits after it make it a thousands separator.
                      CasoTexto{"1.500", 2, 150000}, CasoTexto{"1.234.567", 2, 123456700},
                      CasoTexto{"$ 1.000,00", 2, 100000}, CasoTexto{"2 500,5", 2, 250050},
                      CasoTexto{"3,5", 4, 35000}, CasoTexto{"1,2,3", 2, kNada},
                      CasoTexto{"1e3", 2, kNada}, CasoTexto{"12a", 2, kNada},
                      CasoTexto{",", 2, kNada}, CasoTexto{"", 2, kNada},
                      CasoTexto{"abc", 2, kNada}));

struct CasoFormato
{
    // The scaled integer given to both formatters.
    qint64 unidades;
    int escala;
    // Fewest decimals the user text keeps. At 0, trailing zeros go: 35000 at scale 4 shows "3,5"
    // and 30000 shows "3". Digits that are needed stay, so 12345 with 2 still shows "1,2345".
    int decimalesVisibles;
    // Expected SQL form: a dot decimal point, no grouping and exactly `escala` decimals.
    const char *sql;
    // Expected users' form: dots every three digits and a comma before the decimals.
    const char *usuario;
};

void PrintTo(const CasoFormato &c, std::ostream *os)
{
    *os << c.unidades << " escala " << c.escala;
}

class Formato : public ::testing::TestWithParam<CasoFormato>
{
};

TEST_P(Formato, SqlYUsuario)
{
    const CasoFormato &c = GetParam();
    // The SQL text always carries all the scale's decimals, so the database receives the exact
    // value.
    EXPECT_EQ(decimal::formatSql(c.unidades, c.escala), QString::fromUtf8(c.sql));
    EXPECT_EQ(decimal::formatUser(c.unidades, c.escala, c.decimalesVisibles),
              QString::fromUtf8(c.usuario));
    // What goes to SQL reads back to the same units; only the smallest value does
    // not, its magnitude being one more than the largest.
    EXPECT_EQ(decimal::parseScaled(decimal::formatSql(c.unidades, c.escala), c.escala),
              c.unidades == kMin ? kNada : std::optional<qint64>(c.unidades));
}

// 999999999999999 is the largest amount a NUMERIC(15,2) column is meant to hold, the same bound
// the Firebird tests use.
INSTANTIATE_TEST_SUITE_P(
    Decimal, Formato,
    ::testing::Values(
        CasoFormato{0, 2, 2, "0.00", "0,00"}, CasoFormato{7, 2, 2, "0.07", "0,07"},
        CasoFormato{-1, 2, 2, "-0.01", "-0,01"},
        CasoFormato{123456789, 2, 2, "1234567.89", "1.234.567,89"},
        CasoFormato{-123456, 2, 2, "-1234.56", "-1.234,56"},
        CasoFormato{100000, 2, 2, "1000.00", "1.000,00"},
        CasoFormato{999999999999999, 2, 2, "9999999999999.99", "9.999.999.999.999,99"},
        CasoFormato{kMax, 2, 2, "92233720368547758.07", "92.233.720.368.547.758,07"},
        // The smallest value prints although it has no positive twin.
        CasoFormato{kMin, 2, 2, "-92233720368547758.08", "-92.233.720.368.547.758,08"},
        // Rates show only the decimals they need.
        CasoFormato{35000, 4, 0, "3.5000", "3,5"}, CasoFormato{30000, 4, 0, "3.0000", "3"},
        CasoFormato{1, 4, 0, "0.0001", "0,0001"},
        CasoFormato{1000000000, 4, 0, "100000.0000", "100.000"},
        CasoFormato{12345, 4, 2, "1.2345", "1,2345"}, CasoFormato{5, 0, 0, "5", "5"}));

// ----------------------------------------------------------------------- Money

TEST(Money, ParseDeTextoDeUsuario)
{
    // Each case's expected cents, or nullopt when Money::parse must refuse the text.
    const struct
    {
        const char *texto;
        std::optional<qint64> centavos;
    } casos[] = {
        {"1.234.567,89", 123456789},
        {"-0,01", -1},
        {"12.5", 1250},
        {"0", 0},
        {"$ 45.000", 4500000},
        {"", kNada},
        {"abc", kNada},
        {"12,34,56", kNada},
        {"1e3", kNada},
        {"--1", kNada},
        {"12-", kNada},
        {"uno", kNada},
    };
    for (const auto &c : casos) {
        // Tags each failure with the input text, since all cases run in one test.
        SCOPED_TRACE(c.texto);
        // Money::parse reads the users' form at two decimals: "12.5" is one dot with one digit, so
        // 12,50 and 1250 cents.
        const auto m = Money::parse(QString::fromUtf8(c.texto));
        // ASSERT stops the test on a mismatch, so `*c.centavos` below is only read when both sides
        // hold a value.
        ASSERT_EQ(m.has_value(), c.centavos.has_value());
        if (m)
            EXPECT_EQ(m->cents(), *c.centavos);
    }
}

TEST(Money, ToStringEnFormaColombiana)
{
    // toString always shows two decimals and dot grouping, as the zero and -1,00 cases confirm.
    EXPECT_EQ(Money::fromCents(123456789).toString(), "1.234.567,89");
    EXPECT_EQ(Money::fromCents(-5).toString(), "-0,05");
    EXPECT_EQ(Money::fromCents(0).toString(), "0,00");
    EXPECT_EQ(Money::fromCents(100000).toString(), "1.000,00");
    EXPECT_EQ(Money::fromCents(-100).toString(), "-1,00");
    // What is shown parses back to the same amount.
    for (const qint64 c : {qint64(0), qint64(7), qint64(-1), qint64(123456789), kMax, -kMax})
        EXPECT_EQ(Money::parse(Money::fromCents(c).toString()), Money::fromCents(c)) << c;
}

TEST(Money, FromSqlTomaElCentavoMasCercanoDeLoQueDaElDriver)
{
    // fromSql takes the driver's string, double, integer or null and yields the nearest cent.
    EXPECT_EQ(Money::fromSql(QVariant(QStringLiteral("1.15"))), Money::fromCents(115));
    EXPECT_EQ(Money::fromSql(QVariant(QStringLiteral("1.1500000000000001"))),
              Money::fromCents(115));
    // The double 1.15 is not exact in binary; rounding to the nearest cent still gives 115.
    EXPECT_EQ(Money::fromSql(QVariant(1.15)), Money::fromCents(115));
    EXPECT_EQ(Money::fromSql(QVariant(0.07)), Money::fromCents(7));
    EXPECT_EQ(Money::fromSql(QVariant(-0.01)), Money::fromCents(-1));
    EXPECT_EQ(Money::fromSql(QVariant(9999999999999.99)), Money::fromCents(999999999999999));
    // An integer QVariant counts whole pesos, so 12 is 1200 cents.
    EXPECT_EQ(Money::fromSql(QVariant(qint64(12))), Money::fromCents(1200));
    // A null QVariant gives a default Money.
    EXPECT_EQ(Money::fromSql(QVariant()), Money());
    // Text that is not a number throws instead of reading as zero.
    EXPECT_THROW(Money::fromSql(QVariant(QStringLiteral("doce"))), std::runtime_error);
    // toSql produces text, not a double, so the value reaches SQL digit for digit.
    EXPECT_EQ(Money::fromCents(-115).toSql(), QVariant(QStringLiteral("-1.15")));
    // Rate uses four decimals: "3.5" is 35000 units.
    EXPECT_EQ(Rate::fromSql(QVariant(QStringLiteral("3.5"))), Rate::fromUnits(35000));
    EXPECT_EQ(Rate::parse(u"3,5"), Rate::fromUnits(35000));
    EXPECT_EQ(Rate::fromUnits(35000).toString(), "3,5");
}

struct CasoPorcentaje
{
    // Amount in cents.
    qint64 base;
    qint64 tasa; // ten-thousandths of a point: 3,5 % is 35000
    // Expected cents with halves rounded away from zero: 0,5 gives 1 and -0,5 gives -1.
    qint64 halfUp;
    // Expected cents with halves rounded to the even cent: 0,5 gives 0 and 1,5 gives 2.
    qint64 halfEven;
    // Expected cents truncated toward zero: 1,5 gives 1 and -1,5 gives -1.
    qint64 down;
};

// Shows a case as amount times rate, in the users' form.
void PrintTo(const CasoPorcentaje &c, std::ostream *os)
{
    *os << Money::fromCents(c.base).toString().toStdString() << " x "
        << Rate::fromUnits(c.tasa).toString().toStdString() << " %";
}

class Porcentaje : public ::testing::TestWithParam<CasoPorcentaje>
{
};

TEST_P(Porcentaje, UnSoloRedondeoSegunElModo)
{
    const CasoPorcentaje &c = GetParam();
    const Money base = Money::fromCents(c.base);
    const Rate tasa = Rate::fromUnits(c.tasa);
    // The same base and rate under each mode. Only the mode changes the single final rounding.
    EXPECT_EQ(base.percent(tasa, Rounding::HalfUp), Money::fromCents(c.halfUp));
    EXPECT_EQ(base.percent(tasa, Rounding::HalfEven), Money::fromCents(c.halfEven));
    EXPECT_EQ(base.percent(tasa, Rounding::Down), Money::fromCents(c.down));
}

// With 1 % being 10000 units, 5000 is 0,5 %, so 100 cents gives half a cent. 123456789 × 3,5 % is
// 4320987,615 cents: the nearest cent is 4320988 and Down gives 4320987. 1000000 units is 100 %,
// so kMax × 1000000 needs more than 64 bits before the division.
INSTANTIATE_TEST_SUITE_P(
    Money, Porcentaje,
    ::testing::Values(
        // Exact halves of a cent: 0,5 / 1,5 / 2,5 and their negatives.
        CasoPorcentaje{100, 5000, 1, 0, 0}, CasoPorcentaje{300, 5000, 2, 2, 1},
        CasoPorcentaje{500, 5000, 3, 2, 2}, CasoPorcentaje{-100, 5000, -1, 0, 0},
        CasoPorcentaje{-300, 5000, -2, -2, -1}, CasoPorcentaje{-500, 5000, -3, -2, -2},
        CasoPorcentaje{100, -5000, -1, 0, 0},
        // Not halves: the nearest cent whatever the mode, except Down.
        CasoPorcentaje{100, 6000, 1, 1, 0}, CasoPorcentaje{-100, 6000, -1, -1, 0},
        CasoPorcentaje{100, 4000, 0, 0, 0},
        // 1.000,00 x 3,5 % = 35,00 and 1.234.567,89 x 3,5 % = 43.209,876...
        CasoPorcentaje{100000, 35000, 3500, 3500, 3500},
        CasoPorcentaje{123456789, 35000, 4320988, 4320988, 4320987},
        // The product of the largest amount and 100 % does not overflow on the way.
        CasoPorcentaje{kMax, 1000000, kMax, kMax, kMax},
        CasoPorcentaje{-kMax, 1000000, -kMax, -kMax, -kMax}));

TEST(Money, DesbordarLaSumaOLaRestaLanza)
{
    // Short builder for the many amounts below.
    const auto m = [](qint64 c) { return Money::fromCents(c); };
    EXPECT_THROW(m(kMax) + m(1), std::overflow_error);
    EXPECT_THROW(m(kMin) + m(-1), std::overflow_error);
    EXPECT_THROW(m(kMin) - m(1), std::overflow_error);
    EXPECT_THROW(m(kMax) - m(-1), std::overflow_error);
    // 0 - (-2^63) is 2^63, one more than fits.
    EXPECT_THROW(m(0) - m(kMin), std::overflow_error);

    // Right at the edge is still an amount.
    EXPECT_EQ(m(kMax - 1) + m(1), m(kMax));
    // Mixed signs can reach the edges without overflow: kMin + kMax is -1.
    EXPECT_EQ(m(kMin) + m(kMax), m(-1));
    // -1 - kMin is 2^63 - 1, exactly kMax.
    EXPECT_EQ(m(-1) - m(kMin), m(kMax));
    EXPECT_EQ(m(kMin + 1) - m(1), m(kMin));

    // A refused += leaves the total as it was.
    Money total = m(kMax);
    // The compound operator throws before storing, so `total` keeps kMax.
    EXPECT_THROW(total += m(1), std::overflow_error);
    EXPECT_EQ(total, m(kMax));
    EXPECT_THROW(total -= m(-1), std::overflow_error);
    EXPECT_EQ(total, m(kMax));
}

// ----------------------------------------------------- through Firebird for real

class MontosEnFirebird : public PruebaConBase
{
protected:
    // Creates a table with two decimals for amounts and four for rates, the scales of Money and
    // Rate. Then it connects fdm's Kelvara connection to the same company database.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        entorno->sqlCompania(
            QStringLiteral("CREATE TABLE PRUEBA_MONTOS (ID INTEGER NOT NULL "
                           "PRIMARY KEY, VALOR NUMERIC(15,2), TASA NUMERIC(15,4))"));
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    }

    // The amounts as Firebird itself turns them into text, read on a connection
    // other than the one that wrote them.
    QMap<int, QString> textoEnBase()
    {
        // Maps each ID to its VALOR text, so tests look rows up by ID rather than by order.
        QMap<int, QString> r;
        // The CAST makes Firebird produce the text, so the comparison does not go through Money's
        // reading path.
        const auto filas =
            Comando(entorno->compania())
                .consultar(QStringLiteral(
                    "SELECT ID, CAST(VALOR AS VARCHAR(30)) AS V FROM PRUEBA_MONTOS"));
        for (const auto &f : filas)
            r.insert(f.value(QStringLiteral("ID")).toInt(),
                     f.value(QStringLiteral("V")).toString());
        return r;
    }
};

struct Monto
{
    // Amount in cents, written to VALOR.
    qint64 centavos;
    // Rate units at four decimals, written to TASA; 1000000 is 100 % and -25000 is -2,5 %.
    qint64 tasa;
};

// 0,07 and 1,15 have no exact binary double; -0,01 is the smallest debit; the last
// is the largest amount a NUMERIC(15,2) column is meant to hold.
const Monto kMontos[] = {
    {7, 35000}, {115, 190000},
    {-1, 1},    {999999999999999, 1000000},
    {0, 0},     {-999999999999999, -25000},
};

// Writes with Db::exec and named parameters, then checks three read paths: Firebird's own text,
// Comando rows and a ClientDataSet.
TEST_F(MontosEnFirebird, IdaYVueltaExactaConDbExecYComando)
{
    // Pre-increment gives IDs 1..6, so row ID i + 1 matches kMontos[i] in every check below.
    int id = 0;
    for (const Monto &m : kMontos)
        Db::exec(fdm->Kelvara(),
                 QStringLiteral(
                     "INSERT INTO PRUEBA_MONTOS (ID, VALOR, TASA) VALUES (:id, :valor, :tasa)"),
                 {{QStringLiteral("id"), ++id},
                  {QStringLiteral("valor"), Money::fromCents(m.centavos).toSql()},
                  {QStringLiteral("tasa"), Rate::fromUnits(m.tasa).toSql()}});
    // Firebird stored each amount digit for digit.
    const QMap<int, QString> texto = textoEnBase();
    // Firebird's text must equal toSql's: 7 cents is "0.07", never a binary approximation.
    for (int i = 0; i < int(std::size(kMontos)); ++i)
        EXPECT_EQ(texto.value(i + 1), Money::fromCents(kMontos[i].centavos).toSql().toString());

    // ORDER BY ID keeps row i paired with kMontos[i].
    const auto filas =
        Comando(entorno->compania())
            .consultar(QStringLiteral("SELECT ID, VALOR, TASA FROM PRUEBA_MONTOS ORDER BY ID"));
    ASSERT_EQ(filas.size(), qsizetype(std::size(kMontos)));
    for (int i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant valor = filas[i].value(QStringLiteral("VALOR"));
        const QVariant tasa = filas[i].value(QStringLiteral("TASA"));
        // VALOR must arrive as a Money and TASA as a Rate, not as a double. ASSERT stops before
        // value<>() would convert some other type.
        ASSERT_EQ(valor.metaType(), QMetaType::fromType<Money>());
        ASSERT_EQ(tasa.metaType(), QMetaType::fromType<Rate>());
        EXPECT_EQ(valor.value<Money>(), Money::fromCents(kMontos[i].centavos));
        EXPECT_EQ(tasa.value<Rate>(), Rate::fromUnits(kMontos[i].tasa));
    }

    // A ClientDataSet on the connection the Comando used must also type the columns and keep the
    // exact values.
    ClientDataSet ds;
    ds.setConexion(entorno->compania().connectionName());
    ds.setCommandText(QStringLiteral("SELECT ID, VALOR, TASA FROM PRUEBA_MONTOS ORDER BY ID"));
    ds.open();
    ASSERT_EQ(ds.count(), int(std::size(kMontos)));
    // The field descriptors show which decimal type each column was given.
    EXPECT_EQ(ds.campos()[ds.indiceCampo(QStringLiteral("VALOR"))].tipo, TipoCampo::Dinero);
    EXPECT_EQ(ds.campos()[ds.indiceCampo(QStringLiteral("TASA"))].tipo, TipoCampo::Tasa);
    for (int i = 0; i < ds.count(); ++i) {
        SCOPED_TRACE(i);
        const QVariant valor = ds.valor(i, QStringLiteral("VALOR"));
        ASSERT_EQ(valor.metaType(), QMetaType::fromType<Money>());
        EXPECT_EQ(valor.value<Money>(), Money::fromCents(kMontos[i].centavos));
        EXPECT_EQ(ds.valor(i, QStringLiteral("TASA")).value<Rate>(),
                  Rate::fromUnits(kMontos[i].tasa));
        // texto shows the users' form, the same text as Money::toString.
        EXPECT_EQ(ds.texto(i, QStringLiteral("VALOR")),
                  Money::fromCents(kMontos[i].centavos).toString());
    }
}

// Writes through a ClientDataSet's aplicar, first as inserts and then as edits, and checks
// Firebird's text after each apply.
TEST_F(MontosEnFirebird, IdaYVueltaExactaPorElApplyDelClientDataSet)
{
    ClientDataSet ds;
    ds.setConexion(Tfdm::kKelvara);
    ds.setCommandText(QStringLiteral("SELECT ID, VALOR, TASA FROM PRUEBA_MONTOS ORDER BY ID"));
    // Names the table that aplicar writes the changed rows to.
    ds.setTabla(QStringLiteral("PRUEBA_MONTOS"));
    ds.open();
    // SetUp has just created the table, so the dataset starts empty.
    ASSERT_EQ(ds.count(), 0);
    int id = 0;
    for (const Monto &m : kMontos) {
        // agregar returns the new row's index, which fijar uses to set its fields.
        const int f = ds.agregar();
        ds.fijar(f, QStringLiteral("ID"), ++id);
        ds.fijar(f, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(m.centavos)));
        ds.fijar(f, QStringLiteral("TASA"), QVariant::fromValue(Rate::fromUnits(m.tasa)));
    }
    ASSERT_TRUE(ds.aplicar());

    QMap<int, QString> texto = textoEnBase();
    for (int i = 0; i < int(std::size(kMontos)); ++i)
        EXPECT_EQ(texto.value(i + 1), Money::fromCents(kMontos[i].centavos).toSql().toString());

    // A modification writes the changed amount exactly too.
    ds.fijar(0, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(115)));
    ds.fijar(1, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(-7)));
    ASSERT_TRUE(ds.aplicar());
    texto = textoEnBase();
    EXPECT_EQ(texto.value(1), "1.15");
    EXPECT_EQ(texto.value(2), "-0.07");

    // Re-reads from the database, so the values checked below are the stored ones, not the
    // in-memory edits.
    ds.refresh();
    ASSERT_EQ(ds.count(), int(std::size(kMontos)));
    EXPECT_EQ(ds.valor(0, QStringLiteral("VALOR")).value<Money>(), Money::fromCents(115));
    EXPECT_EQ(ds.valor(1, QStringLiteral("VALOR")).value<Money>(), Money::fromCents(-7));
    EXPECT_EQ(ds.valor(3, QStringLiteral("VALOR")).value<Money>(),
              Money::fromCents(999999999999999));
    // One unit of Rate is 0,0001 %, the smallest nonzero rate in kMontos.
    EXPECT_EQ(ds.valor(2, QStringLiteral("TASA")).value<Rate>(), Rate::fromUnits(1));
}

TEST_F(MontosEnFirebird, LaSumaDeFirebirdCoincideConLaDeMoney)
{
    // Thousands of lines of every cent ending, some large amounts and some credits:
    // a sum in doubles drifts on this, one in whole cents does not. Qt's driver
    // hands a scaled BIGINT over through a double, which keeps every cent only
    // below 2^46 pesos (about 70 billones); the totals here stay far below that,
    // as the ledger's do.
    const int kLineas = 3000;
    // Running total in cents. += throws on overflow instead of wrapping.
    Money esperado;
    {
        QSqlDatabase db = fdm->Kelvara();
        // All inserts go in one transaction, committed below.
        Db::Transaction tx(db);
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(
            QStringLiteral("INSERT INTO PRUEBA_MONTOS (ID, VALOR) VALUES (:id, :valor)")));
        for (int i = 1; i <= kLineas; ++i) {
            // Example, i = 30: 31 cents, plus 123456789012 because 30 is a multiple of 10, then
            // negated because it is a multiple of 3, so -123456789043.
            qint64 c = (i % 99) + 1; // 0,01 .. 0,99
            if (i % 10 == 0)
                c += 123456789012; // 1.234.567.890,12
            if (i % 97 == 0)
                c += 9000000000000; // 90.000.000.000,00
            if (i % 3 == 0)
                c = -c;
            const Money m = Money::fromCents(c);
            esperado += m;
            q.bindValue(QStringLiteral(":id"), i);
            // Money::toSql sends text, so no line passes through a double on the way in.
            q.bindValue(QStringLiteral(":valor"), m.toSql());
            Db::exec(q);
        }
        tx.commit();
    }

    // A separate connection, so the sum is read from what was committed.
    const Comando otra(entorno->compania());
    EXPECT_EQ(otra.escalar(QStringLiteral("SELECT COUNT(*) FROM PRUEBA_MONTOS")).toInt(), kLineas);
    const QVariant suma = otra.escalar(QStringLiteral("SELECT SUM(VALOR) FROM PRUEBA_MONTOS"));
    // SUM over the column must also come back as Money.
    ASSERT_EQ(suma.metaType(), QMetaType::fromType<Money>());
    EXPECT_EQ(suma.value<Money>(), esperado);
    // Firebird's own text of the sum must match the expected total's SQL text.
    EXPECT_EQ(
        otra.escalar(QStringLiteral("SELECT CAST(SUM(VALOR) AS VARCHAR(30)) FROM PRUEBA_MONTOS"))
            .toString(),
        esperado.toSql().toString());

    // Read back line by line in packets, the total is the same.
    ClientDataSet ds;
    ds.setConexion(Tfdm::kKelvara);
    ds.setCommandText(QStringLiteral("SELECT ID, VALOR FROM PRUEBA_MONTOS"));
    // Rows arrive 1000 at a time; fetchAll pulls the remaining packets, so count() reaches all
    // 3000.
    ds.setPacketRecords(1000);
    ds.open();
    ds.fetchAll();
    ASSERT_EQ(ds.count(), kLineas);
    Money leido;
    for (int i = 0; i < ds.count(); ++i)
        leido += ds.valor(i, 1).value<Money>();
    EXPECT_EQ(leido, esperado);
}

} // namespace
