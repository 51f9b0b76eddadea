#pragma once

#include <QString>

// The type-ahead of a grid: the keys typed in a row add up to one text, which
// starts afresh when more than `duracion` milliseconds passed since the last key
// (fdm->duracion_busqueda). The clock is given by the caller.
class BusquedaIncremental
{
public:
    void setDuracion(int milisegundos) { m_duracion = milisegundos; }
    int duracion() const { return m_duracion; }
    // Adds what was typed at `ahora` (milliseconds of a monotonic clock) and
    // answers the whole text to look for.
    QString teclear(const QString &texto, qint64 ahora);
    void reiniciar() { m_texto.clear(); }
    QString texto() const { return m_texto; }

private:
    int m_duracion = 0;
    QString m_texto;
    qint64 m_ultima = 0;
};
