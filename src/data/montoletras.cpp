#include "data/montoletras.h"

namespace {

const char *const kCentenas[] = {"",
                                 "",
                                 "DOSCIENTOS ",
                                 "TRESCIENTOS ",
                                 "CUATROCIENTOS ",
                                 "QUINIENTOS ",
                                 "SEISCIENTOS ",
                                 "SETECIENTOS ",
                                 "OCHOCIENTOS ",
                                 "NOVECIENTOS "};
const char *const kDiez[] = {"DIEZ ", "ONCE ", "DOCE ", "TRECE ", "CATORCE ", "QUINCE "};
const char *const kDecenas[] = {"",           "",         "",         "TREINTA ", "CUARENTA ",
                                "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
const char *const kUnidades[] = {"",       "UN ",   "DOS ",   "TRES ", "CUATRO ",
                                 "CINCO ", "SEIS ", "SIETE ", "OCHO ", "NUEVE "};

// Words of a group of three digits, each word followed by a blank. "UN" and
// "VEINTIUN" stay short because every group is followed by a noun (MIL, MILLONES,
// the currency).
QString grupo(int n)
{
    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;
    QString s;
    if (h == 1)
        s += (t != 0 || u != 0) ? QStringLiteral("CIENTO ") : QStringLiteral("CIEN ");
    else
        s += QLatin1String(kCentenas[h]);
    if (t == 1)
        s += u <= 5 ? QLatin1String(kDiez[u]) : QLatin1String("DIECI");
    else if (t == 2)
        s += u != 0 ? QLatin1String("VEINTI") : QLatin1String("VEINTE ");
    else
        s += QLatin1String(kDecenas[t]);
    if (t > 2 && u > 0)
        s += QStringLiteral("Y ");
    // Units after "DIECI" and "VEINTI" join them into one word; one to five after a
    // ten are already in "ONCE".."QUINCE".
    if (u >= 6 || (u >= 1 && t != 1))
        s += QLatin1String(kUnidades[u]);
    return s;
}

// Words of a number below 10^12: thousands of millions, millions, thousands, units.
QString hastaBillon(qint64 n)
{
    const int g3 = int(n / 1000000000 % 1000);
    const int g2 = int(n / 1000000 % 1000);
    const int g1 = int(n / 1000 % 1000);
    const int g0 = int(n % 1000);
    QString s = grupo(g3);
    if (g3 != 0)
        s += QStringLiteral("MIL ");
    s += grupo(g2);
    if (g3 != 0 || g2 != 0)
        s += (g3 == 0 && g2 == 1) ? QStringLiteral("MILLON ") : QStringLiteral("MILLONES ");
    s += grupo(g1);
    if (g1 != 0)
        s += QStringLiteral("MIL ");
    s += grupo(g0);
    return s;
}

} // namespace

QString MontoLetras::convertir(Money monto, const QString &moneda, const QString &fraccion,
                               const QString &cierre)
{
    if (monto.cents() <= 0)
        return {};
    constexpr qint64 kBillon = 1000000000000;
    const qint64 unidades = monto.cents() / 100;
    const qint64 centavos = monto.cents() % 100;

    QString s;
    const qint64 billones = unidades / kBillon;
    if (billones > 0)
        s += hastaBillon(billones) +
             (billones == 1 ? QStringLiteral("BILLON ") : QStringLiteral("BILLONES "));
    s += hastaBillon(unidades % kBillon);

    s += moneda + u' ';
    if (centavos > 0)
        s += QString::number(centavos) + u' ' + fraccion;
    s += u' ' + cierre;
    return s;
}
