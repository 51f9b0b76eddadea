#include "data/db.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Second process of a test: `--par <database> <statement> [values...]` connects to
// the database as its owner, runs the statement with the values bound by position
// and answers 0, or prints Firebird's text and answers 1.
int procesoPar(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString nombre = QStringLiteral("par");
    int r = 0;
    try {
        QVariantList valores;
        for (int i = 4; i < argc; ++i)
            valores << QString::fromLocal8Bit(argv[i]);
        const QSqlDatabase db =
            Db::connect(nombre, QString::fromLocal8Bit(argv[2]), QStringLiteral("SYSDBA"), {});
        Db::execPos(db, QString::fromLocal8Bit(argv[3]), valores);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.driverText().toLocal8Bit().constData());
        r = 1;
    }
    Db::remove(nombre);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--par") == 0)
        return procesoPar(argc, argv);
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
