#include "catalogs/tfconceptos.h"

#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const int kDerechoCategorias = 91;

} // namespace

Tfconceptos::Tfconceptos(QWidget *parent) : VentanaCatalogo(parent)
{
    setObjectName(QStringLiteral("fconceptos"));
    setWindowTitle(QStringLiteral("Conceptos"));

    CConcepto = crearDatos(QStringLiteral("CConcepto"),
                           QStringLiteral("SELECT * FROM CONCEPTO_CONTABLE ORDER BY CONC_COD"),
                           QStringLiteral("CONCEPTO_CONTABLE"));

    if (fdm) {
        fdm->ConfigurarProviders(this);
        // Both callers open it for maintenance; the flag is not for a later window.
        fdm->modo_mantenimiento = false;
    }

    NivelCatalogo conceptos;
    conceptos.titulo = QStringLiteral("Conceptos");
    conceptos.datos = CConcepto;
    conceptos.columnas = {{QStringLiteral("CONC_COD"), QStringLiteral("Código"), 47},
                          {QStringLiteral("CONC_NOMBRE"), QStringLiteral("Descripción")}};
    conceptos.campoCodigo = QStringLiteral("CONC_COD");
    // A row posted without its code is neither saved nor reported.
    conceptos.descartarSinCodigo = true;
    agregarNivel(conceptos);
    DBGridEh1 = rejilla(0);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    cuerpo()->addWidget(DBGridEh1, 1);
    cuerpo()->addWidget(crearNavegador(0, true));

    SBGrabar = agregarBoton(QStringLiteral("SBGrabar"), QStringLiteral("F2: Grabar"),
                            [this] { grabar(); });
    SBCancelar = agregarBoton(QStringLiteral("SBCancelar"), QStringLiteral("Esc:Salir"),
                              [this] { salir(); });
    SpeedButton1 = agregarBoton(QStringLiteral("SpeedButton1"), QStringLiteral("Seleccionar"),
                                [this] { SpeedButton1Click(); });
    asignarTecla(Qt::Key_F2, [this] { grabar(); });
    asignarTecla(Qt::Key_Escape, [this] { salir(); });
    asignarTecla(Qt::Key_Return, [this] { SpeedButton1Click(); });

    abrirDatos();
    setTamanoDisenado(QSize(269, 199), QSize(270, 201));
}

bool Tfconceptos::permitirGrabar()
{
    // The menus check the right before opening; a voucher's "?" does not, so the
    // save checks it whoever opened the window.
    if (fdm && fdm->valide_acceso(kModulo, kDerechoCategorias))
        return true;
    mostrar_informacion(
        QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    return false;
}

void Tfconceptos::SpeedButton1Click()
{
    const int f = filaActual(0);
    if (fdmcnt)
        fdmcnt->categoria_sel =
            f >= 0 ? CConcepto->texto(f, QStringLiteral("CONC_COD")) : QString();
    // Whatever was being edited and not saved is lost with the window.
    terminar(Resultado::Aceptado);
}
