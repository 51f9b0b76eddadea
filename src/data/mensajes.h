#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one road of every error box, warning, information and Yes/No question of the
// program. A real run installs the backend that shows Qt's message boxes; tests
// install MensajesGuion, which records what was shown and answers from a queue.
class Mensajes
{
public:
    enum class Tipo { Error, Advertencia, Informacion, Pregunta };
    enum class Respuesta { Si, No, Cancelar, Aceptar };

    virtual ~Mensajes() = default;
    virtual void mostrar(Tipo tipo, const QString &texto) = 0;
    // Yes/No (and Cancel when asked for); the default button is the first offered.
    virtual Respuesta preguntar(const QString &texto, bool conCancelar) = 0;
    // File dialogs: an empty answer means the user cancelled.
    virtual QString archivoAbrir(const QString &titulo, const QString &filtro) = 0;
    virtual QString archivoGuardar(const QString &titulo, const QString &sugerido,
                                   const QString &filtro) = 0;
    virtual void beep() = 0;

    // The service in force; never null (a recording one until a backend is installed).
    static Mensajes &actual();
    // Installs a backend owned by the caller; null restores the default.
    static void instalar(Mensajes *backend);
};

// Short forms used throughout.
void mostrar_error(const QString &texto);
void mostrar_advertencia_caja(const QString &texto);
void mostrar_informacion(const QString &texto);
bool confirmar(const QString &texto); // Yes answers true

// Scripted backend: records every box and answers questions from a queue (Yes when
// the queue is empty), so a test drives and reads what a user would see.
class MensajesGuion : public Mensajes
{
public:
    struct Mostrado
    {
        Tipo tipo;
        QString texto;
    };
    void mostrar(Tipo tipo, const QString &texto) override;
    Respuesta preguntar(const QString &texto, bool conCancelar) override;
    QString archivoAbrir(const QString &titulo, const QString &filtro) override;
    QString archivoGuardar(const QString &titulo, const QString &sugerido,
                           const QString &filtro) override;
    void beep() override { ++pitidos; }

    void responder(Respuesta r) { respuestas.append(r); }
    void responderArchivo(const QString &ruta) { archivos.append(ruta); }
    QStringList textos() const;
    bool mostro(const QString &texto) const { return textos().contains(texto); }
    void limpiar() { mostrados.clear(); }

    QList<Mostrado> mostrados;
    QList<Respuesta> respuestas;
    QStringList archivos;
    int pitidos = 0;
};
