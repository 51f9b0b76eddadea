#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Child windows of the main window's multiple-document area: where they go, and
// how a window opens another by its class name.
namespace VentanasHijas {

// Browse windows size themselves from the main window's client area, n being the
// number of child windows open with this one: height = client height - 8n - 130,
// width = client width - 6n - 140, top 8n, left 6n.
QRect colocacionBusqueda(QSize cliente, int n);
// Other windows keep their designed size W x H at top = ceil((client height - H -
// 120) / 2) and left = ceil((client width - W - 125) / 2).
QRect colocacionCentrada(QSize cliente, QSize disenada);

// Places a browse window by colocacionBusqueda, n counting the child windows open.
// A window of its own (a modal picker) keeps the size a child window would have.
void colocarBusqueda(QWidget *w);
// Places a window at the place colocacionCentrada gives its designed size in the
// main window's area, its sub-window taking the size `tamano` (empty: the designed
// one). A window of its own takes that size too when `tambienSola`.
void colocarCentrada(QWidget *w, QSize disenada, QSize tamano = {}, bool tambienSola = true);

// The multiple-document area a window near `cerca` lives in: the one of its own
// sub-window, else the main window's (the first top-level window that holds one).
QMdiArea *area(QWidget *cerca = nullptr);
// The main window's client area (what holds the header, side bar, area and status).
QSize areaCliente(QMdiArea *area);
// The sub-window that holds `w`, or null.
QMdiSubWindow *subventana(const QWidget *w);

// Shows `w` as a child window of the main window, freed when it closes; without a
// multiple-document area it becomes a window of its own.
void mostrar(QWidget *w, QWidget *cerca = nullptr);
// Creates a window by class name (RegistroVentanas) and shows it as a child window.
// Null when the class is not registered or the window refused itself at creation.
QWidget *abrir(const QString &clase, QWidget *cerca = nullptr);
// Closes a window, or the child window holding it.
void cerrar(QWidget *w);

} // namespace VentanasHijas
