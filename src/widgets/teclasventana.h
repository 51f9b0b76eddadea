#pragma once

#include <Qt>
#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QWidget;

// The keys a window takes before any of its controls, from an event filter of the
// whole application (Enter, Esc and the function keys of its buttons).
namespace TeclasVentana {

// The Shift, Ctrl, Alt and Meta keys held with `k`.
Qt::KeyboardModifiers modificadores(const QKeyEvent *k);
// A key that clicks the button `b`: recognised when there is a button and it is
// enabled and, unless `aunOculto`, shown; clicked when `ejecutar`.
bool pulsar(QPushButton *b, bool ejecutar, bool aunOculto = false);
// A window's filter in one call: a key aimed at `ventana` that `tecla(k, false)`
// recognises is the window's. Its shortcut override is accepted, so no shortcut of
// another window takes it, and its press runs `tecla(k, true)`. Answers whether the
// event was taken.
bool filtrar(const QWidget *ventana, QObject *o, QEvent *e,
             const std::function<bool(QKeyEvent *k, bool ejecutar)> &tecla);

} // namespace TeclasVentana
