/*
 * Third-party search window built on the shared search base, together with the registration of the
 * third-party, city and country windows. The constructor fills one search configuration and adds
 * the F3 to F9 buttons. Each button action reads the current NIT through codigoActual and passes
 * it to another window in a field of fdmter or fdmcnt before opening that window by its registry
 * name. responder hands a chosen row back in fdmter->nit_sel, and alActivar empties that same
 * field.
 */
#include "catalogs/tfterceros.h"

#include "catalogs/rules/terceroalmacen.h"
#include "catalogs/tfciudades.h"
#include "catalogs/tfmodtercero.h"
#include "catalogs/tfnvotercero.h"
#include "catalogs/tfpaises.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanashijas.h"

#include <QPushButton>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
// The third-party routines spell the refusal of "F5: Nuevo" with a capital C.
const QString kAccesoNegadoNuevo =
    QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");
const QString kConMovimientos = QStringLiteral("El tercero tiene movimientos registrados.");

constexpr int kDerechoVer = 11;
constexpr int kDerechoNuevo = 10;
constexpr int kDerechoBorrar = 12;

// Builds a grid column drawn as a check box; ancho defaults to 0, which is what the plain columns
// listed without a width also get.
ColumnaRejilla casilla(const QString &campo, const QString &titulo, int ancho = 0)
{
    ColumnaRejilla c{campo, titulo, ancho};
    c.casilla = true;
    return c;
}

} // namespace

// Selects the columns that the grid, the fixed filter and the button actions read: TERC_NIT for
// responder, TERC_NOM for movimiento and filaParaTexto, and TERC_ESTADO for the active filter.
const QString Tfterceros::kConsultaTerceros = QStringLiteral(
    "select TERC_NIT, TERC_DV, TERC_NOM, TERC_CONTACTO, TERC_TEL, TERC_CIU, TERC_CLIE, "
    "TERC_PROV, TERC_EMPL, TERC_ESTADO from terceros ");

Tfterceros::Tfterceros(QWidget *parent) : VentanaBusqueda(parent)
{
    // A picker never offers an inactive third party, whatever "Mostrar inactivos"
    // says; in maintenance they show, in red.
    if (!enMantenimiento())
        DBGridEh1->setFiltroFijo([this](int fila) {
            // Only rows whose state is exactly "S" pass, so a null or "N" state hides the row from
            // a picker.
            return datos()->texto(fila, QStringLiteral("TERC_ESTADO")) == u"S";
        });

    ConfiguracionBusqueda c;
    c.titulo = QStringLiteral("Registro de Terceros");
    c.nombreDatos = QStringLiteral("CTerceros");
    c.consultaBase = kConsultaTerceros;
    c.buscarEn = {{QStringLiteral("NI&T"), QStringLiteral("terc_nit")},
                  {QStringLiteral("No&mbre"), QStringLiteral("terc_nom")},
                  {QStringLiteral("Conta&cto"), QStringLiteral("terc_contacto")}};
    // The index counts from zero, so 1 selects "No&mbre" and the search starts on the name.
    c.buscarEnInicial = 1;
    c.cualquierPosicion = true;
    c.columnaActiva = QStringLiteral("TERC_ESTADO");
    c.textoInactivos = QStringLiteral("Mostrar inactivos");
    c.ordenInicial = QStringLiteral("terc_nom");
    c.columnaCodigo = QStringLiteral("TERC_NIT");
    c.opcionAcceso = kDerechoVer;
    c.columnas = {{QStringLiteral("TERC_NIT"), QStringLiteral("NIT"), 90},
                  {QStringLiteral("TERC_DV"), QStringLiteral("DV"), 25},
                  {QStringLiteral("TERC_NOM"), QStringLiteral("Nombre")},
                  {QStringLiteral("TERC_CONTACTO"), QStringLiteral("Contacto")},
                  {QStringLiteral("TERC_CIU"), QStringLiteral("Ciudad")},
                  {QStringLiteral("TERC_TEL"), QStringLiteral("Teléfonos")},
                  casilla(QStringLiteral("TERC_CLIE"), QStringLiteral("Clie")),
                  casilla(QStringLiteral("TERC_PROV"), QStringLiteral("Acr")),
                  casilla(QStringLiteral("TERC_EMPL"), QStringLiteral("Empl")),
                  casilla(QStringLiteral("TERC_ESTADO"), QStringLiteral("Activo"), 30)};
    // Counting from zero, column 2 is TERC_NOM ("Nombre"), so the focus lands on the name.
    c.columnaFoco = 2;
    iniciar(c);

    SBBorrar = agregarBoton(
        QStringLiteral("SBBorrar"), QStringLiteral("F3:Eliminar"), Qt::Key_F3,
        [this] { eliminar(); }, true);
    SBModificar = agregarBoton(
        QStringLiteral("SBModificar"), QStringLiteral("F4:Modificar"), Qt::Key_F4,
        [this] { modificar(); }, true);
    SBNuevo = agregarBoton(
        QStringLiteral("SBNuevo"), QStringLiteral("F5: Nuevo"), Qt::Key_F5, [this] { nuevo(); },
        true);
    SBMovimiento = agregarBoton(QStringLiteral("SBMovimiento"), QStringLiteral("F8:Movimiento"),
                                Qt::Key_F9, [this] { movimiento(); });
}

void Tfterceros::responder(int fila)
{
    // Only the NIT goes back, in nit_sel; alActivar empties the same field.
    fdmter->nit_sel = datos()->texto(fila, QStringLiteral("TERC_NIT"));
}

void Tfterceros::modificar()
{
    const QString nit = codigoActual();
    if (nit.isEmpty())
        return;
    // The NIT reaches Tfmodtercero in fdmter->nit_editar; if the window cannot be opened the field
    // is emptied, so no later window picks up the stale request.
    fdmter->nit_editar = nit;
    if (!VentanasHijas::abrir(QStringLiteral("Tfmodtercero"), this))
        fdmter->nit_editar.clear();
}

void Tfterceros::nuevo()
{
    // Right 10 is checked here before the window opens; Tfnvotercero checks the same right again
    // when saving, because it is also opened from other places.
    if (!fdm->valide_acceso(kModulo, kDerechoNuevo)) {
        mostrar_informacion(kAccesoNegadoNuevo);
        return;
    }
    VentanasHijas::abrir(QStringLiteral("Tfnvotercero"), this);
}

void Tfterceros::movimiento()
{
    const QString nit = codigoActual();
    // The vouchers of a third party are a window of the inquiries; until it exists
    // the button does nothing and leaves no request behind.
    if (nit.isEmpty() || !RegistroVentanas::existe(QStringLiteral("Tfcomproterc")))
        return;
    // Both values are set only after the registry check, so a missing inquiry window leaves
    // neither behind.
    fdmcnt->nit_consulta = nit;
    fdmter->nombre_tercero_sel = valorActual(QStringLiteral("TERC_NOM")).toString();
    VentanasHijas::abrir(QStringLiteral("Tfcomproterc"), this);
}

void Tfterceros::eliminar()
{
    const QString nit = codigoActual();
    if (nit.isEmpty())
        return;
    // The database refuses the deletion of a third party named by a voucher (header
    // or line, local or NIIF) or by a sister module's table; the lines are checked
    // first so the user reads why.
    borrarActual(kDerechoBorrar,
                 QStringLiteral("Desea borrar definitivamente el tercero con NIT ") + nit +
                     QStringLiteral(" ?"),
                 QStringLiteral("delete from terceros where terc_nit = :codigo"),
                 [](const QString &codigo) {
                     // The check runs inside borrarActual with the code about to be deleted;
                     // returning false stops the deletion after the message has been shown.
                     if (AlmacenTerceros(fdm->Kelvara()).tiene_movimientos(codigo)) {
                         mostrar_error(kConMovimientos);
                         return false;
                     }
                     return true;
                 });
}

void Tfterceros::alActivar()
{
    fdmter->nit_sel.clear();
}

int Tfterceros::filaParaTexto(const QString &texto)
{
    // For example, typing "gar" moves to the first name beginning with "GAR".
    return localizarPrefijo(QStringLiteral("TERC_NOM"), texto);
}

void registrar_ventanas_terceros()
{
    // Only Tfterceros is built through the search base's factory; the other four windows are
    // created with a plain new under the given parent. The registered names are the ones that
    // VentanasHijas::abrir and RegistroVentanas::existe are called with, such as "Tfnvotercero" in
    // nuevo.
    RegistroVentanas::registrar(QStringLiteral("Tfterceros"),
                                VentanaBusqueda::fabrica<Tfterceros>());
    RegistroVentanas::registrar(QStringLiteral("Tfnvotercero"), [](QWidget *padre) -> QWidget * {
        return new Tfnvotercero(padre);
    });
    RegistroVentanas::registrar(QStringLiteral("Tfmodtercero"), [](QWidget *padre) -> QWidget * {
        return new Tfmodtercero(padre);
    });
    RegistroVentanas::registrar(QStringLiteral("Tfciudades"),
                                [](QWidget *padre) -> QWidget * { return new Tfciudades(padre); });
    RegistroVentanas::registrar(QStringLiteral("Tfpaises"),
                                [](QWidget *padre) -> QWidget * { return new Tfpaises(padre); });
}
