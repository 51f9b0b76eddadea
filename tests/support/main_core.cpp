#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // System-wide settings of this test process go to a folder of its own.
    const QString xdg = QDir::tempPath() + QStringLiteral("/conta-pruebas-xdg-%1")
                                               .arg(QCoreApplication::applicationPid());
    qputenv("XDG_CONFIG_DIRS", xdg.toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int r = RUN_ALL_TESTS();
    QDir(xdg).removeRecursively();
    return r;
}
