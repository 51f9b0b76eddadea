/*
 * Exercises the browse window through TfPruebaCuentas over the demo chart of accounts: search
 * results are checked against a filter the test computes itself from the raw table, and then
 * modes, function keys, the picker answer protocol through fdmcnt->cuenta_sel, window placement,
 * rights and deletion are driven by simulated clicks and keys. The Busqueda fixture registers the
 * window class under kClase before each test, so VentanasHijas::abrir and seleccionarModal can
 * build it by name. Tests share state through fields of fdm and fdmcnt and through the mensajes
 * recorder, and call ConBaseDemo::procesar before checking effects such as a window closing or
 * being activated.
 */
#include "ventanaprueba.h"

#include "data/impresion.h"

#include "data/comando.h"
#include "widgets/registroventanas.h"
#include "widgets/selectorcodigo.h"
#include "widgets/ventanashijas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Registry name of the test window; the same string goes to abrir, SelectorCodigo and
// seleccionarModal, so it must match the registration in SetUp.
const QString kClase = QStringLiteral("TfPruebaCuentas");
// Compared whole against what the rights check shows, so any change to the wording breaks the
// refusal and deletion tests.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

class Busqueda : public ConBaseDemo
{
protected:
    void SetUp() override
    {
        ConBaseDemo::SetUp();
        // Registered after the base SetUp has connected the demo company; without this, opening by
        // kClase would have no factory to build the window from.
        RegistroVentanas::registrar(kClase, VentanaBusqueda::fabrica<TfPruebaCuentas>());
    }

    // Adds one account; activa defaults to "S", so only rows given "N" count as inactive for the
    // inactive filter and the red paint.
    void cuenta(const QString &codigo, const QString &nombre, const QString &activa = "S")
    {
        sql(QStringLiteral("insert into cuentas (cuen_cod, cuen_nom, cuen_activa) "
                           "values (:c, :n, :a)"),
            {{QStringLiteral("c"), codigo},
             {QStringLiteral("n"), nombre},
             {QStringLiteral("a"), activa}});
    }

    // Lists the browse windows open in p, used to check that a picker opened and later closed.
    static QList<VentanaBusqueda *> abiertas(const Principal &p)
    {
        return p.abiertas<VentanaBusqueda>();
    }
};

// --- Search ----------------------------------------------------------------

struct CasoBusqueda
{
    // Also the index into opcionesBuscarEn, in the order the window lists its search columns.
    int buscarEn; // 0 code, 1 name
    const char *texto;
    // True means the text may appear anywhere in the value; false means values sorting at or after
    // the text.
    bool cualquierPosicion;
    bool inactivos;
};

TEST_F(Busqueda, SearchFindsWhatTheTextSaysAndNothingElse)
{
    // These names pair rows that differ only where the characters ', % and _ would act specially
    // in a SQL pattern, so the literal expectation built below tells them apart.
    cuenta("99990201", "Cuenta d'Artagnan");
    cuenta("99990202", "Descuento 5% pronto pago");
    cuenta("99990203", "Descuento 50 pronto pago");
    cuenta("99990204", "Gasto_x especial");
    cuenta("99990205", "Gastoyx especial");
    cuenta("99990206", "Caja inactiva de prueba", "N");

    // The chart as the database has it, searched here without SQL.
    const auto todas = Comando(fdm->Kelvara())
                           .consultar(QStringLiteral("select cuen_cod, cuen_nom, cuen_activa "
                                                     "from cuentas"));
    // Guards that the demo chart is loaded; with an empty table every expected set would be empty
    // and every case would pass trivially.
    ASSERT_GT(todas.size(), 2500);

    const CasoBusqueda casos[] = {
        {1, "caja", false, false},
        {1, "caja", true, false},
        {1, "caja", true, true},
        {0, "1105", false, false},
        {0, "0505", true, false},
        {1, "d'art", true, false},
        {1, "5%", true, false},
        {1, "o_x", true, false},
        {1, "ajustes por infla", true, false},
        {1, "ajustes por infla", true, true},
        {1, "", false, true},
        {1, "zzzz", false, false},
    };
    TfPruebaCuentas v;
    for (const CasoBusqueda &c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        // Labels any failure inside the loop with the case that produced it.
        SCOPED_TRACE(QStringLiteral("%1 '%2' %3 %4")
                         .arg(c.buscarEn)
                         .arg(texto)
                         .arg(c.cualquierPosicion)
                         .arg(c.inactivos)
                         .toStdString());
        const QString columna =
            c.buscarEn == 0 ? QStringLiteral("CUEN_COD") : QStringLiteral("CUEN_NOM");
        QSet<QString> esperadas;
        for (const QVariantMap &fila : todas) {
            // Both sides are uppercased, so matching ignores case: "caja" becomes "CAJA" and finds
            // "Caja inactiva de prueba", but only when inactivos is true, since that row is "N".
            const QString valor = fila.value(columna).toString().toUpper();
            // Empty text matches every row. In from-position mode this is a lower bound, not a
            // prefix: "1105" matches "110505" and also "2205", because both sort at or after
            // "1105".
            const bool coincide =
                texto.isEmpty() ||
                (c.cualquierPosicion ? valor.contains(texto.toUpper()) : valor >= texto.toUpper());
            // An account is active only when its value is exactly "S"; every other value is
            // dropped unless inactive rows were asked for.
            if (coincide && (c.inactivos || fila.value("CUEN_ACTIVA").toString() == "S"))
                esperadas.insert(fila.value("CUEN_COD").toString());
        }

        v.opcionesBuscarEn.at(c.buscarEn)->setChecked(true);
        v.EBuscar->setText(texto);
        v.CkDesorden->setChecked(c.cualquierPosicion);
        v.ckinact->setChecked(c.inactivos);
        v.SBBuscar->click();
        // Any message here means the search warned or failed; the joined texts are printed to show
        // why.
        ASSERT_TRUE(mensajes.textos().isEmpty()) << mensajes.textos().join('\n').toStdString();
        // Results may arrive in packets, so everything is fetched before counting; otherwise
        // count() would cover only the rows fetched so far.
        v.datos()->fetchAll();

        QSet<QString> halladas;
        QString anterior;
        for (int f = 0; f < v.datos()->count(); ++f) {
            halladas.insert(v.datos()->texto(f, QStringLiteral("CUEN_COD")));
            // In the order of the chosen column.
            const QString valor = v.datos()->texto(f, columna);
            // The empty starting value compares at or before anything, so the first row always
            // passes; every later row must not sort before the one above it.
            EXPECT_LE(QString::compare(anterior, valor), 0) << valor.toStdString();
            anterior = valor;
        }
        EXPECT_EQ(halladas, esperadas);
    }
    // The literal cases found exactly their own rows.
    v.EBuscar->setText(QStringLiteral("descuento 5%"));
    v.CkDesorden->setChecked(true);
    v.SBBuscar->click();
    ASSERT_EQ(v.datos()->count(), 1);
    EXPECT_EQ(v.codigoActual(), u"99990202");
}

TEST_F(Busqueda, ShowingInactiveRowsRerunsTheSearchAndPaintsThemRed)
{
    TfPruebaCuentas v;
    v.CkDesorden->setChecked(true);
    v.EBuscar->setText(QStringLiteral("ajustes por infla"));
    v.SBBuscar->click();
    // No active account contains this text, so the grid starts empty.
    EXPECT_EQ(v.datos()->count(), 0);
    // Uses click rather than setChecked because the toggle itself is what must re-run the search.
    v.ckinact->click(); // the click alone runs the search again
    ASSERT_GT(v.datos()->count(), 0);
    ModeloRejilla *m = v.DBGridEh1->modelo();
    for (int f = 0; f < m->rowCount(); ++f) {
        // Column 3 is CUEN_ACTIVA, the fourth entry in the window's column list.
        const bool inactiva = m->valor(f, 3).toString() == "N";
        EXPECT_TRUE(inactiva);
        // Column 1 is the name; inactive rows are painted pure red.
        EXPECT_EQ(m->data(m->index(f, 1), Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::red));
        // The activity column is a check column, so "N" appears as unchecked.
        EXPECT_EQ(m->data(m->index(f, 3), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }
    v.ckinact->click();
    EXPECT_EQ(v.datos()->count(), 0);
}

TEST_F(Busqueda, OpensOnTheAskedCodeFetchingPacketsAsNeeded)
{
    // Packet size the window must copy into its data set.
    fdm->registros_por_paquete = 100;
    struct
    {
        const char *texto;
        const char *actual;
    } casos[] = {{"510506", "510506"}, {"51050", "1"}, {"999999", "1"}, {"", "1"}};
    for (const auto &c : casos) {
        fdmcnt->texto_buscar = QString::fromUtf8(c.texto);
        TfPruebaCuentas v;
        EXPECT_EQ(v.codigoActual(), QString::fromUtf8(c.actual)) << c.texto;
        // The window consumes the start text as it opens, so the next window does not reuse it.
        EXPECT_TRUE(fdmcnt->texto_buscar.isEmpty());
        EXPECT_EQ(v.datos()->packetRecords(), 100);
    }
    fdmcnt->texto_buscar = QStringLiteral("510506");
    TfPruebaCuentas v;
    // Reaching 510506 needs more than one packet of 100 rows, yet the window stops before fetching
    // the whole chart.
    EXPECT_GT(v.datos()->count(), 100);
    EXPECT_FALSE(v.datos()->todoTraido());
}

// --- Modes, keys and the picker protocol ----------------------------------------

TEST_F(Busqueda, MenuModeModifiesOnEnterAndPickerModeAnswers)
{
    // The flag is read by the next window created and then cleared, so later windows open in
    // picker mode.
    fdm->modo_mantenimiento = true;
    auto mant = std::make_unique<TfPruebaCuentas>();
    EXPECT_TRUE(mant->enMantenimiento());
    EXPECT_FALSE(mant->enSeleccion());
    EXPECT_FALSE(fdm->modo_mantenimiento); // taken by this window only
    mant->show();
    QTest::keyClick(mant->DBGridEh1->vista(), Qt::Key_Return);
    QTest::keyClick(mant->EBuscar, Qt::Key_Enter); // Enter in the search box too
    emit mant->DBGridEh1->dobleClic();
    // Return on the grid, Enter in the search box and the double click each count as one
    // modification: three in all.
    EXPECT_EQ(mant->modificadas, 3);
    // Maintenance mode never writes an answer.
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    mant.reset();

    Principal p;
    // Positions the picker on 110510 when it opens.
    fdmcnt->texto_buscar = QStringLiteral("110510");
    QPointer<QWidget> picker = VentanasHijas::abrir(kClase);
    ASSERT_TRUE(picker);
    auto *v = static_cast<TfPruebaCuentas *>(picker.data());
    EXPECT_FALSE(v->enMantenimiento());
    // Enter in the search box answers; it does not search.
    v->EBuscar->setText(QStringLiteral("bancos"));
    // The typed "bancos" is ignored; Return answers with the current row, 110510.
    QTest::keyClick(v->EBuscar, Qt::Key_Return);
    ConBaseDemo::procesar();
    EXPECT_EQ(fdmcnt->cuenta_sel, u"110510");
    EXPECT_FALSE(fdmcnt->cuenta_sel_niif);
    EXPECT_EQ(v->modificadas, 0);
    // The QPointer going null shows the window was deleted, not just hidden.
    EXPECT_TRUE(picker.isNull()); // closed and freed
    EXPECT_TRUE(p.area->subWindowList().isEmpty());
}

TEST_F(Busqueda, FunctionKeysActOnlyWithoutShiftCtrlOrAlt)
{
    TfPruebaCuentas v;
    v.show();
    QTableView *grid = v.DBGridEh1->vista();
    for (const auto mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        QTest::keyClick(grid, Qt::Key_F5, mod);
    EXPECT_EQ(v.nuevas, 0);
    QTest::keyClick(grid, Qt::Key_F5);
    // F5 acts from the search box as well as from the grid, giving two new records.
    QTest::keyClick(v.EBuscar, Qt::Key_F5);
    EXPECT_EQ(v.nuevas, 2);

    // Shift+F12 is a separate binding that does act: it moves focus to the search box.
    QTest::keyClick(grid, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(v.focusWidget(), v.EBuscar);

    // A button a modal caller hid takes no key either.
    v.ocultarBotonesEdicion();
    QTest::keyClick(grid, Qt::Key_F5);
    EXPECT_EQ(v.nuevas, 2);
}

TEST_F(Busqueda, NonModalAnswerIsTakenOnceOnTheCallersNextActivation)
{
    Principal p;
    auto *llamador = new QWidget;
    auto *lay = new QVBoxLayout(llamador);
    auto *campo = new QLineEdit(llamador);
    lay->addWidget(campo);
    // The selector watches campo and reads the answer from the slot the lambda points to.
    auto *selector = new SelectorCodigo(campo, kClase, [] { return &fdmcnt->cuenta_sel; });
    QStringList tomadas;
    QObject::connect(selector, &SelectorCodigo::respuestaTomada,
                     [&tomadas](const QString &c) { tomadas << c; });
    VentanasHijas::mostrar(llamador);
    QMdiSubWindow *subLlamador = VentanasHijas::subventana(llamador);
    ConBaseDemo::procesar();

    campo->setFocus();
    // A leading "?" asks for a picker; the rest of the text becomes its start position, here
    // 110505.
    QTest::keyClicks(campo, QStringLiteral("?110505"));
    QTest::keyClick(campo, Qt::Key_Return);
    ConBaseDemo::procesar();
    ASSERT_EQ(abiertas(p).size(), 1);
    VentanaBusqueda *picker = abiertas(p).first();
    EXPECT_EQ(picker->codigoActual(), u"110505");
    EXPECT_TRUE(fdmcnt->texto_buscar.isEmpty());
    EXPECT_EQ(p.area->activeSubWindow()->widget(), picker);
    // The browse window is placed by the rule of its kind.
    EXPECT_EQ(VentanasHijas::subventana(picker)->geometry(),
              VentanasHijas::colocacionBusqueda(p.ventana.centralWidget()->size(), 2));

    // Moving down one row reaches an 8-digit account under 110505.
    QTest::keyClick(picker->DBGridEh1->vista(), Qt::Key_Down);
    const QString elegida = picker->codigoActual();
    EXPECT_TRUE(elegida.startsWith(u"110505") && elegida.size() == 8) << elegida.toStdString();
    QTest::keyClick(picker->DBGridEh1->vista(), Qt::Key_Return);
    ConBaseDemo::procesar();
    EXPECT_TRUE(abiertas(p).isEmpty());
    // Taking the answer writes it into the field, signals once, and empties the shared answer
    // slot.
    EXPECT_EQ(campo->text(), elegida);
    EXPECT_EQ(tomadas, QStringList{elegida});
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());

    // Later activations find nothing to take, and a field that did not ask leaves
    // another window's answer alone.
    campo->setText(QStringLiteral("X"));
    // An answer left by some other window, which campo did not ask for.
    fdmcnt->cuenta_sel = QStringLiteral("2205");
    // Clearing and then setting the active subwindow forces a fresh activation of the caller.
    p.area->setActiveSubWindow(nullptr);
    p.area->setActiveSubWindow(subLlamador);
    ConBaseDemo::procesar();
    EXPECT_EQ(campo->text(), u"X");
    EXPECT_EQ(fdmcnt->cuenta_sel, u"2205");

    // A picker left without an answer changes nothing either.
    fdmcnt->cuenta_sel.clear();
    campo->clear();
    // No account matches "zz", so the picker opens on the first row.
    QTest::keyClicks(campo, QStringLiteral("?zz"));
    QTest::keyClick(campo, Qt::Key_Return);
    ConBaseDemo::procesar();
    ASSERT_EQ(abiertas(p).size(), 1);
    EXPECT_EQ(abiertas(p).first()->codigoActual(), u"1"); // no such code: first row
    // Esc closes the picker without answering, so the field keeps "?zz" and no further signal is
    // sent.
    QTest::keyClick(abiertas(p).first()->DBGridEh1->vista(), Qt::Key_Escape);
    ConBaseDemo::procesar();
    EXPECT_TRUE(abiertas(p).isEmpty());
    EXPECT_EQ(campo->text(), u"?zz");
    EXPECT_EQ(tomadas.size(), 1);
}

TEST_F(Busqueda, EmptyGridClosesWithoutAnAnswer)
{
    Principal p;
    QPointer<QWidget> w = VentanasHijas::abrir(kClase);
    auto *v = static_cast<TfPruebaCuentas *>(w.data());
    v->EBuscar->setText(QStringLiteral("no hay tal cuenta"));
    v->CkDesorden->setChecked(true);
    v->SBBuscar->click();
    ASSERT_EQ(v->datos()->count(), 0);
    // Choosing on an empty grid closes the window and leaves the answer slot empty.
    v->SBSelec->click();
    ConBaseDemo::procesar();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
}

TEST_F(Busqueda, ModalPickerAnswersOnlyOnOk)
{
    // OK: the caller finds the chosen code; the edit buttons were hidden.
    bool ocultos = false;
    // The lambda is handed the modal window and acts on it while it runs.
    enModal([&ocultos](VentanaBusqueda *v) {
        EXPECT_TRUE(v->enSeleccion());
        ocultos = v->findChild<QPushButton *>(QStringLiteral("SBNueva"))->isHidden();
        QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Return);
    });
    // seleccionarModal returns true only when the window answered; afterwards the selection flag
    // is cleared again.
    EXPECT_TRUE(VentanaBusqueda::seleccionarModal(kClase, QStringLiteral("110505"), nullptr));
    EXPECT_TRUE(ocultos);
    EXPECT_FALSE(fdm->modo_seleccion);
    EXPECT_EQ(fdmcnt->cuenta_sel, u"110505");

    // Cancel, by Esc or on an empty grid: the caller's field stays as it was.
    QString campo = QStringLiteral("1105");
    fdmcnt->cuenta_sel.clear();
    // Behaves like a real caller: it copies the answer into its field only on success, then
    // empties the slot.
    const auto pedir = [&campo] {
        if (VentanaBusqueda::seleccionarModal(kClase, QStringLiteral("110510"), nullptr)) {
            campo = fdmcnt->cuenta_sel;
            fdmcnt->cuenta_sel.clear();
        }
    };
    enModal([](VentanaBusqueda *v) { QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Escape); });
    pedir();
    EXPECT_EQ(campo, u"1105");
    enModal([](VentanaBusqueda *v) {
        v->EBuscar->setText(QStringLiteral("no hay tal cuenta"));
        v->CkDesorden->setChecked(true);
        v->SBBuscar->click();
        EXPECT_EQ(v->datos()->count(), 0);
        v->SBSelec->click();
    });
    pedir();
    EXPECT_EQ(campo, u"1105");
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
}

TEST_F(Busqueda, RefusedRightClosesTheWindowAtCreation)
{
    Principal p;
    // A user with no rights; the window is refused at creation, and the maintenance flag is still
    // consumed.
    fdm->codigo_usuario = QStringLiteral("OTRO");
    fdm->modo_mantenimiento = true;
    EXPECT_EQ(VentanasHijas::abrir(kClase), nullptr);
    EXPECT_TRUE(mensajes.mostro(kAccesoNegado));
    EXPECT_TRUE(p.area->subWindowList().isEmpty());
    EXPECT_FALSE(fdm->modo_mantenimiento);
    // A refused modal request reports failure and clears the selection flag.
    EXPECT_FALSE(VentanaBusqueda::seleccionarModal(kClase, {}, nullptr));
    EXPECT_FALSE(fdm->modo_seleccion);
}

TEST_F(Busqueda, ActivationEmptiesTheAnswerAndBringsNewRows)
{
    Principal p;
    // A second window, so focus can move away and return to trigger an activation.
    auto *otra = new QWidget;
    VentanasHijas::mostrar(otra);
    QPointer<QWidget> w = VentanasHijas::abrir(kClase);
    auto *v = static_cast<TfPruebaCuentas *>(w.data());
    ConBaseDemo::procesar();
    const int activaciones = v->activaciones;
    // Code search anywhere for "0000"; the account added below also matches.
    v->EBuscar->setText(QStringLiteral("0000"));
    v->opcionesBuscarEn.at(0)->setChecked(true);
    v->CkDesorden->setChecked(true);
    v->SBBuscar->click();
    const int antes = v->datos()->count();
    cuenta("00001", "Cuenta nueva");
    fdmcnt->cuenta_sel = QStringLiteral("dejada");
    p.area->setActiveSubWindow(VentanasHijas::subventana(otra));
    // Returning to v runs alActivar exactly once: it clears the leftover answer, re-runs the
    // search to pick up the new row, and focuses the grid.
    p.area->setActiveSubWindow(VentanasHijas::subventana(v));
    ConBaseDemo::procesar();
    EXPECT_EQ(v->activaciones, activaciones + 1);
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    EXPECT_EQ(v->datos()->count(), antes + 1);
    EXPECT_EQ(v->focusWidget(), v->DBGridEh1->vista());
}

TEST(VentanasHijas, PlacementRules)
{
    // Worked numbers: a 1000x800 area with 2 gives 848x654 at (12,16). Centering does not clamp,
    // so a child larger than its area gets negative origins, as in (-112,-110).
    EXPECT_EQ(VentanasHijas::colocacionBusqueda(QSize(1000, 800), 2), QRect(12, 16, 848, 654));
    EXPECT_EQ(VentanasHijas::colocacionCentrada(QSize(1000, 800), QSize(400, 300)),
              QRect(238, 190, 400, 300));
    EXPECT_EQ(VentanasHijas::colocacionCentrada(QSize(300, 200), QSize(400, 300)),
              QRect(-112, -110, 400, 300));
}

// --- Deletion ---------------------------------------------------------------

TEST_F(Busqueda, DeletionAsksAndLeavesRefusedRowsInPlace)
{
    cuenta("99990301", "Para borrar");
    // This account gets a voucher detail row below, so deleting it must fail on the foreign key.
    cuenta("99990302", "Con movimiento");
    sql(QStringLiteral("insert into comprobante_encabezado "
                       "(enco_consec, tico_cod, prco_pref, enco_numero, enco_fecha) "
                       "values (1, 'NCO', 'BOG', '000001', '20260105')"));
    sql(QStringLiteral("insert into comprobante_detalle "
                       "(enco_consec, code_item, cuen_cod, code_debito, code_credito) "
                       "values (1, 1, '99990302', 100, 0)"));
    const auto existe = [this](const QString &c) {
        return Db::scalar(fdm->Kelvara(),
                          QStringLiteral("select count(*) from cuentas where cuen_cod = :c"),
                          {{QStringLiteral("c"), c}})
                   .toInt() == 1;
    };
    TfPruebaCuentas v;
    v.show();
    v.opcionesBuscarEn.at(0)->setChecked(true);
    v.EBuscar->setText(QStringLiteral("999903"));
    v.SBBuscar->click();
    // Code search from "999903" lands on the first of the two new accounts.
    ASSERT_EQ(v.codigoActual(), u"99990301");

    // Without the right to delete.
    QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3);
    // F3 without the deletion right shows only the refusal and deletes nothing.
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(existe("99990301"));

    // Grants option 2, the option number that the window's deletion passes to borrarActual.
    sql(QStringLiteral("insert into acceso_usuario (user_cod, acus_modulo, acus_opcion, acus_si) "
                       "values ('CONTADOR', 'CONTABILIDAD', 2, 'S')"));
    mensajes.limpiar();
    // The first confirmation is answered No, so the account stays.
    mensajes.responder(Mensajes::Respuesta::No);
    QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3);
    EXPECT_EQ(mensajes.textos(), QStringList{"Desea borrar definitivamente la cuenta 99990301 ?"});
    EXPECT_TRUE(existe("99990301"));

    QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3); // Yes
    EXPECT_FALSE(existe("99990301"));
    // After a deletion the grid reloads, leaving one row with the cursor on it.
    EXPECT_EQ(v.datos()->count(), 1);
    EXPECT_EQ(v.codigoActual(), u"99990302");

    mensajes.limpiar();
    QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3);
    EXPECT_TRUE(existe("99990302"));
    // Two messages: the confirmation, then the error from the failed delete.
    ASSERT_EQ(mensajes.mostrados.size(), 2);
    // Through the handler of errors that escape a window's action.
    EXPECT_TRUE(mensajes.mostrados.last().texto.startsWith(u"Se presento el siguiente error: "));
    EXPECT_TRUE(mensajes.mostrados.last().texto.contains(u"FOREIGN KEY"));
    EXPECT_EQ(v.datos()->count(), 1);
}

} // namespace
