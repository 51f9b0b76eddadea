#pragma once

#include <QString>
#include <functional>

// What the company configures about its third parties (module CONTABILIDAD,
// category TERCEROS).
struct ConfiguracionTerceros
{
    static const QString kModulo;              // "CONTABILIDAD"
    static const QString kCategoria;           // "TERCEROS"
    static const QString kPermitirModificarDv; // "NO": the check digit is read-only
    static const QString kDatosObligatorios;   // "SI": address, phone, mail, city, country
    static const QString kPermitirLetras;      // "NO": digits only, check digit computed
    static const QString kCiudadSugerida;      // city given to a new third party
    static const QString kGrupoProveedores;    // GRPR_COD of the supplier rows created

    bool dvEditable = true;
    bool datosObligatorios = false;
    bool soloDigitos = false;
    QString ciudadSugerida;
    QString grupoProveedores;

    // Reads the five keys through `leer` (property -> value; a missing key reads
    // empty, which leaves every switch in its permissive state).
    static ConfiguracionTerceros leer(const std::function<QString(const QString &propiedad)> &leer);
};

// The values of a third party that the save checks look at.
struct DatosTercero
{
    QString nit;
    QString tipo;
    QString nombre;
    QString direccion;
    QString telefono;
    QString email;
    QString ciudad;
    QString pais;
};

// Rules of the record of a third party, free of windows and of the database.
namespace ReglasTercero {

// Widths of TERCEROS that the rules keep.
constexpr int kAnchoNit = 20;
constexpr int kAnchoNombre = 60;
// The identification type of a company: its name is typed whole. Any other type
// is a person, whose name is composed from surnames and given names.
inline const QString kTipoEmpresa = QStringLiteral("J");

inline bool es_persona(const QString &tipo)
{
    return tipo != kTipoEmpresa;
}

// A person's name: surnames then given names, each part without the blanks around
// it and with its inner runs of blanks reduced to one, the parts present joined by
// one blank, never longer than TERC_NOM (cut at the width, without a blank left at
// the end).
QString componer_nombre(const QString &apellido1, const QString &apellido2, const QString &nombre1,
                        const QString &nombre2);

// Whether a NIT may be typed: with digits only configured, up to fifteen ASCII
// digits; otherwise any text that fits TERC_NIT.
bool nit_aceptable(const QString &nit, bool soloDigitos);

// The check digit a NIT gets when typed: computed (as text) only when the company
// allows digits only and the NIT has a check digit; empty otherwise.
QString digito_para(const QString &nit, bool soloDigitos);

// The save checks, in their order; the message of the first that fails, or empty
// when the record may be saved. A text of blanks only counts as empty.
QString primer_problema(const DatosTercero &d, bool nuevo, bool datosObligatorios);

// Messages of the checks.
inline const QString kFaltaNit =
    QStringLiteral("Falta ingresar el NIT o identificación del tercero.");
inline const QString kFaltaTipo = QStringLiteral("Falta ingresar el tipo de documento.");
inline const QString kFaltaNombre = QStringLiteral("Falta ingresar el nombre del tercero.");
inline const QString kFaltaDireccion = QStringLiteral("Falta ingresar la dirección del tercero.");
inline const QString kFaltaTelefono = QStringLiteral("Falta ingresar el teléfono del tercero.");
inline const QString kFaltaEmail =
    QStringLiteral("Falta ingresar el correo electrónico del tercero.");
inline const QString kFaltaCiudad = QStringLiteral("Falta ingresar la ciudad del tercero.");
inline const QString kFaltaPais = QStringLiteral("Falta ingresar el país del tercero.");

} // namespace ReglasTercero
