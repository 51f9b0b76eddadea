/*
 * Builds the city list on ListaReferencia from the shared TCiudades dataset, with code, name and
 * an "Activa" checkbox, new rows starting active, and buttons to save, pick and leave. Picking
 * ends any open edit, copies the current city code to fdmter->ciudad_sel and leaves.
 */
#include "catalogs/tfciudades.h"

#include "data/tfdmter.h"

#include <QPushButton>

Tfciudades::Tfciudades(QWidget *parent) : ListaReferencia(parent)
{
    ConfiguracionLista c;
    c.titulo = QStringLiteral("Ciudades");
    c.nombreDatos = QStringLiteral("CCiudades");
    // Without fdmter the list gets no source dataset.
    c.fuente = fdmter ? &fdmter->TCiudades : nullptr;
    c.columnaCodigo = QStringLiteral("CIUD_COD");
    ColumnaRejilla activa{QStringLiteral("CIUD_ACTIVA"), QStringLiteral("Activa"), 30};
    activa.casilla = true;
    c.columnas = {{QStringLiteral("CIUD_COD"), QStringLiteral("Código"), 60},
                  {QStringLiteral("CIUD_NOM"), QStringLiteral("Nombre"), 200},
                  activa};
    c.valoresNuevos = {{QStringLiteral("CIUD_ACTIVA"), QStringLiteral("S")}};
    iniciar(c);

    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2: Grabar"), Qt::Key_F2,
                            [this] { grabar(); });
    SBSelecciona = agregarBoton(QStringLiteral("SBSelecciona"), QStringLiteral("F5:Selecciona"), 0,
                                [this] { selecciona(); });
    SBSalir = agregarBoton(QStringLiteral("SBSalir"), QStringLiteral("Esc:Salir"), Qt::Key_Escape,
                           [this] { salir(); });
}

void Tfciudades::selecciona()
{
    // Ending the edit first keeps a code still being typed in the cell, so the code copied is the
    // one shown.
    terminarEdicion();
    const int f = filaActual();
    if (fdmter && f >= 0)
        fdmter->ciudad_sel = datos()->texto(f, QStringLiteral("CIUD_COD"));
    // salir() discards pending changes, so picking never saves any edits.
    salir();
}
