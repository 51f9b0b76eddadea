/*
 * Keeps the third-party rules that need neither a window nor the database: the configuration keys
 * and how their values turn into switches, name composition, NIT acceptance, the check digit and
 * the ordered save checks. Configuration is read through a lookup the caller supplies, so these
 * functions only compare text.
 */
#include "catalogs/rules/terceroreglas.h"

#include "data/digitoverificacion.h"

#include <QStringList>

const QString ConfiguracionTerceros::kModulo = QStringLiteral("CONTABILIDAD");
const QString ConfiguracionTerceros::kCategoria = QStringLiteral("TERCEROS");
const QString ConfiguracionTerceros::kPermitirModificarDv =
    QStringLiteral("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT");
const QString ConfiguracionTerceros::kDatosObligatorios =
    QStringLiteral("DATOS DE DIRECCION, CIUDAD, PAIS, TELEFONO Y MAIL OBLIGATORIOS");
const QString ConfiguracionTerceros::kPermitirLetras =
    QStringLiteral("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT");
const QString ConfiguracionTerceros::kCiudadSugerida = QStringLiteral("CODIGO DE CIUDAD A SUGERIR");
const QString ConfiguracionTerceros::kGrupoProveedores =
    QStringLiteral("CODIGO DE GRUPO PROVEEDORES");

ConfiguracionTerceros
ConfiguracionTerceros::leer(const std::function<QString(const QString &)> &leer)
{
    ConfiguracionTerceros c;
    // Only an exact "NO" locks the check digit, and an empty value leaves it editable; the next
    // two switches turn on only for an exact "SI" and an exact "NO".
    c.dvEditable = leer(kPermitirModificarDv) != u"NO";
    c.datosObligatorios = leer(kDatosObligatorios) == u"SI";
    c.soloDigitos = leer(kPermitirLetras) == u"NO";
    c.ciudadSugerida = leer(kCiudadSugerida);
    c.grupoProveedores = leer(kGrupoProveedores);
    return c;
}

namespace ReglasTercero {

QString componer_nombre(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                        const QString &nombre2)
{
    QStringList partes;
    for (const QString &p : {apellido1, apellido2, nombre1, nombre2}) {
        const QString limpia = p.simplified();
        if (!limpia.isEmpty())
            partes << limpia;
    }
    // Example: ("  Pérez ", "", "Ana  María", "") gives "Pérez Ana María"; the empty part adds no
    // extra blank.
    QString nombre = partes.join(u' ');
    if (nombre.size() > kAnchoNombre) {
        nombre.truncate(kAnchoNombre);
        // A cut at the width can land on the blank between two parts, so trailing blanks are
        // chopped and the stored name never ends in one.
        while (nombre.endsWith(u' '))
            nombre.chop(1);
    }
    return nombre;
}

bool nit_aceptable(const QString &nit, bool soloDigitos)
{
    if (!soloDigitos)
        return nit.size() <= kAnchoNit;
    // In digits-only mode the length is capped by kMaxDigitosNit, and each character must then be
    // an ASCII digit, so a sign, a blank or a non-ASCII digit fails.
    if (nit.size() > kMaxDigitosNit)
        return false;
    for (const QChar c : nit)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString digito_para(const QString &nit, bool soloDigitos)
{
    if (!soloDigitos || nit.isEmpty())
        return {};
    // When digito_verificacion answers nothing, the NIT gets no digit.
    const std::optional<int> d = digito_verificacion(nit);
    return d ? QString::number(*d) : QString();
}

QString primer_problema(const DatosTercero &d, bool nuevo, bool datosObligatorios)
{
    const auto vacio = [](const QString &t) { return t.trimmed().isEmpty(); };
    // The NIT is checked only on a new record, not on an existing one.
    if (nuevo && vacio(d.nit))
        return kFaltaNit;
    if (vacio(d.tipo))
        return kFaltaTipo;
    if (vacio(d.nombre))
        return kFaltaNombre;
    if (datosObligatorios) {
        if (vacio(d.direccion))
            return kFaltaDireccion;
        if (vacio(d.telefono))
            return kFaltaTelefono;
        if (vacio(d.email))
            return kFaltaEmail;
        if (vacio(d.ciudad))
            return kFaltaCiudad;
        if (vacio(d.pais))
            return kFaltaPais;
    }
    return {};
}

} // namespace ReglasTercero
