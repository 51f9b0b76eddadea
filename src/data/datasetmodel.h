#pragma once

#include "data/clientdataset.h"

#include <QAbstractTableModel>
#include <QPointer>

// Table model between a client dataset and a grid: shows amounts and dates in the
// users' format, edits through the dataset (so edits stay pending until the apply)
// and asks the dataset for the next packet when the grid scrolls to the end.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(ClientDataSet *ds, QObject *parent = nullptr);

    ClientDataSet *dataset() const { return m_ds; }
    void setEditable(bool editable) { m_editable = editable; }
    // Columns to show, by field name; empty shows every field.
    void setColumnas(const QStringList &campos);
    int campoDeColumna(int columna) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QPointer<ClientDataSet> m_ds;
    QStringList m_columnas;
    bool m_editable = false;
};
