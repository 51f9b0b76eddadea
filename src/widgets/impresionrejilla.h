#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;
class RejillaDatos;

// The print of a grid: every row shown, the columns fitted to the page width, each
// row as tall as its text, the grid's colours, in Arial. Each page carries
// "Page. n" centred over a double line, then the title with today's date
// (yyyy/mm/dd) and the column titles.
class ImpresionRejilla
{
public:
    struct Celda
    {
        QString texto;
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
        QColor letra;
        QColor fondo;
        bool negrita = false;
        std::optional<bool> casilla; // a check box, marked or clear
    };

    ImpresionRejilla() = default;
    // Takes every row of the grid (fetching the packets not loaded yet) as shown.
    explicit ImpresionRejilla(RejillaDatos &rejilla);

    QString titulo;
    QDate fecha = QDate::currentDate();
    QStringList titulos;
    QList<int> anchos; // screen widths of the columns
    QList<QList<Celda>> filas;

    // Paints the pages on a printer or PDF writer; answers how many there were.
    int imprimir(QPagedPaintDevice *dispositivo) const;

    // Column widths scaled so that together they fill `anchoPagina`.
    static QList<qreal> ajustarAnchos(const QList<int> &anchos, qreal anchoPagina);
    static QString encabezado(int pagina);
};
