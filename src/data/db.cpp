#include "data/db.h"

#include "data/comando.h"
#include "data/fbtransaccion.h"
#include "data/money.h"

#include <QSqlError>
#include <QSqlRecord>

namespace Db {

void raise(const QSqlDatabase &db, const QString &context)
{
    const QSqlError e = db.lastError();
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (text.trimmed().isEmpty())
        text = e.driverText();
    throw DbError(text, context, e.nativeErrorCode());
}

void exec(QSqlQuery &q)
{
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        throw DbError(text, q.lastQuery(), e.nativeErrorCode());
    }
}

namespace {

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) {
        const QSqlError e = q.lastError();
        throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), sql,
                      e.nativeErrorCode());
    }
    return q;
}

} // namespace

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantMap &named)
{
    QSqlQuery q = prepared(db, sql);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QString key = it.key().startsWith(u':') ? it.key() : u':' + it.key();
        q.bindValue(key, sqlValue(it.value()));
    }
    exec(q);
    return q;
}

QSqlQuery execPos(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = prepared(db, sql);
    for (const QVariant &v : values)
        q.addBindValue(sqlValue(v));
    exec(q);
    return q;
}

QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantMap &named)
{
    QSqlQuery q = exec(db, sql, named);
    if (!q.next())
        return {};
    return valorColumna(q.record(), 0);
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        raise(m_db, QStringLiteral("START TRANSACTION"));
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        raise(m_db, QStringLiteral("COMMIT"));
    m_open = false;
}

QSqlDatabase connect(const QString &connectionName, const QString &database, const QString &user,
                     const QString &password)
{
    fbtransaccion::activar();
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (db.isOpen())
        db.close();
    // The whole location goes to the client library: "host:/path" reaches a server,
    // a plain path opens the file with the embedded engine.
    db.setHostName({});
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=ISO8859_1"));
    if (!db.open())
        raise(db, database);
    return db;
}

void disconnect(const QString &connectionName)
{
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
}

void remove(const QString &connectionName)
{
    disconnect(connectionName);
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace Db
