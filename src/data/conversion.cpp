/*
 * Parses the trimmed text as an int, throwing std::runtime_error quoting the untrimmed text on
 * failure.
 */
#include "data/conversion.h"

#include <stdexcept>

int entero_estricto(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(("'" + texto + "' no es un valor entero válido").toStdString());
    return n;
}
