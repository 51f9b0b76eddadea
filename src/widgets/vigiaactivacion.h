#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class QWidget;

// Tells when the window holding a widget becomes the active one: the child window
// that the multiple-document area activates, or a window of its own that the
// system activates (a modal picker). What a window does "on its next activation"
// hangs from here.
class VigiaActivacion : public QObject
{
    Q_OBJECT
public:
    explicit VigiaActivacion(QWidget *dentro);

signals:
    void activada();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void enganchar();

    QPointer<QWidget> m_dentro;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_ventana;
    QMetaObject::Connection m_conexion;
};
