#pragma once

#include <QColor>
#include <QWidget>

// A panel painted with a linear gradient between two configured colours
// (horizontal for the header, vertical for the side bar).
class PanelGradiente : public QWidget
{
    Q_OBJECT
public:
    explicit PanelGradiente(Qt::Orientation orientacion, QWidget *parent = nullptr);
    void setColores(const QColor &inicio, const QColor &fin);
    QColor inicio() const { return m_inicio; }
    QColor fin() const { return m_fin; }

    // A colour stored as a decimal number in the Windows order (0x00BBGGRR).
    static QColor colorDecimal(const QString &texto, const QColor &siFalla);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Qt::Orientation m_orientacion;
    QColor m_inicio = QColor(0x1F, 0x4E, 0x79);
    QColor m_fin = QColor(0xDE, 0xEB, 0xF7);
};
