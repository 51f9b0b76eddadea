/*
 * Builds a visible main window with an MDI area at a chosen place, and lets a test act on a modal
 * browse window from inside that window's loop.
 */
#include "support/ventanasprueba.h"

#include "widgets/ventanabusqueda.h"

#include <QApplication>
#include <QTimer>

Principal::Principal() : Principal(QRect(121, 89, 900, 560), QSize(1040, 700)) {}

Principal::Principal(const QRect &zona, const QSize &tamano)
{
    auto *centro = new QWidget(&ventana);
    area = new QMdiArea(centro);
    area->setGeometry(zona);
    ventana.setCentralWidget(centro);
    ventana.resize(tamano);
    ventana.show();
    ventana.activateWindow();
}

void enModal(std::function<void(VentanaBusqueda *)> accion)
{
    // A zero-delay timer fires only once the event loop runs again, which is the modal window's
    // own loop. The action runs on the first visible browse window found, and if there is none it
    // does not run.
    QTimer::singleShot(0, [accion] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<VentanaBusqueda *>(w); v && v->isVisible()) {
                accion(v);
                return;
            }
    });
}
