/*
 * Tests the NIT check-digit function and the third-party data module `fdmter`. The
 * DigitoVerificacion tests call digito_verificacion directly, first with edge cases and then with
 * a CSV of 184 real NITs and their digits. The Terceros fixture connects `fdm` to the demo company
 * and writes TERCEROS and related rows through Comando. This lets the tests check existe_nit,
 * nom_tercero, valide_tercero, the EXISTE_TERCERO procedure, the database's defaults, cascading
 * deletes and refusals, and the shared datasets against known rows. Messages meant for the user
 * are collected in `mensajes`.
 */
#include "impresion.h"

#include "data/comando.h"
#include "data/dberror.h"
#include "data/digitoverificacion.h"
#include "data/tfdm.h"
#include "data/tfdmter.h"
#include "support/entornoprueba.h"

#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// One NIT with its expected digit; an empty optional means the function must refuse it and give a
// reason.
struct CasoDv
{
    QString nit;
    std::optional<int> digito; // empty: refused
};

TEST(DigitoVerificacion, CasosLimite)
{
    // Accepted input is ASCII digits only, up to 15 of them, so fifteen nines is the longest
    // accepted. Separators, blanks, signs, letters and non-ASCII digits are refused, and so are 16
    // digits or more.
    const CasoDv casos[] = {
        {QStringLiteral("1"), 8},
        {QStringLiteral("4"), 1},  // remainder 1 is the digit itself
        {QStringLiteral("15"), 0}, // remainder 0
        {QStringLiteral("10"), 4},
        {QStringLiteral("11"), 1}, // remainder 10
        {QStringLiteral("123456789"), 6},
        {QStringLiteral("900123456"), 8},
        {QStringLiteral("000123456789"), 6}, // leading zeros weigh nothing
        {QString(15, u'9'), 2},
        {QString(), 0},
        {QStringLiteral("12A4"), std::nullopt},
        {QStringLiteral("900.123.456"), std::nullopt},
        {QStringLiteral(" 123"), std::nullopt},
        {QStringLiteral("-1"), std::nullopt},
        {QStringLiteral("12\u0663"), std::nullopt}, // an Arabic-Indic three
        {QStringLiteral("\uFF11"), std::nullopt},   // a full-width one
        {QString(16, u'1'), std::nullopt},
        {QStringLiteral("1234567890123456"), std::nullopt},
    };
    for (const CasoDv &c : casos) {
        SCOPED_TRACE(c.nit.toStdString());
        QString motivo;
        // With a reason pointer given, the reason must be empty exactly when a digit comes back.
        EXPECT_EQ(digito_verificacion(c.nit, &motivo), c.digito);
        EXPECT_EQ(motivo.isEmpty(), c.digito.has_value()) << motivo.toStdString();
    }
}

// 184 NITs of Colombian entities with the check digit the DIAN gave them.
TEST(DigitoVerificacion, NitsRealesDeEntidades)
{
    // CONTA_NIT_DV_VECTORES is a macro giving the CSV path; the file is opened read-only in text
    // mode.
    QFile f(QStringLiteral(CONTA_NIT_DV_VECTORES));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << CONTA_NIT_DV_VECTORES;
    QTextStream s(&f);
    // The nit and dv columns are found by their header names, so the order of columns in the file
    // does not matter.
    const QStringList cabecera = s.readLine().split(u',');
    const qsizetype colNit = cabecera.indexOf(QStringLiteral("nit"));
    const qsizetype colDv = cabecera.indexOf(QStringLiteral("dv"));
    ASSERT_GE(colNit, 0);
    ASSERT_GE(colDv, 0);
    int filas = 0;
    while (!s.atEnd()) {
        const QStringList campos = s.readLine().split(u',');
        // Lines too short to hold both columns, such as a trailing blank line, are skipped and not
        // counted.
        if (campos.size() <= std::max(colNit, colDv))
            continue;
        ++filas;
        const QString nit = campos[colNit];
        // The optional result is compared with the file's integer, so a NIT the function refuses
        // fails here.
        EXPECT_EQ(digito_verificacion(nit), campos[colDv].toInt()) << nit.toStdString();
    }
    // The row count guards against a truncated file or rows lost to parsing, which would otherwise
    // shrink the test without notice.
    EXPECT_EQ(filas, 184);
}

// The data module on the demo company's database, and third parties of the test's
// own making.
class Terceros : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    }

    // Each call builds a fresh Comando on `fdm`'s Kelvara connection.
    Comando db() { return Comando(fdm->Kelvara()); }

    // The state defaults to S; tests pass N to create an inactive third party.
    void tercero(const QString &nit, const QString &nombre, const QString &estado = u"S"_s)
    {
        db().ejecutar(QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_ESTADO) "
                                     "VALUES (:nit, :nombre, :estado)"),
                      {{QStringLiteral("nit"), nit},
                       {QStringLiteral("nombre"), nombre},
                       {QStringLiteral("estado"), estado}});
    }

    // The table name is pasted into the SQL and comes only from the test's own lists; the NIT is
    // bound as a parameter.
    int contar(const QString &tabla, const QString &nit)
    {
        return db()
            .escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                         QStringLiteral(" WHERE TERC_NIT = :nit"),
                     {{QStringLiteral("nit"), nit}})
            .toInt();
    }

    void borrar(const QString &nit)
    {
        db().ejecutar(QStringLiteral("DELETE FROM TERCEROS WHERE TERC_NIT = :nit"),
                      {{QStringLiteral("nit"), nit}});
    }

    // Inserts a voucher header with ENCO_CONSEC equal to id, type NCO, prefix BOG and a fixed
    // date, numbered through Tfdm::complete_numero of the id. Movement rows then hang from it.
    void comprobante(int id)
    {
        db().ejecutar(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, "
                                     "PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                                     "VALUES (:id, 'NCO', 'BOG', :numero, '20261115')"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("numero"), Tfdm::complete_numero(QString::number(id))}});
    }
};

struct CasoConsulta
{
    QString nit;
    bool existe;
    QString nombre; // what nom_tercero answers
    bool valido;    // what valide_tercero and EXISTE_TERCERO answer
};

// Each NIT is checked four ways: existe_nit, nom_tercero, valide_tercero and the EXISTE_TERCERO
// procedure. The quoted and injection-like NITs show that a quote is matched as text, not as part
// of the query.
TEST_F(Terceros, ConsultasPorNitExacto)
{
    tercero(u"900111222"_s, u"Activo S.A.S."_s);
    tercero(u"900333444"_s, u"Inactivo Ltda."_s, u"N"_s);
    tercero(u"AB'12"_s, u"Con comilla"_s);

    const CasoConsulta casos[] = {
        {u"900111222"_s, true, u"Activo S.A.S."_s, true},
        // An inactive third party exists, but has no name and is not valid.
        {u"900333444"_s, true, {}, false},
        {u"AB'12"_s, true, u"Con comilla"_s, true},
        {u"900999999"_s, false, {}, false},
        {u"AB'1"_s, false, {}, false},
        {u"' OR '1'='1"_s, false, {}, false},
        {u"90011122"_s, false, {}, false},
        {u"900111222 "_s, false, {}, false}, // a trailing blank is part of the text
        {u"900111222\u00A0"_s, false, {}, false},
        {QString(21, u'9'), false, {}, false},  // longer than the column
        {QString(150, u'9'), false, {}, false}, // longer than the parameters
        {QString(), false, {}, false},
    };
    for (const CasoConsulta &c : casos) {
        SCOPED_TRACE(c.nit.toStdString());
        mensajes.limpiar();
        // existe_nit and nom_tercero never show a message, whatever the answer.
        EXPECT_EQ(fdmter->existe_nit(c.nit), c.existe);
        EXPECT_EQ(fdmter->nom_tercero(c.nit), c.nombre);
        EXPECT_TRUE(mensajes.mostrados.isEmpty());

        // valide_tercero shows exactly one message when it answers false, and none when it answers
        // true.
        EXPECT_EQ(fdmter->valide_tercero(c.nit), c.valido);
        EXPECT_EQ(mensajes.textos(),
                  c.valido ? QStringList{} : QStringList{u"Tercero Inactivo o no encontrado."_s});

        // The procedure answers exactly one row, whatever it is given.
        const QList<QVariantMap> filas =
            db().consultar(QStringLiteral("SELECT OK FROM EXISTE_TERCERO(:nit)"),
                           {{QStringLiteral("nit"), c.nit.left(100)}});
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas.first().value(u"OK"_s).toString(), c.valido ? u"S"_s : u"N"_s);
    }
}

// Tfdmter::dv returns the digit like digito_verificacion, but on refusal it also shows one error
// whose text contains the NIT; here the dash makes the NIT invalid.
TEST_F(Terceros, DvSinDigitoLoDiceAlUsuario)
{
    EXPECT_EQ(Tfdmter::dv(u"900123456"_s), 8);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    EXPECT_EQ(Tfdmter::dv(u"900123456-8"_s), std::nullopt);
    ASSERT_EQ(mensajes.mostrados.size(), 1);
    EXPECT_EQ(mensajes.mostrados.first().tipo, Mensajes::Tipo::Error);
    EXPECT_TRUE(mensajes.mostrados.first().texto.contains(u"900123456-8"_s));
}

// Only NIT and name are given; the database must fill the state with S, every role and tax flag
// with N, and the creating user with the connected login.
TEST_F(Terceros, NuevoTerceroTomaLosValoresPorDefecto)
{
    db().ejecutar(
        u"INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('900555666', 'Sin más datos')"_s);
    const QVariantMap fila =
        db().consultar(u"SELECT * FROM TERCEROS WHERE TERC_NIT = '900555666'"_s).value(0);
    EXPECT_EQ(fila.value(u"TERC_ESTADO"_s).toString(), u"S"_s);
    for (const char *flag : {"TERC_CLIE", "TERC_PROV", "TERC_EMPL", "TERC_CONDUCTOR", "TERC_EXENTO",
                             "TERC_SIMPLIFICA"})
        EXPECT_EQ(fila.value(QString::fromLatin1(flag)).toString(), u"N"_s) << flag;
    // The database names who created it when the program does not.
    EXPECT_EQ(fila.value(u"TERC_USUARIO"_s).toString(), u"SYSDBA"_s);
}

// Deleting a third party without movements must also remove its rows in all nine detail tables.
TEST_F(Terceros, BorrarSinMovimientosLlevaSusDetalles)
{
    const QString nit = u"900777888"_s;
    tercero(nit, u"Cliente y proveedor S.A.S."_s);
    const QVariantMap p{{QStringLiteral("nit"), nit}};
    db().ejecutar(
        u"INSERT INTO CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO) VALUES (:nit, :nit, 'A')"_s, p);
    db().ejecutar(
        u"INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO) VALUES (:nit, '01', 'N')"_s,
        p);
    db().ejecutar(u"INSERT INTO CLIENTE_SUCURSALES (TERC_NIT, CLSU_COD) VALUES (:nit, '01')"_s, p);
    db().ejecutar(u"INSERT INTO TERCEROS_CONTACTOS (TERC_NIT, TECO_ITEM) VALUES (:nit, 1)"_s, p);
    db().ejecutar(u"INSERT INTO EMPLEADOS (TERC_NIT) VALUES (:nit)"_s, p);
    db().ejecutar(u"INSERT INTO ADMINISTRADORA (TERC_NIT, ADMI_TIPO) VALUES (:nit, 'EPS')"_s, p);
    db().ejecutar(u"INSERT INTO TRANSPORTADORES_INTERNAC (TERC_NIT) VALUES (:nit)"_s, p);
    db().ejecutar(u"INSERT INTO DEPOSITOS (TERC_NIT) VALUES (:nit)"_s, p);
    // Every new document is sent as item 1; the database numbers them apart.
    for (const char *titulo : {"RUT", "Cámara de comercio"})
        db().ejecutar(
            u"INSERT INTO TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM, TEDO_NOMBRE) "
            u"VALUES (:nit, 1, :titulo)"_s,
            {{QStringLiteral("nit"), nit}, {QStringLiteral("titulo"), QString::fromUtf8(titulo)}});
    EXPECT_EQ(db().escalar(u"SELECT LIST(TEDO_ITEM || ':' || TEDO_NOMBRE, '|') FROM "
                           u"(SELECT * FROM TERCERO_DOCUMENTOS WHERE TERC_NIT = :nit "
                           u"ORDER BY TEDO_ITEM)"_s,
                           p)
                  .toString(),
              u"1:RUT|2:Cámara de comercio"_s);

    const QStringList detalles{u"CLIENTES"_s,
                               u"PROVEEDORES"_s,
                               u"CLIENTE_SUCURSALES"_s,
                               u"TERCEROS_CONTACTOS"_s,
                               u"EMPLEADOS"_s,
                               u"ADMINISTRADORA"_s,
                               u"TRANSPORTADORES_INTERNAC"_s,
                               u"DEPOSITOS"_s,
                               u"TERCERO_DOCUMENTOS"_s};
    // ASSERT first that every detail table holds a row, so the zero counts after the delete can
    // only come from the delete.
    for (const QString &t : detalles)
        ASSERT_GT(contar(t, nit), 0) << t.toStdString();

    borrar(nit);
    EXPECT_FALSE(fdmter->existe_nit(nit));
    for (const QString &t : detalles)
        EXPECT_EQ(contar(t, nit), 0) << t.toStdString();
}

// Each case uses its own NIT and voucher: id 1 gives NIT 80010001 and voucher 1, and so on up to
// 3. The database must refuse the delete with DbError, leaving the third party and its client row
// in place.
TEST_F(Terceros, BorrarConMovimientosLoRechazaLaBase)
{
    // Local lines, NIIF lines only, and a header naming the third party.
    const QString casos[] = {
        u"INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
        u"CODE_DEBITO) VALUES (:id, 1, '11050501', :nit, 1000)"_s,
        u"INSERT INTO COMPROBANTE_DETALLE_NIIF (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
        u"CODE_DEBITO) VALUES (:id, 1, '11050501', :nit, 1000)"_s,
        u"UPDATE COMPROBANTE_ENCABEZADO SET TERC_NIT = :nit WHERE ENCO_CONSEC = :id"_s,
    };
    int id = 0;
    for (const QString &movimiento : casos) {
        SCOPED_TRACE(movimiento.toStdString());
        ++id;
        const QString nit = u"8001000"_s + QString::number(id);
        tercero(nit, u"Con movimientos"_s);
        db().ejecutar(u"INSERT INTO CLIENTES (TERC_NIT, CLIE_COD) VALUES (:nit, :nit)"_s,
                      {{QStringLiteral("nit"), nit}});
        comprobante(id);
        db().ejecutar(movimiento, {{QStringLiteral("id"), id}, {QStringLiteral("nit"), nit}});

        EXPECT_THROW(borrar(nit), DbError);
        EXPECT_TRUE(fdmter->existe_nit(nit));
        EXPECT_EQ(contar(u"CLIENTES"_s, nit), 1);
    }
    // A header without third party may come with an empty text: it is stored as none.
    db().ejecutar(u"UPDATE COMPROBANTE_ENCABEZADO SET TERC_NIT = '' WHERE ENCO_CONSEC = 3"_s);
    EXPECT_TRUE(db().escalar(u"SELECT TERC_NIT FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = 3"_s)
                    .isNull());
    // Nor can a voucher line name a third party that does not exist.
    EXPECT_THROW(db().ejecutar(u"INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, "
                               u"CUEN_COD, TERC_NIT) VALUES (1, 2, '11050501', '123')"_s),
                 DbError);
}

// The datasets are shared members of `fdmter` that are opened after setting their parameters.
// Every dataset from detalles_tercero takes a TERC_NIT parameter, uses the kKelvara connection and
// names its table. For this client, three of them return rows.
TEST_F(Terceros, ConjuntosCompartidosSobreElEsquema)
{
    // A client of the demo company with its detail rows.
    fdmter->TTercero.setParametro(u"NIT"_s, u"890312456"_s);
    fdmter->TTercero.open();
    ASSERT_EQ(fdmter->TTercero.count(), 1);
    EXPECT_EQ(fdmter->TTercero.texto(0, u"TERC_NOM"_s), u"Supermercados La Colina S.A."_s);
    EXPECT_EQ(fdmter->TTercero.tabla(), u"TERCEROS"_s);
    int conFilas = 0;
    for (ClientDataSet *d : fdmter->detalles_tercero()) {
        SCOPED_TRACE(d->commandText().toStdString());
        d->setParametro(u"TERC_NIT"_s, u"890312456"_s);
        d->open();
        EXPECT_EQ(d->conexion(), Tfdm::kKelvara);
        EXPECT_FALSE(d->tabla().isEmpty());
        // The comparison adds 1 for each dataset that returned rows and 0 otherwise.
        conFilas += d->count() > 0;
    }
    EXPECT_EQ(conFilas, 3); // client, branches and contacts; no supplier row

    fdmter->TDocsterc.setParametro(u"NIT"_s, u"890312456"_s);
    fdmter->TDocsterc.open();
    EXPECT_EQ(fdmter->TDocsterc.count(), 0);
    fdmter->QTercero.open();
    EXPECT_GE(fdmter->QTercero.count(), 30);

    // The catalogues the windows of third parties offer.
    fdmter->TCiudades.open();
    fdmter->TCiudades.fetchAll();
    EXPECT_EQ(fdmter->TCiudades.count(), 1122);
    // localizar gives a row index, negative when no row matches, so each index is asserted
    // non-negative before it is used.
    const int bogota = fdmter->TCiudades.localizar({u"CIUD_COD"_s}, {u"11001"_s});
    ASSERT_GE(bogota, 0);
    EXPECT_EQ(fdmter->TCiudades.texto(bogota, u"CIUD_NOM"_s), u"Bogotá, D.C."_s);
    EXPECT_EQ(fdmter->TCiudades.texto(bogota, u"CIUD_ACTIVA"_s), u"S"_s);
    fdmter->TPaises.open();
    fdmter->TPaises.fetchAll();
    const int colombia = fdmter->TPaises.localizar({u"PAIS_ID"_s}, {u"169"_s});
    ASSERT_GE(colombia, 0);
    EXPECT_EQ(fdmter->TPaises.texto(colombia, u"PAIS_NOM"_s), u"Colombia"_s);
    fdmter->Ttipoid.open();
    const int nit = fdmter->Ttipoid.localizar({u"TIID_COD"_s}, {u"J"_s});
    ASSERT_GE(nit, 0);
    EXPECT_EQ(fdmter->Ttipoid.valor(nit, u"TIID_CODIGO"_s).toInt(), 31);
}

// The demo rows must be what the windows would have saved: the digit the NIT has,
// the name of the city chosen.
TEST_F(Terceros, DemostracionCoherente)
{
    // The LEFT JOIN keeps third parties whose city code matches no city; for those the name check
    // below is skipped.
    const QList<QVariantMap> filas = db().consultar(
        u"SELECT T.TERC_NIT, T.TERC_DV, T.TERC_TIPOID, T.TERC_CIU, C.CIUD_NOM, T.TERC_ESTADO "
        u"FROM TERCEROS T LEFT JOIN CIUDADES C ON C.CIUD_COD = T.CIUD_COD"_s);
    ASSERT_GE(filas.size(), 30);
    int inactivos = 0;
    for (const QVariantMap &f : filas) {
        const QString nit = f.value(u"TERC_NIT"_s).toString();
        SCOPED_TRACE(nit.toStdString());
        const std::optional<int> dv = digito_verificacion(nit);
        // For type J a digit is required and must match; for other types a stored digit must still
        // match. value_or(-1) makes a stored digit on a refused NIT fail.
        if (f.value(u"TERC_TIPOID"_s).toString() == u"J") {
            ASSERT_TRUE(dv.has_value());
            EXPECT_EQ(f.value(u"TERC_DV"_s).toString(), QString::number(*dv));
        } else if (!f.value(u"TERC_DV"_s).isNull()) {
            EXPECT_EQ(f.value(u"TERC_DV"_s).toString(), QString::number(dv.value_or(-1)));
        }
        if (!f.value(u"CIUD_NOM"_s).isNull())
            EXPECT_EQ(f.value(u"TERC_CIU"_s), f.value(u"CIUD_NOM"_s));
        inactivos += f.value(u"TERC_ESTADO"_s).toString() == u"N";
    }
    // Exactly one inactive third party is expected among the demo rows.
    EXPECT_EQ(inactivos, 1);
    EXPECT_EQ(fdmter->nom_tercero(u"800197268"_s),
              u"U.A.E. Dirección de Impuestos y Aduanas Nacionales - DIAN"_s);
}

} // namespace
