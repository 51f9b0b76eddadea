#pragma once

#include "data/money.h"

#include <QString>
#include <QStringList>

// What the voucher editor decides about a saved voucher before letting the user
// touch it, without widgets: whether it opens read-only, whether it may be
// deleted here, and whether both books are balanced enough to be saved.
namespace SoloLectura {

// A saved voucher is read-only when its date ("yyyymmdd", month 13 for the
// adjustments) sorts before the lock date ("FECHA DE BLOQUEO"; empty locks
// nothing), or when another module made it (`tipoRef` not 0) and the switch
// "MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS" is not "SI".
bool soloLectura(const QString &fecha, const QString &fechaBloqueo, int tipoRef,
                 const QString &modificarOtrosModulos);

// Whether a date falls in the locked period: before the lock date, compared as
// text character by character; an empty lock date locks nothing.
bool bloqueada(const QString &fecha, const QString &fechaBloqueo);

// Why a voucher may not be deleted here.
enum class Negativa
{
    Ninguna,
    OtroModulo,    // made by a sister module: deleted from there
    FechaBloqueada // dated in the locked period
};
Negativa negativaBorrado(const QString &fecha, const QString &fechaBloqueo, int tipoRef);

// One book's sums as the save looks at them.
struct Libro
{
    bool tieneLineas = false;
    Money debitos;
    Money creditos;
    bool descuadrado() const { return tieneLineas && debitos != creditos; }
};

// The messages that stop a save: the local book's, then the NIIF book's, both
// when both are unbalanced; none when unbalanced vouchers are allowed or the
// NIIF book is the database's copy of the local one.
QStringList descuadres(const Libro &local, const Libro &niif, bool permitirDescuadrados,
                       bool copiaNiif);

// The concept as the save writes it: one trailing blank taken off when there is
// one, otherwise added while the field (60 characters) has room. The header row
// thereby changes at every save, so the database records who touched it.
QString conceptoAlGrabar(const QString &concepto);

inline const QString kDescuadrado = QStringLiteral("No puede grabar un comprobante descuadrado");
inline const QString kDescuadradoNiif =
    QStringLiteral("No puede grabar un comprobante NIIF descuadrado");
inline const QString kBorrarBloqueado =
    QStringLiteral("No puede borrar un comprobante con fecha anterior a la fecha de bloqueo");

} // namespace SoloLectura
