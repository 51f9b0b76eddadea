/*
 * Sets up the countries list on the shared reference-list base. It reads from fdmter's country
 * table, or from no table when fdmter is null, shows two columns keyed by PAIS_ID, and then adds
 * the save and cancel buttons with their keys.
 */
#include "catalogs/tfpaises.h"

#include "data/tfdmter.h"

#include <QPushButton>

Tfpaises::Tfpaises(QWidget *parent) : ListaReferencia(parent)
{
    ConfiguracionLista c;
    c.titulo = QStringLiteral("Paises");
    c.nombreDatos = QStringLiteral("CPaises");
    c.fuente = fdmter ? &fdmter->TPaises : nullptr;
    c.columnaCodigo = QStringLiteral("PAIS_ID");
    c.columnas = {{QStringLiteral("PAIS_ID"), QStringLiteral("Cód."), 38},
                  {QStringLiteral("PAIS_NOM"), QStringLiteral("Nombre"), 275}};
    iniciar(c);

    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2:Grabar"), Qt::Key_F2,
                            [this] { grabar(); });
    SBCancelar = agregarBoton(QStringLiteral("SBCancelar"), QStringLiteral("Esc:Cancelar"),
                              Qt::Key_Escape, [this] { salir(); });
}
