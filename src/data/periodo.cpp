/*
 * Implements the period rules as pure functions over an index from 0 to 13 and a year text.
 * Callers apply the returned step or date, and beep when told to.
 */
#include "data/periodo.h"

#include "data/conversion.h"

#include <stdexcept>

PasoPeriodo Periodo::siguiente(int mes)
{
    // Both the adjustments and the closing index wrap to January with the year moving forward.
    // December (11) moves to 12.
    if (mes >= kAjustes)
        return {0, +1, false};
    return {mes + 1, 0, false};
}

PasoPeriodo Periodo::anterior(int ano, int mes, int anoInicio, int mesInicio)
{
    // In the starting year the step stops at mesInicio with a beep. In a later year, January (0)
    // steps back to the adjustments period of the year before.
    if (ano <= anoInicio) {
        if (mes > mesInicio)
            return {mes - 1, 0, false};
        return {mes, 0, true};
    }
    if (mes <= 0)
        return {kAjustes, -1, false};
    return {mes - 1, 0, false};
}

std::optional<int> Periodo::ultimoDia(const QString &ano, int mes)
{
    switch (mes) {
    case 1:
        // Only this case converts the year text, and a year that is not a number throws.
        return entero(ano) % 4 == 0 ? 29 : 28;
    case 3:
    case 5:
    case 8:
    case 10:
        return 30;
    case 0:
    case 2:
    case 4:
    case 6:
    case 7:
    case 9:
    case kDiciembre:
    case kAjustes:
        return 31;
    default:
        return std::nullopt;
    }
}

FechaPeriodo Periodo::componer(const QString &ano, int mes, int dia, QStringView separador)
{
    if (mes < 0 || mes > kCierre)
        throw std::out_of_range("periodo de trabajo fuera de rango: " + std::to_string(mes));
    // After the range check only indices 0 to 12 reach ultimoDia, and each of them has a value.
    const int ultimo = mes == kCierre ? 31 : *ultimoDia(ano, mes);
    FechaPeriodo f;
    if (dia > ultimo) {
        f.pitido = true;
        dia = ultimo;
    }
    // Example: year "2015", index 12, day 40 and separator "/" give "2015/13/31", with a beep.
    f.texto = ano + separador.toString() +
              QStringLiteral("%1").arg(mes + 1, 2, 10, QLatin1Char('0')) + separador.toString() +
              QStringLiteral("%1").arg(dia, 2, 10, QLatin1Char('0'));
    return f;
}

int Periodo::entero(const QString &texto) { return entero_estricto(texto); }
