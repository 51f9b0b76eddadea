// The NIIF chart of accounts: browse window, new and modified NIIF account, the
// norms linked to an account, and what tells them from the local chart's windows.
#include "catalogs/tfcuentas.h"
#include "catalogs/tfcuentasniif.h"
#include "catalogs/tfmodcuentaniif.h"
#include "catalogs/tfnormacuenta.h"
#include "catalogs/tfnvacuentaniif.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"
#include "support/ventanasprueba.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanashijas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Tests for the NIIF chart of accounts windows against the demo company: the browse window, the
// new and modify windows and the norms window. The fixture registers the local and NIIF window
// classes, then offers helpers that read a column by account code and post one-line vouchers. Each
// test opens windows through the registry or directly, drives them with keys and clicks, then
// checks the captured messages and the database rows. The windows pass the chosen account to one
// another through fdmcnt fields (cuenta_sel, cuenta_sel_niif, texto_buscar, cuenta_consulta).
// kAccesoNegado is the text expected whenever a right is missing.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// The demo company as after the login of CONTADOR, who may open the charts (right
// 1) but neither create (0) nor delete (2) accounts.
class CuentasNiif : public PruebaConPrincipal
{
protected:
    // The base SetUp runs first so the principal environment exists. Both groups are registered
    // because the tests open local windows (Tfcuentas) by class name as well as the NIIF ones.
    void SetUp() override
    {
        PruebaConPrincipal::SetUp();
        registrar_ventanas_cuentas();
        registrar_ventanas_cuentas_niif();
    }

    void TearDown() override
    {
        // The validation test points abrir_ventana at a lambda. Clearing it before the base
        // teardown keeps a later test from opening windows through that hook.
        fdmcnt->abrir_ventana = nullptr;
        PruebaConPrincipal::TearDown();
    }

    // Switches to the administrator user for steps that need rights CONTADOR lacks, such as
    // creating or deleting accounts.
    void administrador()
    {
        fdm->codigo_usuario = QStringLiteral("ADMINCONT");
        m_principal.usuario_administrador = true;
    }

    // The table and column are spliced into the SQL text and only the code is bound. The result is
    // an invalid QVariant when no row matches, which existeNiif relies on.
    QVariant campo(const QString &tabla, const QString &codigo, const QString &columna)
    {
        return Db::scalar(
            fdm->Kelvara(),
            QStringLiteral("select %1 from %2 where cuen_cod = :c").arg(columna, tabla),
            {{QStringLiteral("c"), codigo}});
    }

    QVariant niif(const QString &codigo, const QString &columna)
    {
        return campo(QStringLiteral("cuentas_niif"), codigo, columna);
    }

    bool existeNiif(const QString &codigo)
    {
        // It reads cuen_cod itself, which every row has, so the value is invalid only when the row
        // is missing.
        return niif(codigo, QStringLiteral("cuen_cod")).isValid();
    }

    // One voucher with one line on the account, in the local or the NIIF book.
    void movimiento(const QString &cuenta, bool enNiif)
    {
        // The counter is bumped before use, so the first voucher gets id 9101 and number "9101".
        // Each call therefore gets its own header and repeated calls never collide.
        ++m_comprobantes;
        const QVariantMap p{{QStringLiteral("id"), m_comprobantes},
                            {QStringLiteral("numero"), QString::number(m_comprobantes)},
                            {QStringLiteral("cuenta"), cuenta}};
        sql(QStringLiteral("insert into comprobante_encabezado (enco_consec, tico_cod, prco_pref, "
                           "enco_numero, enco_fecha) values (:id, 'NCO', 'BOG', :numero, "
                           "'20261105')"),
            p);
        // The header is inserted first because the line refers to its enco_consec. The single line
        // (item 1, debit 100) goes to the NIIF or the local detail table, as enNiif says.
        sql(QStringLiteral("insert into %1 (enco_consec, code_item, cuen_cod, code_debito) "
                           "values (:id, 1, :cuenta, 100)")
                .arg(enNiif ? QStringLiteral("comprobante_detalle_niif")
                            : QStringLiteral("comprobante_detalle")),
            p);
    }

    // The window-role palette colour is what the tests compare with colorNiif() to tell NIIF
    // windows from local ones.
    static QColor fondo(const QWidget *w) { return w->palette().color(QPalette::Window); }

    int m_comprobantes = 9100;
};

// --- Browse window -------------------------------------------------------------

TEST_F(CuentasNiif, PickerAnswersTheNiifCodeWithItsFlag)
{
    // Principal supplies the MDI area for abrir and the parent for the modal calls below.
    Principal p;
    // A code that exists only in the NIIF chart: the rows are those of CUENTAS_NIIF.
    sql(QStringLiteral("insert into cuentas_niif (cuen_cod, cuen_nom) values ('11050577', "
                       "'Caja solo NIIF')"));
    // texto_buscar makes the browse open positioned on this code.
    fdmcnt->texto_buscar = QStringLiteral("11050577");
    QPointer<QWidget> w = VentanasHijas::abrir(QStringLiteral("Tfcuentasniif"));
    ASSERT_TRUE(w);
    auto *v = static_cast<Tfcuentasniif *>(w.data());
    EXPECT_EQ(v->windowTitle(), u"Mantenimiento de cuentas NIIF");
    EXPECT_EQ(v->codigoActual(), u"11050577");
    EXPECT_EQ(v->DBGridEh1->nombreArchivo(), u"Cuentasniif");
    EXPECT_EQ(fondo(v), colorNiif());
    EXPECT_EQ(fondo(v->RGBuscarEn), colorNiif());

    // Outside maintenance mode, Return picks the row: the code and the NIIF flag go to fdmcnt and
    // the window closes, so the QPointer turns null.
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Return);
    procesar();
    EXPECT_EQ(fdmcnt->cuenta_sel, u"11050577");
    EXPECT_TRUE(fdmcnt->cuenta_sel_niif);
    EXPECT_TRUE(w.isNull());

    // A modal caller (the posting review) gets OK, the code and the flag.
    fdmcnt->cuenta_sel.clear();
    fdmcnt->cuenta_sel_niif = false;
    // enModal makes the next modal browse select its current row, and seleccionarModal then
    // returns true for OK.
    enModal([](VentanaBusqueda *m) { m->seleccionar(); });
    EXPECT_TRUE(VentanaBusqueda::seleccionarModal(QStringLiteral("Tfcuentasniif"),
                                                  QStringLiteral("11050501"), &p.ventana));
    EXPECT_EQ(fdmcnt->cuenta_sel, u"11050501");
    EXPECT_TRUE(fdmcnt->cuenta_sel_niif);

    // Choosing in the local chart afterwards clears the flag.
    enModal([](VentanaBusqueda *m) { m->seleccionar(); });
    // The local chart writes the flag as false instead of leaving the true from before, so a
    // caller always learns which chart its code came from.
    EXPECT_TRUE(VentanaBusqueda::seleccionarModal(QStringLiteral("Tfcuentas"),
                                                  QStringLiteral("11050501"), &p.ventana));
    EXPECT_FALSE(fdmcnt->cuenta_sel_niif);
}

TEST_F(CuentasNiif, RightsOneOpensTwoDeletesZeroCreates)
{
    // CONTADOR opens the NIIF chart but may neither delete nor create.
    fdmcnt->texto_buscar = QStringLiteral("11050501");
    // crear builds the window outside the MDI area, and the unique_ptr owns it. reset destroys
    // each window before the next step.
    std::unique_ptr<QWidget> w(RegistroVentanas::crear(QStringLiteral("Tfcuentasniif"), nullptr));
    ASSERT_TRUE(w);
    EXPECT_TRUE(mensajes.textos().isEmpty());
    // The delete button without right 2 only shows the refusal, and the row survives.
    static_cast<Tfcuentasniif *>(w.get())->SBBorrar->click();
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(existeNiif(QStringLiteral("11050501")));
    w.reset();

    mensajes.limpiar();
    // cuenta_sel primes the code for the new-account window. Without right 0 the window is still
    // built but marked with the rechazada property.
    fdmcnt->cuenta_sel = QStringLiteral("11050599");
    std::unique_ptr<QWidget> nueva(
        RegistroVentanas::crear(QStringLiteral("Tfnvacuentaniif"), nullptr));
    ASSERT_TRUE(nueva);
    EXPECT_TRUE(nueva->property("rechazada").toBool());
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    nueva.reset();

    // Without right 1 the chart refuses itself.
    sql(QStringLiteral("update acceso_usuario set acus_si = 'N' where user_cod = 'CONTADOR' "
                       "and acus_modulo = 'CONTABILIDAD' and acus_opcion = 1"));
    // After right 1 is revoked, crear returns null and only the refusal is shown.
    mensajes.limpiar();
    EXPECT_EQ(RegistroVentanas::crear(QStringLiteral("Tfcuentasniif"), nullptr), nullptr);
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
}

TEST_F(CuentasNiif, DeletionIsRefusedForAccountsWithNiifLinesOnly)
{
    administrador();
    movimiento(QStringLiteral("11050501"), true);
    // Local lines do not hold the NIIF account; its linked norms go with it.
    movimiento(QStringLiteral("11050502"), false);
    // Precondition: 11050502 has linked norms, so the final count shows they are deleted along
    // with the account.
    ASSERT_GT(Db::scalar(fdm->Kelvara(), QStringLiteral("select count(*) from cuentas_niif_norma "
                                                        "where cuen_cod = '11050502'"))
                  .toInt(),
              0);
    struct Caso
    {
        const char *codigo;
        bool borrada;
    };
    // 11050501 has a NIIF line, so deletion is refused; 11050502 has only a local line, so it is
    // deleted.
    for (const Caso &c : {Caso{"11050501", false}, Caso{"11050502", true}}) {
        const QString codigo = QString::fromLatin1(c.codigo);
        SCOPED_TRACE(c.codigo);
        fdmcnt->texto_buscar = codigo;
        Tfcuentasniif v;
        ASSERT_EQ(v.codigoActual(), codigo);
        mensajes.limpiar();
        v.show();
        // F3 asks for confirmation first. The answer must be yes, since the second case is
        // deleted.
        QTest::keyClick(v.DBGridEh1->vista(), Qt::Key_F3);
        ASSERT_GE(mensajes.mostrados.size(), 1);
        EXPECT_EQ(mensajes.mostrados.first().texto,
                  QStringLiteral("Desea borrar definitivamente la cuenta NIIF ") + codigo +
                      QStringLiteral(" ?"));
        EXPECT_EQ(existeNiif(codigo), !c.borrada);
        // localizar returns a negative index when the code is absent, so the grid's data must
        // follow the database deletion.
        EXPECT_EQ(v.datos()->localizar({QStringLiteral("CUEN_COD")}, {codigo}) >= 0, !c.borrada);
        // The local twin is never touched.
        EXPECT_TRUE(campo(QStringLiteral("cuentas"), codigo, QStringLiteral("cuen_cod")).isValid());
        // A deletion shows only the confirmation; a refusal adds an Error message about the
        // relation with another table.
        if (c.borrada) {
            EXPECT_EQ(mensajes.mostrados.size(), 1);
        } else {
            ASSERT_EQ(mensajes.mostrados.size(), 2);
            EXPECT_EQ(mensajes.mostrados.last().tipo, Mensajes::Tipo::Error);
            EXPECT_TRUE(mensajes.mostrados.last().texto.contains(
                QStringLiteral("que tiene una relación con otra tabla.")))
                << mensajes.mostrados.last().texto.toStdString();
        }
    }
    // No norm rows remain for the deleted account.
    EXPECT_EQ(Db::scalar(fdm->Kelvara(), QStringLiteral("select count(*) from cuentas_niif_norma "
                                                        "where cuen_cod = '11050502'"))
                  .toInt(),
              0);
}

TEST_F(CuentasNiif, KeysOpenTheNiifWindowsAndInquiriesTakeOnlyPostableAccounts)
{
    Principal p;
    // Static so the lambdas can append to it without capturing it. It is cleared because a static
    // outlives the test.
    static QStringList consultas;
    consultas.clear();
    for (const QString &clase :
         {QStringLiteral("Tfsaldotercniif"), QStringLiteral("Tfauxiliarniif")})
        RegistroVentanas::registrar(clase, [clase](QWidget *) {
            consultas << clase + u' ' + fdmcnt->cuenta_consulta;
            return new QWidget;
        });

    // Maintenance mode makes Return modify instead of pick.
    fdm->modo_mantenimiento = true;
    // 110505 has subaccounts, so it is a summary account.
    fdmcnt->texto_buscar = QStringLiteral("110505");
    QPointer<QWidget> w = VentanasHijas::abrir(QStringLiteral("Tfcuentasniif"));
    ASSERT_TRUE(w);
    auto *v = static_cast<Tfcuentasniif *>(w.data());
    EXPECT_EQ(v->SBSaldos->text(), u"F7:Saldos");
    EXPECT_EQ(v->SBMovimiento->text(), u"F8:Movto.");
    EXPECT_EQ(v->AdvGlowButton1->text(), u"F11:Norma");
    QTableView *grid = v->DBGridEh1->vista();

    // A summary account: the NIIF validation's message, a beep, nothing opens.
    QTest::keyClick(grid, Qt::Key_F8);
    QTest::keyClick(grid, Qt::Key_F9);
    // Both F8 and F9 fail the NIIF validation: two identical messages, two beeps, and no stub is
    // reached.
    EXPECT_EQ(
        mensajes.textos(),
        QStringList(2, QStringLiteral("La cuenta NIIF indicada tiene auxiliares definidos.")));
    EXPECT_EQ(mensajes.pitidos, 2);
    EXPECT_TRUE(consultas.isEmpty());

    // A postable account: F8 balances, F9 ledger; F7 and F11 nothing.
    v->DBGridEh1->irAFila(
        v->datos()->localizar({QStringLiteral("CUEN_COD")}, {QStringLiteral("11050501")}));
    // Neither F7 nor F11 opens a norms window or a stub on this window.
    QTest::keyClick(grid, Qt::Key_F7);
    QTest::keyClick(grid, Qt::Key_F11);
    procesar();
    EXPECT_TRUE(p.abiertas<Tfnormacuenta>().isEmpty());
    QTest::keyClick(grid, Qt::Key_F8);
    QTest::keyClick(grid, Qt::Key_F9);
    // The order shows F8 opens Tfsaldotercniif and F9 opens Tfauxiliarniif, each with the current
    // row's code.
    EXPECT_EQ(consultas, (QStringList{QStringLiteral("Tfsaldotercniif 11050501"),
                                      QStringLiteral("Tfauxiliarniif 11050501")}));

    // Enter modifies in maintenance mode: the NIIF modify window, on the row.
    QTest::keyClick(grid, Qt::Key_Return);
    procesar();
    const auto modificar = p.abiertas<Tfmodcuentaniif>();
    ASSERT_EQ(modificar.size(), 1);
    // The modify window opens on the current row's code.
    EXPECT_EQ(modificar.first()->ECod->text(), u"11050501");

    // F5: the NIIF new-account window, for those with right 0.
    administrador();
    // The modify window took focus, so the browse subwindow is made active again for F5 to reach
    // its grid.
    p.area->setActiveSubWindow(VentanasHijas::subventana(v));
    QTest::keyClick(grid, Qt::Key_F5);
    procesar();
    EXPECT_EQ(p.abiertas<Tfnvacuentaniif>().size(), 1);
}

// --- New and modified NIIF account ---------------------------------------------

TEST_F(CuentasNiif, ValidationOffersTheNewNiifAccountWhichFollowsTheNiifChart)
{
    administrador();
    Principal p;
    // The hook lets valide_cuenta_niif open the new-account window in the MDI area. TearDown
    // clears it.
    fdmcnt->abrir_ventana = [](const QString &clase) {
        return VentanasHijas::abrir(clase) != nullptr;
    };
    // The NIIF parent's flags differ from the local parent's: the NIIF ones win.
    sql(QStringLiteral("update cuentas_niif set cuen_tercero = 'N', cuen_centro = 'S', "
                       "cuen_retencion = 'S' where cuen_cod = '110505'"));
    // The local parent gets the opposite flags, so the checkboxes reveal which chart the defaults
    // were read from.
    sql(QStringLiteral("update cuentas set cuen_tercero = 'S', cuen_centro = 'N', "
                       "cuen_retencion = 'N' where cuen_cod = '110505'"));

    // After the offer to create, which is accepted, validation answers true.
    EXPECT_TRUE(fdmcnt->valide_cuenta_niif(QStringLiteral("11050599")));
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?")});
    procesar();
    const auto nuevas = p.abiertas<Tfnvacuentaniif>();
    ASSERT_EQ(nuevas.size(), 1);
    Tfnvacuentaniif &v = *nuevas.first();
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    EXPECT_EQ(v.windowTitle(), u"Nueva cuenta NIIF");
    // Unlike the local new-account window, this one has no equivalence group and no SBPuc button.
    EXPECT_EQ(VentanasHijas::subventana(&v)->size(), QSize(384, 301));
    EXPECT_EQ(fondo(&v), colorNiif());
    EXPECT_EQ(v.GBEquivalencia, nullptr);
    EXPECT_EQ(v.findChild<QPushButton *>(QStringLiteral("SBPuc")), nullptr);
    EXPECT_EQ(v.ECod->text(), u"11050599");
    EXPECT_FALSE(v.CkTerceros->isChecked());
    EXPECT_TRUE(v.CkCentros->isChecked());
    EXPECT_TRUE(v.CkRetenciones->isChecked());

    // The name is over sixty characters and is stored whole in the NIIF chart.
    const QString largo =
        QStringLiteral("Caja NIIF de prueba con un nombre que pasa de los sesenta "
                       "caracteres del plan local");
    v.ENom->setText(largo);
    // F2 saves the account. The NIIF row takes cuen_centro 'S' from the parent and is active, and
    // no local row is created.
    QTest::keyClick(v.ENom, Qt::Key_F2);
    EXPECT_EQ(niif(QStringLiteral("11050599"), QStringLiteral("cuen_nom")).toString(), largo);
    EXPECT_EQ(niif(QStringLiteral("11050599"), QStringLiteral("cuen_centro")).toString(), u"S");
    EXPECT_EQ(niif(QStringLiteral("11050599"), QStringLiteral("cuen_activa")).toString(), u"S");
    EXPECT_FALSE(
        campo(QStringLiteral("cuentas"), QStringLiteral("11050599"), QStringLiteral("cuen_cod"))
            .isValid());

    // The code check looks in the NIIF chart and speaks of it.
    sql(QStringLiteral(
        "insert into cuentas (cuen_cod, cuen_nom) values ('11050588', 'Solo local')"));
    struct Caso
    {
        const char *codigo;
        const char *mensaje; // empty: accepted
    };
    // The code check rejects a code already in the NIIF chart and a five-digit code. It accepts
    // 11050588, which exists only in the local chart, because only the NIIF chart is searched.
    const Caso casos[] = {
        {"11050599", "La cuenta 11050599 ya existe."},
        {"11055", "El código de cuenta NIIF está incompleto o demasiado largo."},
        {"11050588", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        mensajes.limpiar();
        v.fijarCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(mensajes.textos().join(u'\n'), QString::fromUtf8(c.mensaje));
        // A refusal clears the code field; an accepted code stays.
        EXPECT_EQ(v.ECod->text(), *c.mensaje ? QString() : QString::fromLatin1(c.codigo));
    }

    // Escape after a save marks the balance as outdated.
    fdmcnt->balance_desactualizado = false;
    QTest::keyClick(v.ENom, Qt::Key_Escape);
    EXPECT_TRUE(fdmcnt->balance_desactualizado);
}

TEST_F(CuentasNiif, ModifyLocksFlagsOnlyForNiifLinesAndCarriesThemInTheNiifChart)
{
    // An account with a NIIF line gets locked flags; one with only local lines keeps them enabled.
    movimiento(QStringLiteral("11050501"), true);
    movimiento(QStringLiteral("11050502"), false);
    struct Caso
    {
        const char *codigo;
        bool bloqueadas;
    };
    for (const Caso &c : {Caso{"11050501", true}, Caso{"11050502", false}}) {
        SCOPED_TRACE(c.codigo);
        fdmcnt->cuenta_sel = QString::fromLatin1(c.codigo);
        Tfmodcuentaniif v;
        ASSERT_EQ(v.ECod->text(), QString::fromLatin1(c.codigo));
        for (QCheckBox *k : {v.CkTerceros, v.CkCentros, v.CkRetenciones})
            EXPECT_EQ(k->isEnabled(), !c.bloqueadas) << k->objectName().toStdString();
    }

    // Centres on 1110 and below, in the NIIF chart only.
    const auto contar = [this](const QString &tabla, const QString &donde) {
        // Counts the rows of a table that satisfy the where clause appended to the text.
        return Db::scalar(fdm->Kelvara(),
                          QStringLiteral("select count(*) from %1 where ").arg(tabla) + donde)
            .toInt();
    };
    const QString bajo = QStringLiteral("cuen_cod starting with '1110'");
    const QString conCentro = QStringLiteral(" and cuen_centro = 'S'");
    // Baselines are taken before the change: local accounts with centres, and NIIF accounts with
    // centres outside 1110.
    const int localesConCentro =
        contar(QStringLiteral("cuentas"), QStringLiteral("cuen_centro = 'S'"));
    const int fuera =
        contar(QStringLiteral("cuentas_niif"),
               QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '1110'"));
    fdmcnt->cuenta_sel = QStringLiteral("1110");
    Tfmodcuentaniif v;
    EXPECT_EQ(v.windowTitle(), u"Modificar cuenta NIIF");
    EXPECT_EQ(v.GBEquivalencia, nullptr);
    // The status group has two radio buttons.
    EXPECT_EQ(v.RGEstado.size(), 2);
    ASSERT_FALSE(v.CkCentros->isChecked());
    // Centres are turned on for 1110 and saved. Because the subaccount question is accepted, every
    // NIIF code starting with 1110 gets centres, while other NIIF rows and the local chart stay at
    // their baselines.
    v.CkCentros->click();
    v.SBGrabar->click();
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Desea aplicar el cambio a las subcuentas?")});
    EXPECT_EQ(contar(QStringLiteral("cuentas_niif"), bajo + conCentro),
              contar(QStringLiteral("cuentas_niif"), bajo));
    EXPECT_EQ(contar(QStringLiteral("cuentas_niif"),
                     QStringLiteral("cuen_centro = 'S' and cuen_cod not starting with '1110'")),
              fuera);
    EXPECT_EQ(contar(QStringLiteral("cuentas"), QStringLiteral("cuen_centro = 'S'")),
              localesConCentro);
}

// --- Norms of an account -----------------------------------------------------------

TEST_F(CuentasNiif, NormButtonShowsTheItemsLinkedToTheCurrentAccount)
{
    Principal p;
    fdm->modo_mantenimiento = true;
    // In the demo data, 143505 has three linked norms.
    fdmcnt->texto_buscar = QStringLiteral("143505");
    QPointer<QWidget> w = VentanasHijas::abrir(QStringLiteral("Tfcuentasniif"));
    ASSERT_TRUE(w);
    auto *v = static_cast<Tfcuentasniif *>(w.data());
    // AdvGlowButton1 is the F11:Norma button.
    v->AdvGlowButton1->click();
    procesar();
    auto normas = p.abiertas<Tfnormacuenta>();
    ASSERT_EQ(normas.size(), 1);
    Tfnormacuenta *n = normas.first();
    EXPECT_EQ(n->windowTitle(), u"Normatividad asociada a la cuenta");
    EXPECT_EQ(n->ECodigo->text(), u"143505");
    EXPECT_EQ(n->ENombre->text(), u"Mercancías para la venta");
    EXPECT_FALSE(n->ECodigo->isEnabled() || n->ENombre->isEnabled());
    // The subwindow is 780x425, centred in the client area.
    EXPECT_EQ(
        VentanasHijas::subventana(n)->geometry(),
        VentanasHijas::colocacionCentrada(VentanasHijas::areaCliente(p.area), QSize(780, 425)));
    EXPECT_EQ(n->DBGridEh1->nombreArchivo(), u"NormasNIIF");
    EXPECT_EQ(fondo(n), colorNiif());

    ModeloRejilla *m = n->DBGridEh1->modelo();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"Normatividad");
    QStringList nombres;
    for (int r = 0; r < m->rowCount(); ++r)
        nombres << m->index(r, 0).data().toString();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("NIC 2 Medición de los inventarios"),
                                    QStringLiteral("NIC 2 Costo de los inventarios"),
                                    QStringLiteral("NIC 2 Valor neto realizable")}));
    // The footer of column 0 shows the row count.
    EXPECT_EQ(n->DBGridEh1->textoPie(0), u"3");
    // The memo follows the current item.
    EXPECT_EQ(n->MTexto->toPlainText(),
              u"Los inventarios se miden al menor entre el costo y el valor neto realizable.");
    // Row 2 is the third item, "Valor neto realizable".
    n->DBGridEh1->irAFila(2);
    EXPECT_TRUE(n->MTexto->toPlainText().startsWith(u"Precio estimado de venta"));
    // "Habilitar filtros" shows the filter row, which narrows the grid.
    n->ckfiltro->click();
    EXPECT_TRUE(n->DBGridEh1->filtrosVisibles());
    // The lower-case filter still leaves exactly one row, the item with "Costo" in its name.
    n->DBGridEh1->setFiltroColumna(0, QStringLiteral("costo"));
    EXPECT_EQ(m->rowCount(), 1);

    QPointer<Tfnormacuenta> cerrada = n;
    // Escape closes only the norms window; the browse stays open.
    QTest::keyClick(n->DBGridEh1->vista(), Qt::Key_Escape);
    procesar();
    EXPECT_TRUE(cerrada.isNull());
    EXPECT_TRUE(w);
}

TEST_F(CuentasNiif, NormsWindowOfAnAccountWithoutNormsIsEmpty)
{
    struct Caso
    {
        const char *codigo;
        const char *nombre;
    };
    // The petty cash has none; a code differing by trailing blanks is another code.
    for (const Caso &c : {Caso{"110510", "Cajas menores"}, Caso{"110505 ", ""}}) {
        SCOPED_TRACE(c.codigo);
        fdmcnt->cuenta_consulta = QString::fromLatin1(c.codigo);
        Tfnormacuenta n;
        // Building the window leaves cuenta_consulta as it was.
        EXPECT_EQ(fdmcnt->cuenta_consulta, QString::fromLatin1(c.codigo)); // left as it was
        EXPECT_EQ(n.ENombre->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(n.datos()->count(), 0);
        EXPECT_EQ(n.DBGridEh1->modelo()->rowCount(), 0);
        EXPECT_TRUE(n.MTexto->toPlainText().isEmpty());
    }
    // An account with no norms shows no message.
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

} // namespace
