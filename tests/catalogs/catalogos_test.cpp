// The in-memory catalogue windows: cost centres, accounting categories and voucher
// types with their prefixes, driven as a user drives them against a fresh company.
#include "catalogs/registro.h"
#include "catalogs/tfcentros.h"
#include "catalogs/tfconceptos.h"
#include "catalogs/tftipodoc.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"
#include "widgets/registroventanas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Shown when a right is missing: this one when a window refuses to open or to save, kSinGrabar
// only by Tfcentros on save.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kSinGrabar = QStringLiteral("Acceso no permitido. NO se grabarán los cambios.");

// Fixture over the demo company that keeps every window it opens so TearDown can delete what the
// tests leave behind.
class Catalogos : public PruebaConDemo
{
protected:
    void TearDown() override
    {
        // QPointer reads null for a window already deleted by the test, and deleting null does
        // nothing, so each window is freed once.
        for (const QPointer<QWidget> &w : std::as_const(m_ventanas))
            delete w.data();
        m_ventanas.clear();
        PruebaConDemo::TearDown();
    }

    template <class T> T *abrir()
    {
        auto *w = new T;
        m_ventanas << w;
        w->show();
        return w;
    }

    // Builds the COUNT(*) query by plain concatenation of table and condition; named placeholders
    // in the condition take their values from p.
    int contar(const QString &tabla, const QString &donde, const QVariantMap &p = {})
    {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE ") +
                           donde,
                       p)
            .toInt();
    }

    // Sets the current user's right for a menu option; "S" grants it, and any other value such as
    // "N" is used to revoke it.
    void derecho(int opcion, const QString &si = QStringLiteral("S")) { fijarDerecho(opcion, si); }

    // Every property written here belongs to the COMPROBANTES configuration group.
    void configurar(const QString &propiedad, const QString &valor)
    {
        fijarConfiguracion(QStringLiteral("COMPROBANTES"), propiedad, valor);
    }

    // Matches field names ignoring case; -1 means the grid shows no such column, which editar
    // turns into a failed assertion.
    static int columnaDe(RejillaDatos *r, const QString &campo)
    {
        const auto &cols = r->modelo()->columnas();
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).campo.compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }

    // What a user does in a cell: goes to the row, then types the value.
    static void editar(RejillaDatos *r, int fila, const QString &campo, const QVariant &valor)
    {
        const int c = columnaDe(r, campo);
        ASSERT_GE(c, 0) << campo.toStdString();
        // Moving to the row first matters: leaving a row posts it, so the previous row is
        // validated before this one is edited.
        r->irAFila(fila, c);
        ModeloRejilla *m = r->modelo();
        // filaModelo maps a dataset row to the grid's row, since a detail grid shows only the rows
        // of its current master.
        m->setData(m->index(m->filaModelo(fila), c), valor, Qt::EditRole);
    }

    // The dataset row holding these values (-1 for none).
    static int fila(ClientDataSet *ds, const QString &campo, const QString &valor,
                    const QString &campo2 = {}, const QString &valor2 = {})
    {
        // First match wins; with campo2 empty only the first field is compared.
        for (int f = 0; f < ds->count(); ++f)
            if (ds->texto(f, campo) == valor &&
                (campo2.isEmpty() || ds->texto(f, campo2) == valor2))
                return f;
        return -1;
    }

    // The values of a field in the rows the grid shows, in its order.
    static QStringList visibles(RejillaDatos *r, const QString &campo)
    {
        QStringList v;
        for (int f = 0; f < r->modelo()->rowCount(); ++f)
            v << r->dataset()->texto(r->modelo()->filaDatos(f), campo);
        return v;
    }

    MensajesGuion &caja() { return mensajes; }

    QList<QPointer<QWidget>> m_ventanas;
};

// --- Cost centres ---------------------------------------------------------------

TEST_F(Catalogos, BranchFilterListsOnlyCentresOfEveryBranchAndTheUsers)
{
    // Project 01 of the demo: 01 for every branch, 02 and 03 for branch 1.
    sql(QStringLiteral("INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) "
                       "VALUES ('01', '09', 'Bodega Cali', 3)"));
    // One run per case: the filter setting, the user's branch and the centre codes project 01 must
    // show.
    struct Caso
    {
        const char *filtro;
        int sucursal;
        QStringList centros;
    };
    // With the filter on, branch 3 sees centre 01 and its own 09, branch 1 sees 01 to 03 and
    // branch 0 sees all four; with it off the branch makes no difference.
    const Caso casos[] = {
        {"SI", 3, {"01", "09"}},
        {"SI", 1, {"01", "02", "03"}},
        {"SI", 0, {"01", "02", "03", "09"}},
        {"NO", 3, {"01", "02", "03", "09"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + std::to_string(c.sucursal));
        configurar(QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA"),
                   QString::fromLatin1(c.filtro));
        // Set before the window is created so each new window picks up the branch under test.
        fdm->sucursal_usuario = c.sucursal;
        auto *w = abrir<Tfcentros>();
        // Every window opens positioned on project 01.
        ASSERT_EQ(w->CProyectos->texto(w->filaActual(Tfcentros::kProyectos), "PROY_COD"), "01");
        EXPECT_EQ(visibles(w->DBGridCentros, "CENT_COD"), c.centros);
        // Another project shows only its own centres.
        w->DBGridProyectos->irAFila(fila(w->CProyectos, "PROY_COD", "04"));
        EXPECT_EQ(visibles(w->DBGridCentros, "PROY_COD"), QStringList({"04", "04"}));
        // Only closed here; the window stays in m_ventanas and TearDown deletes it.
        w->close();
    }
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
}

TEST_F(Catalogos, CentresPickerAnswersProjectAndCentre)
{
    // An answer older than this showing is cleared when the window is activated.
    fdmcnt->proyecto_sel = QStringLiteral("XX");
    fdmcnt->centro_sel = QStringLiteral("YY");
    auto *w = abrir<Tfcentros>();
    // The clearing happens on real activation, so the test waits until the window manager has
    // activated it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(fdmcnt->proyecto_sel.isEmpty());
    EXPECT_TRUE(fdmcnt->centro_sel.isEmpty());

    // F12 takes the focus from one grid to the other and back.
    w->DBGridProyectos->vista()->setFocus();
    QTest::keyClick(w->DBGridProyectos->vista(), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), w->DBGridCentros->vista());
    QTest::keyClick(w->DBGridCentros->vista(), Qt::Key_F12);
    EXPECT_EQ(QApplication::focusWidget(), w->DBGridProyectos->vista());

    // Non-modal: "Selecciona" on project 01, centre 02 answers and closes.
    w->DBGridCentros->irAFila(fila(w->CCentros, "PROY_COD", "01", "CENT_COD", "02"));
    // Open non-modally, an answer writes both codes and hides the window.
    w->SBSelec->click();
    EXPECT_EQ(fdmcnt->proyecto_sel, "01");
    EXPECT_EQ(fdmcnt->centro_sel, "02");
    EXPECT_FALSE(w->isVisible());

    // Modal under modo_seleccion: OK only when it answered.
    struct Caso
    {
        const char *nombre;
        std::function<void(Tfcentros *)> accion;
        VentanaCatalogo::Resultado resultado;
        const char *proyecto;
        const char *centro;
    };
    // The button and a double click answer the current row and end with Aceptado; Esc ends with
    // Cancelado and leaves both answers empty.
    const Caso casos[] = {
        {"Selecciona",
         [](Tfcentros *m) {
             m->DBGridProyectos->irAFila(fila(m->CProyectos, "PROY_COD", "02"));
             m->DBGridCentros->irAFila(fila(m->CCentros, "PROY_COD", "02", "CENT_COD", "03"));
             m->SBSelec->click();
         },
         VentanaCatalogo::Resultado::Aceptado, "02", "03"},
        {"doble clic",
         [](Tfcentros *m) {
             m->DBGridCentros->irAFila(fila(m->CCentros, "PROY_COD", "01", "CENT_COD", "03"));
             emit m->DBGridCentros->dobleClic();
         },
         VentanaCatalogo::Resultado::Aceptado, "01", "03"},
        {"Esc", [](Tfcentros *m) { QTest::keyClick(m->DBGridCentros->vista(), Qt::Key_Escape); },
         VentanaCatalogo::Resultado::Cancelado, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        fdmcnt->proyecto_sel.clear();
        fdmcnt->centro_sel.clear();
        // The constructor consumes the flag: the window starts in selection mode and the flag is
        // back to false, as the next two checks show.
        fdm->modo_seleccion = true;
        auto *m = new Tfcentros;
        m_ventanas << m;
        EXPECT_TRUE(m->enSeleccion());
        EXPECT_FALSE(fdm->modo_seleccion);
        // ejecutarModal blocks in its own loop, so the action is queued to run inside it; c
        // outlives the call because the loop ends first.
        QTimer::singleShot(0, m, [m, &c] { c.accion(m); });
        EXPECT_EQ(m->ejecutarModal(), c.resultado);
        EXPECT_EQ(fdmcnt->proyecto_sel, c.proyecto);
        EXPECT_EQ(fdmcnt->centro_sel, c.centro);
        // Deleting here leaves a null QPointer in m_ventanas, which TearDown skips.
        delete m;
    }

    // A caller that only knows the registry name waits for the answer the same way.
    registrar_ventanas_catalogos();
    // The caller holds no pointer to the window it opens, so the queued click finds the visible
    // Tfcentros among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<Tfcentros *>(t); m && m->isVisible())
                m->SBSelec->click();
    });
    // Returns true because the window answered; with no navigation it answers project 01, centre
    // 01, and leaves modo_seleccion false.
    EXPECT_TRUE(VentanaCatalogo::seleccionarModal(QStringLiteral("Tfcentros")));
    EXPECT_EQ(fdmcnt->proyecto_sel, "01");
    EXPECT_EQ(fdmcnt->centro_sel, "01");
    EXPECT_FALSE(fdm->modo_seleccion);
}

TEST_F(Catalogos, CentreWithoutItsNameIsNotPostedAndNothingIsApplied)
{
    // Option 20 is the right to edit projects and centres.
    derecho(20);
    auto *w = abrir<Tfcentros>();
    w->insertar(Tfcentros::kProyectos);
    editar(w->DBGridProyectos, w->filaActual(Tfcentros::kProyectos), "PROY_COD", "70");
    editar(w->DBGridProyectos, w->filaActual(Tfcentros::kProyectos), "PROY_NOM", "Nuevo");
    // The new centre takes the current project's code "70" and branch 0, as checked below.
    w->insertar(Tfcentros::kCentros);
    const int nuevo = w->filaActual(Tfcentros::kCentros);
    ASSERT_GE(nuevo, 0);
    EXPECT_EQ(w->CCentros->texto(nuevo, "PROY_COD"), "70");
    EXPECT_EQ(w->CCentros->valor(nuevo, "SUCU_ID").toInt(), 0);
    editar(w->DBGridCentros, nuevo, "CENT_COD", "01");

    // The text must match exactly, including the comma and double space after the field list.
    const QString faltan = QStringLiteral("Los campos Nombre del subcentro,  son obligatorios.");
    // Leaving the row is refused: the cursor stays on it.
    w->DBGridProyectos->irAFila(fila(w->CProyectos, "PROY_COD", "01"));
    EXPECT_TRUE(caja().mostro(faltan)) << caja().textos().join('\n').toStdString();
    EXPECT_EQ(w->CProyectos->texto(w->filaActual(Tfcentros::kProyectos), "PROY_COD"), "70");
    EXPECT_EQ(w->filaActual(Tfcentros::kCentros), nuevo);

    // F2 refuses it too: nothing of the batch is applied and the window stays.
    caja().limpiar();
    // F2 saves the window; the project and centre form one batch, so the project is not written
    // either.
    QTest::keyClick(w->DBGridCentros->vista(), Qt::Key_F2);
    EXPECT_TRUE(caja().mostro(faltan));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(contar("PROYECTOS", "PROY_COD = '70'"), 0);

    // Named, the project and its centre go in together.
    caja().limpiar();
    editar(w->DBGridCentros, nuevo, "CENT_NOM", "Centro nuevo");
    QTest::keyClick(w->DBGridCentros->vista(), Qt::Key_F2);
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    // The centre keeps branch 0, the value it was created with.
    EXPECT_EQ(contar("CENTROS", "PROY_COD = '70' AND CENT_COD = '01' AND SUCU_ID = 0"), 1);
}

TEST_F(Catalogos, RefusedSaveKeepsTheEditsOnScreen)
{
    derecho(20);
    auto *w = abrir<Tfcentros>();
    w->insertar(Tfcentros::kProyectos);
    const int nuevo = w->filaActual(Tfcentros::kProyectos);
    editar(w->DBGridProyectos, nuevo, "PROY_COD", "77");
    editar(w->DBGridProyectos, nuevo, "PROY_NOM", "Mío");
    // An edit to an existing row joins the pending batch, so it tests that a refusal rolls back
    // more than the failing row.
    editar(w->DBGridProyectos, fila(w->CProyectos, "PROY_COD", "02"), "PROY_NOM",
           "Ventas y mercadeo");
    // Someone else takes the code meanwhile.
    sql(QStringLiteral("INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('77', 'De otro')"));

    // The duplicate key makes the whole save fail; the message comes from the database's refusal.
    EXPECT_FALSE(w->grabar());
    EXPECT_TRUE(caja().mostro(QStringLiteral("Ya existe el registro en la tabla Proyectos")))
        << caja().textos().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    // After the refusal the edits are still pending in memory while the database keeps the other
    // user's row and the old name of 02.
    EXPECT_TRUE(w->hayCambios());
    EXPECT_EQ(w->CProyectos->texto(nuevo, "PROY_NOM"), "Mío");
    EXPECT_EQ(escalar("SELECT PROY_NOM FROM PROYECTOS WHERE PROY_COD = '77'").toString(),
              "De otro");
    EXPECT_EQ(escalar("SELECT PROY_NOM FROM PROYECTOS WHERE PROY_COD = '02'").toString(), "Ventas");

    // Mended, the same edits are saved.
    caja().limpiar();
    // Changing only the code is enough: the earlier edit to project 02 is still pending and goes
    // in with it.
    editar(w->DBGridProyectos, nuevo, "PROY_COD", "78");
    EXPECT_TRUE(w->grabar());
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(escalar("SELECT PROY_NOM FROM PROYECTOS WHERE PROY_COD = '78'").toString(), "Mío");
    EXPECT_EQ(escalar("SELECT PROY_NOM FROM PROYECTOS WHERE PROY_COD = '02'").toString(),
              "Ventas y mercadeo");
}

TEST_F(Catalogos, NestedRowsFollowTheirMasterInOneApply)
{
    derecho(20);
    // Option 60 is the right to open and edit voucher types, used in the second block.
    derecho(60);
    {
        auto *w = abrir<Tfcentros>();
        // Project 04 takes a new code, one of its centres a new name; project 03
        // goes with its centres.
        const int p04 = fila(w->CProyectos, "PROY_COD", "04");
        // Renaming a project moves its centres with it in memory, before anything is saved.
        editar(w->DBGridProyectos, p04, "PROY_COD", "40");
        EXPECT_EQ(visibles(w->DBGridCentros, "PROY_COD"), QStringList({"40", "40"}));
        editar(w->DBGridCentros, fila(w->CCentros, "PROY_COD", "40", "CENT_COD", "02"), "CENT_NOM",
               "Sistemas");
        w->DBGridProyectos->irAFila(fila(w->CProyectos, "PROY_COD", "03"));
        // Deleting project 03 removes its centres from the dataset at once, so the apply deletes
        // both.
        w->borrar(Tfcentros::kProyectos);
        EXPECT_EQ(fila(w->CCentros, "PROY_COD", "03"), -1);
        EXPECT_TRUE(w->grabar());
        EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
        // Neither the old 04 code nor the deleted 03 is left in either table, and the two renamed
        // centres exist under 40.
        EXPECT_EQ(contar("PROYECTOS", "PROY_COD IN ('03', '04')"), 0);
        EXPECT_EQ(contar("CENTROS", "PROY_COD IN ('03', '04')"), 0);
        EXPECT_EQ(contar("CENTROS", "PROY_COD = '40'"), 2);
        EXPECT_EQ(escalar("SELECT CENT_NOM FROM CENTROS WHERE PROY_COD = '40' AND CENT_COD = '02'")
                      .toString(),
                  "Sistemas");
    }
    {
        sql(QStringLiteral("INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('TST', "
                           "'Pruebas')"));
        sql(QStringLiteral("INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) VALUES "
                           "('TST', '0000', '000007')"));
        auto *w = abrir<Tftipodoc>();
        const int tst = fila(w->CTipodoc, "TICO_COD", "TST");
        w->DBGridTipos->irAFila(tst);
        // The detail row's number is edited before its type is renamed; the typed "50" is stored
        // left-padded to six digits.
        editar(w->DBGridPrefijos, fila(w->CPrefijos, "TICO_COD", "TST"), "PREF_NUMERO", "50");
        editar(w->DBGridTipos, tst, "TICO_COD", "TSX");
        EXPECT_TRUE(w->grabar());
        EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
        // The rename reaches the prefix too: nothing remains under TST and the edited prefix is
        // under TSX.
        EXPECT_EQ(contar("TIPO_COMPROBANTE", "TICO_COD = 'TST'"), 0);
        EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'TST'"), 0);
        EXPECT_EQ(escalar("SELECT PREF_NUMERO FROM PREFIJOS_CONTA WHERE TICO_COD = 'TSX' AND "
                          "PRCO_PREF = '0000'")
                      .toString(),
                  "000050");
    }
}

// --- Rights on save ---------------------------------------------------------------

TEST_F(Catalogos, SavingNeedsTheRightOfEachCatalogue)
{
    // Per window: the option checked, a factory that opens it, the table and fields to fill, the
    // code to insert, the refusal text expected and whether a refused save closes the window.
    struct Caso
    {
        const char *ventana;
        int opcion;
        std::function<VentanaCatalogo *()> crear;
        QString tabla, campoCodigo, campoNombre, codigo;
        QString negativa;
        bool cierraSinDerecho;
    };
    // Tfcentros answers a missing right with kSinGrabar and closes; the other two show
    // kAccesoNegado and stay open.
    const Caso casos[] = {
        {"Tfcentros", 20, [this] { return abrir<Tfcentros>(); }, "PROYECTOS", "PROY_COD",
         "PROY_NOM", "88", kSinGrabar, true},
        {"Tfconceptos", 91, [this] { return abrir<Tfconceptos>(); }, "CONCEPTO_CONTABLE",
         "CONC_COD", "CONC_NOMBRE", "ZZ", kAccesoNegado, false},
        // The right opens the window; it is taken away before the save.
        {"Tftipodoc", 60, [this] { return abrir<Tftipodoc>(); }, "TIPO_COMPROBANTE", "TICO_COD",
         "TICO_NOM", "ZZZ", kAccesoNegado, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ventana);
        const QString donde = c.campoCodigo + QStringLiteral(" = :c");
        const QVariantMap p{{QStringLiteral("c"), c.codigo}};
        // Runs without the right first; that save writes nothing, so the second run can insert the
        // same code without a duplicate.
        for (const bool conDerecho : {false, true}) {
            SCOPED_TRACE(conDerecho ? "con derecho" : "sin derecho");
            caja().limpiar();
            // The right is granted before opening so the window is not refused, then set to the
            // run's value so only the check on save is tested.
            derecho(c.opcion);
            VentanaCatalogo *w = c.crear();
            ASSERT_FALSE(w->rechazada());
            derecho(c.opcion, conDerecho ? QStringLiteral("S") : QStringLiteral("N"));
            // Grid 0 is the first grid of each window, the one holding the catalogue's own rows.
            w->insertar(0);
            editar(w->rejilla(0), w->filaActual(0), c.campoCodigo, c.codigo);
            editar(w->rejilla(0), w->filaActual(0), c.campoNombre, QStringLiteral("Prueba"));
            EXPECT_EQ(w->grabar(), conDerecho);
            EXPECT_EQ(contar(c.tabla, donde, p), conDerecho ? 1 : 0);
            if (conDerecho) {
                EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
                EXPECT_FALSE(w->isVisible());
            } else {
                EXPECT_EQ(caja().textos(), QStringList{c.negativa});
                EXPECT_EQ(w->isVisible(), !c.cierraSinDerecho);
                // A window left open by the refusal is closed here; TearDown deletes it.
                w->close();
            }
        }
    }
}

// --- Voucher types and prefixes ---------------------------------------------------

TEST_F(Catalogos, VoucherTypesNeedRight60ToOpen)
{
    derecho(60, QStringLiteral("N"));
    auto *w = abrir<Tftipodoc>();
    // rechazada reports the refusal and the only message is the access text.
    EXPECT_TRUE(w->rechazada());
    EXPECT_EQ(caja().textos(), QStringList{kAccesoNegado});
    // The window hides only once the event loop runs, so a zero wait comes before the visibility
    // check.
    QTest::qWait(0);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Catalogos, TypesAndPrefixesApplyInOneCallAllOrNothing)
{
    derecho(60);
    auto *w = abrir<Tftipodoc>();
    const int tipos = w->CTipodoc->count();
    w->insertar(Tftipodoc::kTipos);
    editar(w->DBGridTipos, w->filaActual(Tftipodoc::kTipos), "TICO_COD", "ZZZ");
    editar(w->DBGridTipos, w->filaActual(Tftipodoc::kTipos), "TICO_NOM", "Tipo de prueba");
    w->insertar(Tftipodoc::kPrefijos);
    // The new prefix belongs to the new type ZZZ, which is the current type.
    editar(w->DBGridPrefijos, w->filaActual(Tftipodoc::kPrefijos), "PRCO_PREF", "P1");
    editar(w->DBGridPrefijos, w->filaActual(Tftipodoc::kPrefijos), "PREF_NUMERO", "5");
    // An existing prefix takes its sibling's code: the database refuses the batch.
    w->DBGridTipos->irAFila(fila(w->CTipodoc, "TICO_COD", "NCO"));
    const int bog = fila(w->CPrefijos, "TICO_COD", "NCO", "PRCO_PREF", "BOG");
    // Renaming BOG to MED collides with the existing NCO prefix MED, so the database refuses.
    editar(w->DBGridPrefijos, bog, "PRCO_PREF", "MED");

    // One failing row refuses the whole batch: type ZZZ and its prefix P1 are not written, yet the
    // type stays in the dataset.
    EXPECT_FALSE(w->grabar());
    EXPECT_TRUE(caja().mostro(QStringLiteral("Ya existe el registro en la tabla Prefijos_conta")))
        << caja().textos().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CTipodoc->count(), tipos + 1);
    EXPECT_EQ(contar("TIPO_COMPROBANTE", "TICO_COD = 'ZZZ'"), 0);
    EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'ZZZ' OR PRCO_PREF = 'P1'"), 0);

    // Mended, header and prefixes go in together.
    caja().limpiar();
    // With BG2 the batch is accepted: the new type with its default format "N" and the prefix with
    // number 000005 and its defaults go in together.
    editar(w->DBGridPrefijos, bog, "PRCO_PREF", "BG2");
    EXPECT_TRUE(w->grabar());
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(contar("TIPO_COMPROBANTE", "TICO_COD = 'ZZZ' AND TICO_FORMATO = 'N'"), 1);
    EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'ZZZ' AND PRCO_PREF = 'P1' AND "
                                       "PREF_NUMERO = '000005' AND PRCO_AUTO = 'N' AND "
                                       "PRCO_ACTIVO = 'S'"),
              1);
    // The renamed prefix exists as BG2 beside MED, and BOG is gone.
    EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'NCO' AND PRCO_PREF IN ('BG2', 'MED')"), 2);
    EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'NCO' AND PRCO_PREF = 'BOG'"), 0);
}

TEST_F(Catalogos, NewRowsStartWithTheirDefaultsAndCodelessRowsAreDropped)
{
    derecho(60);
    const int tiposAntes = contar("TIPO_COMPROBANTE", "1 = 1");
    auto *w = abrir<Tftipodoc>();
    w->insertar(Tftipodoc::kTipos);
    const int tipo = w->filaActual(Tftipodoc::kTipos);
    // A new type starts with format "N" and with SpeedButton3 hidden.
    EXPECT_EQ(w->CTipodoc->texto(tipo, "TICO_FORMATO"), "N");
    EXPECT_TRUE(w->SpeedButton3->isHidden());
    editar(w->DBGridTipos, tipo, "TICO_COD", "QQQ");
    editar(w->DBGridTipos, tipo, "TICO_NOM", "Con prefijo");
    w->insertar(Tftipodoc::kPrefijos);
    const int pref = w->filaActual(Tftipodoc::kPrefijos);
    ModeloRejilla *m = w->DBGridPrefijos->modelo();
    const int filaGrid = m->filaModelo(pref);
    // The flag columns show as check boxes: "N" reads unchecked and "S" checked, which are the
    // defaults for automatic and active.
    const auto marca = [&](const char *campo) {
        return m->index(filaGrid, columnaDe(w->DBGridPrefijos, campo)).data(Qt::CheckStateRole);
    };
    EXPECT_EQ(marca("PRCO_AUTO"), int(Qt::Unchecked));
    EXPECT_EQ(marca("PRCO_ACTIVO"), int(Qt::Checked));
    editar(w->DBGridPrefijos, pref, "PRCO_PREF", "Q1");
    editar(w->DBGridPrefijos, pref, "PREF_NUMERO", "1");
    // A click on the box clears "Activo".
    QTableView *vista = w->DBGridPrefijos->vista();
    const QRect celda =
        vista->visualRect(m->index(filaGrid, columnaDe(w->DBGridPrefijos, "PRCO_ACTIVO")));
    // Clicking the centre of the cell toggles the box and writes "N" into the dataset.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(w->CPrefijos->texto(pref, "PRCO_ACTIVO"), "N");

    // A type left without its code is dropped without a word.
    w->insertar(Tftipodoc::kTipos);
    editar(w->DBGridTipos, w->filaActual(Tftipodoc::kTipos), "TICO_NOM", "Sin código");
    // F2 on the prefix grid still saves the whole window; the codeless type is dropped and only
    // QQQ is added.
    QTest::keyClick(vista, Qt::Key_F2);
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(contar("TIPO_COMPROBANTE", "1 = 1"), tiposAntes + 1);
    EXPECT_EQ(contar("PREFIJOS_CONTA", "TICO_COD = 'QQQ' AND PRCO_PREF = 'Q1' AND "
                                       "PRCO_ACTIVO = 'N' AND PREF_NUMERO = '000001'"),
              1);

    // Esc after typing several rows leaves the database as it was.
    auto *otra = abrir<Tftipodoc>();
    for (const char *codigo : {"EE1", "EE2"}) {
        otra->insertar(Tftipodoc::kTipos);
        editar(otra->DBGridTipos, otra->filaActual(Tftipodoc::kTipos), "TICO_COD", codigo);
        editar(otra->DBGridTipos, otra->filaActual(Tftipodoc::kTipos), "TICO_NOM", "Escapado");
    }
    editar(otra->DBGridTipos, fila(otra->CTipodoc, "TICO_COD", "NCO"), "TICO_NOM", "Cambiado");
    // Esc discards the new rows and the edit to NCO; the count is unchanged from after the
    // previous save.
    QTest::keyClick(otra->DBGridTipos->vista(), Qt::Key_Escape);
    EXPECT_FALSE(otra->isVisible());
    EXPECT_EQ(contar("TIPO_COMPROBANTE", "1 = 1"), tiposAntes + 1);
    EXPECT_EQ(contar("TIPO_COMPROBANTE", "TICO_NOM IN ('Escapado', 'Cambiado')"), 0);
}

TEST_F(Catalogos, CurrentNumberTakesDigitsOnlyAndStaysSixLong)
{
    derecho(60);
    auto *w = abrir<Tftipodoc>();
    w->DBGridTipos->irAFila(fila(w->CTipodoc, "TICO_COD", "CDI"));
    const int pref = fila(w->CPrefijos, "TICO_COD", "CDI", "PRCO_PREF", "2024");
    // The prefix starts at 000348 in the demo.
    ASSERT_EQ(w->CPrefijos->texto(pref, "PREF_NUMERO"), "000348");
    struct Caso
    {
        const char *escrito;
        const char *queda;
    };
    // However it arrives (typed or pasted), only one to six digits are taken.
    const Caso casos[] = {
        {"42", "000042"}, {"000123", "000123"}, {"12a", "000123"}, {"1234567", "000123"},
        {"-5", "000123"}, {"７", "000123"},     {" 9", "000123"},  {"999999", "999999"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.escrito);
        editar(w->DBGridPrefijos, pref, "PREF_NUMERO", QString::fromUtf8(c.escrito));
        EXPECT_EQ(w->CPrefijos->texto(pref, "PREF_NUMERO"), c.queda);
    }

    // Typed into the cell, letters never get in.
    QTableView *vista = w->DBGridPrefijos->vista();
    const QModelIndex i = w->DBGridPrefijos->modelo()->index(
        w->DBGridPrefijos->modelo()->filaModelo(pref), columnaDe(w->DBGridPrefijos, "PREF_NUMERO"));
    vista->setCurrentIndex(i);
    // Opens the cell's in-place editor so the typed keys reach the real widget rather than
    // setData.
    vista->edit(i);
    auto *editor = qobject_cast<QLineEdit *>(vista->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->accessibleName(), "Núm. actual");
    editor->clear();
    QTest::keyClicks(editor, "7x8");
    // The editor drops the letter as it is typed, so only "78" arrives.
    EXPECT_EQ(editor->text(), "78");
    // postear commits the editor into the row, and the value is padded to 000078.
    ASSERT_TRUE(w->postear());
    EXPECT_EQ(w->CPrefijos->texto(pref, "PREF_NUMERO"), "000078");

    // Emptied, it is a missing required value.
    editar(w->DBGridPrefijos, pref, "PREF_NUMERO", QString());
    // The empty number is refused on save, and the database keeps 000348.
    EXPECT_FALSE(w->grabar());
    EXPECT_TRUE(caja().mostro(QStringLiteral("Los campos Número actual,  son obligatorios.")))
        << caja().textos().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(escalar("SELECT PREF_NUMERO FROM PREFIJOS_CONTA WHERE TICO_COD = 'CDI' AND "
                      "PRCO_PREF = '2024'")
                  .toString(),
              "000348");
}

TEST_F(Catalogos, F8OpensTheLayoutOfTheTypeOrOfThePrefix)
{
    derecho(60);
    // With this setting on, SpeedButton3 shows for CEG but stays hidden for NCO.
    configurar(QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR"),
               QStringLiteral("SI"));
    auto *w = abrir<Tftipodoc>();
    w->DBGridTipos->irAFila(fila(w->CTipodoc, "TICO_COD", "NCO"));
    EXPECT_TRUE(w->SpeedButton3->isHidden());
    w->DBGridTipos->irAFila(fila(w->CTipodoc, "TICO_COD", "CEG"));
    EXPECT_FALSE(w->SpeedButton3->isHidden());
    w->DBGridPrefijos->irAFila(fila(w->CPrefijos, "TICO_COD", "CEG", "PRCO_PREF", "MED"));

    // Without the editor the key does nothing.
    if (!RegistroVentanas::existe(Tftipodoc::kEditorFormato)) {
        fdm->prefijo_formato.clear();
        QTest::keyClick(w->DBGridPrefijos->vista(), Qt::Key_F8);
        EXPECT_TRUE(fdm->prefijo_formato.isEmpty());
    }
    QStringList abiertos;
    QList<QPointer<QWidget>> editores;
    // The fake editor records prefijo_formato at the moment it is opened and returns a plain
    // widget the test can watch.
    RegistroVentanas::registrar(Tftipodoc::kEditorFormato, [&](QWidget *) {
        abiertos << fdm->prefijo_formato;
        auto *editor = new QWidget;
        editores << editor;
        return editor;
    });
    // With the setting on, F8 on the prefix grid passes the type code, CEG.
    QTest::keyClick(w->DBGridPrefijos->vista(), Qt::Key_F8);
    configurar(QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL FORMATO A IMPRIMIR"),
               QStringLiteral("NO"));
    // The key works on a type whose button is hidden too.
    w->DBGridTipos->irAFila(fila(w->CTipodoc, "TICO_COD", "NCO"));
    w->DBGridPrefijos->irAFila(fila(w->CPrefijos, "TICO_COD", "NCO", "PRCO_PREF", "MED"));
    // With the setting off the prefix code, MED, is passed, and F8 works from the types grid as
    // well.
    QTest::keyClick(w->DBGridTipos->vista(), Qt::Key_F8);
    EXPECT_EQ(abiertos, QStringList({"CEG", "MED"}));
    // The editor belongs to this window and goes with it.
    ASSERT_EQ(editores.size(), 2);
    EXPECT_TRUE(editores.at(0)->isVisible());
    // Deleting the window leaves each editor destroyed or hidden, which the QPointer check accepts
    // either way.
    delete w;
    for (const QPointer<QWidget> &e : std::as_const(editores))
        EXPECT_TRUE(!e || !e->isVisible());
}

// --- Accounting categories ---------------------------------------------------------

TEST_F(Catalogos, CategoriesAnswerTheCurrentCodeAndDropCodelessRows)
{
    // Option 91 is the right for accounting categories.
    derecho(91);
    // Opening the window resets modo_mantenimiento to false.
    fdm->modo_mantenimiento = true;
    auto *w = abrir<Tfconceptos>();
    EXPECT_FALSE(fdm->modo_mantenimiento);

    // A new row left without a code goes when it is posted, without a word.
    const int antes = w->CConcepto->count();
    w->insertar(0);
    editar(w->DBGridEh1, w->filaActual(0), "CONC_NOMBRE", "Sin código");
    // Leaving the new row posts it, and a row without a code is removed instead of raising the
    // required-field message.
    w->DBGridEh1->irAFila(fila(w->CConcepto, "CONC_COD", "FIN"));
    EXPECT_EQ(w->CConcepto->count(), antes);
    EXPECT_TRUE(caja().textos().isEmpty()) << caja().textos().join('\n').toStdString();

    // Enter while a cell is being edited answers the row's code and discards the edit.
    const QModelIndex i =
        w->DBGridEh1->modelo()->index(w->DBGridEh1->modelo()->filaModelo(w->filaActual(0)), 1);
    w->DBGridEh1->vista()->setCurrentIndex(i);
    w->DBGridEh1->vista()->edit(i);
    auto *editor = qobject_cast<QLineEdit *>(w->DBGridEh1->vista()->indexWidget(i));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->accessibleName(), "Descripción");
    QTest::keyClicks(editor, " editado");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(fdmcnt->categoria_sel, "FIN");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(contar("CONCEPTO_CONTABLE", "CONC_NOMBRE LIKE '%editado%'"), 0);

    // An empty list answers an empty code.
    sql(QStringLiteral("DELETE FROM CONCEPTO_CONTABLE"));
    fdmcnt->categoria_sel = QStringLiteral("ADM");
    auto *vacia = abrir<Tfconceptos>();
    // With no rows, the button overwrites the previous "ADM" with an empty code and closes.
    vacia->SpeedButton1->click();
    EXPECT_TRUE(fdmcnt->categoria_sel.isEmpty());
    EXPECT_FALSE(vacia->isVisible());
}

TEST_F(Catalogos, CategoriesRefusedByTheDatabaseStayOnScreen)
{
    derecho(91);
    auto *w = abrir<Tfconceptos>();
    w->insertar(0);
    editar(w->DBGridEh1, w->filaActual(0), "CONC_COD", "ADM");
    editar(w->DBGridEh1, w->filaActual(0), "CONC_NOMBRE", "Repetido");
    // ADM already exists, so the database refuses the save; the message names the table.
    QTest::keyClick(w->DBGridEh1->vista(), Qt::Key_F2);
    EXPECT_TRUE(
        caja().mostro(QStringLiteral("Ya existe el registro en la tabla Concepto_contable")))
        << caja().textos().join('\n').toStdString();
    EXPECT_TRUE(w->isVisible());
    // The refused row stays in the dataset on screen but is not written to the table.
    EXPECT_GE(fila(w->CConcepto, "CONC_NOMBRE", "Repetido"), 0);
    EXPECT_EQ(contar("CONCEPTO_CONTABLE", "CONC_NOMBRE = 'Repetido'"), 0);
}

} // namespace
