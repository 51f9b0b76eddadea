/*
 * Drives the voucher editor window against vouchers saved through the fixture's voucher records,
 * checking how it opens, when it turns read-only, what rights 30 and 32 allow, saving, the NIIF
 * book, deletion and cancel. Each test saves vouchers with guardado, opens the editor with abrir,
 * which passes the id through fdmcnt->consecutivo_comprobante, acts through the window's buttons,
 * keys or grid, and then checks both the window and the stored rows. SetUp replaces printing and
 * the opening of other windows with lambdas that only record their arguments into impresos and
 * ventanas, and TearDown puts them back. procesar runs pending events so that closes and deletes
 * the window asked for have happened before a check.
 */
#include "rules/pruebacomprobantes.h"

#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "support/ventanasprueba.h"
#include "vouchers/impresion/tfimprcomproba.h"
#include "vouchers/lineasniif.h"
#include "vouchers/rules/solo_lectura.h"
#include "vouchers/tfedtmovimien.h"
#include "widgets/registroventanas.h"
#include "widgets/rejilladatos.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Expected text when a right is refused; the delete table below uses it for the case without right
// 32.
const QString kAccesoNegado =
    u"Acceso no permitido. comuníquese con el administrador del sistema."_s;

// The editor on vouchers saved through the voucher records, inside a main window
// whose print window and new-account windows only record how they were called.
class Editor : public PruebaComprobantes
{
protected:
    void SetUp() override
    {
        // The base fixture runs first; the globals set after it are the ones the editor reads when
        // it is built.
        PruebaComprobantes::SetUp();
        fdm->codigo_usuario = u"CONTADOR"_s;
        fdmcnt->ano_trabajo = u"2026"_s;
        fdmcnt->mes_trabajo = 0;
        // ejecutar_modal is static, so the real hook is kept here and restored in TearDown;
        // otherwise the recording lambda, which captures this, would outlive the test.
        imprimirOriginal = Tfimprcomproba::ejecutar_modal;
        // No dialog is shown: the voucher id is recorded, the print window is deleted later and 0
        // is returned, so a test can expect impresos to be {id} after F2.
        Tfimprcomproba::ejecutar_modal = [this](Tfimprcomproba &w) {
            impresos << w.enco_consec();
            w.deleteLater();
            return 0;
        };
        // Records the class with the account code it was asked for, e.g.
        // "Tfnvacuentaniif:11050599", and reports the window as opened.
        fdmcnt->abrir_ventana = [this](const QString &clase) {
            ventanas << clase + u':' + fdmcnt->cuenta_sel;
            return true;
        };
        marco = std::make_unique<Principal>(QRect(0, 0, 1200, 700), QSize(1220, 760));
        area = marco->area;
        // Keys sent with QTest reach the windows only once the main window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&marco->ventana));
    }

    void TearDown() override
    {
        // Sub-windows are closed and their pending deletes are run while the MDI area still
        // exists; only then is the main window destroyed.
        if (area)
            area->closeAllSubWindows();
        procesar();
        marco.reset();
        // Hooks are restored after every window is gone, so no closing window can call the
        // lambdas.
        Tfimprcomproba::ejecutar_modal = imprimirOriginal;
        fdmcnt->abrir_ventana = nullptr;
        PruebaComprobantes::TearDown();
    }

    static void procesar()
    {
        QEventLoop bucle;
        // A zero-ms timer quits the loop once the events already queued have been handled, which
        // lets deleteLater and queued closes take effect.
        QTimer::singleShot(0, &bucle, &QEventLoop::quit);
        bucle.exec();
    }

    // A balanced voucher of two local lines (11050501 debit, 11050502 credit) and,
    // when asked, two NIIF lines of its own.
    int guardado(const QString &numero, const QString &fecha = u"20260115"_s,
                 const QString &repniif = u"N"_s, bool conNiif = true)
    {
        // Type NCO with prefix BOG, so the opened window shows "Nota de contabilidad" and "BOG".
        nuevo(numero, fecha, u"NCO"_s, u"BOG"_s, repniif);
        linea(Libro::Local, {u"11050501"_s, 30000, 0});
        linea(Libro::Local, {u"11050502"_s, 0, 30000});
        // With repniif "S" no NIIF lines are added here: the NIIF test expects the database to
        // have stored two NIIF rows copied from the local ones.
        if (conNiif && repniif != u"S") {
            linea(Libro::Niif, {u"11100501"_s, 12000, 0});
            linea(Libro::Niif, {u"11050502"_s, 0, 12000});
        }
        // On failure the messages shown are printed, which usually name the rule that refused the
        // save.
        EXPECT_TRUE(comp->guardar()) << mensajes.textos().join(u' ').toStdString();
        return comp->id();
    }

    // Opens the editor as the other windows do: the id in consecutivo_comprobante.
    Tfedtmovimien *abrir(int id)
    {
        fdmcnt->consecutivo_comprobante = QString::number(id);
        auto *w = new Tfedtmovimien;
        // The constructor must take the id and clear it, so that a window opened later does not
        // open the same voucher again.
        EXPECT_TRUE(fdmcnt->consecutivo_comprobante.isEmpty());
        // A refused window, e.g. for id 4242, which names no voucher, is deleted here and never
        // shown; callers get nullptr.
        if (w->rechazada()) {
            delete w;
            return nullptr;
        }
        VentanasHijas::mostrar(w, area);
        // Lets show and focus events finish before the test types into the window.
        procesar();
        return w;
    }

    void configurar(const QString &categoria, const QString &propiedad, const QString &valor)
    {
        // Only the CONTABILIDAD row with this category and property is changed; if none matches,
        // nothing changes.
        sql(u"UPDATE CONFIGURACION SET CONF_VALOR = :v WHERE CONF_MODULO = 'CONTABILIDAD' "
            "AND CONF_CATEGORIA = :c AND CONF_PROPIEDAD = :p"_s,
            {{u"v"_s, valor}, {u"c"_s, categoria}, {u"p"_s, propiedad}});
        // Reloads the configuration so that the window opened next reads the new value.
        fdm->cargue_configuracion();
    }
    void derecho(int opcion, bool si)
    {
        // The right is stored as "S" or "N" per option number, here for user CONTADOR only.
        sql(u"UPDATE ACCESO_USUARIO SET ACUS_SI = :si WHERE USER_COD = 'CONTADOR' AND "
            "ACUS_MODULO = 'CONTABILIDAD' AND ACUS_OPCION = :o"_s,
            {{u"si"_s, si ? u"S"_s : u"N"_s}, {u"o"_s, opcion}});
    }
    int auditoria(int id, const QString &oper)
    {
        // TIDO_COD = 1 limits the count to rows of this document type; oper is "U" for updates or
        // "D" for deletes in these tests.
        return escalar(u"SELECT COUNT(*) FROM AUDITORIA WHERE TIDO_COD = 1 AND AUDI_IDDOC = :id "
                       "AND AUDI_OPER = :o"_s,
                       {{u"id"_s, id}, {u"o"_s, oper}})
            .toInt();
    }
    Money suma(const char *tabla, const char *columna, int id)
    {
        // Table and column are formatted into the SQL text, so only fixed names from the test go
        // here; COALESCE gives 0 when the voucher has no rows.
        return monto(u"SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE ENCO_CONSEC = :id"_s.arg(
                         QLatin1StringView(columna), QLatin1StringView(tabla)),
                     {{u"id"_s, id}});
    }
    static QVariant dinero(qint64 centavos)
    {
        // Amounts are in cents: dinero(45000) equals Money::fromCents(45000), the same unit suma
        // is compared in.
        return QVariant::fromValue(Money::fromCents(centavos));
    }
    static bool editable(LineasComprobante *l)
    {
        // A read-only grid shows as a view with NoEditTriggers.
        return l->DBGridEh1->vista()->editTriggers() != QAbstractItemView::NoEditTriggers;
    }

    // The real print hook, held only between SetUp and TearDown.
    std::function<int(Tfimprcomproba &)> imprimirOriginal;
    // Voucher ids given to the print hook, in call order.
    QList<int> impresos;
    // One "class:account" entry for each window the editor asked to open.
    QStringList ventanas;
    // Owns the main window; reset in TearDown after the sub-windows are closed.
    std::unique_ptr<Principal> marco;
    // Points into marco; it is null only when SetUp stopped before assigning it.
    QMdiArea *area = nullptr;
};

// --- Opening ------------------------------------------------------------------------

TEST_F(Editor, OpensTheVoucherAskedForWithItsIdAuditAndDateLines)
{
    // 20261331 is month 13, day 31, which the header shows as "Ajustes" and "31".
    const int id = guardado(u"000007"_s, u"20261331"_s);
    Tfedtmovimien *w = abrir(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Editar comprobantes contables"_s);
    EXPECT_EQ(w->LTipo->text(), u"Nota de contabilidad"_s);
    EXPECT_EQ(w->LPref->text(), u"BOG"_s);
    EXPECT_EQ(w->ENumero->text(), u"000007"_s);
    EXPECT_EQ(w->EAno->text(), u"2026"_s);
    EXPECT_EQ(w->EMes->text(), u"Ajustes"_s); // month 13
    EXPECT_EQ(w->EDia->text(), u"31"_s);
    EXPECT_EQ(w->EId->text(), u"Id:%1"_s.arg(id));
    // Pattern: "Modificado:", a date, two spaces, a time, two spaces and the user SYSDBA.
    EXPECT_TRUE(
        QRegularExpression(u"^Modificado: \\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d  SYSDBA$"_s)
            .match(w->EAudit->text())
            .hasMatch())
        << w->EAudit->text().toStdString();
    EXPECT_EQ(w->SBGrabar->text(), u"F2:Grabar"_s);
    EXPECT_TRUE(w->SBGrabar->isEnabled());
    EXPECT_TRUE(editable(w->Lineas));
    EXPECT_TRUE(editable(w->LineasN));
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    EXPECT_EQ(w->comprobante().lineas(Libro::Niif).count(), 2);
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();

    // Without audit rows the label stands alone; a sister module's voucher whose
    // document id is 0 shows its id only.
    const int otro = guardado(u"000008"_s);
    // TIPOREF 41 marks the voucher as made by another module; IDREF 0 leaves no document id to
    // show beside it.
    sql(u"UPDATE COMPROBANTE_ENCABEZADO SET ENCO_TIPOREF = 41, ENCO_IDREF = 0 "
        "WHERE ENCO_CONSEC = :id"_s,
        {{u"id"_s, otro}});
    // Without audit rows there is no date, time or user to add to the label.
    sql(u"DELETE FROM AUDITORIA WHERE AUDI_IDDOC = :id"_s, {{u"id"_s, otro}});
    Tfedtmovimien *w2 = abrir(otro);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->EAudit->text(), u"Modificado: "_s);
    EXPECT_EQ(w2->EId->text(), u"Id:%1"_s.arg(otro));
}

TEST_F(Editor, AnIdThatNamesNoVoucherSaysSoAndTheWindowCloses)
{
    EXPECT_EQ(abrir(4242), nullptr);
    EXPECT_EQ(mensajes.textos(), QStringList{u"No se encontró el comprobante solicitado."_s});
}

// --- Read-only and rights -----------------------------------------------------------

TEST_F(Editor, LockDateAndSisterModulesMakeItReadOnlyAndF2PrintsWithoutSaving)
{
    struct Caso
    {
        const char *nombre;
        QString bloqueo;
        int tipoRef;
        QString modificarOtros;
        bool soloLectura;
    };
    const Caso casos[] = {
        {"antes del bloqueo", u"20260201"_s, 0, u"NO"_s, true},
        {"bloqueo vacío", {}, 0, u"NO"_s, false},
        {"después del bloqueo", u"20260101"_s, 0, u"NO"_s, false},
        {"de otro módulo", {}, 41, u"NO"_s, true},
        {"de otro módulo, permitido", {}, 41, u"SI"_s, false},
    };
    // Numbering starts at 000010 and goes up, so each case saves a distinct number.
    int n = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Against the voucher date 20260115: a lock on 20260201 falls after it (read-only),
        // 20260101 before it (editable), and an empty lock date locks nothing.
        configurar(u"GENERAL"_s, u"FECHA DE BLOQUEO"_s, c.bloqueo);
        configurar(u"COMPROBANTES"_s, u"MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS"_s,
                   c.modificarOtros);
        const int id = guardado(u"0000%1"_s.arg(n++));
        sql(u"UPDATE COMPROBANTE_ENCABEZADO SET ENCO_TIPOREF = :t WHERE ENCO_CONSEC = :id"_s,
            {{u"t"_s, c.tipoRef}, {u"id"_s, id}});
        QPointer<Tfedtmovimien> w = abrir(id);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->soloLectura(), c.soloLectura);
        EXPECT_EQ(w->SBGrabar->text(), c.soloLectura ? u"F2:Imprime"_s : u"F2:Grabar"_s);
        EXPECT_EQ(editable(w->Lineas), !c.soloLectura);
        EXPECT_TRUE(editable(w->LineasN)); // the NIIF book stays the user's
        // Editable cases only close the window, since F2 there would save.
        if (!c.soloLectura) {
            VentanasHijas::cerrar(w);
            procesar();
            continue;
        }
        // Update rows before F2, to prove that printing writes no update.
        const int cambios = auditoria(id, u"U"_s);
        impresos.clear();
        w->EConcepto->setFocus();
        // F2 is sent to a header field to check the shortcut itself, not only the button.
        QTest::keyClick(w->EConcepto, Qt::Key_F2);
        procesar();
        EXPECT_EQ(impresos, QList<int>{id});
        EXPECT_FALSE(w); // closed after printing
        EXPECT_EQ(auditoria(id, u"U"_s), cambios);
    }
}

TEST_F(Editor, WithoutRight30TheSaveButtonIsOffAndF2SavesNothing)
{
    // Option 30 off before the window opens, so the window reads the refused right when it is
    // built.
    derecho(30, false);
    const int id = guardado(u"000020"_s);
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->SBGrabar->isEnabled());
    // 450,00 on both sides keeps the voucher balanced, so only the right can stop the save.
    w->Lineas->asignar(0, u"CODE_DEBITO"_s, dinero(45000));
    w->Lineas->asignar(1, u"CODE_CREDITO"_s, dinero(45000));
    w->EConcepto->setFocus();
    QTest::keyClick(w->EConcepto, Qt::Key_F2);
    procesar();
    ASSERT_TRUE(w);
    EXPECT_TRUE(impresos.isEmpty());
    // The stored debit is still the 300,00 from guardado.
    EXPECT_EQ(suma("COMPROBANTE_DETALLE", "CODE_DEBITO", id), Money::fromCents(30000));
}

// --- Save -----------------------------------------------------------------------------

TEST_F(Editor, BothBooksUnbalancedGiveBothMessagesAndWriteNothing)
{
    const int id = guardado(u"000030"_s);
    const int cambios = auditoria(id, u"U"_s);
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    // Local book: 310,00 debit against 300,00 credit.
    w->Lineas->asignar(0, u"CODE_DEBITO"_s, dinero(31000));
    // NIIF book: 120,00 debit against 110,00 credit.
    w->LineasN->asignar(1, u"CODE_CREDITO"_s, dinero(11000));
    EXPECT_FALSE(w->SBGrabarClick());
    // Both books are checked in one click, local message first.
    EXPECT_EQ(mensajes.textos(),
              (QStringList{SoloLectura::kDescuadrado, SoloLectura::kDescuadradoNiif}));
    ASSERT_TRUE(w);
    EXPECT_TRUE(impresos.isEmpty());
    EXPECT_EQ(auditoria(id, u"U"_s), cambios);
    EXPECT_EQ(suma("COMPROBANTE_DETALLE", "CODE_DEBITO", id), Money::fromCents(30000));
    EXPECT_EQ(suma("COMPROBANTE_DETALLE_NIIF", "CODE_CREDITO", id), Money::fromCents(12000));
    // The editor keeps what was typed.
    EXPECT_EQ(w->comprobante().sumaDebito(Libro::Local), Money::fromCents(31000));

    // Only the NIIF book off: its message alone.
    mensajes.limpiar();
    // Back to 300,00 the local book balances; the NIIF book is still 10,00 off.
    w->Lineas->asignar(0, u"CODE_DEBITO"_s, dinero(30000));
    EXPECT_FALSE(w->SBGrabarClick());
    EXPECT_EQ(mensajes.textos(), QStringList{SoloLectura::kDescuadradoNiif});
}

TEST_F(Editor, AnEditedAmountKeepsTheStoredBalancesAndLeavesTheUpdateInTheAudit)
{
    const int id = guardado(u"000040"_s);
    const int cambios = auditoria(id, u"U"_s);
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    w->Lineas->asignar(0, u"CODE_DEBITO"_s, dinero(45000));
    w->Lineas->asignar(1, u"CODE_CREDITO"_s, dinero(45000));
    // Returns true only after the voucher was written; the messages explain a false.
    ASSERT_TRUE(w->SBGrabarClick()) << mensajes.textos().join(u" | "_s).toStdString();
    procesar();
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(impresos, QList<int>{id});
    // The window prints the saved voucher and closes itself.
    EXPECT_FALSE(w);
    EXPECT_TRUE(fdmcnt->balance_desactualizado);

    EXPECT_EQ(suma("COMPROBANTE_DETALLE", "CODE_DEBITO", id), Money::fromCents(45000));
    EXPECT_EQ(suma("COMPROBANTE_DETALLE", "CODE_CREDITO", id), Money::fromCents(45000));
    // The balances stored after the update match those recomputed from the stored lines; the
    // difference is printed when they do not.
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
    EXPECT_EQ(auditoria(id, u"U"_s), cambios + 1);
    EXPECT_EQ(escalar(u"SELECT ENCO_USUARIO FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :id"_s,
                      {{u"id"_s, id}})
                  .toString(),
              u"CONTADOR"_s);
    // The concept took one trailing blank; the next save takes it off again.
    const QString concepto =
        escalar(u"SELECT ENCO_CONCEPTO FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :id"_s,
                {{u"id"_s, id}})
            .toString();
    EXPECT_EQ(concepto, u"Prueba 000040 "_s);
    QPointer<Tfedtmovimien> w2 = abrir(id);
    ASSERT_TRUE(w2);
    ASSERT_TRUE(w2->SBGrabarClick());
    EXPECT_EQ(escalar(u"SELECT ENCO_CONCEPTO FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :id"_s,
                      {{u"id"_s, id}})
                  .toString(),
              u"Prueba 000040"_s);
    EXPECT_EQ(auditoria(id, u"U"_s), cambios + 2);
}

// --- NIIF book ------------------------------------------------------------------------

TEST_F(Editor, NiifCopyOnMakesTheTabReadOnlyAndFollowsTheLocalLinesOffKeepsTypedLines)
{
    // On: the database's copy, read-only here, following the local amounts.
    const int copia = guardado(u"000050"_s, u"20260115"_s, u"S"_s);
    // The NIIF copy exists in the database even though guardado typed no NIIF lines.
    ASSERT_EQ(filas("COMPROBANTE_DETALLE_NIIF", copia), 2);
    QPointer<Tfedtmovimien> w = abrir(copia);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->CkNiif->isChecked());
    EXPECT_TRUE(w->LineasN->soloLectura());
    EXPECT_FALSE(editable(w->LineasN));
    // 700,00 on each local side.
    w->Lineas->asignar(0, u"CODE_DEBITO"_s, dinero(70000));
    w->Lineas->asignar(1, u"CODE_CREDITO"_s, dinero(70000));
    ASSERT_TRUE(w->SBGrabarClick()) << mensajes.textos().join(u" | "_s).toStdString();
    // The stored NIIF debit follows the new local amount, 700,00.
    EXPECT_EQ(suma("COMPROBANTE_DETALLE_NIIF", "CODE_DEBITO", copia), Money::fromCents(70000));

    // Off: the NIIF lines typed on the tab are saved as typed.
    const int propio = guardado(u"000051"_s);
    QPointer<Tfedtmovimien> w2 = abrir(propio);
    ASSERT_TRUE(w2);
    EXPECT_FALSE(w2->LineasN->soloLectura());
    // The NIIF tab is made current before its lines are typed.
    w2->Paginas->setCurrentWidget(w2->LineasN);
    w2->LineasN->asignar(0, u"CODE_DEBITO"_s, dinero(15000));
    w2->LineasN->asignar(1, u"CODE_CREDITO"_s, dinero(15000));
    ASSERT_TRUE(w2->SBGrabarClick()) << mensajes.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(suma("COMPROBANTE_DETALLE_NIIF", "CODE_DEBITO", propio), Money::fromCents(15000));
    EXPECT_EQ(suma("COMPROBANTE_DETALLE", "CODE_DEBITO", propio), Money::fromCents(30000));

    // Ticking the box closes the tab and the database replaces the lines by the copy.
    QPointer<Tfedtmovimien> w3 = abrir(propio);
    ASSERT_TRUE(w3);
    // Ticking marks the NIIF book as a copy before the save.
    w3->CkNiif->setChecked(true);
    EXPECT_TRUE(w3->LineasN->soloLectura());
    ASSERT_TRUE(w3->SBGrabarClick()) << mensajes.textos().join(u" | "_s).toStdString();
    // The NIIF debit is now the local 300,00 instead of the 150,00 typed earlier.
    EXPECT_EQ(suma("COMPROBANTE_DETALLE_NIIF", "CODE_DEBITO", propio), Money::fromCents(30000));
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas())
        << diferencia(saldosGuardados(), saldosDeLasLineas());
}

TEST_F(Editor, NiifAccountsAreValidatedAndOfferedForCreationInTheNiifChart)
{
    const int id = guardado(u"000060"_s);
    // Precondition: 11050599 must be missing from the NIIF chart for the creation offer to appear.
    ASSERT_TRUE(
        escalar(u"SELECT CUEN_COD FROM CUENTAS_NIIF WHERE CUEN_COD = '11050599'"_s).isNull());
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    w->Paginas->setCurrentWidget(w->LineasN);

    // A NIIF account that exists is named from the NIIF chart on the NIIF panel.
    w->LineasN->asignar(0, u"CUEN_COD"_s, u"11050502"_s);
    QString nombre;
    // The name is read from the NIIF chart itself, so the check does not depend on a fixed text.
    fdmcnt->nom_cuenta_niif(u"11050502"_s, nombre);
    EXPECT_FALSE(nombre.isEmpty());
    EXPECT_EQ(w->LineasN->ENomCuenta->text(), nombre);

    // A missing one is offered for creation in the new NIIF account window, with
    // the code in cuenta_sel.
    mensajes.responder(Mensajes::Respuesta::Si);
    w->LineasN->asignar(1, u"CUEN_COD"_s, u"11050599"_s);
    EXPECT_TRUE(mensajes.mostro(u"La cuenta NIIF especificada no existe. Desea Crearla?"_s))
        << mensajes.textos().join(u" | "_s).toStdString();
    // The hook saw the code in cuenta_sel when the creation window was asked for.
    EXPECT_EQ(ventanas, QStringList{u"Tfnvacuentaniif:11050599"_s});
    EXPECT_EQ(w->comprobante().lineas(Libro::Niif).texto(1, u"CUEN_COD"_s), u"11050599"_s);

    // Answered No: the account is emptied and no window opens.
    fdmcnt->cuenta_sel.clear();
    // Cleared so that only a window opened by the No case would appear.
    ventanas.clear();
    mensajes.responder(Mensajes::Respuesta::No);
    w->LineasN->asignar(1, u"CUEN_COD"_s, u"11050598"_s);
    EXPECT_TRUE(ventanas.isEmpty());
    EXPECT_TRUE(w->comprobante().lineas(Libro::Niif).texto(1, u"CUEN_COD"_s).isEmpty());
}

// --- Delete -----------------------------------------------------------------------------

TEST_F(Editor, DeleteIsRefusedByRightSisterModuleAndLockDate)
{
    struct Caso
    {
        const char *nombre;
        bool derecho32;
        int tipoRef;
        QString bloqueo;
        QString mensaje; // empty: the name of the document type is looked up
        bool cierra;
    };
    // Each case breaks one condition: the right, the voucher's origin, or the lock date.
    const Caso casos[] = {
        {"sin derecho 32", false, 0, {}, kAccesoNegado, true},
        {"de otro módulo", true, 41, {}, {}, false},
        {"en periodo bloqueado", true, 0, u"20260201"_s, SoloLectura::kBorrarBloqueado, false},
    };
    // Numbers 000070 onward, one per case.
    int n = 70;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        derecho(32, c.derecho32);
        configurar(u"GENERAL"_s, u"FECHA DE BLOQUEO"_s, c.bloqueo);
        const int id = guardado(u"0000%1"_s.arg(n++));
        sql(u"UPDATE COMPROBANTE_ENCABEZADO SET ENCO_TIPOREF = :t WHERE ENCO_CONSEC = :id"_s,
            {{u"t"_s, c.tipoRef}, {u"id"_s, id}});
        QPointer<Tfedtmovimien> w = abrir(id);
        ASSERT_TRUE(w);
        mensajes.limpiar();
        mensajes.responder(Mensajes::Respuesta::Si); // would delete, were it asked
        EXPECT_FALSE(w->SBBorrarClick());
        procesar();
        // For a voucher from another module, the message names the long name of document type 41,
        // read from TIPO_DOCUMENTO.
        const QString esperado =
            c.mensaje.isEmpty()
                ? u"Debe utilizar la opcion %1 para borrar el comprobante"_s.arg(
                      escalar(u"SELECT TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_COD = 41"_s)
                          .toString())
                : c.mensaje;
        EXPECT_EQ(mensajes.textos(), QStringList{esperado});
        // Only the case without the right closes the window.
        EXPECT_EQ(bool(w), !c.cierra);
        EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 1);
        EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 2);
        // Drops the unused Yes answer so that it cannot answer a question in the next case.
        mensajes.respuestas.clear();
        if (w) {
            VentanasHijas::cerrar(w);
            procesar();
        }
    }
}

TEST_F(Editor, DeleteIsOneTransactionARefusedHeaderLeavesEveryLine)
{
    derecho(32, true);
    const int id = guardado(u"000080"_s);
    // The trigger raises this exception before any delete of a header row, so the delete fails
    // after the question was answered Yes.
    sql(u"CREATE EXCEPTION E_PRUEBA_NO_BORRAR 'Encabezado protegido'"_s);
    sql(u"CREATE TRIGGER PRUEBA_NO_BORRAR FOR COMPROBANTE_ENCABEZADO ACTIVE BEFORE DELETE "
        "POSITION 0 AS BEGIN EXCEPTION E_PRUEBA_NO_BORRAR; END"_s);
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    mensajes.responder(Mensajes::Respuesta::Si);
    // The confirmation names type, prefix and number, and the database error text reaches the
    // user.
    EXPECT_FALSE(w->SBBorrarClick());
    procesar();
    EXPECT_TRUE(mensajes.mostro(u"Desea borrar definitivamente el comprobante NCO BOG 000080?"_s));
    EXPECT_TRUE(mensajes.textos().join(u' ').contains(u"Encabezado protegido"_s))
        << mensajes.textos().join(u" | "_s).toStdString();
    ASSERT_TRUE(w); // still open on the voucher
    // Header, local lines and NIIF lines all remain, so the lines deleted in the same transaction
    // were rolled back with it.
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 1);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 2);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 2);
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas());

    // No keeps it; Yes without the trigger deletes header and both books.
    sql(u"DROP TRIGGER PRUEBA_NO_BORRAR"_s);
    mensajes.limpiar();
    mensajes.responder(Mensajes::Respuesta::No);
    EXPECT_FALSE(w->SBBorrarClick());
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 1);
    mensajes.responder(Mensajes::Respuesta::Si);
    EXPECT_TRUE(w->SBBorrarClick());
    procesar();
    EXPECT_FALSE(w);
    EXPECT_EQ(filas("COMPROBANTE_ENCABEZADO", id), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE", id), 0);
    EXPECT_EQ(filas("COMPROBANTE_DETALLE_NIIF", id), 0);
    // One audit row records the delete.
    EXPECT_EQ(auditoria(id, u"D"_s), 1);
    EXPECT_EQ(saldosGuardados(), saldosDeLasLineas());
}

// --- Cancel -------------------------------------------------------------------------------

TEST_F(Editor, EscAsksOnlyWhenLinesChanged)
{
    const int id = guardado(u"000090"_s);
    QPointer<Tfedtmovimien> w = abrir(id);
    ASSERT_TRUE(w);
    // Changing a line's concept is enough to count as a change.
    w->Lineas->asignar(0, u"CODE_CONCEPTO"_s, u"Otro"_s);
    mensajes.responder(Mensajes::Respuesta::No);
    w->SBCancelarClick();
    procesar();
    EXPECT_EQ(mensajes.textos(), QStringList{Tfedtmovimien::kPreguntaSalir});
    ASSERT_TRUE(w);
    mensajes.responder(Mensajes::Respuesta::Si);
    w->SBCancelarClick();
    procesar();
    EXPECT_FALSE(w);
    // Leaving with Yes saved nothing: the stored concept is still the one guardado wrote.
    EXPECT_EQ(escalar(u"SELECT CODE_CONCEPTO FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :id "
                      "AND CODE_ITEM = 1"_s,
                      {{u"id"_s, id}})
                  .toString(),
              u"Línea de 11050501"_s);

    // Nothing changed: it closes at once.
    mensajes.limpiar();
    QPointer<Tfedtmovimien> w2 = abrir(id);
    ASSERT_TRUE(w2);
    // With no change, cancel closes without asking.
    w2->SBCancelarClick();
    procesar();
    EXPECT_FALSE(w2);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

} // namespace
