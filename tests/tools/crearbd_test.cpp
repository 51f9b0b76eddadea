/*
 * Tests the schema creator against real database files in temporary folders. A first run creates
 * the general and company databases. A second run is refused unless replacement is asked for. A
 * script containing a bad statement makes crear return an error text.
 */
#include "data/db.h"
#include "tools/esquema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Options for company code 07, with the schema folder and isql tool taken from the build-time
// macros CONTA_ESQUEMA and CONTA_ISQL.
OpcionesEsquema opciones(const QString &ubicacion)
{
    OpcionesEsquema o;
    o.esquema = QStringLiteral(CONTA_ESQUEMA);
    o.ubicacion = ubicacion;
    o.compania = QStringLiteral("07");
    o.isql = QStringLiteral(CONTA_ISQL);
    return o;
}

TEST(CrearBd, CreatesEmptyDatabasesAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const OpcionesEsquema o = opciones(dir.path());
    // crear returns an empty string on success; any other text is the error message.
    ASSERT_EQ(CreadorEsquema(o).crear(), QString());
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/datos/general.fdb")));
    const QString compania = dir.path() + QStringLiteral("/datos/07/kelvara.fdb");
    ASSERT_TRUE(QFileInfo::exists(compania));
    {
        // The connection lives in its own block, so no handle to it remains when Db::remove drops
        // the named connection.
        QSqlDatabase db = Db::connect(QStringLiteral("c"), compania, QStringLiteral("OTRO"), {});
        // Tables are open to any login; without --demo they are empty.
        EXPECT_EQ(Db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CONFIGURACION")).toInt(), 0);
        EXPECT_EQ(Db::scalar(db, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"))
                      .toString()
                      .trimmed(),
                  QStringLiteral("ISO8859_1"));
    }
    Db::remove(QStringLiteral("c"));

    // The files already exist, so the same options are refused; with reemplazar set, the run
    // succeeds again, here together with demo data.
    EXPECT_TRUE(CreadorEsquema(o).crear().startsWith(QStringLiteral("La base de datos ya existe")));
    OpcionesEsquema r = o;
    r.reemplazar = true;
    r.demo = true;
    EXPECT_EQ(CreadorEsquema(r).crear(), QString());
}

TEST(CrearBd, ReportsABrokenScript)
{
    QTemporaryDir esquema;
    QDir().mkpath(esquema.path() + QStringLiteral("/general"));
    QDir().mkpath(esquema.path() + QStringLiteral("/company"));
    QFile g(esquema.path() + QStringLiteral("/general/001.sql"));
    g.open(QIODevice::WriteOnly);
    // The second statement is malformed. The same script is then copied into the company folder,
    // so both schema folders hold it.
    g.write("CREATE TABLE T (A INTEGER);\nCREATE TABLA MAL;\n");
    g.close();
    QFile::copy(esquema.path() + QStringLiteral("/general/001.sql"),
                esquema.path() + QStringLiteral("/company/001.sql"));
    QTemporaryDir dir;
    OpcionesEsquema o = opciones(dir.path());
    o.esquema = esquema.path();
    const QString error = CreadorEsquema(o).crear();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error al crear"))) << error.toStdString();
}

} // namespace
