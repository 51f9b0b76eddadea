/*
 * Checks MontoLetras::convertir, which writes a Money amount as upper-case Spanish words for the
 * pesos, then the currency word, the cents as digits with the fraction word, and the closing
 * words. Zero and negative amounts give empty text. The fixture checks that fdm->numero_a_letras
 * produces the same text from the words held in the company configuration.
 */
#include "impresion.h"

#include "data/montoletras.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <limits>

namespace {

// Currency, fraction and closing words passed to convertir directly.
const QString kMoneda = QStringLiteral("PESOS");
const QString kFraccion = QStringLiteral("CENTAVOS");
const QString kCierre = QStringLiteral("M/CTE.");

struct CasoPalabras
{
    // Whole pesos; the test multiplies by 100, so every case has zero cents.
    qint64 pesos;
    const char *palabras; // each word followed by its blank, as the voucher prints them
};

class PalabrasDelMonto : public ::testing::TestWithParam<CasoPalabras>
{
};

// Whole amounts: the words, then the currency, two blanks and the closing words.
TEST_P(PalabrasDelMonto, LeeElMontoEntero)
{
    const CasoPalabras c = GetParam();
    // With no cents, the space where the cents would go leaves two blanks after "PESOS": 21 pesos
    // gives "VEINTIUN PESOS  M/CTE.".
    EXPECT_EQ(MontoLetras::convertir(Money::fromCents(c.pesos * 100), kMoneda, kFraccion, kCierre),
              QString::fromUtf8(c.palabras) + QStringLiteral("PESOS  M/CTE."));
}

// "UN MIL MILLONES" is 10^9; "BILLON" starts at 10^12.
INSTANTIATE_TEST_SUITE_P(
    Montos, PalabrasDelMonto,
    ::testing::Values(
        CasoPalabras{1, "UN "}, CasoPalabras{15, "QUINCE "}, CasoPalabras{16, "DIECISEIS "},
        CasoPalabras{20, "VEINTE "}, CasoPalabras{21, "VEINTIUN "}, CasoPalabras{26, "VEINTISEIS "},
        CasoPalabras{31, "TREINTA Y UN "}, CasoPalabras{100, "CIEN "},
        CasoPalabras{101, "CIENTO UN "}, CasoPalabras{110, "CIENTO DIEZ "},
        CasoPalabras{1000, "UN MIL "}, CasoPalabras{21000, "VEINTIUN MIL "},
        CasoPalabras{1000000, "UN MILLON "}, CasoPalabras{2000000, "DOS MILLONES "},
        CasoPalabras{2000001, "DOS MILLONES UN "}, CasoPalabras{1000000000, "UN MIL MILLONES "},
        CasoPalabras{1001000000, "UN MIL UN MILLONES "},
        CasoPalabras{1500000000, "UN MIL QUINIENTOS MILLONES "},
        CasoPalabras{999999999999, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "
                                   "MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA "
                                   "Y NUEVE "},
        // From a million millions on the amount reads in billions.
        CasoPalabras{1000000000000, "UN BILLON "},
        CasoPalabras{2500000000000, "DOS BILLONES QUINIENTOS MIL MILLONES "},
        CasoPalabras{21000000000001, "VEINTIUN BILLONES UN "}));

TEST(MontoLetras, CentavosYMontosSinValor)
{
    // 125050 cents is 1250 pesos and 50 cents.
    EXPECT_EQ(MontoLetras::convertir(Money::fromCents(125050), kMoneda, kFraccion, kCierre),
              QStringLiteral("UN MIL DOSCIENTOS CINCUENTA PESOS 50 CENTAVOS M/CTE."));
    // Below one peso the text starts with the currency; cents without a leading zero.
    EXPECT_EQ(MontoLetras::convertir(Money::fromCents(5), kMoneda, kFraccion, kCierre),
              QStringLiteral("PESOS 5 CENTAVOS M/CTE."));
    // Zero and negative amounts give empty text, not words.
    EXPECT_EQ(MontoLetras::convertir(Money::fromCents(0), kMoneda, kFraccion, kCierre), QString());
    EXPECT_EQ(MontoLetras::convertir(Money::fromCents(-100), kMoneda, kFraccion, kCierre),
              QString());
}

// The largest amount Money holds still reads every digit.
TEST(MontoLetras, ElMayorMontoNoPierdeDigitos)
{
    // kMax cents is 92233720368547758 pesos and 7 cents, and the 7 is printed without a leading
    // zero.
    const Money mayor = Money::fromCents(std::numeric_limits<qint64>::max());
    EXPECT_EQ(MontoLetras::convertir(mayor, kMoneda, kFraccion, kCierre),
              QStringLiteral("NOVENTA Y DOS MIL DOSCIENTOS TREINTA Y TRES BILLONES SETECIENTOS "
                             "VEINTE MIL TRESCIENTOS SESENTA Y OCHO MILLONES QUINIENTOS CUARENTA "
                             "Y SIETE MIL SETECIENTOS CINCUENTA Y OCHO PESOS 7 CENTAVOS M/CTE."));
}

class MontoEnLetras : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        // Loads the configuration that numero_a_letras takes its currency words from.
        fdm->cargue_configuracion();
    }
};

// The voucher print takes the currency words from the company's configuration.
TEST_F(MontoEnLetras, UsaLasPalabrasConfiguradas)
{
    // The text starts non-empty to show that each call replaces the caller's text.
    QString texto = QStringLiteral("anterior");
    fdm->numero_a_letras(texto, Money::fromCents(125050));
    EXPECT_EQ(texto, QStringLiteral("UN MIL DOSCIENTOS CINCUENTA PESOS 50 CENTAVOS M/CTE."));
    fdm->numero_a_letras(texto, Money::fromCents(2100000));
    EXPECT_EQ(texto, QStringLiteral("VEINTIUN MIL PESOS  M/CTE."));
    fdm->numero_a_letras(texto, Money::fromCents(-1));
    EXPECT_EQ(texto, QString());
    // None of these calls shows a message to the user.
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

} // namespace
