/*
 * Builds the main window's menu bar, header buttons, side-bar buttons and window-level keys from
 * one static table of options, and runs an option when it is chosen. construir walks the table
 * once, in order, creating each control and recording it in m_controles with a pointer back to its
 * table row. Every trigger then goes through ejecutar, which checks the access right, sets the
 * shared flags on fdm and fdmcnt that the option calls for, and opens the registered window either
 * as an MDI child or modally. actualizar re-derives each control's enabled state from whether its
 * window class is registered or whether any child window is visible. It runs on sub-window
 * activation, before any sub-menu opens and after a child opens. Alt letters that side-bar buttons
 * share with menu titles are settled by the menu bar subclass; the rest get window shortcuts made
 * in conectar_letras.
 */
#include "app/menuprincipal.h"

#include "app/tfacercade.h"
#include "data/comando.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/aplicacion.h"
#include "widgets/registroventanas.h"

#include <QBoxLayout>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Module name passed both to the access check and to the configuration lookup in ejecutar.
const QString kModulo = u"CONTABILIDAD"_s;

using L = LugarOpcion;
using A = AccionOpcion;
using E = EntregaOpcion;

// Builds the table in the order construir walks it. A sub-menu's row must come before every row
// that names it as contenedor, because menus are looked up as they are created. Sub-menu rows need
// a nombre; item rows are found by contenedor and titulo (see accion). Several rows share one
// window class and differ only in modo_informe: for example, Tfcambiopatr is opened with "P", "S"
// or "F".
QList<OpcionPrincipal> construir_tabla()
{
    // Helpers for the two modifier keys the table uses; for example, ctrl(Qt::Key_S) is Ctrl+S,
    // the key of Salir.
    const auto ctrl = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
    const auto shift = [](Qt::Key k) { return QKeySequence(Qt::SHIFT | k); };
    // Rights are checked whenever derecho is zero or more, so the side bar's Cuentas with derecho
    // 0 is still checked. One right may guard several rows: 120 guards all of Generales, and 150
    // guards both balance windows.
    return {
        // --- Archivo ---
        {.nombre = u"Archivo1"_s, .titulo = u"&Archivo"_s, .accion = A::Submenu},
        {.contenedor = u"Archivo1"_s,
         .titulo = u"Configurar &Impresora..."_s,
         .accion = A::ConfigurarImpresora},
        {.contenedor = u"Archivo1"_s,
         .titulo = u"&Salir"_s,
         .tecla = ctrl(Qt::Key_S),
         .accion = A::Salir},

        // --- Edición: no actions ---
        {.nombre = u"Edicion1"_s, .titulo = u"&Edición"_s, .accion = A::Submenu},
        {.contenedor = u"Edicion1"_s, .titulo = u"&Copiar"_s, .accion = A::Ninguna},
        {.contenedor = u"Edicion1"_s, .titulo = u"Cor&tar"_s, .accion = A::Ninguna},
        {.contenedor = u"Edicion1"_s, .titulo = u"&Pegar"_s, .accion = A::Ninguna},

        // --- Cuentas ---
        {.nombre = u"Cuentas1"_s, .titulo = u"&Cuentas"_s, .accion = A::Submenu},
        {.contenedor = u"Cuentas1"_s,
         .titulo = u"&Nueva cuenta"_s,
         .tecla = ctrl(Qt::Key_T),
         .ventana = u"Tfnvacuenta"_s},
        {.contenedor = u"Cuentas1"_s,
         .titulo = u"Manteni&miento de cuentas"_s,
         .tecla = ctrl(Qt::Key_F4),
         .entrega = E::Mantenimiento,
         .ventana = u"Tfcuentas"_s},
        {.contenedor = u"Cuentas1"_s,
         .titulo = u"&Ver balance de prueba"_s,
         .tecla = shift(Qt::Key_F9),
         .derecho = 150,
         .entrega = E::BalanceDesactualizado,
         .ventana = u"Tfbalanceprueba"_s},

        // --- Terceros ---
        {.nombre = u"Terceros1"_s, .titulo = u"&Terceros"_s, .accion = A::Submenu},
        {.contenedor = u"Terceros1"_s,
         .titulo = u"&Nuevo tercero"_s,
         .tecla = ctrl(Qt::Key_R),
         .derecho = 10,
         .negativa = NegativaOpcion::Terceros,
         .ventana = u"Tfnvotercero"_s},
        {.contenedor = u"Terceros1"_s,
         .titulo = u"Re&gitro de terceros"_s,
         .tecla = ctrl(Qt::Key_F6),
         .derecho = 11,
         .negativa = NegativaOpcion::Terceros,
         .entrega = E::Mantenimiento,
         .ventana = u"Tfterceros"_s},

        // --- Comprobantes ---
        {.nombre = u"Comprobantes1"_s, .titulo = u"Compro&bantes"_s, .accion = A::Submenu},
        {.contenedor = u"Comprobantes1"_s,
         .titulo = u"&Nuevo comprobante contable"_s,
         .tecla = ctrl(Qt::Key_B),
         .ventana = u"Tfmovimien"_s},
        {.contenedor = u"Comprobantes1"_s,
         .titulo = u"&Busqueda de comprobantes"_s,
         .tecla = shift(Qt::Key_F1),
         .ventana = u"Tfbuscomproba"_s},
        {.contenedor = u"Comprobantes1"_s,
         .titulo = u"&Impresión masiva"_s,
         .ventana = u"Tfimprmascomproba"_s,
         .modal = true},
        {.contenedor = u"Comprobantes1"_s,
         .nombre = u"Automaticos1"_s,
         .titulo = u"&Automáticos"_s,
         .accion = A::Submenu},
        {.contenedor = u"Automaticos1"_s,
         .nombre = u"AjustesInflacion1"_s,
         .titulo = u"Ajustes por in&flación"_s,
         .accion = A::Submenu},
        {.contenedor = u"AjustesInflacion1"_s,
         .titulo = u"Generar nuevo ajuste"_s,
         .ventana = u"Tfajustesinf"_s},
        {.contenedor = u"AjustesInflacion1"_s,
         .titulo = u"&Consulta ajustes"_s,
         .tecla = shift(Qt::Key_F2),
         .derecho = 70,
         .ventana = u"Tfbuscajustinf"_s},
        {.contenedor = u"Automaticos1"_s,
         .nombre = u"CierreTerceros1"_s,
         .titulo = u"&Cierre de terceros"_s,
         .accion = A::Submenu},
        {.contenedor = u"CierreTerceros1"_s,
         .titulo = u"Reali&zar cierre"_s,
         .ventana = u"Tfcierreter"_s},
        {.contenedor = u"CierreTerceros1"_s,
         .titulo = u"&Consultar el cierre"_s,
         .tecla = shift(Qt::Key_F3),
         .derecho = 71,
         .ventana = u"Tfbusccierter"_s},
        {.contenedor = u"Automaticos1"_s,
         .nombre = u"CierreResultados1"_s,
         .titulo = u"Cierre de &resultados"_s,
         .accion = A::Submenu},
        {.contenedor = u"CierreResultados1"_s,
         .titulo = u"Reali&zar cierre anual"_s,
         .ventana = u"Tfcierreanual"_s},
        {.contenedor = u"CierreResultados1"_s,
         .titulo = u"&Consultar cierre anual"_s,
         .tecla = shift(Qt::Key_F4),
         .derecho = 72,
         .ventana = u"Tfbusccieranual"_s},
        {.contenedor = u"Automaticos1"_s,
         .titulo = u"R&egistro de automáticos"_s,
         .derecho = 73,
         .ventana = u"Tfbuscregiauto"_s},

        // --- Herramientas ---
        {.nombre = u"Herramientas1"_s, .titulo = u"&Herramientas"_s, .accion = A::Submenu},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"&Centros de costo"_s,
         .ventana = u"Tfcentros"_s},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"&Presupuesto"_s,
         .ventana = u"Tfpresupuesto"_s},
        {.contenedor = u"Herramientas1"_s, .titulo = u"&Numeración"_s, .ventana = u"Tftipodoc"_s},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"&Saldos iniciales"_s,
         .ventana = u"Tfsaldiniciales"_s},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"Docu&mentos sin contabilizar"_s,
         .tecla = shift(Qt::Key_F10),
         .ventana = u"Tfsincontab"_s,
         .modal = true},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"&Documentos en cuenta descuadres"_s,
         .entrega = E::CuentaDescuadres,
         .ventana = u"Tfauxiliar"_s},
        {.contenedor = u"Herramientas1"_s,
         .titulo = u"Causar diferencia en cambio"_s,
         .ventana = u"Tfcausadifc"_s},
        {.contenedor = u"Herramientas1"_s,
         .nombre = u"PlantillasHerramientas1"_s,
         .titulo = u"P&lantillas"_s,
         .accion = A::Submenu},
        {.contenedor = u"PlantillasHerramientas1"_s,
         .titulo = u"&Crear nueva plantilla"_s,
         .derecho = 40,
         .ventana = u"Tfplantilla"_s},
        {.contenedor = u"PlantillasHerramientas1"_s,
         .titulo = u"&Buscar plantillas"_s,
         .tecla = shift(Qt::Key_F6),
         .entrega = E::Mantenimiento,
         .ventana = u"Tfbuscplantilla"_s},

        // --- Informes ---
        {.nombre = u"Informes1"_s, .titulo = u"&Informes"_s, .accion = A::Submenu},
        {.contenedor = u"Informes1"_s,
         .nombre = u"Catalogos1"_s,
         .titulo = u"&Catálogos"_s,
         .accion = A::Submenu},
        {.contenedor = u"Catalogos1"_s,
         .titulo = u"C&uentas"_s,
         .derecho = 100,
         .ventana = u"Tfcatacuentas"_s},
        {.contenedor = u"Catalogos1"_s,
         .titulo = u"&Terceros"_s,
         .derecho = 101,
         .ventana = u"Tfcataterceros"_s},
        // The same prints as the catalogue window's buttons: the centres' print window,
        // and the two reports run straight from the catalogue project.
        {.contenedor = u"Catalogos1"_s,
         .titulo = u"&Centros"_s,
         .derecho = 102,
         .ventana = u"Tfimprcentros"_s,
         .modal = true},
        {.contenedor = u"Catalogos1"_s,
         .titulo = u"Tipo co&mprobante"_s,
         .derecho = 103,
         .ventana = u"Tfcatalogos:Tipos"_s},
        {.contenedor = u"Catalogos1"_s,
         .titulo = u"&Plantillas"_s,
         .derecho = 104,
         .ventana = u"Tfcatalogos:Plantillas"_s},
        {.contenedor = u"Informes1"_s,
         .nombre = u"Auxiliares1"_s,
         .titulo = u"&Auxiliares"_s,
         .accion = A::Submenu},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"Por &cuenta"_s,
         .derecho = 110,
         .ventana = u"Tfrngauxiliarcta"_s},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"Por &tercero"_s,
         .derecho = 111,
         .ventana = u"Tfrngauxiliarter"_s},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"Por cent&ro"_s,
         .derecho = 112,
         .ventana = u"Tfrngauxiliarcent"_s},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"Con&secutivos"_s,
         .derecho = 113,
         .ventana = u"Tfrngconsecutivos"_s},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"Cro&nológico"_s,
         .derecho = 114,
         .ventana = u"Tfrngcronologicos"_s},
        {.contenedor = u"Auxiliares1"_s,
         .titulo = u"&Diario detallado"_s,
         .derecho = 115,
         .ventana = u"Tfrngcomprodiario"_s},
        {.contenedor = u"Informes1"_s,
         .nombre = u"EstadosFinancieros1"_s,
         .titulo = u"Estados &Financieros"_s,
         .accion = A::Submenu},
        // The login disables these three sub-menus by rights 120, 121 and 122.
        {.contenedor = u"EstadosFinancieros1"_s,
         .nombre = u"Generales1"_s,
         .titulo = u"&Generales"_s,
         .accion = A::Submenu},
        {.contenedor = u"Generales1"_s,
         .titulo = u"&Balance general"_s,
         .derecho = 120,
         .modo_informe = u"G"_s,
         .ventana = u"Tfrngbalancegeneral"_s},
        {.contenedor = u"Generales1"_s,
         .titulo = u"&Estado de resultados"_s,
         .derecho = 120,
         .modo_informe = u"G"_s,
         .ventana = u"Tfrngresulgeneral"_s},
        {.contenedor = u"Generales1"_s,
         .titulo = u"&Cambios al patrimonio"_s,
         .derecho = 120,
         .modo_informe = u"P"_s,
         .ventana = u"Tfcambiopatr"_s},
        {.contenedor = u"Generales1"_s,
         .titulo = u"Cambios situación &financiera"_s,
         .derecho = 120,
         .modo_informe = u"S"_s,
         .ventana = u"Tfcambiopatr"_s},
        {.contenedor = u"Generales1"_s,
         .titulo = u"Flujo de efecti&vo"_s,
         .derecho = 120,
         .modo_informe = u"F"_s,
         .ventana = u"Tfcambiopatr"_s},
        {.contenedor = u"EstadosFinancieros1"_s,
         .nombre = u"Detallados1"_s,
         .titulo = u"&Detallados"_s,
         .accion = A::Submenu},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Balance &detallado"_s,
         .modo_informe = u"D"_s,
         .ventana = u"Tfrngbalancegeneral"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Balance por &terceros"_s,
         .modo_informe = u"T"_s,
         .ventana = u"Tfrngbalancetercero"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Balance por &centros"_s,
         .modo_informe = u"C"_s,
         .ventana = u"Tfrngbalancecentro"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Balance de &prueba"_s,
         .modo_informe = u"P"_s,
         .ventana = u"Tfrngbalancegeneral"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"B. prueba por te&rceros"_s,
         .modo_informe = u"R"_s,
         .ventana = u"Tfrngbalancetercero"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"&Estado de resultados"_s,
         .modo_informe = u"D"_s,
         .ventana = u"Tfrngresulgeneral"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Resultados por tercer&o"_s,
         .ventana = u"Tfrngresultadotercero"_s},
        {.contenedor = u"Detallados1"_s,
         .titulo = u"Resultados por centro&s"_s,
         .ventana = u"Tfrngresultadocentro"_s},
        {.contenedor = u"EstadosFinancieros1"_s,
         .nombre = u"Comparativos1"_s,
         .titulo = u"&Comparativos"_s,
         .accion = A::Submenu},
        {.contenedor = u"Comparativos1"_s,
         .titulo = u"Balance prueba ac&umulado"_s,
         .ventana = u"Tfrngbalanceacumulado"_s},
        {.contenedor = u"Comparativos1"_s,
         .titulo = u"Comparati&vo anual"_s,
         .ventana = u"Tfrngbalanceanual"_s},
        {.contenedor = u"Comparativos1"_s,
         .titulo = u"Compara &dos periodos"_s,
         .ventana = u"Tfrngbalancecomparativo"_s},
        {.contenedor = u"Comparativos1"_s,
         .titulo = u"Comparativo por &centros"_s,
         .ventana = u"Tfrngcomparacentro"_s},
        {.contenedor = u"Informes1"_s,
         .nombre = u"Anexos1"_s,
         .titulo = u"Ane&xos"_s,
         .accion = A::Submenu},
        {.contenedor = u"Anexos1"_s,
         .titulo = u"&Cetificado de retenciones"_s,
         .derecho = 130,
         .ventana = u"Tfrngcertificados"_s},
        {.contenedor = u"Anexos1"_s,
         .titulo = u"&Medios magnéticos"_s,
         .derecho = 131,
         .ventana = u"Tfmediosmag"_s},
        {.contenedor = u"Informes1"_s,
         .nombre = u"LibrosOficiales1"_s,
         .titulo = u"&Libros oficiales"_s,
         .accion = A::Submenu},
        {.contenedor = u"LibrosOficiales1"_s,
         .titulo = u"&Mayor y balance"_s,
         .derecho = 140,
         .modo_informe = u"M"_s,
         .ventana = u"Tfrngoficiales"_s},
        {.contenedor = u"LibrosOficiales1"_s,
         .titulo = u"&Inventario y balance"_s,
         .derecho = 141,
         .modo_informe = u"I"_s,
         .ventana = u"Tfrngoficiales"_s},
        {.contenedor = u"LibrosOficiales1"_s,
         .titulo = u"&Libro diario"_s,
         .derecho = 142,
         .modo_informe = u"D"_s,
         .ventana = u"Tfrngoficiales"_s},
        {.contenedor = u"LibrosOficiales1"_s,
         .titulo = u"Numeración hojas"_s,
         .derecho = 143,
         .ventana = u"Tfnumeracion"_s},

        // --- Mantenimiento ---
        {.nombre = u"Mantenimiento1"_s, .titulo = u"&Mantenimiento"_s, .accion = A::Submenu},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"&Estructura"_s,
         .derecho = 90,
         .ventana = u"Tfestructura"_s},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"&Categorías"_s,
         .derecho = 91,
         .entrega = E::Mantenimiento,
         .ventana = u"Tfconceptos"_s},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"&Importar datos"_s,
         .derecho = 92,
         .ventana = u"Tfimportarinv1"_s},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"E&xportar datos"_s,
         .derecho = 93,
         .ventana = u"Tfexportar"_s},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"Procedimientos Usuario"_s,
         .derecho = 93,
         .ventana = u"Tfprocusr"_s},
        {.contenedor = u"Mantenimiento1"_s,
         .titulo = u"Copiar cuentas a NIIF"_s,
         .accion = A::CopiarCuentasNiif},

        // --- Ventana: the message window, the window actions and, when it opens,
        // the list of open child windows ---
        {.nombre = u"Ventana1"_s, .titulo = u"Ventana"_s, .accion = A::Submenu},
        {.contenedor = u"Ventana1"_s,
         .titulo = u"Mensaje"_s,
         .tecla = ctrl(Qt::Key_M),
         .ventana = u"Tfmensaje"_s},
        {.contenedor = u"Ventana1"_s, .titulo = u"&Arrange"_s, .accion = A::Organizar},
        {.contenedor = u"Ventana1"_s, .titulo = u"C&lose"_s, .accion = A::CerrarActiva},
        {.contenedor = u"Ventana1"_s, .titulo = u"&Cascade"_s, .accion = A::Cascada},
        {.contenedor = u"Ventana1"_s,
         .titulo = u"Tile &Horizontally"_s,
         .accion = A::MosaicoHorizontal},
        {.contenedor = u"Ventana1"_s,
         .titulo = u"&Tile Vertically"_s,
         .accion = A::MosaicoVertical},
        {.contenedor = u"Ventana1"_s, .titulo = u"&Minimize All"_s, .accion = A::MinimizarTodas},

        // --- Ayuda ---
        {.nombre = u"Ayuda1"_s, .titulo = u"Ayuda"_s, .accion = A::Submenu},
        {.contenedor = u"Ayuda1"_s, .titulo = u"&Acerca de"_s, .accion = A::AcercaDe},
        {.contenedor = u"Ayuda1"_s, .titulo = u"&Contenido"_s, .accion = A::Ninguna},
        {.contenedor = u"Ayuda1"_s, .titulo = u"&Búsqueda"_s, .accion = A::Ninguna},

        // --- Header buttons ---
        {.lugar = L::Encabezado,
         .titulo = u"Balance de prueba"_s,
         .derecho = 150,
         .entrega = E::BalanceDesactualizado,
         .ventana = u"Tfbalanceprueba"_s},
        {.lugar = L::Encabezado,
         .titulo = u"Balance anual"_s,
         .derecho = 150,
         .ventana = u"Tfbalanceanual"_s},

        // --- Side bar, top to bottom. The letters of " &Informes" and "Ta&xonomías"
        // are not carried: Alt+I opens the reports menu and Alt+X does nothing. ---
        {.lugar = L::BarraLateral,
         .titulo = u" &Cuentas"_s,
         .derecho = 0,
         .entrega = E::Mantenimiento,
         .ventana = u"Tfmnucuentas"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"&Terceros"_s,
         .derecho = 11,
         .entrega = E::Mantenimiento,
         .ventana = u"Tfterceros"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"Centr&os de costo"_s,
         .ventana = u"Tfcentros"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"&Activos fijos"_s,
         .ventana = u"Tfactivos"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"Co&mprobantes"_s,
         .ventana = u"Tfmovimien"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"&Plantillas"_s,
         .ventana = u"Tfmnuplantilla"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"P&resupuesto"_s,
         .ventana = u"Tfpresupuesto"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"&Numeración"_s,
         .ventana = u"Tftipodoc"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"A&utomáticos"_s,
         .ventana = u"Tfmnucierre"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u"&Saldos Iniciales"_s,
         .derecho = 80,
         .ventana = u"Tfmnusaldosi"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral,
         .titulo = u" Mant&enimiento"_s,
         .ventana = u"Tfmnumantenim"_s,
         .letra_alt = true},
        {.lugar = L::BarraLateral, .titulo = u"Ta&xonomías"_s, .ventana = u"Tftaxonomias"_s},
        {.lugar = L::BarraLateral, .titulo = u" &Informes"_s, .ventana = u"Tfinformes"_s},

        // --- Keys outside the menus ---
        {.lugar = L::Atajo,
         .titulo = u"Recargar configuración"_s,
         .tecla = QKeySequence(Qt::CTRL | Qt::Key_F1),
         .accion = A::RecargarConfiguracion},
    };
}

// Hands an error of an option to the application-wide handler, however the option
// was started (a click, a key or a direct call), so the program goes on.
void protegido(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        // Only std::exception and its subclasses are caught here; anything else still leaves the
        // handler.
        Aplicacion::manejar(e);
    }
}

// The menu bar lets the side bar answer Alt plus the letters it shares with the
// menu titles: the buttons win, as the side bar is what those letters are for.
class BarraMenu : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;
    // Set by construir. Given the key of a menu-bar shortcut event, it returns true when a
    // side-bar button took the letter. While empty, every shortcut reaches the menu bar as usual.
    std::function<bool(const QKeySequence &)> letra_propia;

protected:
    bool event(QEvent *e) override
    {
        // QMenuBar receives the Alt+letter of its titles as Shortcut events, and returning true
        // consumes the event so the menu does not open. For example, Alt+C with the side bar's "
        // &Cuentas" enabled clicks that button instead of opening &Cuentas.
        if (e->type() == QEvent::Shortcut && letra_propia &&
            letra_propia(static_cast<QShortcutEvent *>(e)->key()))
            return true;
        return QMenuBar::event(e);
    }
};

// Ends the wait for a modal window when it is hidden (closed or done).
class FinEspera : public QObject
{
public:
    // Parented to the watched widget, so parent() is the widget it filters and the filter is
    // deleted along with it.
    FinEspera(QEventLoop &bucle, QObject *padre) : QObject(padre), m_bucle(bucle) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Hide rather than close, so a modal window that only hides itself also ends the wait.
        // Returning false lets the widget still handle the event.
        if (e->type() == QEvent::Hide && o == parent())
            m_bucle.quit();
        return false;
    }

private:
    QEventLoop &m_bucle;
};

// These are the six Ventana-menu actions that act on child windows. habilitada enables them only
// while some child is visible, and ejecutar sends them to acciones_ventana through its default
// branch.
bool es_accion_ventana(AccionOpcion a)
{
    switch (a) {
    case A::Organizar:
    case A::CerrarActiva:
    case A::Cascada:
    case A::MosaicoHorizontal:
    case A::MosaicoVertical:
    case A::MinimizarTodas:
        return true;
    default:
        return false;
    }
}

} // namespace

// Built once on first call and kept for the run. construir captures references to its rows in
// lambdas and in m_controles; those references stay valid because the list is const and never
// changes.
const QList<OpcionPrincipal> &opciones_principal()
{
    static const QList<OpcionPrincipal> tabla = construir_tabla();
    return tabla;
}

// Terceros options get the first message; every other option, including one with no negativa set,
// gets the second.
QString texto_negativa(NegativaOpcion negativa)
{
    return negativa == NegativaOpcion::Terceros
               ? u"Acceso no permitido. Comuníquese con el administrador del sistema."_s
               : u"Acceso no permitido. comuníquese con el administrador del sistema."_s;
}

// The one printer setup shared for the run. ConfigurarImpresora edits it in place, so any later
// print that uses it sees the user's choice.
QPrinter &impresora_programa()
{
    // Lives for the whole run; never destroyed after the application object.
    static QPrinter *impresora = new QPrinter;
    return *impresora;
}

// Parented to the main window, so it is deleted with it. Activating a child re-derives enabled
// states, since the window actions depend on visible children.
MenuPrincipal::MenuPrincipal(QMainWindow &ventana, QMdiArea &mdi)
    : QObject(&ventana), m_ventana(ventana), m_mdi(mdi)
{
    connect(&m_mdi, &QMdiArea::subWindowActivated, this, &MenuPrincipal::actualizar);
}

// Runs once, after both layouts exist, because the buttons are added to them. The final actualizar
// gives every control its first enabled state.
void MenuPrincipal::construir(QBoxLayout *encabezado, QBoxLayout *barraLateral)
{
    // The own subclass lets side-bar letters pre-empt the menu titles; see clic_letra.
    auto *barra = new BarraMenu(&m_ventana);
    barra->letra_propia = [this](const QKeySequence &k) { return clic_letra(k); };
    m_ventana.setMenuBar(barra);

    QHash<QString, QMenu *> menus;
    for (const OpcionPrincipal &op : opciones_principal()) {
        switch (op.lugar) {
        case L::Menu: {
            // A top-level row has an empty contenedor, which no sub-menu is named, so dentro is
            // null and the menu goes straight onto the bar.
            QMenu *dentro = menus.value(op.contenedor);
            if (op.accion == A::Submenu) {
                QMenu *m = dentro ? dentro->addMenu(op.titulo) : barra->addMenu(op.titulo);
                m->setObjectName(op.nombre);
                // Registered windows may appear at any time: the items follow when shown.
                connect(m, &QMenu::aboutToShow, this, &MenuPrincipal::actualizar);
                // Ventana1 gets a second handler that rebuilds its list of child windows. It is
                // connected after actualizar, so both run each time the menu opens.
                if (op.nombre == u"Ventana1"_s)
                    connect(m, &QMenu::aboutToShow, this, [this, m] { llenar_menu_ventana(m); });
                menus.insert(op.nombre, m);
                break;
            }
            // dentro is the container made by an earlier row of the table.
            QAction *a = dentro->addAction(op.titulo);
            if (!op.tecla.isEmpty())
                a->setShortcut(op.tecla);
            // op refers to a row of the static table, so capturing it by reference stays valid for
            // the whole run.
            connect(a, &QAction::triggered, this, [this, &op] { ejecutar(op); });
            // Each control records its row and exactly one of action or button; actualizar relies
            // on that to pick which one to enable.
            m_controles.append({&op, a, nullptr});
            break;
        }
        case L::Encabezado:
            // Header buttons get width 0, which leaves their width to the layout; side-bar buttons
            // are fixed at 113 pixels.
            botones_encabezado << crear_boton(op, encabezado, 0);
            break;
        case L::BarraLateral:
            botones_laterales << crear_boton(op, barraLateral, 113);
            break;
        case L::Atajo: {
            // Parented to and added on the main window, so the key works in the main window with
            // no visible menu entry.
            auto *a = new QAction(op.titulo, &m_ventana);
            a->setShortcut(op.tecla);
            m_ventana.addAction(a);
            connect(a, &QAction::triggered, this, [this, &op] { ejecutar(op); });
            m_controles.append({&op, a, nullptr});
            break;
        }
        }
    }
    // Reads the menu bar's top-level titles, so it must run after every sub-menu has been added.
    conectar_letras();
    actualizar();
}

QPushButton *MenuPrincipal::crear_boton(const OpcionPrincipal &op, QBoxLayout *lay, int ancho)
{
    auto *b = new QPushButton(op.titulo, lay->parentWidget());
    // The caption's own mnemonic is dropped: the letters are answered by the keys
    // set up in conectar_letras, and only for the buttons that carry one.
    b->setShortcut(QKeySequence());
    // For example, " &Cuentas" becomes "Cuentas".
    b->setAccessibleName(QString(op.titulo).remove(u'&').trimmed());
    if (ancho > 0)
        b->setFixedWidth(ancho);
    b->setMinimumHeight(30);
    lay->addWidget(b);
    // Button clicks go through ejecutar like menu items, so rights are checked the same way.
    connect(b, &QPushButton::clicked, this, [this, &op] { ejecutar(op); });
    m_controles.append({&op, nullptr, b});
    return b;
}

void MenuPrincipal::conectar_letras()
{
    // The Alt letters of the top-level menu titles. A title with no '&', such as "Ventana", gives
    // an empty sequence.
    QList<QKeySequence> deMenus;
    for (QAction *a : m_ventana.menuBar()->actions())
        deMenus << QKeySequence::mnemonic(a->text());
    // With this table, the side-bar letters C, T, A, M and E also belong to menu titles (&Cuentas,
    // &Terceros, &Archivo, &Mantenimiento, &Edición), so they are left to clic_letra through the
    // menu bar. O, P, R, N, U and S each get their own window shortcut here.
    for (const Control &c : std::as_const(m_controles)) {
        if (!c.boton || !c.opcion->letra_alt)
            continue;
        const QKeySequence letra = QKeySequence::mnemonic(c.opcion->titulo);
        if (deMenus.contains(letra))
            continue; // answered through the menu bar
        // The shortcut belongs to the main window and calls click(), which does nothing on a
        // disabled button; the letter of an unregistered window is thus ignored.
        auto *atajo = new QShortcut(letra, &m_ventana);
        QAbstractButton *boton = c.boton;
        connect(atajo, &QShortcut::activated, boton, &QAbstractButton::click);
    }
}

bool MenuPrincipal::clic_letra(const QKeySequence &tecla)
{
    // Only buttons marked letra_alt answer, and the first match in table order wins. For example,
    // Alt+M goes to the enabled "Co&mprobantes" button before &Mantenimiento opens.
    for (const Control &c : std::as_const(m_controles)) {
        // A disabled button (its window not registered yet) leaves the letter to
        // the menu title.
        if (c.boton && c.boton->isEnabled() && c.opcion->letra_alt &&
            QKeySequence::mnemonic(c.opcion->titulo) == tecla) {
            // The click reaches ejecutar through the button's clicked signal.
            c.boton->click();
            return true;
        }
    }
    // Returning false lets QMenuBar open its own menu for the letter.
    return false;
}

// Finds a menu or key item by its container's nombre and its exact title, '&' included, for
// example accion(u"Archivo1"_s, u"&Salir"_s). Buttons have no action and never match. The first
// match wins, and nullptr means no item matched.
QAction *MenuPrincipal::accion(const QString &contenedor, const QString &titulo) const
{
    for (const Control &c : m_controles)
        if (c.accion && c.opcion->contenedor == contenedor && c.opcion->titulo == titulo)
            return c.accion;
    return nullptr;
}

// There are three cases. A window option is enabled only when its class is registered. A window
// action needs a visible child. Everything else, Ninguna items included, stays enabled.
bool MenuPrincipal::habilitada(const OpcionPrincipal &op) const
{
    // Checked at each actualizar, so an option turns on as soon as its class is registered.
    if (op.accion == A::Ventana)
        return RegistroVentanas::existe(op.ventana);
    if (es_accion_ventana(op.accion)) {
        // Hidden children don't count: with one child that is hidden, Cascade and the other window
        // actions stay disabled.
        const QList<QMdiSubWindow *> hijas = m_mdi.subWindowList();
        return std::any_of(hijas.cbegin(), hijas.cend(),
                           [](const QMdiSubWindow *s) { return !s->isHidden(); });
    }
    return true;
}

void MenuPrincipal::actualizar()
{
    // For example, when abrir shows the first child it calls this, which turns the six window
    // actions on.
    for (const Control &c : std::as_const(m_controles)) {
        const bool si = habilitada(*c.opcion);
        if (c.accion)
            c.accion->setEnabled(si);
        else
            c.boton->setEnabled(si);
    }
}

// Every option starts here: the right is checked first, then the action runs. A refused right
// shows the message and returns before any flag is set.
void MenuPrincipal::ejecutar(const OpcionPrincipal &op)
{
    protegido([&] {
        // A negative derecho means no check; the module is always kModulo.
        if (op.derecho >= 0 && !fdm->valide_acceso(kModulo, op.derecho)) {
            mostrar_informacion(texto_negativa(op.negativa));
            return;
        }
        switch (op.accion) {
        case A::Ventana:
            // The flags are set before abrir, so they are already in place when the factory builds
            // the window. None of them is cleared here.
            switch (op.entrega) {
            case E::Ninguna:
                break;
            case E::Mantenimiento:
                fdm->modo_mantenimiento = true;
                break;
            case E::BalanceDesactualizado:
                fdmcnt->balance_desactualizado = true;
                break;
            case E::CuentaDescuadres:
                // The account is read from the module's GENERAL configuration at each call, so a
                // reloaded configuration is seen the next time.
                fdmcnt->cuenta_consulta = fdm->configuracion(
                    kModulo, u"GENERAL"_s,
                    u"CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ"_s);
                break;
            }
            // An empty modo_informe leaves the previous value in place. For example, opening
            // "Resultados por tercero" right after "Balance detallado" keeps "D".
            if (!op.modo_informe.isEmpty())
                fdmcnt->modo_informe = op.modo_informe;
            abrir(op.ventana, op.modal);
            break;
        case A::Submenu:
        case A::Ninguna:
            break;
        case A::ConfigurarImpresora: {
            // Modal on the spot; changes go straight into the shared printer setup.
            QPrintDialog dialogo(&impresora_programa(), &m_ventana);
            dialogo.setWindowTitle(u"Configurar impresora"_s);
            dialogo.exec();
            break;
        }
        case A::Salir:
            m_ventana.close();
            break;
        case A::AcercaDe:
            (new Tfacercade(&m_ventana))->show();
            break;
        case A::CopiarCuentasNiif:
            copiar_cuentas_niif();
            break;
        case A::RecargarConfiguracion:
            // The Atajo row's Ctrl+F1 lands here.
            fdm->cargue_configuracion();
            break;
        default:
            // The window actions reach this branch; acciones_ventana ignores any other value.
            acciones_ventana(op.accion);
            break;
        }
    });
}

// Returns false only when the class is not registered; otherwise it returns true once the factory
// has run, whatever came of it. Non-modal windows become MDI children and return at once. Modal
// ones block here until they are hidden or destroyed.
bool MenuPrincipal::abrir(const QString &clase, bool modal)
{
    if (!RegistroVentanas::existe(clase))
        return false;
    QWidget *w = RegistroVentanas::crear(clase, &m_ventana);
    // A factory that only runs its action (a print) gives nothing to show; a window
    // that refused itself at creation (an access right) says so and is dropped.
    if (!w)
        return true;
    // "rechazada" is a dynamic property that the created window sets on itself.
    if (w->property("rechazada").toBool()) {
        delete w;
        return true;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (!modal) {
        // A factory may return a ready QMdiSubWindow, which is added as it is; any other widget
        // gets a new frame from addSubWindow.
        auto *sub = qobject_cast<QMdiSubWindow *>(w);
        if (sub)
            m_mdi.addSubWindow(sub);
        else
            sub = m_mdi.addSubWindow(w);
        // The frame is deleted on close too, so closing it from its title bar leaves nothing
        // behind.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself (Esc, its own exit button) takes its frame with
        // it; the area would otherwise keep an empty sub-window.
        connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        sub->show();
        m_mdi.setActiveSubWindow(sub);
        // Showing a child may enable the window actions for the first time.
        actualizar();
        return true;
    }
    // Modal: a window of its own over the main window; this handler waits until it
    // is closed (timers, such as the message poll, keep running meanwhile).
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::ApplicationModal);
    // The widget deletes itself on close and may do so before show() returns; the guard then
    // becomes null, and the checks below skip both exec and deleteLater.
    QPointer<QWidget> guardia(w);
    QEventLoop espera;
    w->installEventFilter(new FinEspera(espera, w));
    // Either a hide or a destruction ends the wait; destroyed covers a deletion that comes without
    // a Hide event.
    connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    // If the window closed or hid itself while being shown, no loop is started, since nothing
    // would end it.
    if (guardia && guardia->isVisible())
        espera.exec();
    // A window that was only hidden is still alive here and is removed after this handler returns.
    if (guardia)
        guardia->deleteLater();
    return true;
}

void MenuPrincipal::copiar_cuentas_niif()
{
    // One command on the Kelvara connection serves both the check and the copy.
    const Comando kelvara(fdm->Kelvara());
    // A single row already in cuentas_niif gives a valid value and stops here; an empty table
    // gives an invalid one.
    if (kelvara.escalar(u"select first 1 cuen_cod from cuentas_niif"_s).isValid()) {
        mostrar_informacion(u"Ya existen cuentas del plan NIIF. Si desea usar opción debería "
                            u"borrarlas previamente."_s);
        return;
    }
    if (!confirmar(u"Esta opción copia todas las cuentas del plan COLGAP (Dec.2649) al plan de "
                   u"cuentas NIIF. Desea continuar?"_s))
        return;
    // The copy itself is the stored procedure COPIA_CUENTAS_NIIF, run only after the user
    // confirms.
    kelvara.procedimiento(u"COPIA_CUENTAS_NIIF"_s);
}

void MenuPrincipal::acciones_ventana(AccionOpcion accion)
{
    // Only visible children are minimized, arranged or tiled; Close and Cascade go through
    // QMdiArea directly.
    QList<QMdiSubWindow *> hijas;
    for (QMdiSubWindow *s : m_mdi.subWindowList())
        if (!s->isHidden())
            hijas << s;
    // The viewport rectangle, in the coordinates that the sub-window geometry uses.
    const QRect area = m_mdi.viewport()->rect();
    switch (accion) {
    case A::CerrarActiva:
        m_mdi.closeActiveSubWindow();
        break;
    case A::Cascada:
        m_mdi.cascadeSubWindows();
        break;
    case A::MinimizarTodas:
        for (QMdiSubWindow *s : hijas)
            s->showMinimized();
        break;
    case A::Organizar: {
        // Lines the minimized windows up along the bottom, left to right.
        int x = 0;
        // y starts just below the area, and each window is placed its own height above y.
        int y = area.bottom() + 1;
        for (QMdiSubWindow *s : hijas) {
            if (!s->isMinimized())
                continue;
            const QSize t = s->size();
            // Example: in an area 800 wide with minimized windows of 160×30, five fit at x from 0
            // to 640. The sixth would reach 960, so it wraps to x 0 one row (30) higher. The x > 0
            // test lets a window wider than the area still take a row alone.
            if (x > 0 && x + t.width() > area.width()) {
                x = 0;
                y -= t.height();
            }
            s->move(x, y - t.height());
            x += t.width();
        }
        break;
    }
    case A::MosaicoHorizontal:
    case A::MosaicoVertical: {
        // Horizontally: one above the other, each as wide as the area; vertically:
        // side by side, each as high as the area.
        QList<QMdiSubWindow *> abiertas;
        for (QMdiSubWindow *s : hijas)
            if (!s->isMinimized())
                abiertas << s;
        // n counts only children that are not minimized; with none, the loop doesn't run and
        // nothing is divided.
        const int n = int(abiertas.size());
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *s = abiertas.at(i);
            // A maximized child is restored first, so it takes the tile's geometry.
            if (s->isMaximized())
                s->showNormal();
            if (accion == A::MosaicoHorizontal) {
                // Example: an area 1000 high with 3 windows gives 333 each, at y 0, 333 and 666;
                // the leftover pixel at the bottom stays empty.
                const int alto = area.height() / n;
                s->setGeometry(0, i * alto, area.width(), alto);
            } else {
                // The same split across the width: 3 windows in 900 get 300 each, at x 0, 300 and
                // 600.
                const int ancho = area.width() / n;
                s->setGeometry(i * ancho, 0, ancho, area.height());
            }
        }
        break;
    }
    default:
        break;
    }
}

// Rebuilds the numbered list each time the Ventana menu opens; the earlier entries are deleted
// first so they don't pile up.
void MenuPrincipal::llenar_menu_ventana(QMenu *menu)
{
    // Deleting the actions also removes them from the menu.
    qDeleteAll(m_listaVentanas);
    m_listaVentanas.clear();
    const QList<QMdiSubWindow *> hijas = m_mdi.subWindowList();
    int n = 0;
    for (QMdiSubWindow *s : hijas) {
        if (s->isHidden())
            continue;
        // The separator is added only when at least one visible child exists.
        if (n == 0)
            m_listaVentanas << menu->addSeparator();
        ++n;
        // For example, the third visible child titled "Cuentas" shows as "&3 Cuentas", with 3 as
        // its letter in the menu.
        QAction *a = menu->addAction(u"&%1 %2"_s.arg(n).arg(s->windowTitle()));
        a->setCheckable(true);
        // Only the active child is shown checked.
        a->setChecked(s == m_mdi.activeSubWindow());
        // A guarded pointer, because the child may close while its entry is still listed; the
        // entry then does nothing.
        QPointer<QMdiSubWindow> hija(s);
        connect(a, &QAction::triggered, this, [this, hija] {
            if (!hija)
                return;
            // A minimized child is restored before it is activated.
            if (hija->isMinimized())
                hija->showNormal();
            m_mdi.setActiveSubWindow(hija);
        });
        m_listaVentanas << a;
    }
}
