/*
 * Builds the project and centre catalog window on VentanaCatalogo: three datasets, two levels
 * linked by PROY_COD, buttons and keys; then it opens the data and sizes the window. Centres are
 * shown under their project, and when the branch filter is on, only rows of branch 0 or of the
 * user's branch pass. Saving goes through permitirGrabar, which checks the write right first.
 * Picking writes the current centre to fdmcnt and ends the window as accepted, and each new
 * activation of a visible window clears those two fields.
 */
#include "catalogs/tfcentros.h"

#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/vigiaactivacion.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const int kDerechoGrabar = 20;

} // namespace

Tfcentros::Tfcentros(QWidget *parent) : VentanaCatalogo(parent)
{
    setObjectName(QStringLiteral("fcentros"));
    setWindowTitle(QStringLiteral("Registro de centros de costo"));

    CProyectos = crearDatos(QStringLiteral("CProyectos"),
                            QStringLiteral("SELECT * FROM PROYECTOS ORDER BY PROY_COD"),
                            QStringLiteral("PROYECTOS"));
    CCentros = crearDatos(QStringLiteral("CCentros"),
                          QStringLiteral("SELECT * FROM CENTROS ORDER BY PROY_COD, CENT_COD"),
                          QStringLiteral("CENTROS"));
    // CSubemp is given no table name and is only read here, to fill the branch list.
    CSubemp = crearDatos(QStringLiteral("CSubemp"), QStringLiteral("SELECT * FROM SUCURSALES"));

    // 1. Packets, fetch notice and error handlers.
    if (fdm)
        fdm->ConfigurarProviders(this);
    // 2. The picker mode belongs to this showing only.
    tomarModoSeleccion();
    // 3. The branch filter.
    if (fdm) {
        // The filter is on only for an exact "SI"; any other value, empty included, shows every
        // centre.
        m_filtro = fdm->configuracion(kModulo, QStringLiteral("COMPROBANTES"),
                                      QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA")) ==
                   QLatin1String("SI");
        m_sucursal = fdm->sucursal_usuario;
    }

    // The branches offered by "Agencia".
    QVariantList sucursales;
    try {
        CSubemp->open();
        // fetchAll comes before count(), so the loop sees every branch row.
        CSubemp->fetchAll();
        for (int f = 0; f < CSubemp->count(); ++f)
            sucursales << CSubemp->valor(f, QStringLiteral("SUCU_ID"));
    } catch (const DbError &) {
        // Shown by the dataset's handler; the drop-down stays empty.
        if (!CSubemp->alFallar)
            throw;
    }

    NivelCatalogo proyectos;
    proyectos.titulo = QStringLiteral("Proyectos");
    proyectos.datos = CProyectos;
    proyectos.columnas = {{QStringLiteral("PROY_COD"), QStringLiteral("Código"), 55},
                          {QStringLiteral("PROY_NOM"), QStringLiteral("Nombre")}};
    proyectos.campoCodigo = QStringLiteral("PROY_COD");
    proyectos.obligatorios = {QStringLiteral("PROY_NOM")};
    agregarNivel(proyectos);

    NivelCatalogo centros;
    centros.titulo = QStringLiteral("Centros de costo");
    centros.datos = CCentros;
    centros.columnas = {{QStringLiteral("CENT_COD"), QStringLiteral("Código"), 50},
                        {QStringLiteral("CENT_NOM"), QStringLiteral("Nombre")},
                        {QStringLiteral("SUCU_ID"), QStringLiteral("Agencia"), 80}};
    // The Agencia cell's edit gets no pattern and the loaded branch IDs as its values; if loading
    // failed, that list is empty.
    centros.ediciones.insert(QStringLiteral("SUCU_ID"), {QRegularExpression(), sucursales});
    centros.campoCodigo = QStringLiteral("CENT_COD");
    centros.obligatorios = {QStringLiteral("CENT_NOM")};
    // A new centre serves every branch, as the table's default says.
    centros.valoresNuevos = {{QStringLiteral("SUCU_ID"), 0}};
    // Centres sit under the projects level and are matched to the current project through
    // PROY_COD.
    centros.maestro = kProyectos;
    centros.campoEnlace = QStringLiteral("PROY_COD");
    centros.filtro = [this](int fila) {
        // 5. (SUCU_ID = 0) OR (SUCU_ID = the user's branch).
        if (!m_filtro || m_sucursal == 0)
            return true;
        // Example: with the filter on and the user's branch 3, centres of SUCU_ID 0 or 3 show and
        // one of 5 is hidden; a user whose branch is 0 sees them all.
        const int s = CCentros->valor(fila, QStringLiteral("SUCU_ID")).toInt();
        return s == 0 || s == m_sucursal;
    };
    agregarNivel(centros);

    DBGridProyectos = rejilla(kProyectos);
    DBGridProyectos->setObjectName(QStringLiteral("DBGridProyectos"));
    DBGridCentros = rejilla(kCentros);
    DBGridCentros->setObjectName(QStringLiteral("DBGridCentros"));
    // A double-click picks; cells are edited by typing or F2 of the cell.
    for (RejillaDatos *r : {DBGridProyectos, DBGridCentros}) {
        // With double-click left out of the edit triggers, a double-click reaches dobleClic; from
        // either grid it picks the current centre.
        r->vista()->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
        connect(r, &RejillaDatos::dobleClic, this, &Tfcentros::SBSelecClick);
    }

    apilarNiveles();

    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2:Modificar"),
                            [this] { grabar(); });
    SBSelec = agregarBoton(QStringLiteral("SBSelec"), QStringLiteral("Selecciona"),
                           [this] { SBSelecClick(); });
    SBCancelar = agregarBoton(QStringLiteral("SBCancelar"), QStringLiteral("Esc:Salir"),
                              [this] { salir(); });
    // F2 and Esc do what SBGrabar and SBCancelar do, and F12 moves focus between the two grids.
    asignarTecla(Qt::Key_F2, [this] { grabar(); });
    asignarTecla(Qt::Key_Escape, [this] { salir(); });
    asignarTecla(Qt::Key_F12, [this] { cambiarRejilla(); });

    // 4. Projects with their centres.
    abrirDatos();
    // 6. Placed by its designed height, then made lower.
    setTamanoDisenado(QSize(312, 411), QSize(312, 382));

    // A caller never reads an answer older than this showing.
    auto *vigia = new VigiaActivacion(this);
    connect(vigia, &VigiaActivacion::activada, this, [this] {
        // Only a visible window clears the two fields, so a choice left from an earlier pick is
        // wiped each time the window is activated again.
        if (!isVisible() || !fdmcnt)
            return;
        fdmcnt->proyecto_sel.clear();
        fdmcnt->centro_sel.clear();
    });
}

bool Tfcentros::permitirGrabar()
{
    // Without fdm the right cannot be checked, so saving is refused.
    if (fdm && fdm->valide_acceso(kModulo, kDerechoGrabar))
        return true;
    mostrar_informacion(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
    // A refusal also leaves the window through salir() and answers false.
    salir();
    return false;
}

void Tfcentros::SBSelecClick()
{
    // The row is always taken from the centre grid, even when focus is on projects; with no row,
    // both fields become empty.
    const int f = filaActual(kCentros);
    if (fdmcnt) {
        fdmcnt->centro_sel = f >= 0 ? CCentros->texto(f, QStringLiteral("CENT_COD")) : QString();
        fdmcnt->proyecto_sel = f >= 0 ? CCentros->texto(f, QStringLiteral("PROY_COD")) : QString();
    }
    terminar(Resultado::Aceptado);
}

void Tfcentros::cambiarRejilla()
{
    QWidget *foco = QApplication::focusWidget();
    // Focus on the projects grid or on any child of it, such as its view or an open editor, counts
    // as being in projects; focus anywhere else moves to projects.
    const bool enProyectos =
        foco && (foco == DBGridProyectos || DBGridProyectos->isAncestorOf(foco));
    (enProyectos ? DBGridCentros : DBGridProyectos)->vista()->setFocus();
}
