#include "data/tfdmcnt.h"

Tfdmcnt *fdmcnt = nullptr;

const QStringList Tfdmcnt::nombres_periodo = {
    QStringLiteral("Enero"),      QStringLiteral("Febrero"), QStringLiteral("Marzo"),
    QStringLiteral("Abril"),      QStringLiteral("Mayo"),    QStringLiteral("Junio"),
    QStringLiteral("Julio"),      QStringLiteral("Agosto"),  QStringLiteral("Septiembre"),
    QStringLiteral("Octubre"),    QStringLiteral("Noviembre"), QStringLiteral("Diciembre"),
    QStringLiteral("Ajustes"),    QStringLiteral("Cierre")};

Tfdmcnt::Tfdmcnt() = default;
