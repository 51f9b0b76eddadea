#pragma once

#include <QString>

// The four colours the status line routines recognise, and the alert's yellow.
enum class ColorEstado { CaraBoton, Azul, Celeste, Rojo, Amarillo };

// The status line of the main window as the data modules see it: a text, a
// background colour and the timer that ends a warning. The main window implements
// it; until it exists (and in tests) a plain in-memory line stands in.
class LineaEstado
{
public:
    virtual ~LineaEstado() = default;
    virtual QString texto() const = 0;
    virtual void setTexto(const QString &texto) = 0;
    virtual ColorEstado color() const = 0;
    virtual void setColor(ColorEstado color) = 0;
    // Paints at once, so a notice is seen while a fetch blocks the interface.
    virtual void repintar() = 0;
    // Starts (or restarts) the warning timer; when it fires the line turns button
    // face and empty.
    virtual void iniciarTemporizador(int milisegundos) = 0;
};

class LineaEstadoMemoria : public LineaEstado
{
public:
    QString texto() const override { return m_texto; }
    void setTexto(const QString &texto) override { m_texto = texto; }
    ColorEstado color() const override { return m_color; }
    void setColor(ColorEstado color) override { m_color = color; }
    void repintar() override { ++repintados; }
    void iniciarTemporizador(int ms) override
    {
        temporizador = ms;
        ++inicios;
    }
    // What the timer does when it fires.
    void vencer()
    {
        m_color = ColorEstado::CaraBoton;
        m_texto.clear();
        temporizador = 0;
    }

    int temporizador = 0; // 0 = off
    int inicios = 0;
    int repintados = 0;

private:
    QString m_texto;
    ColorEstado m_color = ColorEstado::Celeste;
};
