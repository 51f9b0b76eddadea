/*
 * Computes the check digit of a NIT. It weights each digit from the right with a fixed prime, then
 * reduces the sum modulo 11. Text that cannot have a digit gives no value and, when asked for, a
 * reason.
 */
#include "data/digitoverificacion.h"

#include <array>

namespace {

constexpr std::array<int, kMaxDigitosNit> kPesos{3,  7,  13, 17, 19, 23, 29, 37,
                                                 41, 43, 47, 53, 59, 67, 71};

} // namespace

std::optional<int> digito_verificacion(QStringView nit, QString *motivo)
{
    // This length test runs before the loop, so the index into kPesos stays within the fifteen
    // weights.
    if (nit.size() > kMaxDigitosNit) {
        if (motivo)
            *motivo = QStringLiteral("El NIT ") + nit.toString() +
                      QStringLiteral(" tiene más de %1 dígitos; no tiene dígito de verificación.")
                          .arg(kMaxDigitosNit);
        return std::nullopt;
    }
    int suma = 0;
    for (qsizetype k = 0; k < nit.size(); ++k) {
        // Only ASCII digits: QChar::isDigit would also take the digits of other
        // scripts, which are no NIT.
        const char16_t c = nit[nit.size() - 1 - k].unicode();
        if (c < u'0' || c > u'9') {
            if (motivo)
                *motivo = QStringLiteral("El NIT ") + nit.toString() +
                          QStringLiteral(" solo puede tener dígitos para calcular su dígito "
                                         "de verificación.");
            return std::nullopt;
        }
        // For NIT "12", k = 0 is the '2' with weight 3 and k = 1 is the '1' with weight 7, so the
        // sum is 6 + 7 = 13.
        suma += (c - u'0') * kPesos[k];
    }
    const int resto = suma % 11;
    // Remainders 0 and 1 are the digit itself. For "12" the remainder is 13 % 11 = 2, which gives
    // 11 - 2 = 9.
    return resto < 2 ? resto : 11 - resto;
}
