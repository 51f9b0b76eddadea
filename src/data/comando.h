#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantMap>

// Ad-hoc statements and procedure calls on one connection, every value bound.
class Comando
{
public:
    explicit Comando(QSqlDatabase db) : m_db(std::move(db)) {}

    // Rows of a select, each as column name (upper case) -> value; amounts of
    // NUMERIC(p,2) columns come as Money, NUMERIC(p,4) as Rate.
    QList<QVariantMap> consultar(const QString &sql, const QVariantMap &parametros = {}) const;
    // First column of the first row; invalid when there is none.
    QVariant escalar(const QString &sql, const QVariantMap &parametros = {}) const;
    // Runs a statement and answers the rows it touched.
    int ejecutar(const QString &sql, const QVariantMap &parametros = {}) const;
    // EXECUTE PROCEDURE nombre(entradas...) and its output parameters by name.
    QVariantMap procedimiento(const QString &nombre, const QVariantList &entradas = {}) const;

    const QSqlDatabase &db() const { return m_db; }

private:
    QSqlDatabase m_db;
};

// Converts one column of a record the way datasets do: amounts exact, and CHAR(n)
// text without the blanks Firebird pads it with.
QVariant valorColumna(const QSqlRecord &rec, int i);
QVariant valorColumna(const QSqlField &campo, const QVariant &v);
// Whether a column is fixed-length text (CHAR), which comes padded with blanks.
bool esTextoFijo(const QSqlField &campo);
QString sinRelleno(QString texto);
