/*
 * Generic editable catalogue window: one or more levels, each a dataset with its own grid, where a
 * level can be nested under a master level through a link field. Each level mirrors its dataset's
 * rows in originales, vistos and enlaces from the dataset's signals, which lets it normalise field
 * edits, carry nested rows when a master's code changes, and delete them with their master. Moving
 * off a row posts it in memory, and grabar posts, checks the right and applies every dataset in
 * one call; salir and closing drop whatever was not applied. m_moviendo marks the moves the window
 * makes itself, so cursorMovido does not post during them.
 */
#include "catalogs/ventanacatalogo.h"

#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "widgets/navegadorrejilla.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Two nulls are equal and a null never equals a non-null; otherwise the values are compared as
// QVariants and then as text, so 5 and "5" count as the same.
bool mismoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

// A number 0 is not empty, because its text is "0".
bool vacio(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty();
}

// The configured window colour: a decimal number in the Windows order (0x00BBGGRR).
QColor colorVentana()
{
    // Without fdm, or with a colour that is not a non-negative integer, the colour is invalid and
    // the panel paints in a single colour.
    if (!fdm)
        return {};
    bool ok = false;
    const qlonglong n = fdm->color_ventana.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return {};
    // For example, 255 gives red 255, green 0 and blue 0, and 65280 gives pure green.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The bottom panel: a gradient from the window's face towards the configured colour.
class PanelBotones : public QWidget
{
public:
    explicit PanelBotones(QWidget *padre) : QWidget(padre), m_fin(colorVentana()) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor cara = palette().color(QPalette::Window);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, cara);
        // An invalid end colour falls back to the face colour, which makes the fill uniform.
        g.setColorAt(1, m_fin.isValid() ? m_fin : cara);
        p.fillRect(rect(), g);
    }

private:
    QColor m_fin;
};

// The cell editors of a catalogue grid: a text box as long as the field (with the
// characters the column allows) or a drop-down of the column's values. Each editor
// is named for assistive tools after its column's title.
class DelegadoCatalogo : public QStyledItemDelegate
{
public:
    // The keys of ediciones must be upper-case field names, because campo() upper-cases the
    // column's field before the lookup.
    DelegadoCatalogo(RejillaDatos *r, QHash<QString, EdicionColumna> ediciones)
        : QStyledItemDelegate(r), m_rejilla(r), m_ediciones(std::move(ediciones))
    {
    }

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                          const QModelIndex &i) const override
    {
        const QString titulo =
            i.model()->headerData(i.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        const EdicionColumna ed = m_ediciones.value(campo(i));
        // A column with options gets a drop-down; the pattern and the field length apply only to
        // text boxes.
        if (!ed.opciones.isEmpty()) {
            auto *c = new QComboBox(padre);
            for (const QVariant &v : ed.opciones)
                c->addItem(v.toString(), v);
            c->setAccessibleName(titulo);
            return c;
        }
        auto *e = new QLineEdit(padre);
        e->setFrame(false);
        e->setAccessibleName(titulo);
        if (const int t = tamano(i); t > 0)
            e->setMaxLength(t);
        // An empty or invalid pattern installs no validator.
        if (!ed.patron.pattern().isEmpty() && ed.patron.isValid())
            e->setValidator(new QRegularExpressionValidator(ed.patron, e));
        return e;
    }

    void setEditorData(QWidget *w, const QModelIndex &i) const override
    {
        const QVariant v = i.data(Qt::EditRole);
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            int k = c->findData(v);
            // A stored value that is not among the options is added as an extra entry, so it shows
            // and is not replaced by the first option; a null leaves no selection at all.
            if (k < 0 && !v.isNull()) {
                c->addItem(v.toString(), v);
                k = c->count() - 1;
            }
            c->setCurrentIndex(k);
            return;
        }
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(v.toString());
    }

    void setModelData(QWidget *w, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        QVariant nuevo;
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // With nothing selected, the cell keeps its value.
            if (c->currentIndex() < 0)
                return;
            nuevo = c->currentData();
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            nuevo = e->text();
        } else {
            return;
        }
        // Leaving a cell untouched does not make its row a changed one.
        const QVariant actual = i.data(Qt::EditRole);
        // For example, a null cell whose box is left empty sets nothing, so the row stays
        // SinCambio and posting skips it.
        if (mismoValor(actual, nuevo) || (actual.isNull() && nuevo.toString().isEmpty()))
            return;
        m->setData(i, nuevo, Qt::EditRole);
    }

private:
    QString campo(const QModelIndex &i) const
    {
        const auto &cols = m_rejilla->modelo()->columnas();
        // Columns beyond the configured list have no field, so they get no options, no pattern and
        // no length.
        return i.column() < cols.size() ? cols.at(i.column()).campo.toUpper() : QString();
    }

    int tamano(const QModelIndex &i) const
    {
        ClientDataSet *ds = m_rejilla->dataset();
        const int c = ds ? ds->indiceCampo(campo(i)) : -1;
        // A field missing from the dataset, or one that is not text, has no length limit.
        if (c < 0 || ds->campos().at(c).tipo != TipoCampo::Texto)
            return 0;
        return ds->campos().at(c).tamano;
    }

    RejillaDatos *m_rejilla;
    QHash<QString, EdicionColumna> m_ediciones;
};

} // namespace

// The stretch goes in before any button, so agregarBoton's buttons line up on the right;
// subclasses fill m_cuerpo through cuerpo().
VentanaCatalogo::VentanaCatalogo(QWidget *parent) : QWidget(parent)
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    m_cuerpo = new QVBoxLayout;
    raiz->addLayout(m_cuerpo, 1);
    m_panel = new PanelBotones(this);
    m_botones = new QHBoxLayout(m_panel);
    m_botones->setContentsMargins(6, 4, 6, 4);
    m_botones->addStretch();
    raiz->addWidget(m_panel);
    // The window's keys come before any control's, an open cell editor's included.
    qApp->installEventFilter(this);
}

VentanaCatalogo::~VentanaCatalogo() = default;

void VentanaCatalogo::tomarModoSeleccion()
{
    // The flag is taken and reset in one step, so only the window built right after it was set
    // sees selection mode.
    if (fdm)
        m_seleccion = std::exchange(fdm->modo_seleccion, false);
}

int VentanaCatalogo::agregarNivel(const NivelCatalogo &def)
{
    // Levels are numbered in the order they are added; only a level added earlier can act as a
    // master and record n in its detalles.
    const int n = int(m_niveles.size());
    Nivel nivel;
    nivel.def = def;
    // The code and link fields are upper-cased to match dataset field names such as those the
    // delegate looks up.
    nivel.def.campoCodigo = def.campoCodigo.toUpper();
    nivel.def.campoEnlace = def.campoEnlace.toUpper();
    auto *r = new RejillaDatos(this);
    r->setAccessibleName(def.titulo);
    r->vista()->setAccessibleName(def.titulo);
    nivel.rejilla = r;
    m_niveles.append(nivel);
    if (def.maestro >= 0 && def.maestro < n)
        m_niveles[def.maestro].detalles << n;
    // The rows are followed before the grid's model sees them, so a deletion or an
    // insertion is known here when the grid moves its cursor because of it.
    conectar(n);
    r->setDataset(def.datos);
    r->setColumnas(def.columnas);
    r->setEditable(true);
    r->setAjustarColumnas(true);
    if (fdm)
        r->setDuracionBusqueda(fdm->duracion_busqueda);
    r->vista()->setItemDelegate(new DelegadoCatalogo(r, def.ediciones));
    // Nested levels, and levels with their own filter, show only the data rows that detalleVisible
    // accepts.
    if (def.maestro >= 0 || def.filtro)
        r->setFiltroFijo([this, n](int fila) { return detalleVisible(n, fila); });
    // This is the grid's signal for cursor moves; the dataset's signal of the same name, in
    // conectar, reports changed values instead.
    connect(r, &RejillaDatos::filaCambiada, this, [this, n] { cursorMovido(n); });
    connect(r->vista(), &QTableView::clicked, this,
            [this, n](const QModelIndex &i) { alternarCasilla(n, i); });
    return n;
}

void VentanaCatalogo::conectar(int n)
{
    ClientDataSet *ds = m_niveles[n].def.datos;
    // A reset dataset has its mirrors rebuilt from scratch.
    connect(ds, &ClientDataSet::reiniciado, this, [this, n] { reconstruir(n); });
    connect(ds, &ClientDataSet::filasAgregadas, this,
            [this, n](int desde, int hasta) { filasAgregadas(n, desde, hasta); });
    connect(ds, &ClientDataSet::filaBorrada, this, [this, n](int fila) { filaBorrada(n, fila); });
    connect(ds, &ClientDataSet::filaCambiada, this, [this, n](int fila) { filaCambiada(n, fila); });
}

ClientDataSet *VentanaCatalogo::crearDatos(const QString &nombre, const QString &sql,
                                           const QString &tabla)
{
    auto *ds = new ClientDataSet(this);
    ds->setObjectName(nombre);
    ds->setConexion(Tfdm::kKelvara);
    ds->setCommandText(sql);
    if (!tabla.isEmpty())
        ds->setTabla(tabla);
    return ds;
}

QWidget *VentanaCatalogo::crearNavegador(int n, bool conGrabarYCancelar)
{
    auto *barra = new QWidget(this);
    auto *lay = new QHBoxLayout(barra);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    const auto boton = [barra, lay](QStyle::StandardPixmap icono, const QString &nombre,
                                    std::function<void()> accion) {
        NavegadorRejilla::boton(barra, lay, icono, nombre, std::move(accion))
            ->setObjectName(nombre);
    };
    // The last row is read at click time, so it follows rows added after the bar was built.
    const auto ultima = [this, n] { return rejilla(n)->modelo()->rowCount() - 1; };
    const auto actual = [this, n] { return rejilla(n)->vista()->currentIndex().row(); };
    boton(QStyle::SP_MediaSkipBackward, QStringLiteral("Primero"), [this, n] { mover(n, 0); });
    boton(QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"),
          [this, n, actual] { mover(n, actual() - 1); });
    boton(QStyle::SP_MediaSeekForward, QStringLiteral("Siguiente"),
          [this, n, actual] { mover(n, actual() + 1); });
    boton(QStyle::SP_MediaSkipForward, QStringLiteral("Último"),
          [this, n, ultima] { mover(n, ultima()); });
    boton(QStyle::SP_FileDialogNewFolder, QStringLiteral("Insertar"), [this, n] { insertar(n); });
    boton(QStyle::SP_TrashIcon, QStringLiteral("Borrar"), [this, n] { borrar(n); });
    if (conGrabarYCancelar) {
        boton(QStyle::SP_DialogApplyButton, QStringLiteral("Grabar registro"), [this, n] {
            cerrarEditores();
            // Posts only the current row in memory; nothing reaches the database until grabar.
            postearFila(n, m_niveles[n].filaActual);
        });
        boton(QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar registro"),
              [this, n] { cancelarFila(n); });
    }
    lay->addStretch();
    return barra;
}

void VentanaCatalogo::apilarNiveles()
{
    // Each level becomes a titled group holding its grid and its navigator, stacked top to bottom
    // in the order the levels were added.
    auto *divisor = new QSplitter(Qt::Vertical, this);
    for (int n = 0; n < m_niveles.size(); ++n) {
        auto *grupo = new QGroupBox(m_niveles[n].def.titulo, divisor);
        auto *lay = new QVBoxLayout(grupo);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->addWidget(m_niveles[n].rejilla, 1);
        lay->addWidget(crearNavegador(n));
        divisor->addWidget(grupo);
    }
    cuerpo()->addWidget(divisor);
}

void VentanaCatalogo::abrirDatos()
{
    for (Nivel &v : m_niveles) {
        try {
            v.def.datos->open();
            // The nested rows are shown by their master's code: every row is here.
            v.def.datos->fetchAll();
        } catch (const DbError &) {
            // The dataset's handler already logged and showed it; the grid stays empty.
            if (!v.def.datos->alFallar)
                throw;
        }
    }
    // Only top levels get a starting cursor; nested levels follow through refiltrar when
    // cursorMovido runs for their master.
    for (int n = 0; n < m_niveles.size(); ++n) {
        if (m_niveles[n].def.maestro >= 0)
            continue;
        RejillaDatos *r = m_niveles[n].rejilla;
        if (r->modelo()->rowCount() > 0)
            r->irAFila(r->modelo()->filaDatos(0));
        cursorMovido(n);
    }
}

QPushButton *VentanaCatalogo::agregarBoton(const QString &nombre, const QString &texto,
                                           std::function<void()> accion)
{
    auto *b = new QPushButton(texto, m_panel);
    b->setObjectName(nombre);
    // Buttons neither take focus nor act as defaults, so a click leaves the grid or its open
    // editor focused and Enter does not press them.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    m_botones->addWidget(b);
    connect(b, &QPushButton::clicked, this, std::move(accion));
    return b;
}

void VentanaCatalogo::asignarTecla(int tecla, std::function<void()> accion)
{
    // Assigning a key again replaces its earlier action.
    m_teclas.insert(tecla, std::move(accion));
}

void VentanaCatalogo::setTamanoDisenado(QSize colocacion, QSize final)
{
    m_colocacion = colocacion;
    m_final = final;
    resize(final);
}

void VentanaCatalogo::rechazar(const QString &mensaje)
{
    setProperty("rechazada", true);
    mostrar_informacion(mensaje);
    // Queued so the caller's constructor finishes first; the window is then ended as Cancelado,
    // and seleccionarModal and ejecutarModal check rechazada() before running it.
    QMetaObject::invokeMethod(
        this, [this] { terminar(Resultado::Cancelado); }, Qt::QueuedConnection);
}

RejillaDatos *VentanaCatalogo::rejilla(int nivel) const
{
    // An out-of-range level gives nullptr, and filaActual gives -1.
    return nivel >= 0 && nivel < m_niveles.size() ? m_niveles[nivel].rejilla : nullptr;
}

int VentanaCatalogo::filaActual(int nivel) const
{
    return nivel >= 0 && nivel < m_niveles.size() ? m_niveles[nivel].filaActual : -1;
}

ClientDataSet *VentanaCatalogo::datos(int nivel) const
{
    return nivel >= 0 && nivel < m_niveles.size() ? m_niveles[nivel].def.datos : nullptr;
}

bool VentanaCatalogo::hayCambios() const
{
    for (const Nivel &v : m_niveles)
        if (v.def.datos->hayCambios())
            return true;
    return false;
}

// --- Following the rows ---------------------------------------------------------

void VentanaCatalogo::reconstruir(int n)
{
    Nivel &v = m_niveles[n];
    v.originales.clear();
    v.vistos.clear();
    v.enlaces.clear();
    // The cursor is forgotten, so the next cursorMovido has no previous row to post.
    v.filaActual = -1;
    if (v.def.datos->count() > 0)
        filasAgregadas(n, 0, v.def.datos->count() - 1);
}

void VentanaCatalogo::filasAgregadas(int n, int desde, int hasta)
{
    Nivel &v = m_niveles[n];
    ClientDataSet *ds = v.def.datos;
    const int campos = int(ds->campos().size());
    for (int fila = desde; fila <= hasta; ++fila) {
        QVector<QVariant> valores(campos);
        for (int c = 0; c < campos; ++c)
            valores[c] = ds->valor(fila, c);
        // Only rows straight from the database keep their originals; inserted or already changed
        // rows get an empty vector, and descartarFila then has nothing to restore for them.
        const bool deLaBase = ds->estado(fila) == ClientDataSet::Estado::SinCambio;
        v.originales.insert(fila, deLaBase ? valores : QVector<QVariant>());
        v.vistos.insert(fila, valores);
        // enlaces holds each row's code, and holds empty text when the level has no code field.
        v.enlaces.insert(fila, v.def.campoCodigo.isEmpty() ? QString()
                                                           : ds->texto(fila, v.def.campoCodigo));
    }
}

void VentanaCatalogo::filaBorrada(int n, int fila)
{
    Nivel &v = m_niveles[n];
    if (fila < 0 || fila >= v.vistos.size())
        return;
    const QString enlace = v.enlaces.at(fila);
    v.originales.removeAt(fila);
    v.vistos.removeAt(fila);
    v.enlaces.removeAt(fila);
    // For example, deleting row 2 while row 5 is current makes row 4 current; deleting the current
    // row leaves none.
    if (v.filaActual == fila)
        v.filaActual = -1;
    else if (v.filaActual > fila)
        --v.filaActual;
    // The nested rows go with their master row, unless another row carries its code.
    if (v.detalles.isEmpty() || enlace.isEmpty() || v.enlaces.contains(enlace))
        return;
    // The deletions move the grids' cursors; m_moviendo stops those moves from posting rows.
    const QScopedValueRollback<bool> guarda(m_moviendo, true);
    for (const int d : std::as_const(v.detalles)) {
        ClientDataSet *det = m_niveles[d].def.datos;
        const QString campo = m_niveles[d].def.campoEnlace;
        // Walking backwards keeps the indices of the rows not yet visited valid.
        for (int r = det->count() - 1; r >= 0; --r)
            if (det->texto(r, campo) == enlace)
                det->borrar(r);
    }
}

void VentanaCatalogo::filaCambiada(int n, int fila)
{
    Nivel &v = m_niveles[n];
    ClientDataSet *ds = v.def.datos;
    if (fila < 0 || fila >= v.vistos.size())
        return;
    const int campos = int(ds->campos().size());
    // A row mirrored with fewer fields is padded, so the loop below can index every field.
    if (v.vistos[fila].size() < campos)
        v.vistos[fila].resize(campos);
    for (int c = 0; c < campos; ++c) {
        const QVariant antes = v.vistos[fila].at(c);
        const QVariant ahora = ds->valor(fila, c);
        if (mismoValor(antes, ahora))
            continue;
        const QString campo = ds->campos().at(c).nombre;
        // vistos takes the new value before fijar runs, so the filaCambiada raised by fijar finds
        // the field unchanged and stops.
        v.vistos[fila][c] = ahora;
        const QVariant final = normalizar(n, fila, campo, antes, ahora);
        if (!mismoValor(final, ahora) || final.isNull() != ahora.isNull()) {
            v.vistos[fila][c] = final;
            // For example, a prefix number typed as "42" is normalised and written back as
            // "000042".
            ds->fijar(fila, c, final);
        }
        // A master that takes a new code carries its nested rows along; an emptied
        // code keeps them until the row is posted or given another code.
        if (!v.detalles.isEmpty() && campo == v.def.campoCodigo && !vacio(final)) {
            const QString anterior = v.enlaces.at(fila);
            const QString codigo = final.toString();
            if (codigo != anterior) {
                v.enlaces[fila] = codigo;
                // A row with no previous code cannot have nested rows, because insertar refuses to
                // nest under an empty code, so only the new code is recorded.
                if (!anterior.isEmpty())
                    llevarDetalles(n, anterior, codigo);
                for (const int d : std::as_const(v.detalles))
                    refiltrar(d);
            }
        }
        // Subclasses see the value after normalisation, when it is already in the dataset.
        campoCambiado(n, fila, campo);
    }
}

void VentanaCatalogo::llevarDetalles(int n, const QString &antes, const QString &despues)
{
    const QScopedValueRollback<bool> guarda(m_moviendo, true);
    for (const int d : std::as_const(m_niveles[n].detalles)) {
        ClientDataSet *det = m_niveles[d].def.datos;
        const QString campo = m_niveles[d].def.campoEnlace;
        // New rows just take the code. The rows the database has are deleted and
        // inserted again under it: the apply deletes before it writes, so no update
        // ever looks for a key the database has already moved.
        QList<QVector<QVariant>> copias;
        for (int r = det->count() - 1; r >= 0; --r) {
            if (det->texto(r, campo) != antes)
                continue;
            if (det->estado(r) == ClientDataSet::Estado::Insertado) {
                det->fijar(r, campo, despues);
                continue;
            }
            QVector<QVariant> valores(det->campos().size());
            for (int c = 0; c < valores.size(); ++c)
                valores[c] = det->valor(r, c);
            // Rows are visited backwards and prepended, so they are inserted again in their first
            // order: rows 7 and then 3 give [3, 7].
            copias.prepend(valores);
            det->borrar(r);
        }
        const int enlace = det->indiceCampo(campo);
        for (const QVector<QVariant> &valores : std::as_const(copias)) {
            const int nueva = det->agregar();
            for (int c = 0; c < valores.size(); ++c)
                if (c != enlace && !valores.at(c).isNull())
                    det->fijar(nueva, c, valores.at(c));
            // The link field is skipped in the copy and set last, to the new code.
            det->fijar(nueva, enlace, despues);
        }
    }
}

QVariant VentanaCatalogo::normalizar(int nivel, int fila, const QString &campo,
                                     const QVariant &antes, const QVariant &valor)
{
    Q_UNUSED(nivel);
    Q_UNUSED(fila);
    Q_UNUSED(campo);
    Q_UNUSED(antes);
    // A text left empty is no value, as the required checks and the database see it.
    if (valor.typeId() == QMetaType::QString && valor.toString().isEmpty())
        return {};
    return valor;
}

QString VentanaCatalogo::enlaceActual(int d) const
{
    const int m = m_niveles[d].def.maestro;
    if (m < 0)
        return {};
    const Nivel &maestro = m_niveles[m];
    const int fila = maestro.filaActual;
    // The master's code at its current row, or empty when the master has no current row.
    return fila >= 0 && fila < maestro.enlaces.size() ? maestro.enlaces.at(fila) : QString();
}

bool VentanaCatalogo::detalleVisible(int n, int fila) const
{
    const Nivel &v = m_niveles[n];
    if (v.def.maestro >= 0) {
        const QString enlace = enlaceActual(n);
        // An empty master code shows no nested rows, not even those whose own link is empty.
        if (enlace.isEmpty() || v.def.datos->texto(fila, v.def.campoEnlace) != enlace)
            return false;
    }
    return !v.def.filtro || v.def.filtro(fila);
}

void VentanaCatalogo::refiltrar(int n)
{
    const QScopedValueRollback<bool> guarda(m_moviendo, true);
    Nivel &v = m_niveles[n];
    // Setting the filter again makes the grid test every row against the master's new code.
    v.rejilla->setFiltroFijo([this, n](int fila) { return detalleVisible(n, fila); });
    QTableView *vista = v.rejilla->vista();
    // When the grid has no current index after filtering, the first visible row becomes current,
    // so filaActual follows it.
    if (!vista->currentIndex().isValid() && v.rejilla->modelo()->rowCount() > 0)
        vista->setCurrentIndex(v.rejilla->modelo()->index(0, 0));
    v.filaActual = v.rejilla->filaActual();
    // Nested levels of nested levels are refiltered in turn.
    for (const int d : std::as_const(v.detalles))
        refiltrar(d);
    filaMovida(n);
}

// --- Posting --------------------------------------------------------------------

void VentanaCatalogo::cursorMovido(int n)
{
    Nivel &v = m_niveles[n];
    const int anterior = v.filaActual;
    int nueva = v.rejilla->filaActual();
    // Posting happens only on a move the user made, never while closing, and only when there was a
    // previous row.
    if (!m_moviendo && !m_cerrando && anterior >= 0 && anterior != nueva) {
        Posteo p = Posteo::Hecho;
        {
            const QScopedValueRollback<bool> guarda(m_moviendo, true);
            // Leaving a master row posts the nested row being edited first.
            for (const int d : std::as_const(v.detalles)) {
                // Nested rows are posted first, and a refused nested row keeps the cursor on the
                // master row too.
                if (postearFila(d, m_niveles[d].filaActual) == Posteo::Rechazado) {
                    p = Posteo::Rechazado;
                    break;
                }
            }
            if (p != Posteo::Rechazado)
                p = postearFila(n, anterior);
            if (p == Posteo::Rechazado) {
                // The row could not be posted: the cursor stays on it.
                const int columna = qMax(0, v.rejilla->vista()->currentIndex().column());
                v.rejilla->irAFila(anterior, columna);
                v.filaActual = anterior;
                return;
            }
        }
        // The grid is read again, because a discarded inserted row has been deleted and its rows
        // have shifted.
        nueva = v.rejilla->filaActual();
    }
    // Nothing moved and the mirror already agrees, so there is nothing to refilter.
    if (anterior == nueva && v.filaActual == nueva)
        return;
    v.filaActual = nueva;
    for (const int d : std::as_const(v.detalles))
        refiltrar(d);
    filaMovida(n);
}

VentanaCatalogo::Posteo VentanaCatalogo::postearFila(int n, int fila)
{
    Nivel &v = m_niveles[n];
    ClientDataSet *ds = v.def.datos;
    // A missing row or one left untouched counts as posted.
    if (fila < 0 || fila >= ds->count() || ds->estado(fila) == ClientDataSet::Estado::SinCambio)
        return Posteo::Hecho;
    // For example, a row inserted and then left without a code is deleted instead of refused.
    if (v.def.descartarSinCodigo && vacio(ds->valor(fila, v.def.campoCodigo))) {
        descartarFila(n, fila);
        return Posteo::Descartado;
    }
    for (const CampoDef &c : ds->campos()) {
        const bool exigido = c.nombre == v.def.campoCodigo ||
                             v.def.obligatorios.contains(c.nombre, Qt::CaseInsensitive);
        // The code field is always required; only the first missing field found is reported here.
        if (exigido && vacio(ds->valor(fila, c.nombre))) {
            reportarFaltante(n, c.nombre);
            return Posteo::Rechazado;
        }
    }
    return Posteo::Hecho;
}

bool VentanaCatalogo::postear()
{
    cerrarEditores();
    // The last level is checked first, so nested rows are posted before their masters; only the
    // current rows are checked, because every row already left was posted when it was left.
    for (int n = int(m_niveles.size()) - 1; n >= 0; --n)
        if (postearFila(n, m_niveles[n].filaActual) == Posteo::Rechazado)
            return false;
    return true;
}

void VentanaCatalogo::reportarFaltante(int n, const QString &campo)
{
    ClientDataSet *ds = m_niveles[n].def.datos;
    // Worded as the database words an empty required column, so the error handler
    // lists every required field the row lacks.
    const DbError e(QStringLiteral("validation error for column \"%1\".\"%2\", value \"*** null "
                                   "***\"")
                        .arg(ds->tabla(), campo));
    if (fdm)
        fdm->ManejarClientError(ds, e);
    else
        mostrar_error(e.driverText());
}

void VentanaCatalogo::descartarFila(int n, int fila)
{
    Nivel &v = m_niveles[n];
    ClientDataSet *ds = v.def.datos;
    if (fila < 0 || fila >= ds->count())
        return;
    const QScopedValueRollback<bool> guarda(m_moviendo, true);
    // An inserted row is deleted; any other row has each field restored from its originals, and a
    // row without originals keeps its values.
    if (ds->estado(fila) == ClientDataSet::Estado::Insertado) {
        ds->borrar(fila);
        return;
    }
    const QVector<QVariant> originales = v.originales.value(fila);
    for (int c = 0; c < originales.size(); ++c)
        if (!mismoValor(ds->valor(fila, c), originales.at(c)))
            ds->fijar(fila, c, originales.at(c));
}

void VentanaCatalogo::cancelarFila(int n)
{
    cerrarEditores();
    descartarFila(n, m_niveles[n].filaActual);
    // Brings filaActual back in line with the grid after the discard.
    cursorMovido(n);
}

void VentanaCatalogo::insertar(int n)
{
    cerrarEditores();
    Nivel &v = m_niveles[n];
    const int m = v.def.maestro;
    if (m >= 0) {
        // A nested row hangs from a posted master row with its code.
        if (m_niveles[m].filaActual < 0 ||
            postearFila(m, m_niveles[m].filaActual) != Posteo::Hecho || enlaceActual(n).isEmpty())
            return;
    }
    if (postearFila(n, v.filaActual) == Posteo::Rechazado)
        return;
    for (const int d : std::as_const(v.detalles))
        if (postearFila(d, m_niveles[d].filaActual) == Posteo::Rechazado)
            return;
    ClientDataSet *ds = v.def.datos;
    if (!ds->isOpen())
        return;
    {
        const QScopedValueRollback<bool> guarda(m_moviendo, true);
        const int fila = ds->agregar();
        // The link is set before the default values, and all of it runs under m_moviendo, so the
        // grid's move to the new row posts nothing.
        if (m >= 0)
            ds->fijar(fila, v.def.campoEnlace, enlaceActual(n));
        for (auto it = v.def.valoresNuevos.cbegin(); it != v.def.valoresNuevos.cend(); ++it)
            ds->fijar(fila, it.key(), it.value());
        v.rejilla->irAFila(fila, 0);
    }
    // With filaActual at -1, cursorMovido has no previous row to post and records the new one.
    v.filaActual = -1;
    cursorMovido(n);
    v.rejilla->vista()->setFocus();
}

void VentanaCatalogo::borrar(int n)
{
    cerrarEditores();
    Nivel &v = m_niveles[n];
    const int fila = v.filaActual;
    if (fila < 0)
        return;
    {
        const QScopedValueRollback<bool> guarda(m_moviendo, true);
        // Deletes without asking; filaBorrada removes the nested rows with it.
        v.def.datos->borrar(fila);
    }
    v.filaActual = -1;
    cursorMovido(n);
}

void VentanaCatalogo::mover(int n, int fila)
{
    cerrarEditores();
    RejillaDatos *r = m_niveles[n].rejilla;
    const int filas = r->modelo()->rowCount();
    if (filas == 0)
        return;
    QTableView *vista = r->vista();
    const int columna = qMax(0, vista->currentIndex().column());
    // qBound keeps the target between 0 and the last row, with the current column kept.
    vista->setCurrentIndex(r->modelo()->index(qBound(0, fila, filas - 1), columna));
}

void VentanaCatalogo::cerrarEditores()
{
    for (const Nivel &v : std::as_const(m_niveles)) {
        QTableView *vista = v.rejilla->vista();
        const QModelIndex i = vista->currentIndex();
        QWidget *editor = i.isValid() ? vista->indexWidget(i) : nullptr;
        if (!editor)
            continue;
        QAbstractItemDelegate *d = vista->itemDelegateForIndex(i);
        // Commits before closing, so a value still being typed reaches the dataset before posting
        // or saving.
        emit d->commitData(editor);
        emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void VentanaCatalogo::alternarCasilla(int n, const QModelIndex &i)
{
    Nivel &v = m_niveles[n];
    if (!i.isValid() || i.column() >= v.def.columnas.size() ||
        !v.def.columnas.at(i.column()).casilla)
        return;
    const int fila = v.rejilla->modelo()->filaDatos(i.row());
    if (fila < 0)
        return;
    const QString campo = v.def.columnas.at(i.column()).campo;
    // Any value other than "S", null included, becomes "S".
    const bool marcada = v.def.datos->texto(fila, campo) == QLatin1String("S");
    v.def.datos->fijar(fila, campo, marcada ? QStringLiteral("N") : QStringLiteral("S"));
}

// --- Saving and leaving ----------------------------------------------------------

bool VentanaCatalogo::grabar()
{
    cerrarEditores();
    // The right is checked before posting, so a refused user gets no messages about required
    // fields.
    if (!permitirGrabar())
        return false;
    if (!postear())
        return false;
    QList<ClientDataSet *> conjuntos;
    for (const Nivel &v : std::as_const(m_niveles))
        conjuntos << v.def.datos;
    // Masters first, nested rows after (their deletions before their masters'): one
    // transaction. A refusal was shown by the error handler; the edits stay on screen
    // for the user to mend or discard.
    if (!ClientDataSet::aplicar(conjuntos))
        return false;
    // A save ends the window as Cancelado; only Aceptado makes seleccionarModal return true.
    terminar(Resultado::Cancelado);
    return true;
}

void VentanaCatalogo::salir()
{
    {
        const QScopedValueRollback<bool> guarda(m_moviendo, true);
        // Reverted rows move the cursors, and m_moviendo stops those moves from posting.
        for (const Nivel &v : std::as_const(m_niveles))
            v.def.datos->cancelarCambios();
    }
    terminar(Resultado::Cancelado);
}

void VentanaCatalogo::terminar(Resultado r)
{
    // When m_ejecucion.terminar does not take the result, the window is closed as a child window.
    if (!m_ejecucion.terminar(this, r))
        VentanasHijas::cerrar(this);
}

void VentanaCatalogo::closeEvent(QCloseEvent *e)
{
    // What was not applied is lost with the datasets.
    m_cerrando = true;
    {
        const QScopedValueRollback<bool> guarda(m_moviendo, true);
        // Nested levels are closed before their masters, and m_cerrando already blocks posting.
        for (int n = int(m_niveles.size()) - 1; n >= 0; --n)
            m_niveles[n].def.datos->close();
    }
    m_ejecucion.cerrada();
    e->accept();
}

VentanaCatalogo::Resultado VentanaCatalogo::ejecutarModal()
{
    return m_ejecucion.ejecutar(this, rechazada());
}

bool VentanaCatalogo::seleccionarModal(const QString &clase, QWidget *duenio)
{
    if (!fdm || !RegistroVentanas::existe(clase))
        return false;
    // The flag is set only around the construction and cleared right after, whether or not the
    // window took it.
    fdm->modo_seleccion = true;
    QWidget *w = RegistroVentanas::crear(clase, nullptr);
    // A window that did not take the flag must not leave it for the next one.
    fdm->modo_seleccion = false;
    auto *v = qobject_cast<VentanaCatalogo *>(w);
    if (!v || v->rechazada()) {
        delete w;
        return false;
    }
    // Reparented as a separate window over the owner's top-level window.
    if (duenio)
        v->setParent(duenio->window(), Qt::Window);
    const Resultado r = v->ejecutarModal();
    delete v;
    return r == Resultado::Aceptado;
}

void VentanaCatalogo::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Placement happens only on the first show, and only when setTamanoDisenado gave a size.
    if (!std::exchange(m_colocada, true) && !m_final.isEmpty())
        VentanasHijas::colocarCentrada(this, m_colocacion, m_final);
}

int VentanaCatalogo::nivelEnCasilla(QObject *o) const
{
    for (int n = 0; n < m_niveles.size(); ++n) {
        QTableView *vista = m_niveles[n].rejilla->vista();
        const QModelIndex i = vista->currentIndex();
        const auto &cols = m_niveles[n].def.columnas;
        // The event must target the grid or its viewport, and the current column must be a check
        // box.
        if ((o == vista || o == vista->viewport()) && i.isValid() && i.column() < cols.size() &&
            cols.at(i.column()).casilla)
            return n;
    }
    return -1;
}

bool VentanaCatalogo::eventFilter(QObject *o, QEvent *e)
{
    return TeclasVentana::filtrar(this, o, e, [this, o, e](QKeyEvent *k, bool ejecutar) {
        // Keys with modifiers are left to the controls.
        if (TeclasVentana::modificadores(k) != Qt::NoModifier)
            return false;
        int tecla = k->key();
        // Keypad Enter is treated as Return, so one table entry serves both keys.
        if (tecla == Qt::Key_Enter)
            tecla = Qt::Key_Return;
        // Space marks or clears a check-box cell.
        if (tecla == Qt::Key_Space && e->type() == QEvent::KeyPress) {
            const int n = nivelEnCasilla(o);
            if (n < 0)
                return false;
            if (ejecutar)
                alternarCasilla(n, m_niveles[n].rejilla->vista()->currentIndex());
            return true;
        }
        const auto it = m_teclas.constFind(tecla);
        if (it == m_teclas.cend())
            return false;
        // When ejecutar is false, the call only reports that the key is claimed.
        if (ejecutar) {
            // The action is copied before it runs, so it survives any change to m_teclas made
            // while it runs.
            const std::function<void()> accion = *it;
            accion();
        }
        return true;
    });
}
