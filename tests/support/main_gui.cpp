/*
 * Runs every test in one application object on the offscreen platform, with the config search path
 * pointed at a per-process temporary folder that is deleted after the run.
 */
#include "widgets/aplicacion.h"

#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString xdg = QDir::tempPath() + QStringLiteral("/conta-pruebas-xdg-%1")
                                               .arg(QCoreApplication::applicationPid());
    qputenv("XDG_CONFIG_DIRS", xdg.toLocal8Bit());
    Aplicacion app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int r = RUN_ALL_TESTS();
    QDir(xdg).removeRecursively();
    return r;
}
