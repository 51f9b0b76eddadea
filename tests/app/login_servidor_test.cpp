/*
 * Runs the login against a real Firebird server. It copies the demo databases into a new folder
 * owned by the server's system user and creates a server login for the demo user as SYSDBA. It
 * then runs LoginPrincipal with the server location as the fifth command-line parameter. It checks
 * that the company session runs as that user, and that reconnecting with a wrong password yields
 * the program's own refusal text. The test skips unless the server, its database folder and the
 * SYSDBA password come from the environment.
 */
#include "app/login.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// A view that ignores every request, since this test checks only the login result and the data it
// loads.
struct VistaNula : VistaLogin
{
    void cerrar_principal() override {}
    void agregar_revision(const QString &) override {}
    void aplicar_colores(const QString &, const QString &) override {}
    void mostrar_logo(const QByteArray &) override {}
    void mostrar_usuario(const QString &) override {}
    void mostrar_compania(const QString &) override {}
    void abrir_modal(const QString &) override {}
    void abrir_hija(const QString &) override {}
    void deshabilitar_menu(const QString &) override {}
    void sondear_mensajes() override {}
};

void entregarAFirebird(const QString &ruta)
{
    const passwd *pw = getpwnam("firebird");
    ASSERT_NE(pw, nullptr);
    ASSERT_EQ(chown(ruta.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid), 0);
}

// The multi-user set-up for real: a Firebird server on loopback (started by the
// test command), a Firebird login for the demo user, and the program's login
// through "localhost:/folder" with the user's own code and password.
TEST_F(PruebaConBase, LogsInThroughAFirebirdServer)
{
    const QString servidor = qEnvironmentVariable("CONTA_FB_SERVIDOR");
    const QString bases = qEnvironmentVariable("CONTA_FB_BASES");
    const QString claveSysdba = qEnvironmentVariable("ISC_PASSWORD");
    if (servidor.isEmpty() || bases.isEmpty() || claveSysdba.isEmpty())
        GTEST_SKIP() << "sin servidor Firebird (scripts/test lo inicia)";

    // The server reads the files as the firebird user.
    const QString carpeta = bases + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/datos/01")));
    for (const QString rel : {QStringLiteral("datos"), QStringLiteral("datos/01")})
        entregarAFirebird(carpeta + u'/' + rel);
    entregarAFirebird(carpeta);
    for (const QString rel : {QStringLiteral("datos/general.fdb"), QStringLiteral("datos/01/kelvara.fdb")}) {
        ASSERT_TRUE(QFile::copy(entorno->ubicacion() + u'/' + rel, carpeta + u'/' + rel));
        entregarAFirebird(carpeta + u'/' + rel);
    }
    // The location has the server:folder form that ruta_general and ruta_compania extend with the
    // datos paths.
    const QString ubicacion = servidor + u':' + carpeta;

    // A Firebird login for the demo user (DDL takes no parameters; test values only).
    {
        const QString con = QStringLiteral("prueba_sysdba");
        QSqlDatabase db = Db::connect(con, LoginPrincipal::ruta_general(ubicacion),
                                      QStringLiteral("SYSDBA"), claveSysdba);
        Db::exec(db, QStringLiteral("CREATE OR ALTER USER CONTADOR PASSWORD 'clave'"));
        // The handle is released before Db::remove, so no copy of the connection is still open
        // when its name is dropped.
        db = QSqlDatabase();
        Db::remove(con);
    }

    DatosPrincipal datos;
    datos.login_pendiente = true;
    // The login reads its main-window data through the global principal. It is reset right after,
    // so it never outlives datos.
    principal = &datos;
    VistaNula vista;
    QStringList p = entorno->lineaComandos(QStringLiteral("CONTADOR"));
    // The fifth parameter replaces the location that conexion.cfg would give.
    p[4] = ubicacion;
    const ResultadoLogin r = LoginPrincipal(datos, vista).ejecutar(p);
    principal = nullptr;
    ASSERT_EQ(r, ResultadoLogin::Aceptado) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(fdm->nombre_usuario, QStringLiteral("María Fernanda Rojas"));
    // CURRENT_USER shows that the company connection runs under the user's own server login, not
    // SYSDBA.
    EXPECT_EQ(Db::scalar(fdm->Kelvara(), QStringLiteral("SELECT CURRENT_USER FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("CONTADOR"));

    // A wrong password is refused by the server.
    fdm->desmarque_usuario_hoy();
    // The company connection is dropped so that conecte_kelvara opens a new one with the wrong
    // password.
    Db::disconnect(Tfdm::kKelvara);
    try {
        fdm->conecte_kelvara(LoginPrincipal::ruta_compania(ubicacion, QStringLiteral("01")),
                             QStringLiteral("CONTADOR"), QStringLiteral("otra"));
        ADD_FAILURE() << "el servidor aceptó una clave errada";
    } catch (const DbError &e) {
        mensajes.limpiar();
        // ENoManejada turns the server's DbError into the message the user sees. Earlier messages
        // are cleared first, so only that text is compared.
        fdm->ENoManejada(e);
        EXPECT_EQ(mensajes.textos(),
                  QStringList{QStringLiteral("El nombre de Usuario o la clave son incorrectas.")});
    }
}

} // namespace
