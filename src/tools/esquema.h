#pragma once

#include <QString>
#include <QStringList>

// Creates fresh databases from the schema folder with Firebird's isql.
struct OpcionesEsquema
{
    QString esquema;   // folder holding general/, company/ and demo/
    QString ubicacion; // database location: a folder, or host:/folder for a server
    QString compania;  // company code (folder under datos/)
    bool demo = false; // add the demo company's rows
    bool reemplazar = false;
    QString usuario = QStringLiteral("SYSDBA");
    QString clave;     // only a server asks for it
    QString isql;      // path of isql
};

class CreadorEsquema
{
public:
    explicit CreadorEsquema(OpcionesEsquema o) : m_o(std::move(o)) {}
    // Creates <ubicacion>/datos/general.fdb and <ubicacion>/datos/<compania>/kelvara.fdb.
    // Returns an empty text on success, else what went wrong.
    QString crear();

private:
    QString crearBase(const QString &ruta, const QStringList &archivos);
    QString cargarLogo(const QString &rutaGeneral);
    bool esServidor() const;

    OpcionesEsquema m_o;
};

QStringList archivosSql(const QString &carpeta);
