#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

// How a computed amount is brought back to whole units.
enum class Rounding {
    HalfUp,   // half away from zero
    HalfEven, // banker's rounding
    Down,     // toward zero
};

// A percentage with four decimals, as NUMERIC(15,4) stores it: 3,5 % is 35000.
class Rate
{
public:
    static constexpr int kScale = 4;
    Rate() = default;
    static Rate fromUnits(qint64 units) { return Rate(units); }
    static std::optional<Rate> parse(QStringView userText);
    static Rate fromSql(const QVariant &v);
    QVariant toSql() const;
    qint64 units() const { return m_units; }
    QString toString() const;
    bool isZero() const { return m_units == 0; }
    auto operator<=>(const Rate &) const = default;

private:
    explicit Rate(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// An amount of money in whole cents. No binary floating point in or out: amounts
// are read, written, summed and shown exactly to the cent.
class Money
{
public:
    static constexpr int kScale = 2;
    Money() = default;
    static Money fromCents(qint64 cents) { return Money(cents); }
    static std::optional<Money> parse(QStringView userText); // "1.234.567,89"
    // Reads a NUMERIC(15,2) value as the driver hands it over (text, double or
    // integer) and takes the nearest cent, which is exact for every stored value.
    static Money fromSql(const QVariant &v);
    QVariant toSql() const; // exact decimal text, "1234567.89"
    qint64 cents() const { return m_cents; }
    bool isZero() const { return m_cents == 0; }

    Money operator+(Money o) const; // overflow is a broken invariant: throws
    Money operator-(Money o) const;
    Money operator-() const { return Money(-m_cents); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    auto operator<=>(const Money &) const = default;

    Money percent(Rate r, Rounding mode) const; // base x 3,5 %
    Money abs() const { return Money(m_cents < 0 ? -m_cents : m_cents); }
    QString toString() const; // es-CO: "1.234.567,89"

private:
    explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};

Q_DECLARE_METATYPE(Money)
Q_DECLARE_METATYPE(Rate)

// Turns a value of ours into what the SQL driver binds exactly.
QVariant sqlValue(const QVariant &v);
