// crearbd: creates a fresh general database and company database from the schema,
// optionally with the demo company.
#include "tools/esquema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <cstdio>

// Reads the options into OpcionesEsquema and hands them to CreadorEsquema::crear, which does all
// the work; an empty returned text means success. Only --ubicacion is required. The schema folder
// and the isql path default to the build-time values CONTA_ESQUEMA and CONTA_ISQL, the company to
// "01" and the user to "SYSDBA"; --demo and --reemplazar are plain flags. The password is read
// from the ISC_PASSWORD environment variable and stays empty when it is unset. The exit code is 2
// when --ubicacion is missing, 1 when creation fails (the error goes to stderr) and 0 on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Crea <ubicacion>/datos/general.fdb y <ubicacion>/datos/<compania>/kelvara.fdb"));
    p.addHelpOption();
    const QCommandLineOption esquema(QStringLiteral("esquema"), QStringLiteral("Carpeta del esquema"),
                                     QStringLiteral("carpeta"), QStringLiteral(CONTA_ESQUEMA));
    const QCommandLineOption ubicacion(QStringLiteral("ubicacion"),
                                       QStringLiteral("Ubicación de las bases de datos"),
                                       QStringLiteral("carpeta"));
    const QCommandLineOption compania(QStringLiteral("compania"), QStringLiteral("Código de compañía"),
                                      QStringLiteral("codigo"), QStringLiteral("01"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Agregar la compañía demo"));
    const QCommandLineOption reemplazar(QStringLiteral("reemplazar"),
                                        QStringLiteral("Reemplazar bases existentes"));
    const QCommandLineOption usuario(QStringLiteral("usuario"), QStringLiteral("Usuario de Firebird"),
                                     QStringLiteral("usuario"), QStringLiteral("SYSDBA"));
    p.addOptions({esquema, ubicacion, compania, demo, reemplazar, usuario});
    p.process(app);
    if (!p.isSet(ubicacion)) {
        std::fprintf(stderr, "Falta --ubicacion\n");
        return 2;
    }
    OpcionesEsquema o;
    o.esquema = p.value(esquema);
    o.ubicacion = p.value(ubicacion);
    o.compania = p.value(compania);
    o.demo = p.isSet(demo);
    o.reemplazar = p.isSet(reemplazar);
    o.usuario = p.value(usuario);
    // A server's password never goes on the command line.
    o.clave = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ISC_PASSWORD"));
    o.isql = QStringLiteral(CONTA_ISQL);
    const QString error = CreadorEsquema(o).crear();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
