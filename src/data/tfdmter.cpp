#include "data/tfdmter.h"

#include "data/comando.h"
#include "data/digitoverificacion.h"
#include "data/mensajes.h"
#include "data/tfdm.h"

Tfdmter *fdmter = nullptr;

// A NIT is looked up exactly as typed, quotes and all: it is a bound parameter, cast
// wider than TERC_NIT so that a longer text is compared whole instead of being
// refused by the client, and its length is compared too because the database
// ignores trailing blanks when it compares texts.

namespace {

// Width of the NIT parameters. A longer text is cut to it: still longer than any
// NIT (20), so the answer stays "not found".
constexpr qsizetype kAncho = 100;

QString texto(const QString &t)
{
    return t.left(kAncho);
}

QVariantMap exacto(const QString &nit)
{
    const QString n = texto(nit);
    return {{QStringLiteral("nit"), n}, {QStringLiteral("largo"), n.size()}};
}

Comando kelvara()
{
    return Comando(fdm->Kelvara());
}

const QString kExisteNit = QStringLiteral(
    "SELECT TERC_NIT, TERC_NOM, TERC_CLIE, TERC_PROV FROM TERCEROS "
    "WHERE TERC_NIT = CAST(:nit AS VARCHAR(100)) AND CHAR_LENGTH(TERC_NIT) = :largo");

const QString kNomTercero =
    QStringLiteral("SELECT TERC_NOM FROM TERCEROS WHERE TERC_ESTADO = 'S' "
                   "AND TERC_NIT = CAST(:nit AS VARCHAR(100)) AND CHAR_LENGTH(TERC_NIT) = :largo");

const QString kExisteTercero = QStringLiteral("SELECT OK FROM EXISTE_TERCERO(:nit)");

void prepare(ClientDataSet &ds, const QString &sql, const QString &tabla = {})
{
    ds.setConexion(Tfdm::kKelvara);
    ds.setCommandText(sql);
    if (!tabla.isEmpty())
        ds.setTabla(tabla);
}

void detalle(ClientDataSet &ds, const QString &tabla)
{
    prepare(ds,
            QStringLiteral("SELECT * FROM ") + tabla +
                QStringLiteral(" WHERE TERC_NIT = :TERC_NIT"),
            tabla);
}

} // namespace

Tfdmter::Tfdmter()
{
    prepare(TTercero, QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT"),
            QStringLiteral("TERCEROS"));
    detalle(TClientes, QStringLiteral("CLIENTES"));
    detalle(TProveedores, QStringLiteral("PROVEEDORES"));
    detalle(TSucursal, QStringLiteral("CLIENTE_SUCURSALES"));
    detalle(TContactos, QStringLiteral("TERCEROS_CONTACTOS"));
    detalle(Templeados, QStringLiteral("EMPLEADOS"));
    detalle(Tadministrdoras, QStringLiteral("ADMINISTRADORA"));
    detalle(Ttransport, QStringLiteral("TRANSPORTADORES_INTERNAC"));
    detalle(Tdepositos, QStringLiteral("DEPOSITOS"));
    prepare(QTerceros, {});
    prepare(QTercero, QStringLiteral("select * from terceros"));
    prepare(QNomterc, {});
    prepare(Qdocsterc, {});
    prepare(TCiudades, QStringLiteral("SELECT * FROM CIUDADES ORDER BY CIUD_NOM"),
            QStringLiteral("CIUDADES"));
    prepare(TPaises, QStringLiteral("SELECT * FROM PAISES ORDER BY PAIS_NOM"),
            QStringLiteral("PAISES"));
    prepare(Ttipoid, QStringLiteral("SELECT * FROM TIPO_ID"), QStringLiteral("TIPO_ID"));
    prepare(TDocsterc, QStringLiteral("SELECT * FROM TERCERO_DOCUMENTOS WHERE TERC_NIT = :NIT"),
            QStringLiteral("TERCERO_DOCUMENTOS"));
    // Created at start-up, before the login: its datasets keep the fetch size of
    // that moment.
    if (fdm)
        fdm->ConfigurarProviders(this);
}

QList<ClientDataSet *> Tfdmter::detalles_tercero()
{
    return {&TClientes,  &TProveedores,    &TSucursal,  &TContactos,
            &Templeados, &Tadministrdoras, &Ttransport, &Tdepositos};
}

std::optional<int> Tfdmter::dv(const QString &nit)
{
    QString motivo;
    const std::optional<int> digito = digito_verificacion(nit, &motivo);
    if (!digito)
        mostrar_error(motivo);
    return digito;
}

bool Tfdmter::existe_nit(const QString &nit)
{
    return !kelvara().consultar(kExisteNit, exacto(nit)).isEmpty();
}

void Tfdmter::nom_tercero(const QString &nit, QString &nombre)
{
    const QVariant v = kelvara().escalar(kNomTercero, exacto(nit));
    nombre = v.isNull() ? QString() : v.toString();
}

QString Tfdmter::nom_tercero(const QString &nit)
{
    QString nombre;
    nom_tercero(nit, nombre);
    return nombre;
}

bool Tfdmter::valide_tercero(const QString &nit)
{
    const QVariant ok = kelvara().escalar(kExisteTercero, {{QStringLiteral("nit"), texto(nit)}});
    if (ok.toString() == u"S")
        return true;
    mostrar_error(QStringLiteral("Tercero Inactivo o no encontrado."));
    return false;
}
