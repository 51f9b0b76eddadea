#include "support/ventanasprueba.h"

#include "widgets/ventanabusqueda.h"

#include <QApplication>
#include <QTimer>

Principal::Principal()
{
    auto *centro = new QWidget(&ventana);
    area = new QMdiArea(centro);
    area->setGeometry(121, 89, 900, 560);
    ventana.setCentralWidget(centro);
    ventana.resize(1040, 700);
    ventana.show();
    ventana.activateWindow();
}

void enModal(std::function<void(VentanaBusqueda *)> accion)
{
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<VentanaBusqueda *>(w); v && v->isVisible()) {
                accion(v);
                return;
            }
    });
}
