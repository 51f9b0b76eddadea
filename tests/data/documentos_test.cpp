/*
 * Tests the data module's helpers for document numbers, document-type names, column captions and
 * annulment reasons. Number padding is checked without a database, while ModuloDocumentos connects
 * fdm to the demo company and loads its configuration before each test. Tables that other modules
 * would own, and audit rows, are written through the environment's connection, after which
 * conectar runs again so fdm sees new tables. Each lookup writes its answer into a QString passed
 * by reference, and the tests preset that string to show when a call leaves it alone.
 */
#include "impresion.h"

#include "data/db.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

namespace {

TEST(NumeroDocumento, CompletaASeisDigitos)
{
    // Inputs shorter than six digits get leading zeros ("7" becomes "000007", empty becomes
    // "000000"); six or more digits come back unchanged.
    const char *const casos[][2] = {{"7", "000007"},
                                    {"12345", "012345"},
                                    {"", "000000"},
                                    {"000012", "000012"},
                                    {"1234567", "1234567"}};
    for (const auto &c : casos)
        EXPECT_EQ(Tfdm::complete_numero(QString::fromUtf8(c[0])), QString::fromUtf8(c[1]));
    QString salida;
    // The width argument replaces six: "31" at width 8 becomes "00000031", while nine digits
    // already exceed 8 and stay as they are.
    Tfdm::complete_numero_n(QStringLiteral("31"), 8, salida);
    EXPECT_EQ(salida, QStringLiteral("00000031"));
    Tfdm::complete_numero_n(QStringLiteral("123456789"), 8, salida);
    EXPECT_EQ(salida, QStringLiteral("123456789"));
}

// `fdm` on the demo company; sister-module tables exist only where a test makes them.
class ModuloDocumentos : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        conectar();
    }

    // Reconnects fdm and reloads the configuration from the company file.
    void conectar()
    {
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        fdm->cargue_configuracion();
    }

    void sql(const QString &texto, const QVariantMap &valores = {})
    {
        Db::exec(entorno->compania(), texto, valores);
    }

    // Writes one AUDITORIA row; razon may be a null QVariant, which is stored as no reason at all.
    void anular(int tipo, int id, const QString &oper, const QVariant &razon,
                const QString &usuario)
    {
        sql(QStringLiteral("INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_USUARIO, "
                           "AUDI_RAZON) VALUES (:t, :i, :o, :u, :r)"),
            {{QStringLiteral("t"), tipo},
             {QStringLiteral("i"), id},
             {QStringLiteral("o"), oper},
             {QStringLiteral("u"), usuario},
             {QStringLiteral("r"), razon}});
    }
};

TEST_F(ModuloDocumentos, SinDocumentoDeOrigenLosCamposQuedanUtilizables)
{
    QString numero = QStringLiteral("000123");
    QString prefijo = QStringLiteral("FV01");
    // This program's own vouchers (types up to 10) have no source document.
    fdm->numero_documento(0, 0, numero, prefijo);
    // Type 0 clears both fields.
    EXPECT_EQ(numero, QString());
    EXPECT_EQ(prefijo, QString());

    // Sales are not installed in the demo company; type 17 has no table at all.
    for (const int tipo : {31, 17}) {
        numero = QStringLiteral("000123");
        prefijo = QStringLiteral("FV01");
        fdm->numero_documento(tipo, 7, numero, prefijo);
        // Where the type's table is missing, the preset values survive untouched.
        EXPECT_EQ(numero, QStringLiteral("000123"));
        EXPECT_EQ(prefijo, QStringLiteral("FV01"));
    }
    QString texto = QStringLiteral("anterior");
    // Unlike numero_documento, num_documento clears its output when there is no table.
    fdm->num_documento(31, 7, texto);
    EXPECT_EQ(texto, QString());
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

TEST_F(ModuloDocumentos, LeePrefijoYNumeroDeLaTablaDelTipo)
{
    // Tables of sister modules; `fdm` connects again to see them.
    sql(QStringLiteral("CREATE TABLE FACTURAS (FACT_ID INTEGER NOT NULL PRIMARY KEY, "
                       "PREF_PRE CHAR(4), FACT_NUMERO CHAR(8))"));
    sql(QStringLiteral("CREATE TABLE CARGA_REMESA (CGRM_ID INTEGER NOT NULL, TIDO_COD INTEGER "
                       "NOT NULL, CGRM_PREF CHAR(4), CGRM_NUMERO INTEGER)"));
    // Type 31 is read from FACTURAS by FACT_ID.
    sql(QStringLiteral("INSERT INTO FACTURAS VALUES (:id, :p, :n)"),
        {{QStringLiteral("id"), 7},
         {QStringLiteral("p"), QStringLiteral("FV1")},
         {QStringLiteral("n"), QStringLiteral("00000123")}});
    // One remittance table for two types: the same id under each.
    for (const auto &[tipo, pref, num] : {std::tuple{85, "R85", 10}, std::tuple{87, "R87", 20}})
        sql(QStringLiteral("INSERT INTO CARGA_REMESA VALUES (:id, :t, :p, :n)"),
            {{QStringLiteral("id"), 1},
             {QStringLiteral("t"), tipo},
             {QStringLiteral("p"), QString::fromUtf8(pref)},
             {QStringLiteral("n"), num}});
    conectar();

    QString numero, prefijo;
    fdm->numero_documento(31, 7, numero, prefijo);
    EXPECT_EQ(prefijo, QStringLiteral("FV1"));
    EXPECT_EQ(numero, QStringLiteral("00000123"));
    // For type 87 the row is chosen by TIDO_COD as well as by id, so the R85 row with the same id
    // is skipped; the integer 20 comes back as the text "20".
    fdm->numero_documento(87, 1, numero, prefijo);
    EXPECT_EQ(prefijo, QStringLiteral("R87"));
    EXPECT_EQ(numero, QStringLiteral("20"));
    // A document that is not there leaves the last answer.
    fdm->numero_documento(31, 8, numero, prefijo);
    EXPECT_EQ(prefijo, QStringLiteral("R87"));
    EXPECT_EQ(numero, QStringLiteral("20"));

    QString texto;
    // The prefix and number are joined without a separator: "R85" and "10" give "R8510".
    fdm->num_documento(85, 1, texto);
    EXPECT_EQ(texto, QStringLiteral("R8510"));
}

TEST_F(ModuloDocumentos, NombresDeTiposYDeColumnas)
{
    QString texto;
    // Type 31 has the short name FV, while an unknown type such as 999 yields an empty text.
    fdm->nombre_tipo(31, texto);
    EXPECT_EQ(texto, QStringLiteral("FV"));
    fdm->nombre_tipo(999, texto);
    EXPECT_EQ(texto, QString());

    EXPECT_EQ(fdm->nombre_campo(QStringLiteral("USER_COD")), QStringLiteral("Código de usuario"));
    // Only the exact spelling has a caption; anything else keeps its own name.
    for (const QString &columna :
         {QStringLiteral("NO_EXISTE"), QStringLiteral("user_cod"), QStringLiteral("USER_COD ")})
        EXPECT_EQ(fdm->nombre_campo(columna), columna);
}

TEST_F(ModuloDocumentos, RazonDeAnulacion)
{
    anular(31, 7, QStringLiteral("I"), {}, QStringLiteral("CONTADOR"));
    anular(31, 7, QStringLiteral("A"), QStringLiteral("Factura duplicada"),
           QStringLiteral("CONTADOR"));
    anular(61, 7, QStringLiteral("A"), {}, QStringLiteral("ADMINCONT"));
    anular(62, 7, QStringLiteral("D"), QStringLiteral("Borrado"), QStringLiteral("ADMINCONT"));

    QString texto;
    fdm->razon_anulacion(31, 7, texto);
    // Only the A row counts, and it is written as the reason, then ". Anulado por:", then the
    // user.
    EXPECT_EQ(texto, QStringLiteral("Factura duplicada. Anulado por:CONTADOR"));
    fdm->razon_anulacion(61, 7, texto);
    // A null reason is replaced by a fixed text.
    EXPECT_EQ(texto, QStringLiteral("Sin explicación del usuario. Anulado por:ADMINCONT"));
    // Deleted is not annulled.
    fdm->razon_anulacion(62, 7, texto);
    EXPECT_EQ(texto, QString());
}

} // namespace
