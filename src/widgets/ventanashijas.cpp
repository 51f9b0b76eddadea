/*
 * Places and opens the child windows of the main window's multiple-document area. subventana walks
 * up from a widget to the QMdiSubWindow holding it, area finds the QMdiArea through that
 * sub-window or through the first top-level QMainWindow that contains one, and areaCliente
 * measures that main window's central widget. The placement functions combine the three. They set
 * a sub-window's geometry, or only resize a widget that is a window of its own. abrir creates a
 * window through RegistroVentanas, drops one that marked itself refused, and hands the rest to
 * mostrar.
 */
#include "widgets/ventanashijas.h"

#include "widgets/registroventanas.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Integer division truncates toward zero, which is the ceiling only for negatives, so positives
// add one first. For v = 5: (5 + 1) / 2 = 3. For v = -5: -(5 / 2) = -2, the ceiling of -2.5.
int techo_mitad(int v)
{
    // Ceiling of v / 2 for negative values too.
    return v >= 0 ? (v + 1) / 2 : -((-v) / 2);
}

} // namespace

namespace VentanasHijas {

QRect colocacionBusqueda(QSize cliente, int n)
{
    // With a 1000 x 700 client and n = 2 this gives left 12, top 16, width 848 and height 554.
    // Each further window moves down and right and shrinks by the same steps.
    return QRect(6 * n, 8 * n, cliente.width() - 6 * n - 140, cliente.height() - 8 * n - 130);
}

QRect colocacionCentrada(QSize cliente, QSize disenada)
{
    // For a 1000 x 700 client and a 400 x 300 design: left = ceil(475 / 2) = 238 and top =
    // ceil(280 / 2) = 140.
    return QRect(techo_mitad(cliente.width() - disenada.width() - 125),
                 techo_mitad(cliente.height() - disenada.height() - 120), disenada.width(),
                 disenada.height());
}

void colocarBusqueda(QWidget *w)
{
    QMdiArea *a = area(w);
    if (!a)
        return;
    const QSize cliente = areaCliente(a);
    if (QMdiSubWindow *sub = subventana(w)) {
        // The list already includes this window's own sub-window, so the first child is placed
        // with n = 1.
        sub->setGeometry(colocacionBusqueda(cliente, int(a->subWindowList().size())));
    } else if (w->isWindow()) {
        // A window of its own is sized as a first child would be, but never below 400 x 300. Its
        // position is left as it is.
        const QRect r = colocacionBusqueda(cliente, 1);
        w->resize(r.size().expandedTo(QSize(400, 300)));
    }
}

void colocarCentrada(QWidget *w, QSize disenada, QSize tamano, bool tambienSola)
{
    if (tamano.isEmpty())
        tamano = disenada;
    QMdiArea *a = area(w);
    QMdiSubWindow *sub = subventana(w);
    if (a && sub)
        sub->setGeometry(QRect(colocacionCentrada(areaCliente(a), disenada).topLeft(), tamano));
    else if (tambienSola && w->isWindow())
        w->resize(tamano);
}

QMdiSubWindow *subventana(const QWidget *w)
{
    // The walk starts at the parent, so a QMdiSubWindow passed in is not returned for itself. It
    // stops at the first window boundary, so a dialog parented inside a child window does not
    // count as held by that child's frame.
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto *s = qobject_cast<QMdiSubWindow *>(p))
            return s;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

QMdiArea *area(QWidget *cerca)
{
    if (QMdiSubWindow *s = subventana(cerca))
        if (s->mdiArea())
            return s->mdiArea();
    // Fallback when cerca is null or not inside a sub-window: the first QMainWindow among the
    // top-level widgets that has a QMdiArea descendant.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *principal = qobject_cast<QMainWindow *>(w);
        if (!principal)
            continue;
        if (auto *a = principal->findChild<QMdiArea *>())
            return a;
    }
    return nullptr;
}

QSize areaCliente(QMdiArea *area)
{
    if (!area)
        return {};
    if (auto *principal = qobject_cast<QMainWindow *>(area->window()))
        if (principal->centralWidget())
            return principal->centralWidget()->size();
    return area->size();
}

void mostrar(QWidget *w, QWidget *cerca)
{
    // Set before showing, so closing the widget deletes it whether it ends in a sub-window or on
    // its own.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *a = area(cerca)) {
        QMdiSubWindow *s = a->addSubWindow(w);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        a->setActiveSubWindow(s);
        return;
    }
    w->setParent(nullptr);
    w->show();
}

QWidget *abrir(const QString &clase, QWidget *cerca)
{
    // Created with no parent, and reparented into a sub-window by mostrar. The QPointer becomes
    // null if the widget is destroyed before the checks.
    QPointer<QWidget> w = RegistroVentanas::crear(clase, nullptr);
    if (!w)
        return nullptr;
    // A window that refused itself at creation (an access right) says so.
    if (w->property("rechazada").toBool()) {
        // Deleted directly because it was never shown, so no close would free it.
        delete w.data();
        return nullptr;
    }
    mostrar(w, cerca);
    return w;
}

void cerrar(QWidget *w)
{
    if (!w)
        return;
    // Closing the frame when w is its direct content also closes w. A widget nested deeper, or a
    // window of its own, is closed by itself.
    if (QMdiSubWindow *s = subventana(w); s && s->widget() == w)
        s->close();
    else
        w->close();
}

} // namespace VentanasHijas
