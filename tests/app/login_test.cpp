/*
 * Tests LoginPrincipal::ejecutar against the demo general and company databases of the test
 * environment, through a view that records every request the login makes of the main window. Each
 * test runs one or more logins with a command line from the environment, sometimes after changing
 * the databases. It then checks the result, the messages, the values loaded into datos, fdm and
 * fdmcnt, and the FECCON login mark in the general database. The path helpers and the shut-down
 * step desmarque_usuario_hoy are checked here too.
 */
#include "app/login.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

namespace {

// Records what the login asked of the main window.
struct VistaFalsa : VistaLogin
{
    // Each field mirrors one view call. The lists keep every call in order, so a test sees both
    // which windows opened and how often.
    bool cerrada = false;
    QString revision, usuario, compania, colorVentana, colorFinal;
    QByteArray logo;
    QStringList modales, hijas, menusDeshabilitados;
    int sondeos = 0;

    void cerrar_principal() override { cerrada = true; }
    // Appended rather than replaced, so repeated calls would show in the text.
    void agregar_revision(const QString &t) override { revision += t; }
    void aplicar_colores(const QString &v, const QString &f) override
    {
        colorVentana = v;
        colorFinal = f;
    }
    void mostrar_logo(const QByteArray &d) override { logo = d; }
    void mostrar_usuario(const QString &n) override { usuario = n; }
    void mostrar_compania(const QString &n) override { compania = n; }
    void abrir_modal(const QString &c) override { modales << c; }
    void abrir_hija(const QString &c) override { hijas << c; }
    void deshabilitar_menu(const QString &n) override { menusDeshabilitados << n; }
    void sondear_mensajes() override { ++sondeos; }
};

class Login : public PruebaConBase
{
protected:
    // Marks a login as pending and points the global principal at this fixture's datos before each
    // test. The failure tests check that the mark stays set.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        datos.login_pendiente = true;
        principal = &datos;
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so no pointer to datos outlives the fixture.
        principal = nullptr;
        PruebaConBase::TearDown();
    }
    ResultadoLogin entrar(const QStringList &parametros)
    {
        // Each call builds a new LoginPrincipal over the fixture's datos and vista, so a second
        // call in one test starts from what the first left there.
        return LoginPrincipal(datos, vista).ejecutar(parametros);
    }
    QVariant feccon(const QString &usuario)
    {
        return Db::scalar(entorno->general(),
                          QStringLiteral("SELECT FECCON FROM USUARIO WHERE USUA_COD = :u"),
                          {{QStringLiteral("u"), usuario}});
    }

    DatosPrincipal datos;
    VistaFalsa vista;
};

const QString kRechazo =
    QStringLiteral("Acceso no permitido. Ingrese al módulo principal especificando un usuario válido.");

TEST_F(Login, RefusesAMissingSignatureWithoutTouchingAnyDatabase)
{
    // The refused shapes: no parameters, three parameters, an empty fourth, the first word in
    // lower case, and another first word.
    const QList<QStringList> casos = {
        {},
        {QStringLiteral("ENTRADA"), QStringLiteral("CONTADOR"), QStringLiteral("01")},
        {QStringLiteral("ENTRADA"), QStringLiteral("CONTADOR"), QStringLiteral("01"), QString()},
        {QStringLiteral("entrada"), QStringLiteral("CONTADOR"), QStringLiteral("01"), QStringLiteral("x")},
        {QStringLiteral("OTRA"), QStringLiteral("CONTADOR"), QStringLiteral("01"), QStringLiteral("x")},
    };
    for (const QStringList &p : casos) {
        mensajes.limpiar();
        // Reset per case, so cerrada and the lists show only this case's requests.
        vista = VistaFalsa();
        EXPECT_EQ(entrar(p), ResultadoLogin::Rechazado) << p.join(u' ').toStdString();
        EXPECT_EQ(mensajes.textos(), QStringList{kRechazo});
        EXPECT_TRUE(vista.cerrada);
        // Neither named connection exists, so the refusal happens before any database is opened.
        EXPECT_FALSE(QSqlDatabase::contains(Tfdm::kKelvara));
        EXPECT_FALSE(QSqlDatabase::contains(Tfdm::kConGeneral));
    }
    // The login mark stays unset because no database was touched.
    EXPECT_TRUE(feccon(QStringLiteral("CONTADOR")).isNull());
}

TEST_F(Login, ReadsTheLoginValuesFromBothDatabases)
{
    ASSERT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Aceptado)
        << mensajes.textos().join(u'\n').toStdString();
    EXPECT_TRUE(mensajes.textos().isEmpty());
    EXPECT_FALSE(vista.cerrada);
    EXPECT_FALSE(datos.login_pendiente);
    EXPECT_EQ(datos.clave_bd, QStringLiteral("clave"));
    EXPECT_EQ(fdm->codigo_usuario, QStringLiteral("CONTADOR"));
    EXPECT_EQ(fdm->nombre_usuario, QStringLiteral("María Fernanda Rojas"));
    EXPECT_EQ(fdm->sucursal_usuario, 1);
    EXPECT_EQ(fdm->registros_por_paquete, 1000);
    EXPECT_EQ(fdm->duracion_busqueda, 2000);
    // Colors arrive as the text stored in the configuration and are passed unchanged to the view.
    EXPECT_EQ(fdm->color_ventana, QStringLiteral("7949855"));
    EXPECT_EQ(fdm->color_final_ventana, QStringLiteral("16247774"));
    EXPECT_EQ(fdmcnt->ano_trabajo, QStringLiteral("2026"));
    EXPECT_EQ(fdmcnt->mes_trabajo, 11);
    EXPECT_TRUE(fdmcnt->balance_desactualizado);
    EXPECT_FALSE(datos.usuario_administrador);
    EXPECT_EQ(datos.nombre_compania, QStringLiteral("Comercializadora Andina Demo S.A.S."));
    EXPECT_EQ(datos.nit_compania, QStringLiteral("900123456-8"));
    EXPECT_FALSE(datos.direccion_compania.isEmpty());
    // The logo bytes reach the view as read, here a PNG by its signature.
    EXPECT_TRUE(vista.logo.startsWith("\x89PNG"));
    EXPECT_EQ(vista.revision, QStringLiteral("2015/02/17"));
    EXPECT_EQ(vista.usuario, QStringLiteral("María Fernanda Rojas"));
    EXPECT_EQ(vista.compania, QStringLiteral("Comercializadora Andina Demo S.A.S."));
    EXPECT_EQ(vista.colorVentana, QStringLiteral("7949855"));
    // The accountant may see general statements only.
    EXPECT_EQ(vista.menusDeshabilitados,
              (QStringList{QStringLiteral("Detallados1"), QStringLiteral("Comparativos1")}));
    EXPECT_TRUE(vista.modales.isEmpty());
    EXPECT_TRUE(vista.hijas.isEmpty());
    // The accepted login asks the view for exactly one poll of messages.
    EXPECT_EQ(vista.sondeos, 1);
    // Only the user who logged in gets today's date in FECCON. The administrator's mark stays
    // null.
    EXPECT_EQ(feccon(QStringLiteral("CONTADOR")).toDate(), QDate::currentDate());
    EXPECT_TRUE(feccon(QStringLiteral("ADMINCONT")).isNull());
}

TEST_F(Login, AdministratorKeepsEveryMenu)
{
    ASSERT_EQ(entrar(entorno->lineaComandos(QStringLiteral("ADMINCONT"))), ResultadoLogin::Aceptado);
    EXPECT_TRUE(datos.usuario_administrador);
    EXPECT_TRUE(vista.menusDeshabilitados.isEmpty());
}

TEST_F(Login, RefusesAUserMissingInTheGeneralDatabase)
{
    entorno->sqlGeneral(QStringLiteral("DELETE FROM USUARIO WHERE USUA_COD = 'CONTADOR'"));
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Rechazado);
    // A user missing from the general database gives both messages, in this order.
    EXPECT_EQ(mensajes.textos(), (QStringList{QStringLiteral("Nombre de usuario incorrecto"),
                                              QStringLiteral("Usuario no registrado.")}));
    EXPECT_TRUE(vista.cerrada);
    EXPECT_TRUE(vista.usuario.isEmpty());
}

TEST_F(Login, RefusesAUserMissingInTheCompanyDatabase)
{
    entorno->sqlCompania(QStringLiteral("DELETE FROM USUARIO WHERE USER_COD = 'CONTADOR'"));
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Rechazado);
    // A user missing only from the company database gives just the first message. login_pendiente
    // stays set.
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Nombre de usuario incorrecto")});
    EXPECT_TRUE(vista.cerrada);
    EXPECT_TRUE(vista.usuario.isEmpty());
    EXPECT_TRUE(datos.login_pendiente);
}

TEST_F(Login, FifthParameterReplacesConexionCfg)
{
    // With conexion.cfg removed, the location can come only from the command line, so acceptance
    // shows the fifth parameter was used.
    ASSERT_TRUE(QFile::remove(entorno->carpetaPrograma() + QStringLiteral("/conexion.cfg")));
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"), true)),
              ResultadoLogin::Aceptado);
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(Login, WithoutFifthParameterTheLocationComesFromConexionCfg)
{
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"), false)),
              ResultadoLogin::Aceptado)
        << mensajes.textos().join(u'\n').toStdString();
    // The company connection points at ruta_compania of the environment's location and company 01.
    EXPECT_EQ(fdm->Kelvara().databaseName(), LoginPrincipal::ruta_compania(entorno->ubicacion(),
                                                                           QStringLiteral("01")));
}

TEST_F(Login, DatabasePathsAreComposedWithSlashes)
{
    // Paths join with forward slashes after the server prefix.
    EXPECT_EQ(LoginPrincipal::ruta_compania(QStringLiteral("servidor:/srv/kelvara"), QStringLiteral("01")),
              QStringLiteral("servidor:/srv/kelvara/datos/01/kelvara.fdb"));
    EXPECT_EQ(LoginPrincipal::ruta_general(QStringLiteral("servidor:/srv/kelvara")),
              QStringLiteral("servidor:/srv/kelvara/datos/general.fdb"));
}

TEST_F(Login, AnErrorIsReportedAndTheLoginRunsAgain)
{
    QStringList p = entorno->lineaComandos(QStringLiteral("CONTADOR"));
    // A location without databases makes the login end in an error rather than a refusal.
    p[4] = entorno->ubicacion() + QStringLiteral("/no-existe");
    EXPECT_EQ(entrar(p), ResultadoLogin::Error);
    ASSERT_EQ(mensajes.mostrados.size(), 1);
    EXPECT_EQ(mensajes.mostrados.first().tipo, Mensajes::Tipo::Error);
    // Unlike a refusal, an error leaves the main window open and the login pending.
    EXPECT_FALSE(vista.cerrada);
    EXPECT_TRUE(datos.login_pendiente);

    mensajes.limpiar();
    // The same datos accepts a later login with a good location.
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Aceptado);
    EXPECT_FALSE(datos.login_pendiente);
}

TEST_F(Login, AMissingNumericKeyIsReportedAndFailsTheLogin)
{
    entorno->sqlCompania(
        QStringLiteral("DELETE FROM CONFIGURACION WHERE CONF_PROPIEDAD = 'DURACION DE LAS BUSQUEDAS'"));
    EXPECT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Error);
    // The missing key's message comes first, and at least one more follows.
    ASSERT_GE(mensajes.textos().size(), 2);
    EXPECT_EQ(mensajes.textos().first(),
              QStringLiteral("No se encontró la configuración DURACION DE LAS BUSQUEDAS"));
    EXPECT_TRUE(datos.login_pendiente);
}

TEST_F(Login, StartUpWindowsFollowTheirSwitchesExactly)
{
    entorno->sqlCompania(QStringLiteral(
        "UPDATE CONFIGURACION SET CONF_VALOR = 'si' WHERE CONF_PROPIEDAD = "
        "'MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO'"));
    entorno->sqlCompania(QStringLiteral(
        "UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_PROPIEDAD = "
        "'MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO'"));
    ASSERT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Aceptado);
    EXPECT_TRUE(vista.modales.isEmpty()); // "si" in lower case is not "SI"
    // Only the exact upper-case value turns a start-up window on. The trial balance opens as a
    // child window.
    EXPECT_EQ(vista.hijas, QStringList{QStringLiteral("Tfbalanceprueba")});
}

TEST_F(Login, TrialBalanceRefusedAtStartDoesNotStopTheLogin)
{
    entorno->sqlCompania(QStringLiteral(
        "UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_PROPIEDAD IN ("
        "'MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO', "
        "'MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO')"));
    // 150 is the right the menu table gives to the trial balance.
    entorno->sqlCompania(QStringLiteral(
        "UPDATE ACCESO_USUARIO SET ACUS_SI = 'N' WHERE USER_COD = 'CONTADOR' AND ACUS_OPCION = 150"));
    ASSERT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Aceptado);
    // The modal window still opens. The refused child shows the lower-case refusal text instead,
    // and the login is still accepted.
    EXPECT_EQ(vista.modales, QStringList{QStringLiteral("Tfsincontab")});
    EXPECT_TRUE(vista.hijas.isEmpty());
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral(
                  "Acceso no permitido. comuníquese con el administrador del sistema.")});
}

TEST_F(Login, ShutDownClearsTodaysMarkOnly)
{
    ASSERT_EQ(entrar(entorno->lineaComandos(QStringLiteral("CONTADOR"))), ResultadoLogin::Aceptado);
    // A mark set today is cleared.
    fdm->desmarque_usuario_hoy();
    EXPECT_TRUE(feccon(QStringLiteral("CONTADOR")).isNull());

    // A mark from another day is left as it is by desmarque_usuario_hoy.
    entorno->sqlGeneral(QStringLiteral(
        "UPDATE USUARIO SET FECCON = CURRENT_DATE - 1 WHERE USUA_COD = 'CONTADOR'"));
    fdm->desmarque_usuario_hoy();
    EXPECT_EQ(feccon(QStringLiteral("CONTADOR")).toDate(), QDate::currentDate().addDays(-1));
}

} // namespace
