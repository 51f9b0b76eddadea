#include "catalogs/tfcuentasniif.h"

#include "catalogs/tfmodcuentaniif.h"
#include "catalogs/tfnormacuenta.h"
#include "catalogs/tfnvacuentaniif.h"
#include "data/tfdmcnt.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanashijas.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

namespace {

ConfiguracionPlanCuentas configuracionVentana()
{
    ConfiguracionPlanCuentas c;
    c.plan = &PlanCuentas::niif();
    c.titulo = QStringLiteral("Mantenimiento de cuentas NIIF");
    c.nombreDatos = QStringLiteral("CCuentas");
    c.preguntaBorrar = QStringLiteral("Desea borrar definitivamente la cuenta NIIF ");
    c.nombreArchivo = QStringLiteral("Cuentasniif");
    c.textoMovimiento = QStringLiteral("F8:Movto.");
    c.ventanaNueva = QStringLiteral("Tfnvacuentaniif");
    c.ventanaModificar = QStringLiteral("Tfmodcuentaniif");
    c.ventanaSaldos = QStringLiteral("Tfsaldotercniif");
    c.ventanaMovimiento = QStringLiteral("Tfauxiliarniif");
    return c;
}

// Fills the panel it watches with the NIIF green before the panel paints itself;
// a panel that paints something of its own is not asked to.
class PintorNiif : public QObject
{
public:
    explicit PintorNiif(QWidget *panel) : QObject(panel) { panel->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return false;
        auto *w = static_cast<QWidget *>(o);
        QPainter p(w);
        p.fillRect(w->rect(), colorNiif());
        return true;
    }
};

void pintarFondo(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorNiif());
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

QColor colorNiif()
{
    return QColor(0xC0, 0xDC, 0xC0);
}

void pintarPanelNiif(QWidget *panel)
{
    if (panel)
        new PintorNiif(panel);
}

Tfcuentasniif::Tfcuentasniif(QWidget *parent) : VentanaPlanCuentas(configuracionVentana(), parent)
{
    // The window, its search panel and the grid's titles in green.
    pintarFondo(this);
    pintarFondo(RGBuscarEn);
    QHeaderView *titulos = DBGridEh1->vista()->horizontalHeader();
    QPalette p = titulos->palette();
    p.setColor(QPalette::Button, colorNiif());
    p.setColor(QPalette::Window, colorNiif());
    titulos->setPalette(p);

    // The caption names F11, but the key is not the button's: it answers clicks.
    AdvGlowButton1 = agregarBoton(QStringLiteral("AdvGlowButton1"), QStringLiteral("F11:Norma"), 0,
                                  [this] { normas(); });
}

void Tfcuentasniif::normas()
{
    fdmcnt->cuenta_consulta = codigoActual();
    VentanasHijas::abrir(QStringLiteral("Tfnormacuenta"), this);
}

void registrar_ventanas_cuentas_niif()
{
    RegistroVentanas::registrar(QStringLiteral("Tfcuentasniif"),
                                VentanaBusqueda::fabrica<Tfcuentasniif>());
    // The entry windows say themselves when they refused to open ("rechazada").
    RegistroVentanas::registrar(QStringLiteral("Tfnvacuentaniif"), [](QWidget *padre) -> QWidget * {
        return new Tfnvacuentaniif(padre);
    });
    RegistroVentanas::registrar(QStringLiteral("Tfmodcuentaniif"), [](QWidget *padre) -> QWidget * {
        return new Tfmodcuentaniif(padre);
    });
    RegistroVentanas::registrar(QStringLiteral("Tfnormacuenta"), [](QWidget *padre) -> QWidget * {
        return new Tfnormacuenta(padre);
    });
}
