#pragma once

#include <QStyle>
#include <functional>

class QBoxLayout;
class QToolButton;
class QWidget;
class RejillaDatos;

// The navigator under a grid: tool buttons that move its cursor.
namespace NavegadorRejilla {

// A button of the navigator in `fila`: its icon, its name as tool tip and
// accessible name, and no focus (the grid keeps it).
QToolButton *boton(QWidget *padre, QBoxLayout *fila, QStyle::StandardPixmap icono,
                   const QString &nombre, std::function<void()> accion);
// "Primero", "Anterior", "Siguiente" and "Último" over `rejilla`, on the current
// column; "Siguiente" past the rows read and "Último" bring the rows the dataset
// has not read yet.
void agregarMovimientos(QWidget *padre, QBoxLayout *fila, RejillaDatos *rejilla);

} // namespace NavegadorRejilla
