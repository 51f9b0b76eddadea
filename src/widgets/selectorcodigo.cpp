#include "widgets/selectorcodigo.h"

#include "data/tfdmcnt.h"
#include "widgets/ventanashijas.h"
#include "widgets/vigiaactivacion.h"

#include <QLineEdit>

SelectorCodigo::SelectorCodigo(QLineEdit *campo, const QString &clase,
                               std::function<QString *()> respuesta)
    : QObject(campo), m_campo(campo), m_clase(clase), m_respuesta(std::move(respuesta))
{
    // Enter or leaving the field after typing; a field left untouched since it
    // asked does not ask again when it loses the focus to the picker.
    const auto revisar = [this] {
        if (!m_campo || !m_campo->isModified())
            return;
        m_campo->setModified(false);
        pedir();
    };
    connect(campo, &QLineEdit::returnPressed, this, revisar);
    connect(campo, &QLineEdit::editingFinished, this, revisar);
    auto *vigia = new VigiaActivacion(campo);
    connect(vigia, &VigiaActivacion::activada, this, &SelectorCodigo::tomar);
}

bool SelectorCodigo::abrir(const QString &clase, const QString &texto, QWidget *cerca)
{
    if (fdmcnt)
        fdmcnt->texto_buscar = texto;
    const bool abierta = VentanasHijas::abrir(clase, cerca) != nullptr;
    // A window that never opened must not leave the text to the next one.
    if (!abierta && fdmcnt)
        fdmcnt->texto_buscar.clear();
    return abierta;
}

bool SelectorCodigo::pedir()
{
    if (!m_campo || !esPedido(m_campo->text()))
        return false;
    m_pendiente = true;
    if (!abrir(m_clase, m_campo->text().mid(1), m_campo)) {
        m_pendiente = false;
        return false;
    }
    return true;
}

bool SelectorCodigo::tomar()
{
    QString *r = m_respuesta ? m_respuesta() : nullptr;
    if (!m_pendiente || !m_campo || !r || r->isEmpty())
        return false;
    const QString codigo = std::exchange(*r, QString());
    m_pendiente = false;
    m_campo->setText(codigo);
    emit respuestaTomada(codigo);
    return true;
}
