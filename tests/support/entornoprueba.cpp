/*
 * Builds a throwaway environment for each test: a temporary folder holding copies of the template
 * general and company databases, plus a program folder with the settings file, the report layouts
 * and a conexion.cfg that points at that folder. Test fixtures stack on it. PruebaConBase creates
 * the environment, installs the scripted messages and creates the data modules behind the global
 * pointers; PruebaConDemo also connects the demo company and reads its settings;
 * PruebaConPrincipal temporarily replaces the global principal. Each TearDown undoes its own SetUp
 * in reverse order.
 */
#include "support/entornoprueba.h"

#include "data/clave.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmart.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTimer>

namespace {
// Numbers each instance so its connection names never repeat within the process.
int g_contador = 0;
}

EntornoPrueba::EntornoPrueba()
{
    // If the temporary folder could not be made, none of the paths below exists.
    if (!m_dir.isValid())
        throw std::runtime_error("no se pudo crear la carpeta temporal");
    const QString plantilla = QStringLiteral(CONTA_PLANTILLA);
    QDir().mkpath(ubicacion() + QStringLiteral("/datos/01"));
    for (const QString rel : {QStringLiteral("datos/general.fdb"), QStringLiteral("datos/01/kelvara.fdb")}) {
        if (!QFile::copy(plantilla + u'/' + rel, ubicacion() + u'/' + rel))
            throw std::runtime_error("no se pudo copiar la plantilla " + rel.toStdString());
        // Grants owner and group read and write on each copy, whatever mode the template file had.
        QFile::setPermissions(ubicacion() + u'/' + rel,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    QDir().mkpath(carpetaPrograma());
    // The settings copy is not checked; a missing file only leaves the program folder without it.
    QFile::copy(QStringLiteral(CONTA_CONFIG) + QStringLiteral("/contabilidad.ini"),
                carpetaPrograma() + QStringLiteral("/contabilidad.ini"));
    // The report layouts, read only, as the installation leaves them.
    const QString reportes = carpetaPrograma() + QStringLiteral("/contabilidad/Reportes");
    QDir().mkpath(reportes);
    for (const QString &n :
         QDir(QStringLiteral(CONTA_REPORTES)).entryList({QStringLiteral("*.json")}, QDir::Files))
        QFile::copy(QStringLiteral(CONTA_REPORTES) + u'/' + n, reportes + u'/' + n);
    // The file holds only the data location followed by CRLF.
    QFile cfg(carpetaPrograma() + QStringLiteral("/conexion.cfg"));
    cfg.open(QIODevice::WriteOnly);
    cfg.write(ubicacion().toUtf8() + "\r\n");
    cfg.close();
    DatosPrincipal::fijar_diraplicacion(carpetaPrograma());
    ++g_contador;
    m_conCompania = QStringLiteral("prueba_compania_%1").arg(g_contador);
    m_conGeneral = QStringLiteral("prueba_general_%1").arg(g_contador);
}

EntornoPrueba::~EntornoPrueba()
{
    // Only the named connections are removed here; the files disappear with m_dir after this body
    // runs.
    Db::remove(m_conCompania);
    Db::remove(m_conGeneral);
}

QString EntornoPrueba::rutaGeneral() const { return ubicacion() + QStringLiteral("/datos/general.fdb"); }

QString EntornoPrueba::rutaCompania() const
{
    return ubicacion() + QStringLiteral("/datos/01/kelvara.fdb");
}

QString EntornoPrueba::carpetaPrograma() const { return ubicacion() + QStringLiteral("/programa"); }

QString EntornoPrueba::claveCifrada(const QString &clara) const
{
    // The scrambling table is read from the program folder, so it has to exist there first.
    return cifre_clave(clara, *tabla_clave(carpetaPrograma()));
}

QStringList EntornoPrueba::lineaComandos(const QString &usuario, bool conUbicacion) const
{
    // The arguments are, in order, the entry keyword, the user, the company, the scrambled
    // password "clave" and, optionally, the location.
    QStringList p{QStringLiteral("ENTRADA"), usuario, QStringLiteral("01"),
                  claveCifrada(QStringLiteral("clave"))};
    if (conUbicacion)
        p << ubicacion();
    return p;
}

QSqlDatabase EntornoPrueba::compania()
{
    // Reuses the connection only when it is open; database(name, false) only looks it up, without
    // opening it.
    if (QSqlDatabase::contains(m_conCompania) && QSqlDatabase::database(m_conCompania, false).isOpen())
        return QSqlDatabase::database(m_conCompania, false);
    return Db::connect(m_conCompania, rutaCompania(), QStringLiteral("SYSDBA"), {});
}

QSqlDatabase EntornoPrueba::general()
{
    if (QSqlDatabase::contains(m_conGeneral) && QSqlDatabase::database(m_conGeneral, false).isOpen())
        return QSqlDatabase::database(m_conGeneral, false);
    return Db::connect(m_conGeneral, rutaGeneral(), QStringLiteral("SYSDBA"), {});
}

void EntornoPrueba::sqlCompania(const QString &sql) { Db::exec(compania(), sql); }

void EntornoPrueba::sqlGeneral(const QString &sql) { Db::exec(general(), sql); }

struct PruebaConBase::Modulos
{
    Tfdm dm;
    Tfdmcnt cnt;
    TfdmArt art;
    Tfdmter ter;
};

PruebaConBase::PruebaConBase() = default;

PruebaConBase::~PruebaConBase() = default;

void PruebaConBase::SetUp()
{
    // The environment comes first because it registers the program folder the modules rely on.
    entorno = std::make_unique<EntornoPrueba>();
    Mensajes::instalar(&mensajes);
    modulos = std::make_unique<Modulos>();
    fdm = &modulos->dm;
    fdmcnt = &modulos->cnt;
    fdmArt = &modulos->art;
    fdmter = &modulos->ter;
}

void PruebaConBase::TearDown()
{
    // The global pointers are cleared before the modules they point to are destroyed, then
    // teardown goes in reverse order of SetUp.
    fdm = nullptr;
    fdmcnt = nullptr;
    fdmArt = nullptr;
    fdmter = nullptr;
    modulos.reset();
    Mensajes::instalar(nullptr);
    entorno.reset();
}

void PruebaConDemo::SetUp()
{
    PruebaConBase::SetUp();
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    fdm->cargue_configuracion();
    fdm->codigo_usuario = QStringLiteral("CONTADOR");
}

void PruebaConDemo::sql(const QString &texto, const QVariantMap &valores)
{
    Db::exec(fdm->Kelvara(), texto, valores);
}

QVariant PruebaConDemo::escalar(const QString &texto, const QVariantMap &valores)
{
    return Db::scalar(fdm->Kelvara(), texto, valores);
}

void PruebaConDemo::fijarConfiguracion(const QString &categoria, const QString &propiedad,
                                       const QString &valor)
{
    // Only updates an existing row, then reloads so the data module sees the new value.
    sql(QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = :v WHERE CONF_MODULO = "
                       "'CONTABILIDAD' AND CONF_CATEGORIA = :c AND CONF_PROPIEDAD = :p"),
        {{QStringLiteral("v"), valor},
         {QStringLiteral("c"), categoria},
         {QStringLiteral("p"), propiedad}});
    fdm->cargue_configuracion();
}

void PruebaConDemo::fijarDerecho(int opcion, const QString &si)
{
    // Firebird's UPDATE OR INSERT with MATCHING updates the row for that user, module and option,
    // or inserts it if missing.
    sql(QStringLiteral("UPDATE OR INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, "
                       "ACUS_OPCION, ACUS_SI) VALUES ('CONTADOR', 'CONTABILIDAD', :o, :s) "
                       "MATCHING (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
        {{QStringLiteral("o"), opcion}, {QStringLiteral("s"), si}});
}

void PruebaConDemo::procesar(int ms)
{
    QEventLoop bucle;
    // The single-shot timer ends the loop after ms milliseconds; with 0 only the events already
    // pending run.
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

void PruebaConPrincipal::SetUp()
{
    PruebaConDemo::SetUp();
    // The previous pointer is saved here and restored in TearDown before the base teardown runs.
    m_anterior = principal;
    principal = &m_principal;
}

void PruebaConPrincipal::TearDown()
{
    principal = m_anterior;
    PruebaConDemo::TearDown();
}
