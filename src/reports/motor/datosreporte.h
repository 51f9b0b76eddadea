#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class ClientDataSet;

// The one result set a report reads: its columns and its rows, each row by column
// name. Names are kept in capitals, as the database gives them, and looked up
// without regard to case.
class DatosReporte
{
public:
    DatosReporte() = default;
    // Every row of the dataset (the rest of the packets are fetched first).
    static DatosReporte desde(ClientDataSet &ds);
    // Rows as the command service returns them; the columns are those of the first
    // row unless given.
    static DatosReporte desde(const QList<QVariantMap> &filas, const QStringList &columnas = {});

    const QStringList &columnas() const { return m_columnas; }
    int cantidad() const { return int(m_filas.size()); }
    bool vacio() const { return m_filas.isEmpty(); }
    const QVariantMap &fila(int i) const { return m_filas[i]; }
    QVariant valor(int fila, const QString &columna) const;

    // A column computed by the window (NETO, a flag), added to every row.
    void agregar_columna(const QString &nombre,
                         const std::function<QVariant(const QVariantMap &)> &f);

private:
    QStringList m_columnas;
    QList<QVariantMap> m_filas;
};
