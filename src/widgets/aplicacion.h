#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object: an exception escaping any event handler is handed to the
// application-wide handler instead of ending the program.
class Aplicacion : public QApplication
{
public:
    Aplicacion(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;

    // Installed by the main data module at its creation.
    static void setManejador(std::function<void(const std::exception &)> manejador);
    static void manejar(const std::exception &e);
};
