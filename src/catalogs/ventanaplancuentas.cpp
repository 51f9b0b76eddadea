/*
 * Builds the browse window for one chart of accounts from a ConfiguracionPlanCuentas. The
 * constructor fills the search settings, the grid columns and their captions, passes them to
 * iniciar, and then adds the five buttons. The chart's table name comes from m_plan.plan and is
 * used both in the base query and in the delete statement. The window shares state with other
 * windows through fdmcnt: cuenta_sel holds a picked or edited account, and cuenta_consulta holds
 * the account an inquiry window is opened for. Both are emptied when the window is activated, and
 * deletion and inquiries check a right or the account's validity before doing anything.
 */
#include "catalogs/ventanaplancuentas.h"

#include "data/comando.h"
#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/ventanashijas.h"

#include <QColor>

namespace {

// Module name passed to valide_acceso together with an option number.
const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// Option 1 is handed to the base as opcionAcceso; option 2 is checked by borrar itself before
// deleting.
constexpr int kOpcionAbrir = 1;
constexpr int kOpcionBorrar = 2;

// A narrow checkbox column with a vertical caption, 20 wide unless given otherwise; it is used for
// the three yes/no account flags.
ColumnaRejilla bandera(const QString &campo, const QString &titulo, int ancho = 20)
{
    ColumnaRejilla c{campo, titulo, ancho};
    c.casilla = true;
    c.tituloVertical = true;
    return c;
}

} // namespace

VentanaPlanCuentas::VentanaPlanCuentas(const ConfiguracionPlanCuentas &c, QWidget *parent)
    : VentanaBusqueda(parent), m_plan(c)
{
    ConfiguracionBusqueda b;
    b.titulo = c.titulo;
    b.nombreDatos = c.nombreDatos;
    // The table name is lowercased here and again in the delete statement, so both statements name
    // the same table.
    b.consultaBase = QStringLiteral("select * from %1 ").arg(c.plan->tabla.toLower());
    b.buscarEn = {{QStringLiteral("Có&digo"), QStringLiteral("cuen_cod")},
                  {QStringLiteral("No&mbre"), QStringLiteral("cuen_nom")}};
    // An index into buscarEn, the list of code and name searches built just above.
    b.buscarEnInicial = 1;
    b.columnaActiva = QStringLiteral("CUEN_ACTIVA");
    b.ordenInicial = QStringLiteral("cuen_cod");
    b.columnaCodigo = QStringLiteral("CUEN_COD");
    b.opcionAcceso = kOpcionAbrir;

    ColumnaRejilla nombre{QStringLiteral("CUEN_NOM"), QStringLiteral("Nombre")};
    nombre.familia = QStringLiteral("Arial Narrow");
    nombre.negrita = true;
    ColumnaRejilla tipo{QStringLiteral("CUEN_TIPO"), QStringLiteral("Tipo"), 20};
    tipo.tituloVertical = true;
    ColumnaRejilla activa{QStringLiteral("CUEN_ACTIVA"), QStringLiteral("Act."), 22};
    activa.casilla = true;
    // The grid shows the columns in this order; the code column keeps ColumnaRejilla's default
    // width and style.
    b.columnas = {{QStringLiteral("CUEN_COD"), QStringLiteral("Código")},
                  nombre,
                  bandera(QStringLiteral("CUEN_TERCERO"), QStringLiteral("Terc")),
                  bandera(QStringLiteral("CUEN_CENTRO"), QStringLiteral("Cent")),
                  bandera(QStringLiteral("CUEN_RETENCION"), QStringLiteral("Rete")),
                  tipo,
                  activa};

    // The captions the fields carry wherever they are named (errors, exports).
    for (const ColumnaRejilla &col : b.columnas)
        datos()->setEtiqueta(col.campo, col.titulo);
    // Deletions are refusals of this table's rows.
    datos()->setTabla(c.plan->tabla);
    // The grid stretches its columns to fit and paints every other row grey.
    DBGridEh1->setAjustarColumnas(true);
    DBGridEh1->setColorFilasAlternas(QColor(0xC0, 0xC0, 0xC0));
    DBGridEh1->setNombreArchivo(c.nombreArchivo);

    iniciar(b);

    // The lambdas capture this and read the m_plan copy, so the window names stay valid however
    // long the passed-in configuration lives.
    SBNueva = agregarBoton(
        QStringLiteral("SBNueva"), QStringLiteral("F5: Nueva"), Qt::Key_F5,
        [this] { VentanasHijas::abrir(m_plan.ventanaNueva, this); }, true);
    SBBorrar = agregarBoton(
        QStringLiteral("SBBorrar"), QStringLiteral("F3:Eliminar"), Qt::Key_F3, [this] { borrar(); },
        true);
    SBModificar = agregarBoton(
        QStringLiteral("SBModificar"), QStringLiteral("F4:Modificar"), Qt::Key_F4,
        [this] { modificar(); }, true);
    // The captions name F7 and F8, the keys are F8 and F9; F7 does nothing.
    SBSaldos = agregarBoton(QStringLiteral("SBSaldos"), QStringLiteral("F7:Saldos"), Qt::Key_F8,
                            [this] { saldos(); });
    SBMovimiento = agregarBoton(QStringLiteral("SBMovimiento"), c.textoMovimiento, Qt::Key_F9,
                                [this] { movimiento(); });
}

// As a picker, answers with the chosen row's code and with whether it belongs to the NIIF chart,
// so the caller knows which chart the code refers to.
void VentanaPlanCuentas::responder(int fila)
{
    fdmcnt->cuenta_sel = datos()->texto(fila, QStringLiteral("CUEN_COD"));
    fdmcnt->cuenta_sel_niif = m_plan.plan->esNiif;
}

void VentanaPlanCuentas::modificar()
{
    // Sets cuenta_sel before the modify window opens, so the current code is already in place when
    // that window starts.
    fdmcnt->cuenta_sel = codigoActual();
    VentanasHijas::abrir(m_plan.ventanaModificar, this);
}

void VentanaPlanCuentas::alActivar()
{
    // Clears any account left over from an earlier pick or inquiry whenever this window is
    // activated.
    fdmcnt->cuenta_sel.clear();
    fdmcnt->cuenta_consulta.clear();
}

void VentanaPlanCuentas::estiloFila(int fila, EstiloFila &e)
{
    // The base styling runs first, and only size and boldness are overridden here. Example: code
    // "1" gets size 10 bold, "11" size 9 bold, "1105" size 8 normal; an empty code also takes the
    // default branch.
    VentanaBusqueda::estiloFila(fila, e);
    // Classes and groups stand out over the accounts below them.
    switch (datos()->texto(fila, QStringLiteral("CUEN_COD")).size()) {
    case 1:
        e.tamano = 10;
        e.negrita = true;
        break;
    case 2:
        e.tamano = 9;
        e.negrita = true;
        break;
    default:
        e.tamano = 8;
        e.negrita = false;
        break;
    }
}

void VentanaPlanCuentas::borrar()
{
    // The right is checked before a code is read or a question asked, so a user without option 2
    // sees only the refusal.
    if (!fdm->valide_acceso(kModulo, kOpcionBorrar)) {
        mostrar_informacion(kAccesoNegado);
        return;
    }
    const QString codigo = codigoActual();
    // With no current row the code is empty and the method returns without asking. The question
    // reads preguntaBorrar followed by the code and " ?".
    if (codigo.isEmpty() || !confirmar(m_plan.preguntaBorrar + codigo + QStringLiteral(" ?")))
        return;
    try {
        // The code is bound as a parameter; only the configured table name is put into the SQL
        // text.
        Comando(fdm->Kelvara())
            .ejecutar(QStringLiteral("delete from %1 where cuen_cod = :codigo")
                          .arg(m_plan.plan->tabla.toLower()),
                      {{QStringLiteral("codigo"), codigo}});
    } catch (const DbError &e) {
        // Handed over as a refused deletion of the chart's rows, so a foreign key
        // (an account with movements) reads in Spanish and names the table.
        fdm->ManejarError(datos(), datos(), e);
        return;
    } catch (const std::exception &e) {
        // Any other exception goes to the generic handler, and the grid is not reloaded.
        fdm->ENoManejada(e);
        return;
    }
    // The grid is reloaded only after a successful delete, so the removed row disappears.
    refrescar();
}

void VentanaPlanCuentas::saldos()
{
    consultar(m_plan.ventanaSaldos);
}

void VentanaPlanCuentas::movimiento()
{
    consultar(m_plan.ventanaMovimiento);
}

void VentanaPlanCuentas::consultar(const QString &ventana)
{
    const QString codigo = codigoActual();
    bool valida = false;
    try {
        // The chart decides which validation runs; a thrown exception stops before any window
        // opens.
        valida = m_plan.plan->esNiif ? fdmcnt->valide_cuenta_niif(codigo)
                                     : fdmcnt->valide_cuenta(codigo);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (!valida) {
        // An account that fails validation only gets a beep, and cuenta_consulta keeps its
        // previous value.
        Mensajes::actual().beep();
        return;
    }
    // Set before opening so the inquiry window receives the validated code.
    fdmcnt->cuenta_consulta = codigo;
    VentanasHijas::abrir(ventana, this);
}
