/*
 * An editable reference list window: a grid over a dataset, a navigator with move, insert and
 * delete buttons, and a row of buttons that the caller adds together with their keys. The caller
 * must call iniciar after construction. It takes the configuration (title, source, columns, code
 * column, values for new rows), installs the cell editor and opens the dataset. Rows that were
 * inserted but still have no code are dropped when the user leaves them, before an insert and
 * before a save. grabar checks the access right, applies the pending changes and closes the
 * window, while salir only closes it.
 */
#include "catalogs/listareferencia.h"

#include "data/datasetmodel.h"
#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "widgets/navegadorrejilla.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");
// The right that grabar checks against kModulo before it applies anything.
constexpr int kDerechoGrabar = 10;

} // namespace

// Cell editor of the list: as long as the column allows, and reachable so that F2
// can keep what is being typed.
class DelegadoLista : public QStyledItemDelegate
{
public:
    // The list is both the Qt parent and the source of field sizes, so the delegate lives exactly
    // as long as the list.
    DelegadoLista(ListaReferencia *lista) : QStyledItemDelegate(lista), m_lista(lista) {}

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &o,
                          const QModelIndex &i) const override
    {
        // Only line edits get a limit, and only when the column maps to a known field with a
        // positive tamano; for example, a field of size 3 stops typing at 3 characters.
        QWidget *e = QStyledItemDelegate::createEditor(padre, o, i);
        if (auto *l = qobject_cast<QLineEdit *>(e)) {
            const int campo = m_lista->DBGridEh1->modelo()->campo(i.column());
            const ClientDataSet *ds = m_lista->datos();
            if (campo >= 0 && campo < ds->campos().size() && ds->campos().at(campo).tamano > 0)
                l->setMaxLength(ds->campos().at(campo).tamano);
        }
        // A QPointer becomes null if Qt destroys the editor, so terminar never touches a deleted
        // widget; it is mutable because createEditor is const.
        m_editor = e;
        return e;
    }

    void terminar()
    {
        if (!m_editor)
            return;
        QWidget *e = m_editor;
        // Cleared before the signals, so a second call made while they run finds no editor and
        // does nothing.
        m_editor = nullptr;
        // commitData comes first, so the typed text reaches the model before the editor is closed.
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }

private:
    ListaReferencia *m_lista;
    mutable QPointer<QWidget> m_editor;
};

ListaReferencia::ListaReferencia(QWidget *parent) : QWidget(parent)
{
    m_datos = new ClientDataSet(this);
    m_datos->setConexion(Tfdm::kKelvara);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    DBGridEh1 = new RejillaDatos(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    raiz->addWidget(DBGridEh1, 1);

    // The navigator: first, prior, next, last, insert and delete.
    auto *navegador = new QHBoxLayout;
    NavegadorRejilla::agregarMovimientos(this, navegador, DBGridEh1);
    NavegadorRejilla::boton(this, navegador, QStyle::SP_FileDialogNewFolder,
                            QStringLiteral("Insertar"), [this] { insertar(); });
    NavegadorRejilla::boton(this, navegador, QStyle::SP_DialogDiscardButton,
                            QStringLiteral("Borrar"), [this] { borrarFila(); });
    navegador->addStretch();
    raiz->addLayout(navegador);

    m_botones = new QHBoxLayout;
    m_botones->addStretch();
    raiz->addLayout(m_botones);

    // Application-wide, so eventFilter also sees key events from the grid's editor and the
    // buttons, not only from this widget.
    qApp->installEventFilter(this);
}

ListaReferencia::~ListaReferencia() = default;

void ListaReferencia::iniciar(const ConfiguracionLista &c)
{
    m_config = c;
    setWindowTitle(c.titulo);
    m_datos->setObjectName(c.nombreDatos);
    // Without a source, the dataset gets no command text or table from the configuration.
    if (c.fuente) {
        m_datos->setCommandText(c.fuente->commandText());
        m_datos->setTabla(c.fuente->tabla());
    }
    DBGridEh1->setDataset(m_datos);
    DBGridEh1->setColumnas(c.columnas);

    // Edited in place; the popup menu stays the one of a read-only grid.
    QTableView *v = DBGridEh1->vista();
    DBGridEh1->modeloDatos()->setEditable(true);
    // AnyKeyPressed starts editing as soon as the user types in a cell.
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    m_delegado = new DelegadoLista(this);
    v->setItemDelegate(m_delegado);
    connect(v, &QTableView::clicked, this, &ListaReferencia::alternarCasilla);
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &actual, const QModelIndex &anterior) {
                // Ignores the first selection, when there is no previous index, and moves between
                // columns of the same row.
                if (!anterior.isValid() || actual.row() == anterior.row())
                    return;
                // Once the model has settled: the row left behind, when new and
                // without code, is dropped.
                QTimer::singleShot(0, this, [this] { descartarSinCodigo(filaActual()); });
            });
    v->installEventFilter(this);
    pintarSeleccion(false);

    if (fdm) {
        fdm->ConfigurarProviders(this);
        DBGridEh1->setDuracionBusqueda(fdm->duracion_busqueda);
    }
    try {
        m_datos->open();
    } catch (const DbError &) {
        // Reported by the dataset's handler; the list stays empty.
        if (!m_datos->alFallar)
            throw;
    }
    DBGridEh1->irAFila(0, 0);
}

QPushButton *ListaReferencia::agregarBoton(const QString &nombre, const QString &texto, int tecla,
                                           std::function<void()> accion)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    m_botones->addWidget(b);
    connect(b, &QPushButton::clicked, this, std::move(accion));
    // A key of 0 means the button gets no shortcut.
    if (tecla)
        m_teclas.insert(tecla, b);
    return b;
}

void ListaReferencia::terminarEdicion()
{
    if (m_delegado)
        m_delegado->terminar();
}

void ListaReferencia::descartarSinCodigo(int salvo)
{
    if (!m_datos->isOpen())
        return;
    // Walks backwards, so deleting a row does not shift the rows still to be checked; with empty
    // new rows 3 and 5, row 5 goes first and row 3 keeps its index.
    for (int f = m_datos->count() - 1; f >= 0; --f)
        if (f != salvo && m_datos->estado(f) == ClientDataSet::Estado::Insertado &&
            m_datos->texto(f, m_config.columnaCodigo).trimmed().isEmpty())
            m_datos->borrar(f);
}

void ListaReferencia::insertar()
{
    if (!m_datos->isOpen())
        return;
    // The open editor is committed first, so a code still being typed counts in the emptiness
    // check.
    terminarEdicion();
    // -1 matches no row, so every new row without code is dropped.
    descartarSinCodigo(-1);
    // The rest of the list first, so the new row stays the last one.
    m_datos->fetchAll();
    const int f = m_datos->agregar();
    for (auto it = m_config.valoresNuevos.cbegin(); it != m_config.valoresNuevos.cend(); ++it)
        m_datos->fijar(f, it.key(), it.value());
    DBGridEh1->irAFila(f, 0);
    DBGridEh1->vista()->setFocus();
}

void ListaReferencia::borrarFila()
{
    terminarEdicion();
    const int f = filaActual();
    if (f >= 0)
        m_datos->borrar(f);
}

void ListaReferencia::alternarCasilla(const QModelIndex &i)
{
    const QList<ColumnaRejilla> &cols = DBGridEh1->modelo()->columnas();
    if (!i.isValid() || i.column() >= cols.size() || !cols.at(i.column()).casilla)
        return;
    // Maps the view row to a dataset row; a negative value means no data row is there.
    const int fila = DBGridEh1->modelo()->filaDatos(i.row());
    if (fila < 0)
        return;
    const QString campo = cols.at(i.column()).campo;
    // Any value other than "S", including an empty one, becomes "S"; only "S" becomes "N".
    m_datos->fijar(fila, campo,
                   m_datos->texto(fila, campo) == u"S" ? QStringLiteral("N") : QStringLiteral("S"));
}

void ListaReferencia::grabar()
{
    terminarEdicion();
    // The right is checked only when fdm exists.
    if (fdm && !fdm->valide_acceso(kModulo, kDerechoGrabar)) {
        mostrar_informacion(kAccesoNegado);
        return;
    }
    descartarSinCodigo(-1);
    // A refusal is reported by the dataset's handler; the window closes all the same.
    if (m_datos->isOpen() && m_datos->hayCambios())
        m_datos->aplicar();
    cerrar();
}

void ListaReferencia::salir()
{
    cerrar();
}

void ListaReferencia::cerrar()
{
    VentanasHijas::cerrar(this);
}

void ListaReferencia::pintarSeleccion(bool conFoco)
{
    QTableView *v = DBGridEh1->vista();
    QPalette p = v->palette();
    // Both colour groups are set, so the colours stay the same when the window loses activation.
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Highlight, conFoco ? QColor(Qt::blue) : QColor(Qt::gray));
        p.setColor(grupo, QPalette::HighlightedText,
                   conFoco ? QColor(Qt::yellow) : QColor(Qt::white));
    }
    v->setPalette(p);
}

bool ListaReferencia::eventFilter(QObject *o, QEvent *e)
{
    // Only focus changes of the grid view repaint the selection; the event still goes on to the
    // key filter.
    if (o == DBGridEh1->vista() && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        pintarSeleccion(e->type() == QEvent::FocusIn);
    return TeclasVentana::filtrar(this, o, e, [this](QKeyEvent *k, bool ejecutar) {
        // A key is looked up only when no modifier is held; value() gives nullptr for a key that
        // has no button.
        return TeclasVentana::modificadores(k) == Qt::NoModifier &&
               TeclasVentana::pulsar(m_teclas.value(k->key()), ejecutar);
    });
}

void ListaReferencia::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // exchange returns the previous flag, so the window is centred only on its first show and
    // keeps its place on later ones.
    if (!std::exchange(m_colocada, true))
        VentanasHijas::colocarCentrada(this, kTamano);
}

void ListaReferencia::closeEvent(QCloseEvent *e)
{
    // The open editor is committed before the dataset closes, so the dataset is never closed under
    // an open cell editor.
    terminarEdicion();
    m_datos->close();
    e->accept();
}
