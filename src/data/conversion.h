#pragma once

#include <QString>

// A strict integer conversion, as every numeric configuration value is read: an
// empty or non-numeric text is an error (std::runtime_error), never zero.
int entero_estricto(const QString &texto);
