#pragma once

#include "data/dberror.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Db {

// Runs a prepared query; a refusal becomes a DbError with the driver's text.
void exec(QSqlQuery &q);
// Prepares and runs one statement with its values bound by name (":name") or, for a
// list, by position. Values are never spliced into the text.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &named = {});
QSqlQuery execPos(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
// First column of the first row, or an invalid value when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &named = {});

// Throws the connection's last error as a DbError.
[[noreturn]] void raise(const QSqlDatabase &db, const QString &context = {});

// One business operation, one transaction: rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// Firebird connection through QtSql's InterBase driver, character set ISO8859_1,
// dialect 3, read-committed transactions that wait on locks. `database` is a local
// path (the embedded engine opens it in-process) or "host:/path" (a server).
QSqlDatabase connect(const QString &connectionName, const QString &database, const QString &user,
                     const QString &password);
void disconnect(const QString &connectionName);

// Drops the connection from QtSql's registry once nothing uses it.
void remove(const QString &connectionName);

} // namespace Db
