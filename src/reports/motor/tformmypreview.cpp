/*
 * Preview window for a finished report. `VistaPaginas` draws one page at a time, at a zoom from 10
 * to 200 percent, caching the rendered image and emitting `paginaCambiada` whenever a page is
 * asked for. `TFormMyPreview` owns the document the view points at, builds the toolbar whose
 * buttons, page box and zoom box drive the view, and opens snapshot files or prints. Callers call
 * `setDocumento` and then `InitPreview` before showing. The view keeps a pointer to the form's
 * `m_doc` plus its own cache, so `InitPreview` and `OpenPreviewFile` re-point the view after
 * changing the document. An application-wide event filter gives the window first pick of key
 * presses in its widgets for scrolling, paging and one-letter commands.
 */
#include "reports/motor/tformmypreview.h"

#include "data/mensajes.h"
#include "reports/motor/salidas.h"
#include "widgets/aplicacion.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

// Tests can replace this function to run the window without a real modal loop.
std::function<int(TFormMyPreview &)> TFormMyPreview::ejecutar_modal = [](TFormMyPreview &v) {
    return v.exec();
};

VistaPaginas::VistaPaginas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RvRenderPreview1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Grey background around the white sheet.
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
}

void VistaPaginas::setDocumento(const DocumentoReporte *doc)
{
    m_doc = doc;
    // -1 invalidates the cached image so the new document is rendered; the view always restarts at
    // page 1.
    m_cachePagina = -1;
    m_pagina = 1;
    updateGeometry();
    // The widget sits in a scroll area that does not resize it, so its size is set from the hint
    // here and whenever the zoom changes.
    resize(sizeHint());
    update();
    // Emitted even when the page was already 1, so the page box is refreshed for the new document.
    emit paginaCambiada(m_pagina);
}

int VistaPaginas::paginas() const
{
    return m_doc ? m_doc->cantidad_paginas() : 0;
}

void VistaPaginas::ir_a(int pagina)
{
    // Clamps into 1..page count, and 1..1 for an empty document. With 5 pages, `ir_a(0)` gives 1
    // and `ir_a(9)` gives 5.
    const int n = std::max(1, paginas());
    pagina = std::clamp(pagina, 1, n);
    if (pagina != m_pagina) {
        m_pagina = pagina;
        update();
    }
    // Emitted even when the page did not change, so the page box is overwritten with the page in
    // force: typing 9 with 5 pages shows 5.
    emit paginaCambiada(m_pagina);
}

void VistaPaginas::siguiente()
{
    // Wraps from the last page to the first; `anterior` wraps the other way. With fewer than 2
    // pages nothing happens.
    if (paginas() >= 2)
        ir_a(m_pagina >= paginas() ? 1 : m_pagina + 1);
}

void VistaPaginas::anterior()
{
    if (paginas() >= 2)
        ir_a(m_pagina <= 1 ? paginas() : m_pagina - 1);
}

void VistaPaginas::setZoom(int porcentaje)
{
    // The same range as the zoom spin box; a repeated value returns early, which stops the spin
    // box and view from looping.
    porcentaje = std::clamp(porcentaje, 10, 200);
    if (porcentaje == m_zoom)
        return;
    m_zoom = porcentaje;
    updateGeometry();
    resize(sizeHint());
    update();
}

double VistaPaginas::dpi() const
{
    // Screen dots per inch scaled by the zoom: 96 logical dpi at 150% gives 144.
    return logicalDpiX() * m_zoom / 100.0;
}

QSize VistaPaginas::tamanoPagina() const
{
    const QSizeF mm = m_doc ? m_doc->tamano : QSizeF(215.9, 279.4);
    // Millimetres to pixels; letter paper at 96 dpi gives 816 × 1056. Letter is used when there is
    // no document.
    return QSize(int(mm.width() / 25.4 * dpi()), int(mm.height() / 25.4 * dpi()));
}

int VistaPaginas::margen() const
{
    // One twentieth of the page width, at least 4 px: 816 px wide gives a 40 px margin.
    return std::max(4, tamanoPagina().width() / 20);
}

QSize VistaPaginas::sizeHint() const
{
    // The extra 2 px on each axis leave room for the shadow drawn 2 px down and right.
    return tamanoPagina() + QSize(2 * margen() + 2, 2 * margen() + 2);
}

void VistaPaginas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_doc || m_doc->paginas.isEmpty())
        return;
    // The page is rendered again only when the page or zoom differs from the cached one; plain
    // repaints reuse the image.
    if (m_cachePagina != m_pagina || m_cacheZoom != m_zoom) {
        m_cache = salidas::imagen_pagina(*m_doc, m_pagina - 1, dpi());
        m_cachePagina = m_pagina;
        m_cacheZoom = m_zoom;
    }
    const int m = margen();
    // Centred when the widget is wider than the page, but never closer to the left edge than the
    // margin.
    const int x = std::max(m, (width() - m_cache.width()) / 2);
    p.fillRect(QRect(x + 2, m + 2, m_cache.width(), m_cache.height()), Qt::black);
    p.drawImage(QPoint(x, m), m_cache);
}

namespace {

QToolButton *boton(const QString &nombre, const QString &texto, const QString &ayuda,
                   QWidget *padre, QLayout *lay)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    // Buttons without a tooltip, such as Cerrar, use their text as the accessible name.
    b->setAccessibleName(ayuda.isEmpty() ? texto : ayuda);
    b->setAutoRaise(true);
    lay->addWidget(b);
    return b;
}

} // namespace

TFormMyPreview::TFormMyPreview(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormMyPreview"));
    setWindowTitle(QStringLiteral("Custom Preview Form"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 700);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(4, 2, 4, 2);
    SpeedButton6 = boton(QStringLiteral("SpeedButton6"), QStringLiteral("Abrir"),
                         QStringLiteral("Abrir reporte"), Panel1, barra);
    SpeedButton7 = boton(QStringLiteral("SpeedButton7"), QStringLiteral("Imprimir"),
                         QStringLiteral("Imprimir reporte"), Panel1, barra);
    SpeedButton1 = boton(QStringLiteral("SpeedButton1"), QStringLiteral("|<"),
                         QStringLiteral("Primera página"), Panel1, barra);
    SpeedButton2 = boton(QStringLiteral("SpeedButton2"), QStringLiteral("<"),
                         QStringLiteral("Página anterior"), Panel1, barra);
    SpeedButton3 = boton(QStringLiteral("SpeedButton3"), QStringLiteral(">"),
                         QStringLiteral("Página siguiente"), Panel1, barra);
    SpeedButton4 = boton(QStringLiteral("SpeedButton4"), QStringLiteral(">|"),
                         QStringLiteral("Ultima página"), Panel1, barra);
    auto *labPag = new QLabel(QStringLiteral("Pág."), Panel1);
    lblPageNo = new QLineEdit(Panel1);
    lblPageNo->setObjectName(QStringLiteral("lblPageNo"));
    lblPageNo->setAccessibleName(QStringLiteral("Pág."));
    lblPageNo->setMaximumWidth(50);
    labPag->setBuddy(lblPageNo);
    Label1 = new QLabel(QStringLiteral("de "), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    barra->addWidget(labPag);
    barra->addWidget(lblPageNo);
    barra->addWidget(Label1);
    SpeedButton8 = boton(QStringLiteral("SpeedButton8"), QStringLiteral("+"),
                         QStringLiteral("Aumentar zoom"), Panel1, barra);
    SpeedButton9 = boton(QStringLiteral("SpeedButton9"), QStringLiteral("-"),
                         QStringLiteral("Disminuir zoom"), Panel1, barra);
    auto *labZoom = new QLabel(QStringLiteral("Zoom:"), Panel1);
    DBNumberEditEh1 = new QSpinBox(Panel1);
    DBNumberEditEh1->setObjectName(QStringLiteral("DBNumberEditEh1"));
    DBNumberEditEh1->setAccessibleName(QStringLiteral("Zoom:"));
    // The box reaches the control's own limit, so it always shows the zoom in force.
    DBNumberEditEh1->setRange(10, 200);
    DBNumberEditEh1->setSingleStep(10);
    DBNumberEditEh1->setSuffix(QStringLiteral("%"));
    DBNumberEditEh1->setValue(100);
    labZoom->setBuddy(DBNumberEditEh1);
    barra->addWidget(labZoom);
    barra->addWidget(DBNumberEditEh1);
    barra->addStretch();
    BtnClose =
        boton(QStringLiteral("BtnClose"), QStringLiteral("Cerrar"), QString(), Panel1, barra);
    raiz->addWidget(Panel1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // Created without a parent; `setWidget` makes the scroll area its owner.
    RvRenderPreview1 = new VistaPaginas;
    ScrollBox1->setWidget(RvRenderPreview1);
    raiz->addWidget(ScrollBox1, 1);

    connect(RvRenderPreview1, &VistaPaginas::paginaCambiada, this,
            &TFormMyPreview::ShowCurrentPage);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RvRenderPreview1->ir_a(1); });
    connect(SpeedButton2, &QToolButton::clicked, RvRenderPreview1, &VistaPaginas::anterior);
    connect(SpeedButton3, &QToolButton::clicked, RvRenderPreview1, &VistaPaginas::siguiente);
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { RvRenderPreview1->ir_a(RvRenderPreview1->paginas()); });
    connect(SpeedButton8, &QToolButton::clicked, this, &TFormMyPreview::zoomMas);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFormMyPreview::zoomMenos);
    // The zoom buttons set the view first and then the spin box. The resulting `valueChanged`
    // calls `setZoom` with the same value, which returns at once.
    connect(DBNumberEditEh1, &QSpinBox::valueChanged, RvRenderPreview1, &VistaPaginas::setZoom);
    connect(lblPageNo, &QLineEdit::editingFinished, this, &TFormMyPreview::lblPageNoExit);
    connect(SpeedButton7, &QToolButton::clicked, this, &TFormMyPreview::imprimirClick);
    connect(SpeedButton6, &QToolButton::clicked, this, &TFormMyPreview::abrirClick);
    connect(BtnClose, &QToolButton::clicked, this, &QDialog::close);

    // The window sees every key before its controls.
    qApp->installEventFilter(this);
}

TFormMyPreview::~TFormMyPreview()
{
    // The filter is installed on the application, so it is removed here; otherwise the application
    // would call into a destroyed window.
    qApp->removeEventFilter(this);
}

void TFormMyPreview::setDocumento(DocumentoReporte doc)
{
    m_doc = std::move(doc);
    // Clearing the file name makes `InitPreview` show this document instead of reloading a
    // snapshot file.
    m_archivo.clear();
}

void TFormMyPreview::mostrarCuenta()
{
    Label1->setText(QStringLiteral("de ") + QString::number(RvRenderPreview1->paginas()));
}

void TFormMyPreview::InitPreview()
{
    // After a snapshot file has been opened, `InitPreview` reads it from disk again and replaces
    // the document; a read failure throws to the caller.
    if (!m_archivo.isEmpty())
        m_doc = DocumentoReporte::abrir_instantanea(m_archivo);
    RvRenderPreview1->setDocumento(&m_doc);
    mostrarCuenta();
    ShowCurrentPage();
}

void TFormMyPreview::OpenPreviewFile(const QString &ruta)
{
    // If opening throws, nothing below runs and the previous document and file name stay.
    m_doc = DocumentoReporte::abrir_instantanea(ruta);
    m_archivo = ruta;
    RvRenderPreview1->setDocumento(&m_doc);
    setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral(" - [ ") +
                   QFileInfo(ruta).fileName() + QStringLiteral(" ]"));
    mostrarCuenta();
    ShowCurrentPage();
}

void TFormMyPreview::ShowCurrentPage()
{
    lblPageNo->setText(QString::number(RvRenderPreview1->pagina()));
}

void TFormMyPreview::lblPageNoExit()
{
    bool ok = false;
    // Empty or non-numeric text fails the conversion; spaces around a number are ignored.
    const int n = lblPageNo->text().trimmed().toInt(&ok);
    if (!ok) {
        // The typed text is kept for the message, because `ShowCurrentPage` overwrites the box
        // first.
        const QString texto = lblPageNo->text();
        ShowCurrentPage();
        Aplicacion::manejar(
            std::runtime_error(("'" + texto + "' no es un valor entero válido").toStdString()));
        return;
    }
    // Out-of-range numbers are clamped by `ir_a` to the nearest page.
    RvRenderPreview1->ir_a(n);
}

void TFormMyPreview::zoomMas()
{
    // `setZoom` caps at 200, so 200 + 10 stays 200, and the spin box is set to the zoom actually
    // in force.
    RvRenderPreview1->setZoom(RvRenderPreview1->zoom() + 10);
    DBNumberEditEh1->setValue(RvRenderPreview1->zoom());
}

void TFormMyPreview::zoomMenos()
{
    // At 10% the zoom stays, and the spin box is only re-synchronised.
    if (RvRenderPreview1->zoom() > 10)
        RvRenderPreview1->setZoom(RvRenderPreview1->zoom() - 10);
    DBNumberEditEh1->setValue(RvRenderPreview1->zoom());
}

void TFormMyPreview::imprimirClick()
{
    // With no pages, nothing is printed and no dialog is shown.
    if (m_doc.paginas.isEmpty())
        return;
    QPrinter pr(QPrinter::HighResolution);
    QPrintDialog dlg(&pr, this);
    // The page range offered in the dialog is bounded to the document's pages.
    dlg.setMinMax(1, m_doc.cantidad_paginas());
    dlg.setFromTo(1, m_doc.cantidad_paginas());
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Print failures are reported through the application handler, and the preview stays open.
    try {
        salidas::imprimir(m_doc, pr);
    } catch (const std::exception &e) {
        Aplicacion::manejar(e);
    }
}

void TFormMyPreview::abrirClick()
{
    const QString ruta = Mensajes::actual().archivoAbrir(
        QStringLiteral("Abrir"), QStringLiteral("Vista previa de reportes (*.ndr)"));
    // An empty path means the open dialog was cancelled.
    if (ruta.isEmpty())
        return;
    try {
        OpenPreviewFile(ruta);
    } catch (const std::exception &e) {
        Aplicacion::manejar(e);
    }
}

void TFormMyPreview::paginaDesdeAbajo(bool anterior)
{
    // Going back shows the bottom of the previous page and going forward shows the top of the next
    // one, so scrolling carries on across pages.
    QScrollBar *vb = ScrollBox1->verticalScrollBar();
    if (anterior) {
        RvRenderPreview1->ir_a(RvRenderPreview1->pagina() - 1);
        vb->setValue(vb->maximum());
    } else {
        RvRenderPreview1->ir_a(RvRenderPreview1->pagina() + 1);
        vb->setValue(vb->minimum());
    }
}

bool TFormMyPreview::teclaAbajo(QKeyEvent *k)
{
    // The keypad modifier is ignored so number-pad keys act like the main ones. Vertical keys act
    // only with no modifier or with Ctrl alone.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool vertical = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    QScrollBar *vb = ScrollBox1->verticalScrollBar();
    QScrollBar *hb = ScrollBox1->horizontalScrollBar();
    // Page Up and Page Down scroll by one viewport height and change page only once the scroll bar
    // is already at its end.
    const int alto = ScrollBox1->viewport()->height();
    const int pagina = RvRenderPreview1->pagina();
    const int paginas = RvRenderPreview1->paginas();
    switch (k->key()) {
    case Qt::Key_PageUp:
        if (!vertical)
            return false;
        // Scrolls up by a screen without passing the top: value 300 with a 500 px viewport gives
        // 0.
        if (vb->value() > vb->minimum())
            vb->setValue(std::max(vb->minimum(), vb->value() - alto));
        else if (pagina > 1)
            paginaDesdeAbajo(true);
        // The key is consumed even when nothing moved, e.g. at the top of the first page.
        return true;
    case Qt::Key_PageDown:
        if (!vertical)
            return false;
        if (vb->value() < vb->maximum())
            vb->setValue(std::min(vb->maximum(), vb->value() + alto));
        else if (pagina < paginas)
            paginaDesdeAbajo(false);
        return true;
    case Qt::Key_Home:
        if (!vertical)
            return false;
        // Home and End only scroll within the current page; they never change page.
        vb->setValue(vb->minimum());
        return true;
    case Qt::Key_End:
        if (!vertical)
            return false;
        vb->setValue(vb->maximum());
        return true;
    case Qt::Key_Up:
        if (!vertical)
            return false;
        if (vb->value() > vb->minimum())
            vb->setValue(std::max(vb->minimum(), vb->value() - vb->singleStep()));
        else if (pagina > 1)
            paginaDesdeAbajo(true);
        return true;
    case Qt::Key_Down:
        if (!vertical)
            return false;
        if (vb->value() < vb->maximum())
            vb->setValue(std::min(vb->maximum(), vb->value() + vb->singleStep()));
        else if (pagina < paginas)
            paginaDesdeAbajo(false);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Ctrl moves by the scroll bar's single step and Ctrl+Shift by one viewport width; the
        // scroll bar clamps the value into its range.
        int paso = 0;
        if (mods == Qt::ControlModifier)
            paso = hb->singleStep();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            paso = ScrollBox1->viewport()->width();
        else
            return false; // plain arrows belong to the focused control
        hb->setValue(hb->value() + (k->key() == Qt::Key_Left ? -paso : paso));
        return true;
    }
    default:
        return false;
    }
}

bool TFormMyPreview::teclaCaracter(QKeyEvent *k)
{
    // Escape closes the window whatever the key's text.
    if (k->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    const QString t = k->text();
    // Keys with no text, or text of more than one character, are left to the focused control.
    if (t.size() != 1)
        return false;
    const QChar c = t[0];
    if (c == u'x') {
        close();
        return true;
    }
    // `e`/`E` jumps to the last page. `n` and `p` step without wrapping, unlike the toolbar's next
    // and previous buttons.
    if (c == u'e' || c == u'E') {
        RvRenderPreview1->ir_a(RvRenderPreview1->paginas());
        return true;
    }
    if (c == u'n' || c == u'N') {
        if (RvRenderPreview1->pagina() < RvRenderPreview1->paginas())
            RvRenderPreview1->ir_a(RvRenderPreview1->pagina() + 1);
        return true;
    }
    if (c == u'p' || c == u'P') {
        if (RvRenderPreview1->pagina() > 1)
            RvRenderPreview1->ir_a(RvRenderPreview1->pagina() - 1);
        return true;
    }
    if (!c.isPrint())
        return false; // Enter, Backspace, Tab and other control keys go on
    static const QString pasan = QStringLiteral("wWfF+-.");
    // Digits, `+`, `-`, `.`, `w`/`W` and `f`/`F` pass through to the focused control, so the page
    // and zoom boxes can still be typed in.
    if (pasan.contains(c) || c.isDigit())
        return false;
    return true; // every other character is discarded
}

bool TFormMyPreview::eventFilter(QObject *obj, QEvent *e)
{
    // The filter sees events for the whole application, so it acts only on key presses while this
    // window is visible.
    if (e->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto *w = qobject_cast<QWidget *>(obj);
    // Only widgets inside this window are handled, so keys typed in other windows, such as a print
    // dialog opened from here, are left alone.
    if (!w || w->window() != this)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    // Navigation keys are tried first; the one-letter commands run only when `teclaAbajo` declined
    // the key.
    return teclaAbajo(k) || teclaCaracter(k);
}
