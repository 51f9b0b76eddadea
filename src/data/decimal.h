#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Fixed-point helpers shared by Money and Rate: a value is a whole number of
// 10^-scale units in a 64-bit integer. Parsing is exact on the decimal text; the
// only rounding is the one named, half away from zero at the last kept digit.
namespace decimal {

// Parses "-1234.5678", "1.15e2" or the driver's "1.1500000000000001" and rounds to
// `scale` decimals. Returns nothing for text that is not a number or overflows.
std::optional<qint64> parseScaled(QStringView text, int scale);

// Parses the way a person types an amount in Colombia: "." groups thousands and ","
// marks the decimals ("1.234.567,89"); a lone "." followed by one or two digits is
// taken as a decimal point too ("12.5").
std::optional<qint64> parseUser(QStringView text, int scale);

// "1234567.89": the form Firebird converts exactly into NUMERIC(p, scale).
QString formatSql(qint64 units, int scale);

// "1.234.567,89": the form shown to Colombian users.
QString formatUser(qint64 units, int scale, int shownDecimals);

} // namespace decimal
