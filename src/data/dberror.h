#pragma once

#include <QString>
#include <stdexcept>

// A refusal or failure of the database, carrying Firebird's own text so the error
// handler can translate it and the log keeps what the server really said.
class DbError : public std::runtime_error
{
public:
    DbError(QString driverText, QString sql = {}, QString nativeCode = {});
    const QString &driverText() const { return m_driverText; }
    const QString &sql() const { return m_sql; }
    const QString &nativeCode() const { return m_nativeCode; }

private:
    QString m_driverText;
    QString m_sql;
    QString m_nativeCode;
};
