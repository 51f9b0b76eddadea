/*
 * Paints a widget with a two-colour linear gradient across its width or height, repaints when the
 * colours change, and turns decimal colour numbers into colours.
 */
#include "app/panelgradiente.h"

#include <QLinearGradient>
#include <QPainter>

PanelGradiente::PanelGradiente(Qt::Orientation orientacion, QWidget *parent)
    : QWidget(parent), m_orientacion(orientacion)
{
}

void PanelGradiente::setColores(const QColor &inicio, const QColor &fin)
{
    m_inicio = inicio;
    m_fin = fin;
    update();
}

QColor PanelGradiente::colorDecimal(const QString &texto, const QColor &siFalla)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return siFalla;
    // The low byte is red, the next green and the next blue; e.g. 255 gives pure red and 65280
    // pure green, and bits above the third byte are dropped.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void PanelGradiente::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, m_orientacion == Qt::Horizontal ? width() : 0,
                      m_orientacion == Qt::Vertical ? height() : 0);
    g.setColorAt(0, m_inicio);
    g.setColorAt(1, m_fin);
    p.fillRect(rect(), g);
}
