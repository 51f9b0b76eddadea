#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include <QLineEdit>
class QWidget;

// The picker of a code field. A value typed as "?" followed by text is not a code:
// the text goes to fdmcnt->texto_buscar and the named browse window opens as a
// child window, positioned on it. The browse window writes its answer field and
// closes; on the next activation of the asking window the answer goes into the
// field (signal `respuestaTomada`) and the answer field is emptied, so it is taken
// once. An activation with nothing answered changes nothing.
class SelectorCodigo : public QObject
{
    Q_OBJECT
public:
    // `respuesta` gives the answer field the picker writes (&fdmcnt->cuenta_sel,
    // &fdmter->nit_sel...); it is asked for each time, as the data modules may be
    // created after the field.
    SelectorCodigo(QLineEdit *campo, const QString &clase, std::function<QString *()> respuesta);

    // Whether a value asks for the picker.
    static bool esPedido(const QString &valor) { return valor.startsWith(u'?'); }
    // Opens a picker (non-modal) positioned on `texto`; false when the window does
    // not exist or refused to open. For grid cells and buttons.
    static bool abrir(const QString &clase, const QString &texto, QWidget *cerca);

    // Opens the picker when the field holds "?..."; answers whether it did.
    bool pedir();
    // Takes a pending answer into the field; answers whether there was one.
    bool tomar();
    bool pendiente() const { return m_pendiente; }
    QLineEdit *campo() const { return m_campo; }

signals:
    void respuestaTomada(const QString &codigo);

private:
    QPointer<QLineEdit> m_campo;
    QString m_clase;
    std::function<QString *()> m_respuesta;
    bool m_pendiente = false;
};
