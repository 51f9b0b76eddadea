#pragma once

#include "data/mensajes.h"

// The message service of a real run: Qt's message boxes and file dialogs, with
// Spanish buttons, over the active window.
class MensajesQt : public Mensajes
{
public:
    void mostrar(Tipo tipo, const QString &texto) override;
    Respuesta preguntar(const QString &texto, bool conCancelar) override;
    QString archivoAbrir(const QString &titulo, const QString &filtro) override;
    QString archivoGuardar(const QString &titulo, const QString &sugerido,
                           const QString &filtro) override;
    void beep() override;
};
