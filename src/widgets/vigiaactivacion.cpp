/*
 * Emits activada whenever the window holding a watched widget becomes active. enganchar runs at
 * construction and again on the widget's ParentChange and Show events. It connects to
 * subWindowActivated of the area whose sub-window holds the widget, and moves a second event
 * filter onto the widget's top-level window. There, WindowActivate counts only when no sub-window
 * holds the widget.
 */
#include "widgets/vigiaactivacion.h"

#include "widgets/ventanashijas.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

VigiaActivacion::VigiaActivacion(QWidget *dentro) : QObject(dentro), m_dentro(dentro)
{
    dentro->installEventFilter(this);
    enganchar();
}

void VigiaActivacion::enganchar()
{
    if (!m_dentro)
        return;
    QMdiSubWindow *sub = VentanasHijas::subventana(m_dentro);
    // Also reconnects when the sub-window is unchanged but no connection exists, as when it had no
    // area at the previous call.
    if (sub != m_sub || (sub && !m_conexion)) {
        disconnect(m_conexion);
        m_conexion = {};
        m_sub = sub;
        if (sub && sub->mdiArea())
            m_conexion = connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this,
                                 [this](QMdiSubWindow *activa) {
                                     if (activa && activa == m_sub)
                                         emit activada();
                                 });
    }
    QWidget *ventana = m_dentro->window();
    if (ventana != m_ventana) {
        if (m_ventana && m_ventana != m_dentro)
            m_ventana->removeEventFilter(this);
        m_ventana = ventana;
        // The widget itself already carries the filter from the constructor, so it is neither
        // installed twice nor removed here.
        if (ventana != m_dentro)
            ventana->installEventFilter(this);
    }
}

bool VigiaActivacion::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        if (o == m_dentro)
            enganchar();
        break;
    case QEvent::WindowActivate:
        // A child window is activated by its area, not by the system.
        if (o == m_ventana && !m_sub)
            emit activada();
        break;
    default:
        break;
    }
    return false;
}
