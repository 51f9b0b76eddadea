/*
 * Presents a ClientDataSet as a flat Qt table. The constructor relays the dataset's reset, append,
 * change and delete signals as the matching model notifications, so views follow changes made
 * through the dataset itself. Columns map to dataset fields either one to one or through a list of
 * field names. data and setData convert between the stored Money, Rate and date values and the
 * text a grid shows and edits. More rows are pulled from the dataset only when a view asks to
 * fetch more.
 */
#include "data/datasetmodel.h"

#include "data/money.h"

#include <QDate>

DataSetModel::DataSetModel(ClientDataSet *ds, QObject *parent)
    : QAbstractTableModel(parent), m_ds(ds)
{
    // A reset in the dataset can change every row and column, so the whole model is reset.
    connect(ds, &ClientDataSet::reiniciado, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(ds, &ClientDataSet::filasAgregadas, this, [this](int desde, int hasta) {
        // The rows are already in the dataset; announce them as one block.
        beginInsertRows({}, desde, hasta);
        endInsertRows();
    });
    connect(ds, &ClientDataSet::filaCambiada, this, [this](int fila) {
        // The change covers every shown column of that row.
        emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
    });
    connect(ds, &ClientDataSet::filaBorrada, this, [this](int fila) {
        // Rows are removed one at a time, matching the single row the dataset reports.
        beginRemoveRows({}, fila, fila);
        endRemoveRows();
    });
}

void DataSetModel::setColumnas(const QStringList &campos)
{
    beginResetModel();
    m_columnas = campos;
    endResetModel();
}

int DataSetModel::campoDeColumna(int columna) const
{
    if (!m_ds)
        return -1;
    // Without a column list the column number is the field index itself; with one, a column past
    // its end looks up an empty name.
    if (m_columnas.isEmpty())
        return columna;
    return m_ds->indiceCampo(m_columnas.value(columna));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ds ? 0 : m_ds->count();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return m_columnas.isEmpty() ? int(m_ds->campos().size()) : int(m_columnas.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const int campo = campoDeColumna(index.column());
    // The field index is checked before campos() is indexed with it.
    if (!m_ds || campo < 0)
        return {};
    const QVariant v = m_ds->valor(index.row(), campo);
    const TipoCampo tipo = m_ds->campos().at(campo).tipo;
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull())
            return {};
        if (tipo == TipoCampo::Dinero)
            return v.value<Money>().toString();
        if (tipo == TipoCampo::Tasa)
            return v.value<Rate>().toString();
        if (tipo == TipoCampo::Fecha)
            return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
        return v;
    case Qt::EditRole:
        // The editor gets amounts as text, the same form setData parses back.
        if (tipo == TipoCampo::Dinero && !v.isNull())
            return v.value<Money>().toString();
        if (tipo == TipoCampo::Tasa && !v.isNull())
            return v.value<Rate>().toString();
        return v;
    case Qt::TextAlignmentRole:
        if (tipo == TipoCampo::Dinero || tipo == TipoCampo::Tasa || tipo == TipoCampo::Entero ||
            tipo == TipoCampo::Flotante)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal || !m_ds)
        return QAbstractTableModel::headerData(section, o, role);
    const int campo = campoDeColumna(section);
    return campo < 0 ? QVariant() : QVariant(m_ds->campos().at(campo).etiqueta);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int campo = campoDeColumna(index.column());
    if (role != Qt::EditRole || !m_ds || campo < 0)
        return false;
    QVariant v = value;
    const TipoCampo tipo = m_ds->campos().at(campo).tipo;
    // A value that is already Money or Rate is stored as given; text that fails to parse is
    // refused and nothing reaches the dataset.
    if (tipo == TipoCampo::Dinero && value.metaType() != QMetaType::fromType<Money>()) {
        const auto m = Money::parse(value.toString());
        if (!m)
            return false;
        v = QVariant::fromValue(*m);
    } else if (tipo == TipoCampo::Tasa && value.metaType() != QMetaType::fromType<Rate>()) {
        const auto r = Rate::parse(value.toString());
        if (!r)
            return false;
        v = QVariant::fromValue(*r);
    }
    m_ds->fijar(index.row(), campo, v);
    return true;
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the top level fetches, and only while the dataset is open and still has rows left to
    // bring.
    return !parent.isValid() && m_ds && m_ds->isOpen() && !m_ds->todoTraido();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_ds->fetchMore();
}
