/*
 * Implements Money and Rate on integer units. Values from the driver come in through unitsFromSql.
 * Sums and differences are checked for overflow, and percentages go through a 128-bit intermediate
 * with one rounding. Text leaves through the decimal helpers, and sqlValue unwraps either type
 * held in a QVariant before binding.
 */
#include "data/money.h"

#include "data/decimal.h"

#include <cmath>
#include <stdexcept>

namespace {

qint64 unitsFromSql(const QVariant &v, int scale)
{
    // An invalid or SQL NULL value reads as zero.
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // A double is scaled and rounded to nearest. A stored 12.35 that arrives as 12.3499999
        // still becomes 1235 cents.
        const double d = v.toDouble() * std::pow(10.0, scale);
        return std::llround(d);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        // Integers are whole units and are multiplied by 10 once per decimal: 7 at scale 2 becomes
        // 700.
        qint64 u = v.toLongLong();
        for (int i = 0; i < scale; ++i)
            u *= 10;
        return u;
    }
    default:
        break;
    }
    // Any other type, such as the driver's decimal text, is parsed exactly. Text that does not
    // parse throws.
    if (const auto r = decimal::parseScaled(v.toString(), scale))
        return *r;
    throw std::runtime_error("Valor numérico no válido: " + v.toString().toStdString());
}

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    // Reports overflow through the builtin instead of letting the qint64 wrap.
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("Desbordamiento en la suma de valores");
    return r;
}

qint64 checkedSub(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw std::overflow_error("Desbordamiento en la resta de valores");
    return r;
}

} // namespace

std::optional<Rate> Rate::parse(QStringView userText)
{
    if (const auto u = decimal::parseUser(userText, kScale))
        return Rate(*u);
    return std::nullopt;
}

Rate Rate::fromSql(const QVariant &v) { return Rate(unitsFromSql(v, kScale)); }

QVariant Rate::toSql() const { return decimal::formatSql(m_units, kScale); }

QString Rate::toString() const { return decimal::formatUser(m_units, kScale, 0); }

std::optional<Money> Money::parse(QStringView userText)
{
    if (const auto u = decimal::parseUser(userText, kScale))
        return Money(*u);
    return std::nullopt;
}

Money Money::fromSql(const QVariant &v) { return Money(unitsFromSql(v, kScale)); }

QVariant Money::toSql() const { return decimal::formatSql(m_cents, kScale); }

Money Money::operator+(Money o) const { return Money(checkedAdd(m_cents, o.m_cents)); }

Money Money::operator-(Money o) const { return Money(checkedSub(m_cents, o.m_cents)); }

Money Money::percent(Rate r, Rounding mode) const
{
    // cents x rate units / (100 % x 10^4): exact in 128 bits, then one rounding.
    const __int128 num = __int128(m_cents) * r.units();
    // One percent is 100 rate units scaled by 10^4, so a rate of 10^6 units means the whole base.
    const __int128 den = __int128(100) * 10000;
    __int128 q = num / den;
    const __int128 rem = num % den;
    const __int128 twice = (rem < 0 ? -rem : rem) * 2;
    // Integer division truncates toward zero, so q is already the Down result. Rounding moves it
    // one unit away from zero, in the direction of the sign.
    const int sign = num < 0 ? -1 : 1;
    if (rem != 0) {
        switch (mode) {
        case Rounding::Down:
            break;
        case Rounding::HalfUp:
            // Example: 10 cents at 5 % (50000 units) gives num 500000, so q is 0 and twice equals
            // den. HalfUp returns 1 cent, while HalfEven and Down return 0.
            if (twice >= den)
                q += sign;
            break;
        case Rounding::HalfEven:
            // A remainder of exactly half goes to the even neighbour. On a negative q, q % 2 gives
            // -1, which still marks it odd.
            if (twice > den || (twice == den && (q % 2) != 0))
                q += sign;
            break;
        }
    }
    return Money(qint64(q));
}

QString Money::toString() const { return decimal::formatUser(m_cents, kScale, kScale); }

QVariant sqlValue(const QVariant &v)
{
    // A plain QVariant passes through untouched.
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toSql();
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>().toSql();
    return v;
}
