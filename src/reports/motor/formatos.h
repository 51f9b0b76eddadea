#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// How printed values look: numbers in the Colombian format ("1.234.567,89"), the
// currency with its symbol ("$ 1.234.567,89"), dates as the program writes them
// ("2024/03/31"). Numbers travel as fixed-point amounts with four decimals, the
// widest scale the database stores, so no binary floating point is involved.
namespace formatos {

// A value (Money, Rate, integer, decimal text or a double) as ten-thousandths;
// nothing for an empty or non-numeric value.
std::optional<qint64> a_fijo4(const QVariant &v);

// Ten-thousandths shown with `decimales` decimals (rounded half away from zero
// when fewer than four), "." grouping thousands and "," before the decimals.
QString numero(qint64 fijo4, int decimales);
// The same with the currency symbol: "$ 1.234,50", "-$ 1.234,50".
QString moneda(qint64 fijo4, int decimales);

// "yyyymmdd" text or a date as "yyyy/mm/dd"; other text unchanged.
QString fecha(const QVariant &v);

// A value by a named format of the report layouts: "texto", "dinero", "moneda",
// "entero", "numero:N", "fecha", "sino". An empty format shows amounts as
// "dinero", dates as "fecha" and everything else as text.
QString valor(const QVariant &v, const QString &formato);
// Whether a named format shows a number (and so aligns to the right by default).
bool es_numerico(const QString &formato);

} // namespace formatos
