/*
 * Catches exceptions that escape event delivery and passes each one to a single installed handler,
 * or to a log warning when none is installed, so the event loop keeps running.
 */
#include "widgets/aplicacion.h"

#include <QDebug>
#include <stdexcept>

namespace {
std::function<void(const std::exception &)> &manejador()
{
    // A function-local static is built on first use, so setManejador works whenever it is called.
    static std::function<void(const std::exception &)> m;
    return m;
}
} // namespace

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv) {}

void Aplicacion::setManejador(std::function<void(const std::exception &)> m)
{
    manejador() = std::move(m);
}

void Aplicacion::manejar(const std::exception &e)
{
    if (manejador())
        manejador()(e);
    else
        qWarning() << "Error no manejado:" << e.what();
}

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception &e) {
        manejar(e);
    } catch (...) {
        // Exceptions of any other type are wrapped in a runtime_error, so the handler always gets
        // a std::exception.
        manejar(std::runtime_error("Error desconocido"));
    }
    return false;
}
