/*
 * Tests the data module `fdm` against the demo company and general databases: configuration
 * lookups, access rights, user validation and the daily connection mark in FECCON. The ModuloDatos
 * fixture connects `fdm` to the company database before each test. Its helpers write
 * CONFIGURACION, ACCESO_USUARIO and USUARIO rows straight through Db::exec rather than through
 * `fdm`, so the tests can tell which values the module keeps from an earlier load and which it
 * reads on every call. Messages meant for the user are collected in `mensajes` and checked by text
 * and type. Tests that need the general database call conecte_general themselves, after any rows
 * they add there.
 */
#include "impresion.h"

#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// `fdm` connected to the demo company's database as its owner.
class ModuloDatos : public PruebaConBase
{
protected:
    // The base SetUp runs first because it provides `fdm`, `entorno` and `mensajes`; the company
    // connection is then opened as SYSDBA with an empty third argument.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    }

    void TearDown() override
    {
        // `principal` is reset before the base TearDown because some tests point it at a
        // DatosPrincipal local to the test body, which no longer exists once the test returns.
        principal = nullptr;
        PruebaConBase::TearDown();
    }

    // UPDATE OR INSERT adds the key when it is absent and overwrites it when present, so one
    // helper serves for new and changed properties. It changes only the table, not whatever `fdm`
    // loaded earlier.
    void escribirConfiguracion(const QString &modulo, const QString &categoria,
                               const QString &propiedad, const QString &valor)
    {
        Db::exec(entorno->compania(),
                 QStringLiteral("UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, "
                                "CONF_PROPIEDAD, CONF_VALOR) VALUES (:m, :c, :p, :v)"),
                 {{QStringLiteral("m"), modulo},
                  {QStringLiteral("c"), categoria},
                  {QStringLiteral("p"), propiedad},
                  {QStringLiteral("v"), valor}});
    }

    // Only rows of the CONTABILIDAD module are changed. Expecting exactly one affected row makes a
    // user/option pair with no row fail loudly instead of leaving the grant unchanged without
    // notice.
    void fijarAcceso(const QString &usuario, int opcion, const QString &si)
    {
        const QSqlQuery q =
            Db::exec(entorno->compania(),
                     QStringLiteral("UPDATE ACCESO_USUARIO SET ACUS_SI = :si WHERE USER_COD = :u "
                                    "AND ACUS_MODULO = :m AND ACUS_OPCION = :o"),
                     {{QStringLiteral("si"), si},
                      {QStringLiteral("u"), usuario},
                      {QStringLiteral("m"), QStringLiteral("CONTABILIDAD")},
                      {QStringLiteral("o"), opcion}});
        EXPECT_EQ(q.numRowsAffected(), 1) << usuario.toStdString() << " " << opcion;
    }

    // FECCON of a user that must exist.
    QVariant fecconDe(const QString &usuario)
    {
        // Reads through the environment's general connection, not through `fdm`. A missing user
        // records a non-fatal failure and returns a null QVariant, so a caller's toDate()
        // comparison fails as well instead of reading garbage.
        QSqlQuery q = Db::exec(entorno->general(),
                               QStringLiteral("SELECT FECCON FROM USUARIO WHERE USUA_COD = :u"),
                               {{QStringLiteral("u"), usuario}});
        if (!q.next()) {
            ADD_FAILURE() << "no existe el usuario " << usuario.toStdString();
            return {};
        }
        return q.value(0);
    }

    // Only code and name are given, so FECCON stays null; the connection-mark test relies on that
    // to show that no other user was marked.
    void crearUsuarioGeneral(const QString &codigo, const QString &nombre)
    {
        Db::exec(entorno->general(),
                 QStringLiteral("INSERT INTO USUARIO (USUA_COD, USUA_NOMBRE) VALUES (:c, :n)"),
                 {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nombre}});
    }

    // Takes a QVariant so a test can store either a QDate or a null.
    void fijarFeccon(const QString &usuario, const QVariant &fecha)
    {
        Db::exec(entorno->general(),
                 QStringLiteral("UPDATE USUARIO SET FECCON = :f WHERE USUA_COD = :u"),
                 {{QStringLiteral("f"), fecha}, {QStringLiteral("u"), usuario}});
    }
};

// The text shown for a missing configuration key; the property name is appended to it.
const QString kNoEncontrada = QStringLiteral("No se encontró la configuración ");

// One configuration lookup: `existe` is what the lookup must answer, and `valor` is what both
// overloads must give back, empty when the key is missing.
struct CasoConfiguracion
{
    const char *modulo;
    const char *categoria;
    const char *propiedad;
    bool existe;
    const char *valor;
};

TEST_F(ModuloDatos, ConfiguracionBuscaModuloCategoriaYPropiedadExactos)
{
    fdm->cargue_configuracion();
    const CasoConfiguracion casos[] = {
        {"CONTABILIDAD", "GENERAL", "AÑO DE INICIO", true, "2025"},
        {"GENERAL", "GENERAL", "NOMBRE COMPAÑIA", true, "Comercializadora Andina Demo S.A.S."},
        {"GENERAL", "GENERAL", "CIUDAD COMPAÑIA", true, "Bogotá D.C."},
        {"CONTABILIDAD", "COMPROBANTES", "TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES",
         true, "CARTA"},
        // Present with an empty value is not missing.
        {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", true, ""},
        // Letter case, blanks, accents and the module all count.
        {"Contabilidad", "GENERAL", "AÑO DE INICIO", false, ""},
        {"CONTABILIDAD", "General", "AÑO DE INICIO", false, ""},
        {"CONTABILIDAD", "GENERAL", "año de inicio", false, ""},
        {"CONTABILIDAD", "GENERAL", "AÑO DE INICIO ", false, ""},
        {"CONTABILIDAD", "GENERAL", "ANO DE INICIO", false, ""},
        {"GENERAL", "GENERAL", "AÑO DE INICIO", false, ""},
        {"CONTABILIDAD", "TERCEROS", "AÑO DE INICIO", false, ""},
    };
    for (const CasoConfiguracion &c : casos) {
        const QString propiedad = QString::fromUtf8(c.propiedad);
        SCOPED_TRACE(
            QStringLiteral("%1/%2/%3").arg(c.modulo, c.categoria, propiedad).toStdString());
        // Messages are cleared per case so the expectations below count only the two lookups of
        // this case.
        mensajes.limpiar();
        // The out parameter is pre-filled so the test proves the method overwrites it, with an
        // empty text on a miss.
        QString valor = QStringLiteral("anterior");
        EXPECT_EQ(fdm->configuracion(QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria),
                                     valor, propiedad),
                  c.existe);
        EXPECT_EQ(valor, QString::fromUtf8(c.valor));
        // The value-returning overload also shows the not-found message, so a missing key yields
        // the same text twice: once for each call.
        EXPECT_EQ(fdm->configuracion(QString::fromUtf8(c.modulo), QString::fromUtf8(c.categoria),
                                     propiedad),
                  QString::fromUtf8(c.valor));
        if (c.existe) {
            EXPECT_TRUE(mensajes.textos().isEmpty()) << mensajes.textos().join(u'\n').toStdString();
        } else {
            EXPECT_EQ(mensajes.textos(),
                      QStringList({kNoEncontrada + propiedad, kNoEncontrada + propiedad}));
            // Only the first message's type is checked; both come from the same lookup path.
            EXPECT_EQ(mensajes.mostrados.value(0).tipo, Mensajes::Tipo::Error);
        }
    }
}

// Configuration is a snapshot taken by cargue_configuracion. Rows written afterwards stay
// invisible: a new key reports one not-found message and a changed key still answers 2025, until a
// second load shows uno and 2026 with no messages.
TEST_F(ModuloDatos, LaConfiguracionSeLeeSoloAlCargarla)
{
    fdm->cargue_configuracion();
    escribirConfiguracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                          QStringLiteral("CLAVE NUEVA"), QStringLiteral("uno"));
    escribirConfiguracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                          QStringLiteral("AÑO DE INICIO"), QStringLiteral("2026"));

    EXPECT_EQ(fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                 QStringLiteral("CLAVE NUEVA")),
              QString());
    EXPECT_EQ(mensajes.textos(), QStringList{kNoEncontrada + QStringLiteral("CLAVE NUEVA")});
    EXPECT_EQ(fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                 QStringLiteral("AÑO DE INICIO")),
              "2025");

    mensajes.limpiar();
    fdm->cargue_configuracion();
    EXPECT_EQ(fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                 QStringLiteral("CLAVE NUEVA")),
              "uno");
    EXPECT_EQ(fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                 QStringLiteral("AÑO DE INICIO")),
              "2026");
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

TEST_F(ModuloDatos, ValideAccesoExigeExactamenteUnaS)
{
    DatosPrincipal datos; // an ordinary user logged in
    // The same checks run once with an ordinary user as principal and once with none, showing that
    // for non-administrators the answer comes only from ACCESO_USUARIO.
    for (DatosPrincipal *p : {&datos, static_cast<DatosPrincipal *>(nullptr)}) {
        SCOPED_TRACE(p ? "con principal" : "sin principal");
        principal = p;
        fdm->codigo_usuario = QStringLiteral("CONTADOR");
        // The grant is set at the start of each pass, so the second pass does not depend on how
        // the first one left the row.
        fijarAcceso(QStringLiteral("CONTADOR"), 30, QStringLiteral("S"));
        EXPECT_TRUE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30));
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 32));  // 'N'
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 999)); // no row
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("contabilidad"), 30));
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("FACTURACION"), 30));
        // Only an upper-case S grants access; the lower-case s set here must deny it.
        fijarAcceso(QStringLiteral("CONTADOR"), 30, QStringLiteral("s"));
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30));
        // A user without rows gets nothing.
        fdm->codigo_usuario = QStringLiteral("SINPERMISO");
        // CONTADOR's row is put back to S, so the denial below can come only from SINPERMISO
        // having no rows of its own.
        fijarAcceso(QStringLiteral("CONTADOR"), 30, QStringLiteral("S"));
        EXPECT_FALSE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 30));
    }
    // Neither grants nor denials show anything to the user.
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

// acceso_editacomproba answers for the user passed in, not for codigo_usuario: a current user
// without rights does not block CONTADOR's grant, and CONTADOR as current user does not lend it to
// NADIE.
TEST_F(ModuloDatos, AccesoEditacomprobaPreguntaPorElUsuarioDado)
{
    principal = nullptr;
    fdm->codigo_usuario = QStringLiteral("SINPERMISO");
    EXPECT_TRUE(
        fdm->acceso_editacomproba(QStringLiteral("CONTADOR"), QStringLiteral("CONTABILIDAD"), 30));
    EXPECT_FALSE(
        fdm->acceso_editacomproba(QStringLiteral("CONTADOR"), QStringLiteral("CONTABILIDAD"), 32));
    EXPECT_FALSE(
        fdm->acceso_editacomproba(QStringLiteral("NADIE"), QStringLiteral("CONTABILIDAD"), 30));

    fdm->codigo_usuario = QStringLiteral("CONTADOR");
    EXPECT_FALSE(
        fdm->acceso_editacomproba(QStringLiteral("NADIE"), QStringLiteral("CONTABILIDAD"), 30));
}

TEST_F(ModuloDatos, ElAdministradorPasaSinConsultar)
{
    DatosPrincipal datos;
    datos.usuario_administrador = true;
    principal = &datos;
    fdm->codigo_usuario = QStringLiteral("SINPERMISO");
    // Without the table any query would fail.
    Db::exec(fdm->Kelvara(), QStringLiteral("DROP TABLE ACCESO_USUARIO"));

    EXPECT_TRUE(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 32));
    EXPECT_TRUE(fdm->valide_acceso(QStringLiteral("CUALQUIERA"), 12345));
    EXPECT_TRUE(
        fdm->acceso_editacomproba(QStringLiteral("CONTADOR"), QStringLiteral("CONTABILIDAD"), 32));

    // The same call for an ordinary user does reach the (missing) table.
    datos.usuario_administrador = false;
    // The flag is changed on the same object `principal` points to, so the throw shows it is read
    // again on every call.
    EXPECT_THROW(fdm->valide_acceso(QStringLiteral("CONTABILIDAD"), 32), DbError);
}

TEST_F(ModuloDatos, ValideUsuarioDaElNombreOAvisa)
{
    // The user is inserted before conecte_general so the row is already present when `fdm` opens
    // the general database.
    crearUsuarioGeneral(QStringLiteral("AUXILIAR"), QStringLiteral("Andrés Muñoz Peña"));
    fdm->conecte_general(entorno->rutaGeneral(), QStringLiteral("SYSDBA"), {});
    QString nombre = QStringLiteral("anterior");
    fdm->valide_usuario(QStringLiteral("AUXILIAR"), nombre);
    EXPECT_EQ(nombre, "Andrés Muñoz Peña");
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // An unknown code, the right code in lower case and an empty code are each refused, clearing
    // the name and showing one error.
    for (const QString codigo :
         {QStringLiteral("NOEXISTE"), QStringLiteral("auxiliar"), QString()}) {
        SCOPED_TRACE(codigo.toStdString());
        mensajes.limpiar();
        nombre = QStringLiteral("anterior");
        fdm->valide_usuario(codigo, nombre);
        EXPECT_TRUE(nombre.isEmpty());
        EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Nombre de usuario incorrecto")});
        EXPECT_EQ(mensajes.mostrados.value(0).tipo, Mensajes::Tipo::Error);
    }
}

// Connecting the general database as CONTADOR moves that user's FECCON from three days ago to
// today and leaves AUXILIAR's null. desmarque_usuario_hoy then clears only CONTADOR's mark, even
// though AUXILIAR also carries today's date.
TEST_F(ModuloDatos, ConectarLaGeneralMarcaAlUsuarioHoyYDesmarcarLoLimpia)
{
    const QDate hoy = QDate::currentDate();
    crearUsuarioGeneral(QStringLiteral("AUXILIAR"), QStringLiteral("Auxiliar contable"));
    fijarFeccon(QStringLiteral("CONTADOR"), hoy.addDays(-3));
    fdm->conecte_general(entorno->rutaGeneral(), QStringLiteral("CONTADOR"), {});
    // The remaining checks are about what the connection did, so the test stops here if it failed.
    ASSERT_TRUE(fdm->general_conectada());
    EXPECT_EQ(fecconDe(QStringLiteral("CONTADOR")).toDate(), hoy);
    EXPECT_TRUE(fecconDe(QStringLiteral("AUXILIAR")).isNull()); // nobody else

    // Another user connected today keeps its mark.
    fijarFeccon(QStringLiteral("AUXILIAR"), hoy);
    fdm->desmarque_usuario_hoy();
    EXPECT_TRUE(fecconDe(QStringLiteral("CONTADOR")).isNull());
    EXPECT_EQ(fecconDe(QStringLiteral("AUXILIAR")).toDate(), hoy);
}

// Clearing removes the current user's mark only when it equals today's date; a mark from yesterday
// survives.
TEST_F(ModuloDatos, DesmarcarNoTocaUnaMarcaDeOtroDia)
{
    fdm->conecte_general(entorno->rutaGeneral(), QStringLiteral("CONTADOR"), {});
    const QDate ayer = QDate::currentDate().addDays(-1);
    fijarFeccon(QStringLiteral("CONTADOR"), ayer);
    fdm->desmarque_usuario_hoy();
    EXPECT_EQ(fecconDe(QStringLiteral("CONTADOR")).toDate(), ayer);

    // Without the general database there is nothing to clear, and no failure.
    Db::disconnect(Tfdm::kConGeneral);
    ASSERT_FALSE(fdm->general_conectada());
    EXPECT_NO_THROW(fdm->desmarque_usuario_hoy());
    EXPECT_EQ(fecconDe(QStringLiteral("CONTADOR")).toDate(), ayer);
}

} // namespace
