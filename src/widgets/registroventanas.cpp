/*
 * Keeps a process-wide table from window class name to factory. Registering a name again replaces
 * its factory, and crear calls the factory each time to build a new window.
 */
#include "widgets/registroventanas.h"

#include <QHash>

namespace {
// A function-local static, built on first use, so registrations made during static initialisation
// in other files find it ready.
QHash<QString, RegistroVentanas::Fabrica> &fabricas()
{
    static QHash<QString, RegistroVentanas::Fabrica> f;
    return f;
}
} // namespace

void RegistroVentanas::registrar(const QString &clase, Fabrica fabrica)
{
    fabricas().insert(clase, std::move(fabrica));
}

bool RegistroVentanas::existe(const QString &clase) { return fabricas().contains(clase); }

QWidget *RegistroVentanas::crear(const QString &clase, QWidget *padre)
{
    const auto it = fabricas().constFind(clase);
    return it == fabricas().cend() ? nullptr : (*it)(padre);
}
