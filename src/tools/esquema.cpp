/*
 * Builds the general and company databases by writing a script of CREATE DATABASE plus one INPUT
 * per schema .sql file, then running it through isql as a child process. With the demo option it
 * also stores the demo logo through a direct connection. crear is the only entry point and runs
 * the steps in order: prepare folders, collect scripts, create general, create company, load the
 * logo. It stops at the first error and returns that error's text.
 */
#include "tools/esquema.h"

#include "data/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextStream>

namespace {

// Doubles every single quote and wraps the result in quotes, so O'Brien becomes 'O''Brien'. Paths,
// the user and the password can then sit in the script as SQL string literals.
QString literal(const QString &texto)
{
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

// Takes only the *.sql files directly inside the folder, as absolute paths sorted by name, so the
// file names set the order in which isql runs them. A missing folder gives an empty list.
QStringList archivosSql(const QString &carpeta)
{
    QDir d(carpeta);
    QStringList out;
    for (const QString &f : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << d.absoluteFilePath(f);
    return out;
}

bool CreadorEsquema::esServidor() const
{
    // "host:/path" reaches a server; a plain path is a local file.
    const int dosPuntos = int(m_o.ubicacion.indexOf(u':'));
    const int barra = int(m_o.ubicacion.indexOf(u'/'));
    // "srv:/db" has its colon at 3 and no earlier slash, so it is a server. "C:/db" has its colon
    // at 1, which is not above 1, so it is local. "/a:b" has a slash before the colon, so it is
    // local too.
    return dosPuntos > 1 && (barra < 0 || dosPuntos < barra);
}

QString CreadorEsquema::crear()
{
    const QString datos = m_o.ubicacion + QStringLiteral("/datos");
    const QString general = datos + QStringLiteral("/general.fdb");
    const QString compania = datos + u'/' + m_o.compania + QStringLiteral("/kelvara.fdb");
    // A server path cannot be checked or created from here, so folder creation and the existence
    // check run only for local files.
    if (!esServidor()) {
        if (!QDir().mkpath(datos + u'/' + m_o.compania))
            return QStringLiteral("No se pudo crear la carpeta ") + datos;
        for (const QString &f : {general, compania}) {
            if (QFileInfo::exists(f)) {
                if (!m_o.reemplazar)
                    return QStringLiteral("La base de datos ya existe: ") + f;
                QFile::remove(f);
            }
        }
    }
    QStringList archivosGeneral = archivosSql(m_o.esquema + QStringLiteral("/general"));
    QStringList archivosCompania = archivosSql(m_o.esquema + QStringLiteral("/company"));
    // Both core folders must hold scripts. The demo scripts are appended after them, so demo rows
    // load once the schema exists.
    if (archivosGeneral.isEmpty() || archivosCompania.isEmpty())
        return QStringLiteral("No se encontró el esquema en ") + m_o.esquema;
    if (m_o.demo) {
        archivosGeneral += archivosSql(m_o.esquema + QStringLiteral("/demo/general"));
        archivosCompania += archivosSql(m_o.esquema + QStringLiteral("/demo/company"));
    }
    // The general database is created first. The company database and the logo run only if every
    // earlier step returned no error.
    QString error = crearBase(general, archivosGeneral);
    if (error.isEmpty())
        error = crearBase(compania, archivosCompania);
    if (error.isEmpty() && m_o.demo)
        error = cargarLogo(general);
    return error;
}

QString CreadorEsquema::crearBase(const QString &ruta, const QStringList &archivos)
{
    QTemporaryFile guion;
    if (!guion.open())
        return QStringLiteral("No se pudo crear el archivo temporal del guion");
    {
        // The inner scope destroys the stream, which flushes it, before the file is closed; isql
        // then reads the whole script.
        QTextStream s(&guion);
        s << "SET NAMES UTF8;\nSET SQL DIALECT 3;\n";
        s << "CREATE DATABASE " << literal(ruta) << " USER " << literal(m_o.usuario);
        if (!m_o.clave.isEmpty())
            s << " PASSWORD " << literal(m_o.clave);
        s << " PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1;\n";
        s << "SET AUTODDL ON;\n";
        // A COMMIT after each file keeps one script's DDL committed before the next script uses
        // it.
        for (const QString &a : archivos)
            s << "INPUT " << literal(a) << ";\nCOMMIT;\n";
    }
    guion.close();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(m_o.isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"),
                          guion.fileName()});
    // Waits at most 300000 ms (5 minutes) for isql to finish.
    if (!isql.waitForFinished(300000))
        return QStringLiteral("isql no terminó: ") + isql.errorString();
    const QString salida = QString::fromLocal8Bit(isql.readAll());
    // A crash or a nonzero exit code puts isql's merged output and error text into the message.
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return QStringLiteral("Error al crear ") + ruta + QStringLiteral(":\n") + salida;
    return {};
}

QString CreadorEsquema::cargarLogo(const QString &rutaGeneral)
{
    QFile logo(m_o.esquema + QStringLiteral("/demo/logo.png"));
    // A missing logo file is not an error; the demo data is simply left without a logo.
    if (!logo.open(QIODevice::ReadOnly))
        return {};
    const QString conexion = QStringLiteral("crearbd_logo");
    try {
        QSqlDatabase db = Db::connect(conexion, rutaGeneral, m_o.usuario, m_o.clave);
        Db::exec(db, QStringLiteral("UPDATE COMPANIA SET COMP_LOGO = :logo WHERE COMP_COD = :cod"),
                 {{QStringLiteral("logo"), logo.readAll()}, {QStringLiteral("cod"), m_o.compania}});
        // The handle is released before the connection is removed, because Qt keeps a connection
        // that is still referenced.
        db = QSqlDatabase();
        Db::remove(conexion);
    } catch (const DbError &e) {
        Db::remove(conexion);
        return e.driverText();
    }
    return {};
}
