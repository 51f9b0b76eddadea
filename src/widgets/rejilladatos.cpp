/*
 * Implements the data grid: a table view over a sort-and-filter proxy (ModeloRejilla) that sits on
 * a DataSetModel, with an optional filter row above it and a totals footer below it. Rows have two
 * numberings, the shown proxy row and the dataset row, and filaDatos and filaModelo convert
 * between them. Sorting, filtering, copying, totals and export read values from the ClientDataSet
 * by each column's field index. Header signals keep the filter boxes and footer lined up with the
 * columns, model signals recompute the footer, and a model reset saves and restores the user's
 * column layout. Menu actions act on whichever grid holds the focus.
 */
#include "widgets/rejilladatos.h"

#include "data/datasetmodel.h"
#include "data/mensajes.h"
#include "data/money.h"
#include "data/tfdm.h"
#include "widgets/eleccionfiltro.h"
#include "widgets/impresionrejilla.h"
#include "widgets/ventanashijas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

// ---------------------------------------------------------------------------
// ModeloRejilla

ModeloRejilla::ModeloRejilla(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Sorts and filters again on its own when source rows change, so edited or newly fetched rows
    // find their place without another ordenar call.
    setDynamicSortFilter(true);
}

void ModeloRejilla::setModeloDatos(DataSetModel *m)
{
    // Kept with its own type besides the source model because dataset() and campo() need the
    // DataSetModel calls.
    m_datos = m;
    setSourceModel(m);
}

ClientDataSet *ModeloRejilla::dataset() const
{
    return m_datos ? m_datos->dataset() : nullptr;
}

int ModeloRejilla::campo(int columna) const
{
    // -1 without a data model; callers take a negative field as a column with no value.
    return m_datos ? m_datos->campoDeColumna(columna) : -1;
}

const ColumnaRejilla *ModeloRejilla::columna(int c) const
{
    // Null for an index outside the configured columns; callers then use the defaults.
    return c >= 0 && c < m_columnas.size() ? &m_columnas.at(c) : nullptr;
}

// The first key goes to the base sort as column and direction; the other keys are read only by
// lessThan. sort(-1) with no keys returns the rows to source order.
void ModeloRejilla::ordenar(const QList<Orden> &claves)
{
    m_claves = claves;
    if (claves.isEmpty())
        sort(-1);
    else
        sort(claves.first().columna, claves.first().orden);
    // The secondary keys changed even when the first one did not.
    invalidate();
}

void ModeloRejilla::setFiltroColumna(int columna, const QString &texto)
{
    // An unchanged text does nothing, and empty text on a column with no filter counts as
    // unchanged. A changed text is stored even while filters are off, so it applies once they are
    // turned on.
    if (m_filtros.value(columna) == texto)
        return;
    m_filtros.insert(columna, texto);
    if (m_filtrosActivos)
        invalidateFilter();
}

void ModeloRejilla::setFiltrosActivos(bool activos)
{
    if (m_filtrosActivos == activos)
        return;
    m_filtrosActivos = activos;
    invalidateFilter();
}

// The fixed filter applies whether or not the column filters are active.
void ModeloRejilla::setFiltroFijo(std::function<bool(int)> f)
{
    m_filtroFijo = std::move(f);
    invalidateFilter();
}

void ModeloRejilla::setEstiloFila(std::function<void(int, EstiloFila &)> f)
{
    m_estilo = std::move(f);
    // The style comes from a callback the model cannot watch, so every cell is reported changed
    // and the view asks again for fonts and colours. Through the grid's dataChanged connection
    // this also recomputes the footer. An empty model has nothing to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ModeloRejilla::filaDatos(int fila) const
{
    // Maps a shown row to its dataset row through column 0; -1 for a row out of range.
    const QModelIndex s = mapToSource(index(fila, 0));
    return s.isValid() ? s.row() : -1;
}

int ModeloRejilla::filaModelo(int filaDatos) const
{
    // -1 for a dataset row that is out of range or currently filtered out.
    if (!m_datos || filaDatos < 0 || filaDatos >= m_datos->rowCount())
        return -1;
    const QModelIndex p = mapFromSource(m_datos->index(filaDatos, 0));
    return p.isValid() ? p.row() : -1;
}

QVariant ModeloRejilla::valor(int fila, int columna) const
{
    ClientDataSet *ds = dataset();
    const int f = filaDatos(fila);
    const int c = campo(columna);
    if (!ds || f < 0 || c < 0)
        return {};
    return ds->valor(f, c);
}

QVariant ModeloRejilla::data(const QModelIndex &index, int role) const
{
    const ColumnaRejilla *c = columna(index.column());
    // Check box columns show no text. Their value "S" reads as checked and "N" as clear; any other
    // value, null included, gives no check state, so the view draws no box.
    if (c && c->casilla) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return {};
        case Qt::CheckStateRole: {
            const QString v = valor(index.row(), index.column()).toString();
            if (v == QLatin1String("S"))
                return int(Qt::Checked);
            if (v == QLatin1String("N"))
                return int(Qt::Unchecked);
            return {};
        }
        default:
            break;
        }
    }
    // Font and colours come from the row style callback, called with the dataset row and a fresh
    // EstiloFila on each request; an invalid colour leaves the view's default.
    if (role == Qt::FontRole || role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        EstiloFila e;
        if (m_estilo) {
            const int f = filaDatos(index.row());
            if (f >= 0)
                m_estilo(f, e);
        }
        if (role == Qt::ForegroundRole)
            return e.letra.isValid() ? QVariant(QBrush(e.letra)) : QVariant();
        if (role == Qt::BackgroundRole)
            return e.fondo.isValid() ? QVariant(QBrush(e.fondo)) : QVariant();
        // A font is returned only when the column sets a family or bold, or the row style sets a
        // size or boldness; otherwise nothing is returned and the view keeps its own font. Row
        // boldness, when set, overrides the column's either way.
        const bool porColumna = c && (!c->familia.isEmpty() || c->negrita);
        if (!porColumna && e.tamano <= 0 && !e.negrita)
            return {};
        QFont f = QApplication::font();
        if (c && !c->familia.isEmpty())
            f.setFamily(c->familia);
        if (c && c->negrita)
            f.setBold(true);
        if (e.tamano > 0)
            f.setPointSize(e.tamano);
        if (e.negrita)
            f.setBold(*e.negrita);
        return f;
    }
    return QSortFilterProxyModel::data(index, role);
}

QVariant ModeloRejilla::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Vertical) {
        // The row indicator: no numbers.
        if (role == Qt::DisplayRole)
            return QString();
        return QSortFilterProxyModel::headerData(section, o, role);
    }
    // A configured non-empty title wins; otherwise the data model's header is used.
    if (role == Qt::DisplayRole) {
        if (const ColumnaRejilla *c = columna(section); c && !c->titulo.isEmpty())
            return c->titulo;
    }
    return QSortFilterProxyModel::headerData(section, o, role);
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
    // Check box columns are never editable in place, even in an editable grid.
    if (const ColumnaRejilla *c = columna(index.column()); c && c->casilla)
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Three-way comparison. Nulls come first and are equal to each other. Money is compared by cents
// and Rate by units when both sides have that type, integers, floats and date or time types by
// value, and anything else as text regardless of case. Example: null against 5 gives -1, and "abc"
// against "ABD" gives a negative result.
int ModeloRejilla::comparar(const QVariant &a, const QVariant &b) const
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const auto tres = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.metaType() == QMetaType::fromType<Money>() && b.metaType() == a.metaType())
        return tres(a.value<Money>().cents(), b.value<Money>().cents());
    if (a.metaType() == QMetaType::fromType<Rate>() && b.metaType() == a.metaType())
        return tres(a.value<Rate>().units(), b.value<Rate>().units());
    switch (a.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return tres(a.toLongLong(), b.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return tres(a.toDouble(), b.toDouble());
    case QMetaType::QDate:
        return tres(a.toDate(), b.toDate());
    case QMetaType::QDateTime:
        return tres(a.toDateTime(), b.toDateTime());
    case QMetaType::QTime:
        return tres(a.toTime(), b.toTime());
    default:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
}

bool ModeloRejilla::lessThan(const QModelIndex &a, const QModelIndex &b) const
{
    ClientDataSet *ds = dataset();
    // With no keys every pair compares equal, which keeps source order.
    if (!ds || m_claves.isEmpty())
        return false;
    const Qt::SortOrder principal = m_claves.first().orden;
    // The indices are source indices, so their rows are dataset rows. Keys are tried in order
    // until one differs. Example: with keys [A descending, B ascending], B's result is negated
    // here, and the proxy's reversal of the whole descending sort restores B to ascending.
    for (const Orden &k : m_claves) {
        const int c = campo(k.columna);
        if (c < 0)
            continue;
        int r = comparar(ds->valor(a.row(), c), ds->valor(b.row(), c));
        // The model reverses the whole comparison for a descending first key.
        if (k.orden != principal)
            r = -r;
        if (r != 0)
            return r < 0;
    }
    return false;
}

// fila is a dataset row. Each non-empty column filter must appear, ignoring case, inside the cell
// as the text formats write it, so all the column filters must match at once. Example: "ana"
// accepts "Mariana" and "ANA".
bool ModeloRejilla::filterAcceptsRow(int fila, const QModelIndex &) const
{
    if (m_filtroFijo && !m_filtroFijo(fila))
        return false;
    if (!m_filtrosActivos)
        return true;
    ClientDataSet *ds = dataset();
    if (!ds)
        return true;
    for (auto it = m_filtros.cbegin(); it != m_filtros.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const int c = campo(it.key());
        if (c < 0)
            continue;
        const QString texto = Exportador::textoCelda(ds->valor(fila, c));
        if (!texto.contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The pieces of the grid

namespace {

// The window class of an object, without any namespace in front.
QString claseDe(const QObject *o)
{
    // Example: "ns::Tfcuentas" gives "Tfcuentas"; a name with no ':' is kept whole, since
    // lastIndexOf then gives -1.
    const QString n = QString::fromLatin1(o->metaObject()->className());
    return n.mid(n.lastIndexOf(u':') + 1);
}

// Logical column indices in the order shown, hidden ones left out.
QList<int> columnasVisibles(const QHeaderView *h)
{
    QList<int> r;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!h->isSectionHidden(c))
            r << c;
    }
    return r;
}

// Left edge of a column inside the grid widget.
int xColumna(const QTableView *vista, int columna)
{
    // Adds the view's own position, its frame and the row indicator to the header's viewport
    // offset, giving a position in the grid widget that also holds the filter row and the footer.
    // Horizontal scrolling is included, since the offset moves with the header.
    const int izquierda =
        vista->frameWidth() +
        (vista->verticalHeader()->isVisible() ? vista->verticalHeader()->width() : 0);
    return vista->x() + izquierda + vista->horizontalHeader()->sectionViewportPosition(columna);
}

class VistaRejilla : public QTableView
{
public:
    VistaRejilla(RejillaDatos *r) : QTableView(r), m_rejilla(r) {}
    // Typed characters go to the grid's incremental search instead of the view's own.
    void keyboardSearch(const QString &texto) override { m_rejilla->teclear(texto); }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // The platform's copy keys copy through the grid, so the clipboard gets the same text, CSV
        // and HTML as the menu action.
        if (e->matches(QKeySequence::Copy)) {
            m_rejilla->copiar();
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }

private:
    RejillaDatos *m_rejilla;
};

// Titles written bottom to top for the narrow flag columns.
class CabeceraRejilla : public QHeaderView
{
public:
    CabeceraRejilla(QWidget *padre) : QHeaderView(Qt::Horizontal, padre) {}
    // One flag per logical column; columns beyond the list are drawn normally.
    QList<bool> verticales;

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // Grows the header height to fit the longest vertical title plus 10 pixels.
        for (int c = 0; c < verticales.size() && model(); ++c)
            if (verticales.at(c)) {
                const QString t = model()->headerData(c, Qt::Horizontal).toString();
                s.setHeight(qMax(s.height(), fontMetrics().horizontalAdvance(t) + 10));
            }
        return s;
    }

protected:
    void paintSection(QPainter *p, const QRect &r, int c) const override
    {
        if (!verticales.value(c) || !model()) {
            QHeaderView::paintSection(p, r, c);
            return;
        }
        const QString t = model()->headerData(c, Qt::Horizontal).toString();
        p->save();
        QStyleOptionHeader op;
        initStyleOption(&op);
        op.rect = r;
        op.section = c;
        style()->drawControl(QStyle::CE_HeaderSection, &op, p, this);
        // Moves the origin to the bottom-left corner and turns a quarter turn anticlockwise, so x
        // runs up the section and y across it. The text box is therefore the section's height by
        // its width, with 4 pixels kept at each end.
        p->translate(r.left(), r.bottom());
        p->rotate(-90);
        p->drawText(QRect(4, 0, r.height() - 8, r.width()), Qt::AlignLeft | Qt::AlignVCenter, t);
        p->restore();
    }
};

} // namespace

// The filter row: one box per column, over the column.
class FilaFiltros : public QWidget
{
public:
    // The filter row is as tall as a default line edit.
    FilaFiltros(RejillaDatos *r) : QWidget(r), m_rejilla(r) { setFixedHeight(alto()); }

    int alto() const { return QLineEdit().sizeHint().height(); }

    // Recreates one box per model column, each starting with the filter text the model already
    // holds, so a rebuild keeps what was typed. Typing in a box writes straight to that column's
    // filter in the model.
    void reconstruir()
    {
        qDeleteAll(m_cajas);
        m_cajas.clear();
        ModeloRejilla *m = m_rejilla->modelo();
        for (int c = 0; c < m->columnCount(); ++c) {
            auto *caja = new QLineEdit(this);
            const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            caja->setAccessibleName(QStringLiteral("Filtro ") + titulo);
            caja->setText(m->filtroColumna(c));
            connect(caja, &QLineEdit::textChanged, this,
                    [this, c](const QString &t) { m_rejilla->modelo()->setFiltroColumna(c, t); });
            caja->show();
            m_cajas << caja;
        }
        reubicar();
    }

    // Places each box exactly over its column, and hides the boxes of hidden columns; it runs
    // whenever the header scrolls, resizes or moves sections.
    void reubicar()
    {
        const QTableView *v = m_rejilla->vista();
        const QHeaderView *h = v->horizontalHeader();
        for (int c = 0; c < m_cajas.size(); ++c) {
            QLineEdit *caja = m_cajas.at(c);
            if (h->isSectionHidden(c)) {
                caja->hide();
                continue;
            }
            caja->setGeometry(xColumna(v, c), 0, h->sectionSize(c), height());
            caja->show();
        }
    }

    QLineEdit *caja(int c) const { return m_cajas.value(c); }
    int cantidad() const { return int(m_cajas.size()); }

private:
    RejillaDatos *m_rejilla;
    QList<QLineEdit *> m_cajas;
};

// The footer: each column's sum, count or text, under the column.
class PieRejilla : public QWidget
{
public:
    PieRejilla(RejillaDatos *r) : QWidget(r), m_rejilla(r)
    {
        // Room for one line of text plus 4 pixels above and below.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    // Draws the footer texts in bold over their columns, 3 pixels in from each side. Numeric
    // values are aligned right like numeric cells and other texts left.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const QTableView *v = m_rejilla->vista();
        const QHeaderView *h = v->horizontalHeader();
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // Only reads the lists filled by actualizarPie; the footer computes nothing itself.
        for (int c = 0; c < m_rejilla->m_textosPie.size(); ++c) {
            const QString t = m_rejilla->m_textosPie.at(c);
            if (t.isEmpty() || h->isSectionHidden(c))
                continue;
            const QRect r(xColumna(v, c) + 3, 0, h->sectionSize(c) - 6, height());
            const bool numero = Exportador::esNumero(m_rejilla->m_valoresPie.value(c));
            p.drawText(r, (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, t);
        }
    }

private:
    RejillaDatos *m_rejilla;
};

// ---------------------------------------------------------------------------
// RejillaDatos

RejillaDatos::RejillaDatos(QWidget *parent) : QWidget(parent)
{
    // The filter row, the view taking the spare height, and the footer are stacked with no margins
    // or spacing, so the boxes and totals line up with the columns.
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *filtros = new FilaFiltros(this);
    m_filtros = filtros;
    m_filtros->hide();
    lay->addWidget(m_filtros);

    m_vista = new VistaRejilla(this);
    // The header that draws vertical titles replaces the standard one before the model is set.
    auto *cabecera = new CabeceraRejilla(m_vista);
    m_vista->setHorizontalHeader(cabecera);
    cabecera->setSectionsClickable(true);
    cabecera->setSectionsMovable(true);
    cabecera->setHighlightSections(false);
    m_vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vista->setWordWrap(false);
    // A 14-pixel fixed row indicator, and fixed row heights of one text line plus 6 pixels.
    m_vista->verticalHeader()->setFixedWidth(14);
    // Fitting a column to its content looks at no more than 200 rows.
    m_vista->horizontalHeader()->setResizeContentsPrecision(200);
    m_vista->verticalHeader()->setDefaultSectionSize(m_vista->fontMetrics().height() + 6);
    m_vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_vista->setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusProxy(m_vista);
    lay->addWidget(m_vista, 1);

    auto *pie = new PieRejilla(this);
    m_pie = pie;
    m_pie->hide();
    lay->addWidget(m_pie);

    m_modelo = new ModeloRejilla(this);
    m_vista->setModel(m_modelo);

    // Milliseconds since the first call anywhere in the process, shared by all grids; teclear
    // passes it to the search so it can time the keystrokes.
    m_reloj = [] {
        static QElapsedTimer reloj;
        if (!reloj.isValid())
            reloj.start();
        return reloj.elapsed();
    };

    const auto reubicar = [this, filtros] {
        filtros->reubicar();
        m_pie->update();
    };
    connect(cabecera, &QHeaderView::sectionResized, this, reubicar);
    connect(cabecera, &QHeaderView::sectionMoved, this, reubicar);
    connect(cabecera, &QHeaderView::geometriesChanged, this, reubicar);
    connect(m_vista->horizontalScrollBar(), &QScrollBar::valueChanged, this, reubicar);
    connect(cabecera, &QHeaderView::sectionClicked, this, &RejillaDatos::tituloClic);
    // The menu opens at the click point, mapped to screen coordinates.
    connect(m_vista, &QTableView::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(m_vista->viewport()->mapToGlobal(p)); });
    connect(m_vista, &QTableView::doubleClicked, this, [this] { emit dobleClic(); });
    connect(m_vista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit filaCambiada(); });

    const auto recalcular = [this] { actualizarPie(); };
    // Besides new rows, the footer follows removals, resets, layout changes such as sorting and
    // filtering, and edits.
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, recalcular);
    // Columns without a width of their own take their first rows' once.
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, &RejillaDatos::anchosIniciales);
    connect(m_modelo, &QAbstractItemModel::rowsRemoved, this, recalcular);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, recalcular);
    connect(m_modelo, &QAbstractItemModel::layoutChanged, this, recalcular);
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, recalcular);
    // A refresh resets the model; the widths, order and moves the user gave the
    // columns survive it.
    connect(m_modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The column count is kept with the state, so the restore can check that the layout still
        // matches.
        m_columnasEstado = m_vista->horizontalHeader()->count();
        m_estadoCabecera = m_vista->horizontalHeader()->saveState();
    });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this, filtros] {
        QHeaderView *h = m_vista->horizontalHeader();
        // Only the same columns take the saved state back.
        if (h->count() > 0 && h->count() == m_columnasEstado && h->count() == m_columnas.size())
            h->restoreState(m_estadoCabecera);
        else
            ajustarColumnas();
        // The filter boxes are rebuilt only when the number of columns changed, which keeps typed
        // filters otherwise.
        if (filtros->cantidad() != m_modelo->columnCount())
            filtros->reconstruir();
    });

    // Without fdm the search keeps its own default delay.
    if (fdm)
        m_busqueda.setDuracion(fdm->duracion_busqueda);
    // Builds the menu for the starting, non-editable state; setEditable builds it again.
    construirMenu();
}

RejillaDatos::~RejillaDatos() = default;

QTableView *RejillaDatos::vista() const
{
    return m_vista;
}

ClientDataSet *RejillaDatos::dataset() const
{
    return m_ds;
}

// The new data model is installed before the old one is deleted, so the proxy never refers to a
// freed model. The current column setup is then applied again to the new dataset.
void RejillaDatos::setDataset(ClientDataSet *ds)
{
    m_ds = ds;
    DataSetModel *anterior = m_datos;
    m_datos = new DataSetModel(ds, this);
    m_datos->setEditable(m_editable);
    m_modelo->setModeloDatos(m_datos);
    delete anterior;
    setColumnas(m_columnas);
}

// Applies the column list to both models, sets the vertical-title flags and the footer's
// visibility, then rebuilds the filter boxes, widths and totals. The data model must know its
// fields before widths are fitted to content and totals read from fields.
void RejillaDatos::setColumnas(const QList<ColumnaRejilla> &columnas)
{
    m_columnas = columnas;
    m_modelo->setColumnas(columnas);
    if (m_datos) {
        QStringList campos;
        for (const ColumnaRejilla &c : columnas)
            campos << c.campo;
        m_datos->setColumnas(campos);
    }
    auto *cabecera = static_cast<CabeceraRejilla *>(m_vista->horizontalHeader());
    cabecera->verticales.clear();
    bool conPie = false;
    for (const ColumnaRejilla &c : columnas) {
        cabecera->verticales << c.tituloVertical;
        conPie = conPie || c.pie != ColumnaRejilla::Pie::Ninguno;
    }
    m_pie->setVisible(conPie);
    // Vertical titles can change the header's height.
    cabecera->updateGeometry();
    static_cast<FilaFiltros *>(m_filtros)->reconstruir();
    ajustarColumnas();
    anchosIniciales();
    actualizarPie();
}

// Does nothing while the header's column count differs from the configuration, as before a dataset
// is set. A fixed width makes an interactive section of that width; the other columns stretch when
// ajustar is on and otherwise stay interactive at their present width.
void RejillaDatos::ajustarColumnas()
{
    QHeaderView *h = m_vista->horizontalHeader();
    if (h->count() != m_columnas.size())
        return;
    for (int c = 0; c < m_columnas.size(); ++c) {
        const int ancho = m_columnas.at(c).ancho;
        if (ancho > 0) {
            h->setSectionResizeMode(c, QHeaderView::Interactive);
            h->resizeSection(c, ancho);
        } else {
            h->setSectionResizeMode(c, m_ajustar ? QHeaderView::Stretch : QHeaderView::Interactive);
        }
    }
}

// Runs once per grid, when rows first appear, and never in stretch mode. Each column without a
// fixed width that is not a check box is fitted to its content, at most 400 pixels wide.
void RejillaDatos::anchosIniciales()
{
    if (m_anchosIniciales || m_ajustar || m_columnas.isEmpty() || m_modelo->rowCount() == 0)
        return;
    m_anchosIniciales = true;
    for (int c = 0; c < m_columnas.size(); ++c)
        if (m_columnas.at(c).ancho <= 0 && !m_columnas.at(c).casilla) {
            m_vista->resizeColumnToContents(c);
            if (m_vista->columnWidth(c) > 400)
                m_vista->setColumnWidth(c, 400);
        }
}

void RejillaDatos::setEditable(bool editable)
{
    m_editable = editable;
    if (m_datos)
        m_datos->setEditable(editable);
    // Editable grids start editing on double click, the edit key or any typed key; read-only grids
    // never edit, so typing there reaches the search.
    m_vista->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                            QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
    // The menu depends on editability: Cortar, Pegar and Borrar come and go, and the print entry
    // changes its caption.
    construirMenu();
}

void RejillaDatos::setFiltrosVisibles(bool visibles)
{
    m_filtros->setVisible(visibles);
    // A filter nobody can see does not hide rows.
    m_modelo->setFiltrosActivos(visibles);
    if (visibles)
        static_cast<FilaFiltros *>(m_filtros)->reubicar();
}

bool RejillaDatos::filtrosVisibles() const
{
    // Uses isHidden, not isVisible, so the answer holds even while the grid itself is not on
    // screen.
    return !m_filtros->isHidden();
}

void RejillaDatos::setFiltroColumna(int columna, const QString &texto)
{
    // Setting the box keeps its text and the model in step, since its textChanged signal sets the
    // model's filter; a column with no box sets the model directly.
    if (QLineEdit *caja = static_cast<FilaFiltros *>(m_filtros)->caja(columna))
        caja->setText(texto);
    else
        m_modelo->setFiltroColumna(columna, texto);
}

void RejillaDatos::setDuracionBusqueda(int milisegundos)
{
    m_busqueda.setDuracion(milisegundos);
}

void RejillaDatos::setEstiloFila(std::function<void(int, EstiloFila &)> f)
{
    m_modelo->setEstiloFila(std::move(f));
}

void RejillaDatos::setFiltroFijo(std::function<bool(int)> f)
{
    m_modelo->setFiltroFijo(std::move(f));
}

void RejillaDatos::setAjustarColumnas(bool ajustar)
{
    m_ajustar = ajustar;
    ajustarColumnas();
}

void RejillaDatos::setColorFilasAlternas(const QColor &color)
{
    QPalette p = m_vista->palette();
    p.setColor(QPalette::AlternateBase, color);
    m_vista->setPalette(p);
    // An invalid colour turns alternating row colours off.
    m_vista->setAlternatingRowColors(color.isValid());
}

int RejillaDatos::filaActual() const
{
    const QModelIndex i = m_vista->currentIndex();
    // Dataset row of the current cell, -1 when there is none.
    return i.isValid() ? m_modelo->filaDatos(i.row()) : -1;
}

// Answers false when the dataset row is out of range or filtered out; the column is clamped into
// range.
bool RejillaDatos::irAFila(int filaDatos, int columna)
{
    const int f = m_modelo->filaModelo(filaDatos);
    if (f < 0)
        return false;
    const QModelIndex i = m_modelo->index(f, qBound(0, columna, m_modelo->columnCount() - 1));
    m_vista->setCurrentIndex(i);
    m_vista->scrollTo(i);
    return true;
}

// Row-wise selection gives one index per cell, so rows are counted once, sorted in the order
// shown, then mapped to dataset rows.
QList<int> RejillaDatos::filasSeleccionadas() const
{
    QList<int> filas;
    for (const QModelIndex &i : m_vista->selectionModel()->selectedIndexes())
        if (!filas.contains(i.row()))
            filas << i.row();
    std::sort(filas.begin(), filas.end());
    QList<int> datos;
    for (const int f : filas)
        datos << m_modelo->filaDatos(f);
    return datos;
}

// Builds the table from the given dataset rows using the visible columns in the order shown. Each
// cell is the raw dataset value, or null for a column without a field or a row outside the
// dataset.
TablaExportacion RejillaDatos::tabla(const QList<int> &filasDatos) const
{
    TablaExportacion t;
    t.titulo = tituloImpresion();
    const QHeaderView *h = m_vista->horizontalHeader();
    const QList<int> columnas = columnasVisibles(h);
    for (const int c : columnas) {
        t.titulos << m_modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        t.anchos << h->sectionSize(c);
    }
    for (const int f : filasDatos) {
        QVariantList fila;
        for (const int c : columnas) {
            const int campo = m_modelo->campo(c);
            fila << (m_ds && campo >= 0 && f >= 0 && f < m_ds->count() ? m_ds->valor(f, campo)
                                                                       : QVariant());
        }
        t.filas << fila;
    }
    return t;
}

// Recomputes every footer cell over the rows shown, leaving filtered-out rows aside. Conteo stores
// the shown row count. Suma totals Money, Rate and integer fields; any other type, or a closed or
// missing dataset, leaves the cell empty. The footer repaints only when some column has a footer.
void RejillaDatos::actualizarPie()
{
    const int n = m_columnas.size();
    m_textosPie = QStringList(n, QString());
    m_valoresPie = QList<QVariant>(n);
    bool alguno = false;
    for (int c = 0; c < n; ++c) {
        const ColumnaRejilla &col = m_columnas.at(c);
        switch (col.pie) {
        case ColumnaRejilla::Pie::Ninguno:
            break;
        case ColumnaRejilla::Pie::Texto:
            m_textosPie[c] = col.textoPie;
            alguno = true;
            break;
        case ColumnaRejilla::Pie::Conteo:
            m_valoresPie[c] = qlonglong(m_modelo->rowCount());
            m_textosPie[c] = QString::number(m_modelo->rowCount());
            alguno = true;
            break;
        case ColumnaRejilla::Pie::Suma: {
            alguno = true;
            const int campo = m_modelo->campo(c);
            if (!m_ds || campo < 0 || !m_ds->isOpen())
                break;
            const TipoCampo tipo = m_ds->campos().at(campo).tipo;
            if (tipo == TipoCampo::Dinero) {
                Money suma;
                for (int r = 0; r < m_modelo->rowCount(); ++r) {
                    const QVariant v = m_ds->valor(m_modelo->filaDatos(r), campo);
                    // Null amounts are skipped.
                    if (!v.isNull())
                        suma += v.value<Money>();
                }
                m_valoresPie[c] = QVariant::fromValue(suma);
                m_textosPie[c] = suma.toString();
            } else if (tipo == TipoCampo::Tasa) {
                qint64 suma = 0;
                for (int r = 0; r < m_modelo->rowCount(); ++r)
                    suma += m_ds->valor(m_modelo->filaDatos(r), campo).value<Rate>().units();
                m_valoresPie[c] = QVariant::fromValue(Rate::fromUnits(suma));
                m_textosPie[c] = Rate::fromUnits(suma).toString();
            } else if (tipo == TipoCampo::Entero) {
                qint64 suma = 0;
                for (int r = 0; r < m_modelo->rowCount(); ++r)
                    suma += m_ds->valor(m_modelo->filaDatos(r), campo).toLongLong();
                m_valoresPie[c] = suma;
                m_textosPie[c] = QString::number(suma);
            }
            break;
        }
        }
    }
    if (alguno)
        m_pie->update();
}

QString RejillaDatos::textoPie(int columna) const
{
    return m_textosPie.value(columna);
}

QVariant RejillaDatos::valorPie(int columna) const
{
    return m_valoresPie.value(columna);
}

// Without Ctrl, clicking the only sort column flips its direction, and any other click sorts by
// that column alone, ascending. Example: with keys [A ascending], a Ctrl-click on B gives [A
// ascending, B ascending], and a Ctrl-click on A then gives [A descending, B ascending]. The
// header indicator shows only the first key.
void RejillaDatos::tituloClic(int columna)
{
    QList<ModeloRejilla::Orden> claves = m_modelo->claves();
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        // Ctrl adds the column to the order, or turns its direction.
        auto it = std::find_if(claves.begin(), claves.end(),
                               [columna](const auto &k) { return k.columna == columna; });
        if (it != claves.end())
            it->orden = it->orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            claves.append({columna, Qt::AscendingOrder});
    } else if (claves.size() == 1 && claves.first().columna == columna) {
        claves.first().orden =
            claves.first().orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        claves = {{columna, Qt::AscendingOrder}};
    }
    m_modelo->ordenar(claves);
    QHeaderView *h = m_vista->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(claves.first().columna, claves.first().orden);
}

// m_busqueda joins typed characters into the text to look for, with the clock deciding when to
// start over. The first shown row whose cell in the current column starts with that text, ignoring
// case, becomes current. Check box columns are matched against their raw value. With no match the
// cursor stays where it is.
void RejillaDatos::teclear(const QString &texto)
{
    const QString buscado = m_busqueda.teclear(texto, m_reloj());
    const QModelIndex actual = m_vista->currentIndex();
    const int columna = actual.isValid() ? actual.column() : 0;
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        const QModelIndex i = m_modelo->index(r, columna);
        QString celda = i.data(Qt::DisplayRole).toString();
        if (const auto &cols = m_modelo->columnas(); columna < cols.size() && cols[columna].casilla)
            celda = m_modelo->valor(r, columna).toString();
        if (celda.startsWith(buscado, Qt::CaseInsensitive)) {
            m_vista->setCurrentIndex(i);
            m_vista->scrollTo(i);
            return;
        }
    }
}

// An explicit title wins. Otherwise the first non-empty window title going up from this widget is
// used, stopping at its window.
QString RejillaDatos::tituloImpresion() const
{
    if (!m_tituloImpresion.isEmpty())
        return m_tituloImpresion;
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
        if (w->isWindow())
            break;
    }
    return {};
}

// An explicit name wins; otherwise the nearest ancestor whose class has a default name gives it.
QString RejillaDatos::nombreArchivo() const
{
    if (!m_nombreArchivo.isEmpty())
        return m_nombreArchivo;
    // The window class that holds the grid names the file.
    for (const QObject *o = parent(); o; o = o->parent()) {
        const QString n = Exportador::nombrePorDefecto(claseDe(o));
        if (!n.isEmpty())
            return n;
    }
    return {};
}

// True when any ancestor's class asks for the Spanish filter captions.
bool RejillaDatos::filtrosEnEspanol() const
{
    for (const QObject *o = parent(); o; o = o->parent())
        if (Exportador::filtrosEnEspanol(claseDe(o)))
            return true;
    return false;
}

// --- The popup menu ---------------------------------------------------------

void RejillaDatos::construirMenu()
{
    // The actions are created once, so accion() returns the same objects across rebuilds. Each one
    // calls ejecutar with this grid as origin, which then acts on the grid that has the focus in
    // this grid's window.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_acciones.insert(Accion::Cortar, new QAction(QStringLiteral("Cor&tar"), this));
        m_acciones.insert(Accion::Copiar, new QAction(QStringLiteral("&Copiar"), this));
        m_acciones.insert(Accion::Pegar, new QAction(QStringLiteral("&Pegar"), this));
        m_acciones.insert(Accion::Borrar, new QAction(QStringLiteral("&Borrar"), this));
        m_acciones.insert(Accion::SeleccionarTodo,
                          new QAction(QStringLiteral("Se&lecccionar todo"), this));
        m_acciones.insert(Accion::Imprimir, new QAction(QStringLiteral("&Imprimir"), this));
        m_acciones.insert(Accion::Guardar, new QAction(QStringLiteral("&Guardar selección"), this));
        for (auto it = m_acciones.cbegin(); it != m_acciones.cend(); ++it) {
            const Accion a = it.key();
            connect(it.value(), &QAction::triggered, this, [this, a] { ejecutar(a, this); });
        }
    }
    m_menu->clear();
    // Editable grids call the print entry "Vista preliminar"; both captions open the same preview.
    m_acciones[Accion::Imprimir]->setText(m_editable ? QStringLiteral("&Vista preliminar")
                                                     : QStringLiteral("&Imprimir"));
    if (m_editable)
        m_menu->addAction(m_acciones[Accion::Cortar]);
    m_menu->addAction(m_acciones[Accion::Copiar]);
    if (m_editable) {
        m_menu->addAction(m_acciones[Accion::Pegar]);
        m_menu->addAction(m_acciones[Accion::Borrar]);
    }
    m_menu->addAction(m_acciones[Accion::SeleccionarTodo]);
    m_menu->addSeparator();
    m_menu->addAction(m_acciones[Accion::Imprimir]);
    m_menu->addAction(m_acciones[Accion::Guardar]);
}

QAction *RejillaDatos::accion(Accion a) const
{
    return m_acciones.value(a);
}

// Walks up from the window's focus widget and returns the first RejillaDatos met. Gives null when
// w is null or the focus is not inside a grid.
RejillaDatos *RejillaDatos::enFoco(QWidget *w)
{
    if (!w)
        return nullptr;
    // The window is the child window when there is one: its active control stays
    // its own while another window has the focus.
    QWidget *ventana = VentanasHijas::subventana(w);
    if (!ventana)
        ventana = w->window();
    for (QWidget *f = ventana->focusWidget(); f && f != ventana; f = f->parentWidget())
        if (auto *r = qobject_cast<RejillaDatos *>(f))
            return r;
    return nullptr;
}

void RejillaDatos::ejecutar(Accion a, QWidget *origen)
{
    // Acts on the grid with the focus, which need not be the grid whose menu was used.
    RejillaDatos *r = enFoco(origen);
    if (!r)
        return;
    switch (a) {
    case Accion::Cortar:
        r->cortar();
        break;
    case Accion::Copiar:
        r->copiar();
        break;
    case Accion::Pegar:
        r->pegar();
        break;
    case Accion::Borrar:
        r->borrarSeleccion();
        break;
    case Accion::SeleccionarTodo:
        r->seleccionarTodo();
        break;
    case Accion::Imprimir:
        r->imprimir();
        break;
    case Accion::Guardar:
        r->guardarSeleccion();
        break;
    }
}

void RejillaDatos::copiar()
{
    if (!m_permiteCopiar)
        return;
    // The selected cells row by row, or the current cell.
    QModelIndexList indices = m_vista->selectionModel()->selectedIndexes();
    if (indices.isEmpty() && m_vista->currentIndex().isValid())
        indices << m_vista->currentIndex();
    if (indices.isEmpty())
        return;
    // Cells are keyed by visual position, so the copy follows the column order on screen; cells of
    // hidden columns are dropped.
    const QList<int> orden = columnasVisibles(m_vista->horizontalHeader());
    QMap<int, QMap<int, QVariant>> celdas; // row -> visual position -> value
    for (const QModelIndex &i : indices) {
        const int pos = int(orden.indexOf(i.column()));
        if (pos < 0)
            continue;
        celdas[i.row()][pos] = m_modelo->valor(i.row(), i.column());
    }
    TablaExportacion t;
    QStringList lineas;
    int maxCol = 0;
    // The width is the furthest position used in any row, and gaps become empty cells. Example:
    // selecting positions 0 and 2 gives three columns, the middle one empty.
    for (const auto &fila : celdas)
        maxCol = qMax(maxCol, fila.lastKey() + 1);
    for (int p = 0; p < maxCol; ++p)
        t.titulos << m_modelo->headerData(orden.at(p), Qt::Horizontal, Qt::DisplayRole).toString();
    for (const auto &fila : celdas) {
        QVariantList valores;
        QStringList textos;
        for (int p = 0; p < maxCol; ++p) {
            valores << fila.value(p);
            textos << Exportador::textoCelda(fila.value(p));
        }
        t.filas << valores;
        lineas << textos.join(u'\t');
    }
    // The plain text is tab-separated with lines joined by CRLF; the clipboard takes ownership of
    // the mime data.
    auto *mime = new QMimeData;
    mime->setText(lineas.join(QStringLiteral("\r\n")));
    // The CSV and HTML forms without the title line a file would carry.
    QString csv = Exportador::texto(t, FormatoExportacion::Csv);
    csv = csv.mid(csv.indexOf(QStringLiteral("\r\n")) + 2);
    mime->setData(QStringLiteral("text/csv"), csv.toUtf8());
    mime->setHtml(Exportador::texto(t, FormatoExportacion::Html));
    QApplication::clipboard()->setMimeData(mime);
}

void RejillaDatos::cortar()
{
    // Cutting needs both editing and copying allowed. It copies first, then clears each editable
    // selected cell: money fields get a default Money, other fields empty text.
    if (!m_editable || !m_permiteCopiar)
        return;
    copiar();
    QModelIndexList indices = m_vista->selectionModel()->selectedIndexes();
    if (indices.isEmpty() && m_vista->currentIndex().isValid())
        indices << m_vista->currentIndex();
    for (const QModelIndex &i : indices) {
        if (!(m_modelo->flags(i) & Qt::ItemIsEditable))
            continue;
        const int campo = m_modelo->campo(i.column());
        if (m_ds && campo >= 0 && m_ds->campos().at(campo).tipo == TipoCampo::Dinero)
            m_modelo->setData(i, QVariant::fromValue(Money()), Qt::EditRole);
        else
            m_modelo->setData(i, QString(), Qt::EditRole);
    }
}

void RejillaDatos::pegar()
{
    if (!m_editable)
        return;
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime)
        return;
    // A custom paste handler, when set, replaces the built-in paste entirely.
    if (alPegar) {
        alPegar(*this, *mime);
        return;
    }
    // Pastes the text as a block from the current cell, following the visible column order. Rows
    // past the last and positions past the last visible column are dropped, and cells that cannot
    // be edited are skipped. Example: two lines of three values pasted at row 5, visual position
    // 1, fill rows 5 and 6 at positions 1 to 3.
    const QModelIndex inicio = m_vista->currentIndex();
    if (!inicio.isValid())
        return;
    const QList<int> orden = columnasVisibles(m_vista->horizontalHeader());
    const int pos0 = int(orden.indexOf(inicio.column()));
    QString texto = mime->text();
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without this, a trailing newline would add an empty last line.
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    const QStringList lineas = texto.split(u'\n');
    for (int l = 0; l < lineas.size(); ++l) {
        const int fila = inicio.row() + l;
        if (fila >= m_modelo->rowCount())
            break;
        const QStringList celdas = lineas.at(l).split(u'\t');
        for (int k = 0; k < celdas.size() && pos0 + k < orden.size(); ++k) {
            const QModelIndex i = m_modelo->index(fila, orden.at(pos0 + k));
            if (m_modelo->flags(i) & Qt::ItemIsEditable)
                m_modelo->setData(i, celdas.at(k), Qt::EditRole);
        }
    }
}

// Deletes the selected rows, or the current row, from the dataset highest first, so each deletion
// leaves the rows still to delete in place.
void RejillaDatos::borrarSeleccion()
{
    if (!m_editable || !m_ds)
        return;
    QList<int> filas = filasSeleccionadas();
    if (filas.isEmpty() && filaActual() >= 0)
        filas << filaActual();
    std::sort(filas.begin(), filas.end(), std::greater<int>());
    for (const int f : filas)
        if (f >= 0)
            m_ds->borrar(f);
}

void RejillaDatos::seleccionarTodo()
{
    if (!m_permiteSeleccionarTodo)
        return;
    // All rows means the ones not fetched yet too.
    if (m_ds && m_ds->isOpen())
        m_ds->fetchAll();
    m_vista->selectAll();
}

// One presenter shared by all grids, returned by reference so it can be replaced. The default
// opens Qt's print preview on a high-resolution printer and paints through the snapshot on each
// refresh.
std::function<void(ImpresionRejilla &, QWidget *)> &RejillaDatos::presentadorVistaPrevia()
{
    static std::function<void(ImpresionRejilla &, QWidget *)> presentador =
        [](ImpresionRejilla &impresion, QWidget *padre) {
            QPrinter impresora(QPrinter::HighResolution);
            QPrintPreviewDialog vista(&impresora, padre);
            vista.setWindowTitle(QStringLiteral("Vista preliminar"));
            QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                             [&impresion](QPrinter *p) { impresion.imprimir(p); });
            vista.exec();
        };
    return presentador;
}

void RejillaDatos::imprimir()
{
    // The snapshot is taken before the preview opens; the preview repaints from it, not from the
    // live grid.
    ImpresionRejilla impresion(*this);
    presentadorVistaPrevia()(impresion, this);
}

// Answers false only when the dialog is cancelled; a write failure is shown to the user and still
// answers true.
bool RejillaDatos::guardarSeleccion()
{
    const bool espanol = filtrosEnEspanol();
    const QString elegido = Mensajes::actual().archivoGuardar(
        QStringLiteral("Guardar selección"), nombreArchivo(), Exportador::filtroDialogo(espanol));
    if (elegido.isEmpty())
        return false;
    std::optional<FormatoExportacion> formato;
    // When the message service can tell which filter was chosen, that filter decides the format.
    if (const auto *e = dynamic_cast<const EleccionFiltro *>(&Mensajes::actual()))
        formato = Exportador::formatoDeFiltro(e->filtroElegido());
    if (!formato) {
        // A service that cannot tell the filter: the extension typed says it.
        const QString ext = QFileInfo(elegido).suffix().toLower();
        formato = FormatoExportacion::Texto;
        for (int i = 1; i <= 5; ++i)
            if (Exportador::extension(FormatoExportacion(i)) == ext)
                formato = FormatoExportacion(i);
        if (ext == QLatin1String("html"))
            formato = FormatoExportacion::Html;
    }
    // Exports the selected rows, or the current row when nothing is selected.
    QList<int> filas = filasSeleccionadas();
    if (filas.isEmpty() && filaActual() >= 0)
        filas << filaActual();
    try {
        // The file name gets the format's extension added when it does not end with it already.
        exportar(filas, *formato, Exportador::completarNombre(elegido, *formato));
    } catch (const std::runtime_error &e) {
        mostrar_error(QString::fromUtf8(e.what()));
    }
    return true;
}

void RejillaDatos::exportar(const QList<int> &filasDatos, FormatoExportacion formato,
                            const QString &ruta)
{
    Exportador::guardar(tabla(filasDatos), formato, ruta);
}
