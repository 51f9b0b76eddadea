#pragma once

#include <QString>
#include <array>
#include <optional>

// The database password travels on the command line scrambled by the launcher;
// each printable character is shifted within the printable range by an amount that
// depends on the text's length, the character's position and one of four key values.
using TablaClave = std::array<quint32, 4>;

QString descifre_clave(const QString &cifrada, const TablaClave &tabla);
QString cifre_clave(const QString &clara, const TablaClave &tabla);

// The key table lives in the program folder's setting file contabilidad.ini
// ([Seguridad] TablaClave = four integers separated by commas), never in the code.
std::optional<TablaClave> tabla_clave(const QString &carpetaPrograma);

// descifre_clave with the program folder's table; throws when the table is missing.
QString descifre_clave(const QString &cifrada);
