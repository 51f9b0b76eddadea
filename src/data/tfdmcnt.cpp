#include "data/tfdmcnt.h"

#include "data/tfdm.h"

Tfdmcnt *fdmcnt = nullptr;

const QStringList Tfdmcnt::nombres_periodo = {
    QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),
    QStringLiteral("Abril"),      QStringLiteral("Mayo"),    QStringLiteral("Junio"),
    QStringLiteral("Julio"),      QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
    QStringLiteral("Octubre"),    QStringLiteral("Noviembre"), QStringLiteral("Diciembre"),
    QStringLiteral("Ajustes"),    QStringLiteral("Cierre")};

Tfdmcnt::Tfdmcnt()
{
    // Created right after the main data module, before the login: its datasets keep
    // the fetch size of that moment.
    if (fdm)
        fdm->ConfigurarProviders(this);
}
