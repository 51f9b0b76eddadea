#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// One step of the working period: the new period index, how the year moves (-1, 0
// or +1) and whether the step was refused with a beep.
struct PasoPeriodo
{
    int mes = 0;
    int cambioAno = 0;
    bool pitido = false;
};

// A date text composed in the working period, and whether the day had to be brought
// back to the period's last day (the user hears a beep).
struct FechaPeriodo
{
    QString texto;
    bool pitido = false;
};

// Rules of the working period: index 0 to 11 the months, 12 the adjustments period,
// 13 the closing period. No database and no screen: the data module reads the
// configuration, stores the result and beeps.
class Periodo
{
public:
    static constexpr int kDiciembre = 11;
    static constexpr int kAjustes = 12;
    static constexpr int kCierre = 13;

    // Forward: December is followed by the adjustments period, which (like the
    // closing period) is followed by January of the next year. Stepping never
    // reaches the closing period.
    static PasoPeriodo siguiente(int mes);
    // Back, never before the first reachable period (`mesInicio` is an index): from
    // January of a later year to the adjustments period of the year before.
    static PasoPeriodo anterior(int ano, int mes, int anoInicio, int mesInicio);

    // Last day of the period's month. February counts 29 days in every year
    // divisible by 4, 1900 and 2100 included; the adjustments period is
    // December's. The closing period and an index out of range have none. `ano` is
    // converted only for February.
    static std::optional<int> ultimoDia(const QString &ano, int mes);

    // "yyyy" + sep + "mm" + sep + "dd" of `dia` in the period; the month is the index
    // plus one ("13" for the adjustments, "14" for the closing period, the number
    // under which the database knows it). A day past the last day becomes the last
    // day with a beep; the closing period ends on the 31st like the adjustments
    // period, both being the last day of the year.
    static FechaPeriodo componer(const QString &ano, int mes, int dia, QStringView separador);

    // Strict integer conversion of a configured or stored value; empty or not a
    // number raises std::runtime_error.
    static int entero(const QString &texto);
};
