/*
 * Test double of a browse window over the cuentas table, plus two fixtures. TfPruebaCuentas feeds
 * VentanaBusqueda a search configuration and buttons, counts the new, modify and activate hooks
 * the tests watch, and writes its answer into fdmcnt->cuenta_sel. MensajesConFiltro is a scripted
 * message service that also reports a chosen save filter, and ConBaseDemo prepares the demo
 * company for every browse test.
 */
#pragma once

#include "data/db.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "support/entornoprueba.h"
#include "support/ventanasprueba.h"
#include "widgets/eleccionfiltro.h"
#include "widgets/ventanabusqueda.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

// A browse window over the chart of accounts, as thin as the real ones: its query,
// columns, keys and answer field.
class TfPruebaCuentas : public VentanaBusqueda
{
    Q_OBJECT
public:
    explicit TfPruebaCuentas(QWidget *padre = nullptr) : VentanaBusqueda(padre)
    {
        ConfiguracionBusqueda c;
        c.titulo = QStringLiteral("Mantenimiento de cuentas");
        c.nombreDatos = QStringLiteral("CCuentas");
        c.consultaBase = QStringLiteral("select * from cuentas ");
        c.buscarEn = {{QStringLiteral("Có&digo"), QStringLiteral("cuen_cod")},
                      {QStringLiteral("No&mbre"), QStringLiteral("cuen_nom")}};
        // Searches by name by default, so tests that search by code check radio 0 first.
        c.buscarEnInicial = 1;
        // Rows whose value here is not "S" are hidden unless inactive rows are asked for, and are
        // painted red when shown.
        c.columnaActiva = QStringLiteral("CUEN_ACTIVA");
        c.ordenInicial = QStringLiteral("cuen_cod");
        // The column whose text codigoActual returns and against which the start text is matched.
        c.columnaCodigo = QStringLiteral("CUEN_COD");
        // Right checked when the window opens; deletion checks option 2 separately.
        c.opcionAcceso = 1;
        // The true flag makes this a check column, which shows "N" as unchecked.
        ColumnaRejilla activa{QStringLiteral("CUEN_ACTIVA"), QStringLiteral("Act."), 22, true};
        c.columnas = {{QStringLiteral("CUEN_COD"), QStringLiteral("Código")},
                      {QStringLiteral("CUEN_NOM"), QStringLiteral("Nombre")},
                      {QStringLiteral("CUEN_BASEMIN"), QStringLiteral("Base mínima")},
                      activa};
        iniciar(c);
        agregarBoton(
            QStringLiteral("SBNueva"), QStringLiteral("F5: Nueva"), Qt::Key_F5,
            [this] { ++nuevas; }, true);
        agregarBoton(
            QStringLiteral("SBBorrar"), QStringLiteral("F3:Eliminar"), Qt::Key_F3,
            [this] {
                // Asks with the prompt, checks right 2, and runs the delete with :codigo bound to
                // the current row's code.
                borrarActual(2,
                             QStringLiteral("Desea borrar definitivamente la cuenta ") +
                                 codigoActual() + QStringLiteral(" ?"),
                             QStringLiteral("delete from cuentas where cuen_cod = :codigo"));
            },
            true);
        agregarBoton(
            QStringLiteral("SBModificar"), QStringLiteral("F4:Modificar"), Qt::Key_F4,
            [this] { modificar(); }, true);
    }

    int nuevas = 0;
    int modificadas = 0;
    int activaciones = 0;

protected:
    void responder(int fila) override
    {
        fdmcnt->cuenta_sel = datos()->texto(fila, QStringLiteral("CUEN_COD"));
        // Always reports a plain code, never the alternative kind.
        fdmcnt->cuenta_sel_niif = false;
    }
    void modificar() override { ++modificadas; }
    void alActivar() override
    {
        ++activaciones;
        // Clearing both slots on every activation keeps a stale answer from being taken later.
        fdmcnt->cuenta_sel.clear();
        fdmcnt->cuenta_consulta.clear();
    }
};

// A message service that also says which filter the save dialog ended on.
class MensajesConFiltro : public MensajesGuion, public EleccionFiltro
{
public:
    // Starts at 1; tests change it to pick which filter the dialog reports.
    int filtro = 1;
    int filtroElegido() const override { return filtro; }
};

// The embedded demo company, connected as the data modules are after the login.
class ConBaseDemo : public PruebaConDemo
{
protected:
    void SetUp() override
    {
        PruebaConDemo::SetUp();
        // Set after the base SetUp so every browse test starts from this value.
        fdm->duracion_busqueda = 2000;
    }
};
