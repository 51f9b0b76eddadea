/*
 * Tests how the data module reports failures. It translates database error texts into Spanish
 * messages, appends a line to ERRORES.TXT in the program folder, and shows warnings, alerts and
 * fetch notices on a status line. The Errores fixture connects fdm to the demo company, sets the
 * user code that log lines carry, and points fdm's status line at an in-memory one, restoring
 * linea_memoria() on teardown. Datasets are created under a QObject that stands for a window and
 * are handed to ConfigurarProviders before they open, in the same order windows use. Messages
 * meant for the user are captured in mensajes, and TraduccionErrores is also tested on its own.
 */
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/traduccionerrores.h"
#include "support/entornoprueba.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class Errores : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        fdm->cargue_configuracion();
        fdm->codigo_usuario = QStringLiteral("CONTADOR");
        fdm->linea_estado = &linea;
    }
    void TearDown() override
    {
        // Restored before the base TearDown so that fdm no longer points at linea once the fixture
        // is gone.
        fdm->linea_estado = fdm->linea_memoria();
        PruebaConBase::TearDown();
    }
    // A dataset of a window, wired as every window wires its datasets.
    ClientDataSet *conjunto(const QString &sql, const QString &tabla)
    {
        auto *ds = new ClientDataSet(&ventana);
        ds->setObjectName(QStringLiteral("CPrueba"));
        ds->setConexion(Tfdm::kKelvara);
        ds->setCommandText(sql);
        ds->setTabla(tabla);
        // Wiring comes before open, so the dataset fetches through what ConfigurarProviders set up
        // for every dataset under ventana.
        fdm->ConfigurarProviders(&ventana);
        ds->open();
        return ds;
    }
    QStringList registro() const
    {
        QFile f(entorno->carpetaPrograma() + QStringLiteral("/ERRORES.TXT"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The log is read as Latin-1 and split on newlines, dropping empty ones; a missing log
        // gives an empty list.
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QObject ventana;
    LineaEstadoMemoria linea;
};

TEST_F(Errores, DuplicateKeyOnApplyIsLoggedAndTranslated)
{
    ClientDataSet *ds =
        conjunto(QStringLiteral("SELECT * FROM CONFIGURACION WHERE CONF_MODULO = 'GENERAL'"),
                 QStringLiteral("CONFIGURACION"));
    // The three key columns repeat a configuration row the demo company already has, so applying
    // the row violates the primary or unique key.
    const int r = ds->agregar();
    ds->fijar(r, QStringLiteral("CONF_MODULO"), QStringLiteral("GENERAL"));
    ds->fijar(r, QStringLiteral("CONF_CATEGORIA"), QStringLiteral("GENERAL"));
    ds->fijar(r, QStringLiteral("CONF_PROPIEDAD"), QStringLiteral("NOMBRE COMPAÑIA"));
    // The failed apply keeps the pending row, shows one translated box and beeps once.
    EXPECT_FALSE(ds->aplicar());
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Ya existe el registro en la tabla Configuracion")});
    EXPECT_EQ(mensajes.pitidos, 1);
    EXPECT_TRUE(ds->hayCambios());
    // The raw text stays on the status line and goes to the log.
    EXPECT_TRUE(linea.texto().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY")));
    const QStringList lineas = registro();
    ASSERT_EQ(lineas.size(), 1);
    // A log line holds the date, time, user code and raw driver text, separated by commas.
    const QRegularExpression formato(
        QStringLiteral("^\\d{4}/\\d{2}/\\d{2},\\d{2}:\\d{2}:\\d{2},CONTADOR,violation of PRIMARY"));
    EXPECT_TRUE(formato.match(lineas.first()).hasMatch()) << lineas.first().toStdString();
    // The date part must be exactly what fecha_texto gives for today.
    EXPECT_TRUE(lineas.first().startsWith(Tfdm::fecha_texto(QDate::currentDate())));
}

TEST_F(Errores, ForeignKeyOnApplyNamesTheTable)
{
    ClientDataSet *ds =
        conjunto(QStringLiteral("SELECT * FROM ACCESO_USUARIO"), QStringLiteral("ACCESO_USUARIO"));
    const int r = ds->agregar();
    // NADIE has no matching user row, so the insert breaks a foreign key; the message gives the
    // table name with only its first letter capitalised.
    ds->fijar(r, QStringLiteral("USER_COD"), QStringLiteral("NADIE"));
    ds->fijar(r, QStringLiteral("ACUS_MODULO"), QStringLiteral("CONTABILIDAD"));
    ds->fijar(r, QStringLiteral("ACUS_OPCION"), 1);
    ds->fijar(r, QStringLiteral("ACUS_SI"), QStringLiteral("S"));
    EXPECT_FALSE(ds->aplicar());
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Está borrando o insertando un registro en la tabla "
                                         "Acceso_usuario que tiene una relación con otra tabla.")});
}

TEST_F(Errores, RequiredFieldsAreListedByTheirCaptions)
{
    ClientDataSet *ds =
        conjunto(QStringLiteral("SELECT * FROM CONFIGURACION"), QStringLiteral("CONFIGURACION"));
    const int r = ds->agregar();
    // Only CONF_VALOR is filled, so the three required key columns are listed by their captions,
    // each followed by a comma.
    ds->fijar(r, QStringLiteral("CONF_VALOR"), QStringLiteral("x"));
    EXPECT_FALSE(ds->aplicar());
    EXPECT_EQ(
        mensajes.textos(),
        QStringList{QStringLiteral("Los campos Módulo, Categoría, Propiedad,  son obligatorios.")});

    // The same refusal as the dataset's own error: a warning first, then the box.
    mensajes.limpiar();
    // A copy is taken so the error can be handed to ManejarClientError as if the dataset raised it
    // again.
    const DbError error = *ds->ultimoError();
    fdm->ManejarClientError(ds, error);
    EXPECT_EQ(
        mensajes.textos(),
        QStringList{QStringLiteral("Los campos Módulo, Categoría, Propiedad,  son obligatorios.")});
    EXPECT_EQ(linea.color(), ColorEstado::Rojo);
    // The status line holds the dataset's object name and the raw driver text, not the
    // translation.
    EXPECT_EQ(linea.texto(), QStringLiteral("Advertencia: CPrueba: ") + error.driverText());
    EXPECT_EQ(linea.temporizador, 3000); // "DURACION DE LAS ADVERTENCIAS" 30 tenths
}

TEST_F(Errores, ConnectionFailuresReachTheirMessages)
{
    struct Caso
    {
        QString base;
        QString esperado;
    };
    // Each target fails in a different way: a missing file on a local path, a port with nothing
    // listening, and a host under .invalid, which never resolves.
    const QString falta = entorno->ubicacion() + QStringLiteral("/no/existe.fdb");
    const QList<Caso> casos = {
        {falta, QStringLiteral("No se encontró el archivo o la ruta ") + falta},
        // Nothing listens on this port: the server is not running.
        {QStringLiteral("127.0.0.1/3099:/x.fdb"),
         QStringLiteral("No se encontró el servidor Interbase/Firebird. Verifique Servidor en "
                        "panel de control y puerto TCP 3050.")},
        {QStringLiteral("servidor-inexistente.invalid:/x.fdb"),
         QStringLiteral(
             "No se encontró el equipo servidor con nombre servidor-inexistente.invalid")},
    };
    for (const Caso &c : casos) {
        mensajes.limpiar();
        try {
            // All cases share one connection name, which is removed once after the loop.
            Db::connect(QStringLiteral("prueba_fallo"), c.base, QStringLiteral("SYSDBA"), {});
            ADD_FAILURE() << "se conectó a " << c.base.toStdString();
        } catch (const DbError &e) {
            fdm->ENoManejada(e);
        }
        EXPECT_EQ(mensajes.textos(), QStringList{c.esperado}) << c.base.toStdString();
    }
    Db::remove(QStringLiteral("prueba_fallo"));
}

TEST_F(Errores, OtherFailuresAreShownWithTheirText)
{
    // An error that does not come from the database is shown with a fixed lead-in and its own
    // text.
    fdm->ENoManejada(std::runtime_error("'' no es un valor entero válido"));
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(
                  "Se presento el siguiente error: '' no es un valor entero válido")});
    // A statement the database refuses outside any dataset.
    mensajes.limpiar();
    try {
        Db::exec(fdm->Kelvara(), QStringLiteral("SELECT * FROM TABLA_QUE_NO_EXISTE"));
    } catch (const DbError &e) {
        fdm->ENoManejada(e);
    }
    ASSERT_EQ(mensajes.textos().size(), 1);
    EXPECT_TRUE(
        mensajes.textos().first().startsWith(QStringLiteral("Se presento el siguiente error: ")));
    // Each of the two unhandled errors in this test adds one line to the log.
    EXPECT_EQ(registro().size(), 2);
}

TEST_F(Errores, AnUnwritableLogIsSkippedSilently)
{
    // A folder in the log's place cannot be opened as a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(entorno->carpetaPrograma() + QStringLiteral("/ERRORES.TXT")));
    // Logging fails, but the message is still shown and nothing else is reported.
    fdm->ENoManejada(std::runtime_error("falla"));
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Se presento el siguiente error: falla")});
}

TEST_F(Errores, MissingWarningDurationTurnsIntoAnUnhandledError)
{
    Db::exec(fdm->Kelvara(), QStringLiteral("DELETE FROM CONFIGURACION WHERE CONF_PROPIEDAD = "
                                            "'DURACION DE LAS ADVERTENCIAS'"));
    // Reloading makes fdm see that the setting was deleted.
    fdm->cargue_configuracion();
    QObject dueno;
    ClientDataSet ds(&dueno);
    ds.setObjectName(QStringLiteral("CPrueba"));
    try {
        // Without the duration setting, the warning path reports that setting as missing and then
        // fails to convert an empty value to an integer; that exception escapes
        // ManejarClientError.
        fdm->ManejarClientError(&ds, DbError(QStringLiteral("Field 'X' must have a value")));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e); // what the event loop does with it
    }
    EXPECT_EQ(
        mensajes.textos(),
        (QStringList{
            QStringLiteral("No se encontró la configuración DURACION DE LAS ADVERTENCIAS"),
            QStringLiteral("Se presento el siguiente error: '' no es un valor entero válido")}));
}

TEST_F(Errores, StatusLineSequence)
{
    // At start the bar is sky blue: no fetch notice until a warning has run out.
    fdm->mostrar_mensaje();
    EXPECT_EQ(linea.color(), ColorEstado::Celeste);
    EXPECT_TRUE(linea.texto().isEmpty());

    // An alert on the sky-blue bar turns it yellow and adds a RECORDAR prefix.
    fdm->mostrar_alerta(QStringLiteral("cerrar el mes"));
    EXPECT_EQ(linea.color(), ColorEstado::Amarillo);
    EXPECT_EQ(linea.texto(), QStringLiteral("RECORDAR: cerrar el mes"));

    fdm->mostrar_advertencia(QStringLiteral("uno"));
    fdm->mostrar_advertencia(QStringLiteral("dos"));
    EXPECT_EQ(linea.color(), ColorEstado::Rojo);
    // A second warning replaces the text of the first.
    EXPECT_EQ(linea.texto(), QStringLiteral("Advertencia: dos"));
    EXPECT_EQ(linea.inicios, 3); // each warning restarts the timer
    EXPECT_EQ(linea.temporizador, 3000);

    // An alert shows only on a sky-blue bar.
    fdm->mostrar_alerta(QStringLiteral("otra"));
    EXPECT_EQ(linea.texto(), QStringLiteral("Advertencia: dos"));

    // vencer makes the warning's time run out, which lets the next fetch show its notice.
    linea.vencer();
    const int repintados = linea.repintados;
    fdm->mostrar_mensaje();
    EXPECT_EQ(linea.color(), ColorEstado::Azul);
    // After a warning has expired, a fetch shows a blue notice until quitar_mensaje clears it, and
    // each change repaints the bar.
    EXPECT_EQ(linea.texto(), QStringLiteral("Solicitando información. Espere un momento..."));
    fdm->quitar_mensaje();
    EXPECT_EQ(linea.color(), ColorEstado::Celeste);
    EXPECT_TRUE(linea.texto().isEmpty());
    EXPECT_EQ(linea.repintados, repintados + 2);
    // Back to sky blue: the next fetch shows nothing.
    fdm->mostrar_mensaje();
    EXPECT_EQ(linea.color(), ColorEstado::Celeste);
}

TEST_F(Errores, ConfigurarProvidersWiresNestedDatasets)
{
    // Sets two records per packet, and the setting reaches a dataset nested one level below the
    // window.
    fdm->registros_por_paquete = 2;
    QObject interior(&ventana);
    auto *ds = new ClientDataSet(&interior);
    ds->setConexion(Tfdm::kKelvara);
    ds->setCommandText(QStringLiteral("SELECT * FROM CONFIGURACION"));
    fdm->ConfigurarProviders(&ventana);
    EXPECT_EQ(ds->packetRecords(), 2);
    linea.vencer(); // a warning ran out: the next fetch shows its notice
    ds->open();
    // Opening fetches a single packet of two rows.
    EXPECT_EQ(ds->count(), 2);
    EXPECT_EQ(linea.color(), ColorEstado::Celeste);
    // The fetch notice was shown and removed, repainting at least twice, and it left the bar sky
    // blue.
    EXPECT_GE(linea.repintados, 2);
}

TEST(TraduccionErrores, ShortOrUnknownTextsStayAsTheyAre)
{
    // No connection is involved: translation works only on the text and the context.
    TraduccionErrores::Contexto c;
    c.origen = TraduccionErrores::Origen::Aplicar;
    c.tabla = QStringLiteral("COMPROBANTES");
    // A text this short is returned unchanged.
    EXPECT_EQ(TraduccionErrores::traducir(QStringLiteral("corto"), c), QStringLiteral("corto"));
    // The table in the message comes from the context, capitalised, not from the name inside the
    // error text.
    EXPECT_EQ(
        TraduccionErrores::traducir(
            QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK\" on table \"X\""),
            c),
        QStringLiteral("Ya existe el registro en la tabla Comprobantes"));
    // A login refusal is translated when the error is unhandled and marked as coming from the
    // database.
    c.origen = TraduccionErrores::Origen::NoManejado;
    c.deBaseDatos = true;
    EXPECT_EQ(TraduccionErrores::traducir(
                  QStringLiteral("Your user name and password are not defined. Ask your database "
                                 "administrator to set up a Firebird login."),
                  c),
              QStringLiteral("El nombre de Usuario o la clave son incorrectas."));
}

} // namespace

namespace {

// The schema's own exceptions carry the Spanish text meant for the user.
TEST_F(Errores, OwnDatabaseExceptionsShowTheirText)
{
    // A user-defined exception is created for this test, and raising it from EXECUTE BLOCK reaches
    // ENoManejada as a DbError.
    Db::exec(fdm->Kelvara(),
             QStringLiteral("CREATE EXCEPTION E_PRUEBA 'La cuenta 1105 tiene subcuentas.'"));
    try {
        Db::exec(fdm->Kelvara(), QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_PRUEBA; END"));
        ADD_FAILURE() << "no se levantó la excepción";
    } catch (const DbError &e) {
        fdm->ENoManejada(e);
    }
    // Its message is shown alone, without the lead-in that other errors get.
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("La cuenta 1105 tiene subcuentas.")});
}

} // namespace
