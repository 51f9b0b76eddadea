/*
 * Implements the main data module. It names the two QtSql connections and points the configuration
 * and company datasets at them. It answers configuration lookups from the in-memory dataset and
 * checks access rights against acceso_usuario. It also keeps the general user's FECCON mark.
 * Connections are looked up by name on every call, so queries here need a prior conecte_kelvara or
 * conecte_general. The destructor closes the datasets before removing the connections.
 */
#include "data/tfdm.h"

#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/mensajes.h"

#include <QSqlQuery>

Tfdm *fdm = nullptr;

const QString Tfdm::kKelvara = QStringLiteral("Kelvara");
const QString Tfdm::kConGeneral = QStringLiteral("ConGeneral");

Tfdm::Tfdm()
{
    CConfiguracion.setConexion(kKelvara);
    CConfiguracion.setCommandText(QStringLiteral("SELECT * FROM CONFIGURACION"));
    CCompania.setConexion(kConGeneral);
    CCompania.setCommandText(QStringLiteral("SELECT * FROM COMPANIA"));
    CCompania.setTabla(QStringLiteral("COMPANIA"));
}

Tfdm::~Tfdm()
{
    // The datasets are closed first, so no open query outlives the connection it runs on.
    CConfiguracion.close();
    CCompania.close();
    Db::remove(kKelvara);
    Db::remove(kConGeneral);
}

// Passing false returns the registered connection without opening it, so callers see its real
// state.
QSqlDatabase Tfdm::Kelvara() const { return QSqlDatabase::database(kKelvara, false); }

QSqlDatabase Tfdm::ConGeneral() const { return QSqlDatabase::database(kConGeneral, false); }

void Tfdm::conecte_kelvara(const QString &database, const QString &usuario, const QString &clave)
{
    Db::disconnect(kKelvara);
    Db::connect(kKelvara, database, usuario, clave);
}

void Tfdm::conecte_general(const QString &database, const QString &usuario, const QString &clave)
{
    Db::disconnect(kConGeneral);
    // The user is cleared before connecting and set only once Db::connect returns. It must be set
    // before ConGeneralAfterConnect, which writes FECCON for that user.
    m_usuarioGeneral.clear();
    Db::connect(kConGeneral, database, usuario, clave);
    m_usuarioGeneral = usuario;
    ConGeneralAfterConnect();
}

bool Tfdm::general_conectada() const
{
    // contains is tested first, because looking up an unregistered name yields an invalid
    // connection.
    return QSqlDatabase::contains(kConGeneral) && ConGeneral().isOpen();
}

bool Tfdm::configuracion(const QString &modulo, const QString &categoria, QString &valor,
                         const QString &propiedad)
{
    // Field indices are resolved once, outside the row loop.
    const int cm = CConfiguracion.indiceCampo(QStringLiteral("CONF_MODULO"));
    const int cc = CConfiguracion.indiceCampo(QStringLiteral("CONF_CATEGORIA"));
    const int cp = CConfiguracion.indiceCampo(QStringLiteral("CONF_PROPIEDAD"));
    const int cv = CConfiguracion.indiceCampo(QStringLiteral("CONF_VALOR"));
    // A linear scan in which the first matching row wins, so a duplicated key returns its first
    // value.
    for (int r = 0; r < CConfiguracion.count(); ++r) {
        // Exact comparison: letter case and blanks count.
        if (CConfiguracion.valor(r, cm).toString() == modulo &&
            CConfiguracion.valor(r, cc).toString() == categoria &&
            CConfiguracion.valor(r, cp).toString() == propiedad) {
            valor = CConfiguracion.valor(r, cv).toString();
            return true;
        }
    }
    mostrar_error(QStringLiteral("No se encontró la configuración ") + propiedad);
    valor.clear();
    return false;
}

QString Tfdm::configuracion(const QString &modulo, const QString &categoria,
                            const QString &propiedad)
{
    QString valor;
    // The found flag is dropped, so a missing key still shows the error box and returns an empty
    // text.
    configuracion(modulo, categoria, valor, propiedad);
    return valor;
}

void Tfdm::cargue_configuracion()
{
    CConfiguracion.close();
    CConfiguracion.setPacketRecords(-1);
    // Reopened and fetched in full, so the scan in configuracion sees every row of the table.
    CConfiguracion.open();
    CConfiguracion.fetchAll();
}

bool Tfdm::acceso(const QString &usuario, const QString &modulo, int opcion)
{
    // A null principal falls through to the query.
    if (principal && principal->usuario_administrador)
        return true;
    const QVariant si = Db::scalar(Kelvara(),
                                   QStringLiteral("select acus_si from acceso_usuario "
                                                  "where user_cod = :usuario "
                                                  "and acus_modulo = :modulo "
                                                  "and acus_opcion = :opcion"),
                                   {{QStringLiteral("usuario"), usuario},
                                    {QStringLiteral("modulo"), modulo},
                                    {QStringLiteral("opcion"), opcion}});
    // No matching row gives a null value, which is refused; any value other than exactly "S" is
    // refused too.
    return !si.isNull() && si.toString() == QStringLiteral("S");
}

bool Tfdm::valide_acceso(const QString &modulo, int opcion)
{
    // Checks the logged user; acceso_editacomproba checks a user named by the caller instead.
    return acceso(codigo_usuario, modulo, opcion);
}

bool Tfdm::acceso_editacomproba(const QString &usuario, const QString &modulo, int opcion)
{
    return acceso(usuario, modulo, opcion);
}

void Tfdm::valide_usuario(const QString &codigo, QString &nombre)
{
    QSqlQuery q = Db::exec(ConGeneral(),
                           QStringLiteral("select usua_nombre from usuario where usua_cod = :cod"),
                           {{QStringLiteral("cod"), codigo}});
    // Only the first row is read; no row means the code is unknown.
    if (!q.next()) {
        mostrar_error(QStringLiteral("Nombre de usuario incorrecto"));
        nombre.clear();
        return;
    }
    nombre = q.value(0).toString();
}

void Tfdm::ConGeneralAfterConnect()
{
    // The date comes from the client's clock, not the server's.
    Db::exec(ConGeneral(), QStringLiteral("UPDATE USUARIO SET FECCON = :hoy WHERE USUA_COD = :cod"),
             {{QStringLiteral("hoy"), QDate::currentDate()},
              {QStringLiteral("cod"), m_usuarioGeneral}});
}

void Tfdm::desmarque_usuario_hoy()
{
    // Returns quietly when the general database is not open.
    if (!general_conectada())
        return;
    const QVariantMap p{{QStringLiteral("hoy"), QDate::currentDate()},
                        {QStringLiteral("cod"), m_usuarioGeneral}};
    const QVariant cuenta = Db::scalar(
        ConGeneral(),
        QStringLiteral("SELECT COUNT(USUA_COD) FROM USUARIO WHERE FECCON = :hoy AND USUA_COD = :cod"),
        p);
    // A count of zero, or of more than one, leaves FECCON as it is.
    if (cuenta.toInt() == 1)
        Db::exec(ConGeneral(),
                 QStringLiteral("UPDATE USUARIO SET FECCON = NULL WHERE USUA_COD = :cod"),
                 {{QStringLiteral("cod"), m_usuarioGeneral}});
}

// Example: 17 February 2015 gives "2015/02/17".
QString Tfdm::fecha_texto(const QDate &d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
