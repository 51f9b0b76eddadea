/*
 * Reversibly shifts characters for the scrambled database password and loads its four-value key
 * table from contabilidad.ini. mover works in both directions: ciphering adds a per-position shift
 * and deciphering subtracts the same one, so cifre_clave and descifre_clave undo each other for a
 * given table. The one-argument descifre_clave reads the table from the program folder and throws
 * when it cannot.
 */
#include "data/clave.h"

#include "data/datosprincipal.h"
#include "data/dberror.h"

#include <QSettings>
#include <QStringList>

namespace {

constexpr int kPrimero = 32; // ' '
constexpr int kRango = 95;   // ' ' .. '~'

int desplazamiento(const TablaClave &tabla, int largo, int pos)
{
    // The arithmetic is done in 64 bits so a large key value plus the products cannot wrap before
    // the modulo. The shift depends only on length and position, never on the character, which is
    // why subtracting it reverses the cipher.
    const quint64 k = quint64(tabla[pos % 4]) + quint64(largo) * 7 + quint64(pos) * 11;
    return int(k % kRango);
}

QString mover(const QString &texto, const TablaClave &tabla, int signo)
{
    QString out = texto;
    const int n = int(texto.size());
    for (int i = 0; i < n; ++i) {
        const int c = texto[i].unicode();
        // Characters outside space..'~' are copied unchanged but still take up a position, so the
        // shifts of later characters do not depend on them.
        if (c < kPrimero || c >= kPrimero + kRango)
            continue;
        const int d = desplazamiento(tabla, n, i) * signo;
        // The double modulo handles negative shifts. Example: '"' (34) deciphered with d = -3
        // gives (2 - 3) % 95 = -1, then (-1 + 95) % 95 = 94, which is '~' (126).
        out[i] = QChar(kPrimero + ((c - kPrimero + d) % kRango + kRango) % kRango);
    }
    return out;
}

} // namespace

QString descifre_clave(const QString &cifrada, const TablaClave &tabla)
{
    return mover(cifrada, tabla, -1);
}

QString cifre_clave(const QString &clara, const TablaClave &tabla) { return mover(clara, tabla, 1); }

std::optional<TablaClave> tabla_clave(const QString &carpetaPrograma)
{
    QSettings s(carpetaPrograma + QStringLiteral("/contabilidad.ini"), QSettings::IniFormat);
    // An unquoted list in an ini file comes back as a string list.
    const QVariant v = s.value(QStringLiteral("Seguridad/TablaClave"));
    // A missing key gives an empty string, which splits into zero parts and is then rejected.
    const QStringList partes = v.metaType().id() == QMetaType::QStringList
                                   ? v.toStringList()
                                   : v.toString().split(u',', Qt::SkipEmptyParts);
    if (partes.size() != 4)
        return std::nullopt;
    TablaClave t{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Base 0 accepts decimal, a 0x prefix for hex, or a leading 0 for octal; a value that does
        // not parse or exceeds 32 bits rejects the whole table.
        t[i] = partes[i].trimmed().toUInt(&ok, 0);
        if (!ok)
            return std::nullopt;
    }
    return t;
}

QString descifre_clave(const QString &cifrada)
{
    const QString carpeta = DatosPrincipal::diraplicacion();
    const auto tabla = tabla_clave(carpeta);
    if (!tabla)
        throw DbError(QStringLiteral("No se encontró la tabla de claves en ") + carpeta +
                      QStringLiteral("/contabilidad.ini"));
    return descifre_clave(cifrada, *tabla);
}
