/*
 * Decides, without widgets, whether a saved voucher opens read-only, whether it may be deleted
 * here, and which unbalanced books block a save. It also defines the concept text a save writes.
 * The lock-date test in bloqueada is shared by the read-only and delete decisions.
 */
#include "vouchers/rules/solo_lectura.h"

namespace SoloLectura {

namespace {
constexpr int kLargoConcepto = 60;
}

bool bloqueada(const QString &fecha, const QString &fechaBloqueo)
{
    const QString bloqueo = fechaBloqueo.trimmed();
    // Compared as text, so both dates must use the same "yyyymmdd" form; a date equal to the lock
    // date is not locked.
    return !bloqueo.isEmpty() && fecha.trimmed() < bloqueo;
}

bool soloLectura(const QString &fecha, const QString &fechaBloqueo, int tipoRef,
                 const QString &modificarOtrosModulos)
{
    if (bloqueada(fecha, fechaBloqueo))
        return true;
    return tipoRef != 0 && modificarOtrosModulos != u"SI";
}

Negativa negativaBorrado(const QString &fecha, const QString &fechaBloqueo, int tipoRef)
{
    // A voucher from another module that is also locked reports OtroModulo, since that test comes
    // first.
    if (tipoRef != 0)
        return Negativa::OtroModulo;
    if (bloqueada(fecha, fechaBloqueo))
        return Negativa::FechaBloqueada;
    return Negativa::Ninguna;
}

QStringList descuadres(const Libro &local, const Libro &niif, bool permitirDescuadrados,
                       bool copiaNiif)
{
    QStringList m;
    if (permitirDescuadrados)
        return m;
    if (local.descuadrado())
        m << kDescuadrado;
    if (!copiaNiif && niif.descuadrado())
        m << kDescuadradoNiif;
    return m;
}

QString conceptoAlGrabar(const QString &concepto)
{
    // "PAGO " becomes "PAGO" and "PAGO" becomes "PAGO "; a concept of 60 or more characters
    // without a trailing blank is left as it is.
    if (concepto.endsWith(u' '))
        return concepto.left(concepto.size() - 1);
    if (concepto.size() >= kLargoConcepto)
        return concepto;
    return concepto + u' ';
}

} // namespace SoloLectura
