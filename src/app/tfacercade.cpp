/*
 * Builds a borderless, always-on-top window with three centred caption lines on a fixed dark
 * background, centres it on the primary screen and closes it with a one-second single-shot timer.
 */
#include "app/tfacercade.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

Tfacercade::Tfacercade(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing deletes the widget, so the timer's close also frees it and a caller must not keep
    // the pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Acerca de"));
    setFixedSize(313, 255);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x79));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *lay = new QVBoxLayout(this);
    auto *producto = new QLabel(QStringLiteral("Kelvara 2014\nContabilidad"), this);
    QFont f = producto->font();
    f.setPointSize(18);
    f.setBold(true);
    producto->setFont(f);
    producto->setAlignment(Qt::AlignCenter);
    auto *niif = new QLabel(QStringLiteral("N I I F"), this);
    QFont fn = niif->font();
    fn.setPointSize(22);
    fn.setBold(true);
    niif->setFont(fn);
    niif->setAlignment(Qt::AlignCenter);
    auto *revision = new QLabel(QStringLiteral("Revisión: 2015.02.17"), this);
    revision->setAlignment(Qt::AlignCenter);
    lay->addWidget(producto);
    lay->addWidget(niif);
    lay->addWidget(revision);

    // Centred after the fixed size is set; with no primary screen it stays wherever the window
    // system puts it.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Timer1.setInterval(1000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1.start();
}
