#pragma once

#include "data/mensajes.h"
#include "widgets/eleccionfiltro.h"

// The message service of a real run: Qt's message boxes and file dialogs, with
// Spanish buttons, over the active window.
class MensajesQt : public Mensajes, public EleccionFiltro
{
public:
    void mostrar(Tipo tipo, const QString &texto) override;
    Respuesta preguntar(const QString &texto, bool conCancelar) override;
    QString archivoAbrir(const QString &titulo, const QString &filtro) override;
    QString archivoGuardar(const QString &titulo, const QString &sugerido,
                           const QString &filtro) override;
    void beep() override;
    // The filter the last save dialog ended on (1 for the first).
    int filtroElegido() const override { return m_filtroElegido; }

private:
    int m_filtroElegido = 1;
};
