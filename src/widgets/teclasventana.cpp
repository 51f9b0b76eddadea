/*
 * Decides, for a window's filter on the whole application, whether a key event belongs to that
 * window, and acts on it in two passes: the recognizer first runs with `ejecutar` false, and only
 * a recognized key is accepted and then run.
 */
#include "widgets/teclasventana.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// The key press, or its shortcut override, aimed at `ventana` or a control inside
// it; null for any other event.
QKeyEvent *dirigida(const QWidget *ventana, QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return nullptr;
    auto *w = qobject_cast<QWidget *>(o);
    // Events for non-widget objects or for widgets outside `ventana` fall through, so each
    // window's filter acts only on its own keys.
    if (!w || (w != ventana && !ventana->isAncestorOf(w)))
        return nullptr;
    return static_cast<QKeyEvent *>(e);
}

} // namespace

namespace TeclasVentana {

Qt::KeyboardModifiers modificadores(const QKeyEvent *k)
{
    return k->modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool pulsar(QPushButton *b, bool ejecutar, bool aunOculto)
{
    if (!b || (!aunOculto && b->isHidden()) || !b->isEnabled())
        return false;
    if (ejecutar)
        b->click();
    return true;
}

bool filtrar(const QWidget *ventana, QObject *o, QEvent *e,
             const std::function<bool(QKeyEvent *k, bool ejecutar)> &tecla)
{
    QKeyEvent *k = dirigida(ventana, o, e);
    if (!k || !tecla(k, false))
        return false;
    // A recognized ShortcutOverride is only accepted here; the KeyPress that Qt then delivers for
    // the same key passes through again and is run.
    e->accept();
    if (e->type() == QEvent::KeyPress)
        tecla(k, true);
    return true;
}

} // namespace TeclasVentana
