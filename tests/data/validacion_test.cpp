/*
 * Tests the accounting validation module `fdmcnt` on the demo company. It covers account codes
 * against the level structure, names of accounts, cost centres and assets, parent codes, voucher
 * numbers and balances. The Validacion fixture connects, loads the configuration and replaces
 * abrir_ventana with a lambda that records the class asked for and returns false, so an offer to
 * create an account never opens a window but leaves a trace in `ventanas`. Helpers write vouchers
 * straight into the database. Each case compares the stored procedures, the methods' results and
 * the texts in `mensajes`, whose queued answers stand for the user's Yes or No.
 */
#include "impresion.h"

#include "data/db.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"

namespace {

// The demo company: structure 1-2-4-6-8 with subaccounts (6) as the lowest postable
// level, the statutory chart with the company's auxiliaries, four cost centres.
class Validacion : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        fdm->cargue_configuracion();
        // The lambda captures the fixture and appends each requested class name to `ventanas`;
        // returning false reports that no window was shown.
        fdmcnt->abrir_ventana = [this](const QString &clase) {
            ventanas << clase;
            return false;
        };
    }

    // Both helpers run on `fdm`'s Kelvara connection with bound parameters.
    QVariant escalar(const QString &sql, const QVariantMap &p = {})
    {
        return Db::scalar(fdm->Kelvara(), sql, p);
    }
    void sql(const QString &sql, const QVariantMap &p = {}) { Db::exec(fdm->Kelvara(), sql, p); }

    // The defaults give a voucher of type NCO, prefix BOG, dated the fifth of January 2026.
    void comprobante(int id, const QString &numero,
                     const QString &fecha = QStringLiteral("20260105"),
                     const QString &tipo = QStringLiteral("NCO"),
                     const QString &prefijo = QStringLiteral("BOG"))
    {
        sql(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO "
                           "(ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                           "VALUES (:id, :tipo, :prefijo, :numero, :fecha)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("tipo"), tipo},
             {QStringLiteral("prefijo"), prefijo},
             {QStringLiteral("numero"), numero},
             {QStringLiteral("fecha"), fecha}});
    }
    // Amounts are given in cents and converted with Money::fromCents, so 100000000 means one
    // million.
    void linea(int id, int item, const QString &cuenta, qint64 debito, qint64 credito)
    {
        sql(QStringLiteral("INSERT INTO COMPROBANTE_DETALLE "
                           "(ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO) "
                           "VALUES (:id, :item, :cuenta, :debito, :credito)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("item"), item},
             {QStringLiteral("cuenta"), cuenta},
             {QStringLiteral("debito"), QVariant::fromValue(Money::fromCents(debito))},
             {QStringLiteral("credito"), QVariant::fromValue(Money::fromCents(credito))}});
    }
    // Reads the prefix's stored counter, PREF_NUMERO, for a type and prefix.
    QString numeroPrefijo(const QString &tipo, const QString &prefijo)
    {
        return escalar(QStringLiteral("SELECT PREF_NUMERO FROM PREFIJOS_CONTA "
                                      "WHERE TICO_COD = :tipo AND PRCO_PREF = :prefijo"),
                       {{QStringLiteral("tipo"), tipo}, {QStringLiteral("prefijo"), prefijo}})
            .toString();
    }

    QStringList ventanas;
};

// One account code with its expected procedure code, 0 to 4, and the single message valide_cuenta
// must show.
struct CasoCuenta
{
    QString codigo;
    int error;         // VALIDE_CUENTA_C's answer
    const char *aviso; // what valide_cuenta shows (nullptr: nothing)
};

TEST_F(Validacion, ValideCuentaSegunEstructura)
{
    const CasoCuenta casos[] = {
        {QStringLiteral("110515"), 0, nullptr},   // subaccount without auxiliaries
        {QStringLiteral("11050501"), 0, nullptr}, // auxiliary
        {QStringLiteral("133099"), 0, nullptr},   // inactive: the name lookup refuses it, not this
        {QStringLiteral("110599"), 1, "La cuenta especificada no existe. Desea Crearla?"},
        {QStringLiteral("11'05%"), 1, "La cuenta especificada no existe. Desea Crearla?"},
        // Trailing blanks are part of the code: not taken for account 1105.
        {QStringLiteral("1105  "), 1, "La cuenta especificada no existe. Desea Crearla?"},
        {QStringLiteral("11050"), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QStringLiteral("1105 "), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QString(), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QStringLiteral("110505011"), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QString(21, u'1'), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QString(150, u'1'), 2, "El código de cuenta está incompleto o demasiado largo."},
        {QStringLiteral("1"), 3, "La cuenta es de nivel inferior al mínimo afectable."},
        {QStringLiteral("11"), 3, "La cuenta es de nivel inferior al mínimo afectable."},
        {QStringLiteral("1105"), 3, "La cuenta es de nivel inferior al mínimo afectable."},
        {QStringLiteral("110505"), 4, "La cuenta indicada tiene auxiliares definidos."},
    };
    for (const CasoCuenta &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        // The procedure takes 100 characters; longer texts are cut by the caller.
        EXPECT_EQ(escalar(QStringLiteral("SELECT ERROR FROM VALIDE_CUENTA_C(:c)"),
                          {{QStringLiteral("c"), c.codigo.left(100)}})
                      .toInt(),
                  c.error);
        mensajes.limpiar();
        // One queued No declines the offer to create a missing account (code 1); the other codes
        // only show their message, so the answer is not used.
        mensajes.respuestas = {Mensajes::Respuesta::No};
        EXPECT_EQ(fdmcnt->valide_cuenta(c.codigo), c.error == 0);
        EXPECT_EQ(mensajes.textos(),
                  c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
    // Every offer was declined, so no window was asked for and no account was selected.
    EXPECT_TRUE(ventanas.isEmpty());
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
}

// The same codes from the NIIF chart, each with its own NIIF wording of the message.
TEST_F(Validacion, ValideCuentaNiifSobreSuPlan)
{
    // 133099 (an inflation adjustment) never reached the NIIF chart.
    const CasoCuenta casos[] = {
        {QStringLiteral("11050501"), 0, nullptr},
        {QStringLiteral("133099"), 1, "La cuenta NIIF especificada no existe. Desea Crearla?"},
        {QStringLiteral("1105050"), 2,
         "El código de cuenta NIIF está incompleto o demasiado largo."},
        {QStringLiteral("1105"), 3, "La cuenta NIIF es de nivel inferior al mínimo afectable."},
        {QStringLiteral("110505"), 4, "La cuenta NIIF indicada tiene auxiliares definidos."},
    };
    for (const CasoCuenta &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensajes.limpiar();
        mensajes.respuestas = {Mensajes::Respuesta::No};
        EXPECT_EQ(fdmcnt->valide_cuenta_niif(c.codigo), c.error == 0);
        EXPECT_EQ(mensajes.textos(),
                  c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
    }
}

TEST_F(Validacion, CuentaInexistenteOfreceCrearla)
{
    mensajes.responder(Mensajes::Respuesta::No);
    // No keeps the code unselected and opens nothing.
    EXPECT_FALSE(fdmcnt->valide_cuenta(QStringLiteral("11050599")));
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    EXPECT_TRUE(ventanas.isEmpty());

    mensajes.responder(Mensajes::Respuesta::Si);
    // Yes makes the method answer true and select the code even though the recorded window reports
    // false, so the result does not depend on the window.
    EXPECT_TRUE(fdmcnt->valide_cuenta(QStringLiteral("11050599")));
    EXPECT_EQ(fdmcnt->cuenta_sel, QStringLiteral("11050599"));
    EXPECT_EQ(ventanas, QStringList{QStringLiteral("Tfnvacuenta")});

    fdmcnt->cuenta_sel.clear();
    mensajes.responder(Mensajes::Respuesta::Si);
    EXPECT_TRUE(fdmcnt->valide_cuenta_niif(QStringLiteral("11050599")));
    EXPECT_EQ(fdmcnt->cuenta_sel, QStringLiteral("11050599"));
    EXPECT_EQ(ventanas.last(), QStringLiteral("Tfnvacuentaniif"));

    // Without a main window to open it the user's Yes still stands.
    fdmcnt->abrir_ventana = nullptr;
    mensajes.responder(Mensajes::Respuesta::Si);
    EXPECT_TRUE(fdmcnt->valide_cuenta(QStringLiteral("11050598")));
    EXPECT_EQ(fdmcnt->cuenta_sel, QStringLiteral("11050598"));
}

TEST_F(Validacion, NombresDeCuentas)
{
    QString nombre = QStringLiteral("basura");
    // The name goes into the out parameter, which is overwritten even when nothing matches.
    fdmcnt->nom_cuenta(QStringLiteral("110505"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("Caja general"));
    fdmcnt->nom_cuenta_niif(QStringLiteral("11050502"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("Caja general Medellín"));
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // Missing, quoted, wildcard, blank-padded: no account and no message.
    for (const QString &codigo : {QStringLiteral("110598"), QStringLiteral("11'05"),
                                  QStringLiteral("1105%"), QStringLiteral("110505 "), QString()}) {
        SCOPED_TRACE(codigo.toStdString());
        nombre = QStringLiteral("basura");
        fdmcnt->nom_cuenta(codigo, nombre);
        EXPECT_TRUE(nombre.isEmpty());
    }
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // A code one character longer than the column is not its 20-character prefix.
    const QString largo(20, u'9');
    sql(QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES (:c, 'Larga')"),
        {{QStringLiteral("c"), largo}});
    fdmcnt->nom_cuenta(largo, nombre);
    EXPECT_EQ(nombre, QStringLiteral("Larga"));
    fdmcnt->nom_cuenta(largo + u'9', nombre);
    EXPECT_TRUE(nombre.isEmpty());

    // An inactive account returns no name and shows one message naming it, unlike a missing one.
    fdmcnt->nom_cuenta(QStringLiteral("133099"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("La cuenta 133099 está inactiva.")});

    mensajes.limpiar();
    sql(QStringLiteral("UPDATE CUENTAS_NIIF SET CUEN_ACTIVA = 'N' WHERE CUEN_COD = '110515'"));
    fdmcnt->nom_cuenta_niif(QStringLiteral("110515"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("La cuenta NIIF 110515 está inactiva.")});
}

// On insert the database turns a NULL or empty CUEN_ACTIVA and CUEN_AFECTABLE into S. On update a
// NULL keeps the stored value, so the N set first survives the renaming.
TEST_F(Validacion, CuentaNuevaSaleActiva)
{
    // The account windows leave both flags empty; the database completes them.
    sql(QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_ACTIVA, CUEN_AFECTABLE) "
                       "VALUES ('11050503', 'Caja general Cali', NULL, '')"));
    sql(QStringLiteral("INSERT INTO CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_ACTIVA) "
                       "VALUES ('11050503', 'Caja general Cali', NULL)"));
    for (const QString &tabla : {QStringLiteral("CUENTAS"), QStringLiteral("CUENTAS_NIIF")}) {
        SCOPED_TRACE(tabla.toStdString());
        const QVariant flags =
            escalar(QStringLiteral("SELECT CUEN_ACTIVA || CUEN_AFECTABLE FROM ") + tabla +
                    QStringLiteral(" WHERE CUEN_COD = '11050503'"));
        EXPECT_EQ(flags.toString(), QStringLiteral("SS"));
    }
    // An edit that leaves them empty keeps what the account had.
    sql(QStringLiteral("UPDATE CUENTAS SET CUEN_ACTIVA = 'N' WHERE CUEN_COD = '11050503'"));
    sql(QStringLiteral("UPDATE CUENTAS SET CUEN_ACTIVA = NULL, CUEN_NOM = 'Caja Cali' "
                       "WHERE CUEN_COD = '11050503'"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT CUEN_ACTIVA FROM CUENTAS WHERE CUEN_COD = '11050503'"))
                  .toString(),
              QStringLiteral("N"));
}

// The parent is the longest level length shorter than the code in the 1-2-4-6-8 structure. A
// 7-character code therefore gives its 6-character prefix, a 30-character code its first 8, and a
// one-character or empty code gives nothing.
TEST_F(Validacion, PadreSegunLongitudesDeNivel)
{
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("11050501"), QStringLiteral("110505")},
        {QStringLiteral("110505"), QStringLiteral("1105")},
        {QStringLiteral("1105"), QStringLiteral("11")},
        {QStringLiteral("11"), QStringLiteral("1")},
        {QStringLiteral("1"), QString()},
        {QString(), QString()},
        {QStringLiteral("1105055"), QStringLiteral("110505")}, // no level: the nearest shorter one
        {QString(30, u'7'), QStringLiteral("77777777")},
    };
    for (const auto &[codigo, esperado] : casos) {
        SCOPED_TRACE(codigo.toStdString());
        QString padre = QStringLiteral("basura");
        fdmcnt->padre(codigo, padre);
        EXPECT_EQ(padre, esperado);
    }
}

TEST_F(Validacion, CentrosYSubcentros)
{
    QString nombre;
    fdmcnt->nom_centro(QStringLiteral("02"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("Ventas"));
    fdmcnt->nom_subcentro(QStringLiteral("02"), QStringLiteral("02"), nombre);
    EXPECT_EQ(nombre, QStringLiteral("Ventas Medellín"));
    EXPECT_TRUE(fdmcnt->valide_centro(QStringLiteral("01"), QStringLiteral("03")));
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // A centre code with a quote is simply not found, with one not-found message.
    fdmcnt->nom_centro(QStringLiteral("0'9"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Proyecto no encontrado.")});

    // Sub-centre 03 exists, but under cost centres 01, 02 and 03, not 04.
    mensajes.limpiar();
    fdmcnt->nom_subcentro(QStringLiteral("04"), QStringLiteral("03"), nombre);
    EXPECT_TRUE(nombre.isEmpty());
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Centro de costos no encontrado.")});

    // Each pair is invalid for a different reason: wrong centre, a wildcard, a trailing blank, or
    // an over-long code. Each one gives false and exactly one message.
    for (const auto &[proyecto, centro] : {std::pair{QStringLiteral("04"), QStringLiteral("03")},
                                           std::pair{QStringLiteral("01"), QStringLiteral("%")},
                                           std::pair{QStringLiteral("01 "), QStringLiteral("03")},
                                           std::pair{QStringLiteral("01"), QString(200, u'0')}}) {
        SCOPED_TRACE((proyecto + u'/' + centro).toStdString());
        mensajes.limpiar();
        EXPECT_FALSE(fdmcnt->valide_centro(proyecto, centro));
        EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Proyecto-Centro no encontrado.")});
    }
}

TEST_F(Validacion, DescripcionDeActivo)
{
    QString descripcion = QStringLiteral("basura");
    // An exact code fills the description; an empty, unknown or quoted code clears it, and no
    // message is shown either way.
    fdmcnt->desc_activo(QStringLiteral("AF-0003"), descripcion);
    EXPECT_EQ(descripcion, QStringLiteral("Camioneta de reparto Chevrolet NHR placa KLM-482"));
    for (const QString &codigo :
         {QString(), QStringLiteral("AF-9999"), QStringLiteral("AF-'0003")}) {
        descripcion = QStringLiteral("basura");
        fdmcnt->desc_activo(codigo, descripcion);
        EXPECT_TRUE(descripcion.isEmpty());
    }
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

TEST_F(Validacion, ExisteComprobanteCompletaElNumero)
{
    comprobante(41, QStringLiteral("000007"));
    // The short number 7 finds the voucher stored as 000007 and records its ENCO_CONSEC, 41, as
    // text.
    EXPECT_TRUE(fdmcnt->existe_ComContable(QStringLiteral("NCO"), QStringLiteral("BOG"),
                                           QStringLiteral("7")));
    EXPECT_EQ(fdmcnt->consecutivo_comprobante, QStringLiteral("41"));

    // A miss clears consecutivo_comprobante; a seven-digit number is not shortened to find 000007.
    EXPECT_FALSE(fdmcnt->existe_ComContable(QStringLiteral("NCO"), QStringLiteral("MED"),
                                            QStringLiteral("7")));
    EXPECT_TRUE(fdmcnt->consecutivo_comprobante.isEmpty());
    EXPECT_FALSE(fdmcnt->existe_ComContable(QStringLiteral("NCO"), QStringLiteral("BOG"),
                                            QStringLiteral("0000007")));

    // No number, no question to the database: the field is left as it was.
    fdmcnt->consecutivo_comprobante = QStringLiteral("99");
    EXPECT_FALSE(
        fdmcnt->existe_ComContable(QStringLiteral("NCO"), QStringLiteral("BOG"), QString()));
    EXPECT_EQ(fdmcnt->consecutivo_comprobante, QStringLiteral("99"));
}

TEST_F(Validacion, NumeroTomadoAvanzaElPrefijo)
{
    const QString t = QStringLiteral("NCO"), p = QStringLiteral("BOG");
    comprobante(41, QStringLiteral("000007"));
    comprobante(42, QStringLiteral("000008"));
    comprobante(43, QStringLiteral("000010"));
    // The same numbers under another prefix must not move this one.
    comprobante(44, QStringLiteral("000009"), QStringLiteral("20260105"), t, QStringLiteral("MED"));
    // Saving moves the counters past the saved numbers; start both from the beginning.
    entorno->sqlCompania(QStringLiteral("UPDATE PREFIJOS_CONTA SET PREF_NUMERO = '000001' "
                                        "WHERE TICO_COD = 'NCO' AND PRCO_PREF IN ('BOG', 'MED')"));

    // A free number is taken as it is.
    QString campo = QStringLiteral("000006");
    // When the checked number is free, the field keeps it and the counter does not move.
    EXPECT_TRUE(fdmcnt->valide_NumComConta(t, p, QStringLiteral("000006"), campo));
    EXPECT_EQ(campo, QStringLiteral("000006"));
    EXPECT_EQ(numeroPrefijo(t, p), QStringLiteral("000001"));

    // The proposed number was used meanwhile: 000008 is written, found used, then
    // 000009, which is free.
    campo = QStringLiteral("000007");
    fdmcnt->consecutivo_comprobante = QStringLiteral("99");
    // The field ends as 000009 and the BOG counter is written as 000009. The MED counter stays at
    // 000001, although MED uses 000009, and the previous consecutivo is cleared without any
    // message.
    EXPECT_TRUE(fdmcnt->valide_NumComConta(t, p, QStringLiteral("000007"), campo));
    EXPECT_EQ(campo, QStringLiteral("000009"));
    EXPECT_EQ(numeroPrefijo(t, p), QStringLiteral("000009"));
    EXPECT_EQ(numeroPrefijo(t, QStringLiteral("MED")), QStringLiteral("000001"));
    EXPECT_TRUE(fdmcnt->consecutivo_comprobante.isEmpty());
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // With an empty field the call still answers true and leaves the field empty.
    campo.clear();
    EXPECT_TRUE(fdmcnt->valide_NumComConta(t, p, QStringLiteral("000007"), campo));
    EXPECT_TRUE(campo.isEmpty());
}

TEST_F(Validacion, NumeroDeOtroComprobantePreguntaSiConsultarlo)
{
    const QString t = QStringLiteral("NCO"), p = QStringLiteral("BOG");
    comprobante(41, QStringLiteral("000003"));
    const QString contador = numeroPrefijo(t, p);
    const QString pregunta =
        QStringLiteral("Comprobante 000003 previamente registrado. Consultar?");

    QString campo = QStringLiteral("000003");
    mensajes.responder(Mensajes::Respuesta::Si);
    // The field holds a number already saved, so the user is asked whether to look at that
    // voucher. Yes answers true and records voucher 41.
    EXPECT_TRUE(fdmcnt->valide_NumComConta(t, p, QStringLiteral("000010"), campo));
    EXPECT_EQ(fdmcnt->consecutivo_comprobante, QStringLiteral("41"));
    EXPECT_EQ(mensajes.textos(), QStringList{pregunta});

    mensajes.limpiar();
    mensajes.responder(Mensajes::Respuesta::No);
    // No answers false and clears consecutivo_comprobante; the field is left for the caller to
    // empty.
    EXPECT_FALSE(fdmcnt->valide_NumComConta(t, p, QStringLiteral("000010"), campo));
    EXPECT_TRUE(fdmcnt->consecutivo_comprobante.isEmpty());
    EXPECT_EQ(mensajes.textos(), QStringList{pregunta});
    // Emptying the number is voucher entry's own step.
    EXPECT_EQ(campo, QStringLiteral("000003"));
    EXPECT_EQ(numeroPrefijo(t, p), contador); // a question never moves the counter
}

TEST_F(Validacion, SaldoDeCuentaYSubcuentasAlIniciarElDia)
{
    // Vouchers 1 and 2 are dated the 5th and 10th of January 2026. Voucher 3 falls in the 2025
    // adjustments period, and voucher 0 stands for an unfinished save.
    comprobante(1, QStringLiteral("000001"), QStringLiteral("20260105"));
    linea(1, 1, QStringLiteral("11050501"), 100000000, 0);
    linea(1, 2, QStringLiteral("310505"), 0, 100000000);
    comprobante(2, QStringLiteral("000002"), QStringLiteral("20260110"));
    linea(2, 1, QStringLiteral("11050502"), 25000050, 0);
    linea(2, 2, QStringLiteral("11050501"), 0, 30000025);
    linea(2, 3, QStringLiteral("110515"), 5000025, 0);
    comprobante(3, QStringLiteral("000003"), QStringLiteral("20251305")); // adjustments of 2025
    linea(3, 1, QStringLiteral("11050501"), 700, 0);
    // A voucher whose save never finished does not count.
    comprobante(0, QStringLiteral("000004"), QStringLiteral("20260102"));
    linea(0, 1, QStringLiteral("11050501"), 999999, 0);

    // Each case is an account prefix, the day whose opening balance is asked for, and the expected
    // balance in cents, debits minus credits.
    struct Caso
    {
        const char *cuenta, *fecha;
        qint64 centavos;
    } casos[] = {
        {"1105", "20260110", 100000700}, // the 10th is not counted yet
        {"1105", "20260111", 100000700 + 25000050 - 30000025 + 5000025},
        {"110505", "20260111", 100000700 + 25000050 - 30000025},
        {"11050502", "20260111", 25000050},
        {"11050501", "20260101", 700}, // the adjustments period comes before January
        {"1", "20260111", 100000700 + 25000050 - 30000025 + 5000025},
        {"110510", "20260111", 0},
        {"11'05", "20260111", 0},
        {"", "20260111", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " " + c.fecha);
        EXPECT_EQ(fdmcnt->saldo_cuenta(QString::fromUtf8(c.cuenta), QString::fromUtf8(c.fecha)),
                  Money::fromCents(c.centavos));
    }
}

} // namespace
