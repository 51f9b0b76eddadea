/*
 * Turns field values into the printed text of the report layouts, carrying every number as a
 * 64-bit count of ten-thousandths. a_fijo4 brings Money, Rate, integers, doubles and decimal text
 * to that scale. numero rounds the amount to the wanted decimals and writes it with "." between
 * thousands and "," before the decimals, and moneda adds the currency symbol. valor chooses among
 * these, fecha and the Sí/No mapping, using the format's name before its first colon.
 */
#include "reports/motor/formatos.h"

#include "data/decimal.h"
#include "data/money.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace formatos {

// Null and invalid values give nothing, and so do products that overflow 64 bits, so callers treat
// an overflowing amount like a non-numeric one instead of wrapping.
std::optional<qint64> a_fijo4(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Money>()) {
        // Money is held in cents, so multiplying by 100 reaches ten-thousandths: 12345 cents
        // (123.45) becomes 1234500.
        const qint64 c = v.value<Money>().cents();
        qint64 r = 0;
        if (__builtin_mul_overflow(c, qint64(100), &r))
            return std::nullopt;
        return r;
    }
    // Rate units are returned without scaling; valor likewise passes them straight to numero as
    // ten-thousandths.
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>().units();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        qint64 r = 0;
        if (__builtin_mul_overflow(v.toLongLong(), qint64(10000), &r))
            return std::nullopt;
        return r;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Doubles are scaled, then rounded half away from zero by llround. The 9.2e18 bound keeps
        // the value inside the qint64 range before the conversion.
        const double d = v.toDouble() * 10000.0;
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return std::nullopt;
        return qint64(std::llround(d));
    }
    default:
        break;
    }
    // Other types, text included, are parsed from their trimmed string at scale 4; blank text
    // gives nothing.
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return decimal::parseScaled(t, 4);
}

QString numero(qint64 fijo4, int decimales)
{
    if (decimales < 0)
        decimales = 0;
    const bool negativo = fijo4 < 0;
    // Working on the unsigned magnitude lets the most negative qint64 be negated without overflow.
    quint64 mag = negativo ? quint64(0) - quint64(fijo4) : quint64(fijo4);
    int escala = 4;
    if (decimales < escala) {
        quint64 div = 1;
        for (int i = decimales; i < escala; ++i)
            div *= 10;
        // Example: 12345678 (1234.5678) with 2 decimals divides by 100, so (12345678 + 50) / 100 =
        // 123457, which prints as 1234.57.
        mag = (mag + div / 2) / div; // half away from zero on the magnitude
        escala = decimales;
    }
    quint64 div = 1;
    for (int i = 0; i < escala; ++i)
        div *= 10;
    QString entero = QString::number(mag / div);
    // Dots go in every three digits counted from the right: "1234567" becomes "1.234.567".
    for (qsizetype p = entero.size() - 3; p > 0; p -= 3)
        entero.insert(p, u'.');
    QString texto = entero;
    if (decimales > 0) {
        QString frac =
            escala > 0 ? QString::number(mag % div).rightJustified(escala, u'0') : QString();
        // When more than four decimals are asked for, the four stored digits are padded with zeros
        // on the right: numero(15000, 6) gives "1,500000".
        texto += u',' + frac.leftJustified(decimales, u'0');
    }
    // A negative amount that rounds to zero prints without a sign: -40 with 2 decimals gives
    // "0,00".
    if (negativo && mag != 0)
        texto.prepend(u'-');
    return texto;
}

QString moneda(qint64 fijo4, int decimales)
{
    const QString n = numero(fijo4, decimales);
    // The minus sign goes before the symbol: "-1.234,50" becomes "-$ 1.234,50".
    if (n.startsWith(u'-'))
        return QStringLiteral("-$ ") + n.mid(1);
    return QStringLiteral("$ ") + n;
}

QString fecha(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd"));
    const QString t = v.toString().trimmed();
    // Eight-digit numeric text is taken as yyyymmdd and split without being checked as a real
    // date: "12345678" prints as "1234/56/78".
    if (t.size() == 8) {
        bool ok = false;
        t.toInt(&ok);
        if (ok)
            return t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
    }
    return t;
}

namespace {

// "numero:3" -> 3; anything else -> the fallback.
int decimalesDe(const QString &formato, int porDefecto)
{
    const qsizetype dp = formato.indexOf(u':');
    if (dp < 0)
        return porDefecto;
    bool ok = false;
    const int d = formato.mid(dp + 1).toInt(&ok);
    // A decimal count outside 0..10, or one that cannot be parsed after the colon, falls back to
    // the default.
    return ok && d >= 0 && d <= 10 ? d : porDefecto;
}

bool esMonto(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>() ||
           v.metaType() == QMetaType::fromType<Rate>();
}

} // namespace

bool es_numerico(const QString &formato)
{
    const QString base = formato.section(u':', 0, 0);
    return base == QLatin1String("dinero") || base == QLatin1String("moneda") ||
           base == QLatin1String("entero") || base == QLatin1String("numero");
}

QString valor(const QVariant &v, const QString &formato)
{
    if (!v.isValid() || v.isNull())
        return {};
    const QString base = formato.section(u':', 0, 0);
    // With no format, Money uses its own toString, Rate shows two decimals, and date and time
    // values use their fixed patterns.
    if (base.isEmpty()) {
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>().toString();
        if (v.metaType() == QMetaType::fromType<Rate>())
            return numero(v.value<Rate>().units(), 2);
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return fecha(v);
        if (v.metaType().id() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return v.toString();
    }
    if (base == QLatin1String("texto"))
        return esMonto(v) ? valor(v, {}) : v.toString();
    if (base == QLatin1String("fecha"))
        return fecha(v);
    if (base == QLatin1String("sino")) {
        const QString t = v.toString().trimmed();
        // Only an exact "S" or "N" (after trimming) is translated; any other text prints as it is.
        return t == QLatin1String("S") ? QStringLiteral("Sí")
                                       : (t == QLatin1String("N") ? QStringLiteral("No") : t);
    }
    const auto f = a_fijo4(v);
    // A value that cannot be read as a number prints as its plain string, and so does any value
    // under an unknown format name.
    if (!f)
        return v.toString();
    if (base == QLatin1String("dinero"))
        return numero(*f, decimalesDe(formato, 2));
    if (base == QLatin1String("moneda"))
        return moneda(*f, decimalesDe(formato, 2));
    if (base == QLatin1String("entero"))
        return numero(*f, 0);
    // "numero" and "dinero" render the same way with a default of two decimals, while "entero"
    // rounds to no decimals.
    if (base == QLatin1String("numero"))
        return numero(*f, decimalesDe(formato, 2));
    return v.toString();
}

} // namespace formatos
