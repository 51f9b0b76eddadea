/*
 * Tests ClientDataSet against a real company database built by EntornoPrueba, reached through the
 * Tfdm::kKelvara connection. Rows arrive in packets, each one wrapped by the antesDeTraer and
 * despuesDeTraer hooks, and localizar fetches further packets until it finds a row or reads to the
 * end. fijar, agregar and borrar only record changes with a per-row estado; aplicar writes them in
 * one transaction, and on a database refusal writes nothing, keeps every pending change, calls
 * alFallar once with Firebird's text and sets ultimoError. The static aplicar over several
 * datasets shares that transaction, so a refusal in one leaves the others unwritten too. enBase
 * reads what the database really holds on a separate connection.
 */
#include "impresion.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/db.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "support/entornoprueba.h"

#include <functional>

namespace {

// Ten rows (ID 1..10, "Fila n", n x 10,01) in a scratch table of the company
// database, and `fdm` connected to it.
class ConjuntoDatos : public PruebaConBase
{
protected:
    // Row i gets i x 1001 cents, so ID 9 holds 90,09; the datasets read through the connection
    // opened last, not through entorno->compania().
    void SetUp() override
    {
        PruebaConBase::SetUp();
        entorno->sqlCompania(
            QStringLiteral("CREATE TABLE PRUEBA_FILAS (ID INTEGER NOT NULL PRIMARY KEY, "
                           "NOMBRE VARCHAR(30) NOT NULL, VALOR NUMERIC(15,2))"));
        for (int i = 1; i <= 10; ++i)
            Db::exec(
                entorno->compania(),
                QStringLiteral(
                    "INSERT INTO PRUEBA_FILAS (ID, NOMBRE, VALOR) VALUES (:id, :nombre, :valor)"),
                {{QStringLiteral("id"), i},
                 {QStringLiteral("nombre"), QStringLiteral("Fila %1").arg(i)},
                 {QStringLiteral("valor"), QVariant::fromValue(Money::fromCents(i * 1001))}});
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    }

    // Without a packet size (-1) the whole result comes with open; ORDER BY ID keeps row index i
    // on ID i + 1 until changes are made.
    static void preparar(ClientDataSet &ds, int paquete = -1)
    {
        ds.setConexion(Tfdm::kKelvara);
        ds.setCommandText(QStringLiteral("SELECT ID, NOMBRE, VALOR FROM PRUEBA_FILAS ORDER BY ID"));
        ds.setTabla(QStringLiteral("PRUEBA_FILAS"));
        ds.setPacketRecords(paquete);
    }

    // "id|nombre|valor" of every row as the database holds it, read on a
    // connection of its own.
    QStringList enBase()
    {
        QStringList r;
        const auto filas = Comando(entorno->compania())
                               .consultar(QStringLiteral(
                                   "SELECT ID, NOMBRE, VALOR FROM PRUEBA_FILAS ORDER BY ID"));
        // A NULL VALOR shows as "null", so rows inserted without a value, such as
        // "20|Veinte|null", can be compared as text.
        for (const auto &f : filas)
            r << QStringLiteral("%1|%2|%3")
                     .arg(f.value(QStringLiteral("ID")).toInt())
                     .arg(f.value(QStringLiteral("NOMBRE")).toString(),
                          f.value(QStringLiteral("VALOR")).isNull()
                              ? QStringLiteral("null")
                              : f.value(QStringLiteral("VALOR")).value<Money>().toString());
        return r;
    }

    // Uses the same Money formatting as enBase, e.g. "3|Fila 3|30,03", so both lists compare
    // directly.
    static QStringList filasIniciales()
    {
        QStringList r;
        for (int i = 1; i <= 10; ++i)
            r << QStringLiteral("%1|Fila %1|%2").arg(i).arg(Money::fromCents(i * 1001).toString());
        return r;
    }
};

TEST_F(ConjuntoDatos, TraePorPaquetesYLlamaLosGanchosUnaVezPorPaquete)
{
    ClientDataSet ds;
    preparar(ds, 3);
    // Each hook records the row count it sees: the antes hook the count before a packet, the
    // despues hook the count after it.
    QStringList eventos;
    ds.antesDeTraer = [&](ClientDataSet &c) {
        eventos << QStringLiteral("antes %1").arg(c.count());
    };
    ds.despuesDeTraer = [&](ClientDataSet &c) {
        eventos << QStringLiteral("despues %1").arg(c.count());
    };

    // Opening with packets of 3 reads only the first packet and runs each hook once.
    ds.open();
    EXPECT_EQ(ds.count(), 3);
    EXPECT_FALSE(ds.todoTraido());
    EXPECT_EQ(eventos, QStringList({"antes 0", "despues 3"}));

    EXPECT_TRUE(ds.fetchMore());
    EXPECT_EQ(ds.count(), 6);
    EXPECT_TRUE(ds.fetchMore());
    EXPECT_EQ(ds.count(), 9);
    EXPECT_FALSE(ds.todoTraido());
    // Ten rows in packets of 3 arrive as 3, 6, 9 and 10; the last call still adds the tenth row
    // but returns false because the packet came short.
    EXPECT_FALSE(ds.fetchMore()); // the last, short packet
    EXPECT_EQ(ds.count(), 10);
    EXPECT_TRUE(ds.todoTraido());
    EXPECT_EQ(eventos, QStringList({"antes 0", "despues 3", "antes 3", "despues 6", "antes 6",
                                    "despues 9", "antes 9", "despues 10"}));

    // Nothing left: no packet, no hooks.
    EXPECT_FALSE(ds.fetchMore());
    // A fetchMore with nothing left ran no hook, so the list still holds eight events.
    EXPECT_EQ(eventos.size(), 8);
    for (int i = 0; i < ds.count(); ++i) {
        EXPECT_EQ(ds.valor(i, QStringLiteral("ID")).toInt(), i + 1);
        // The lowercase "valor" still finds the VALOR column.
        EXPECT_EQ(ds.valor(i, QStringLiteral("valor")).value<Money>(),
                  Money::fromCents((i + 1) * 1001));
    }

    // Reopening starts from the first packet again.
    eventos.clear();
    // refresh drops the fetched rows and reopens, so only the first packet and its two hooks come
    // back.
    ds.refresh();
    EXPECT_EQ(ds.count(), 3);
    EXPECT_EQ(eventos, QStringList({"antes 0", "despues 3"}));

    // Without a packet size everything comes with the opening.
    ClientDataSet todo;
    preparar(todo);
    todo.open();
    EXPECT_EQ(todo.count(), 10);
    EXPECT_TRUE(todo.todoTraido());
}

TEST_F(ConjuntoDatos, LocalizarTraeLosPaquetesQueFaltan)
{
    ClientDataSet ds;
    preparar(ds, 3);
    ds.open();
    ASSERT_EQ(ds.count(), 3);

    // ID 8 lies in the third packet at index 7; localizar fetches packets until it appears, so at
    // least 8 rows are loaded but not all 10.
    EXPECT_EQ(ds.localizar({QStringLiteral("ID")}, {8}), 7);
    EXPECT_GE(ds.count(), 8);
    EXPECT_FALSE(ds.todoTraido()); // no further than needed
    EXPECT_EQ(ds.localizar({QStringLiteral("ID"), QStringLiteral("NOMBRE")},
                           {5, QStringLiteral("Fila 5")}),
              4);
    // "Fila 10" is in the last packet, at index 9.
    EXPECT_EQ(ds.localizar({QStringLiteral("NOMBRE")}, {QStringLiteral("Fila 10")}), 9);

    // Every field must match; a miss reads to the end.
    ClientDataSet otro;
    preparar(otro, 3);
    otro.open();
    // No row holds both values, so the search reads every packet before returning -1.
    EXPECT_EQ(otro.localizar({QStringLiteral("ID"), QStringLiteral("NOMBRE")},
                             {5, QStringLiteral("Fila 6")}),
              -1);
    EXPECT_TRUE(otro.todoTraido());
    EXPECT_EQ(otro.count(), 10);
    // Text comparison is case-sensitive: "fila 5" does not match "Fila 5".
    EXPECT_EQ(otro.localizar({QStringLiteral("NOMBRE")}, {QStringLiteral("fila 5")}), -1);
}

TEST_F(ConjuntoDatos, LocalizarPorUnMonto)
{
    ClientDataSet ds;
    preparar(ds, 3);
    ds.open();
    // 9 x 10,01 = 90,09, in the third packet.
    EXPECT_EQ(
        ds.localizar({QStringLiteral("VALOR")}, {QVariant::fromValue(Money::fromCents(9009))}), 8);
    // One cent more, 90,10, matches nothing, so amounts are compared exactly.
    EXPECT_EQ(
        ds.localizar({QStringLiteral("VALOR")}, {QVariant::fromValue(Money::fromCents(9010))}), -1);
}

TEST_F(ConjuntoDatos, AplicarEscribeAltasCambiosYBajas)
{
    ClientDataSet ds;
    preparar(ds, 4);
    ds.open();

    // With packets of 4, ID 5 is only reached by localizar fetching the second packet.
    const int tercera = ds.localizar({QStringLiteral("ID")}, {3});
    ds.fijar(tercera, QStringLiteral("NOMBRE"), QStringLiteral("Tercera"));
    ds.fijar(tercera, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(115)));
    // A new key for row 5: the statement finds the row by the key it was read with.
    ds.fijar(ds.localizar({QStringLiteral("ID")}, {5}), QStringLiteral("ID"), 50);
    ds.borrar(ds.localizar({QStringLiteral("ID")}, {4}));
    const int nueva = ds.agregar();
    ds.fijar(nueva, QStringLiteral("ID"), 11);
    ds.fijar(nueva, QStringLiteral("NOMBRE"), QStringLiteral("Once"));
    ds.fijar(nueva, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(7)));
    // Inserted and removed before the apply: never reaches the database.
    const int efimera = ds.agregar();
    ds.fijar(efimera, QStringLiteral("ID"), 12);
    ds.fijar(efimera, QStringLiteral("NOMBRE"), QStringLiteral("Efímera"));
    ds.borrar(efimera);

    // Unchanged rows report SinCambio, edited ones Modificado, added ones Insertado.
    EXPECT_TRUE(ds.hayCambios());
    EXPECT_EQ(ds.estado(tercera), ClientDataSet::Estado::Modificado);
    EXPECT_EQ(ds.estado(ds.localizar({QStringLiteral("ID")}, {11})),
              ClientDataSet::Estado::Insertado);
    EXPECT_EQ(ds.estado(0), ClientDataSet::Estado::SinCambio);
    EXPECT_EQ(enBase(), filasIniciales()); // nothing written before the apply

    // On failure, the driver's text of the last error is printed.
    ASSERT_TRUE(ds.aplicar()) << (ds.ultimoError() ? ds.ultimoError()->driverText().toStdString()
                                                   : "");
    EXPECT_FALSE(ds.hayCambios());
    // After a successful apply every remaining row is back to SinCambio.
    for (int i = 0; i < ds.count(); ++i)
        EXPECT_EQ(ds.estado(i), ClientDataSet::Estado::SinCambio) << i;

    // Index 2 is ID 3; removing indices 3 and 4 drops IDs 4 and 5; ORDER BY ID puts 11 before 50,
    // and ID 50 keeps row 5's name and value.
    QStringList esperado = filasIniciales();
    esperado[2] = QStringLiteral("3|Tercera|1,15");
    esperado.remove(3, 2); // IDs 4 and 5
    esperado << QStringLiteral("11|Once|0,07") << QStringLiteral("50|Fila 5|50,05");
    EXPECT_EQ(enBase(), esperado);

    // Read again from the database, the dataset holds the same rows.
    ds.refresh();
    ds.fetchAll();
    ASSERT_EQ(ds.count(), 10);
    EXPECT_EQ(ds.texto(2, QStringLiteral("NOMBRE")), "Tercera");
    EXPECT_EQ(ds.valor(2, QStringLiteral("VALOR")).value<Money>(), Money::fromCents(115));
    EXPECT_EQ(ds.localizar({QStringLiteral("ID")}, {4}), -1);
    EXPECT_EQ(ds.texto(ds.localizar({QStringLiteral("ID")}, {50}), QStringLiteral("NOMBRE")),
              "Fila 5");
    EXPECT_EQ(ds.localizar({QStringLiteral("ID")}, {12}), -1);
}

// A refusal of the database in the middle of an apply. Before the refused
// statement a deletion and an update (and, when an insertion is refused, a good
// insertion) have already run inside the apply's transaction.
struct CasoRechazo
{
    const char *nombre;
    std::function<void(ClientDataSet &)> romper; // adds the statement Firebird refuses
    // Corrects the refused row so the second apply of the same pending changes goes through.
    std::function<void(ClientDataSet &)> arreglar;
    QStringList textoFirebird; // every piece must be in driverText()
    QString filaArreglada;     // as enBase() shows it after the second apply
};

// Lets gtest show the case name instead of the struct's raw bytes.
void PrintTo(const CasoRechazo &c, std::ostream *os)
{
    *os << c.nombre;
}

class AplicarRechazado : public ConjuntoDatos, public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(AplicarRechazado, NoEscribeNadaConservaLosCambiosYAvisaConElTextoDeFirebird)
{
    const CasoRechazo &caso = GetParam();
    ClientDataSet ds;
    // Without a packet size all ten rows are loaded, so localizar needs no fetching here.
    preparar(ds);
    ds.open();
    std::vector<DbError> errores;
    // The hook must receive the dataset whose apply failed.
    ds.alFallar = [&](ClientDataSet &c, const DbError &e) {
        EXPECT_EQ(&c, &ds);
        errores.push_back(e);
    };

    // These three changes run before the broken statement, so the rollback must undo them.
    ds.borrar(ds.localizar({QStringLiteral("ID")}, {2}));
    ds.fijar(ds.localizar({QStringLiteral("ID")}, {3}), QStringLiteral("NOMBRE"),
             QStringLiteral("Cambiada"));
    const int veinte = ds.agregar();
    ds.fijar(veinte, QStringLiteral("ID"), 20);
    ds.fijar(veinte, QStringLiteral("NOMBRE"), QStringLiteral("Veinte"));
    caso.romper(ds);
    // Row count after the breaking change, to check the failed apply neither adds nor drops rows.
    const int filas = ds.count();

    EXPECT_FALSE(ds.aplicar());

    // Nothing was written: not the deletion, the update nor the good insertion.
    EXPECT_EQ(enBase(), filasIniciales());
    // Every change is still pending, as it was.
    EXPECT_TRUE(ds.hayCambios());
    EXPECT_EQ(ds.count(), filas);
    // The pending deletion of ID 2 still hides the row from the dataset.
    EXPECT_EQ(ds.localizar({QStringLiteral("ID")}, {2}), -1);
    const int tres = ds.localizar({QStringLiteral("ID")}, {3});
    EXPECT_EQ(ds.estado(tres), ClientDataSet::Estado::Modificado);
    EXPECT_EQ(ds.texto(tres, QStringLiteral("NOMBRE")), "Cambiada");
    EXPECT_EQ(ds.estado(ds.localizar({QStringLiteral("ID")}, {20})),
              ClientDataSet::Estado::Insertado);
    // The hook got Firebird's own words.
    ASSERT_EQ(errores.size(), 1u);
    for (const QString &pieza : caso.textoFirebird)
        EXPECT_TRUE(errores[0].driverText().contains(pieza, Qt::CaseInsensitive))
            << errores[0].driverText().toStdString() << " sin " << pieza.toStdString();
    // The error also carries the statement that failed, which names the table.
    EXPECT_TRUE(errores[0].sql().contains(QStringLiteral("PRUEBA_FILAS")))
        << errores[0].sql().toStdString();
    // ultimoError keeps the same error the hook was given.
    ASSERT_TRUE(ds.ultimoError().has_value());
    EXPECT_EQ(ds.ultimoError()->driverText(), errores[0].driverText());

    // Once the row is right, the same pending changes go through.
    caso.arreglar(ds);
    // The second apply re-sends every pending change; the hook is not called again and ultimoError
    // is cleared.
    ASSERT_TRUE(ds.aplicar()) << ds.ultimoError()->driverText().toStdString();
    EXPECT_EQ(errores.size(), 1u);
    EXPECT_FALSE(ds.ultimoError().has_value());
    EXPECT_FALSE(ds.hayCambios());
    QStringList escrito = enBase();
    EXPECT_FALSE(escrito.contains(QStringLiteral("2|Fila 2|20,02")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("3|Cambiada|30,03")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("20|Veinte|null")));
    EXPECT_TRUE(escrito.contains(caso.filaArreglada)) << escrito.join(u' ').toStdString();
}

// Index of the loaded row with that ID, or -1.
int filaDe(ClientDataSet &ds, int id)
{
    return ds.localizar({QStringLiteral("ID")}, {id});
}

// Three refusals: an insert repeating ID 1 (primary key), an insert without the NOT NULL NOMBRE,
// and an update setting NOMBRE to null. Two fixes use ds.count() - 1, the row romper added last;
// the third finds ID 9 again.
INSTANTIATE_TEST_SUITE_P(
    ClientDataSet, AplicarRechazado,
    ::testing::Values(
        CasoRechazo{"llave_duplicada",
                    [](ClientDataSet &ds) {
                        const int f = ds.agregar();
                        ds.fijar(f, QStringLiteral("ID"), 1);
                        ds.fijar(f, QStringLiteral("NOMBRE"), QStringLiteral("Duplicada"));
                    },
                    [](ClientDataSet &ds) { ds.fijar(ds.count() - 1, QStringLiteral("ID"), 21); },
                    {QStringLiteral("PRIMARY or UNIQUE KEY"), QStringLiteral("PRUEBA_FILAS")},
                    QStringLiteral("21|Duplicada|null")},
        CasoRechazo{"alta_sin_campo_requerido",
                    [](ClientDataSet &ds) {
                        const int f = ds.agregar();
                        ds.fijar(f, QStringLiteral("ID"), 21);
                        ds.fijar(f, QStringLiteral("VALOR"),
                                 QVariant::fromValue(Money::fromCents(1)));
                    },
                    [](ClientDataSet &ds) {
                        ds.fijar(ds.count() - 1, QStringLiteral("NOMBRE"),
                                 QStringLiteral("Veintiuno"));
                    },
                    {QStringLiteral("NOMBRE"), QStringLiteral("null")},
                    QStringLiteral("21|Veintiuno|0,01")},
        CasoRechazo{"cambio_que_vacia_un_campo_requerido",
                    [](ClientDataSet &ds) {
                        ds.fijar(filaDe(ds, 9), QStringLiteral("NOMBRE"), QVariant());
                    },
                    [](ClientDataSet &ds) {
                        ds.fijar(filaDe(ds, 9), QStringLiteral("NOMBRE"),
                                 QStringLiteral("Arreglada"));
                    },
                    {QStringLiteral("NOMBRE"), QStringLiteral("null")},
                    QStringLiteral("9|Arreglada|90,09")}),
    [](const ::testing::TestParamInfo<CasoRechazo> &i) { return std::string(i.param.nombre); });

// The update of row 3 finds no row once it is deleted elsewhere; the apply fails with that text
// and the earlier update of row 1 is rolled back.
TEST_F(ConjuntoDatos, UnaFilaBorradaPorOtroUsuarioRechazaElApply)
{
    ClientDataSet ds;
    preparar(ds);
    ds.open();
    ds.fijar(filaDe(ds, 1), QStringLiteral("NOMBRE"), QStringLiteral("Primera"));
    ds.fijar(filaDe(ds, 3), QStringLiteral("NOMBRE"), QStringLiteral("Tercera"));
    // Someone else removes row 3 meanwhile.
    Db::exec(entorno->compania(), QStringLiteral("DELETE FROM PRUEBA_FILAS WHERE ID = :id"),
             {{QStringLiteral("id"), 3}});

    EXPECT_FALSE(ds.aplicar());
    ASSERT_TRUE(ds.ultimoError().has_value());
    EXPECT_TRUE(ds.ultimoError()->driverText().contains(
        QStringLiteral("modificado o borrado por otro usuario")));
    QStringList esperado = filasIniciales();
    esperado.removeAt(2);
    EXPECT_EQ(enBase(), esperado); // row 1 kept its name too
    EXPECT_TRUE(ds.hayCambios());
}

// A voucher header and its lines, the lines tied to the header by a foreign key.
class CabeceraYLineas : public PruebaConBase
{
protected:
    // Both datasets share the :id parameter and the kelvara connection; each alFallar collects its
    // own driver texts, so a test can tell which dataset reported a refusal.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        entorno->sqlCompania(
            QStringLiteral("CREATE TABLE PRUEBA_CAB (ID INTEGER NOT NULL PRIMARY KEY, "
                           "DESCRIPCION VARCHAR(40))"));
        entorno->sqlCompania(QStringLiteral(
            "CREATE TABLE PRUEBA_LIN (CAB_ID INTEGER NOT NULL, LINEA INTEGER NOT NULL, "
            "VALOR NUMERIC(15,2) NOT NULL, CONSTRAINT PK_PRUEBA_LIN PRIMARY KEY (CAB_ID, LINEA), "
            "CONSTRAINT FK_PRUEBA_LIN_CAB FOREIGN KEY (CAB_ID) REFERENCES PRUEBA_CAB (ID))"));
        fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
        for (ClientDataSet *ds : {&cabecera, &lineas})
            ds->setConexion(Tfdm::kKelvara);
        cabecera.setCommandText(
            QStringLiteral("SELECT ID, DESCRIPCION FROM PRUEBA_CAB WHERE ID = :id"));
        cabecera.setTabla(QStringLiteral("PRUEBA_CAB"));
        lineas.setCommandText(QStringLiteral(
            "SELECT CAB_ID, LINEA, VALOR FROM PRUEBA_LIN WHERE CAB_ID = :id ORDER BY LINEA"));
        lineas.setTabla(QStringLiteral("PRUEBA_LIN"));
        cabecera.alFallar = [this](ClientDataSet &, const DbError &e) {
            fallosCabecera << e.driverText();
        };
        lineas.alFallar = [this](ClientDataSet &, const DbError &e) {
            fallosLineas << e.driverText();
        };
    }

    // Both datasets are closed before the base fixture tears down.
    void TearDown() override
    {
        cabecera.close();
        lineas.close();
        PruebaConBase::TearDown();
    }

    // Header and lines are opened with the same id, so the lines follow their header.
    void abrir(int id)
    {
        for (ClientDataSet *ds : {&cabecera, &lineas}) {
            ds->setParametro(QStringLiteral("id"), id);
            ds->open();
        }
    }

    int cuenta(const QString &tabla)
    {
        // The table name comes from the test itself, never from data.
        return Db::scalar(entorno->compania(), QStringLiteral("SELECT COUNT(*) FROM ") + tabla)
            .toInt();
    }

    // Adds a pending line with the given header, line number and value.
    void agregarLinea(int cab, int linea, const QVariant &valor)
    {
        const int f = lineas.agregar();
        lineas.fijar(f, QStringLiteral("CAB_ID"), cab);
        lineas.fijar(f, QStringLiteral("LINEA"), linea);
        lineas.fijar(f, QStringLiteral("VALOR"), valor);
    }

    ClientDataSet cabecera;
    ClientDataSet lineas;
    QStringList fallosCabecera;
    QStringList fallosLineas;
};

TEST_F(CabeceraYLineas, UnaLineaRechazadaDejaSinEscribirLaCabecera)
{
    abrir(1);
    const int c = cabecera.agregar();
    cabecera.fijar(c, QStringLiteral("ID"), 1);
    cabecera.fijar(c, QStringLiteral("DESCRIPCION"), QStringLiteral("Comprobante 1"));
    agregarLinea(1, 1, QVariant::fromValue(Money::fromCents(115)));
    agregarLinea(1, 2, QVariant()); // VALOR is required

    EXPECT_FALSE(ClientDataSet::aplicar({&cabecera, &lineas}));
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_CAB")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_LIN")), 0);
    EXPECT_TRUE(cabecera.hayCambios());
    EXPECT_TRUE(lineas.hayCambios());
    EXPECT_EQ(cabecera.estado(0), ClientDataSet::Estado::Insertado);
    EXPECT_EQ(lineas.estado(1), ClientDataSet::Estado::Insertado);
    // The refusal is reported by the dataset whose statement failed.
    EXPECT_TRUE(fallosCabecera.isEmpty());
    ASSERT_EQ(fallosLineas.size(), 1);
    EXPECT_TRUE(fallosLineas[0].contains(QStringLiteral("VALOR"))) << fallosLineas[0].toStdString();

    // A negative amount is accepted; the second joint apply writes the header and both lines
    // without a new refusal.
    lineas.fijar(1, QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(-115)));
    ASSERT_TRUE(ClientDataSet::aplicar({&cabecera, &lineas}));
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_CAB")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_LIN")), 2);
    EXPECT_FALSE(cabecera.hayCambios());
    EXPECT_FALSE(lineas.hayCambios());
    EXPECT_EQ(fallosLineas.size(), 1);
}

TEST_F(CabeceraYLineas, BorrarCabeceraYLineasBorraPrimeroLasLineas)
{
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO PRUEBA_CAB (ID, DESCRIPCION) VALUES (:id, :d)"),
             {{QStringLiteral("id"), 5}, {QStringLiteral("d"), QStringLiteral("Comprobante 5")}});
    for (int l = 1; l <= 3; ++l)
        Db::exec(
            entorno->compania(),
            QStringLiteral("INSERT INTO PRUEBA_LIN (CAB_ID, LINEA, VALOR) VALUES (:id, :l, :v)"),
            {{QStringLiteral("id"), 5},
             {QStringLiteral("l"), l},
             {QStringLiteral("v"), QVariant::fromValue(Money::fromCents(l * 100))}});
    abrir(5);
    ASSERT_EQ(cabecera.count(), 1);
    ASSERT_EQ(lineas.count(), 3);

    // The header goes first in the list, as a window gives it.
    cabecera.borrar(0);
    // A deleted row leaves count(), so index 0 is always the next remaining line.
    while (lineas.count() > 0)
        lineas.borrar(0);
    // The header is listed first yet the apply succeeds; the foreign key would refuse deleting a
    // header that still has lines, so the lines' deletions must reach the database first.
    ASSERT_TRUE(ClientDataSet::aplicar({&cabecera, &lineas}))
        << fallosCabecera.join(u' ').toStdString() << fallosLineas.join(u' ').toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_CAB")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_LIN")), 0);
    EXPECT_FALSE(cabecera.hayCambios());
    EXPECT_FALSE(lineas.hayCambios());
}

TEST_F(CabeceraYLineas, VaciarElValorDeUnaLineaEsRechazadoYNoGrabaCero)
{
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO PRUEBA_CAB (ID, DESCRIPCION) VALUES (:id, :d)"),
             {{QStringLiteral("id"), 7}, {QStringLiteral("d"), QStringLiteral("Comprobante 7")}});
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO PRUEBA_LIN (CAB_ID, LINEA, VALOR) VALUES (:id, :l, :v)"),
             {{QStringLiteral("id"), 7},
              {QStringLiteral("l"), 1},
              {QStringLiteral("v"), QVariant::fromValue(Money::fromCents(1234))}});
    abrir(7);
    // Emptying a required VALOR must be refused, and the stored 12,34 must not turn into zero.
    lineas.fijar(0, QStringLiteral("VALOR"), QVariant());

    EXPECT_FALSE(ClientDataSet::aplicar({&cabecera, &lineas}));
    ASSERT_EQ(fallosLineas.size(), 1);
    EXPECT_TRUE(fallosLineas[0].contains(QStringLiteral("VALOR"))) << fallosLineas[0].toStdString();
    EXPECT_EQ(Db::scalar(entorno->compania(),
                         QStringLiteral("SELECT VALOR FROM PRUEBA_LIN WHERE CAB_ID = :id"),
                         {{QStringLiteral("id"), 7}})
                  .value<Money>(),
              Money::fromCents(1234));
    EXPECT_EQ(lineas.estado(0), ClientDataSet::Estado::Modificado);
}

TEST_F(CabeceraYLineas, BorrarLaCabeceraSinSusLineasEsRechazadoYNoBorraNada)
{
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO PRUEBA_CAB (ID, DESCRIPCION) VALUES (:id, :d)"),
             {{QStringLiteral("id"), 6}, {QStringLiteral("d"), QStringLiteral("Comprobante 6")}});
    Db::exec(entorno->compania(),
             QStringLiteral("INSERT INTO PRUEBA_LIN (CAB_ID, LINEA, VALOR) VALUES (:id, :l, :v)"),
             {{QStringLiteral("id"), 6},
              {QStringLiteral("l"), 1},
              {QStringLiteral("v"), QVariant::fromValue(Money::fromCents(1))}});
    abrir(6);
    // Deleting the header alone breaks the foreign key; the refusal is reported by cabecera and
    // nothing is deleted.
    cabecera.borrar(0);

    EXPECT_FALSE(ClientDataSet::aplicar({&cabecera, &lineas}));
    EXPECT_TRUE(fallosLineas.isEmpty());
    ASSERT_EQ(fallosCabecera.size(), 1);
    EXPECT_TRUE(fallosCabecera[0].contains(QStringLiteral("FK_PRUEBA_LIN_CAB")))
        << fallosCabecera[0].toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_CAB")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("PRUEBA_LIN")), 1);
    EXPECT_TRUE(cabecera.hayCambios());
}

} // namespace

namespace {

// Text sizes are in characters, whatever the connection's character set, so an
// entry box never accepts more than the column holds.
TEST_F(PruebaConBase, TextFieldSizesAreInCharacters)
{
    fdm->conecte_kelvara(entorno->rutaCompania(), QStringLiteral("SYSDBA"), {});
    ClientDataSet ds;
    ds.setConexion(Tfdm::kKelvara);
    ds.setCommandText(QStringLiteral("SELECT CONF_PROPIEDAD, CONF_VALOR FROM CONFIGURACION"));
    ds.open();
    // tamano is the column width in characters: 100 and 250 for these two CONFIGURACION columns.
    EXPECT_EQ(ds.campos().at(0).tamano, 100);
    EXPECT_EQ(ds.campos().at(1).tamano, 250);
}

} // namespace
