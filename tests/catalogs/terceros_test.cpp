/*
 * Tests the third-party catalog in two layers: the rules of ReglasTercero and
 * ConfiguracionTerceros without a database, then the browse, new, modify, city and country windows
 * against the demo company. The Terceros fixture opens windows through VentanasHijas inside a
 * Principal and drives them with QTest keys or direct calls. It checks results through SQL
 * helpers, the recorded messages and shared selection fields such as nit_sel, nit_editar and
 * cuenta_sel. Windows hand results to one another through those fields, so a test sets them before
 * opening a window and reads them after it closes. Modal pickers are driven by a zero-delay timer
 * queued before the blocking call, which finds the visible picker once the modal event loop runs.
 */
#include "catalogs/rules/terceroalmacen.h"
#include "catalogs/rules/terceroreglas.h"
#include "catalogs/tfciudades.h"
#include "catalogs/tfmodtercero.h"
#include "catalogs/tfnvotercero.h"
#include "catalogs/tfpaises.h"
#include "catalogs/tfterceros.h"
#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "support/entornoprueba.h"
#include "support/ventanasprueba.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanabusqueda.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace {

// Differs from kAccesoNegadoTerceros only in the capital of "Comuníquese"; the tests use the
// difference to tell which access check produced the message.
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kAccesoNegadoTerceros =
    QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");

// --- Rules, without database -----------------------------------------------

TEST(ReglasTercero, PersonsNameHasSingleBlanksNoTrailingBlankAndFitsTheColumn)
{
    // One row of the table: the four name parts as typed and the exact name expected from them.
    struct Caso
    {
        QString apellido1, apellido2, nombre1, nombre2;
        QString esperado;
    };
    // Forty letters per part. Joined with single blanks the four parts make 163 characters, so the
    // cut is visible in the result.
    const QString a40(40, u'A');
    // The two long cases trace the cut at sixty characters. Four parts of forty give "A…A A…A" cut
    // to 40 + 1 + 19 = 60 characters. Fifty-nine A's followed by " B" cut at sixty end in a blank,
    // which is dropped, leaving only the 59 A's.
    const QList<Caso> casos{
        {u"Rojas"_s, u"Pérez"_s, u"María"_s, u"Fernanda"_s, u"Rojas Pérez María Fernanda"_s},
        // A missing part leaves no blank behind, in the middle or at the end.
        {u"Rojas"_s, u"Pérez"_s, u"María"_s, {}, u"Rojas Pérez María"_s},
        {u"Rojas"_s, {}, u"María"_s, {}, u"Rojas María"_s},
        {{}, {}, {}, {}, {}},
        {u"  Rojas "_s, u"Pérez  "_s, u"María   Fernanda"_s, u" "_s,
         u"Rojas Pérez María Fernanda"_s},
        // Longer than TERC_NOM: cut at the width, and never ending in a blank.
        {a40, a40, a40, a40, a40 + u' ' + a40.left(19)},
        {QString(59, u'A'), u"B"_s, u"C"_s, u"D"_s, QString(59, u'A')},
    };
    // Besides the exact value, every result is checked for the three invariants: within
    // kAnchoNombre, no trailing blank, no double blank.
    for (const Caso &c : casos) {
        const QString n =
            ReglasTercero::componer_nombre(c.apellido1, c.apellido2, c.nombre1, c.nombre2);
        // The first surname is streamed so a failing case can be identified in the output.
        EXPECT_EQ(n, c.esperado) << c.apellido1.toStdString();
        EXPECT_LE(n.size(), ReglasTercero::kAnchoNombre);
        EXPECT_FALSE(n.endsWith(u' '));
        EXPECT_FALSE(n.contains(u"  "_s));
    }
}

// Exercises nit_aceptable and digito_para together, so each NIT's acceptance and check digit are
// checked under the same digits-only switch.
TEST(ReglasTercero, NitAndCheckDigitFollowTheConfiguration)
{
    // soloDigitos is the switch passed to both functions; digito is the check digit expected,
    // empty when none is computed.
    struct Caso
    {
        QString nit;
        bool soloDigitos;
        bool aceptable;
        QString digito;
    };
    // With digits only, fifteen digits are accepted and sixteen refused, and a hyphen or a letter
    // refuses the NIT. An empty NIT is acceptable and yields no digit. With letters allowed, no
    // digit is ever computed, and twenty-one characters are refused.
    const QList<Caso> casos{
        {u"800197268"_s, true, true, u"4"_s},
        {u"123456789"_s, true, true, u"6"_s},
        {u"999999999999999"_s, true, true, u"2"_s},
        {u"9999999999999999"_s, true, false, QString()}, // sixteen digits
        {u"80019726-8"_s, true, false, QString()},
        {u"PAF452178"_s, true, false, QString()},
        {QString(), true, true, QString()},
        // Letters allowed: any text up to the column, and no digit computed.
        {u"PAF452178"_s, false, true, QString()},
        {u"800197268"_s, false, true, QString()},
        {QString(21, u'X'), false, false, QString()},
    };
    // An accepted NIT does not by itself imply a digit: the empty NIT and all letter-allowed cases
    // expect an empty digito.
    for (const Caso &c : casos) {
        EXPECT_EQ(ReglasTercero::nit_aceptable(c.nit, c.soloDigitos), c.aceptable)
            << c.nit.toStdString();
        EXPECT_EQ(ReglasTercero::digito_para(c.nit, c.soloDigitos), c.digito)
            << c.nit.toStdString();
    }
}

// The second argument of primer_problema says whether the NIT is asked for and the third whether
// the required-data switch is on, as the cases below show.
TEST(ReglasTercero, SaveChecksComeInTheirOrder)
{
    // Every field is filled, so the first check yields no problem.
    DatosTercero completo{u"900123456"_s, u"J"_s,      u"Empresa"_s, u"Calle 1"_s,
                          u"555"_s,       u"a@b.co"_s, u"11001"_s,   u"169"_s};
    using namespace ReglasTercero;
    EXPECT_EQ(primer_problema(completo, true, true), QString());
    // Each step empties one more value: the message is always the earliest one.
    struct Paso
    {
        // A pointer to member lets one loop blank a different field of the same DatosTercero at
        // each step.
        QString DatosTercero::*campo;
        QString mensaje;
    };
    // The fields are listed from the last check to the first: nit, tipo, nombre, direccion,
    // telefono, email, ciudad, pais. Each newly blanked field is therefore earlier than all those
    // blanked before, and its message must win.
    const QList<Paso> pasos{
        {&DatosTercero::pais, kFaltaPais},           {&DatosTercero::ciudad, kFaltaCiudad},
        {&DatosTercero::email, kFaltaEmail},         {&DatosTercero::telefono, kFaltaTelefono},
        {&DatosTercero::direccion, kFaltaDireccion}, {&DatosTercero::nombre, kFaltaNombre},
        {&DatosTercero::tipo, kFaltaTipo},           {&DatosTercero::nit, kFaltaNit}};
    // d accumulates the blanks across steps; it is never reset to completo.
    DatosTercero d = completo;
    for (const Paso &p : pasos) {
        d.*(p.campo) = u"   "_s; // blanks only count as empty
        EXPECT_EQ(primer_problema(d, true, true), p.mensaje);
    }
    // Without the required-data switch only NIT, type and name are asked for; the
    // modify window never asks for the NIT.
    DatosTercero minimo{u"900123456"_s, u"J"_s, u"Empresa"_s};
    EXPECT_EQ(primer_problema(minimo, true, false), QString());
    minimo.nit.clear();
    EXPECT_EQ(primer_problema(minimo, true, false), kFaltaNit);
    // With the NIT not asked for, an empty NIT is no problem at all.
    EXPECT_EQ(primer_problema(minimo, false, false), QString());
}

// Checks how the text values "SI"/"NO" of each property map to the switches, and what each switch
// becomes when its key is absent.
TEST(ReglasTercero, ConfigurationSwitchesAndTheirMissingKeys)
{
    // PERMITIR LETRAS set to "NO" is what turns soloDigitos on, so the flag reads opposite to the
    // key.
    QHash<QString, QString> valores{{ConfiguracionTerceros::kPermitirModificarDv, u"NO"_s},
                                    {ConfiguracionTerceros::kDatosObligatorios, u"SI"_s},
                                    {ConfiguracionTerceros::kPermitirLetras, u"NO"_s},
                                    {ConfiguracionTerceros::kCiudadSugerida, u"05001"_s},
                                    {ConfiguracionTerceros::kGrupoProveedores, u"02"_s}};
    // leer takes a lookup function; this one reads the hash by reference, so clearing it later
    // changes what the second call sees.
    const auto leer = [&](const QString &p) { return valores.value(p); };
    ConfiguracionTerceros c = ConfiguracionTerceros::leer(leer);
    EXPECT_FALSE(c.dvEditable);
    EXPECT_TRUE(c.datosObligatorios);
    EXPECT_TRUE(c.soloDigitos);
    EXPECT_EQ(c.ciudadSugerida, u"05001");
    EXPECT_EQ(c.grupoProveedores, u"02");
    // With no keys at all the defaults are: check digit editable, no required data, letters
    // allowed.
    valores.clear();
    c = ConfiguracionTerceros::leer(leer);
    EXPECT_TRUE(c.dvEditable);
    EXPECT_FALSE(c.datosObligatorios);
    EXPECT_FALSE(c.soloDigitos);
}

// --- Windows, on the demo company ---------------------------------------------

class Terceros : public PruebaConDemo
{
protected:
    // The base class prepares the demo company first, then the module and search duration are set
    // before the catalog's window factories are registered.
    void SetUp() override
    {
        PruebaConDemo::SetUp();
        fdm->nombre_modulo = u"CONTABILIDAD"_s;
        fdm->duracion_busqueda = 2000;
        registrar_ventanas_terceros();
    }

    // Counts the rows of the given table naming the NIT; the table name is concatenated, the NIT
    // is bound.
    int contar(const QString &tabla, const QString &nit)
    {
        return escalar(u"select count(*) from "_s + tabla + u" where terc_nit = :n"_s,
                       {{u"n"_s, nit}})
            .toInt();
    }
    // Reads one column of the third party's row as text.
    QString tercero(const QString &nit, const QString &columna)
    {
        return escalar(u"select "_s + columna + u" from terceros where terc_nit = :n"_s,
                       {{u"n"_s, nit}})
            .toString();
    }

    // Every property written here belongs to the TERCEROS group of the configuration.
    void configurar(const QString &propiedad, const QString &valor)
    {
        fijarConfiguracion(u"TERCEROS"_s, propiedad, valor);
    }
    // Rights are stored as "S" or "N" per option number.
    void derecho(int opcion, bool si) { fijarDerecho(opcion, si ? u"S"_s : u"N"_s); }
    // A voucher whose only line, local or NIIF, names the third party.
    void movimiento(const QString &nit, bool niif, int consecutivo = 9001)
    {
        // The header's consecutive is also its number, zero-padded to six characters: 9001 becomes
        // "009001".
        sql(u"insert into comprobante_encabezado (enco_consec, tico_cod, prco_pref, enco_numero, "
            "enco_fecha) values (:c, 'NCO', 'BOG', :n, '20250115')"_s,
            {{u"c"_s, consecutivo},
             {u"n"_s, QString::number(consecutivo).rightJustified(6, u'0')}});
        // The detail goes to the NIIF table or the local one, never both, so each voucher names
        // the third party on one kind of line only.
        sql(u"insert into "_s + (niif ? u"comprobante_detalle_niif"_s : u"comprobante_detalle"_s) +
                u" (enco_consec, code_item, cuen_cod, terc_nit, code_debito) "
                "values (:c, 1, '13050501', :nit, 1000)"_s,
            {{u"c"_s, consecutivo}, {u"nit"_s, nit}});
    }

    // Processes events after opening so the window finishes its set-up. The cast yields null when
    // nothing was opened, such as when access is refused, or when the widget is of another class.
    template <typename T> T *abrir(const QString &clase, Principal &p)
    {
        QWidget *w = VentanasHijas::abrir(clase, p.area);
        procesar();
        return qobject_cast<T *>(w);
    }
    // The mode is set before the window is opened; a maintenance window and a picker opened in the
    // same test differ only by it.
    Tfterceros *navegador(Principal &p, bool mantenimiento)
    {
        fdm->modo_mantenimiento = mantenimiento;
        return abrir<Tfterceros>(u"Tfterceros"_s, p);
    }

    // NITs of the rows the grid shows, in its order.
    static QStringList mostrados(VentanaBusqueda *v)
    {
        // Walks the grid model and maps each view row to its data row with filaDatos, because the
        // grid's order is not the data set's.
        QStringList r;
        ModeloRejilla *m = v->DBGridEh1->modelo();
        for (int i = 0; i < m->rowCount(); ++i)
            r << v->datos()->texto(m->filaDatos(i), u"TERC_NIT"_s);
        return r;
    }
    // The radio button of the chosen column, the text and both check boxes are set first; buscar()
    // then runs with all of them.
    static void buscar(Tfterceros *v, int columna, const QString &texto, bool cualquierPosicion,
                       bool inactivos)
    {
        v->opcionesBuscarEn.at(columna)->setChecked(true);
        v->EBuscar->setText(texto);
        v->CkDesorden->setChecked(cualquierPosicion);
        v->ckinact->setChecked(inactivos);
        v->buscar();
    }
};

// --- Browse window -------------------------------------------------------------

TEST_F(Terceros, SearchByNitNameOrContact)
{
    // The doubled quote in SQL stores a single apostrophe. Together with the percent sign, this
    // gives a name whose characters a pattern search could misread.
    sql(u"insert into terceros (terc_nit, terc_nom, terc_contacto) "
        "values ('901111111', 'Ferretería D''Alessandro 100% S.A.S.', 'Ana Ospina')"_s);
    Principal p;
    Tfterceros *v = navegador(p, true);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), u"Registro de Terceros");

    struct Caso
    {
        // `incluye` and `excluye` hold NITs that must or must not appear among the results.
        int columna; // 0 NIT, 1 name, 2 contact
        QString texto;
        bool cualquierPosicion;
        QStringList esperados; // exactly these, in this order (empty: see `incluye`)
        QStringList incluye;
        QStringList excluye;
    };
    // Column 0 with "9" and no anywhere-match keeps rows sorting at or after "9". "PAF452178"
    // stays because "P" sorts after "9", and "890903938" goes because it sorts before.
    const QList<Caso> casos{
        // Names holding the text anywhere, in any case, by name.
        {1, u"banco"_s, true, {u"860034313"_s, u"860002964"_s, u"890903938"_s}, {}, {}},
        // A quote and a percent sign are searched as typed.
        {1, u"d'alessandro 100%"_s, true, {u"901111111"_s}, {}, {}},
        {2, u"OSPINA"_s, true, {u"901111111"_s, u"900234561"_s}, {}, {}},
        // Not anywhere: the column sorts at or after the text.
        {0, u"9"_s, false, {}, {u"900156264"_s, u"PAF452178"_s}, {u"890903938"_s}},
        // Without a text: every active third party; the inactive former client
        // stays out until "Mostrar inactivos".
        {1, QString(), true, {}, {u"800197268"_s, u"52345678"_s}, {u"80123456"_s}},
    };
    for (const Caso &c : casos) {
        // Inactive rows are never requested here, which is why the inactive "80123456" must stay
        // out of the empty-text search.
        buscar(v, c.columna, c.texto, c.cualquierPosicion, false);
        const QStringList r = mostrados(v);
        // An empty `esperados` means the exact list is not checked, only the inclusions and
        // exclusions.
        if (!c.esperados.isEmpty())
            EXPECT_EQ(r, c.esperados) << c.texto.toStdString();
        for (const QString &n : c.incluye)
            EXPECT_TRUE(r.contains(n)) << n.toStdString();
        for (const QString &n : c.excluye)
            EXPECT_FALSE(r.contains(n)) << n.toStdString();
        // In the order of the chosen column (the database's, byte by byte).
        QStringList orden;
        for (int i = 0; i < v->DBGridEh1->modelo()->rowCount(); ++i)
            orden << v->datos()->texto(v->DBGridEh1->modelo()->filaDatos(i),
                                       c.columna == 0 ? u"TERC_NIT"_s : u"TERC_NOM"_s);
        // Order is checked only for the NIT and name columns; the contact search sorts by a column
        // not read here.
        if (c.columna < 2)
            EXPECT_TRUE(std::is_sorted(orden.cbegin(), orden.cend())) << c.texto.toStdString();
    }
    // A search, even with a quote or percent sign, must raise no message box.
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u'|').toStdString();
}

TEST_F(Terceros, InactiveThirdPartiesShowInRedInMaintenanceAndNeverInAPicker)
{
    Principal p;
    // Maintenance mode with inactive rows requested shows the inactive former client.
    Tfterceros *mantenimiento = navegador(p, true);
    ASSERT_TRUE(mantenimiento);
    buscar(mantenimiento, 1, u"torres"_s, true, true);
    ASSERT_EQ(mostrados(mantenimiento), QStringList{u"80123456"_s});
    // Column 2 of the first row is one of the grid's cells; its foreground must be red for an
    // inactive row.
    const QModelIndex i = mantenimiento->DBGridEh1->modelo()->index(0, 2);
    EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // A picker opened by the same main window ignores the inactive box: the same search finds
    // nothing.
    Tfterceros *selector = navegador(p, false);
    ASSERT_TRUE(selector);
    EXPECT_FALSE(selector->enMantenimiento());
    buscar(selector, 1, u"torres"_s, true, true);
    EXPECT_TRUE(mostrados(selector).isEmpty());
    // An empty text still lists active rows, so the empty result above comes from the inactive
    // filter, not from a broken search.
    buscar(selector, 1, QString(), true, true);
    EXPECT_FALSE(mostrados(selector).isEmpty());
    EXPECT_FALSE(mostrados(selector).contains(u"80123456"_s));
    // Enter on an empty grid answers nothing.
    buscar(selector, 1, u"torres"_s, true, true);
    // The search is repeated to leave the grid empty before Enter, so the answer has no current
    // row to come from.
    QTest::keyClick(selector->DBGridEh1->vista(), Qt::Key_Return);
    procesar();
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
}

TEST_F(Terceros, PickerPositionsOnTheNameAndAnswersTheNit)
{
    Principal p;
    // The text to search is set before opening; the picker consumes it and clears the field.
    fdmcnt->texto_buscar = u"mar"_s;
    Tfterceros *v = navegador(p, false);
    ASSERT_TRUE(v);
    EXPECT_TRUE(fdmcnt->texto_buscar.isEmpty());
    // The current row is positioned on a name beginning with that text, compared without case.
    EXPECT_TRUE(v->valorActual(u"TERC_NOM"_s).toString().startsWith(u"MAR"_s, Qt::CaseInsensitive));
    const QString nit = v->codigoActual();
    // Enter answers the current code through nit_sel and closes the picker.
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Return);
    procesar();
    EXPECT_EQ(fdmter->nit_sel, nit);
    EXPECT_TRUE(p.abiertas<Tfterceros>().isEmpty());
}

TEST_F(Terceros, ModalPickerAnswersOnSelectAndNothingOnEscape)
{
    // Queues an action for when the event loop next runs, which happens inside seleccionarModal's
    // modal loop. It then applies to the first visible top-level Tfterceros.
    const auto enModal = [](std::function<void(Tfterceros *)> accion) {
        QTimer::singleShot(0, [accion] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<Tfterceros *>(w); v && v->isVisible())
                    return accion(v);
        });
    };
    // Queued before the blocking call below; queued after, it would never run while the dialog was
    // open.
    enModal([](Tfterceros *v) {
        EXPECT_TRUE(v->enSeleccion());
        // In selection mode the "new" button is hidden.
        EXPECT_TRUE(v->SBNuevo->isHidden());
        v->seleccionar();
    });
    // The text "Banco de" positions the picker; selecting answers the NIT expected by the next
    // check and returns true.
    ASSERT_TRUE(VentanaBusqueda::seleccionarModal(u"Tfterceros"_s, u"Banco de"_s, nullptr));
    EXPECT_EQ(fdmter->nit_sel, u"860002964");

    // Cleared so the Escape case can prove nothing is written back.
    fdmter->nit_sel.clear();
    enModal([](Tfterceros *v) { QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Escape); });
    EXPECT_FALSE(VentanaBusqueda::seleccionarModal(u"Tfterceros"_s, u"Banco"_s, nullptr));
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
}

TEST_F(Terceros, RightsToOpenCreateAndDelete)
{
    Principal p;
    // Without right 11 the window refuses to open: the factory yields nothing and one access
    // message is shown.
    derecho(11, false);
    EXPECT_EQ(navegador(p, true), nullptr);
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    EXPECT_TRUE(p.abiertas<Tfterceros>().isEmpty());

    derecho(11, true);
    // Right 10 is withdrawn while right 11 is restored, so the window opens but F5, which creates
    // a new third party, is refused.
    derecho(10, false);
    mensajes.limpiar();
    Tfterceros *v = navegador(p, true);
    ASSERT_TRUE(v);
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F5);
    procesar();
    // The create refusal uses the capitalised message, not the opening one.
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegadoTerceros});
    EXPECT_TRUE(p.abiertas<Tfnvotercero>().isEmpty());

    // The demo accountant has no right 12: nothing is asked and nothing deleted.
    mensajes.limpiar();
    // Column 2 is passed as the column to land on; the target row comes from the data set's own
    // search.
    v->DBGridEh1->irAFila(v->datos()->localizar({u"TERC_NIT"_s}, {u"900456789"_s}), 2);
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F3);
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegado});
    // The refused delete leaves the row in the table.
    EXPECT_EQ(contar(u"terceros"_s, u"900456789"_s), 1);
}

TEST_F(Terceros, DeleteIsRefusedWhileAVoucherLineNamesTheThirdParty)
{
    // Right 12 allows deleting, so refusals below come from the movements.
    derecho(12, true);
    // One third party is named on a local voucher line and another only on a NIIF line; both must
    // block the delete.
    movimiento(u"890903938"_s, false, 9001);
    movimiento(u"860002964"_s, true, 9002); // NIIF lines only
    Principal p;
    Tfterceros *v = navegador(p, true);
    ASSERT_TRUE(v);
    struct Caso
    {
        QString nit;
        bool borrado;
        QStringList detalles; // tables whose rows go with it
    };
    // `borrado` says whether the row must go; `detalles` lists the tables checked non-empty before
    // and empty after.
    const QList<Caso> casos{
        {u"890903938"_s, false, {}},
        {u"860002964"_s, false, {}},
        // A client with branches and a contact, and a supplier: without movements
        // the row and its detail rows go.
        {u"890312456"_s, true, {u"clientes"_s, u"cliente_sucursales"_s, u"terceros_contactos"_s}},
        {u"900234561"_s, true, {u"proveedores"_s}},
    };
    for (const Caso &c : casos) {
        // The detail rows are required to exist first, so their disappearance proves the cascade
        // rather than an empty start.
        for (const QString &t : c.detalles)
            ASSERT_GT(contar(t, c.nit), 0) << t.toStdString();
        mensajes.limpiar();
        ASSERT_TRUE(v->DBGridEh1->irAFila(v->datos()->localizar({u"TERC_NIT"_s}, {c.nit}), 2));
        QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F3);
        // The confirmation question is always shown first; refused deletes add the movements
        // message after it.
        QStringList esperado{u"Desea borrar definitivamente el tercero con NIT "_s + c.nit +
                             u" ?"_s};
        if (!c.borrado)
            esperado << u"El tercero tiene movimientos registrados."_s;
        EXPECT_EQ(mensajes.textos(), esperado);
        EXPECT_EQ(contar(u"terceros"_s, c.nit), c.borrado ? 0 : 1) << c.nit.toStdString();
        // localizar gives a negative row when the NIT is no longer in the grid's data.
        EXPECT_EQ(v->datos()->localizar({u"TERC_NIT"_s}, {c.nit}) < 0, c.borrado);
        for (const QString &t : c.detalles)
            EXPECT_EQ(contar(t, c.nit), 0) << t.toStdString();
    }
    // The database keeps the last word: a voucher header naming the third party.
    sql(u"update comprobante_encabezado set terc_nit = '900456789' where enco_consec = 9001"_s);
    mensajes.limpiar();
    v->DBGridEh1->irAFila(v->datos()->localizar({u"TERC_NIT"_s}, {u"900456789"_s}), 2);
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F3);
    // Two messages: the question and a refusal, whatever its wording; the row survives.
    EXPECT_EQ(mensajes.textos().size(), 2);
    EXPECT_EQ(contar(u"terceros"_s, u"900456789"_s), 1);
}

TEST_F(Terceros, EnterModifiesInMaintenanceAndMovementsGoThroughTheRegistry)
{
    Principal p;
    Tfterceros *v = navegador(p, true);
    ASSERT_TRUE(v);
    // The grid is positioned on a person with a known composed name.
    ASSERT_TRUE(v->DBGridEh1->irAFila(v->datos()->localizar({u"TERC_NIT"_s}, {u"52345678"_s}), 2));

    // Until the vouchers of a third party exist, F9 does nothing and leaves nothing.
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F9);
    EXPECT_TRUE(fdmcnt->nit_consulta.isEmpty());
    EXPECT_TRUE(fdmter->nombre_tercero_sel.isEmpty());
    int abiertas = 0;
    RegistroVentanas::registrar(u"Tfcomproterc"_s, [&](QWidget *) -> QWidget * {
        ++abiertas;
        return new QWidget;
    });
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_F9);
    EXPECT_EQ(abiertas, 1);
    // F9 fills the NIT and name for the opened window before opening it exactly once.
    EXPECT_EQ(fdmcnt->nit_consulta, u"52345678");
    EXPECT_EQ(fdmter->nombre_tercero_sel, u"Rojas Pérez María Fernanda");

    // The row is set again before Enter so the key acts on the known third party.
    v->DBGridEh1->irAFila(v->datos()->localizar({u"TERC_NIT"_s}, {u"52345678"_s}), 2);
    QTest::keyClick(v->DBGridEh1->vista(), Qt::Key_Return);
    procesar();
    // In maintenance Enter opens the modify window on that NIT instead of answering a selection,
    // so nit_sel stays empty.
    const auto modificar = p.abiertas<Tfmodtercero>();
    ASSERT_EQ(modificar.size(), 1);
    EXPECT_EQ(fdmter->nit_editar, u"52345678");
    EXPECT_EQ(modificar.first()->ENit->text(), u"52345678");
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
}

// --- New and modified third party --------------------------------------------

class NuevoTercero : public Terceros
{
protected:
    // Opens the new third-party window in the given main window.
    Tfnvotercero *nuevo(Principal &p) { return abrir<Tfnvotercero>(u"Tfnvotercero"_s, p); }
    static void escribir(QLineEdit *e, const QString &texto)
    {
        // Focus and a full selection make the typed text replace the box's content instead of
        // adding to it.
        e->setFocus();
        e->selectAll();
        // Typed key by key (so validators act); the keyboard of the tests has no
        // accented letters, which are inserted as a user's input method would.
        for (const QChar c : texto) {
            // Below 0x80 the character is a plain ASCII key that keyClick can send.
            if (c.unicode() < 0x80)
                QTest::keyClick(e, c.toLatin1());
            else
                e->insert(c);
        }
        // Return ends the entry; the NIT tests rely on it to trigger the check digit and the
        // duplicate check.
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(NuevoTercero, OpensWithTheDefaultsOfTheConfiguration)
{
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Nuevo tercero");
    // With no configuration set, the window opens as a company in Colombia with Bogotá as its
    // city.
    EXPECT_EQ(w->tipo(), u"J");
    EXPECT_EQ(w->pais(), u"169");
    EXPECT_EQ(w->CBPais->currentText(), u"Colombia");
    EXPECT_EQ(w->ciudad(), u"11001");
    EXPECT_EQ(w->nombre_ciudad(), u"Bogotá, D.C.");
    // The check digit is read-only by default, and the surname parts are disabled for a company.
    EXPECT_TRUE(w->EDv->isReadOnly());
    EXPECT_FALSE(w->EApellido1->isEnabled());
    for (QCheckBox *c : {w->CKCliente, w->CKAcreedor, w->CKEmpleado, w->CKConductor, w->CKExento,
                         w->CKSimplificado})
        EXPECT_FALSE(c->isChecked());
    // Only active cities are offered.
    sql(u"update ciudades set ciud_activa = 'N' where ciud_cod = '05001'"_s);
    EXPECT_GE(w->CBCiudad->findData(u"05001"_s), 0);
    // Clearing the active subwindow first makes the reactivation below a real change of
    // activation, which refreshes the box.
    p.area->setActiveSubWindow(nullptr);
    p.area->setActiveSubWindow(VentanasHijas::subventana(w));
    procesar();
    EXPECT_EQ(w->CBCiudad->findData(u"05001"_s), -1);
    EXPECT_GE(w->CBCiudad->findData(u"76001"_s), 0);
    // A suggested city that is not an active one leaves the city empty.
    configurar(ConfiguracionTerceros::kCiudadSugerida, u"05001"_s);
    Tfnvotercero *otra = nuevo(p);
    ASSERT_TRUE(otra);
    EXPECT_TRUE(otra->ciudad().isEmpty());
    EXPECT_TRUE(otra->nombre_ciudad().isEmpty());
}

TEST_F(NuevoTercero, NitRuleWithTheConfigurationSwitches)
{
    struct Caso
    {
        // Each switch is the text of a configuration property; an empty value leaves the default
        // of a missing key.
        QString letras;    // PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT
        QString modificar; // PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT
        QString tecleado;
        QString nit; // what the box keeps
        QString dv;
        bool dvEditable;
    };
    // With letters disallowed, "90-12A34" keeps only its digits, "901234", with check digit "3".
    // With letters allowed, no digit is computed. The empty case behaves as letters allowed with
    // an editable digit, matching the defaults of missing keys.
    const QList<Caso> casos{
        {u"NO"_s, u"NO"_s, u"901234568"_s, u"901234568"_s, u"4"_s, false},
        // Digits only: letters and separators never get in.
        {u"NO"_s, u"SI"_s, u"90-12A34"_s, u"901234"_s, u"3"_s, true},
        {u"SI"_s, u"SI"_s, u"PAF-77.1"_s, u"PAF-77.1"_s, QString(), true},
        {u"SI"_s, u"NO"_s, u"901234568"_s, u"901234568"_s, QString(), false},
        {QString(), QString(), u"901234568"_s, u"901234568"_s, QString(), true},
    };
    for (const Caso &c : casos) {
        configurar(ConfiguracionTerceros::kPermitirLetras, c.letras);
        configurar(ConfiguracionTerceros::kPermitirModificarDv, c.modificar);
        // A fresh main window per case, so each new window reads the configuration just set.
        Principal p;
        Tfnvotercero *w = nuevo(p);
        ASSERT_TRUE(w);
        escribir(w->ENit, c.tecleado);
        EXPECT_EQ(w->ENit->text(), c.nit) << c.tecleado.toStdString();
        EXPECT_EQ(w->EDv->text(), c.dv) << c.tecleado.toStdString();
        EXPECT_EQ(w->EDv->isReadOnly(), !c.dvEditable);
        // Saved as shown: a company typed whole, no check digit when none was given.
        escribir(w->ENombre, u"Empresa "_s + c.tecleado);
        ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(tercero(c.nit, u"terc_dv"_s), c.dv);
        // The column is checked to be NULL, not an empty string, whenever no digit was shown.
        EXPECT_EQ(escalar(u"select terc_dv from terceros where terc_nit = :n"_s, {{u"n"_s, c.nit}})
                      .isNull(),
                  c.dv.isEmpty());
        // The row is removed so no NIT saved by one case is already registered for the next.
        sql(u"delete from terceros where terc_nit = :n"_s, {{u"n"_s, c.nit}});
    }
    // A NIT already registered, active or not, is refused and emptied.
    configurar(ConfiguracionTerceros::kPermitirLetras, u"NO"_s);
    Principal p;
    Tfnvotercero *w = nuevo(p);
    mensajes.limpiar();
    // 80123456 is the inactive former client: inactive NITs are refused as duplicates too.
    escribir(w->ENit, u"80123456"_s);
    EXPECT_EQ(mensajes.textos(), QStringList{u"El Nit ya está Registrado."_s});
    EXPECT_TRUE(w->ENit->text().isEmpty());
    EXPECT_TRUE(w->EDv->text().isEmpty());
}

TEST_F(NuevoTercero, PersonsNameIsComposedCleanlyAndFitsTheColumn)
{
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    escribir(w->ENit, u"1015123456"_s);
    // Choosing a person enables the surname and name parts and moves focus to the first surname.
    w->elegir_tipo(u"C"_s);
    EXPECT_TRUE(w->EApellido1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->EApellido1);
    // Extra blanks inside and around the parts are squeezed out when the name is composed.
    escribir(w->EApellido1, u"Gómez  "_s);
    escribir(w->ENombre1, u" Luis   Carlos "_s);
    ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(tercero(u"1015123456"_s, u"terc_nom"_s), u"Gómez Luis Carlos");
    EXPECT_EQ(tercero(u"1015123456"_s, u"terc_tipoid"_s), u"C");

    // Four long parts: the name is cut at the column instead of being refused.
    const QString parte(45, u'x');
    escribir(w->ENit, u"1015123457"_s);
    w->elegir_tipo(u"C"_s);
    for (QLineEdit *e : {w->EApellido1, w->EApellido2, w->ENombre1, w->ENombre2})
        escribir(e, parte);
    ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
    const QString nombre = tercero(u"1015123457"_s, u"terc_nom"_s);
    EXPECT_EQ(nombre, parte + u' ' + parte.left(14));
    // Each part is kept whole in its own column; only the composed name is cut.
    EXPECT_EQ(tercero(u"1015123457"_s, u"terc_nombre2"_s), parte);

    // Back to a company: the parts are emptied and disabled; the person again:
    // enabled and still empty.
    w->elegir_tipo(u"C"_s);
    escribir(w->EApellido1, u"Ruiz"_s);
    w->elegir_tipo(u"J"_s);
    EXPECT_TRUE(w->EApellido1->text().isEmpty());
    EXPECT_FALSE(w->EApellido1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->ENombre);
    // Choosing a person again re-enables the parts without bringing back the surname typed before.
    w->elegir_tipo(u"C"_s);
    EXPECT_TRUE(w->EApellido1->isEnabled());
    EXPECT_TRUE(w->EApellido1->text().isEmpty());
    // A person without any part has no name.
    escribir(w->ENit, u"1015123458"_s);
    mensajes.limpiar();
    // The NIT is filled and no part is, so the name is the first missing value.
    EXPECT_FALSE(w->grabar());
    EXPECT_EQ(mensajes.textos(), QStringList{ReglasTercero::kFaltaNombre});
}

TEST_F(NuevoTercero, RequiredDataAreAskedForInTheirOrder)
{
    configurar(ConfiguracionTerceros::kDatosObligatorios, u"SI"_s);
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->datos_obligatorios());
    // The preset city and country are cleared so both become missing values.
    w->elegir_ciudad(QString());
    w->elegir_pais(QString());
    // Each save shows the first missing value; the user fills it and saves again.
    const QList<std::pair<QString, std::function<void()>>> pasos{
        {ReglasTercero::kFaltaNit, [&] { escribir(w->ENit, u"901777777"_s); }},
        {ReglasTercero::kFaltaNombre, [&] { escribir(w->ENombre, u"Obligados S.A.S."_s); }},
        {ReglasTercero::kFaltaDireccion, [&] { escribir(w->EDireccion, u"Calle 1"_s); }},
        {ReglasTercero::kFaltaTelefono, [&] { escribir(w->ETelefono, u"601 555"_s); }},
        {ReglasTercero::kFaltaEmail, [&] { escribir(w->EEmail, u"a@b.co"_s); }},
        {ReglasTercero::kFaltaCiudad, [&] { w->elegir_ciudad(u"76001"_s); }},
        {ReglasTercero::kFaltaPais, [&] { w->elegir_pais(u"169"_s); }},
    };
    for (const auto &[mensaje, llenar] : pasos) {
        mensajes.limpiar();
        EXPECT_FALSE(w->grabar());
        EXPECT_EQ(mensajes.textos(), QStringList{mensaje});
        // A refused save writes no third-party row.
        EXPECT_EQ(contar(u"terceros"_s, u"901777777"_s), 0);
        llenar();
    }
    mensajes.limpiar();
    ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
    // The third party stores the city's name, not only its code, so 76001 is saved as "Cali".
    EXPECT_EQ(tercero(u"901777777"_s, u"terc_ciu"_s), u"Cali");
    // Ready for the next one.
    EXPECT_TRUE(w->ENit->text().isEmpty());
    // The window stays open after saving, with an empty NIT for the next entry.
    EXPECT_EQ(p.abiertas<Tfnvotercero>().size(), 1);
}

TEST_F(NuevoTercero, ClientAndSupplierRowsAreCreatedOnce)
{
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    escribir(w->ENit, u"901555555"_s);
    escribir(w->ENombre, u"Cliente y Proveedor S.A.S."_s);
    w->CKCliente->setChecked(true);
    w->CKAcreedor->setChecked(true);
    w->MObs->setPlainText(u"Observación con tilde: ñandú"_s);
    ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
    // The concatenation checks two columns at once: the client code equals the NIT and its state
    // is "A".
    EXPECT_EQ(
        escalar(u"select clie_cod || clie_estado from clientes where terc_nit = '901555555'"_s)
            .toString(),
        u"901555555A");
    // The supplier row gets group "01" and "N" for the simplified regime, the box left unchecked.
    EXPECT_EQ(escalar(u"select grpr_cod || prov_simplificado from proveedores "
                      "where terc_nit = '901555555'"_s)
                  .toString(),
              u"01N");

    // The modify window: saved twice, the rows stay one each; a supplier flag
    // turned off removes nothing.
    fdmter->nit_editar = u"80123456"_s;
    Tfmodtercero *demo = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->MObs->toPlainText(), u"Cliente retirado en 2025: cerró su almacén.");
    EXPECT_TRUE(demo->RBInactivo->isChecked());

    fdmter->nit_editar = u"901555555"_s;
    Tfmodtercero *m = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MObs->toPlainText(), u"Observación con tilde: ñandú");
    // Unchecking the supplier box only turns terc_prov to "N"; the supplier row written before
    // stays.
    m->CKAcreedor->setChecked(false);
    ASSERT_TRUE(m->grabar());
    // Saving twice proves the detail rows are not inserted again on each save.
    ASSERT_TRUE(m->grabar());
    EXPECT_EQ(contar(u"clientes"_s, u"901555555"_s), 1);
    EXPECT_EQ(contar(u"proveedores"_s, u"901555555"_s), 1);
    EXPECT_EQ(tercero(u"901555555"_s, u"terc_prov"_s), u"N");

    // An existing third party made client: its row appears once.
    fdmter->nit_editar = u"52345678"_s;
    Tfmodtercero *m2 = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m2);
    m2->CKCliente->setChecked(true);
    ASSERT_TRUE(m2->grabar());
    ASSERT_TRUE(m2->grabar());
    EXPECT_EQ(contar(u"clientes"_s, u"52345678"_s), 1);
}

TEST_F(NuevoTercero, RefusedSaveWritesNoClientRowAndKeepsTheData)
{
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    escribir(w->ENit, u"901666666"_s);
    escribir(w->ENombre, u"Primero"_s);
    w->CKCliente->setChecked(true);
    // Someone else registers the NIT meanwhile.
    sql(u"insert into terceros (terc_nit, terc_nom) values ('901666666', 'Otro')"_s);
    mensajes.limpiar();
    EXPECT_FALSE(w->grabar());
    // One message of any wording; the client row must not be written when the third-party insert
    // fails.
    EXPECT_EQ(mensajes.textos().size(), 1);
    EXPECT_EQ(contar(u"clientes"_s, u"901666666"_s), 0);
    EXPECT_EQ(w->ENombre->text(), u"Primero");
    EXPECT_EQ(tercero(u"901666666"_s, u"terc_nom"_s), u"Otro");
    // Another NIT, and the same row goes through.
    w->ENit->setText(u"901666667"_s);
    ASSERT_TRUE(w->grabar()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(contar(u"clientes"_s, u"901666667"_s), 1);
}

TEST_F(NuevoTercero, NitAskedByAnotherWindowIsCreatedAndHandedBack)
{
    Principal p;
    // A NIT left in nit_sel before opening is taken by the new window, which then owes it back.
    fdmter->nit_sel = u"901888888"_s;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    // The window takes the NIT, clears the field and computes its check digit, as when it is
    // typed.
    EXPECT_TRUE(w->devolver_nit());
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
    EXPECT_EQ(w->ENit->text(), u"901888888");
    EXPECT_EQ(w->EDv->text(), ReglasTercero::digito_para(u"901888888"_s, true));
    escribir(w->ENombre, u"Creado desde un comprobante"_s);
    // F2 saves, hands the NIT back through nit_sel and closes the window.
    QTest::keyClick(w->ENombre, Qt::Key_F2);
    procesar();
    EXPECT_EQ(fdmter->nit_sel, u"901888888");
    EXPECT_TRUE(p.abiertas<Tfnvotercero>().isEmpty());
    EXPECT_EQ(contar(u"terceros"_s, u"901888888"_s), 1);

    // Cancelled, nothing comes back.
    fdmter->nit_sel = u"901888889"_s;
    w = nuevo(p);
    ASSERT_TRUE(w);
    // Escape closes without saving, and the NIT taken on opening is not handed back.
    QTest::keyClick(w->ENit, Qt::Key_Escape);
    procesar();
    EXPECT_TRUE(p.abiertas<Tfnvotercero>().isEmpty());
    EXPECT_TRUE(fdmter->nit_sel.isEmpty());
    EXPECT_EQ(contar(u"terceros"_s, u"901888889"_s), 0);
}

TEST_F(NuevoTercero, SavingNeedsRightTen)
{
    // Right 10 is withdrawn before opening; the window still opens and only saving is refused.
    derecho(10, false);
    Principal p;
    Tfnvotercero *w = nuevo(p);
    ASSERT_TRUE(w);
    escribir(w->ENit, u"901999999"_s);
    escribir(w->ENombre, u"Sin derecho"_s);
    mensajes.limpiar();
    EXPECT_FALSE(w->grabar());
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegadoTerceros});
    EXPECT_EQ(contar(u"terceros"_s, u"901999999"_s), 0);

    fdmter->nit_editar = u"52345678"_s;
    Tfmodtercero *m = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m);
    // In the modify window the save button is disabled, and neither F2 nor grabar() writes the
    // change.
    EXPECT_FALSE(m->SBGrabar->isEnabled());
    m->ENombre->setText(u"Cambiado"_s);
    QTest::keyClick(m->ENombre, Qt::Key_F2);
    EXPECT_FALSE(m->grabar());
    EXPECT_EQ(tercero(u"52345678"_s, u"terc_nom"_s), u"Rojas Pérez María Fernanda");
}

TEST_F(NuevoTercero, ModifyWindowSavesStateAndAccountsAndStampsTheUser)
{
    Principal p;
    // An unknown NIT makes the modify window refuse to open, with one message.
    fdmter->nit_editar = u"NO-EXISTE"_s;
    EXPECT_EQ(abrir<Tfmodtercero>(u"Tfmodtercero"_s, p), nullptr);
    EXPECT_EQ(mensajes.textos(), QStringList{u"No se encontró el NIT seleccionado."_s});

    fdmter->nit_editar = u"900456789"_s;
    Tfmodtercero *m = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), u"Modificar tercero");
    EXPECT_TRUE(m->ENit->isReadOnly());
    EXPECT_EQ(m->ENombre->text(), u"Distribuidora El Progreso S.A.S.");
    // cuenta(i, niif) gives the i-th account box of the local or NIIF chart, filled from the
    // stored row.
    EXPECT_EQ(m->cuenta(0, false)->text(), u"13050501");
    EXPECT_EQ(m->cuenta(1, true)->text(), u"41353601");
    EXPECT_TRUE(m->RBActivo->isChecked());
    // Opening does not consume nit_editar.
    EXPECT_EQ(fdmter->nit_editar, u"900456789");

    // The accounts panel is shown by its button and hidden again by SBContinuar.
    m->SBContabilidad->click();
    EXPECT_TRUE(m->contabilidad_visible());
    // An account refused by its chart empties the box, local and NIIF alike.
    mensajes.limpiar();
    for (const bool niif : {false, true}) {
        QLineEdit *e = m->cuenta(2, niif);
        // regla_cuenta validates the box directly; each refusal shows one message, two in all.
        e->setText(u"1"_s); // a class: not an account that takes movements
        m->regla_cuenta(e);
        EXPECT_TRUE(e->text().isEmpty()) << niif;
    }
    EXPECT_EQ(mensajes.textos().size(), 2);
    // "?" with text opens the picker; while the chart's window does not answer the
    // box keeps what was typed.
    m->cuenta(1, false)->setText(u"?4135"_s);
    m->regla_cuenta(m->cuenta(1, false));
    EXPECT_EQ(m->cuenta(1, false)->text(), u"?4135");
    m->cuenta(1, false)->setText(u"41353602"_s);
    m->cuenta(3, true)->setText(u"23651502"_s);
    m->SBContinuar->click();
    EXPECT_FALSE(m->contabilidad_visible());
    m->RBInactivo->setChecked(true);
    // The user code set before saving is the one stamped on the row.
    fdm->codigo_usuario = u"AUDITOR"_s;
    ASSERT_TRUE(m->grabar()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(tercero(u"900456789"_s, u"terc_estado"_s), u"N");
    EXPECT_EQ(tercero(u"900456789"_s, u"terc_ctaventa"_s), u"41353602");
    EXPECT_EQ(tercero(u"900456789"_s, u"terc_ctarivaniif"_s), u"23651502");
    EXPECT_EQ(tercero(u"900456789"_s, u"terc_usuario"_s), u"AUDITOR");
    // The name is saved unchanged when only the state and accounts were edited.
    EXPECT_EQ(tercero(u"900456789"_s, u"terc_nom"_s), u"Distribuidora El Progreso S.A.S.");
    // The window stays, ready for another change.
    EXPECT_EQ(p.abiertas<Tfmodtercero>().size(), 1);
}

// A picker of a chart, as thin as the real ones: it answers cuenta_sel.
class SelectorCuentas : public VentanaBusqueda
{
public:
    // Builds a search window on the given chart table: searchable by code or name, with an
    // active-flag column, sorted by code and answering the code column.
    SelectorCuentas(const QString &tabla, bool niif) : m_niif(niif)
    {
        ConfiguracionBusqueda c;
        c.titulo = tabla;
        c.consultaBase = u"select * from "_s + tabla + u' ';
        c.buscarEn = {{u"Có&digo"_s, u"cuen_cod"_s}, {u"No&mbre"_s, u"cuen_nom"_s}};
        c.columnaActiva = u"CUEN_ACTIVA"_s;
        c.ordenInicial = u"cuen_cod"_s;
        c.columnaCodigo = u"CUEN_COD"_s;
        c.columnas = {{u"CUEN_COD"_s, u"Código"_s}, {u"CUEN_NOM"_s, u"Nombre"_s}};
        iniciar(c);
    }

protected:
    // Answers the selected row through the shared fields, with the chart it came from, for the
    // account box to take.
    void responder(int fila) override
    {
        fdmcnt->cuenta_sel = datos()->texto(fila, u"CUEN_COD"_s);
        fdmcnt->cuenta_sel_niif = m_niif;
    }

private:
    bool m_niif;
};

TEST_F(NuevoTercero, QuestionMarkInAnAccountOpensItsChartsPicker)
{
    // Factories for both charts' pickers are registered so the "?" rule and the double-click find
    // a window to open.
    RegistroVentanas::registrar(u"Tfcuentas"_s, [](QWidget *) -> QWidget * {
        return new SelectorCuentas(u"cuentas"_s, false);
    });
    RegistroVentanas::registrar(u"Tfcuentasniif"_s, [](QWidget *) -> QWidget * {
        return new SelectorCuentas(u"cuentas_niif"_s, true);
    });
    QStringList abiertos;
    // Queues one step for the next modal picker. It records "title:code" of where the picker
    // opened, then selects or leaves. abiertos is captured by reference and outlives every queued
    // step.
    const auto enModal = [&abiertos](bool elegir) {
        QTimer::singleShot(0, [&abiertos, elegir] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = dynamic_cast<SelectorCuentas *>(w); v && v->isVisible()) {
                    abiertos << v->windowTitle() + u':' + v->codigoActual();
                    elegir ? v->seleccionar() : v->salir();
                    return;
                }
        });
    };
    Principal p;
    fdmter->nit_editar = u"900456789"_s;
    Tfmodtercero *m = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m);
    // The picker opens on the code typed after "?"; the box takes the answer.
    QLineEdit *ventas = m->cuenta(1, false);
    ventas->setText(u"?41353602"_s);
    enModal(true);
    // regla_cuenta opens the picker modally; the queued step selects, and the box takes the code.
    m->regla_cuenta(ventas);
    EXPECT_EQ(ventas->text(), u"41353602");
    // The box consumes cuenta_sel, leaving it empty for the next answer.
    EXPECT_TRUE(fdmcnt->cuenta_sel.isEmpty());
    // Cancelled: what was typed stays, "?" included.
    ventas->setText(u"?4135"_s);
    enModal(false);
    // Leaving the picker answers nothing, so the typed text is left as it was.
    m->regla_cuenta(ventas);
    EXPECT_EQ(ventas->text(), u"?4135");
    // The NIIF "Tercero:" box picks from the NIIF chart, on a double-click too.
    QLineEdit *terceroNiif = m->cuenta(0, true);
    terceroNiif->setText(u"13050502"_s);
    enModal(true);
    // A double-click on a NIIF box opens the NIIF chart positioned on the box's code.
    QTest::mouseDClick(terceroNiif, Qt::LeftButton);
    EXPECT_EQ(terceroNiif->text(), u"13050502");
    ASSERT_EQ(abiertos.size(), 3);
    EXPECT_EQ(abiertos.at(0), u"cuentas:41353602");
    // Only the chart is checked for the second opening; which code "4135" positions on is not
    // pinned down.
    EXPECT_TRUE(abiertos.at(1).startsWith(u"cuentas:"_s));
    EXPECT_EQ(abiertos.at(2), u"cuentas_niif:13050502");
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u'|').toStdString();
}

// --- Cities and countries ----------------------------------------------------

class Ciudades : public Terceros
{
protected:
    // Opens the cities window in the given main window.
    Tfciudades *ciudades(Principal &p) { return abrir<Tfciudades>(u"Tfciudades"_s, p); }
    static void teclear(ListaReferencia *l, int fila, int columna, const QString &texto)
    {
        ModeloRejilla *m = l->DBGridEh1->modelo();
        // fila is a data row; filaModelo maps it to the grid's row before editing through the
        // model.
        const QModelIndex i = m->index(m->filaModelo(fila), columna);
        // An ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(m->setData(i, texto, Qt::EditRole));
    }
};

TEST_F(Ciudades, NewCityWithoutCodeIsDroppedAndTheRestIsSavedOnF2)
{
    Principal p;
    Tfciudades *c = ciudades(p);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), u"Ciudades");
    // Fetching everything first makes count() the full number of rows, not only those loaded so
    // far.
    c->datos()->fetchAll();
    const int antes = c->datos()->count();
    c->insertar();
    teclear(c, c->filaActual(), 1, u"Sin código"_s);
    // The cursor leaves the row: it is gone.
    c->DBGridEh1->irAFila(0, 0);
    procesar();
    EXPECT_EQ(c->datos()->count(), antes);

    c->insertar();
    const int f = c->filaActual();
    teclear(c, f, 0, u"X0001"_s);
    teclear(c, f, 1, u"Ciudad Nueva"_s);
    // A new city starts active.
    EXPECT_EQ(c->datos()->texto(f, u"CIUD_ACTIVA"_s), u"S");
    // F2 saves the rows and closes the window.
    QTest::keyClick(c->DBGridEh1->vista(), Qt::Key_F2);
    procesar();
    EXPECT_EQ(escalar(u"select ciud_nom || ciud_activa from ciudades where ciud_cod = 'X0001'"_s)
                  .toString(),
              u"Ciudad NuevaS");
    EXPECT_TRUE(p.abiertas<Tfciudades>().isEmpty());
    EXPECT_TRUE(mensajes.mostrados.isEmpty()) << mensajes.textos().join(u'|').toStdString();
}

TEST_F(Ciudades, DeactivatedCityLeavesTheBoxOfThirdPartiesButNotTheirRows)
{
    Principal p;
    // The modify window is opened first, so its city box holds Cali before the city is
    // deactivated.
    fdmter->nit_editar = u"890312456"_s; // a client in Cali
    Tfmodtercero *m = abrir<Tfmodtercero>(u"Tfmodtercero"_s, p);
    ASSERT_TRUE(m);
    ASSERT_GE(m->CBCiudad->findData(u"76001"_s), 0);

    Tfciudades *c = ciudades(p);
    ASSERT_TRUE(c);
    const int f = c->datos()->localizar({u"CIUD_COD"_s}, {u"76001"_s});
    ASSERT_GE(f, 0);
    c->DBGridEh1->irAFila(f, 2);
    // A click on the check box of "Activa" turns it off.
    QTableView *v = c->DBGridEh1->vista();
    // The click signal is emitted directly on the current cell, column 2, which toggles the flag.
    emit v->clicked(v->currentIndex());
    EXPECT_EQ(c->datos()->texto(f, u"CIUD_ACTIVA"_s), u"N");
    c->grabar();
    procesar();

    // Reactivating the modify window refreshes its city box from the active cities only.
    p.area->setActiveSubWindow(VentanasHijas::subventana(m));
    procesar();
    EXPECT_EQ(m->CBCiudad->findData(u"76001"_s), -1);
    // The third party keeps its city, and saving does not lose it.
    EXPECT_EQ(m->ciudad(), u"76001");
    // The third party's city code and stored name survive a save even though the box no longer
    // offers the city.
    ASSERT_TRUE(m->grabar());
    EXPECT_EQ(tercero(u"890312456"_s, u"ciud_cod"_s), u"76001");
    EXPECT_EQ(tercero(u"890312456"_s, u"terc_ciu"_s), u"Cali");
}

TEST_F(Ciudades, SelectLosesTheEditsAndRefusalsCloseAllTheSame)
{
    Principal p;
    Tfciudades *c = ciudades(p);
    ASSERT_TRUE(c);
    const int f = c->datos()->localizar({u"CIUD_COD"_s}, {u"05001"_s});
    c->DBGridEh1->irAFila(f, 1);
    // The name is edited but never saved; selecting discards the edit.
    teclear(c, f, 1, u"Medallo"_s);
    // Selecting answers the current code through ciudad_sel and closes the window.
    c->SBSelecciona->click();
    procesar();
    EXPECT_EQ(fdmter->ciudad_sel, u"05001");
    EXPECT_EQ(escalar(u"select ciud_nom from ciudades where ciud_cod = '05001'"_s).toString(),
              u"Medellín");
    EXPECT_TRUE(p.abiertas<Tfciudades>().isEmpty());

    // Without right 10 nothing is written and the window stays.
    derecho(10, false);
    c = ciudades(p);
    c->insertar();
    teclear(c, c->filaActual(), 0, u"X0002"_s);
    // Without right 10, saving is refused with the capitalised message, writes nothing and leaves
    // the window open.
    c->grabar();
    EXPECT_EQ(mensajes.textos(), QStringList{kAccesoNegadoTerceros});
    EXPECT_EQ(p.abiertas<Tfciudades>().size(), 1);
    EXPECT_EQ(escalar(u"select count(*) from ciudades where ciud_cod = 'X0002'"_s).toInt(), 0);
    // The refused window is closed explicitly before the next case opens another.
    c->salir();
    procesar();

    // A duplicate code: reported, and the window closes.
    derecho(10, true);
    mensajes.limpiar();
    c = ciudades(p);
    c->insertar();
    // 05001 already exists, so the save fails on a duplicate code.
    teclear(c, c->filaActual(), 0, u"05001"_s);
    c->grabar();
    procesar();
    // One message and the window closes, as when saving succeeds.
    EXPECT_EQ(mensajes.textos().size(), 1);
    EXPECT_TRUE(p.abiertas<Tfciudades>().isEmpty());
}

TEST_F(Ciudades, CountriesAreSavedOnF2AndDiscardedOnEscape)
{
    Principal p;
    Tfpaises *w = abrir<Tfpaises>(u"Tfpaises"_s, p);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Paises");
    w->insertar();
    teclear(w, w->filaActual(), 0, u"Z01"_s);
    teclear(w, w->filaActual(), 1, u"Atlántida"_s);
    // Escape closes the window and discards the inserted country.
    QTest::keyClick(w->DBGridEh1->vista(), Qt::Key_Escape);
    procesar();
    EXPECT_TRUE(p.abiertas<Tfpaises>().isEmpty());
    EXPECT_EQ(escalar(u"select count(*) from paises where pais_id = 'Z01'"_s).toInt(), 0);

    // The same row is entered again and F2 saves it.
    w = abrir<Tfpaises>(u"Tfpaises"_s, p);
    w->insertar();
    teclear(w, w->filaActual(), 0, u"Z01"_s);
    teclear(w, w->filaActual(), 1, u"Atlántida"_s);
    QTest::keyClick(w->DBGridEh1->vista(), Qt::Key_F2);
    procesar();
    EXPECT_EQ(escalar(u"select pais_nom from paises where pais_id = 'Z01'"_s).toString(),
              u"Atlántida");
}

} // namespace
