/*
 * Runs the program's database statements on top of QtSql's InterBase driver. A statement goes
 * through reemplazarNulos, which writes NULL in place of each placeholder whose value is null. It
 * is then compiled by prepared, its remaining values are bound, and it is run by exec, which turns
 * any failure into a DbError. Transaction ties a database transaction to a scope, and connect,
 * disconnect and remove manage named connections in QtSql's registry.
 */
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
    // The server's own text is preferred; the generic text and then the driver's text fill in when
    // it is missing or blank.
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

// Qt's Firebird driver cannot send a null for a parameter Firebird describes as NOT
// NULL: it sends '' or 0 instead, and the refusal a user should see is lost. So a
// placeholder whose value is null is written as the keyword NULL, which the
// database judges itself. Placeholders inside quoted text are left alone.
template <typename EsNulo> QString reemplazarNulos(const QString &sql, EsNulo esNulo)
{
    QString out;
    out.reserve(sql.size());
    int posicion = 0;
    QChar comilla;
    // Inside quotes every character is copied as is until the same quote closes it; only
    // placeholders outside quotes are counted or replaced.
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!comilla.isNull()) {
            out += c;
            if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            comilla = c;
            out += c;
        } else if (c == u'?') {
            // Positional markers are numbered in order, so the counter advances for each one, null
            // or not.
            out += esNulo(posicion++, QString()) ? QStringLiteral("NULL") : QStringLiteral("?");
        } else if (c == u':' && i + 1 < sql.size() &&
                   (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            int j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QString nombre = sql.mid(i + 1, j - i - 1);
            // Example: with :a null, "SET A = :a WHERE ID = :id" becomes "SET A = NULL WHERE ID =
            // :id".
            out += esNulo(-1, nombre) ? QStringLiteral("NULL") : sql.mid(i, j - i);
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // High precision makes the driver return numeric values as text, so amounts are not rounded
    // through a double.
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
    QVariantMap valores;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        valores.insert(it.key().startsWith(u':') ? it.key().mid(1) : it.key(), it.value());
    const QString texto = reemplazarNulos(sql, [&](int, const QString &nombre) {
        const auto it = valores.constFind(nombre);
        return it != valores.cend() && it->isNull();
    });
    QSqlQuery q = prepared(db, texto);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!it->isNull())
            q.bindValue(u':' + it.key(), sqlValue(*it));
    exec(q);
    return q;
}

QSqlQuery execPos(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    const QString texto = reemplazarNulos(sql, [&](int i, const QString &) {
        return i >= 0 && i < values.size() && values[i].isNull();
    });
    QSqlQuery q = prepared(db, texto);
    for (const QVariant &v : values)
        if (!v.isNull())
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
    // An uncommitted transaction is rolled back when the object leaves scope, including while an
    // exception unwinds.
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        raise(m_db, QStringLiteral("COMMIT"));
    // A failed commit throws first, leaving the transaction open so the destructor still rolls it
    // back.
    m_open = false;
}

QSqlDatabase connect(const QString &connectionName, const QString &database, const QString &user,
                     const QString &password)
{
    fbtransaccion::activar();
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    // A connection reused by name is closed so the new location and credentials take effect on
    // open.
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
