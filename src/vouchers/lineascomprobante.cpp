/*
 * Implements the editable grid of a voucher's accounting lines for one book (local or NIIF), with
 * a navigator, a panel of names, balances and totals, and two floating boxes for an article or a
 * receivable document. Editing is a small state machine: m_modo and m_fila mark the one line in
 * edit or insert, editar snapshots its values so cancelar can restore them, and postear checks the
 * line against its account's flags before leaving that state. Every write goes through asignar,
 * which puts the line into edit and then runs alCambiar. There each field's rules may look up
 * names, clear bad codes, open pickers, or write other fields through asignar again. Cursor moves,
 * focus changes and an application-wide event filter run the exit and entry rules of each column,
 * post a line when it is left, and take over Enter, Esc, Down, Ctrl+Delete and Space in the grid.
 * Actions run inside seguro, which sends a std::exception to fdm's handler instead of letting it
 * escape.
 */
#include "vouchers/lineascomprobante.h"

#include "data/clientdataset.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "vouchers/rules/comprobante.h"
#include "widgets/rejilladatos.h"
#include "widgets/selectorcodigo.h"
#include "widgets/ventanashijas.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Field names of the lines' dataset used by the rules below; the grid's column order comes from
// ColumnaLinea::campos() instead.
const QString kCuenta = QStringLiteral("CUEN_COD");
const QString kNit = QStringLiteral("TERC_NIT");
const QString kProyecto = QStringLiteral("PROY_COD");
const QString kCentro = QStringLiteral("CENT_COD");
const QString kConcepto = QStringLiteral("CODE_CONCEPTO");
const QString kCategoria = QStringLiteral("CONC_COD");
const QString kReferencia = QStringLiteral("CODE_REFER");
const QString kBase = QStringLiteral("CODE_BASE");
const QString kPorcentaje = QStringLiteral("CODE_PORC");
const QString kDebito = QStringLiteral("CODE_DEBITO");
const QString kCredito = QStringLiteral("CODE_CREDITO");
const QString kDescontable = QStringLiteral("CODE_DESCONTABLE");
const QString kArticulo = QStringLiteral("ARTI_COD");
const QString kTipoNuevo = QStringLiteral("CODE_TIPONUE");
const QString kNumDocumento = QStringLiteral("CNDE_DOCNUMERO");
const QString kVence = QStringLiteral("DOCO_VENCE");
const QString kTipoAplica = QStringLiteral("CODE_TIPOAPL");
const QString kNumAplica = QStringLiteral("CNDE_DOCAPLICA");

const QString kTerceroNoEncontrado = QStringLiteral("Tercero no encontrado. Desea crearlo?");

// A money field may hold a Money variant or a raw SQL value; dinero uses this to tell which and
// converts only the second.
bool esDinero(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

// How many values typed last each column offers (none for the others).
int recientes(int columna)
{
    switch (columna) {
    case ColumnaLinea::Tercero:
        return 7;
    case ColumnaLinea::Centro:
    case ColumnaLinea::Subcentro:
        return 3;
    case ColumnaLinea::Concepto:
        return 10;
    case ColumnaLinea::Categoria:
        return 7;
    default:
        return 0;
    }
}

// Read-only display box for the panel; it never takes focus, and its accessible name carries the
// label text.
QLineEdit *caja(const QString &nombre, QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(nombre);
    return e;
}

} // namespace

// The cells' editors: closed where the account's flags say so, a drop-down of the
// categories, the values typed last, and the commit handed to the line's rules.
class DelegadoLineas : public QStyledItemDelegate
{
public:
    // The delegate is owned by the piece through its QObject parent and reads the piece's state
    // for every decision.
    explicit DelegadoLineas(LineasComprobante *l) : QStyledItemDelegate(l), m_l(l) {}

    // The one open editor, if any. QPointer turns null when the editor is destroyed, and
    // escribirCelda and descartar use it to commit or revert the cell being typed.
    QPointer<QWidget> editor;
    // Kept most recent first and cut to recientes(col) entries by setModelData.
    QHash<int, QStringList> tecleados; // by column

    QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                          const QModelIndex &i) const override
    {
        // filaDatos maps the view row to a dataset row; a negative value means the view row holds
        // no line.
        const int fila = m_l->DBGridEh1->modelo()->filaDatos(i.row());
        const int col = i.column();
        // Descontable toggles by click or Space instead of an editor, and the one cell closed by
        // entrarColumna opens no editor either.
        if (fila < 0 || col == ColumnaLinea::Descontable || m_l->columnaCerrada(fila, col))
            return nullptr;
        // editorAbierto first posts any other line in edit and puts this one into edit; if that
        // post fails, no editor opens.
        if (!m_l->editorAbierto(fila, col))
            return nullptr;
        QWidget *w = nullptr;
        // Categoria gets an editable list of the known categories; typed text that is not in the
        // list is not added to it, but it is still committed.
        if (col == ColumnaLinea::Categoria) {
            auto *c = new QComboBox(padre);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->addItems(m_l->categorias());
            w = c;
        } else {
            auto *e = new QLineEdit(padre);
            const ClientDataSet &ds = m_l->lineas();
            // When the column has a field of its own, its definition limits the text length and
            // right-aligns money and rate values.
            const int campo = ds.indiceCampo(ColumnaLinea::campos().at(col));
            if (campo >= 0) {
                const CampoDef &d = ds.campos().at(campo);
                if (d.tipo == TipoCampo::Texto && d.tamano > 0)
                    e->setMaxLength(d.tamano);
                if (d.tipo == TipoCampo::Dinero || d.tipo == TipoCampo::Tasa)
                    e->setAlignment(Qt::AlignRight);
            }
            // The completer is built from the list as it stands now, so a value typed in this
            // editor shows up from the next editor on.
            if (recientes(col) > 0 && !tecleados.value(col).isEmpty()) {
                auto *completar = new QCompleter(tecleados.value(col), e);
                completar->setCaseSensitivity(Qt::CaseInsensitive);
                e->setCompleter(completar);
            }
            w = e;
        }
        // The accessible name joins "Celda " with the column's header, for example "Celda Débito".
        w->setAccessibleName(
            QStringLiteral("Celda ") +
            m_l->DBGridEh1->modelo()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
        // createEditor is const in Qt, hence the const_cast to record the editor.
        const_cast<DelegadoLineas *>(this)->editor = w;
        return w;
    }

    void setEditorData(QWidget *w, const QModelIndex &i) const override
    {
        // The editor starts with the model's edit-role text, whatever editor kind it is.
        const QString t = i.data(Qt::EditRole).toString();
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setEditText(t);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(t);
    }

    void destroyEditor(QWidget *w, const QModelIndex &i) const override
    {
        // Clears the record only when it is the editor being destroyed, so a newer editor is not
        // forgotten.
        if (editor == w)
            const_cast<DelegadoLineas *>(this)->editor = nullptr;
        QStyledItemDelegate::destroyEditor(w, i);
    }

    // The model argument is not used: the text goes to editado, which parses it and writes through
    // the line's rules.
    void setModelData(QWidget *w, QAbstractItemModel *, const QModelIndex &i) const override
    {
        QString t;
        if (auto *c = qobject_cast<QComboBox *>(w))
            t = c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            t = e->text();
        const int fila = m_l->DBGridEh1->modelo()->filaDatos(i.row());
        if (fila < 0)
            return;
        const int col = i.column();
        // Example with a limit of 3 and [b, c, d]: committing c gives [c, b, d]; committing a
        // gives [a, b, c]; an empty text is not recorded.
        if (const int n = recientes(col); n > 0 && !t.isEmpty()) {
            QStringList &lista = const_cast<DelegadoLineas *>(this)->tecleados[col];
            lista.removeAll(t);
            lista.prepend(t);
            while (lista.size() > n)
                lista.removeLast();
        }
        m_l->editado(fila, col, t);
    }

    // Enter is the piece's: it writes the cell and moves on.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // Returning false skips the delegate's default handling of these keys, which would
            // commit or revert and close the editor by itself.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)
                return false;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    LineasComprobante *m_l;
};

const QString LineasComprobante::kPreguntaBorrar = QStringLiteral("¿Borrar registro?");

// Runs f and reports any std::exception through fdm->ENoManejada; with fdm null the exception is
// dropped, and exceptions not derived from std::exception pass through.
template <typename F> void LineasComprobante::seguro(F f)
{
    try {
        f();
    } catch (const std::exception &e) {
        if (fdm)
            fdm->ENoManejada(e);
    }
}

LineasComprobante::LineasComprobante(Comprobante &comprobante, Libro libro,
                                     const ConfiguracionComprobantes &configuracion,
                                     ContextoLineas &contexto, QWidget *parent)
    : QWidget(parent), m_comp(comprobante), m_config(configuracion), m_ctx(contexto),
      m_reglas(comprobante.encabezado().conexion(), libro)
{
    setObjectName(libro == Libro::Local ? QStringLiteral("LineasLocales")
                                        : QStringLiteral("LineasNiif"));
    // Default subcentre name lookup through fdmcnt; validarCentro calls it only through this
    // member.
    nombreSubcentro = [](const QString &proyecto, const QString &centro) {
        QString n;
        fdmcnt->nom_subcentro(proyecto, centro, n);
        return n;
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    DBGridEh1 = new RejillaDatos(this);
    DBGridEh1->setObjectName(libro == Libro::Local ? QStringLiteral("DBGridEh1")
                                                   : QStringLiteral("DBGridEh2"));
    DBGridEh1->setAccessibleName(libro == Libro::Local ? QStringLiteral("Dec. 2649")
                                                       : QStringLiteral("NIIF"));
    DBGridEh1->setNombreArchivo(QStringLiteral("CompConta"));
    DBGridEh1->setDataset(&lineas());
    DBGridEh1->setEditable(true);
    using C = ColumnaRejilla;
    const QStringList &campos = ColumnaLinea::campos();
    const QStringList titulos{
        QStringLiteral("Código"), QStringLiteral("Tercero"),  QStringLiteral("Centro"),
        QStringLiteral("Subc."),  QStringLiteral("Concepto"), QStringLiteral("Categoría"),
        QStringLiteral("Ref."),   QStringLiteral("Base"),     QStringLiteral("Porc."),
        QStringLiteral("Débito"), QStringLiteral("Crédito"),  QStringLiteral("Desc.")};
    // One width per column in ColumnaLinea order; the loop reads ColumnaLinea::Cantidad entries
    // from campos, titulos and anchos.
    const QList<int> anchos{80, 85, 45, 45, 200, 60, 60, 95, 55, 100, 100, 34};
    QList<C> columnas;
    for (int c = 0; c < ColumnaLinea::Cantidad; ++c) {
        C col{campos.at(c), titulos.at(c), anchos.at(c)};
        // Base, Debito and Credito show a sum in the footer, and Descontable is drawn as a check
        // box.
        if (c == ColumnaLinea::Base || c == ColumnaLinea::Debito || c == ColumnaLinea::Credito)
            col.pie = C::Pie::Suma;
        col.casilla = c == ColumnaLinea::Descontable;
        columnas << col;
    }
    DBGridEh1->setColumnas(columnas);
    QTableView *vista = DBGridEh1->vista();
    vista->setAccessibleName(DBGridEh1->accessibleName());
    vista->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing starts the cell; a double-click is the column's picker, F2 the save.
    vista->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    vista->setTabKeyNavigation(true);
    // Kept in m_delegado so escribirCelda, descartar and the key filter can reach the open editor.
    m_delegado = new DelegadoLineas(this);
    vista->setItemDelegate(m_delegado);
    raiz->addWidget(DBGridEh1, 1);

    // The navigator: first, prior, next, last, insert, delete, post, cancel.
    auto *nav = new QHBoxLayout;
    // Each navigator button runs its action inside seguro and never takes the focus, so a click
    // leaves the focus where it was.
    const auto boton = [this, nav](QStyle::StandardPixmap icono, const QString &nombre,
                                   std::function<void()> accion) {
        auto *b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icono));
        b->setToolTip(nombre);
        b->setAccessibleName(nombre);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, accion] { seguro(accion); });
        nav->addWidget(b);
    };
    // Moves the current cell to a view row and keeps its column; a row out of range is ignored, so
    // Anterior on the first row does nothing.
    const auto ir = [this](int fila) {
        if (fila >= 0 && fila < DBGridEh1->modelo()->rowCount()) {
            const QModelIndex i = DBGridEh1->vista()->currentIndex();
            DBGridEh1->vista()->setCurrentIndex(
                DBGridEh1->modelo()->index(fila, i.isValid() ? i.column() : 0));
        }
    };
    // Gives -1 when no cell is current, so Siguiente then goes to row 0.
    const auto filaVista = [this] {
        const QModelIndex i = DBGridEh1->vista()->currentIndex();
        return i.isValid() ? i.row() : -1;
    };
    boton(QStyle::SP_MediaSkipBackward, QStringLiteral("Primero"), [ir] { ir(0); });
    boton(QStyle::SP_MediaSeekBackward, QStringLiteral("Anterior"),
          [ir, filaVista] { ir(filaVista() - 1); });
    boton(QStyle::SP_MediaSeekForward, QStringLiteral("Siguiente"),
          [ir, filaVista] { ir(filaVista() + 1); });
    boton(QStyle::SP_MediaSkipForward, QStringLiteral("Último"),
          [this, ir] { ir(DBGridEh1->modelo()->rowCount() - 1); });
    // A line in edit that fails to post blocks the new line.
    boton(QStyle::SP_FileDialogNewFolder, QStringLiteral("Insertar"), [this] {
        if (postear())
            insertar();
    });
    boton(QStyle::SP_TrashIcon, QStringLiteral("Borrar"), [this] { borrarLinea(filaActual()); });
    // The open editor is committed first, so the posted line includes the cell being typed.
    boton(QStyle::SP_DialogApplyButton, QStringLiteral("Grabar"), [this] {
        escribirCelda();
        postear();
    });
    boton(QStyle::SP_DialogCancelButton, QStringLiteral("Cancelar"), [this] { cancelar(); });
    nav->addStretch(1);
    raiz->addLayout(nav);

    // The panel under the grid.
    auto *panel = new QGridLayout;
    const auto etiqueta = [this](const QString &t) { return new QLabel(t, this); };
    ENomCuenta = caja(QStringLiteral("Cuenta:"), this);
    ENomTercero = caja(QStringLiteral("Tercero:"), this);
    ENomCentro = caja(QStringLiteral("Centro costo:"), this);
    ENomSubcentro = caja(QStringLiteral("Subcentro de costo"), this);
    ESaldoCuenta = caja(QStringLiteral("Saldo:"), this);
    ESaldoTercero = caja(QStringLiteral("Saldo del tercero"), this);
    ESaldoCentro = caja(QStringLiteral("Saldo del subcentro"), this);
    ETotalDebito = caja(QStringLiteral("TOTALES:"), this);
    ETotalCredito = caja(QStringLiteral("Total créditos"), this);
    EDifDebito = caja(QStringLiteral("Diferencia:"), this);
    EDifCredito = caja(QStringLiteral("Diferencia crédito"), this);
    for (QLineEdit *e : {ESaldoCuenta, ESaldoTercero, ESaldoCentro, ETotalDebito, ETotalCredito,
                         EDifDebito, EDifCredito})
        e->setAlignment(Qt::AlignRight);
    panel->addWidget(etiqueta(QStringLiteral("Cuenta:")), 0, 0);
    panel->addWidget(ENomCuenta, 0, 1, 1, 2);
    panel->addWidget(etiqueta(QStringLiteral("Tercero:")), 0, 3);
    panel->addWidget(ENomTercero, 0, 4, 1, 3);
    panel->addWidget(etiqueta(QStringLiteral("Centro costo:")), 1, 0);
    panel->addWidget(ENomCentro, 1, 1);
    panel->addWidget(ENomSubcentro, 1, 2);
    panel->addWidget(etiqueta(QStringLiteral("Saldo:")), 1, 3);
    panel->addWidget(ESaldoCuenta, 1, 4);
    panel->addWidget(ESaldoTercero, 1, 5);
    panel->addWidget(ESaldoCentro, 1, 6);
    panel->addWidget(etiqueta(QStringLiteral("TOTALES:")), 2, 0);
    panel->addWidget(ETotalDebito, 2, 1);
    panel->addWidget(ETotalCredito, 2, 2);
    panel->addWidget(etiqueta(QStringLiteral("Diferencia:")), 2, 3);
    panel->addWidget(EDifDebito, 2, 4);
    panel->addWidget(EDifCredito, 2, 5);
    raiz->addLayout(panel);

    // The article box, over the grid.
    CajaArticulo = new QGroupBox(QStringLiteral("Artículo del inventario "), this);
    CajaArticulo->setObjectName(QStringLiteral("CajaArticulo"));
    {
        auto *g = new QGridLayout(CajaArticulo);
        EArticulo = new QLineEdit(CajaArticulo);
        EArticulo->setAccessibleName(QStringLiteral("Código:"));
        EArticulo->setMaxLength(15);
        EDescArticulo = caja(QStringLiteral("Descripción:"), CajaArticulo);
        SBListaArticulo = new QPushButton(QStringLiteral("..."), CajaArticulo);
        SBListaArticulo->setAccessibleName(QStringLiteral("Lista"));
        SBContinuarArticulo = new QPushButton(QStringLiteral("Continuar"), CajaArticulo);
        g->addWidget(new QLabel(QStringLiteral("Código:"), CajaArticulo), 0, 0);
        g->addWidget(EArticulo, 0, 1);
        g->addWidget(SBListaArticulo, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Descripción:"), CajaArticulo), 1, 0);
        g->addWidget(EDescArticulo, 1, 1, 1, 2);
        g->addWidget(SBContinuarArticulo, 2, 2);
    }
    SBListaArticulo->setFocusPolicy(Qt::NoFocus);
    SBContinuarArticulo->setFocusPolicy(Qt::NoFocus);
    // The boxes fill their background because mostrarCaja places them floating over the grid.
    CajaArticulo->setAutoFillBackground(true);
    CajaArticulo->hide();
    // A typed code is written to the box's line only when it differs. It is not written while
    // mostrarArticulo fills the box or when the line no longer exists.
    connect(EArticulo, &QLineEdit::editingFinished, this, [this] {
        seguro([this] {
            if (m_cargandoCaja || m_filaCaja < 0 || m_filaCaja >= lineas().count())
                return;
            if (EArticulo->text() != texto(m_filaCaja, kArticulo))
                asignar(m_filaCaja, kArticulo, EArticulo->text());
        });
    });
    // The filter turns a double-click on the code into opening the article or asset list.
    EArticulo->installEventFilter(this);
    // The list is chosen by the box's title, which mostrarCaja sets from the account type.
    connect(SBListaArticulo, &QPushButton::clicked, this, [this] {
        seguro([this] {
            abrir(CajaArticulo->title() == u"Activo fijo" ? QStringLiteral("Tfactivos")
                                                          : QStringLiteral("Tfarticulos"));
        });
    });
    connect(SBContinuarArticulo, &QPushButton::clicked, this, [this] { ocultarCajas(true); });

    // The document box, over the grid.
    CajaDocumento = new QGroupBox(QStringLiteral("Documento cartera "), this);
    CajaDocumento->setObjectName(QStringLiteral("CajaDocumento"));
    {
        auto *g = new QGridLayout(CajaDocumento);
        LTipoNuevo = new QComboBox(CajaDocumento);
        LTipoNuevo->setAccessibleName(QStringLiteral("Número:"));
        ENumDocumento = new QLineEdit(CajaDocumento);
        ENumDocumento->setAccessibleName(QStringLiteral("Número del documento"));
        ENumDocumento->setMaxLength(10);
        EVence = new QDateEdit(CajaDocumento);
        EVence->setAccessibleName(QStringLiteral("Vence:"));
        EVence->setCalendarPopup(true);
        EVence->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        LTipoAplica = new QComboBox(CajaDocumento);
        LTipoAplica->setAccessibleName(QStringLiteral("Aplica a:"));
        ENumAplica = new QLineEdit(CajaDocumento);
        ENumAplica->setAccessibleName(QStringLiteral("Número del documento aplicado"));
        ENumAplica->setMaxLength(10);
        SBContinuarDocumento = new QPushButton(QStringLiteral("Continuar"), CajaDocumento);
        g->addWidget(new QLabel(QStringLiteral("Número:"), CajaDocumento), 0, 0);
        g->addWidget(LTipoNuevo, 0, 1);
        g->addWidget(ENumDocumento, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Vence:"), CajaDocumento), 1, 0);
        g->addWidget(EVence, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Aplica a:"), CajaDocumento), 2, 0);
        g->addWidget(LTipoAplica, 2, 1);
        g->addWidget(ENumAplica, 2, 2);
        g->addWidget(SBContinuarDocumento, 3, 2);
    }
    SBContinuarDocumento->setFocusPolicy(Qt::NoFocus);
    CajaDocumento->setAutoFillBackground(true);
    CajaDocumento->hide();
    // Any change in the document box is written through documentoCambiado, which ignores changes
    // while the box is being filled.
    for (QComboBox *c : {LTipoNuevo, LTipoAplica})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this] { seguro([this] { documentoCambiado(); }); });
    for (QLineEdit *e : {ENumDocumento, ENumAplica})
        connect(e, &QLineEdit::editingFinished, this,
                [this] { seguro([this] { documentoCambiado(); }); });
    connect(EVence, &QDateEdit::dateChanged, this,
            [this] { seguro([this] { documentoCambiado(); }); });
    connect(SBContinuarDocumento, &QPushButton::clicked, this, [this] { ocultarCajas(true); });

    // The cursor, the rows and the grid's own actions.
    connect(
        vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &a, const QModelIndex &b) { seguro([&] { celdaMovida(a, b); }); });
    // m_moviendo marks selection changes the piece causes itself; those never cancel a new line.
    connect(vista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Choosing several rows while a new line is typed gives that line up.
        if (m_modo == Modo::Insercion && !m_moviendo && DBGridEh1->filasSeleccionadas().size() > 1)
            seguro([this] { cancelar(); });
    });
    // A double-click opens the picker of the current column, or balances the voucher on the amount
    // columns.
    connect(DBGridEh1, &RejillaDatos::dobleClic, this, [this] { seguro([this] { dobleClic(); }); });
    // Descontable opens no editor, so a click on it is what toggles it.
    connect(vista, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == ColumnaLinea::Descontable)
            seguro([&] { alternarDescontable(DBGridEh1->modelo()->filaDatos(i.row())); });
    });
    // Pasted text is handled by pegar, which turns tab-separated lines into new lines.
    DBGridEh1->alPegar = [this](RejillaDatos &, const QMimeData &m) { seguro([&] { pegar(m); }); };
    ClientDataSet &ds = lineas();
    // After a reset no row can be in edit any more, so the state is cleared without posting.
    connect(&ds, &ClientDataSet::reiniciado, this, [this] {
        m_modo = Modo::Ninguno;
        m_fila = -1;
        actualizarTotales();
    });
    connect(&ds, &ClientDataSet::filasAgregadas, this, [this] { actualizarTotales(); });
    connect(&ds, &ClientDataSet::filaCambiada, this, [this] { actualizarTotales(); });
    // Deleting a row above the line in edit moves m_fila up by one, and deleting that line ends
    // the edit; for example, with row 5 in edit, deleting row 2 makes it row 4.
    connect(&ds, &ClientDataSet::filaBorrada, this, [this](int fila) {
        if (m_modo != Modo::Ninguno) {
            if (fila == m_fila) {
                m_modo = Modo::Ninguno;
                m_fila = -1;
            } else if (fila < m_fila) {
                --m_fila;
            }
        }
        actualizarTotales();
    });
    connect(qApp, &QApplication::focusChanged, this, &LineasComprobante::focoCambiado);
    // Enter, Esc and the grid's keys are the piece's before the window's.
    qApp->installEventFilter(this);
}

LineasComprobante::~LineasComprobante()
{
    // The application-wide filter is removed here so qApp no longer calls into this destroyed
    // object.
    qApp->removeEventFilter(this);
}

ClientDataSet &LineasComprobante::lineas() const
{
    // The voucher holds one dataset per book; this piece works only on its own.
    return m_comp.lineas(m_reglas.libro());
}

QWidget *LineasComprobante::ventana() const
{
    // Climbs to the first parent that is the content of an MDI sub-window or a top-level window,
    // so focus checks stay inside this voucher's window.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p->parentWidget()) || p->isWindow())
            return p;
    return window();
}

// --- Values ----------------------------------------------------------------

QString LineasComprobante::texto(int fila, const QString &campo) const
{
    const QVariant v = lineas().valor(fila, campo);
    // Null reads as an empty string, so the rules treat an empty text and a null value alike.
    return v.isNull() ? QString() : v.toString();
}

Money LineasComprobante::dinero(int fila, const QString &campo) const
{
    const QVariant v = lineas().valor(fila, campo);
    if (v.isNull())
        return {};
    // Null gives a default Money; a Money variant is taken as it is, and anything else is
    // converted with Money::fromSql.
    return esDinero(v) ? v.value<Money>() : Money::fromSql(v);
}

Rate LineasComprobante::tasa(int fila, const QString &campo) const
{
    const QVariant v = lineas().valor(fila, campo);
    if (v.isNull())
        return {};
    // Same conversion as dinero, for rates: null gives a default Rate.
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>();
    return Rate::fromSql(v);
}

int LineasComprobante::filaActual() const
{
    return DBGridEh1->filaActual();
}

QString LineasComprobante::cuentaActual() const
{
    const int f = filaActual();
    // Empty when no line is current.
    return f >= 0 ? texto(f, kCuenta) : QString();
}

// --- The line being edited ---------------------------------------------------

void LineasComprobante::editar(int fila)
{
    ClientDataSet &ds = lineas();
    // Rows out of range are ignored.
    if (fila < 0 || fila >= ds.count())
        return;
    // Entering the line already in edit or insert keeps its mode and its first snapshot, so an
    // inserted line stays an insertion and cancelar restores the values first saved.
    if (m_modo != Modo::Ninguno && m_fila == fila)
        return;
    m_modo = Modo::Edicion;
    m_fila = fila;
    // Snapshot of every field by index, which cancelar uses to restore the line.
    m_originales.clear();
    for (int c = 0; c < ds.campos().size(); ++c)
        m_originales << ds.valor(fila, c);
}

int LineasComprobante::insertar(int columna)
{
    // agregarLinea adds a row to this book's dataset and returns its index.
    const int fila = m_comp.agregarLinea(libro());
    m_modo = Modo::Insercion;
    m_fila = fila;
    // m_tocada stays false until asignar writes to the line; salirDeRejilla drops an untouched new
    // line, and abajo does not add another after it.
    m_tocada = false;
    ENomCuenta->clear();
    ENomTercero->clear();
    // The centre names are cleared only for NIIF lines.
    if (libro() == Libro::Niif) {
        ENomCentro->clear();
        ENomSubcentro->clear();
    }
    // m_moviendo keeps celdaMovida from posting or running column rules during the piece's own
    // move; entrarColumna then runs once for the target cell.
    m_moviendo = true;
    DBGridEh1->irAFila(fila, columna);
    m_moviendo = false;
    entrarColumna(fila, columna);
    return fila;
}

bool LineasComprobante::postear()
{
    // Returns true when no line is in edit, when the line is gone, or when a line without an
    // account is cancelled. It returns false only when the account's flags reject the line, which
    // then stays in edit.
    if (m_modo == Modo::Ninguno)
        return true;
    ClientDataSet &ds = lineas();
    if (m_fila < 0 || m_fila >= ds.count()) {
        // A row that no longer exists is dropped without restoring anything.
        descartar();
        return true;
    }
    const int fila = m_fila;
    const QString cuenta = texto(fila, kCuenta);
    if (cuenta.isEmpty()) {
        cancelar();
        return true;
    }
    // Concept and reference are remembered even if the check below fails; salirColumna uses them
    // to repeat values on later lines.
    conceptoAnterior = texto(fila, kConcepto);
    referenciaAnterior = texto(fila, kReferencia);
    // The local lines take the third party of the header when it has one; the NIIF
    // lines always the one posted last.
    if (libro() == Libro::Niif || m_ctx.nitEncabezado().isEmpty())
        nitPorDefecto = texto(fila, kNit);
    const BanderasCuentaLinea b = m_reglas.banderas(cuenta);
    // verificar checks third party, project, centre, base and percentage against the account's
    // flags and returns the message to show, empty when the line passes.
    const QString problema =
        ReglasLinea::verificar({texto(fila, kNit), texto(fila, kProyecto), texto(fila, kCentro),
                                dinero(fila, kBase), tasa(fila, kPorcentaje)},
                               b);
    if (!problema.isEmpty()) {
        mostrar_error(problema);
        return false;
    }
    m_modo = Modo::Ninguno;
    m_fila = -1;
    return true;
}

void LineasComprobante::cancelar()
{
    if (m_modo == Modo::Ninguno)
        return;
    ClientDataSet &ds = lineas();
    const int fila = m_fila;
    const Modo modo = m_modo;
    // The state is reset before the dataset is touched, so the signals raised by borrar or fijar
    // find no line in edit and shift nothing.
    m_modo = Modo::Ninguno;
    m_fila = -1;
    if (fila < 0 || fila >= ds.count())
        return;
    m_moviendo = true;
    if (modo == Modo::Insercion) {
        // A new line is deleted outright; an edited one gets back each field that differs from the
        // snapshot.
        ds.borrar(fila);
    } else {
        for (int c = 0; c < m_originales.size() && c < ds.campos().size(); ++c)
            if (ds.valor(fila, c) != m_originales.at(c))
                ds.fijar(fila, c, m_originales.at(c));
    }
    m_moviendo = false;
    // The boxes hide without moving the focus.
    ocultarCajas(false);
}

void LineasComprobante::escribirCelda()
{
    // Commits and closes the open editor as the view would, so its text passes through
    // setModelData and editado before anything reads the line.
    if (QWidget *ed = m_delegado->editor) {
        emit m_delegado->commitData(ed);
        emit m_delegado->closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
}

bool LineasComprobante::terminarEdicion()
{
    // Returns false only when a line with an account fails to post; a line without an account is
    // cancelled.
    escribirCelda();
    if (m_modo == Modo::Ninguno)
        return true;
    if (m_fila >= 0 && m_fila < lineas().count() && !texto(m_fila, kCuenta).isEmpty())
        return postear();
    cancelar();
    return true;
}

void LineasComprobante::descartar()
{
    // Ends editing without restoring values: the editor drops its text, and the snapshot and the
    // closed cell are forgotten.
    if (QWidget *ed = m_delegado->editor)
        emit m_delegado->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
    m_modo = Modo::Ninguno;
    m_fila = -1;
    m_originales.clear();
    m_filaCerrada = m_columnaCerrada = -1;
}

int LineasComprobante::filaParaRespuesta()
{
    // Chooses where a picker's answer goes: the line in edit, else the current line when it has an
    // account, else a new line in the current column.
    if (m_modo != Modo::Ninguno && m_fila >= 0 && m_fila < lineas().count())
        return m_fila;
    const int fila = filaActual();
    if (fila >= 0 && !texto(fila, kCuenta).isEmpty()) {
        editar(fila);
        return fila;
    }
    return insertar(DBGridEh1->vista()->currentIndex().isValid()
                        ? DBGridEh1->vista()->currentIndex().column()
                        : 0);
}

void LineasComprobante::asignar(int fila, const QString &campo, const QVariant &valor)
{
    ClientDataSet &ds = lineas();
    // Rows out of range are ignored.
    if (fila < 0 || fila >= ds.count())
        return;
    // Every write first makes its line the one in edit, and snapshots it if it was not already.
    if (m_modo == Modo::Ninguno || m_fila != fila)
        editar(fila);
    if (m_modo == Modo::Insercion)
        m_tocada = true;
    QVariant v = valor;
    // An emptied text is no value at all.
    if (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty())
        v = QVariant();
    // m_moviendo covers cursor signals the write may raise. alCambiar then applies the field's
    // rules, which may call asignar again for other fields.
    m_moviendo = true;
    ds.fijar(fila, campo, v);
    m_moviendo = false;
    alCambiar(fila, campo);
}

void LineasComprobante::borrarLinea(int fila)
{
    ClientDataSet &ds = lineas();
    if (fila < 0 || fila >= ds.count())
        return;
    // Nothing happens unless the user confirms. A line in insert is cancelled, which deletes it; a
    // line in edit drops its state before the row is deleted.
    if (!confirmar(kPreguntaBorrar))
        return;
    if (m_modo != Modo::Ninguno && m_fila == fila) {
        if (m_modo == Modo::Insercion) {
            cancelar();
            return;
        }
        descartar();
    }
    ds.borrar(fila);
}

// --- Typing -----------------------------------------------------------------

bool LineasComprobante::columnaCerrada(int fila, int columna) const
{
    // Only one cell is closed at a time, the one entrarColumna last set.
    return fila == m_filaCerrada && columna == m_columnaCerrada;
}

bool LineasComprobante::editorAbierto(int fila, int)
{
    // The first key typed in a line puts it into edit.
    if (m_modo == Modo::Ninguno || m_fila != fila) {
        // When the line in edit fails to post, it keeps the focus and no editor opens on the other
        // line.
        if (m_modo != Modo::Ninguno && !postear())
            return false;
        editar(fila);
    }
    return true;
}

void LineasComprobante::editado(int fila, int columna, const QString &t)
{
    // The whole parse runs inside seguro, so a bad number shows its message and nothing is
    // written.
    seguro([&] {
        ClientDataSet &ds = lineas();
        const QString &campo = ColumnaLinea::campos().at(columna);
        const int c = ds.indiceCampo(campo);
        // A column with no field of its own, or a row that is gone, writes nothing.
        if (c < 0 || fila >= ds.count())
            return;
        const TipoCampo tipo = ds.campos().at(c).tipo;
        QVariant valor;
        // Blank or all-space text becomes null, whatever the field type.
        if (!t.trimmed().isEmpty()) {
            // Money and rate fields must parse: "abc" typed in Debito throws, and the cell keeps
            // its value.
            if (tipo == TipoCampo::Dinero) {
                const auto m = Money::parse(t.trimmed());
                if (!m)
                    throw std::runtime_error(
                        ("'" + t + "' no es un valor numérico válido.").toStdString());
                valor = QVariant::fromValue(*m);
            } else if (tipo == TipoCampo::Tasa) {
                const auto r = Rate::parse(t.trimmed());
                if (!r)
                    throw std::runtime_error(
                        ("'" + t + "' no es un valor numérico válido.").toStdString());
                valor = QVariant::fromValue(*r);
            } else {
                valor = t;
            }
        }
        // A cell left as it was is no change.
        const QVariant antes = ds.valor(fila, c);
        // Values are compared as the exporter would print them, so retyping an equal value writes
        // nothing and runs no rules.
        if (antes.isNull() == valor.isNull() &&
            (valor.isNull() || Exportador::textoCelda(antes) == Exportador::textoCelda(valor)))
            return;
        asignar(fila, campo, valor);
    });
}

void LineasComprobante::alternarDescontable(int fila)
{
    if (fila < 0 || fila >= lineas().count())
        return;
    // Another line in edit must post first. The flag flips between S and N, and any other value,
    // null included, becomes S.
    if (m_modo != Modo::Ninguno && m_fila != fila && !postear())
        return;
    asignar(fila, kDescontable,
            texto(fila, kDescontable) == u"S" ? QStringLiteral("N") : QStringLiteral("S"));
}

// --- The rules of a line's fields ----------------------------------------------

void LineasComprobante::alCambiar(int fila, const QString &campo)
{
    if (fila < 0 || fila >= lineas().count())
        return;
    const QString valor = texto(fila, campo);
    if (campo == kCuenta) {
        if (valor.isEmpty())
            return;
        // A code that SelectorCodigo marks as a request opens the account list with the text after
        // its first character, and the code itself is not validated.
        if (SelectorCodigo::esPedido(valor)) {
            abrir(libro() == Libro::Local ? QStringLiteral("Tfcuentas")
                                          : QStringLiteral("Tfcuentasniif"),
                  valor.mid(1), true);
            return;
        }
        // After the account is checked, a line with no third party takes nitPorDefecto when the
        // account asks for one.
        validarCuenta(fila);
        if (texto(fila, kNit).isEmpty() && !texto(fila, kCuenta).isEmpty() &&
            m_reglas.banderas(texto(fila, kCuenta)).pideTercero() && !nitPorDefecto.isEmpty())
            asignar(fila, kNit, nitPorDefecto);
    } else if (campo == kNit) {
        if (valor.isEmpty())
            return;
        if (SelectorCodigo::esPedido(valor)) {
            abrir(QStringLiteral("Tfterceros"), valor.mid(1), true);
            return;
        }
        validarTercero(fila);
    } else if (campo == kCentro) {
        if (valor.isEmpty())
            return;
        if (SelectorCodigo::esPedido(valor)) {
            abrir(QStringLiteral("Tfcentros"));
            return;
        }
        validarCentro(fila);
    } else if (campo == kCategoria) {
        // An unknown category is reported and cleared; the message names a concept for local lines
        // and a category for NIIF lines.
        if (valor.isEmpty() || m_reglas.existeCategoria(valor))
            return;
        mostrar_error(libro() == Libro::Local ? QStringLiteral("El concepto indicado no existe.")
                                              : QStringLiteral("La categoria indicada no existe."));
        asignar(fila, kCategoria, QVariant());
    } else if (campo == kArticulo) {
        mostrarArticulo(fila);
    } else if (campo == kDebito) {
        // Debit and credit exclude each other: a nonzero debit sets a nonzero credit to zero, and
        // the other way round.
        if (!dinero(fila, kDebito).isZero() && !dinero(fila, kCredito).isZero())
            asignar(fila, kCredito, QVariant::fromValue(Money()));
    } else if (campo == kCredito) {
        if (!dinero(fila, kCredito).isZero() && !dinero(fila, kDebito).isZero())
            asignar(fila, kDebito, QVariant::fromValue(Money()));
    } else if (campo == kBase) {
        const QString cuenta = texto(fila, kCuenta);
        if (cuenta.isEmpty())
            return;
        const BanderasCuentaLinea b = m_reglas.banderas(cuenta);
        // A suggested percentage is written, when the rules give one, before the amount is worked
        // out from base and percentage.
        if (const auto p =
                ReglasLinea::porcentajeSugerido(tasa(fila, kPorcentaje), dinero(fila, kBase), b))
            asignar(fila, kPorcentaje, QVariant::fromValue(*p));
        reglaMonto(fila);
    } else if (campo == kPorcentaje) {
        reglaMonto(fila);
    }
}

void LineasComprobante::reglaMonto(int fila)
{
    // montoPorBase gives nothing when no amount follows; otherwise both sides are written, rounded
    // as the configuration says.
    const auto m =
        ReglasLinea::montoPorBase(dinero(fila, kBase), tasa(fila, kPorcentaje), m_config.redondeo);
    if (!m)
        return;
    asignar(fila, kDebito, QVariant::fromValue(m->debito));
    asignar(fila, kCredito, QVariant::fromValue(m->credito));
}

void LineasComprobante::validarCuenta(int fila)
{
    const QString cuenta = texto(fila, kCuenta);
    const bool local = libro() == Libro::Local;
    // An invalid account is cleared; that write runs alCambiar again with an empty value, which
    // stops there.
    const bool valida = local ? fdmcnt->valide_cuenta(cuenta) : fdmcnt->valide_cuenta_niif(cuenta);
    if (!valida) {
        asignar(fila, kCuenta, QVariant());
        return;
    }
    QString nombre;
    if (local)
        fdmcnt->nom_cuenta(cuenta, nombre);
    else
        fdmcnt->nom_cuenta_niif(cuenta, nombre);
    ENomCuenta->setText(nombre);
    // Balances are fetched only when the configuration shows them, for the context's year and
    // period.
    if (m_config.mostrarSaldos)
        ESaldoCuenta->setText(ReglasLinea::moneda(
            m_reglas.saldoCuenta(cuenta, m_ctx.anoSaldos(), m_ctx.periodoSaldos())));
}

void LineasComprobante::validarTercero(int fila)
{
    const QString nit = texto(fila, kNit);
    const QString nombre = fdmter->nom_tercero(nit);
    ENomTercero->setText(nombre);
    // For an unknown NIT the user is asked whether to create it. Declining clears the NIT, and
    // accepting hands it to the new third-party window through fdmter->nit_sel.
    if (nombre.isEmpty()) {
        if (confirmar(kTerceroNoEncontrado)) {
            fdmter->nit_sel = nit;
            // A window that did not open leaves no NIT for the next activation.
            if (!abrir(QStringLiteral("Tfnvotercero")))
                fdmter->nit_sel.clear();
        } else {
            asignar(fila, kNit, QVariant());
        }
        return;
    }
    if (m_config.mostrarSaldos)
        ESaldoTercero->setText(ReglasLinea::moneda(m_reglas.saldoTercero(
            texto(fila, kCuenta), nit, m_ctx.anoSaldos(), m_ctx.periodoSaldos())));
}

void LineasComprobante::validarCentro(int fila)
{
    const QString proyecto = texto(fila, kProyecto);
    const QString centro = texto(fila, kCentro);
    // Nothing is checked or shown without a project.
    if (proyecto.isEmpty())
        return;
    QString nombre;
    fdmcnt->nom_centro(proyecto, nombre);
    ENomCentro->setText(nombre);
    ENomSubcentro->setText(nombreSubcentro(proyecto, centro));
    // The names are shown before the check, so a rejected centre still shows them while its code
    // is cleared.
    if (!fdmcnt->valide_centro(proyecto, centro)) {
        asignar(fila, kCentro, QVariant());
        return;
    }
    if (m_config.mostrarSaldos)
        ESaldoCentro->setText(ReglasLinea::moneda(m_reglas.saldoCentro(
            texto(fila, kCuenta), proyecto, centro, m_ctx.anoSaldos(), m_ctx.periodoSaldos())));
}

void LineasComprobante::mostrarArticulo(int fila)
{
    const QString codigo = texto(fila, kArticulo);
    QString descripcion;
    if (m_reglas.banderas(texto(fila, kCuenta)).tipo == u"I")
        descripcion = m_reglas.descripcionArticulo(codigo);
    else
        fdmcnt->desc_activo(codigo, descripcion);
    // m_cargandoCaja keeps the code box's editingFinished from writing the code back.
    m_cargandoCaja = true;
    EArticulo->setText(codigo);
    EDescArticulo->setText(descripcion);
    m_cargandoCaja = false;
}

// --- The cursor -----------------------------------------------------------------

void LineasComprobante::entrarColumna(int fila, int columna)
{
    // Each entry reopens the cell closed before, then works out the one closed cell again.
    m_filaCerrada = m_columnaCerrada = -1;
    if (fila < 0 || fila >= lineas().count())
        return;
    const QString cuenta = texto(fila, kCuenta);
    if (cuenta.isEmpty())
        return;
    // Only the three flags' columns depend on the account.
    if (columna != ColumnaLinea::Tercero && columna != ColumnaLinea::Centro &&
        columna != ColumnaLinea::Subcentro && columna != ColumnaLinea::Porcentaje)
        return;
    // soloLectura decides from the account's flags and from the setting that disables the
    // retention percentage.
    if (ReglasLinea::soloLectura(columna, m_reglas.banderas(cuenta),
                                 m_config.inhabilitarPorcentajeRetencion)) {
        m_filaCerrada = fila;
        m_columnaCerrada = columna;
    }
}

void LineasComprobante::salirColumna(int fila, int columna)
{
    if (fila < 0 || fila >= lineas().count())
        return;
    const QString cuenta = texto(fila, kCuenta);
    if (cuenta.isEmpty())
        return;
    // Defaults are filled in only on the line in edit.
    const bool editando = m_modo != Modo::Ninguno && m_fila == fila;
    switch (columna) {
    case ColumnaLinea::Cuenta: {
        const BanderasCuentaLinea b = m_reglas.banderas(cuenta);
        // Leaving the account column shows the box that the account type calls for, or hides both.
        mostrarCaja(ReglasLinea::caja(b.tipo), fila);
        break;
    }
    case ColumnaLinea::Tercero:
        if (editando && texto(fila, kNit).isEmpty() && !nitPorDefecto.isEmpty() &&
            m_reglas.banderas(cuenta).pideTercero())
            asignar(fila, kNit, nitPorDefecto);
        break;
    case ColumnaLinea::Concepto:
        if (editando)
            if (const auto v = ReglasLinea::repetir(texto(fila, kConcepto),
                                                    m_ctx.conceptoEncabezado(), conceptoAnterior))
                asignar(fila, kConcepto, *v);
        break;
    case ColumnaLinea::Referencia:
        if (editando)
            if (const auto v = ReglasLinea::repetir(
                    texto(fila, kReferencia), m_ctx.referenciaEncabezado(), referenciaAnterior))
                asignar(fila, kReferencia, *v);
        break;
    default:
        break;
    }
}

void LineasComprobante::celdaMovida(const QModelIndex &actual, const QModelIndex &anterior)
{
    // Moves made by the piece itself are skipped.
    if (m_moviendo)
        return;
    const ModeloRejilla *m = DBGridEh1->modelo();
    const int filaAnt = anterior.isValid() ? m->filaDatos(anterior.row()) : -1;
    const int colAnt = anterior.isValid() ? anterior.column() : -1;
    // A persistent index keeps the target valid if salirColumna or postear changes the rows.
    QPersistentModelIndex destino(actual);
    // Exit rules run only when the column changes; a move to another row in the same column runs
    // none.
    if (filaAnt >= 0 && actual.isValid() && colAnt != actual.column())
        salirColumna(filaAnt, colAnt);
    int filaAct = destino.isValid() ? m->filaDatos(destino.row()) : -1;
    if (filaAct != filaAnt) {
        if (m_modo != Modo::Ninguno && m_fila != filaAct) {
            // A failed post sends the cursor back to the line in edit, at the column it left.
            if (!postear()) {
                volverA(m_fila, colAnt >= 0 ? colAnt : 0);
                return;
            }
            // The target row is mapped again, because posting may have cancelled and deleted a new
            // line above it.
            filaAct = destino.isValid() ? m->filaDatos(destino.row()) : -1;
        }
        if (filaAct >= 0)
            lineaMovida(filaAct);
    }
    // The entry rule always runs for the target cell, even when no row change happened.
    entrarColumna(filaAct, destino.isValid() ? destino.column() : 0);
}

void LineasComprobante::lineaMovida(int fila)
{
    // Before the header is posted, moving to a line checks nothing.
    if (!m_ctx.encabezadoPosteado())
        return;
    // Once the header was posted every line shown is checked again.
    const auto vacia = [this, fila](const QString &campo) { return texto(fila, campo).isEmpty(); };
    // Each filled code puts the line into edit and is validated, which may clear it; the row is
    // checked again before each later step.
    if (!vacia(kCuenta)) {
        editar(fila);
        validarCuenta(fila);
    } else {
        ENomCuenta->clear();
    }
    if (fila < lineas().count() && !vacia(kNit)) {
        editar(fila);
        validarTercero(fila);
    } else {
        ENomTercero->clear();
    }
    if (fila < lineas().count() && !vacia(kCentro)) {
        editar(fila);
        validarCentro(fila);
    } else {
        ENomCentro->clear();
        ENomSubcentro->clear();
    }
}

void LineasComprobante::volverA(int fila, int columna)
{
    // Moves without the cursor rules, then works out the closed cell for the target.
    m_moviendo = true;
    DBGridEh1->irAFila(fila, columna);
    m_moviendo = false;
    entrarColumna(fila, columna);
}

void LineasComprobante::siguienteCelda()
{
    QTableView *v = DBGridEh1->vista();
    const ModeloRejilla *m = DBGridEh1->modelo();
    const QModelIndex i = v->currentIndex();
    // With no current cell, an empty grid starts its first line.
    if (!i.isValid()) {
        if (m->rowCount() == 0)
            insertar();
        return;
    }
    // Enter moves right, then to the first column of the next row.
    if (i.column() + 1 < m->columnCount()) {
        v->setCurrentIndex(m->index(i.row(), i.column() + 1));
        return;
    }
    if (i.row() + 1 < m->rowCount()) {
        v->setCurrentIndex(m->index(i.row() + 1, 0));
        return;
    }
    // After the last cell of the last line comes a new line.
    const int fila = m->filaDatos(i.row());
    // The exit rule of the last column runs before posting, because no cursor move will run it.
    salirColumna(fila, i.column());
    if (!postear())
        return;
    insertar();
}

bool LineasComprobante::abajo()
{
    QTableView *v = DBGridEh1->vista();
    const ModeloRejilla *m = DBGridEh1->modelo();
    const QModelIndex i = v->currentIndex();
    // Returns false to let the view move the cursor itself, and true when the key was taken.
    if (!i.isValid() || i.row() + 1 < m->rowCount())
        return false;
    // Down from the last line appends one, unless that line is new and untouched.
    if (m_modo == Modo::Insercion && !m_tocada)
        return true;
    // A line that fails to post keeps the key taken and adds nothing.
    if (!postear())
        return true;
    insertar(i.column());
    return true;
}

void LineasComprobante::dobleClic()
{
    const QModelIndex i = DBGridEh1->vista()->currentIndex();
    if (!i.isValid())
        return;
    // Columns other than those listed ignore the double-click.
    switch (i.column()) {
    case ColumnaLinea::Cuenta:
        abrir(libro() == Libro::Local ? QStringLiteral("Tfcuentas")
                                      : QStringLiteral("Tfcuentasniif"));
        break;
    case ColumnaLinea::Tercero:
        abrir(QStringLiteral("Tfterceros"));
        break;
    case ColumnaLinea::Centro:
    case ColumnaLinea::Subcentro:
        abrir(QStringLiteral("Tfcentros"));
        break;
    case ColumnaLinea::Categoria:
        abrir(QStringLiteral("Tfconceptos"));
        break;
    case ColumnaLinea::Debito:
    case ColumnaLinea::Credito:
        cuadrar();
        break;
    default:
        break;
    }
}

// --- Balancing, totals ------------------------------------------------------------

void LineasComprobante::cuadrar()
{
    // The editor is committed first so its value counts in the sums.
    escribirCelda();
    ClientDataSet &ds = lineas();
    int fila = filaActual();
    // A current line that already has an amount is left alone; the balance goes into an empty
    // current line or into a new line at the Debito column.
    if (fila >= 0 && (!dinero(fila, kDebito).isZero() || !dinero(fila, kCredito).isZero()))
        return;
    if (fila < 0) {
        fila = insertar(ColumnaLinea::Debito);
    } else {
        if (m_modo != Modo::Ninguno && m_fila != fila && !postear())
            return;
        editar(fila);
    }
    Money debitos, creditos;
    // The sums include the target line, whose amounts are both zero here.
    for (int f = 0; f < ds.count(); ++f) {
        debitos += dinero(f, kDebito);
        creditos += dinero(f, kCredito);
    }
    // cuadre receives zero amounts for the line and the sums of all lines, and both sides it
    // returns are written.
    const auto m = ReglasLinea::cuadre(Money(), Money(), debitos, creditos);
    asignar(fila, kDebito, QVariant::fromValue(m->debito));
    asignar(fila, kCredito, QVariant::fromValue(m->credito));
}

void LineasComprobante::actualizarTotales()
{
    ClientDataSet &ds = lineas();
    // An empty dataset clears both totals and both differences.
    if (ds.count() == 0) {
        ETotalDebito->clear();
        ETotalCredito->clear();
        limpiarDiferencia();
        return;
    }
    Money debitos, creditos;
    for (int f = 0; f < ds.count(); ++f) {
        debitos += dinero(f, kDebito);
        creditos += dinero(f, kCredito);
    }
    // totales gives the differences already as text; only the two totals are formatted here with
    // moneda.
    const TotalesLineas t = ReglasLinea::totales(debitos, creditos);
    ETotalDebito->setText(ReglasLinea::moneda(t.debitos));
    ETotalCredito->setText(ReglasLinea::moneda(t.creditos));
    EDifDebito->setText(t.diferenciaDebito);
    EDifCredito->setText(t.diferenciaCredito);
}

void LineasComprobante::limpiarDiferencia()
{
    EDifDebito->clear();
    EDifCredito->clear();
}

void LineasComprobante::nuevoComprobante()
{
    // Ends editing without restoring, hides the boxes, and clears names and balances for a new
    // voucher.
    descartar();
    ocultarCajas(false);
    for (QLineEdit *e : {ENomCuenta, ENomTercero, ENomCentro, ENomSubcentro, ESaldoCuenta,
                         ESaldoTercero, ESaldoCentro})
        e->clear();
    actualizarTotales();
}

// --- The boxes of a line ----------------------------------------------------------

void LineasComprobante::mostrarCaja(CajaLinea c, int fila)
{
    // m_filaCaja ties the boxes to this line for their later writes.
    m_filaCaja = fila;
    const QRect zona = DBGridEh1->geometry();
    if (c == CajaLinea::Articulo || c == CajaLinea::ActivoFijo) {
        CajaArticulo->setTitle(c == CajaLinea::ActivoFijo
                                   ? QStringLiteral("Activo fijo")
                                   : QStringLiteral("Artículo del inventario "));
        CajaArticulo->adjustSize();
        // The boxes float 40 pixels inside the grid's top-left corner.
        CajaArticulo->move(zona.left() + 40, zona.top() + 40);
        mostrarArticulo(fila);
        CajaArticulo->show();
        CajaArticulo->raise();
        EArticulo->setFocus();
    } else {
        CajaArticulo->hide();
    }
    if (c == CajaLinea::Documento) {
        cargarTiposDocumento();
        m_cargandoCaja = true;
        // Stored type codes are matched as integers against the lists' data: "07" selects the item
        // with code 7, and an empty code selects nothing.
        const auto elegir = [](QComboBox *lista, const QString &codigo) {
            lista->setCurrentIndex(codigo.isEmpty() ? -1 : lista->findData(codigo.toInt()));
        };
        elegir(LTipoNuevo, texto(fila, kTipoNuevo));
        elegir(LTipoAplica, texto(fila, kTipoAplica));
        ENumDocumento->setText(texto(fila, kNumDocumento));
        ENumAplica->setText(texto(fila, kNumAplica));
        m_cargandoCaja = false;
        CajaDocumento->adjustSize();
        CajaDocumento->move(zona.left() + 40, zona.top() + 40);
        CajaDocumento->show();
        CajaDocumento->raise();
        // Entering the box dates the document today.
        m_cargandoCaja = true;
        // The date is set under m_cargandoCaja so dateChanged writes nothing; the date is then
        // written once, as yyyyMMdd text.
        EVence->setDate(QDate::currentDate());
        m_cargandoCaja = false;
        asignar(fila, kVence, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        LTipoNuevo->setFocus();
    } else {
        CajaDocumento->hide();
    }
}

void LineasComprobante::ocultarCajas(bool devolverFoco)
{
    // The focus goes back to the grid only if a box was showing.
    const bool habia = CajaArticulo->isVisible() || CajaDocumento->isVisible();
    CajaArticulo->hide();
    CajaDocumento->hide();
    if (devolverFoco && habia)
        enfocarRejilla();
}

void LineasComprobante::cargarTiposDocumento()
{
    // The lists are filled once per piece, with the names shown and the codes as data, and nothing
    // selected.
    if (m_tiposCargados)
        return;
    m_tiposCargados = true;
    m_cargandoCaja = true;
    for (const TipoDocumentoCartera &t : m_reglas.tiposDocumento()) {
        LTipoNuevo->addItem(t.nombre, t.codigo);
        LTipoAplica->addItem(t.nombre, t.codigo);
    }
    LTipoNuevo->setCurrentIndex(-1);
    LTipoAplica->setCurrentIndex(-1);
    m_cargandoCaja = false;
}

void LineasComprobante::documentoCambiado()
{
    const int fila = m_filaCaja;
    // Ignored while a box is being filled, when no line is tied to the box, or when the box is
    // hidden.
    if (m_cargandoCaja || fila < 0 || fila >= lineas().count() || !CajaDocumento->isVisible())
        return;
    const auto tipo = [](QComboBox *c) {
        return c->currentIndex() < 0 ? QVariant() : c->currentData();
    };
    const QVariantList valores{tipo(LTipoNuevo), ENumDocumento->text(),
                               EVence->date().toString(QStringLiteral("yyyyMMdd")),
                               tipo(LTipoAplica), ENumAplica->text()};
    const QStringList campos{kTipoNuevo, kNumDocumento, kVence, kTipoAplica, kNumAplica};
    // Only fields whose text differs are written; null and empty compare equal, so clearing a null
    // field writes nothing.
    for (int k = 0; k < campos.size(); ++k) {
        const QVariant antes = lineas().valor(fila, campos.at(k));
        const QString a = antes.isNull() ? QString() : antes.toString();
        const QString d = valores.at(k).isNull() ? QString() : valores.at(k).toString();
        if (a != d)
            asignar(fila, campos.at(k), valores.at(k));
    }
}

bool LineasComprobante::tomarRespuestaArticulo()
{
    // Takes the code that a list window left, chosen by which list the box opened last; returns
    // false when there is none.
    if (!CajaArticulo->isVisible() || m_filaCaja < 0 || m_filaCaja >= lineas().count())
        return false;
    QString *respuesta = nullptr;
    if (m_listaArticulo == u"Tfactivos")
        respuesta = fdmcnt ? &fdmcnt->activo_sel : nullptr;
    else if (m_listaArticulo == u"Tfarticulos")
        respuesta = fdm ? &fdm->articulo_sel : nullptr;
    if (!respuesta || respuesta->isEmpty())
        return false;
    // The answer is taken and cleared at once, so it is used only once.
    const QString codigo = std::exchange(*respuesta, QString());
    m_listaArticulo.clear();
    asignar(m_filaCaja, kArticulo, codigo);
    return true;
}

// --- Pickers, paste, focus ----------------------------------------------------------

bool LineasComprobante::abrir(const QString &clase, const QString &texto, bool conTexto)
{
    // Remembers which article list was opened, for tomarRespuestaArticulo.
    if (clase == u"Tfactivos" || clase == u"Tfarticulos")
        m_listaArticulo = clase;
    // With text the code selector opens on that text; without it, the window opens through
    // VentanasHijas, and the result says whether it opened.
    if (conTexto)
        return SelectorCodigo::abrir(clase, texto, this);
    return VentanasHijas::abrir(clase, this) != nullptr;
}

void LineasComprobante::pegar(const QMimeData &mime)
{
    // The line being typed goes first: posted with an account, dropped without.
    escribirCelda();
    if (m_modo != Modo::Ninguno) {
        if (m_fila >= 0 && m_fila < lineas().count() && !texto(m_fila, kCuenta).isEmpty()) {
            if (!postear())
                return;
        } else {
            cancelar();
        }
    }
    // Third party, centre and sub-centre take what is pasted whatever the account.
    m_filaCerrada = m_columnaCerrada = -1;
    QString t = mime.text();
    // Windows line ends are normalised and one trailing newline is dropped, so a copied block
    // ending in a newline adds no empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(u'\n'))
        t.chop(1);
    if (t.isEmpty())
        return;
    // Cells map to the visible columns in their on-screen order, so a moved or hidden column
    // changes where values land; extra cells are ignored.
    const QHeaderView *h = DBGridEh1->vista()->horizontalHeader();
    QList<int> orden;
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            orden << h->logicalIndex(v);
    for (const QString &linea : t.split(u'\n')) {
        const QStringList celdas = linea.split(u'\t');
        // Each text line becomes a new line that is posted before the next; a failed post stops
        // the paste and leaves that line in edit.
        const int fila = insertar();
        for (int k = 0; k < celdas.size() && k < orden.size(); ++k) {
            const int col = orden.at(k);
            if (col == ColumnaLinea::Descontable) {
                const QString s = celdas.at(k).trimmed();
                // Descontable takes only a trimmed S or N; any other text leaves it as it was.
                if (s == u"S" || s == u"N")
                    asignar(fila, kDescontable, s);
                continue;
            }
            editado(fila, col, celdas.at(k));
        }
        if (!postear())
            return;
    }
    DBGridEh1->irAFila(0, 0);
}

bool LineasComprobante::rejillaConFoco() const
{
    QWidget *f = QApplication::focusWidget();
    // True when the focus is on the grid or on any widget inside it, editors included.
    return f && (f == DBGridEh1 || DBGridEh1->isAncestorOf(f));
}

void LineasComprobante::enfocarRejilla()
{
    DBGridEh1->vista()->setFocus();
}

void LineasComprobante::salirDeRejilla()
{
    // A new line left untouched is given up when the grid is left.
    if (m_modo == Modo::Insercion && !m_tocada)
        cancelar();
}

void LineasComprobante::focoCambiado(QWidget *antes, QWidget *ahora)
{
    QWidget *v = ventana();
    // Only focus changes inside this voucher's window count.
    if (!ahora || !v || !v->isAncestorOf(ahora))
        return;
    const auto enRejilla = [this](QWidget *w) {
        return w && (w == DBGridEh1 || DBGridEh1->isAncestorOf(w));
    };
    if (enRejilla(antes) && !enRejilla(ahora))
        seguro([this] { salirDeRejilla(); });
    // Leaving a box hides it and gives the focus back to the grid.
    for (QGroupBox *c : {CajaArticulo, CajaDocumento})
        if (c->isVisible() && antes && c->isAncestorOf(antes) && !c->isAncestorOf(ahora) &&
            !enRejilla(ahora)) {
            c->hide();
            // The focus goes back to the grid through a queued call, after the current focus
            // change has finished.
            QMetaObject::invokeMethod(this, &LineasComprobante::enfocarRejilla,
                                      Qt::QueuedConnection);
        }
    // An empty grid starts its first line as it takes the focus.
    if (ahora == DBGridEh1->vista() && lineas().count() == 0 && m_comp.tieneEncabezado())
        seguro([this] { insertar(); });
}

bool LineasComprobante::eventFilter(QObject *o, QEvent *e)
{
    // A double-click on the code opens the article list for inventory accounts and the asset list
    // otherwise.
    if (o == EArticulo && e->type() == QEvent::MouseButtonDblClick) {
        seguro([this] {
            const bool inventario = m_filaCaja >= 0 && m_filaCaja < lineas().count() &&
                                    m_reglas.banderas(texto(m_filaCaja, kCuenta)).tipo == u"I";
            abrir(inventario ? QStringLiteral("Tfarticulos") : QStringLiteral("Tfactivos"));
        });
        return true;
    }
    // Only key presses and shortcut overrides are considered; every other event passes.
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return false;
    // In a box of the line Enter goes through its fields, and past the last one
    // leaves the box for the grid.
    for (QGroupBox *c : {CajaArticulo, CajaDocumento}) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (!c->isVisible() || !c->isAncestorOf(w) || k->modifiers() != Qt::NoModifier ||
            (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter))
            continue;
        // The ShortcutOverride is accepted so no window shortcut takes the key; the move happens
        // on the KeyPress that follows.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        QWidget *sig = w;
        // Walks the focus chain to the next visible, enabled, tab-focusable widget in the box;
        // wrapping back or leaving the box ends the walk and hides the boxes.
        for (;;) {
            sig = sig->nextInFocusChain();
            if (!sig || sig == w || !c->isAncestorOf(sig)) {
                sig = nullptr;
                break;
            }
            if (sig->isVisibleTo(c) && sig->isEnabled() && (sig->focusPolicy() & Qt::TabFocus) &&
                !sig->focusProxy())
                break;
        }
        if (sig)
            sig->setFocus(Qt::TabFocusReason);
        else
            ocultarCajas(true);
        return true;
    }
    // The values typed last, offered under the cell: Enter takes the one chosen with
    // the arrows, or else writes what was typed and moves on.
    if (auto *ed = qobject_cast<QLineEdit *>(m_delegado->editor.data());
        ed && ed->completer() && ed->completer()->popup() &&
        (w == ed->completer()->popup() || ed->completer()->popup()->isAncestorOf(w))) {
        auto *k = static_cast<QKeyEvent *>(e);
        QAbstractItemView *lista = ed->completer()->popup();
        // A row chosen in the list is left to the completer; only a bare Enter with nothing chosen
        // is taken.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            k->modifiers() != Qt::NoModifier || lista->currentIndex().isValid())
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        lista->hide();
        seguro([this] {
            escribirCelda();
            siguienteCelda();
        });
        return true;
    }
    if (w != DBGridEh1 && !DBGridEh1->isAncestorOf(w))
        return false;
    // The table and the cell being typed; not the filter row's boxes.
    QTableView *vista = DBGridEh1->vista();
    if (w != vista && !vista->isAncestorOf(w))
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    // Only Shift, Control and Alt count, so keypad and other modifiers do not change which keys
    // are taken.
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QModelIndex actual = vista->currentIndex();
    bool nuestra = false;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is left to the grid while its filters are visible.
        nuestra = mods == Qt::NoModifier && !DBGridEh1->filtrosVisibles();
        break;
    case Qt::Key_Escape:
        // Esc is taken only while a line is in edit or insert.
        nuestra = mods == Qt::NoModifier && m_modo != Modo::Ninguno;
        break;
    case Qt::Key_Down:
        // Down is taken only on the last row, where abajo may append a line.
        nuestra = mods == Qt::NoModifier && actual.isValid() &&
                  actual.row() + 1 == DBGridEh1->modelo()->rowCount();
        break;
    case Qt::Key_Delete:
        nuestra = mods == Qt::ControlModifier;
        break;
    case Qt::Key_Space:
        // Space toggles the flag only when no editor is open.
        nuestra = mods == Qt::NoModifier && !m_delegado->editor &&
                  DBGridEh1->vista()->currentIndex().column() == ColumnaLinea::Descontable;
        break;
    default:
        break;
    }
    if (!nuestra)
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    seguro([&] {
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            escribirCelda();
            siguienteCelda();
            break;
        case Qt::Key_Escape:
            // The cell goes back to what it had and the line is cancelled.
            if (QWidget *ed = m_delegado->editor)
                emit m_delegado->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
            cancelar();
            break;
        case Qt::Key_Down:
            escribirCelda();
            abajo();
            break;
        case Qt::Key_Delete:
            borrarLinea(filaActual());
            break;
        case Qt::Key_Space:
            alternarDescontable(filaActual());
            break;
        default:
            break;
        }
    });
    // Every key that reaches this point has been handled, so the grid and the window never see it.
    return true;
}
