// cifreclave: scrambles a database password the way the program unscrambles it,
// with the key table of a program folder; what the suite's launcher does.
#include "data/clave.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cifra una clave para la línea de comandos"));
    p.addHelpOption();
    const QCommandLineOption programa(QStringLiteral("programa"),
                                      QStringLiteral("Carpeta del programa (contabilidad.ini)"),
                                      QStringLiteral("carpeta"));
    p.addOption(programa);
    p.addPositionalArgument(QStringLiteral("clave"), QStringLiteral("Clave en claro"));
    p.process(app);
    if (!p.isSet(programa) || p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "Uso: cifreclave --programa CARPETA CLAVE\n");
        return 2;
    }
    const auto tabla = tabla_clave(p.value(programa));
    if (!tabla) {
        std::fprintf(stderr, "No se encontró la tabla de claves en %s/contabilidad.ini\n",
                     qPrintable(p.value(programa)));
        return 1;
    }
    std::printf("%s\n", qPrintable(cifre_clave(p.positionalArguments().first(), *tabla)));
    return 0;
}
