#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DatosPrincipal;

// What the login asks of the main window, so the steps run (and are tested) apart
// from the widgets.
class VistaLogin
{
public:
    virtual ~VistaLogin() = default;
    virtual void cerrar_principal() = 0;                    // the program ends
    virtual void agregar_revision(const QString &texto) = 0; // appended to LabRevision
    virtual void aplicar_colores(const QString &ventana, const QString &finalVentana) = 0;
    virtual void mostrar_logo(const QByteArray &datos) = 0;
    virtual void mostrar_usuario(const QString &nombre) = 0;  // EUsuario
    virtual void mostrar_compania(const QString &nombre) = 0; // ECompania
    virtual void abrir_modal(const QString &clase) = 0;       // waits until it closes
    virtual void abrir_hija(const QString &clase) = 0;
    virtual void deshabilitar_menu(const QString &nombre) = 0;
    virtual void sondear_mensajes() = 0;
};

enum class ResultadoLogin {
    Aceptado,  // the user works
    Rechazado, // refused: the main window was closed, the program ends
    Error,     // an error was reported; the login runs again on the next activation
};

// The login of the main window's first activation: command line, database paths,
// both connections, configuration, user and company rows, colours, start-up
// windows and statement-menu rights.
class LoginPrincipal
{
public:
    LoginPrincipal(DatosPrincipal &principal, VistaLogin &vista);
    // `parametros` are the command-line parameters without the program's name.
    ResultadoLogin ejecutar(const QStringList &parametros);

    static QString ruta_compania(const QString &ubicacion, const QString &compania);
    static QString ruta_general(const QString &ubicacion);

private:
    ResultadoLogin pasos(const QStringList &parametros);
    ResultadoLogin rechazar(const QString &mensaje);

    DatosPrincipal &m_principal;
    VistaLogin &m_vista;
};
