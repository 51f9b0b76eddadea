#include "catalogs/registro.h"
#include "catalogs/tfnvacuenta.h"
#include "catalogs/tfnvotercero.h"
#include "data/comando.h"
#include "data/db.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "support/entornoprueba.h"
#include "support/ventanasprueba.h"
#include "vouchers/lineascomprobante.h"
#include "vouchers/lineasniif.h"
#include "vouchers/registro.h"
#include "vouchers/tfedtmovimien.h"
#include "vouchers/tfmovimien.h"
#include "widgets/registroventanas.h"
#include "widgets/rejilladatos.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// What the windows of other work saw when voucher entry opened them.
struct Abiertas
{
    QStringList clases;
    QStringList consecutivos; // consecutivo_comprobante at each opening
    QStringList textos;       // texto_buscar at each opening
    QList<QPointer<QWidget>> ventanas;
};
Abiertas *g_abiertas = nullptr;

// Stand-ins for the windows that other developers build: each records how it was
// called; the print window closes itself at once, as a user who prints would.
void registrarDobles()
{
    // Every test starts from the doubles, whatever a test before registered.
    for (const QString &clase :
         {u"Tfimprcomproba"_s, u"Tfedtmovimien"_s, u"Tfcuentas"_s, u"Tfterceros"_s,
          u"Tfnvotercero"_s, u"Tfcentros"_s, u"Tfconceptos"_s, u"Tfauxiliar"_s, u"Tfactivos"_s,
          u"Tfarticulos"_s}) {
        RegistroVentanas::registrar(clase, [clase](QWidget *) -> QWidget * {
            auto *w = new QWidget;
            w->setObjectName(clase);
            w->setWindowTitle(clase);
            if (g_abiertas) {
                g_abiertas->clases << clase;
                g_abiertas->consecutivos << fdmcnt->consecutivo_comprobante;
                g_abiertas->textos << fdmcnt->texto_buscar;
                g_abiertas->ventanas << w;
            }
            if (clase == u"Tfnvotercero")
                fdmter->nit_sel.clear(); // the new third party window takes the NIT
            if (clase == u"Tfimprcomproba")
                QTimer::singleShot(0, w, &QWidget::close);
            return w;
        });
    }
}

class Movimien : public PruebaConBase
{
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        registrarDobles();
        g_abiertas = &abiertas;
        fdm->conecte_kelvara(entorno->rutaCompania(), u"SYSDBA"_s, {});
        fdm->cargue_configuracion();
        fdm->codigo_usuario = u"CONTADOR"_s;
        fdm->duracion_busqueda = 2000;
        fdmcnt->ano_trabajo = u"2026"_s;
        fdmcnt->mes_trabajo = 2; // Marzo
        fdmcnt->ultimo_dia = 1;
        marco = std::make_unique<Principal>(QRect(0, 0, 1200, 700), QSize(1220, 760));
        area = marco->area;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&marco->ventana));
    }

    void TearDown() override
    {
        if (area)
            area->closeAllSubWindows();
        procesar();
        marco.reset();
        g_abiertas = nullptr;
        PruebaConBase::TearDown();
    }

    static void procesar(int ms = 0)
    {
        QEventLoop bucle;
        QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
        bucle.exec();
    }

    // Opens voucher entry as the menu does: refused at creation, it never shows.
    Tfmovimien *abrir()
    {
        auto *w = new Tfmovimien;
        if (w->rechazada()) {
            delete w;
            return nullptr;
        }
        VentanasHijas::mostrar(w, area);
        procesar();
        return w;
    }

    static QWidget *foco() { return QApplication::focusWidget(); }
    // Where a key goes: a list popped up under a field takes the keyboard.
    static QWidget *destino()
    {
        if (QWidget *p = QApplication::activePopupWidget())
            return p->focusWidget() ? p->focusWidget() : p;
        return foco();
    }
    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *f = destino();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, Qt::Key(k), m);
        procesar();
    }
    // Each character goes to the widget holding the focus, as from a keyboard: the
    // first one typed in a grid cell opens its editor, which takes the rest.
    static void teclear(const QString &texto)
    {
        for (const QChar c : texto) {
            QWidget *f = destino();
            ASSERT_NE(f, nullptr);
            if (c.unicode() < 128)
                QTest::keyClick(f, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        procesar();
    }
    // A field, then Enter.
    static void campo(const QString &texto)
    {
        if (!texto.isEmpty())
            teclear(texto);
        tecla(Qt::Key_Return);
    }
    // A line of the grid, cell by cell with Enter after each one; empty cells are
    // skipped with Enter only. Fewer cells than the grid's leave the cursor there.
    static void linea(const QStringList &celdas)
    {
        for (const QString &c : celdas)
            campo(c);
    }
    static QStringList completa(QStringList celdas)
    {
        while (celdas.size() < ColumnaLinea::Cantidad)
            celdas << QString();
        return celdas;
    }

    QVariant escalar(const QString &sql, const QVariantMap &p = {})
    {
        return Db::scalar(fdm->Kelvara(), sql, p);
    }
    int cuenta(const QString &sql) { return escalar(sql).toInt(); }
    QString prefijo(const QString &tipo, const QString &pref)
    {
        return escalar(u"SELECT PREF_NUMERO FROM PREFIJOS_CONTA WHERE TICO_COD = :t AND "
                       "PRCO_PREF = :p"_s,
                       {{u"t"_s, tipo}, {u"p"_s, pref}})
            .toString();
    }
    void sql(const QString &texto) { Db::exec(fdm->Kelvara(), texto); }
    // A stored voucher of type NCO, prefix BOG, made behind the window's back.
    void guardado(int id, const QString &numero)
    {
        sql(u"INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
            "ENCO_FECHA, ENCO_CONCEPTO) VALUES (%1, 'NCO', 'BOG', '%2', '20260301', 'Otro')"_s
                .arg(id)
                .arg(numero));
    }

    // F2; the print window shown after a save took the activation, which the main
    // window gets back as it would from the window manager.
    void grabar()
    {
        tecla(Qt::Key_F2);
        if (!marco->ventana.isActiveWindow()) {
            marco->ventana.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&marco->ventana));
        }
        procesar();
    }

    // Type "Nota de contabilidad", then Enter to the day.
    void tipoNota(Tfmovimien *w)
    {
        ASSERT_EQ(foco(), w->LTipo);
        teclear(u"Nota"_s);
        ASSERT_EQ(w->encabezado(u"TICO_COD"_s), u"NCO"_s);
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), w->EDia);
    }
    // From the day to the grid: day, prefix, number, reference, concept and the
    // other header fields as they come.
    void encabezadoHastaLineas(Tfmovimien *w, const QString &dia, const QString &concepto,
                               const QString &referencia = {})
    {
        campo(dia);
        ASSERT_EQ(foco(), w->LPref);
        campo({});
        campo({}); // number as proposed
        campo(referencia);
        campo(concepto);
        while (foco() && !w->Lineas->DBGridEh1->isAncestorOf(foco()))
            tecla(Qt::Key_Return);
        ASSERT_TRUE(w->Lineas->DBGridEh1->isAncestorOf(foco()));
    }

    // The picker opened last answers and closes; voucher entry is active again.
    void responder(Tfmovimien *w)
    {
        ASSERT_FALSE(abiertas.ventanas.isEmpty());
        VentanasHijas::cerrar(abiertas.ventanas.last());
        procesar();
        area->setActiveSubWindow(VentanasHijas::subventana(w));
        procesar();
    }

    QString celda(Tfmovimien *w, int fila, const QString &campo)
    {
        const QVariant v = w->comprobante().lineas(Libro::Local).valor(fila, campo);
        return v.isNull() ? QString() : Exportador::textoCelda(v);
    }

    Abiertas abiertas;
    std::unique_ptr<Principal> marco;
    QMdiArea *area = nullptr;
};

// --- The main road ---------------------------------------------------------------------

TEST_F(Movimien, VoucherTypedFromTheKeyboardIsSavedWholeAndTheNextOneFollows)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EAno->text(), u"2026"_s);
    EXPECT_EQ(w->EMes->text(), u"Marzo"_s);
    // The type box is entered first and proposes the first type.
    EXPECT_EQ(w->encabezado(u"TICO_COD"_s), u"AJU"_s);
    EXPECT_FALSE(w->LPref->isEnabled()); // one active prefix
    tipoNota(w);
    EXPECT_TRUE(w->LPref->isEnabled());
    EXPECT_EQ(w->LPref->currentText(), u"BOG"_s);
    EXPECT_EQ(w->ENumero->text(), u"000001"_s);
    encabezadoHastaLineas(w, u"15"_s, u"Arriendo de marzo"_s, u"FAC-88"_s);

    // An expense with its centre and category, the VAT with the supplier (concept
    // and reference by ditto), and the bank balancing with F5.
    linea(completa({u"51201001"_s, {}, u"01"_s, u"02"_s, {}, u"ADM"_s, {}, {}, {}, u"3000000"_s}));
    linea(completa(
        {u"24081002"_s, u"900234561"_s, {}, {}, u"\""_s, {}, u"\""_s, {}, {}, u"570000"_s}));
    linea({u"11100501"_s});
    EXPECT_EQ(w->Lineas->ENomCuenta->text(), u"Bancolombia cuenta corriente 031-123456-78"_s);
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->Lineas->ETotalDebito->text(), u"$ 3.570.000,00"_s);
    EXPECT_EQ(w->Lineas->ETotalCredito->text(), u"$ 3.570.000,00"_s);
    EXPECT_EQ(w->Lineas->EDifCredito->text(), u"$ 0,00"_s);
    grabar();
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();

    const QList<QVariantMap> cab =
        Comando(fdm->Kelvara())
            .consultar(u"SELECT * FROM COMPROBANTE_ENCABEZADO WHERE TICO_COD = 'NCO'"_s);
    ASSERT_EQ(cab.size(), 1);
    const QVariantMap &c = cab.first();
    const int id = c.value(u"ENCO_CONSEC"_s).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(c.value(u"PRCO_PREF"_s).toString(), u"BOG"_s);
    EXPECT_EQ(c.value(u"ENCO_NUMERO"_s).toString(), u"000001"_s);
    EXPECT_EQ(c.value(u"ENCO_FECHA"_s).toString(), u"20260315"_s);
    EXPECT_EQ(c.value(u"ENCO_CONCEPTO"_s).toString(), u"Arriendo de marzo"_s);
    EXPECT_EQ(c.value(u"ENCO_REFER"_s).toString(), u"FAC-88"_s);
    EXPECT_EQ(c.value(u"ENCO_USUARIO"_s).toString(), u"CONTADOR"_s);
    EXPECT_EQ(c.value(u"ENCO_DESCONTABLE"_s).toString(), u"S"_s);
    EXPECT_EQ(c.value(u"ENCO_REPNIIF"_s).toString(), u"N"_s);
    EXPECT_EQ(c.value(u"ENCO_TIPOREF"_s).toInt(), 0);

    const QList<QVariantMap> lineas =
        Comando(fdm->Kelvara())
            .consultar(
                u"SELECT * FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :id ORDER BY CODE_ITEM"_s,
                {{u"id"_s, id}});
    ASSERT_EQ(lineas.size(), 3);
    const auto monto = [](const QVariant &v) { return v.value<Money>(); };
    EXPECT_EQ(lineas[0].value(u"CODE_ITEM"_s).toInt(), 1);
    EXPECT_EQ(lineas[0].value(u"CUEN_COD"_s).toString(), u"51201001"_s);
    EXPECT_EQ(lineas[0].value(u"PROY_COD"_s).toString(), u"01"_s);
    EXPECT_EQ(lineas[0].value(u"CENT_COD"_s).toString(), u"02"_s);
    EXPECT_EQ(lineas[0].value(u"CONC_COD"_s).toString(), u"ADM"_s);
    // Empty concept and reference took the header's.
    EXPECT_EQ(lineas[0].value(u"CODE_CONCEPTO"_s).toString(), u"Arriendo de marzo"_s);
    EXPECT_EQ(lineas[0].value(u"CODE_REFER"_s).toString(), u"FAC-88"_s);
    EXPECT_EQ(monto(lineas[0].value(u"CODE_DEBITO"_s)), Money::fromCents(300000000));
    EXPECT_EQ(lineas[0].value(u"CODE_DESCONTABLE"_s).toString(), u"S"_s);
    EXPECT_EQ(lineas[1].value(u"TERC_NIT"_s).toString(), u"900234561"_s);
    EXPECT_EQ(lineas[1].value(u"CODE_CONCEPTO"_s).toString(), u"Arriendo de marzo"_s);
    EXPECT_EQ(lineas[1].value(u"CODE_REFER"_s).toString(), u"FAC-88"_s);
    EXPECT_EQ(monto(lineas[1].value(u"CODE_DEBITO"_s)), Money::fromCents(57000000));
    EXPECT_EQ(lineas[2].value(u"CUEN_COD"_s).toString(), u"11100501"_s);
    EXPECT_EQ(monto(lineas[2].value(u"CODE_CREDITO"_s)), Money::fromCents(357000000));
    EXPECT_EQ(monto(lineas[2].value(u"CODE_DEBITO"_s)), Money());

    // The database's part: the audit row and the prefix moved past the number.
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM AUDITORIA WHERE TIDO_COD = 1 AND AUDI_OPER = 'I' "
                     "AND AUDI_IDDOC = %1"_s.arg(id)),
              1);
    EXPECT_EQ(prefijo(u"NCO"_s, u"BOG"_s), u"000002"_s);
    // The print window was shown on the saved voucher.
    ASSERT_TRUE(abiertas.clases.contains(u"Tfimprcomproba"_s));
    EXPECT_EQ(abiertas.consecutivos.at(abiertas.clases.indexOf(u"Tfimprcomproba"_s)),
              QString::number(id));
    // The next voucher: same type and first prefix, the next number read again, the
    // day of the saved one, no lines, the focus on the concept.
    EXPECT_EQ(w->encabezado(u"TICO_COD"_s), u"NCO"_s);
    EXPECT_EQ(w->encabezado(u"PRCO_PREF"_s), u"BOG"_s);
    EXPECT_EQ(w->ENumero->text(), u"000002"_s);
    EXPECT_EQ(w->EDia->text(), u"15"_s);
    EXPECT_EQ(fdmcnt->ultimo_dia, 15);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 0);
    EXPECT_TRUE(w->EConcepto->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->EConcepto);
}

TEST_F(Movimien, UnbalancedVoucherIsRefusedAndNothingIsWritten)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Descuadre"_s);
    linea(completa({u"11050501"_s, {}, {}, {}, u"Pago 1"_s, {}, {}, {}, {}, u"100"_s}));
    // The concept typed last is offered under the cell; Enter keeps what is typed.
    linea(completa({u"11100501"_s, {}, {}, {}, u"Pago"_s, {}, {}, {}, {}, {}, u"60"_s}));
    EXPECT_EQ(celda(w, 1, u"CODE_CONCEPTO"_s), u"Pago"_s);
    EXPECT_EQ(celda(w, 1, u"CODE_CREDITO"_s), u"60,00"_s);
    grabar();
    EXPECT_TRUE(mensajes.mostro(Tfmovimien::kDescuadrado));
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO"_s), 0);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 0);
    EXPECT_EQ(prefijo(u"NCO"_s, u"BOG"_s), u"000001"_s);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    EXPECT_EQ(w->Lineas->modo(), LineasComprobante::Modo::Edicion);
    EXPECT_EQ(w->Lineas->EDifDebito->text(), u"$ 40,00"_s);
    EXPECT_TRUE(abiertas.clases.isEmpty());

    // Allowed by the configuration, the same voucher is saved.
    mensajes.limpiar();
    sql(u"UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_PROPIEDAD = "
        "'PERMITIR COMPROBANTES DESCUADRADOS'"_s);
    fdm->cargue_configuracion();
    Tfmovimien *otra = abrir();
    ASSERT_NE(otra, nullptr);
    tipoNota(otra);
    encabezadoHastaLineas(otra, u"5"_s, u"Descuadre permitido"_s);
    linea(completa({u"11050501"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"100"_s}));
    grabar();
    EXPECT_FALSE(mensajes.mostro(Tfmovimien::kDescuadrado));
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 1);
}

TEST_F(Movimien, RefusalOfTheDatabaseIsShownInSpanishAndTheVoucherStaysInEdit)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Número ganado por otro"_s);
    linea(completa({u"11050501"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"250000"_s}));
    linea({u"11100501"_s});
    tecla(Qt::Key_F5);
    // Another user saves number 000001 meanwhile: the unique number refuses this one.
    guardado(900, u"000001"_s);
    grabar();
    EXPECT_TRUE(mensajes.mostro(u"Ya existe el registro en la tabla Comprobante_encabezado"_s))
        << mensajes.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO"_s), 1);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 0);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    EXPECT_EQ(w->comprobante().id(), 0);
    EXPECT_FALSE(abiertas.clases.contains(u"Tfimprcomproba"_s));

    // Another number and F2 again: saved, under an id of its own.
    w->ENumero->setFocus();
    w->ENumero->selectAll();
    campo(u"7"_s);
    EXPECT_EQ(w->ENumero->text(), u"000007"_s);
    grabar();
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 2);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO WHERE ENCO_NUMERO = '000007' "
                     "AND ENCO_CONSEC NOT IN (0, 900)"_s),
              1);
}

// --- Numbers --------------------------------------------------------------------------------

TEST_F(Movimien, ProposedNumberIsMovedPastTheNumbersAlreadyTaken)
{
    sql(u"UPDATE PREFIJOS_CONTA SET PREF_NUMERO = '000041' WHERE TICO_COD = 'NCO' AND "
        "PRCO_PREF = 'BOG'"_s);
    guardado(901, u"000041"_s);
    guardado(902, u"000042"_s);
    guardado(903, u"000043"_s);
    // The database moves the counter on each insert: put it back where the test needs it.
    sql(u"UPDATE PREFIJOS_CONTA SET PREF_NUMERO = '000041' WHERE TICO_COD = 'NCO' AND "
        "PRCO_PREF = 'BOG'"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    EXPECT_EQ(w->ENumero->text(), u"000044"_s);
    EXPECT_EQ(prefijo(u"NCO"_s, u"BOG"_s), u"000044"_s);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
}

TEST_F(Movimien, TypedNumberIsPaddedAndATakenOneIsOfferedForConsultation)
{
    guardado(910, u"000003"_s);
    sql(u"UPDATE PREFIJOS_CONTA SET PREF_NUMERO = '000010' WHERE TICO_COD = 'NCO' AND "
        "PRCO_PREF = 'BOG'"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    EXPECT_EQ(w->ENumero->text(), u"000010"_s);
    const auto numero = [&](const QString &t) {
        w->ENumero->setFocus();
        w->ENumero->selectAll();
        campo(t);
    };
    numero(u"12"_s);
    EXPECT_EQ(w->ENumero->text(), u"000012"_s);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());

    // Taken and not the next one: No empties it, which gives "000000".
    mensajes.responder(Mensajes::Respuesta::No);
    numero(u"3"_s);
    EXPECT_TRUE(mensajes.mostro(u"Comprobante 000003 previamente registrado. Consultar?"_s));
    EXPECT_EQ(w->ENumero->text(), u"000000"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_NUMERO"_s), u"000000"_s);
    EXPECT_FALSE(abiertas.clases.contains(u"Tfedtmovimien"_s));

    // Yes: the editor opens on that voucher and this one goes back to the next number.
    mensajes.limpiar();
    mensajes.responder(Mensajes::Respuesta::Si);
    numero(u"000003"_s);
    ASSERT_TRUE(abiertas.clases.contains(u"Tfedtmovimien"_s));
    EXPECT_EQ(abiertas.consecutivos.at(abiertas.clases.indexOf(u"Tfedtmovimien"_s)), u"910"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_NUMERO"_s), u"000010"_s);
}

// --- The unfinished voucher and the right --------------------------------------------------

class MovimienPrevio : public Movimien
{
protected:
    void SetUp() override
    {
        Movimien::SetUp();
        sql(u"INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
            "ENCO_FECHA, ENCO_CONCEPTO) VALUES (0, 'NCO', 'MED', '000001', '20260320', "
            "'Quedó a medias')"_s);
        sql(u"INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
            "VALUES (0, 1, '11050501', 500)"_s);
        sql(u"INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CREDITO) "
            "VALUES (0, 2, '11100501', 500)"_s);
    }
    int previos()
    {
        return cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO WHERE "
                      "ENCO_CONSEC = 0"_s);
    }
};

TEST_F(MovimienPrevio, WithoutRight30NothingIsOfferedNorDeleted)
{
    sql(u"UPDATE ACCESO_USUARIO SET ACUS_SI = 'N' WHERE USER_COD = 'CONTADOR' AND "
        "ACUS_OPCION = 30"_s);
    mensajes.responder(Mensajes::Respuesta::Si); // would delete, were it asked
    EXPECT_EQ(abrir(), nullptr);
    EXPECT_EQ(mensajes.textos(),
              QStringList{u"Acceso no permitido. comuníquese con el administrador del sistema."_s});
    EXPECT_EQ(previos(), 1);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = 0"_s), 2);
}

TEST_F(MovimienPrevio, YesDeletesTheUnfinishedVoucher)
{
    mensajes.responder(Mensajes::Respuesta::Si);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(mensajes.mostro(Tfmovimien::kPreguntaPrevio));
    EXPECT_EQ(previos(), 0);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 0);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 0);
}

TEST_F(MovimienPrevio, NoRecoversItToBeSavedLikeANewOne)
{
    mensajes.responder(Mensajes::Respuesta::No);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(previos(), 1);
    EXPECT_EQ(w->EConcepto->text(), u"Quedó a medias"_s);
    EXPECT_EQ(w->LPref->currentText(), u"MED"_s);
    EXPECT_EQ(w->EDia->text(), u"20"_s);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    // A line added to it takes the next item, not one already stored.
    w->Lineas->DBGridEh1->vista()->setFocus();
    w->Lineas->DBGridEh1->irAFila(1, ColumnaLinea::Descontable);
    tecla(Qt::Key_Return);
    linea(completa({u"11050502"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"10"_s}));
    linea({u"11100501"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"10"_s});
    grabar();
    EXPECT_TRUE(mensajes.mostrados.size() == 1) << mensajes.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(previos(), 0);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC > 0 AND "
                     "PRCO_PREF = 'MED' AND ENCO_FECHA = '20260320'"_s),
              1);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC > 0"_s), 4);
    EXPECT_EQ(cuenta(u"SELECT MAX(CODE_ITEM) FROM COMPROBANTE_DETALLE"_s), 4);
}

// --- The rules of the lines in the grid -------------------------------------------------------

TEST_F(Movimien, WithholdingBaseTakesTheAccountsPercentageAndTheRoundedAmount)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Compra"_s);
    // 2,5 % from 1.344.573 up; 1.344.573 x 2,5 % = 33.614,325 -> 33.614 (digit 0).
    linea({u"23654001"_s, u"900234561"_s, {}, {}, {}, {}, {}, u"-1344573"_s});
    EXPECT_EQ(celda(w, 0, u"CODE_PORC"_s), u"2,5"_s);
    EXPECT_EQ(celda(w, 0, u"CODE_CREDITO"_s), u"33.614,00"_s);
    EXPECT_EQ(celda(w, 0, u"CODE_DEBITO"_s), u"0,00"_s);
    // Typing a debit on that line takes the credit away.
    linea({{}, u"100"_s});
    EXPECT_EQ(celda(w, 0, u"CODE_DEBITO"_s), u"100,00"_s);
    EXPECT_EQ(celda(w, 0, u"CODE_CREDITO"_s), u"0,00"_s);
    // Below the minimum the percentage stays empty.
    linea({{}, {}, u"0"_s}); // the last cell; Enter posts it and starts a new line
    linea({u"23654001"_s, u"900234561"_s, {}, {}, {}, {}, {}, u"1000"_s});
    EXPECT_EQ(celda(w, 1, u"CODE_PORC"_s), QString());
    EXPECT_EQ(celda(w, 1, u"CODE_DEBITO"_s), QString());
}

TEST_F(Movimien, LineChecksStopTheLineInTheirOrderAndFlagsCloseCells)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Controles"_s);
    // The cash account asks for no third party: its cell does not open.
    linea({u"11050501"_s});
    teclear(u"900234561"_s);
    EXPECT_TRUE(celda(w, 0, u"TERC_NIT"_s).isEmpty());
    EXPECT_EQ(foco(), w->Lineas->DBGridEh1->vista());
    // An expense without its centre cannot be posted: the cursor stays on it.
    linea(completa({{}, {}, {}, {}}).mid(1));
    ASSERT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(w->Lineas->DBGridEh1->modelo()->index(1, 0));
    linea(completa({u"51201001"_s}));
    EXPECT_TRUE(mensajes.mostro(ReglasLinea::kFaltaCentro));
    EXPECT_EQ(w->Lineas->filaActual(), 1);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    // A withholding line without base is refused with the base message first.
    mensajes.limpiar();
    const QModelIndex i = w->Lineas->DBGridEh1->modelo()->index(1, ColumnaLinea::Centro);
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(i);
    linea({u"01"_s, u"01"_s});
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(
        w->Lineas->DBGridEh1->modelo()->index(1, ColumnaLinea::Descontable));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();
    linea({u"23654001"_s, u"900234561"_s});
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(
        w->Lineas->DBGridEh1->modelo()->index(2, ColumnaLinea::Descontable));
    tecla(Qt::Key_Return);
    EXPECT_EQ(mensajes.textos(), QStringList{ReglasLinea::kFaltaBase});
    EXPECT_EQ(w->Lineas->filaActual(), 2);
    // Esc cancels the line being typed, then leaves nothing behind.
    tecla(Qt::Key_Escape);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
}

TEST_F(Movimien, BalancingLineOnAnEmptyGridAndAfterLines)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Cuadre"_s);
    tecla(Qt::Key_F5);
    ASSERT_EQ(w->comprobante().lineas(Libro::Local).count(), 1);
    EXPECT_EQ(celda(w, 0, u"CODE_DEBITO"_s), u"0,00"_s);
    EXPECT_EQ(celda(w, 0, u"CODE_CREDITO"_s), u"0,00"_s);
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(w->Lineas->DBGridEh1->modelo()->index(0, 0));
    linea(completa({u"11050501"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"100"_s}));
    linea(completa({u"11100501"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"60"_s}));
    linea({u"11200501"_s});
    tecla(Qt::Key_F5);
    EXPECT_EQ(celda(w, 2, u"CODE_CREDITO"_s), u"40,00"_s);
    // A line that has an amount is left as it is.
    tecla(Qt::Key_F5);
    EXPECT_EQ(celda(w, 2, u"CODE_CREDITO"_s), u"40,00"_s);
    EXPECT_EQ(celda(w, 2, u"CODE_DEBITO"_s), u"0,00"_s);
}

// --- Header ------------------------------------------------------------------------------------

TEST_F(Movimien, DayIsCompletedIntoTheWorkingPeriodAndAltArrowsChangeIt)
{
    fdmcnt->mes_trabajo = 3; // Abril
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    campo(u"31"_s);
    EXPECT_EQ(w->EDia->text(), u"30"_s);
    tecla(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(w->EMes->text(), u"Marzo"_s);
    EXPECT_EQ(escalar(u"SELECT USER_PERCNT FROM USUARIO WHERE USER_COD = 'CONTADOR'"_s).toInt(), 2);
    // December, then the adjustments period: its month is "13".
    for (int i = 0; i < 10; ++i)
        tecla(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(w->EMes->text(), u"Ajustes"_s);
    w->EDia->setFocus();
    w->EDia->selectAll();
    campo(u"31"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_FECHA"_s), u"20261331"_s);
    w->EDia->setFocus();
    w->EDia->selectAll();
    campo(u"x"_s);
    EXPECT_TRUE(mensajes.mostro(u"Se presento el siguiente error: 'x' no es un valor entero "
                                "válido"_s))
        << mensajes.textos().join(u" | "_s).toStdString();
}

TEST_F(Movimien, TypeWithoutActivePrefixesSaysSoAndKeepsNumberZero)
{
    sql(u"INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('ZZZ', 'Zeta sin prefijos')"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    teclear(u"Zeta"_s);
    EXPECT_EQ(w->encabezado(u"TICO_COD"_s), u"ZZZ"_s);
    EXPECT_TRUE(mensajes.mostro(u"Se presento el siguiente error: Debe registrar antes los "
                                "prefijos."_s))
        << mensajes.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(w->ENumero->text(), u"000000"_s);
}

TEST_F(Movimien, ThirdPartyOfTheHeaderIsNamedOfferedForCreationOrPicked)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    w->ENit->setFocus();
    campo(u"900234561"_s);
    const QString nombre =
        escalar(u"SELECT TERC_NOM FROM TERCEROS WHERE TERC_NIT = '900234561'"_s).toString();
    EXPECT_EQ(w->ENomTerc->text(), nombre);
    EXPECT_EQ(w->encabezado(u"ENCO_NOMTERC"_s), nombre);
    // Not registered: No empties it; Yes opens the new third party with the NIT.
    mensajes.responder(Mensajes::Respuesta::No);
    w->ENit->setFocus();
    w->ENit->selectAll();
    campo(u"123"_s);
    EXPECT_TRUE(mensajes.mostro(u"Tercero no encontrado. Desea crearlo?"_s));
    EXPECT_TRUE(w->ENit->text().isEmpty());
    w->ENit->setFocus();
    campo(u"456"_s);
    ASSERT_TRUE(abiertas.clases.contains(u"Tfnvotercero"_s));
    // "?" opens the picker; its answer comes back at the next activation.
    w->ENit->setFocus();
    w->ENit->selectAll();
    campo(u"?Electro"_s);
    ASSERT_EQ(abiertas.clases.last(), u"Tfterceros"_s);
    EXPECT_EQ(abiertas.textos.last(), u"Electro"_s);
    fdmter->nit_sel = u"900234561"_s;
    VentanasHijas::cerrar(abiertas.ventanas.last());
    for (QPointer<QWidget> v : abiertas.ventanas)
        if (v)
            VentanasHijas::cerrar(v);
    procesar();
    area->setActiveSubWindow(VentanasHijas::subventana(w));
    procesar();
    EXPECT_EQ(w->ENit->text(), u"900234561"_s);
    EXPECT_EQ(w->ENomTerc->text(), nombre);
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
}

TEST_F(Movimien, QuestionMarkInTheAccountCellOpensThePickerAndItsAnswerFillsTheLine)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Selección"_s);
    campo(u"?1105"_s);
    ASSERT_FALSE(abiertas.clases.isEmpty());
    EXPECT_EQ(abiertas.clases.last(), u"Tfcuentas"_s);
    EXPECT_EQ(abiertas.textos.last(), u"1105"_s);
    fdmcnt->cuenta_sel = u"11050501"_s;
    VentanasHijas::cerrar(abiertas.ventanas.last());
    procesar();
    area->setActiveSubWindow(VentanasHijas::subventana(w));
    procesar();
    EXPECT_EQ(celda(w, 0, u"CUEN_COD"_s), u"11050501"_s);
    EXPECT_EQ(w->Lineas->ENomCuenta->text(), u"Caja general Bogotá"_s);
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    // The balance of the account is shown (configured "SI").
    EXPECT_EQ(w->Lineas->ESaldoCuenta->text(), u"$ 0,00"_s);
}

TEST_F(Movimien, EscAsksBeforeLosingLinesTheCloseBoxDoesNot)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    QPointer<Tfmovimien> vigilada(w);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Salir"_s);
    linea(completa({u"11050501"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"100"_s}));
    w->EConcepto->setFocus();
    mensajes.responder(Mensajes::Respuesta::No);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(mensajes.mostro(Tfmovimien::kPreguntaSalir));
    EXPECT_TRUE(vigilada);
    fdmcnt->balance_desactualizado = false;
    tecla(Qt::Key_Escape);
    procesar();
    EXPECT_FALSE(vigilada);
    EXPECT_TRUE(fdmcnt->balance_desactualizado);

    // Without lines Esc closes at once; the close box never asks.
    mensajes.limpiar();
    Tfmovimien *otra = abrir();
    ASSERT_NE(otra, nullptr);
    QPointer<Tfmovimien> segunda(otra);
    tecla(Qt::Key_Escape);
    procesar();
    EXPECT_FALSE(segunda);
    Tfmovimien *tercera = abrir();
    QPointer<Tfmovimien> t(tercera);
    tipoNota(tercera);
    encabezadoHastaLineas(tercera, u"5"_s, u"Cerrar"_s);
    linea(completa({u"11050501"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"100"_s}));
    VentanasHijas::subventana(tercera)->close();
    procesar();
    EXPECT_FALSE(t);
    EXPECT_TRUE(mensajes.mostrados.isEmpty());
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO"_s), 0);
}

} // namespace

namespace {

TEST_F(Movimien, ArticleAndDocumentBoxesFollowTheAccountsType)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Cajas"_s);
    LineasComprobante *l = w->Lineas;
    // A fixed-asset account: the box captioned "Activo fijo" takes the asset.
    campo(u"152405"_s);
    ASSERT_TRUE(l->CajaArticulo->isVisible());
    EXPECT_EQ(l->CajaArticulo->title(), u"Activo fijo"_s);
    EXPECT_EQ(foco(), l->EArticulo);
    campo(u"AF-0001"_s);
    EXPECT_EQ(celda(w, 0, u"ARTI_COD"_s), u"AF-0001"_s);
    EXPECT_FALSE(l->CajaArticulo->isVisible());
    EXPECT_EQ(foco(), l->DBGridEh1->vista());
    EXPECT_EQ(l->DBGridEh1->vista()->currentIndex().column(), int(ColumnaLinea::Tercero));
    // Its list answers through the window's activation.
    l->DBGridEh1->vista()->setCurrentIndex(l->DBGridEh1->modelo()->index(0, 0));
    tecla(Qt::Key_Return);
    ASSERT_TRUE(l->CajaArticulo->isVisible());
    EXPECT_EQ(l->EDescArticulo->text(), u"Computador portátil Lenovo ThinkPad E14"_s);
    l->SBListaArticulo->click();
    procesar();
    ASSERT_EQ(abiertas.clases.last(), u"Tfactivos"_s);
    fdmcnt->activo_sel = u"AF-0002"_s;
    responder(w);
    EXPECT_EQ(celda(w, 0, u"ARTI_COD"_s), u"AF-0002"_s);
    EXPECT_TRUE(fdmcnt->activo_sel.isEmpty());
    l->SBContinuarArticulo->click();
    procesar();
    EXPECT_FALSE(l->CajaArticulo->isVisible());

    // A receivable account: the document box, dated today, then back to the grid.
    l->DBGridEh1->vista()->setCurrentIndex(
        l->DBGridEh1->modelo()->index(0, ColumnaLinea::Descontable));
    tecla(Qt::Key_Return);
    campo(u"13050501"_s);
    ASSERT_TRUE(l->CajaDocumento->isVisible());
    EXPECT_EQ(foco(), l->LTipoNuevo);
    EXPECT_EQ(celda(w, 1, u"DOCO_VENCE"_s), QDate::currentDate().toString(u"yyyyMMdd"_s));
    campo(u"Ensam"_s);
    campo(u"FV-100"_s);
    campo({}); // due date
    campo({}); // applies to
    campo({});
    EXPECT_FALSE(l->CajaDocumento->isVisible());
    EXPECT_EQ(foco(), l->DBGridEh1->vista());
    EXPECT_EQ(celda(w, 1, u"CODE_TIPONUE"_s), u"15"_s);
    EXPECT_EQ(celda(w, 1, u"CNDE_DOCNUMERO"_s), u"FV-100"_s);
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();
}

TEST_F(Movimien, PickerAnswersGoToTheLineWhenTheGridHadTheFocus)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    encabezadoHastaLineas(w, u"5"_s, u"Respuestas"_s);
    campo(u"22050501"_s);
    ASSERT_TRUE(w->Lineas->CajaDocumento->isVisible());
    w->Lineas->SBContinuarDocumento->click();
    procesar();
    ASSERT_TRUE(w->rejillaConFoco());
    // F6: a third party for the line.
    tecla(Qt::Key_F6);
    ASSERT_EQ(abiertas.clases.last(), u"Tfterceros"_s);
    fdmter->nit_sel = u"900234561"_s;
    responder(w);
    EXPECT_EQ(celda(w, 0, u"TERC_NIT"_s), u"900234561"_s);
    EXPECT_TRUE(w->ENit->text().isEmpty());
    // F7: centre and sub-centre; a double-click on the category: the category.
    tecla(Qt::Key_F7);
    fdmcnt->proyecto_sel = u"02"_s;
    fdmcnt->centro_sel = u"03"_s;
    responder(w);
    EXPECT_EQ(celda(w, 0, u"PROY_COD"_s), u"02"_s);
    EXPECT_EQ(celda(w, 0, u"CENT_COD"_s), u"03"_s);
    EXPECT_EQ(w->Lineas->ENomSubcentro->text(), u"Comercio electrónico"_s);
    QTableView *v = w->Lineas->DBGridEh1->vista();
    const QModelIndex categoria = v->model()->index(0, ColumnaLinea::Categoria);
    v->setCurrentIndex(categoria);
    emit w->Lineas->DBGridEh1->dobleClic(); // the grid's double-click on the cell
    procesar();
    ASSERT_EQ(abiertas.clases.last(), u"Tfconceptos"_s);
    fdmcnt->categoria_sel = u"VTA"_s;
    responder(w);
    EXPECT_EQ(celda(w, 0, u"CONC_COD"_s), u"VTA"_s);
    // A category that does not exist is refused and emptied.
    w->Lineas->DBGridEh1->vista()->setCurrentIndex(
        w->Lineas->DBGridEh1->modelo()->index(0, ColumnaLinea::Categoria));
    campo(u"XYZ"_s);
    EXPECT_TRUE(mensajes.mostro(u"El concepto indicado no existe."_s));
    EXPECT_EQ(celda(w, 0, u"CONC_COD"_s), QString());
    // F8: the ledger of the current line's account.
    tecla(Qt::Key_F8);
    EXPECT_EQ(abiertas.clases.last(), u"Tfauxiliar"_s);
    EXPECT_EQ(fdmcnt->cuenta_consulta, u"22050501"_s);
    responder(w);
    // With the focus in the header, a third party goes to the header.
    w->EConcepto->setFocus();
    procesar();
    EXPECT_FALSE(w->rejillaConFoco());
    tecla(Qt::Key_F6);
    fdmter->nit_sel = u"830112233"_s;
    responder(w);
    EXPECT_EQ(w->ENit->text(), u"830112233"_s);
    EXPECT_EQ(celda(w, 0, u"TERC_NIT"_s), u"900234561"_s);
}

TEST_F(Movimien, PrincipalIsAskedOnlyWhenConfigured)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Mand->isVisibleTo(w));
    w->close();
    procesar();

    sql(u"UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_PROPIEDAD = "
        "'PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES'"_s);
    fdm->cargue_configuracion();
    w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Mand->isVisibleTo(w));
    tipoNota(w);
    w->Mand->setFocus();
    campo(u"123"_s);
    EXPECT_TRUE(mensajes.mostro(u"El NIT indicado no esta registrado."_s));
    EXPECT_TRUE(w->Mand->text().isEmpty());
    w->Mand->setFocus();
    campo(u"?Banco"_s);
    EXPECT_TRUE(fdmter->destino_mandante);
    EXPECT_EQ(abiertas.textos.last(), u"Banco"_s);
    fdmter->nit_sel = u"890903938"_s;
    responder(w);
    EXPECT_EQ(w->encabezado(u"ENCO_MANDANTE"_s), u"890903938"_s);
    EXPECT_EQ(w->NomMand->text(), u"Bancolombia S.A."_s);
    EXPECT_TRUE(w->ENit->text().isEmpty());
    EXPECT_FALSE(fdmter->destino_mandante);
}

// The template tables belong to the templates' windows; the test makes them as
// those windows describe them.
class MovimienPlantilla : public Movimien
{
protected:
    void SetUp() override
    {
        Movimien::SetUp();
        sql(u"CREATE TABLE PLANTILLA_ENCABEZADO (PLAN_ID INTEGER NOT NULL PRIMARY KEY, "
            "TICO_COD CHAR(3), PRCO_PREF VARCHAR(4), PLAN_CONCEPTO VARCHAR(60) NOT NULL, "
            "PLAN_REFER VARCHAR(8), PLAN_USUARIO VARCHAR(10))"_s);
        sql(u"CREATE TABLE PLANTILLA_DETALLE (PLAN_ID INTEGER NOT NULL, PLDE_ITEM INTEGER NOT "
            "NULL, CUEN_COD VARCHAR(20) NOT NULL, TERC_NIT VARCHAR(20), PROY_COD VARCHAR(4), "
            "CENT_COD VARCHAR(4), PLDE_CONCEPTO VARCHAR(60), CONC_COD VARCHAR(4), PLDE_REFER "
            "VARCHAR(8), PLDE_BASE NUMERIC(15,2), PLDE_PORC NUMERIC(15,2), PLDE_DEBITOS "
            "NUMERIC(15,2), PLDE_CREDITOS NUMERIC(15,2), ARTI_COD VARCHAR(15), "
            "PRIMARY KEY (PLAN_ID, PLDE_ITEM))"_s);
        sql(u"INSERT INTO PLANTILLA_ENCABEZADO VALUES (5, 'NCO', 'MED', 'Arriendo mensual', "
            "'ARR', 'CONTADOR')"_s);
        sql(u"INSERT INTO PLANTILLA_DETALLE (PLAN_ID, PLDE_ITEM, CUEN_COD, PROY_COD, CENT_COD, "
            "PLDE_CONCEPTO, PLDE_DEBITOS, PLDE_CREDITOS) VALUES (5, 1, '51201001', '01', '02', "
            "'Canon', 2000000, 0)"_s);
        sql(u"INSERT INTO PLANTILLA_DETALLE (PLAN_ID, PLDE_ITEM, CUEN_COD, PLDE_CONCEPTO, "
            "PLDE_DEBITOS, PLDE_CREDITOS) VALUES (5, 2, '11100501', 'Pago', 0, 2000000)"_s);
    }
};

TEST_F(MovimienPlantilla, TemplateFillsANewVoucherThroughTheLineRules)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    fdmcnt->plantilla_sel = u"5"_s;
    w->FormActivate();
    EXPECT_TRUE(fdmcnt->plantilla_sel.isEmpty());
    EXPECT_EQ(w->encabezado(u"TICO_COD"_s), u"NCO"_s);
    EXPECT_EQ(w->encabezado(u"PRCO_PREF"_s), u"MED"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_NUMERO"_s), u"000001"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_CONCEPTO"_s), u"Arriendo mensual"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_REFER"_s), u"ARR"_s);
    EXPECT_EQ(w->encabezado(u"ENCO_FECHA"_s), u"20260301"_s);
    EXPECT_TRUE(w->encabezadoPosteado());
    ASSERT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    EXPECT_EQ(celda(w, 0, u"CODE_CONCEPTO"_s), u"Canon"_s);
    EXPECT_EQ(celda(w, 1, u"CODE_CREDITO"_s), u"2.000.000,00"_s);
    // Once the header was posted, moving to a line validates it again.
    w->Lineas->DBGridEh1->vista()->setFocus();
    w->Lineas->DBGridEh1->irAFila(0, 0);
    procesar();
    EXPECT_EQ(w->Lineas->ENomCuenta->text(), u"Arrendamiento oficina Bogotá"_s);

    // Over typed lines it asks first; No leaves the voucher as it was.
    mensajes.responder(Mensajes::Respuesta::No);
    fdmcnt->plantilla_sel = u"5"_s;
    w->EConcepto->setFocus();
    w->EConcepto->setText(u"Mi concepto"_s);
    w->FormActivate();
    EXPECT_TRUE(mensajes.mostro(
        u"Al traer la plantilla perderá los movimientos digitados en el comprobante, "
        "Continuar?"_s));
    EXPECT_TRUE(fdmcnt->plantilla_sel.isEmpty());
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2);
    // Yes: the concept typed is kept, for the header and every line.
    fdmcnt->plantilla_sel = u"5"_s;
    w->FormActivate();
    EXPECT_EQ(w->encabezado(u"ENCO_CONCEPTO"_s), u"Mi concepto"_s);
    EXPECT_EQ(celda(w, 1, u"CODE_CONCEPTO"_s), u"Mi concepto"_s);
    grabar();
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE"_s), 2);
}

TEST_F(MovimienPlantilla, TemplateLineRefusedStopsTheFillAndIsOfferedAgain)
{
    sql(u"UPDATE PLANTILLA_DETALLE SET PROY_COD = NULL, CENT_COD = NULL WHERE PLDE_ITEM = 1"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    fdmcnt->plantilla_sel = u"5"_s;
    w->FormActivate();
    EXPECT_TRUE(mensajes.mostro(ReglasLinea::kFaltaCentro));
    EXPECT_EQ(fdmcnt->plantilla_sel, u"5"_s);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 1);
}

} // namespace

// --- NIIF lines -----------------------------------------------------------------------------

class MovimienNiif : public Movimien
{
protected:
    // Types the local lines of a balanced voucher and goes to the NIIF grid.
    void localesYPestanaNiif(Tfmovimien *w)
    {
        tipoNota(w);
        encabezadoHastaLineas(w, u"20"_s, u"Cierre"_s);
        linea(completa({u"11050501"_s, {}, {}, {}, u"Local"_s, {}, {}, {}, {}, u"900"_s}));
        linea({u"11100501"_s});
        tecla(Qt::Key_F5);
        w->Lineas->postear();
        w->Paginas->setCurrentWidget(w->LineasN);
        w->LineasN->enfocarRejilla();
        procesar();
        ASSERT_TRUE(w->LineasN->DBGridEh1->isAncestorOf(foco()));
    }
    QList<QVariantMap> niif(int id)
    {
        return Comando(fdm->Kelvara())
            .consultar(u"SELECT * FROM COMPROBANTE_DETALLE_NIIF WHERE ENCO_CONSEC = :id "
                       "ORDER BY CODE_ITEM"_s,
                       {{u"id"_s, id}});
    }
    int guardadoNco()
    {
        return escalar(u"SELECT MAX(ENCO_CONSEC) FROM COMPROBANTE_ENCABEZADO WHERE TICO_COD = "
                       "'NCO'"_s)
            .toInt();
    }
};

TEST_F(MovimienNiif, NiifLinesTypedOnTheirTabFollowTheirOwnMemoryAndAreSavedUnbalanced)
{
    sql(u"UPDATE CUENTAS_NIIF SET CUEN_TERCERO = 'S' WHERE CUEN_COD = '11050502'"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Paginas->count(), 2);
    EXPECT_EQ(w->Paginas->tabText(1), u"NIIF"_s);
    EXPECT_FALSE(w->LineasN->soloLectura());
    w->asignarEncabezado(u"TERC_NIT"_s, u"900234561"_s);
    localesYPestanaNiif(w);
    ASSERT_EQ(w->encabezado(u"TERC_NIT"_s), u"900234561"_s);

    // The first NIIF line names its third party; the second one, with no NIT, takes
    // it (not the header's) and its ditto concept is the NIIF line's, not the local.
    linea(completa(
        {u"11050502"_s, u"830112233"_s, {}, {}, u"Ajuste NIIF"_s, {}, {}, {}, {}, u"500"_s}));
    linea(completa({u"11050502"_s, {}, {}, {}, u"\""_s, {}, {}, {}, {}, {}, u"200"_s}));
    const ClientDataSet &n = w->comprobante().lineas(Libro::Niif);
    ASSERT_EQ(n.count(), 3); // Enter on the last cell opened a third one
    EXPECT_TRUE(n.texto(2, u"CUEN_COD"_s).isEmpty());
    EXPECT_EQ(n.texto(1, u"TERC_NIT"_s), u"830112233"_s);
    EXPECT_EQ(n.texto(1, u"CODE_CONCEPTO"_s), u"Ajuste NIIF"_s);
    EXPECT_EQ(n.valor(1, u"CODE_ITEM"_s).toInt(), 2);
    EXPECT_EQ(w->comprobante().lineas(Libro::Local).count(), 2); // untouched
    // F5 on the NIIF tab balances the NIIF lines only.
    linea({u"11100501"_s});
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->LineasN->ETotalCredito->text(), u"$ 500,00"_s);
    EXPECT_EQ(w->Lineas->ETotalCredito->text(), u"$ 900,00"_s);
    // Made unbalanced again: entry does not compare the NIIF book.
    w->LineasN->asignar(2, u"CODE_CREDITO"_s, QVariant::fromValue(Money::fromCents(10000)));
    grabar();
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();

    const int id = guardadoNco();
    ASSERT_GT(id, 0);
    EXPECT_EQ(escalar(u"SELECT ENCO_REPNIIF FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = "
                      ":id"_s,
                      {{u"id"_s, id}})
                  .toString(),
              u"N"_s);
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = %1"_s.arg(id)),
              2);
    const QList<QVariantMap> l = niif(id);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].value(u"TERC_NIT"_s).toString(), u"830112233"_s);
    EXPECT_EQ(l[1].value(u"TERC_NIT"_s).toString(), u"830112233"_s);
    EXPECT_EQ(l[1].value(u"CODE_CONCEPTO"_s).toString(), u"Ajuste NIIF"_s);
    EXPECT_EQ(l[0].value(u"CODE_DEBITO"_s).value<Money>(), Money::fromCents(50000));
    EXPECT_EQ(l[2].value(u"CUEN_COD"_s).toString(), u"11100501"_s);
    EXPECT_EQ(l[2].value(u"CODE_CREDITO"_s).value<Money>(), Money::fromCents(10000));
    // The next voucher starts with no NIIF lines and a NIIF counter from one.
    EXPECT_EQ(w->comprobante().lineas(Libro::Niif).count(), 0);
    EXPECT_EQ(w->LineasN->modo(), LineasComprobante::Modo::Ninguno);
}

TEST_F(MovimienNiif, GenerateNiifClosesTheTabAndTheDatabaseCopiesTheLocalLines)
{
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    localesYPestanaNiif(w);
    // A NIIF line typed before the box is ticked is replaced by the copy.
    linea(completa({u"11050502"_s, {}, {}, {}, {}, {}, {}, {}, {}, u"77"_s}));
    ASSERT_EQ(w->comprobante().lineas(Libro::Niif).count(), 2); // and the new one
    w->CkNiif->setChecked(true);
    // Closed: the line being inserted is dropped.
    EXPECT_EQ(w->comprobante().lineas(Libro::Niif).count(), 1);
    EXPECT_EQ(w->encabezado(u"ENCO_REPNIIF"_s), u"S"_s);
    EXPECT_TRUE(w->LineasN->soloLectura());
    EXPECT_FALSE(w->Lineas->DBGridEh1->isHidden());
    // Read-only: F5 and a picker's answer leave the NIIF lines alone.
    w->LineasN->enfocarRejilla();
    procesar();
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->comprobante().lineas(Libro::Niif).count(), 1);
    // Unticked and ticked again: the tab follows the box both ways.
    w->CkNiif->setChecked(false);
    EXPECT_FALSE(w->LineasN->soloLectura());
    w->CkNiif->setChecked(true);
    EXPECT_TRUE(w->LineasN->soloLectura());
    grabar();
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u" | "_s).toStdString();

    const int id = guardadoNco();
    ASSERT_GT(id, 0);
    const QList<QVariantMap> l = niif(id);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value(u"CUEN_COD"_s).toString(), u"11050501"_s);
    EXPECT_EQ(l[0].value(u"CODE_DEBITO"_s).value<Money>(), Money::fromCents(90000));
    EXPECT_EQ(l[1].value(u"CUEN_COD"_s).toString(), u"11100501"_s);
    EXPECT_EQ(l[1].value(u"CODE_CREDITO"_s).value<Money>(), Money::fromCents(90000));
    // The next voucher has the box off and its NIIF tab open again.
    EXPECT_FALSE(w->CkNiif->isChecked());
    EXPECT_FALSE(w->LineasN->soloLectura());
}

// --- Other windows for real ---------------------------------------------------------------

TEST_F(Movimien, TakenNumberAnsweredYesOpensTheRealEditorOnThatVoucher)
{
    registrar_ventanas_comprobantes();
    guardado(920, u"000004"_s);
    sql(u"UPDATE PREFIJOS_CONTA SET PREF_NUMERO = '000010' WHERE TICO_COD = 'NCO' AND "
        "PRCO_PREF = 'BOG'"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    mensajes.responder(Mensajes::Respuesta::Si);
    w->ENumero->setFocus();
    w->ENumero->selectAll();
    campo(u"4"_s);
    EXPECT_TRUE(mensajes.mostro(u"Comprobante 000004 previamente registrado. Consultar?"_s));
    Tfedtmovimien *editor = nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *e = qobject_cast<Tfedtmovimien *>(sub->widget()))
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->encabezado(u"ENCO_CONSEC"_s), u"920"_s);
    EXPECT_EQ(editor->ENumero->text(), u"000004"_s);
    EXPECT_TRUE(fdmcnt->consecutivo_comprobante.isEmpty());
    EXPECT_EQ(w->encabezado(u"ENCO_NUMERO"_s), u"000010"_s);
}

namespace {

// With the real catalog windows: a third party missing in the header is created in
// the new third party window, and entry goes on with the typed NIT.
TEST_F(Movimien, MissingThirdPartyIsCreatedInItsWindowAndEntryGoesOnWithIt)
{
    registrar_ventanas_catalogos();
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    tipoNota(w);
    mensajes.responder(Mensajes::Respuesta::Si);
    w->ENit->setFocus();
    campo(u"901888888"_s);
    EXPECT_TRUE(mensajes.mostro(u"Tercero no encontrado. Desea crearlo?"_s));
    Tfnvotercero *nuevo = nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *n = qobject_cast<Tfnvotercero *>(sub->widget()))
            nuevo = n;
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->ENit->text(), u"901888888"_s);
    nuevo->ENombre->setText(u"Proveedora Nueva S.A.S."_s);
    mensajes.limpiar();
    ASSERT_TRUE(nuevo->grabar()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM TERCEROS WHERE TERC_NIT = '901888888'"_s), 1);
    VentanasHijas::cerrar(nuevo);
    procesar();
    area->setActiveSubWindow(VentanasHijas::subventana(w));
    procesar();
    EXPECT_EQ(w->ENit->text(), u"901888888"_s);
    EXPECT_EQ(w->ENomTerc->text(), u"Proveedora Nueva S.A.S."_s);
}

} // namespace

namespace {

// With the real account windows: an account missing in a line is offered for
// creation, created in the new account window, and the line goes on with it.
TEST_F(Movimien, MissingAccountIsCreatedInItsWindowAndTheLineGoesOnWithIt)
{
    registrar_ventanas_catalogos();
    // Creating an account needs its own right.
    sql(u"INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
        "VALUES ('CONTADOR', 'CONTABILIDAD', 0, 'S')"_s);
    Tfmovimien *w = abrir();
    ASSERT_NE(w, nullptr);
    fdmcnt->abrir_ventana = [w](const QString &clase) {
        return VentanasHijas::abrir(clase, w) != nullptr;
    };
    tipoNota(w);
    encabezadoHastaLineas(w, u"15"_s, u"Caja menor"_s, u"CM-1"_s);
    mensajes.responder(Mensajes::Respuesta::Si);
    linea({u"11051099"_s});
    EXPECT_TRUE(mensajes.mostro(u"La cuenta especificada no existe. Desea Crearla?"_s));
    Tfnvacuenta *nueva = nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *n = qobject_cast<Tfnvacuenta *>(sub->widget()))
            nueva = n;
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->ECod->text(), u"11051099"_s);
    nueva->ENom->setText(u"Caja menor sede norte"_s);
    mensajes.limpiar();
    nueva->grabar();
    EXPECT_EQ(cuenta(u"SELECT COUNT(*) FROM CUENTAS WHERE CUEN_COD = '11051099'"_s), 1)
        << mensajes.textos().join(u'|').toStdString();
    VentanasHijas::cerrar(nueva);
    procesar();
    area->setActiveSubWindow(VentanasHijas::subventana(w));
    procesar();
    EXPECT_EQ(celda(w, 0, u"CUEN_COD"_s), u"11051099"_s);
    fdmcnt->abrir_ventana = nullptr;
}

} // namespace
