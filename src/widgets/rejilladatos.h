#pragma once

#include "data/clientdataset.h"
#include "widgets/busquedaincremental.h"
#include "widgets/exportador.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>
#include <optional>

class DataSetModel;
class ImpresionRejilla;
class QAction;
class QMenu;
class QMimeData;
class QTableView;

// How one row is painted (every cell of it), decided by the window from the row's
// values: font colour, background, font size and weight.
struct EstiloFila
{
    QColor letra;
    QColor fondo;
    int tamano = 0; // points; 0 keeps the column's
    std::optional<bool> negrita;
};

// One column of a grid, by the dataset's field name.
struct ColumnaRejilla
{
    enum class Pie
    {
        Ninguno,
        Suma,
        Conteo,
        Texto
    };

    QString campo;
    QString titulo;              // empty: the dataset's caption
    int ancho = 0;               // pixels; 0: as wide as its title and first rows
    bool casilla = false;        // "S" shows a marked box, "N" a clear one
    bool tituloVertical = false; // title written bottom to top
    QString familia;             // font family; empty: the grid's
    bool negrita = false;
    Pie pie = Pie::Ninguno; // footer: the sum or count of the rows shown, or a text
    QString textoPie;
};

// Between the dataset's model and the grid: sorting by one or several columns,
// the filter row and a fixed filter, the row painting and the check boxes. Acts on
// the rows already loaded; "Buscar" is what asks the database.
class ModeloRejilla : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    struct Orden
    {
        int columna;
        Qt::SortOrder orden;
    };

    explicit ModeloRejilla(QObject *parent = nullptr);

    void setModeloDatos(DataSetModel *m);
    DataSetModel *modeloDatos() const { return m_datos; }
    ClientDataSet *dataset() const;
    void setColumnas(const QList<ColumnaRejilla> &c) { m_columnas = c; }
    const QList<ColumnaRejilla> &columnas() const { return m_columnas; }

    // Sorting keys, the first one leading.
    void ordenar(const QList<Orden> &claves);
    const QList<Orden> &claves() const { return m_claves; }
    // Text of the filter row for a column: the rows whose cell contains it, in any
    // case, stay.
    void setFiltroColumna(int columna, const QString &texto);
    QString filtroColumna(int columna) const { return m_filtros.value(columna); }
    void setFiltrosActivos(bool activos);
    // A condition every row shown must meet (dataset row), whatever the filter row.
    void setFiltroFijo(std::function<bool(int fila)> f);
    void setEstiloFila(std::function<void(int fila, EstiloFila &)> f);

    // The dataset row of a row of this model, and back (-1 when filtered out).
    int filaDatos(int fila) const;
    int filaModelo(int filaDatos) const;
    // The raw value of a cell (Money, Rate, dates... as the dataset keeps them).
    QVariant valor(int fila, int columna) const;
    int campo(int columna) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    bool lessThan(const QModelIndex &a, const QModelIndex &b) const override;
    bool filterAcceptsRow(int fila, const QModelIndex &padre) const override;

private:
    int comparar(const QVariant &a, const QVariant &b) const;
    const ColumnaRejilla *columna(int c) const;

    DataSetModel *m_datos = nullptr;
    QList<ColumnaRejilla> m_columnas;
    QList<Orden> m_claves;
    QHash<int, QString> m_filtros;
    bool m_filtrosActivos = false;
    std::function<bool(int)> m_filtroFijo;
    std::function<void(int, EstiloFila &)> m_estilo;
};

// The data grid every window uses: a table over a client dataset with title-click
// sorting (Ctrl adds a column to the order), a filter row, footers with sums,
// type-ahead search in the current column, rows fetched in packets as the user
// scrolls, and the popup menu "&Copiar", "Se&lecccionar todo", "&Imprimir" (or
// "&Vista preliminar"), "&Guardar selección" (plus "Cor&tar", "&Pegar", "&Borrar"
// in editable grids). The menu acts on the grid that holds the window's focus.
class RejillaDatos : public QWidget
{
    Q_OBJECT
public:
    enum class Accion
    {
        Cortar,
        Copiar,
        Pegar,
        Borrar,
        SeleccionarTodo,
        Imprimir,
        Guardar
    };

    explicit RejillaDatos(QWidget *parent = nullptr);
    ~RejillaDatos() override;

    void setDataset(ClientDataSet *ds);
    ClientDataSet *dataset() const;
    // Columns shown, left to right; none given shows every field.
    void setColumnas(const QList<ColumnaRejilla> &columnas);
    QTableView *vista() const;
    ModeloRejilla *modelo() const { return m_modelo; }
    DataSetModel *modeloDatos() const { return m_datos; }

    // Editable grids write through the dataset and carry the cut, paste and delete
    // items; their print item reads "&Vista preliminar".
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    void setPermiteCopiar(bool si) { m_permiteCopiar = si; }
    void setPermiteSeleccionarTodo(bool si) { m_permiteSeleccionarTodo = si; }
    // The filter row ("Habilitar filtros").
    void setFiltrosVisibles(bool visibles);
    bool filtrosVisibles() const;
    void setFiltroColumna(int columna, const QString &texto);
    void setDuracionBusqueda(int milisegundos);
    int duracionBusqueda() const { return m_busqueda.duracion(); }
    void setEstiloFila(std::function<void(int fila, EstiloFila &)> f);
    void setFiltroFijo(std::function<bool(int fila)> f);
    // Columns without a width of their own share what the grid's width leaves.
    void setAjustarColumnas(bool ajustar);
    // Every other row painted in this colour (silver in the charts of accounts).
    void setColorFilasAlternas(const QColor &color);
    // The clock of the type-ahead, in milliseconds; a monotonic one by default.
    void setReloj(std::function<qint64()> reloj) { m_reloj = std::move(reloj); }

    // The dataset row of the current row, -1 when there is none.
    int filaActual() const;
    // Makes a dataset row current (on `columna` of the grid); false when it is not
    // shown.
    bool irAFila(int filaDatos, int columna = 0);
    // Dataset rows selected, in the grid's order.
    QList<int> filasSeleccionadas() const;
    // The visible columns (in their order on screen) and the given rows.
    TablaExportacion tabla(const QList<int> &filasDatos) const;
    // Footer of a column: its text and, for a sum, its value (Money or qint64).
    QString textoPie(int columna) const;
    QVariant valorPie(int columna) const;

    // Title of the print and name proposed by "&Guardar selección" (by default the
    // one of the window class that holds the grid).
    void setTituloImpresion(const QString &t) { m_tituloImpresion = t; }
    QString tituloImpresion() const;
    void setNombreArchivo(const QString &n) { m_nombreArchivo = n; }
    QString nombreArchivo() const;
    bool filtrosEnEspanol() const;

    // The popup menu's items, acting on this grid.
    void copiar();
    void cortar();
    void pegar();
    void borrarSeleccion();
    void seleccionarTodo();
    void imprimir();
    // Asks for a file and writes the selected rows (the current one when none is
    // selected); false when the user cancelled.
    bool guardarSeleccion();
    // Writes the given rows in a format without asking.
    void exportar(const QList<int> &filasDatos, FormatoExportacion formato, const QString &ruta);

    QMenu *menu() const { return m_menu; }
    QAction *accion(Accion a) const;
    // The grid that holds the focus of the window around `w`, or null.
    static RejillaDatos *enFoco(QWidget *w);
    // What the popup menu does: the item acts on the grid holding the focus of the
    // window of `origen`, and does nothing when the focus is elsewhere.
    static void ejecutar(Accion a, QWidget *origen);

    // Pasting in an editable grid: the window decides what a paste means there;
    // without it, tab-separated text fills the cells from the current one.
    std::function<void(RejillaDatos &, const QMimeData &)> alPegar;
    // How the print preview is shown (a real dialog by default; tests replace it).
    static std::function<void(ImpresionRejilla &, QWidget *padre)> &presentadorVistaPrevia();

    // Type-ahead: moves to the first loaded row whose cell of the current column
    // starts with the text typed so far.
    void teclear(const QString &texto);

signals:
    // Double-click on a row (the window decides: modify or answer).
    void dobleClic();
    void filaCambiada();

private:
    void construirMenu();
    void actualizarPie();
    void ajustarColumnas();
    // Columns without a width of their own take their first rows' once.
    void anchosIniciales();
    void tituloClic(int columna);

    ClientDataSet *m_ds = nullptr;
    DataSetModel *m_datos = nullptr;
    ModeloRejilla *m_modelo = nullptr;
    QTableView *m_vista = nullptr;
    QWidget *m_filtros = nullptr;
    QWidget *m_pie = nullptr;
    QMenu *m_menu = nullptr;
    QHash<Accion, QAction *> m_acciones;
    QList<ColumnaRejilla> m_columnas;
    QList<QVariant> m_valoresPie;
    QStringList m_textosPie;
    BusquedaIncremental m_busqueda;
    std::function<qint64()> m_reloj;
    bool m_editable = false;
    bool m_permiteCopiar = true;
    bool m_permiteSeleccionarTodo = true;
    bool m_ajustar = false;
    bool m_anchosIniciales = false;
    QString m_tituloImpresion;
    QByteArray m_estadoCabecera;
    int m_columnasEstado = -1;
    QString m_nombreArchivo;

    friend class PieRejilla;
    friend class FilaFiltros;
};
