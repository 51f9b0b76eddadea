/*
 * Tests period arithmetic where month indexes 0–11 are January to December, 12 is the adjustments
 * period and 13 is the closing period. Periodo::siguiente and Periodo::anterior return a
 * PasoPeriodo with the new index, a year change and a beep flag for a refused step.
 * Periodo::componer builds date text, clamping the day to the period's last day with a beep. The
 * ModuloPeriodo fixture drives fdmcnt's working year and month, checking the values both in memory
 * and as stored on the user's USUARIO row.
 */
#include "impresion.h"

#include "data/comando.h"
#include "data/db.h"
#include "data/periodo.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"

namespace {

struct CasoAnterior
{
    // Working year and index, then the configured start year and start index.
    int ano, mes, anoInicio, mesInicio;
    // Expected index after the step, and the change of year: -1 or 0 here.
    int mesEsperado, cambioAno;
    // True when the step is refused and only beeps.
    bool pitido;
};

TEST(Periodo, PasosAdelanteYAtras)
{
    // December, adjustments, January of the next year; the closing period also
    // moves on to January.
    const int adelante[][3] = {{0, 1, 0}, {10, 11, 0}, {11, 12, 0}, {12, 0, 1}, {13, 0, 1}};
    for (const auto &c : adelante) {
        SCOPED_TRACE(c[0]);
        const PasoPeriodo p = Periodo::siguiente(c[0]);
        EXPECT_EQ(p.mes, c[1]);
        EXPECT_EQ(p.cambioAno, c[2]);
        EXPECT_FALSE(p.pitido);
    }

    // A step back stops at the start period; a year before the start year is not checked against
    // it.
    const CasoAnterior atras[] = {
        {2015, 0, 2014, 2, 12, -1, false}, // January back to the previous adjustments
        {2015, 13, 2014, 2, 12, 0, false}, // closing back to adjustments, same year
        {2015, 5, 2014, 2, 4, 0, false},
        {2014, 3, 2014, 2, 2, 0, false},   // down to the first period
        {2014, 2, 2014, 2, 2, 0, true},    // not before it
        {2014, 0, 2014, 0, 0, 0, true},    // nor before January of the first year
        {2013, 12, 2014, 2, 11, 0, false}, // a year before the start moves within it
    };
    for (const CasoAnterior &c : atras) {
        SCOPED_TRACE(testing::Message() << c.ano << "/" << c.mes);
        const PasoPeriodo p = Periodo::anterior(c.ano, c.mes, c.anoInicio, c.mesInicio);
        EXPECT_EQ(p.mes, c.mesEsperado);
        EXPECT_EQ(p.cambioAno, c.cambioAno);
        EXPECT_EQ(p.pitido, c.pitido);
    }
}

struct CasoFecha
{
    const char *ano;
    // `mes` is the index, so 1 is February and prints as "02"; a `dia` past the period's end is
    // clamped.
    int mes, dia;
    const char *separador;
    const char *texto;
    // Expected beep when the day was clamped.
    bool pitido;
};

TEST(Periodo, ComponeFechasDelPeriodo)
{
    // Day 0 passes unchanged and without a beep ("20150100"); index 12 prints as month 13 and 13
    // as month 14.
    const CasoFecha casos[] = {
        {"2016", 1, 31, "", "20160229", true}, // leap February
        {"2015", 1, 31, "", "20150228", true},
        {"1900", 1, 29, "", "19000229", false}, // every year divisible by 4 is leap
        {"2100", 1, 30, "", "21000229", true},
        {"2015", 3, 31, "", "20150430", true},
        {"2015", 3, 30, "", "20150430", false},
        {"2015", 0, 0, "", "20150100", false},
        {"2015", 12, 5, "", "20151305", false}, // adjustments period
        {"2015", 12, 32, "", "20151331", true},
        {"2015", 13, 5, "", "20151405", false}, // closing period, ends on the 31st
        {"2015", 13, 40, "", "20151431", true},
        {"2015", 2, 7, "/", "2015/03/07", false},
        {"2015", 13, 31, "/", "2015/14/31", false},
    };
    for (const CasoFecha &c : casos) {
        SCOPED_TRACE(c.texto);
        const FechaPeriodo f = Periodo::componer(QString::fromUtf8(c.ano), c.mes, c.dia,
                                                 QString::fromUtf8(c.separador));
        EXPECT_EQ(f.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.pitido, c.pitido);
    }
    // Index 14 is past the closing period and throws.
    EXPECT_THROW(Periodo::componer(QStringLiteral("2015"), 14, 1, u""), std::out_of_range);
}

const QString kUsuario = QStringLiteral("CONTADOR");

// The working period of `fdmcnt`, stored on the demo accountant's USUARIO row.
class ModuloPeriodo : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        fdm->cargue_configuracion();
        // Sets the user whose USUARIO row stores the working period, the same row guardado()
        // reads.
        fdm->codigo_usuario = kUsuario;
    }

    // The configuration holds a 1-based month as text; reloading it makes fdm see the new start
    // period.
    void inicio(const QString &ano, const QString &mes)
    {
        for (const auto &[propiedad, valor] : {std::pair{QStringLiteral("AÑO DE INICIO"), ano},
                                               {QStringLiteral("MES DE INICIO"), mes}})
            Db::exec(entorno->compania(),
                     QStringLiteral("UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, "
                                    "CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                    "VALUES (:m, :c, :p, :v)"),
                     {{QStringLiteral("m"), QStringLiteral("CONTABILIDAD")},
                      {QStringLiteral("c"), QStringLiteral("GENERAL")},
                      {QStringLiteral("p"), propiedad},
                      {QStringLiteral("v"), valor}});
        fdm->cargue_configuracion();
    }

    // Sets only the in-memory period and stores nothing, so guardado() shows what the moves
    // themselves wrote.
    void trabajar(const QString &ano, int mes)
    {
        fdmcnt->ano_trabajo = ano;
        fdmcnt->mes_trabajo = mes;
    }

    // Writes the stored period directly, so a later check can tell whether mes_menos stored a new
    // one.
    void guardar(const QString &ano, int mes)
    {
        Db::exec(entorno->compania(),
                 QStringLiteral("UPDATE USUARIO SET USER_ANOCNT = :a, USER_PERCNT = :m "
                                "WHERE USER_COD = :u"),
                 {{QStringLiteral("a"), ano},
                  {QStringLiteral("m"), mes},
                  {QStringLiteral("u"), kUsuario}});
    }

    // Year and index as the next login will read them.
    std::pair<QString, int> guardado()
    {
        // With no matching row, value(0) is an empty map, giving "" and 0.
        const QVariantMap fila =
            Comando(entorno->compania())
                .consultar(QStringLiteral("SELECT USER_ANOCNT, USER_PERCNT FROM USUARIO "
                                          "WHERE USER_COD = :u"),
                           {{QStringLiteral("u"), kUsuario}})
                .value(0);
        return {fila.value(QStringLiteral("USER_ANOCNT")).toString(),
                fila.value(QStringLiteral("USER_PERCNT")).toInt()};
    }

    std::pair<QString, int> enMemoria() const { return {fdmcnt->ano_trabajo, fdmcnt->mes_trabajo}; }
};

// 11 → 12 stays in 2025; 12 → 0 moves to 2026; back again returns to 2025/12. Each step is stored
// at once.
TEST_F(ModuloPeriodo, MesMasYMesMenosCruzanElAnoPorAjustes)
{
    trabajar(QStringLiteral("2025"), 11);
    fdmcnt->mes_mas();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2025"), 12));
    EXPECT_EQ(guardado(), enMemoria());
    fdmcnt->mes_mas();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2026"), 0));
    EXPECT_EQ(guardado(), enMemoria());
    fdmcnt->mes_menos();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2025"), 12));
    EXPECT_EQ(guardado(), enMemoria());

    trabajar(QStringLiteral("2026"), 13);
    fdmcnt->mes_menos();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2026"), 12));
    EXPECT_EQ(mensajes.pitidos, 0);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

TEST_F(ModuloPeriodo, MesMenosSeDetieneEnElPeriodoInicial)
{
    // Configured month "3" becomes index 2.
    inicio(QStringLiteral("2014"), QStringLiteral("3"));
    EXPECT_EQ(fdmcnt->ano_inicio(), 2014);
    EXPECT_EQ(fdmcnt->mes_inicio(), 2);

    trabajar(QStringLiteral("2014"), 3);
    fdmcnt->mes_menos();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2014"), 2));
    EXPECT_EQ(mensajes.pitidos, 0);

    // The refused step beeps and still stores the period.
    guardar(QStringLiteral("2026"), 11);
    fdmcnt->mes_menos();
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2014"), 2));
    EXPECT_EQ(mensajes.pitidos, 1);
    EXPECT_EQ(guardado(), enMemoria());
}

TEST_F(ModuloPeriodo, SinPeriodoInicialConfiguradoNoSeMueve)
{
    // Without a start year, mes_menos shows a message and then throws while reading an empty
    // integer.
    Db::exec(entorno->compania(),
             QStringLiteral("DELETE FROM CONFIGURACION WHERE CONF_PROPIEDAD = :p"),
             {{QStringLiteral("p"), QStringLiteral("AÑO DE INICIO")}});
    fdm->cargue_configuracion();
    trabajar(QStringLiteral("2026"), 5);
    try {
        fdmcnt->mes_menos();
        FAIL() << "mes_menos sin año de inicio";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'' no es un valor entero válido"));
    }
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("No se encontró la configuración AÑO DE INICIO")});
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2026"), 5));
    // The row still holds 2026/11, so the failed step stored nothing.
    EXPECT_EQ(guardado(), std::pair(QStringLiteral("2026"), 11));

    // In the first year the first month is needed too.
    inicio(QStringLiteral("2014"), QString());
    trabajar(QStringLiteral("2014"), 5);
    EXPECT_THROW(fdmcnt->mes_menos(), std::runtime_error);
    EXPECT_EQ(enMemoria(), std::pair(QStringLiteral("2014"), 5));
}

TEST_F(ModuloPeriodo, FechasYUltimoDiaDelPeriodoDeTrabajo)
{
    QString texto;
    trabajar(QStringLiteral("2028"), 1);
    // Index 1 in 2028 is February; day 31 is clamped to 29, with a beep.
    fdmcnt->compone_fecha(31, texto);
    EXPECT_EQ(texto, QStringLiteral("20280229"));
    EXPECT_EQ(mensajes.pitidos, 1);
    fdmcnt->ultimo_dia_mes(texto);
    EXPECT_EQ(texto, QStringLiteral("29"));

    trabajar(QStringLiteral("2015"), 2);
    // The admin form separates the parts with "/".
    fdmcnt->compone_fecha_admin(7, texto);
    EXPECT_EQ(texto, QStringLiteral("2015/03/07"));

    trabajar(QStringLiteral("2015"), 13);
    // Day 45 in the closing period is clamped to 31, the second beep of the test.
    fdmcnt->compone_fecha_admin(45, texto);
    EXPECT_EQ(texto, QStringLiteral("2015/14/31"));
    EXPECT_EQ(mensajes.pitidos, 2);
    // The closing period has no month of its own: the caller's text stays.
    texto = QStringLiteral("sin cambio");
    fdmcnt->ultimo_dia_mes(texto);
    EXPECT_EQ(texto, QStringLiteral("sin cambio"));
}

} // namespace
