#include "data/decimal.h"

#include <limits>

namespace decimal {
namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Adds one decimal digit to an accumulating magnitude, refusing overflow.
bool pushDigit(qint64 &acc, int digit)
{
    if (acc > (kMax - digit) / 10)
        return false;
    acc = acc * 10 + digit;
    return true;
}

} // namespace

std::optional<qint64> parseScaled(QStringView text, int scale)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;     // every significant digit, integer part then fraction
    int pointPos = -1;  // digits before the decimal point
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit())
            digits.append(c);
        else if (c == u'.' && pointPos < 0)
            pointPos = int(digits.size());
        else
            break;
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (pointPos < 0)
        pointPos = int(digits.size());
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 400 || exponent < -400)
            return std::nullopt;
        pointPos += exponent;
    }
    // Keep digits up to `scale` places after the point; the next one decides rounding.
    const int keep = pointPos + scale;
    qint64 acc = 0;
    for (int d = 0; d < keep; ++d) {
        const int digit = (d >= 0 && d < digits.size()) ? digits[d].digitValue() : 0;
        if (!pushDigit(acc, digit))
            return std::nullopt;
    }
    if (keep >= 0 && keep < digits.size() && digits[keep].digitValue() >= 5) {
        if (acc == kMax)
            return std::nullopt;
        ++acc;
    }
    return negative ? -acc : acc;
}

std::optional<qint64> parseUser(QStringView text, int scale)
{
    QString t = text.trimmed().toString();
    t.remove(u' ');
    t.remove(u'$');
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else {
        // Without a comma, dots are thousands separators unless there is just one
        // followed by at most two digits ("12.5" is twelve and a half).
        const int dots = int(t.count(u'.'));
        const int last = int(t.lastIndexOf(u'.'));
        if (dots > 1 || (dots == 1 && t.size() - last - 1 > 2))
            t.remove(u'.');
    }
    if (t.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    return parseScaled(t, scale);
}

QString formatSql(qint64 units, int scale)
{
    const bool negative = units < 0;
    // Work on the unsigned magnitude so the smallest qint64 prints too.
    quint64 mag = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(mag);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString formatUser(qint64 units, int scale, int shownDecimals)
{
    const bool negative = units < 0;
    quint64 mag = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 div = 1;
    for (int i = 0; i < scale; ++i)
        div *= 10;
    const quint64 whole = mag / div;
    QString frac = QString::number(mag % div).rightJustified(scale, u'0');
    while (frac.size() > shownDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    QString w = QString::number(whole);
    for (int p = int(w.size()) - 3; p > 0; p -= 3)
        w.insert(p, u'.');
    QString out = negative ? u'-' + w : w;
    if (!frac.isEmpty())
        out += u',' + frac;
    return out;
}

} // namespace decimal
