/*
 * Adds keys to the search text, starting afresh after a longer pause.
 */
#include "widgets/busquedaincremental.h"

QString BusquedaIncremental::teclear(const QString &texto, qint64 ahora)
{
    if (m_texto.isEmpty() || ahora - m_ultima > m_duracion)
        m_texto.clear();
    m_texto += texto;
    m_ultima = ahora;
    return m_texto;
}
