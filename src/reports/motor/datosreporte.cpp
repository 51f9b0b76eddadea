/*
 * Copies a dataset, or a list of maps, into DatosReporte. Column names are upper-cased on the way
 * in, so valor and agregar_columna can find them in any case. Once built, the rows are plain maps
 * that no longer depend on their source.
 */
#include "reports/motor/datosreporte.h"

#include "data/clientdataset.h"

DatosReporte DatosReporte::desde(ClientDataSet &ds)
{
    DatosReporte d;
    // A closed dataset gives an empty report with no columns.
    if (!ds.isOpen())
        return d;
    ds.fetchAll();
    for (const CampoDef &c : ds.campos())
        d.m_columnas << c.nombre.toUpper();
    d.m_filas.reserve(ds.count());
    for (int i = 0; i < ds.count(); ++i) {
        QVariantMap fila;
        // Values are taken by position, in the order campos() gave the names.
        for (int c = 0; c < d.m_columnas.size(); ++c)
            fila.insert(d.m_columnas[c], ds.valor(i, c));
        d.m_filas.append(fila);
    }
    return d;
}

DatosReporte DatosReporte::desde(const QList<QVariantMap> &filas, const QStringList &columnas)
{
    DatosReporte d;
    // Given columns win; otherwise the first row's keys set them, in the map's sorted key order.
    if (!columnas.isEmpty()) {
        for (const QString &c : columnas)
            d.m_columnas << c.toUpper();
    } else if (!filas.isEmpty()) {
        for (auto it = filas.first().cbegin(); it != filas.first().cend(); ++it)
            d.m_columnas << it.key().toUpper();
    }
    d.m_filas.reserve(filas.size());
    for (const QVariantMap &f : filas) {
        QVariantMap fila;
        for (auto it = f.cbegin(); it != f.cend(); ++it)
            fila.insert(it.key().toUpper(), it.value());
        d.m_filas.append(fila);
    }
    return d;
}

QVariant DatosReporte::valor(int fila, const QString &columna) const
{
    if (fila < 0 || fila >= m_filas.size())
        return {};
    return m_filas[fila].value(columna.toUpper());
}

void DatosReporte::agregar_columna(const QString &nombre,
                                   const std::function<QVariant(const QVariantMap &)> &f)
{
    const QString n = nombre.toUpper();
    // An existing name is not added twice, but its value is recomputed in every row.
    if (!m_columnas.contains(n))
        m_columnas << n;
    for (QVariantMap &fila : m_filas)
        fila.insert(n, f(fila));
}
