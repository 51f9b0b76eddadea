/*
 * Tests against a Firebird company database how connections and transactions behave, and where the
 * program finds that database. The Conexion fixture reads the isolation mode and lock timeout of
 * the running transaction from MON$TRANSACTIONS. With it, the tests check that direct connections,
 * Db::Transaction and the data module's Kelvara connection all read committed changes and wait on
 * locks. The Ubicacion fixture rewrites conexion.cfg in the test's program folder before
 * DatosPrincipal reads the location from it. A final test starts this same executable as a second
 * process, which writes to the shared embedded file while this process keeps its connection open.
 */
#include "impresion.h"

#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// ------------------------------------------------------------- transactions

class Conexion : public PruebaConBase
{
protected:
    // The defaults stand for a missing row: mode -1 matches neither READ COMMITTED form and
    // timeout 0 is not -1, so esReadCommittedConEspera fails on it.
    struct Aislamiento
    {
        int modo = -1;
        int espera = 0;
    };

    // How Firebird itself sees the transaction the statement runs in.
    static Aislamiento aislamiento(const QSqlDatabase &db)
    {
        // CURRENT_TRANSACTION ties the row to the transaction this SELECT itself runs in, so the
        // answer depends on whether a Db::Transaction is open on db.
        QSqlQuery q =
            Db::exec(db, QStringLiteral("SELECT MON$ISOLATION_MODE, MON$LOCK_TIMEOUT "
                                        "FROM MON$TRANSACTIONS "
                                        "WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
        if (!q.next())
            return {};
        return {q.value(0).toInt(), q.value(1).toInt()};
    }

    static void esReadCommittedConEspera(const Aislamiento &a)
    {
        // 2 and 3 are the two forms of READ COMMITTED; 0 and 1 are snapshots.
        EXPECT_TRUE(a.modo == 2 || a.modo == 3) << "MON$ISOLATION_MODE " << a.modo;
        // A lock timeout of -1 means a conflicting write waits with no time limit instead of
        // failing at once.
        EXPECT_EQ(a.espera, -1) << "MON$LOCK_TIMEOUT";
    }
};

TEST_F(Conexion, LasTransaccionesSonReadCommittedYEsperan)
{
    const QString nombre = QStringLiteral("prueba_aislamiento");
    {
        // The connection lives in this inner block so that its handle is gone before Db::remove
        // drops the named connection below.
        QSqlDatabase db =
            Db::connect(nombre, entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        {
            SCOPED_TRACE("sin transacción explícita");
            esReadCommittedConEspera(aislamiento(db));
        }
        {
            SCOPED_TRACE("dentro de Db::Transaction");
            Db::Transaction tx(db);
            esReadCommittedConEspera(aislamiento(db));
            tx.commit();
        }
    }
    Db::remove(nombre);

    // The data module's connections are made the same way.
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    SCOPED_TRACE("Kelvara");
    esReadCommittedConEspera(aislamiento(fdm->Kelvara()));
}

TEST_F(Conexion, UnaTransaccionAbiertaVeLoQueOtraConfirma)
{
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    QSqlDatabase db = fdm->Kelvara();
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM SUCURSALES");
    // tx stays open for the whole test, and both counts run inside it.
    Db::Transaction tx(db);
    const int antes = Db::scalar(db, cuenta).toInt();
    // The row goes in through the environment's own connection, not db, so the second count rises
    // only if tx reads changes that another connection commits.
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO SUCURSALES (SUCU_ID, SUCU_NOMBRE) VALUES (:id, :n)"),
             {{QStringLiteral("id"), 9}, {QStringLiteral("n"), QStringLiteral("Sucursal Cali")}});
    // A snapshot would still count the old rows here.
    EXPECT_EQ(Db::scalar(db, cuenta).toInt(), antes + 1);
}

TEST_F(Conexion, UnaBaseInexistenteLanzaConElTextoDeFirebird)
{
    const QString nombre = QStringLiteral("prueba_inexistente");
    try {
        // Db::connect is expected to throw; reaching ADD_FAILURE means it returned a connection.
        Db::connect(nombre, entorno->ubicacion() + QStringLiteral("/no/existe.fdb"),
                    QStringLiteral("SYSDBA"), {});
        ADD_FAILURE() << "conectó a una base que no existe";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.driverText().trimmed().isEmpty());
        // The driver text has to name the missing file, not just say that the connection failed.
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("existe.fdb")))
            << e.driverText().toStdString();
    }
    Db::remove(nombre);
}

// --------------------------------------------------- program folder, location

class Ubicacion : public PruebaConBase
{
protected:
    QString archivoConexion() const
    {
        return entorno->carpetaPrograma() + QStringLiteral("/conexion.cfg");
    }

    // Truncate makes each call replace the whole file. If opening fails, ASSERT_TRUE returns from
    // this helper only, and the calling test goes on.
    void escribirConexion(const QByteArray &contenido)
    {
        QFile f(archivoConexion());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
};

const QString kSinArchivo =
    QStringLiteral("No se encontró el archivo de conexión con la base de datos.");

TEST_F(Ubicacion, LaUbicacionDadaGanaSinLeerElArchivo)
{
    // With the file gone, any read of it would raise kSinArchivo; the empty message list below
    // shows that the given ubicacion_bd was returned without reading.
    ASSERT_TRUE(QFile::remove(archivoConexion()));
    DatosPrincipal datos;
    datos.ubicacion_bd = QStringLiteral("servidor:/datos/contabilidad");
    EXPECT_EQ(datos.ubicaciondb(), "servidor:/datos/contabilidad");
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u'\n').toStdString();
}

TEST_F(Ubicacion, ElFinDeLineaNoEsParteDeLaUbicacion)
{
    const QByteArray ubicacion = entorno->ubicacion().toUtf8();
    // Covers a CRLF or LF ending, no ending, a repeated ending, a lone CR and a following second
    // line; in every case only the first line, without its terminator, is the location.
    const QByteArray finales[] = {"\r\n", "\n", "", "\r\n\r\n", "\r", "\nsegunda linea\n"};
    for (const QByteArray &fin : finales) {
        // Hex labels a failing case, since the endings themselves do not print.
        SCOPED_TRACE(fin.toHex().toStdString());
        escribirConexion(ubicacion + fin);
        EXPECT_EQ(DatosPrincipal().ubicaciondb(), entorno->ubicacion());
    }
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u'\n').toStdString();
}

TEST_F(Ubicacion, SinArchivoAvisaYNoDaUbicacion)
{
    ASSERT_TRUE(QFile::remove(archivoConexion()));
    // No file gives an empty location and exactly one message, of type Error.
    EXPECT_EQ(DatosPrincipal().ubicaciondb(), QString());
    EXPECT_EQ(mensajes.textos(), QStringList{kSinArchivo});
    EXPECT_EQ(mensajes.mostrados.value(0).tipo, Mensajes::Tipo::Error);
}

TEST_F(Ubicacion, DiraplicacionLeeElAjusteDelSistema)
{
    EXPECT_EQ(DatosPrincipal::diraplicacion(), entorno->carpetaPrograma());

    // Another program folder with its own conexion.cfg: the location follows it.
    QTemporaryDir otra;
    QFile cfg(otra.path() + QStringLiteral("/conexion.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("/srv/conta/datos\n");
    cfg.close();
    // Changing the program folder also moves where conexion.cfg and other program files are looked
    // up, as ruta_programa and ubicaciondb show next.
    DatosPrincipal::fijar_diraplicacion(otra.path());
    EXPECT_EQ(DatosPrincipal::diraplicacion(), otra.path());
    EXPECT_EQ(ruta_programa(QStringLiteral("contabilidad.ini")),
              otra.path() + QStringLiteral("/contabilidad.ini"));
    EXPECT_EQ(DatosPrincipal().ubicaciondb(), "/srv/conta/datos");
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // An empty folder comes back as is, together with the message about the missing system key.
    DatosPrincipal::fijar_diraplicacion(QString());
    EXPECT_EQ(DatosPrincipal::diraplicacion(), QString());
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(
                  "No se encontró la Clave "
                  "HKEY_LOCAL_MACHINE\\Software\\Quendal\\Kelvara2014\\Directorio")});
}

// ------------------------------------------- two processes, one embedded file

// The engine runs inside each program; the set-up configures Firebird with
// ServerMode = SuperClassic so several programs can open one company file.
TEST(DosProcesos, OtroProcesoEscribeEnLaMismaBaseEmbebidaYEstaConexionLoVe)
{
    // A plain TEST builds its own environment instead of using the fixture's.
    EntornoPrueba entorno;
    QSqlDatabase db = entorno.compania(); // stays open, no transaction pending
    const QString insertar =
        QStringLiteral("INSERT INTO SUCURSALES (SUCU_ID, SUCU_NOMBRE) VALUES (?, ?)");
    const QString nombreDe =
        QStringLiteral("SELECT SUCU_NOMBRE FROM SUCURSALES WHERE SUCU_ID = :id");
    // Id 77 must be absent first, or the later read would not prove that the other process wrote
    // it.
    ASSERT_FALSE(Db::scalar(db, nombreDe, {{QStringLiteral("id"), 77}}).isValid());

    // Runs this same executable with --par, the company path, the insert and its two values. A
    // normal exit with code 0 is taken as a successful write; otherwise stderr is printed.
    const auto otroProceso = [&](const QString &id, const QString &nombre) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--par"), entorno.rutaCompania(), insertar, id, nombre});
        // 60000 ms allows for starting a whole second program with its own engine.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };

    otroProceso(QStringLiteral("77"), QStringLiteral("Desde otro proceso"));
    EXPECT_EQ(Db::scalar(db, nombreDe, {{QStringLiteral("id"), 77}}).toString(),
              "Desde otro proceso");

    // Also inside a transaction that was already open when the other process wrote.
    Db::Transaction tx(db);
    // Id 78 is checked inside tx before the write, so the read after it comes from the same open
    // transaction.
    EXPECT_FALSE(Db::scalar(db, nombreDe, {{QStringLiteral("id"), 78}}).isValid());
    otroProceso(QStringLiteral("78"), QStringLiteral("Sucursal Barranquilla"));
    EXPECT_EQ(Db::scalar(db, nombreDe, {{QStringLiteral("id"), 78}}).toString(),
              "Sucursal Barranquilla");
    tx.commit();
}

} // namespace
