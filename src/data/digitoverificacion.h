#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Check digit of a NIT as the DIAN computes it: modulus 11 with the prime weights
// 3, 7, 13, ... 71, the first weight on the rightmost digit. The fifteen weights
// bound a NIT to fifteen digits.
constexpr int kMaxDigitosNit = 15;

// The digit 0 to 9 of a NIT written with the digits 0-9 only (an empty NIT gives 0).
// Anything else (a letter, a blank, a separator, a digit of another script) or more
// than fifteen digits has no check digit: the answer is empty and, when asked for,
// `motivo` says why in the user's words.
std::optional<int> digito_verificacion(QStringView nit, QString *motivo = nullptr);
