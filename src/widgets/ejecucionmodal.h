#pragma once

class QEventLoop;
class QWidget;

// A window run for a caller that picks with it: shown as an application-modal
// window of its own, the caller waits until the window answers or closes.
class EjecucionModal
{
public:
    enum class Resultado
    {
        Ninguno,
        Aceptado,
        Cancelado
    };
    // Which answer stands when a window answers twice before its run ends.
    enum class Respuesta
    {
        Ultima,
        Primera
    };

    explicit EjecucionModal(Respuesta r = Respuesta::Ultima) : m_respuesta(r) {}
    // A window freed while it runs ends the wait.
    ~EjecucionModal();
    EjecucionModal(const EjecucionModal &) = delete;
    EjecucionModal &operator=(const EjecucionModal &) = delete;

    // The window has been run modally (and still is, or was).
    bool activa() const { return m_modal; }
    Resultado resultado() const { return m_resultado; }

    // Shows `w` modally and waits until it ends; Aceptado only when it answered so. A
    // window refused at creation (`rechazada`) answers Cancelado without showing.
    Resultado ejecutar(QWidget *w, bool rechazada);
    // Ends the modal run of `w` with `r`: the window closes and the wait ends. False
    // (and nothing done) when the window is not run modally.
    bool terminar(QWidget *w, Resultado r);
    // The window closed: a modal run without an answer is a cancel, and the wait ends.
    void cerrada();

private:
    Respuesta m_respuesta;
    bool m_modal = false;
    Resultado m_resultado = Resultado::Ninguno;
    QEventLoop *m_bucle = nullptr;
};
