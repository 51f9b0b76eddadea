#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The one place that knows how to create each window by its class name. Each
// subsystem registers its own windows; a menu item whose window is not registered
// stays disabled.
class RegistroVentanas
{
public:
    using Fabrica = std::function<QWidget *(QWidget *padre)>;
    static void registrar(const QString &clase, Fabrica fabrica);
    static bool existe(const QString &clase);
    // A new instance every call, or null when the window is not registered.
    static QWidget *crear(const QString &clase, QWidget *padre);
};
