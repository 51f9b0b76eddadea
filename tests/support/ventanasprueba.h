#pragma once

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

class VentanaBusqueda;

// A main window with its multiple-document area, where child windows go.
struct Principal
{
    QMainWindow ventana;
    QMdiArea *area = nullptr;

    Principal();
    // With the area at `zona` inside a window of `tamano`.
    Principal(const QRect &zona, const QSize &tamano);

    // The child windows of class T open in the area, in the area's order.
    template <typename T> QList<T *> abiertas() const
    {
        QList<T *> r;
        for (QMdiSubWindow *s : area->subWindowList())
            if (auto *w = qobject_cast<T *>(s->widget()))
                r << w;
        return r;
    }
};

// Runs `accion` on the modal browse window once its loop is running.
void enModal(std::function<void(VentanaBusqueda *)> accion);
