#pragma once

#include <QTimer>
#include <QWidget>

// Splash window "Acerca de": borderless, on top, centred; closes and frees itself
// one second after it is created.
class Tfacercade : public QWidget
{
    Q_OBJECT
public:
    explicit Tfacercade(QWidget *owner = nullptr);
    QTimer Timer1;
};
