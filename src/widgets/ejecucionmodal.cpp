/*
 * Runs a window in a local event loop until terminar or cerrada quits it, keeping the answer in
 * m_resultado. The destructor also quits a loop that is still running. ejecutar turns a missing
 * answer into Cancelado.
 */
#include "widgets/ejecucionmodal.h"

#include <QEventLoop>
#include <QWidget>

EjecucionModal::~EjecucionModal()
{
    if (m_bucle)
        m_bucle->quit();
}

EjecucionModal::Resultado EjecucionModal::ejecutar(QWidget *w, bool rechazada)
{
    m_modal = true;
    m_resultado = Resultado::Ninguno;
    // Marks the run as modal and returns before anything is shown.
    if (rechazada)
        return m_resultado = Resultado::Cancelado;
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    m_bucle = &bucle;
    w->show();
    w->raise();
    w->activateWindow();
    // The window may already have answered or closed while it was being shown; the loop runs only
    // if neither happened.
    if (m_resultado == Resultado::Ninguno && w->isVisible())
        bucle.exec(QEventLoop::DialogExec);
    m_bucle = nullptr;
    w->hide();
    if (m_resultado == Resultado::Ninguno)
        m_resultado = Resultado::Cancelado;
    return m_resultado;
}

bool EjecucionModal::terminar(QWidget *w, Resultado r)
{
    if (!m_modal)
        return false;
    // With Respuesta::Primera, a second answer during the same run leaves the first one in place.
    if (m_respuesta == Respuesta::Ultima || m_resultado == Resultado::Ninguno)
        m_resultado = r;
    w->close();
    if (m_bucle)
        m_bucle->quit();
    return true;
}

void EjecucionModal::cerrada()
{
    // A close that follows an answer does not overwrite it.
    if (m_modal && m_resultado == Resultado::Ninguno)
        m_resultado = Resultado::Cancelado;
    if (m_bucle)
        m_bucle->quit();
}
