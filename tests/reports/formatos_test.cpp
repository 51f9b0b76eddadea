/*
 * Checks the report text formatting: numbers with dot thousands and comma decimals, currency with
 * a leading sign, and the named formats that formatos::valor applies to QVariant cells holding
 * Money, Rate, dates, flags, text or nothing.
 */
#include "data/money.h"
#include "reports/motor/formatos.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(Formatos, NumerosEnFormatoColombiano)
{
    struct Caso
    {
        // Value with four implied decimals: 12345678900 is 1234567.89 and 5000 is 0.5.
        qint64 fijo4;
        int decimales;
        const char *esperado;
    };
    const Caso casos[] = {
        {12345678900, 2, "1.234.567,89"}, // 1234567.89
        {12345678950, 1, "1.234.567,9"},  // half away from zero
        {-12345678950, 1, "-1.234.567,9"},
        {5000, 0, "1"},  // 0.5 -> 1
        {-4999, 0, "0"}, // no "-0"
        {35000, 4, "3,5000"},
        {35000, 6, "3,500000"},
        {10000000000, 0, "1.000.000"},
        {0, 2, "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(formatos::numero(c.fijo4, c.decimales), QString::fromUtf8(c.esperado))
            << c.fijo4 << " con " << c.decimales;
    // -1234.5 keeps two decimals, and the minus sign goes before the dollar sign.
    EXPECT_EQ(formatos::moneda(-12345000, 2), QStringLiteral("-$ 1.234,50"));
    // 1234.5 at zero decimals rounds away from zero to 1.235.
    EXPECT_EQ(formatos::moneda(12345000, 0), QStringLiteral("$ 1.235"));
}

TEST(Formatos, ValoresPorFormatoNombrado)
{
    const QVariant monto = QVariant::fromValue(Money::fromCents(123456789));
    EXPECT_EQ(formatos::valor(monto, {}), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(formatos::valor(monto, QStringLiteral("moneda")), QStringLiteral("$ 1.234.567,89"));
    EXPECT_EQ(formatos::valor(monto, QStringLiteral("entero")), QStringLiteral("1.234.568"));
    // 35000 units show as 3,50, so the digit after the colon sets the number of decimals.
    EXPECT_EQ(
        formatos::valor(QVariant::fromValue(Rate::fromUnits(35000)), QStringLiteral("numero:2")),
        QStringLiteral("3,50"));
    // Date text in yyyymmdd comes out as yyyy/mm/dd, the same layout a QDate gets with no format
    // name.
    EXPECT_EQ(formatos::valor(QStringLiteral("20240131"), QStringLiteral("fecha")),
              QStringLiteral("2024/01/31"));
    EXPECT_EQ(formatos::valor(QDate(2015, 2, 17), {}), QStringLiteral("2015/02/17"));
    EXPECT_EQ(formatos::valor(QStringLiteral("S"), QStringLiteral("sino")), QStringLiteral("Sí"));
    // Text that is not a number stays as it is under a number format.
    EXPECT_EQ(formatos::valor(QStringLiteral("A-12"), QStringLiteral("dinero")),
              QStringLiteral("A-12"));
    EXPECT_EQ(formatos::valor(QVariant(), QStringLiteral("dinero")), QString());
}

} // namespace
