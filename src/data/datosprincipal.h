#pragma once

#include <QByteArray>
#include <QString>

// What the login keeps of a run (on the main window): the administrator flag, the
// database password and location, and the company's row. Windows and data modules
// read it through `principal`; the main window is one of these.
class DatosPrincipal
{
public:
    virtual ~DatosPrincipal() = default;

    bool usuario_administrador = false;
    QString clave_bd;
    QString ubicacion_bd;
    QString nombre_compania;
    QString direccion_compania;
    QString telefonos_compania;
    QString encabezado_compania;
    QString nit_compania;
    QByteArray logo_compania_datos; // the picture as stored (COMP_LOGO)
    // Kept for the login alone.
    QString separador = QStringLiteral("/");
    QString usuario_login;
    QString compania_login;
    bool login_pendiente = false;

    // The program folder: system-wide setting `Directorio` of Quendal/Kelvara2014.
    // Missing: "No se encontró la Clave ...Directorio" and an empty text. Read
    // afresh on every call.
    static QString diraplicacion(bool avisar = true);
    // Installation step (and tests): records the program folder system-wide.
    static void fijar_diraplicacion(const QString &carpeta);
    // The database location: `ubicacion_bd` when given, else the one line of
    // conexion.cfg in the program folder, without its line end (CR LF, LF or none).
    QString ubicaciondb() const;
};

extern DatosPrincipal *principal;

// Joins the program folder (or any folder) and a relative name with "/".
QString ruta_programa(const QString &relativa);
