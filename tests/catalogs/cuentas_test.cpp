// The local chart of accounts: browse window, new and modified account, the account
// rules and the database's refusal to delete an account in use.
#include "catalogs/rules/reglascuentas.h"
#include "catalogs/tfcuentas.h"
#include "catalogs/tfmodcuenta.h"
#include "catalogs/tfnvacuenta.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"
#include "support/ventanasprueba.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanashijas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Exact refusal text shown when the user lacks the needed right; the rights tests compare the
// whole captured message list against it.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kIncompleto =
    QStringLiteral("El código de cuenta está incompleto o demasiado largo.");

// The demo company connected as after the login of CONTADOR, who may open the
// chart (right 1) but neither create (0) nor delete (2) accounts.
class Cuentas : public PruebaConPrincipal
{
protected:
    // The base setup runs first so that fdm, fdmcnt, the database and the message capture exist
    // before the account windows are registered.
    void SetUp() override
    {
        PruebaConPrincipal::SetUp();
        // Done before any test asks RegistroVentanas or VentanasHijas for a window by its class
        // name.
        registrar_ventanas_cuentas();
    }

    // Switches the session from CONTADOR to ADMINCONT with the administrator flag; tests call it
    // wherever creating (right 0) or deleting (right 2) must go through.
    void administrador()
    {
        fdm->codigo_usuario = QStringLiteral("ADMINCONT");
        m_principal.usuario_administrador = true;
    }

    // The code is bound as a parameter, but the column is pasted into the SQL text, so callers may
    // pass an expression such as a cast. The value is returned as Db::scalar gives it.
    QVariant campo(const QString &codigo, const QString &columna)
    {
        return Db::scalar(fdm->Kelvara(),
                          QStringLiteral("select %1 from cuentas where cuen_cod = :c").arg(columna),
                          {{QStringLiteral("c"), codigo}});
    }

    // Relies on campo giving an invalid QVariant when no row has the code.
    bool existe(const QString &codigo)
    {
        return campo(codigo, QStringLiteral("cuen_cod")).isValid();
    }

    // Sets the third-party, cost-center and withholding flags of one local account. Tests use it
    // to give a parent known values for a new code to inherit. The char arguments are read as
    // Latin-1.
    void banderas(const QString &codigo, const char *tercero, const char *centro,
                  const char *retencion)
    {
        sql(QStringLiteral("update cuentas set cuen_tercero = :t, cuen_centro = :c, "
                           "cuen_retencion = :r where cuen_cod = :codigo"),
            {{QStringLiteral("t"), QString::fromLatin1(tercero)},
             {QStringLiteral("c"), QString::fromLatin1(centro)},
             {QStringLiteral("r"), QString::fromLatin1(retencion)},
             {QStringLiteral("codigo"), codigo}});
    }

    // One voucher with one local line on the account.
    void movimiento(const QString &cuenta)
    {
        // Each call takes the next consecutive id (9001, 9002, …), so several movements in one
        // test never share an enco_consec. The same id also serves as the voucher number.
        ++m_comprobantes;
        const QVariantMap p{{QStringLiteral("id"), m_comprobantes},
                            {QStringLiteral("numero"), QString::number(m_comprobantes)},
                            {QStringLiteral("cuenta"), cuenta}};
        // The header goes in before the detail line that refers to it through enco_consec. The
        // detail's 100 debit on the account is what makes tieneMovimientos true and the database
        // refuse to delete the account.
        sql(QStringLiteral("insert into comprobante_encabezado (enco_consec, tico_cod, prco_pref, "
                           "enco_numero, enco_fecha) values (:id, 'NCO', 'BOG', :numero, "
                           "'20261105')"),
            p);
        sql(QStringLiteral("insert into comprobante_detalle (enco_consec, code_item, cuen_cod, "
                           "code_debito) values (:id, 1, :cuenta, 100)"),
            p);
    }

    // The first movement gets id 9001.
    int m_comprobantes = 9000;
};

// --- Account rules, alone ------------------------------------------------------

TEST_F(Cuentas, NewCodeCheckFollowsTheChartAndTheStructure)
{
    // The local and NIIF rows of 110505 get opposite flags, so the inherited flags expected below
    // show which chart the rules read.
    banderas(QStringLiteral("110505"), "S", "S", "N");
    sql(QStringLiteral("update cuentas_niif set cuen_tercero = 'N', cuen_centro = 'N', "
                       "cuen_retencion = 'S' where cuen_cod = '110505'"));
    using E = RevisionCodigo::Estado;
    struct Caso
    {
        bool niif;
        const char *codigo;
        E estado;
        const char *mensaje;
        // The flags a new code would take from its parent. This is nullopt when the code has no
        // parent in the chart or when the code is refused.
        std::optional<BanderasCuenta> heredadas;
    };
    const BanderasCuenta local{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("N")};
    const BanderasCuenta niif{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("S")};
    // 11050599 sits under 110505 and takes its flags. 99999999 is free but has no parent. 110505
    // already exists. 11055 (five characters), 110505991 (nine) and "1105 " with a trailing space
    // all fail the structure check. The NIIF chart has its own wording.
    const Caso casos[] = {
        {false, "11050599", E::Libre, "", local},
        {false, "99999999", E::Libre, "", std::nullopt}, // no parent in the chart
        {false, "110505", E::Existe, "La cuenta 110505 ya existe.", std::nullopt},
        {false, "11055", E::FueraDeEstructura,
         "El código de cuenta está incompleto o demasiado "
         "largo.",
         std::nullopt},
        {false, "110505991", E::FueraDeEstructura,
         "El código de cuenta está incompleto o demasiado largo.", std::nullopt},
        {false, "1105 ", E::FueraDeEstructura,
         "El código de cuenta está incompleto o demasiado largo.", std::nullopt},
        {true, "11050599", E::Libre, "", niif},
        {true, "11055", E::FueraDeEstructura,
         "El código de cuenta NIIF está incompleto o demasiado largo.", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Each case builds its own ReglasCuentas over the chosen chart on the same connection.
        const ReglasCuentas r(fdm->Kelvara(), c.niif ? PlanCuentas::niif() : PlanCuentas::local());
        const RevisionCodigo v = r.revisarCodigoNuevo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(v.estado, c.estado);
        EXPECT_EQ(v.mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(v.heredadas, c.heredadas);
    }
}

TEST_F(Cuentas, FlagsReachTheAccountAndItsSubaccountsOnly)
{
    // '011' contains "11" but does not begin with it. It checks that the update matches by prefix,
    // not by substring.
    sql(QStringLiteral(
        "insert into cuentas (cuen_cod, cuen_nom) values ('011', 'Fuera del árbol')"));
    const ReglasCuentas r(fdm->Kelvara(), PlanCuentas::local());
    const auto contar = [this](const QString &donde) {
        return Db::scalar(fdm->Kelvara(),
                          QStringLiteral("select count(*) from cuentas where ") + donde)
            .toInt();
    };
    // Both counts are taken before the change: every code under 11 (including 11 itself), and the
    // accounts outside 11 that already carry the cost-center flag.
    const int bajo11 = contar(QStringLiteral("cuen_cod starting with '11'"));
    const int fuera =
        contar(QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '11'"));
    const BanderasCuenta b{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N")};
    // The return value is the number of rows updated. It must equal bajo11, meaning 11 and all its
    // subaccounts and nothing else.
    EXPECT_EQ(r.aplicarASubcuentas(QStringLiteral("11"), b), bajo11);
    EXPECT_EQ(contar(QStringLiteral("cuen_cod starting with '11' and cuen_centro = 'S'")), bajo11);
    EXPECT_EQ(contar(QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '11'")),
              fuera);
    EXPECT_EQ(campo(QStringLiteral("011"), QStringLiteral("cuen_centro")).toString(), u"N");
    // An empty prefix updates no row instead of every account.
    EXPECT_EQ(r.aplicarASubcuentas(QString(), b), 0);

    // Movements are those of the chart's own book.
    EXPECT_FALSE(r.tieneMovimientos(QStringLiteral("11050501")));
    // The movement sits on the exact code. The parent 110505 does not count it, and neither does
    // the NIIF chart's book.
    movimiento(QStringLiteral("11050501"));
    EXPECT_TRUE(r.tieneMovimientos(QStringLiteral("11050501")));
    EXPECT_FALSE(r.tieneMovimientos(QStringLiteral("110505")));
    EXPECT_FALSE(ReglasCuentas(fdm->Kelvara(), PlanCuentas::niif())
                     .tieneMovimientos(QStringLiteral("11050501")));
}

// --- Browse window -------------------------------------------------------------

TEST_F(Cuentas, DeletingAnAccountInUseIsRefusedInSpanishAndTheRowStays)
{
    // Right 2 is needed to delete.
    administrador();
    movimiento(QStringLiteral("11050501"));
    // This account has neither movements nor subaccounts, so nothing stops its deletion.
    sql(QStringLiteral("insert into cuentas (cuen_cod, cuen_nom) values ('11050599', 'Libre')"));
    struct Caso
    {
        const char *codigo;
        const char *mensaje; // empty: deleted
    };
    // Expected outcomes: an account in use gets the database's relation error, a parent gets the
    // window's own subaccount message, and the free account is deleted after the confirmation
    // alone.
    const Caso casos[] = {
        {"11050501", "Está borrando o insertando un registro en la tabla Cuentas que tiene una "
                     "relación con otra tabla."},
        {"1105", "La cuenta 1105 tiene subcuentas. Borre antes sus subcuentas."},
        {"11050599", ""},
    };
    for (const Caso &c : casos) {
        const QString codigo = QString::fromLatin1(c.codigo);
        SCOPED_TRACE(c.codigo);
        // texto_buscar positions the new window on that code when it opens, as the assertion below
        // requires.
        fdmcnt->texto_buscar = codigo;
        Tfcuentas v;
        ASSERT_EQ(v.codigoActual(), codigo);
        mensajes.limpiar();
        v.show();
        // F3 in the grid deletes. The confirmation is asked first, and the capture's default
        // answer lets the deletion go ahead.
        QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3);
        ASSERT_GE(mensajes.mostrados.size(), 1);
        EXPECT_EQ(mensajes.mostrados.first().texto,
                  QStringLiteral("Desea borrar definitivamente la cuenta ") + codigo +
                      QStringLiteral(" ?"));
        // An empty expected message marks the case where the row must be gone.
        const bool borrada = *c.mensaje == 0;
        EXPECT_EQ(existe(codigo), !borrada);
        // localizar returns a negative row when the code is absent. The browse data must drop the
        // row only when the database did.
        EXPECT_EQ(v.datos()->localizar({QStringLiteral("CUEN_COD")}, {codigo}) >= 0, !borrada);
        if (borrada) {
            EXPECT_EQ(mensajes.mostrados.size(), 1);
        } else {
            // Exactly the confirmation followed by one error.
            ASSERT_EQ(mensajes.mostrados.size(), 2);
            EXPECT_EQ(mensajes.mostrados.last().tipo, Mensajes::Tipo::Error);
            // A substring check, because the shown error may wrap the expected text.
            EXPECT_TRUE(mensajes.mostrados.last().texto.contains(QString::fromUtf8(c.mensaje)))
                << mensajes.mostrados.last().texto.toStdString();
        }
    }

    // "No" deletes nothing.
    fdmcnt->texto_buscar = QStringLiteral("110510");
    Tfcuentas v;
    mensajes.limpiar();
    // With No as the answer to the confirmation, the row must survive.
    mensajes.responder(Mensajes::Respuesta::No);
    v.SBBorrar->click();
    EXPECT_TRUE(existe(QStringLiteral("110510")));
}

TEST_F(Cuentas, OpeningNeedsRightOneAndDeletingRightTwo)
{
    // CONTADOR opens the chart but may not delete.
    fdmcnt->texto_buscar = QStringLiteral("110510");
    // Created through the registry, which applies the rights check. The guard owns the widget.
    QWidget *w = RegistroVentanas::crear(QStringLiteral("Tfcuentas"), nullptr);
    ASSERT_NE(w, nullptr);
    std::unique_ptr<QWidget> guardia(w);
    auto *v = static_cast<Tfcuentas *>(w);
    // Opening as CONTADOR raises no message.
    EXPECT_TRUE(mensajes.textos().isEmpty());
    v->SBBorrar->click();
    // The delete button is refused outright; no confirmation question is asked first.
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(existe(QStringLiteral("110510")));
    // The window is destroyed before the rights change below.
    guardia.reset();

    // Without right 1 the window refuses itself.
    sql(QStringLiteral("update acceso_usuario set acus_si = 'N' where user_cod = 'CONTADOR' "
                       "and acus_modulo = 'CONTABILIDAD' and acus_opcion = 1"));
    mensajes.limpiar();
    EXPECT_EQ(RegistroVentanas::crear(QStringLiteral("Tfcuentas"), nullptr), nullptr);
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
}

TEST_F(Cuentas, SearchAndPickerAnswerTheLocalCode)
{
    // Gives VentanasHijas its main area and the modal call below its parent window.
    Principal p;
    // A name found anywhere, in any case.
    fdmcnt->texto_buscar = QStringLiteral("110510");
    // A QPointer lets the test see the window being deleted once it closes.
    QPointer<QWidget> w = VentanasHijas::abrir(QStringLiteral("Tfcuentas"));
    ASSERT_TRUE(w);
    auto *v = static_cast<Tfcuentas *>(w.data());
    // Outside maintenance mode, Enter picks the account instead of opening it for modification.
    EXPECT_FALSE(v->enMantenimiento());
    EXPECT_EQ(v->codigoActual(), u"110510");
    // With CkDesorden checked, a partial upper-case piece of the name must still land on 110510.
    v->EBuscar->setText(QStringLiteral("CAJAS MEN"));
    v->CkDesorden->setChecked(true);
    v->SBBuscar->click();
    EXPECT_EQ(v->codigoActual(), u"110510");

    // Enter answers the code and closes.
    fdmcnt->cuenta_sel_niif = true;
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Return);
    // Lets the deferred close and deletion run before w is checked.
    procesar();
    EXPECT_EQ(fdmcnt->cuenta_sel, u"110510");
    EXPECT_FALSE(fdmcnt->cuenta_sel_niif);
    EXPECT_TRUE(w.isNull());

    // A modal caller gets OK and the code; the edit buttons are hidden.
    fdmcnt->cuenta_sel.clear();
    bool ocultos = false;
    // The callback runs when the modal window comes up. It records whether the edit buttons are
    // hidden, then picks the current row.
    enModal([&ocultos](VentanaBusqueda *m) {
        auto *c = static_cast<Tfcuentas *>(m);
        ocultos = c->SBNueva->isHidden() && c->SBBorrar->isHidden() && c->SBModificar->isHidden();
        m->seleccionar();
    });
    // The picker starts on 11050501, and the call returns true once a row is picked.
    EXPECT_TRUE(VentanaBusqueda::seleccionarModal(QStringLiteral("Tfcuentas"),
                                                  QStringLiteral("11050501"), &p.ventana));
    EXPECT_TRUE(ocultos);
    EXPECT_EQ(fdmcnt->cuenta_sel, u"11050501");
}

TEST_F(Cuentas, KeysOpenTheirWindowsAndInquiriesTakeOnlyPostableAccounts)
{
    Principal p;
    // The inquiry windows, as they will register: what they find at creation.
    static QStringList consultas;
    consultas.clear();
    for (const QString &clase : {QStringLiteral("Tfsaldoterc"), QStringLiteral("Tfauxiliar")})
        RegistroVentanas::registrar(clase, [clase](QWidget *) {
            consultas << clase + u' ' + fdmcnt->cuenta_consulta;
            return new QWidget;
        });

    // In maintenance mode, Enter opens the modify window instead of picking.
    fdm->modo_mantenimiento = true;
    fdmcnt->texto_buscar = QStringLiteral("110505");
    QPointer<QWidget> w = VentanasHijas::abrir(QStringLiteral("Tfcuentas"));
    ASSERT_TRUE(w);
    auto *v = static_cast<Tfcuentas *>(w.data());
    ASSERT_TRUE(v->enMantenimiento());
    QTableView *grid = v->DBGridEh1->vista();

    // An account with subaccounts: the validation's message, a beep, nothing opens.
    QTest::keyClick(grid, Qt::Key_F8);
    QTest::keyClick(grid, Qt::Key_F9);
    EXPECT_EQ(mensajes.textos(),
              QStringList(2, QStringLiteral("La cuenta indicada tiene auxiliares definidos.")));
    EXPECT_EQ(mensajes.pitidos, 2);
    EXPECT_TRUE(consultas.isEmpty());

    // A postable account: F8 balances, F9 ledger; F7 nothing.
    v->DBGridEh1->irAFila(
        v->datos()->localizar({QStringLiteral("CUEN_COD")}, {QStringLiteral("11050501")}));
    // F7 must add nothing, so only two entries are expected.
    QTest::keyClick(grid, Qt::Key_F7);
    QTest::keyClick(grid, Qt::Key_F8);
    QTest::keyClick(grid, Qt::Key_F9);
    EXPECT_EQ(consultas, (QStringList{QStringLiteral("Tfsaldoterc 11050501"),
                                      QStringLiteral("Tfauxiliar 11050501")}));

    // Enter modifies in maintenance mode: the modify window opens on the row.
    QTest::keyClick(grid, Qt::Key_Return);
    procesar();
    const auto modificar = p.abiertas<Tfmodcuenta>();
    ASSERT_EQ(modificar.size(), 1);
    EXPECT_EQ(modificar.first()->ECod->text(), u"11050501");
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());

    // F5 opens the new-account window for those with right 0.
    administrador();
    QTest::keyClick(grid, Qt::Key_F5);
    procesar();
    EXPECT_EQ(p.abiertas<Tfnvacuenta>().size(), 1);
}

TEST_F(Cuentas, RowsPaintClassesAndGroupsBoldAndInactiveAccountsRed)
{
    Tfcuentas v;
    // Clicked before reading rows; the inactive account looked up below must be among the grid's
    // rows.
    v.ckinact->click();
    ModeloRejilla *m = v.DBGridEh1->modelo();
    struct Caso
    {
        const char *codigo;
        int tamano;
        bool negrita;
    };
    // One- and two-digit codes are bold at 10 and 9 points; four- and six-digit codes are regular
    // at 8 points, on both columns checked.
    const Caso casos[] = {
        {"1", 10, true}, {"11", 9, true}, {"1105", 8, false}, {"110505", 8, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // filaModelo turns the data row into the grid model's row before indexing.
        const int f = m->filaModelo(
            v.datos()->localizar({QStringLiteral("CUEN_COD")}, {QString::fromLatin1(c.codigo)}));
        ASSERT_GE(f, 0);
        for (int col : {0, 1}) {
            const QFont letra = m->data(m->index(f, col), Qt::FontRole).value<QFont>();
            EXPECT_EQ(letra.pointSize(), c.tamano);
            EXPECT_EQ(letra.bold(), c.negrita);
        }
    }
    // Takes any inactive account in the data rather than naming one.
    const QString inactiva =
        Db::scalar(fdm->Kelvara(),
                   QStringLiteral("select first 1 cuen_cod from cuentas where cuen_activa = 'N'"))
            .toString();
    const int f = m->filaModelo(v.datos()->localizar({QStringLiteral("CUEN_COD")}, {inactiva}));
    ASSERT_GE(f, 0);
    // The name column of an inactive account is painted red.
    EXPECT_EQ(m->data(m->index(f, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(v.DBGridEh1->nombreArchivo(), u"MantCuentas");
}

// --- New account -------------------------------------------------------------

TEST_F(Cuentas, NewAccountInheritsTheParentsFlagsAndComesOutActive)
{
    administrador();
    banderas(QStringLiteral("110505"), "S", "S", "N");
    // The account validation hands the code over.
    fdmcnt->cuenta_sel = QStringLiteral("11050599");
    Tfnvacuenta v;
    v.show();
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    EXPECT_EQ(v.ECod->text(), u"11050599");
    // Taken from 110505's S, S, N. Base stays disabled because withholding is off.
    EXPECT_TRUE(v.CkTerceros->isChecked());
    EXPECT_TRUE(v.CkCentros->isChecked());
    EXPECT_FALSE(v.CkRetenciones->isChecked());
    EXPECT_FALSE(v.EBase->isEnabled());
    v.ENom->setText(QStringLiteral("Caja de prueba"));
    // F2 in the name field saves.
    QTest::keyClick(v.ENom, Qt::Key_F2);
    EXPECT_TRUE(mensajes.textos().isEmpty()) << mensajes.textos().join('\n').toStdString();
    struct Esperado
    {
        const char *columna;
        const char *valor;
    };
    // The saved row holds the inherited flags, cuen_tipo N, and comes out active and postable.
    for (const Esperado &e :
         {Esperado{"cuen_nom", "Caja de prueba"}, Esperado{"cuen_tercero", "S"},
          Esperado{"cuen_centro", "S"}, Esperado{"cuen_retencion", "N"}, Esperado{"cuen_tipo", "N"},
          Esperado{"cuen_activa", "S"}, Esperado{"cuen_afectable", "S"}})
        EXPECT_EQ(campo(QStringLiteral("11050599"), QString::fromLatin1(e.columna)).toString(),
                  QString::fromUtf8(e.valor))
            << e.columna;
    EXPECT_TRUE(campo(QStringLiteral("11050599"), QStringLiteral("cuen_eqniif")).isNull());
    // Ready for the next one, with the defaults.
    EXPECT_TRUE(v.ECod->text().isEmpty());
    EXPECT_TRUE(v.ENom->text().isEmpty());
    EXPECT_FALSE(v.CkTerceros->isChecked());
    EXPECT_TRUE(v.RGTipo.at(0)->isChecked());

    // A parent that is not in the chart leaves the defaults.
    v.ECod->setText(QStringLiteral("99999999"));
    // setText does not emit editingFinished, so it is emitted by hand to trigger the parent
    // lookup.
    emit v.ECod->editingFinished();
    EXPECT_FALSE(v.CkTerceros->isChecked());
    EXPECT_FALSE(v.CkCentros->isChecked());

    // The withholding box asks for the third party and opens base and percentage;
    // clearing it empties them.
    v.CkRetenciones->click();
    EXPECT_TRUE(v.CkTerceros->isChecked());
    EXPECT_TRUE(v.EBase->isEnabled() && v.EPorc->isEnabled());
    // Typed with a decimal comma and thousands dots: "3,5" is stored as 3.5000 and "1.344.573" as
    // 1344573.00.
    v.EPorc->setText(QStringLiteral("3,5"));
    v.EBase->setText(QStringLiteral("1.344.573"));
    v.CkRetenciones->click();
    EXPECT_TRUE(v.EPorc->text().isEmpty() && v.EBase->text().isEmpty());
    EXPECT_FALSE(v.EBase->isEnabled());
    v.CkRetenciones->click();
    v.EPorc->setText(QStringLiteral("3,5"));
    v.EBase->setText(QStringLiteral("1.344.573"));
    v.ENom->setText(QStringLiteral("Retención de prueba"));
    v.SBGrabar->click();
    EXPECT_EQ(campo(QStringLiteral("99999999"), QStringLiteral("cast(cuen_porc as varchar(20))"))
                  .toString(),
              u"3.5000");
    EXPECT_EQ(campo(QStringLiteral("99999999"), QStringLiteral("cast(cuen_basemin as varchar(20))"))
                  .toString(),
              u"1344573.00");

    // Closing marks the balances stale.
    fdmcnt->balance_desactualizado = false;
    QTest::keyClick(v.ECod, Qt::Key_Escape);
    EXPECT_TRUE(fdmcnt->balance_desactualizado);
}

TEST_F(Cuentas, NewAccountRefusesCodesAndSavesNothingWithoutCodeOrName)
{
    administrador();
    Tfnvacuenta v;
    struct Caso
    {
        const char *codigo;
        const char *mensaje;
    };
    const Caso casos[] = {{"110505", "La cuenta 110505 ya existe."},
                          {"11055", "El código de cuenta está incompleto o demasiado largo."},
                          {"110505991", "El código de cuenta está incompleto o demasiado largo."}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        mensajes.limpiar();
        // Typed and saved at once: the check runs before the save.
        v.ECod->setText(QString::fromLatin1(c.codigo));
        v.ENom->setText(QStringLiteral("Nombre"));
        v.SBGrabar->click();
        EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(v.ECod->text().isEmpty());
    }
    // The refused code never reached the table.
    EXPECT_FALSE(existe(QStringLiteral("11055")));

    // The first save has an empty code; the second has a code but no name. Each gives its own
    // message, in that order, and nothing is saved.
    mensajes.limpiar();
    v.SBGrabar->click();
    v.ECod->setText(QStringLiteral("11050598"));
    v.ENom->clear();
    v.SBGrabar->click();
    EXPECT_EQ(mensajes.textos(),
              (QStringList{QStringLiteral("Falta ingresar el código de la cuenta."),
                           QStringLiteral("Falta ingresar el nombre de la cuenta.")}));
    EXPECT_FALSE(existe(QStringLiteral("11050598")));
}

TEST_F(Cuentas, NewAccountNeedsRightZero)
{
    // The code handed over must be cleared even when the window is refused.
    fdmcnt->cuenta_sel = QStringLiteral("11050599");
    std::unique_ptr<QWidget> w(RegistroVentanas::crear(QStringLiteral("Tfnvacuenta"), nullptr));
    ASSERT_TRUE(w);
    // crear still returns the widget but marks it with the rechazada property.
    EXPECT_TRUE(w->property("rechazada").toBool());
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    // Opened from a menu or a window, a refused window never shows.
    Principal p;
    // Through VentanasHijas a refused window returns nullptr and adds no subwindow.
    EXPECT_EQ(VentanasHijas::abrir(QStringLiteral("Tfnvacuenta")), nullptr);
    EXPECT_TRUE(p.area->subWindowList().isEmpty());
}

// The statutory chart picker, as a modal browse window over a few rows.
class PucPrueba : public VentanaBusqueda
{
public:
    // Two fixed rows built with a union over rdb$database. 110505 has third party S, withholding N
    // and no adjustment accounts; 110595 has N, S, adjustments 119505 and 119510, and direction D.
    explicit PucPrueba(QWidget *padre = nullptr) : VentanaBusqueda(padre)
    {
        ConfiguracionBusqueda c;
        c.titulo = QStringLiteral("Plan Unico de Cuentas");
        c.consultaBase = QStringLiteral(
            "select * from (select cast('110505' as varchar(20)) as puc_cod, "
            "cast('Caja general' as varchar(60)) as puc_nom, 'S' as puc_terc, 'N' as puc_reten, "
            "cast(null as varchar(20)) as puc_ctaajus, cast(null as varchar(20)) as puc_ctacorr, "
            "cast(null as char(1)) as puc_ajdb from rdb$database union all "
            "select '110595', 'Caja en tránsito', 'N', 'S', '119505', '119510', 'D' "
            "from rdb$database) p ");
        c.ordenInicial = QStringLiteral("puc_cod");
        // The column localizar and the pick use for the code.
        c.columnaCodigo = QStringLiteral("PUC_COD");
        iniciar(c);
    }
};

TEST_F(Cuentas, StatutoryChartRowWinsOverTheParentsFlags)
{
    administrador();
    // Registers the picker so that F5 in the new-account window opens this window.
    RegistroVentanas::registrar(QStringLiteral("Tfpuc"), VentanaBusqueda::fabrica<PucPrueba>());
    // The parent gets S, S, N so that the picked row's values visibly override them.
    banderas(QStringLiteral("1105"), "S", "S", "N");
    Tfnvacuenta v;
    v.show();
    // Arms the modal callback to move to the given code and pick it, then opens the picker with F5
    // from the name field.
    const auto elegir = [&](const char *codigo) {
        enModal([codigo](VentanaBusqueda *m) {
            m->DBGridEh1->irAFila(
                m->datos()->localizar({QStringLiteral("PUC_COD")}, {QString::fromLatin1(codigo)}));
            m->seleccionar();
        });
        QTest::keyClick(v.ENom, Qt::Key_F5);
    };

    elegir("110595");
    EXPECT_TRUE(mensajes.textos().isEmpty());
    EXPECT_EQ(v.ECod->text(), u"110595");
    EXPECT_EQ(v.ENom->text(), u"Caja en tránsito");
    // The row's N for third party wins over the parent's S. The cost-center flag is left unchecked
    // too, despite the parent, and withholding comes from the row.
    EXPECT_FALSE(v.CkTerceros->isChecked()); // the parent's "S" gives way
    EXPECT_FALSE(v.CkCentros->isChecked());
    EXPECT_TRUE(v.CkRetenciones->isChecked());
    v.SBGrabar->click();
    // The row's adjustment accounts and direction are saved with the account.
    EXPECT_EQ(campo(QStringLiteral("110595"), QStringLiteral("cuen_ctajuste")).toString(),
              u"119505");
    EXPECT_EQ(campo(QStringLiteral("110595"), QStringLiteral("cuen_ctacorrecion")).toString(),
              u"119510");
    EXPECT_EQ(campo(QStringLiteral("110595"), QStringLiteral("cuen_ajusdb")).toString(), u"D");

    // A code already in the chart: refused, yet name and flags still come.
    elegir("110505");
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("La cuenta 110505 ya existe.")});
    EXPECT_TRUE(v.ECod->text().isEmpty());
    EXPECT_EQ(v.ENom->text(), u"Caja general");
    EXPECT_TRUE(v.CkTerceros->isChecked());
}

// --- Modified account --------------------------------------------------------

TEST_F(Cuentas, FlagChangesAreCarriedToSubaccountsOnRequest)
{
    const auto contar = [this](const QString &donde) {
        return Db::scalar(fdm->Kelvara(),
                          QStringLiteral("select count(*) from cuentas where ") + donde)
            .toInt();
    };
    // The counts are taken before any change: every code under 11, every cost-center account, and
    // the cost-center accounts outside 11.
    const int bajo11 = contar(QStringLiteral("cuen_cod starting with '11'"));
    const int fuera = contar(QStringLiteral("cuen_centro = 'S'"));
    const int fueraDe11 =
        contar(QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '11'"));
    ASSERT_EQ(campo(QStringLiteral("11"), QStringLiteral("cuen_centro")).toString(), u"N");
    // The window consumes cuenta_sel and locks the code field.
    fdmcnt->cuenta_sel = QStringLiteral("11");
    Tfmodcuenta v;
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    ASSERT_EQ(v.ECod->text(), u"11");
    EXPECT_FALSE(v.ECod->isEnabled());

    // Only the name: no question.
    v.ENom->setText(QStringLiteral("Efectivo y equivalentes"));
    v.SBGrabar->click();
    EXPECT_TRUE(mensajes.textos().isEmpty());
    EXPECT_EQ(campo(QStringLiteral("11"), QStringLiteral("cuen_nom")).toString(),
              u"Efectivo y equivalentes");

    // A flag, answered No: the account alone.
    v.CkCentros->click();
    mensajes.responder(Mensajes::Respuesta::No);
    v.SBGrabar->click();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Desea aplicar el cambio a las subcuentas?")});
    EXPECT_EQ(contar(QStringLiteral("cuen_centro = 'S'")), fuera + 1);

    // The edit began anew: saving again asks nothing.
    mensajes.limpiar();
    v.SBGrabar->click();
    EXPECT_TRUE(mensajes.textos().isEmpty());

    // Cleared (answered No) and set again, answered Yes: every code beginning with 11.
    v.CkCentros->click();
    mensajes.responder(Mensajes::Respuesta::No);
    v.SBGrabar->click();
    EXPECT_EQ(contar(QStringLiteral("cuen_centro = 'S'")), fuera);
    v.CkCentros->click();
    mensajes.limpiar();
    v.SBGrabar->click();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Desea aplicar el cambio a las subcuentas?")});
    EXPECT_EQ(contar(QStringLiteral("cuen_cod starting with '11' and cuen_centro = 'S'")), bajo11);
    EXPECT_EQ(contar(QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '11'")),
              fueraDe11);
    EXPECT_EQ(v.ECod->text(), u"11");
}

TEST_F(Cuentas, StepsInCodeOrderAndLocksTheFlagsOfAccountsWithMovements)
{
    movimiento(QStringLiteral("11050501"));
    fdmcnt->cuenta_sel = QStringLiteral("11050501");
    Tfmodcuenta v;
    v.show();
    // 11050501 carries a movement, so all three flag boxes are expected disabled.
    const auto bloqueadas = [&] {
        return !v.CkTerceros->isEnabled() && !v.CkCentros->isEnabled() &&
               !v.CkRetenciones->isEnabled();
    };
    const auto libres = [&] {
        return v.CkTerceros->isEnabled() && v.CkCentros->isEnabled() &&
               v.CkRetenciones->isEnabled();
    };
    ASSERT_EQ(v.ECod->text(), u"11050501");
    EXPECT_TRUE(bloqueadas());

    // F5 saves the change and moves on; the next account has no movements.
    v.ENom->setText(QStringLiteral("Caja Bogotá centro"));
    // F5 saves the current account, then steps to the next code, 11050502, which has no movement
    // and so unlocks the flags. F4 steps back and locks them again.
    QTest::keyClick(v.ENom, Qt::Key_F5);
    EXPECT_EQ(campo(QStringLiteral("11050501"), QStringLiteral("cuen_nom")).toString(),
              u"Caja Bogotá centro");
    EXPECT_EQ(v.ECod->text(), u"11050502");
    EXPECT_TRUE(libres());
    QTest::keyClick(v.ENom, Qt::Key_F4);
    EXPECT_EQ(v.ECod->text(), u"11050501");
    EXPECT_TRUE(bloqueadas());
    EXPECT_TRUE(mensajes.textos().isEmpty());

    // The ends only beep.
    const QString primera =
        Db::scalar(fdm->Kelvara(), QStringLiteral("select min(cuen_cod) from cuentas")).toString();
    const QString ultima =
        Db::scalar(fdm->Kelvara(), QStringLiteral("select max(cuen_cod) from cuentas")).toString();
    fdmcnt->cuenta_sel = primera;
    Tfmodcuenta inicio;
    inicio.show();
    QTest::keyClick(inicio.ENom, Qt::Key_F4);
    EXPECT_EQ(inicio.ECod->text(), primera);
    fdmcnt->cuenta_sel = ultima;
    Tfmodcuenta fin;
    fin.show();
    QTest::keyClick(fin.ENom, Qt::Key_F5);
    EXPECT_EQ(fin.ECod->text(), ultima);
    EXPECT_EQ(mensajes.pitidos, 2);

    // A code that is not in the chart opens on the first account.
    fdmcnt->cuenta_sel = QStringLiteral("999");
    Tfmodcuenta otra;
    EXPECT_EQ(otra.ECod->text(), primera);
}

TEST_F(Cuentas, EscDiscardsWhatWasNotSaved)
{
    fdmcnt->cuenta_sel = QStringLiteral("110505");
    Tfmodcuenta v;
    v.show();
    v.ENom->setText(QStringLiteral("Cambio sin grabar"));
    // Option 1 of RGEstado marks the account inactive, option 0 active.
    v.RGEstado.at(1)->setChecked(true);
    // Esc hides the window without saving the name or state.
    QTest::keyClick(v.ENom, Qt::Key_Escape);
    EXPECT_EQ(campo(QStringLiteral("110505"), QStringLiteral("cuen_nom")).toString(),
              u"Caja general");
    EXPECT_EQ(campo(QStringLiteral("110505"), QStringLiteral("cuen_activa")).toString(), u"S");
    EXPECT_FALSE(v.isVisible());

    // The state saved marks the account inactive.
    fdmcnt->cuenta_sel = QStringLiteral("110505");
    Tfmodcuenta w;
    ASSERT_TRUE(w.RGEstado.at(0)->isChecked());
    w.RGEstado.at(1)->setChecked(true);
    // Saving with option 1 stores cuen_activa as N.
    w.SBGrabar->click();
    EXPECT_EQ(campo(QStringLiteral("110505"), QStringLiteral("cuen_activa")).toString(), u"N");
}

} // namespace
