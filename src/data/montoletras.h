#pragma once

#include "data/money.h"

#include <QString>

// The amount of a printed voucher in capital Spanish words, as the suite has always
// written it: "UN MIL DOSCIENTOS CINCUENTA PESOS 50 CENTAVOS M/CTE.". The three
// texts come from the configuration: the currency words, the words after the cents
// and the closing words.
class MontoLetras
{
public:
    // Zero or less gives an empty text. Without cents the currency words are
    // followed by two blanks and the closing words; below one unit the text starts
    // with the currency words. From 10^12 on the amount reads in "BILLONES" (10^12,
    // the Spanish long scale), with the billions written like a number below a
    // million, so no amount that fits in Money loses a digit.
    static QString convertir(Money monto, const QString &moneda, const QString &fraccion,
                             const QString &cierre);
};
