/*
 * Takes a snapshot of a grid and paints it as printed pages. The constructor reads the grid once,
 * walking the columns in the order shown and skipping hidden ones. It copies each cell's display
 * text, alignment, colours, boldness and check state into Celda values, so painting never touches
 * the grid again. imprimir scales the screen widths to the printable width with ajustarAnchos and
 * measures each row's wrapped height. Whenever the next row would pass the bottom, it starts a new
 * page and redraws the heading, the title with the date and the column titles.
 */
#include "widgets/impresionrejilla.h"

#include "widgets/rejilladatos.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTableView>

namespace {

// Builds the Arial font used for every printed text, 8 points unless asked otherwise; the
// SansSerif hint lets Qt pick a similar face when Arial is not available.
QFont fuenteBase(QPaintDevice *d, bool negrita = false, qreal puntos = 8)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    // Points are taken at the device's own resolution.
    return QFont(f, d);
}

} // namespace

ImpresionRejilla::ImpresionRejilla(RejillaDatos &rejilla)
{
    // Brings in the rows the dataset has not read yet before anything is copied, so the print
    // holds every row and not only those loaded so far.
    if (ClientDataSet *ds = rejilla.dataset(); ds && ds->isOpen())
        ds->fetchAll();
    titulo = rejilla.tituloImpresion();
    ModeloRejilla *m = rejilla.modelo();
    const QHeaderView *h = rejilla.vista()->horizontalHeader();
    QList<int> columnas;
    // Walks visual positions and maps each one to its logical column, so the print follows the
    // order the user dragged the columns into; columnas keeps the logical indices for the row loop
    // below.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (h->isSectionHidden(c))
            continue;
        columnas << c;
        titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        anchos << h->sectionSize(c);
    }
    for (int r = 0; r < m->rowCount(); ++r) {
        QList<Celda> fila;
        for (const int c : columnas) {
            const QModelIndex i = m->index(r, c);
            Celda celda;
            // A role the model leaves unset keeps Celda's default: left and vertically centred,
            // the default colours, not bold and no check box.
            celda.texto = i.data(Qt::DisplayRole).toString();
            const QVariant al = i.data(Qt::TextAlignmentRole);
            if (al.isValid())
                celda.alineacion = Qt::Alignment(al.toInt());
            const QVariant letra = i.data(Qt::ForegroundRole);
            if (letra.isValid())
                celda.letra = letra.value<QBrush>().color();
            const QVariant fondo = i.data(Qt::BackgroundRole);
            if (fondo.isValid())
                celda.fondo = fondo.value<QBrush>().color();
            const QVariant fuente = i.data(Qt::FontRole);
            if (fuente.isValid())
                celda.negrita = fuente.value<QFont>().bold();
            const QVariant marca = i.data(Qt::CheckStateRole);
            // Any check state turns the cell into a box; only Qt::Checked marks it.
            if (marca.isValid())
                celda.casilla = marca.toInt() == Qt::Checked;
            fila << celda;
        }
        filas << fila;
    }
}

QString ImpresionRejilla::encabezado(int pagina)
{
    return QStringLiteral("Page. %1").arg(pagina);
}

// Each width counts as at least 1, so a zero-width column still gets a thin strip. Example: widths
// 100, 0 and 300 on an 802-pixel page give a total of 401 and columns of 200, 2 and 600. An empty
// list gives an empty result.
QList<qreal> ImpresionRejilla::ajustarAnchos(const QList<int> &anchos, qreal anchoPagina)
{
    qreal total = 0;
    for (const int a : anchos)
        total += qMax(a, 1);
    QList<qreal> r;
    for (const int a : anchos)
        r << (total > 0 ? anchoPagina * qMax(a, 1) / total : 0);
    return r;
}

int ImpresionRejilla::imprimir(QPagedPaintDevice *dispositivo) const
{
    QPainter p(dispositivo);
    const QRectF pagina =
        dispositivo->pageLayout().paintRectPixels(dispositivo->logicalDpiX()).toRectF();
    const qreal ancho = pagina.width();
    const qreal alto = pagina.height();
    // Only the width and height of the printable rectangle are used; y runs from 0 down to alto.
    const QList<qreal> columnas = ajustarAnchos(anchos, ancho);
    // At 600 dpi this is 12 device pixels, used as cell padding and as the gap between heading
    // lines.
    const qreal margen = dispositivo->logicalDpiX() / 50.0; // about half a millimetre
    const QFont normal = fuenteBase(dispositivo);
    const QFont negrita = fuenteBase(dispositivo, true);
    const QFont titular = fuenteBase(dispositivo, true, 10);
    // Texts wrap at word boundaries both when measured and when drawn, so the measured height
    // matches what is painted.
    const int ajuste = Qt::TextWordWrap;

    // A row is as tall as its tallest wrapped text, each measured in its own weight at the column
    // width less the padding, never less than one normal line, plus padding above and below. The
    // 1e6 height leaves the measuring box open downwards.
    const auto altoFila = [&](const QStringList &textos, const QList<bool> &gruesos) {
        qreal h = QFontMetricsF(normal).height();
        for (int c = 0; c < textos.size(); ++c) {
            p.setFont(gruesos.value(c) ? negrita : normal);
            const QRectF r =
                p.boundingRect(QRectF(0, 0, qMax<qreal>(columnas.value(c) - 2 * margen, 1), 1e6),
                               ajuste, textos.at(c));
            h = qMax(h, r.height());
        }
        return h + 2 * margen;
    };
    // Title cells get the fixed grey fill and other cells their own background, if any, inside a
    // thin grey frame. Then comes either a centred square box, crossed when marked, or the wrapped
    // text in the cell's colour and alignment.
    const auto celda = [&](qreal x, qreal y, qreal w, qreal h, const Celda &c, bool titulo) {
        const QRectF r(x, y, w, h);
        if (titulo)
            p.fillRect(r, QColor(0xD4, 0xD0, 0xC8));
        else if (c.fondo.isValid())
            p.fillRect(r, c.fondo);
        p.setPen(QPen(Qt::gray, 0));
        p.drawRect(r);
        if (c.casilla) {
            // The box side is the shorter of width and height less the padding, so it fits the
            // cell both ways.
            const qreal lado = qMin(h, w) - 2 * margen;
            const QRectF caja(x + (w - lado) / 2, y + (h - lado) / 2, lado, lado);
            p.setPen(QPen(Qt::black, 0));
            p.drawRect(caja);
            if (*c.casilla) {
                p.drawLine(caja.topLeft(), caja.bottomRight());
                p.drawLine(caja.topRight(), caja.bottomLeft());
            }
            return;
        }
        p.setPen(c.letra.isValid() ? c.letra : QColor(Qt::black));
        p.setFont(c.negrita || titulo ? negrita : normal);
        p.drawText(r.adjusted(margen, margen, -margen, -margen), int(c.alineacion) | ajuste,
                   c.texto);
    };

    // Column titles are painted as ordinary cells, centred and bold, by the same celda routine.
    QList<Celda> celdasTitulo;
    QList<bool> titulosGruesos;
    for (const QString &t : titulos) {
        Celda c;
        c.texto = t;
        c.alineacion = Qt::AlignCenter;
        celdasTitulo << c;
        titulosGruesos << true;
    }
    // The title row height is measured once, with every title in bold, and reused on each page.
    const qreal altoTitulos = altoFila(titulos, titulosGruesos);

    int paginas = 0;
    qreal y = 0;
    // Only pages after the first call newPage, since the device already has its first page open
    // when painting begins. Each page is laid out from the top: the centred heading, two rules,
    // the title on the left and the date on the right on one line, then the column titles, leaving
    // y just below them.
    const auto nuevaPagina = [&] {
        if (paginas > 0)
            dispositivo->newPage();
        ++paginas;
        y = 0;
        p.setPen(Qt::black);
        p.setFont(normal);
        const qreal lh = QFontMetricsF(normal).height();
        p.drawText(QRectF(0, y, ancho, lh), Qt::AlignHCenter | Qt::AlignVCenter,
                   encabezado(paginas));
        y += lh + margen;
        p.setPen(QPen(Qt::black, 0));
        p.drawLine(QPointF(0, y), QPointF(ancho, y));
        y += margen * 2;
        p.drawLine(QPointF(0, y), QPointF(ancho, y));
        y += margen * 2;
        p.setFont(titular);
        const qreal th = QFontMetricsF(titular).height();
        p.drawText(QRectF(0, y, ancho, th), Qt::AlignLeft | Qt::AlignVCenter, titulo);
        p.setFont(normal);
        p.drawText(QRectF(0, y, ancho, th), Qt::AlignRight | Qt::AlignVCenter,
                   fecha.toString(QStringLiteral("yyyy/MM/dd")));
        y += th + margen * 2;
        qreal x = 0;
        for (int c = 0; c < celdasTitulo.size(); ++c) {
            celda(x, y, columnas.value(c), altoTitulos, celdasTitulo.at(c), true);
            x += columnas.value(c);
        }
        y += altoTitulos;
    };

    nuevaPagina();
    for (const QList<Celda> &fila : filas) {
        QStringList textos;
        QList<bool> gruesos;
        for (const Celda &c : fila) {
            // Check box cells are measured as empty, so their text does not make the row taller.
            textos << (c.casilla ? QString() : c.texto);
            gruesos << c.negrita;
        }
        const qreal h = altoFila(textos, gruesos);
        // The fit is checked before drawing, so a row is never split between pages.
        if (y + h > alto)
            nuevaPagina();
        qreal x = 0;
        for (int c = 0; c < fila.size(); ++c) {
            celda(x, y, columnas.value(c), h, fila.at(c), false);
            x += columnas.value(c);
        }
        y += h;
    }
    p.end();
    // The first page is always counted, so a grid without rows still gives 1.
    return paginas;
}
