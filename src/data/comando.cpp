/*
 * Turns QtSql query results into plain maps and values for the rest of the program. Every
 * statement runs through Db::exec or Db::execPos on the stored connection. Each column read is
 * passed through valorColumna, which strips the padding from CHAR text and turns two-decimal
 * numbers into Money and finer ones into Rate. Stored procedures are called by building an EXECUTE
 * PROCEDURE text with one positional marker per input.
 */
#include "data/comando.h"

#include "data/db.h"
#include "data/money.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>

bool esTextoFijo(const QSqlField &campo)
{
    // The driver reports Firebird's own type code: 452 is CHAR (453 when nullable).
    constexpr int kSqlText = 452;
    // Clearing the low bit lets the nullable and non-nullable codes both match: 453 & ~1 gives
    // 452.
    return (campo.typeID() & ~1) == kSqlText;
}

QString sinRelleno(QString texto)
{
    qsizetype n = texto.size();
    // Only trailing blanks are removed; leading ones stay, and an all-blank text ends up empty.
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    texto.truncate(n);
    return texto;
}

QVariant valorColumna(const QSqlRecord &rec, int i) { return valorColumna(rec.field(i), rec.value(i)); }

QVariant valorColumna(const QSqlField &f, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (esTextoFijo(f))
        return sinRelleno(v.toString());
    const int id = f.metaType().id();
    const bool numerico = id == QMetaType::Double || id == QMetaType::LongLong ||
                          id == QMetaType::Int || id == QMetaType::Float;
    // Only the four numeric metatypes qualify, and the precision the field reports picks between
    // Money and Rate; every other column comes back unchanged.
    if (numerico && f.precision() == 2)
        return QVariant::fromValue(Money::fromSql(v));
    if (numerico && f.precision() > 2)
        return QVariant::fromValue(Rate::fromSql(v));
    return v;
}

QList<QVariantMap> Comando::consultar(const QString &sql, const QVariantMap &parametros) const
{
    QSqlQuery q = Db::exec(m_db, sql, parametros);
    QList<QVariantMap> filas;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap fila;
        for (int i = 0; i < rec.count(); ++i)
            fila.insert(rec.fieldName(i).toUpper(), valorColumna(rec, i));
        filas.append(fila);
    }
    return filas;
}

QVariant Comando::escalar(const QString &sql, const QVariantMap &parametros) const
{
    QSqlQuery q = Db::exec(m_db, sql, parametros);
    if (!q.next())
        return {};
    return valorColumna(q.record(), 0);
}

int Comando::ejecutar(const QString &sql, const QVariantMap &parametros) const
{
    QSqlQuery q = Db::exec(m_db, sql, parametros);
    return q.numRowsAffected();
}

QVariantMap Comando::procedimiento(const QString &nombre, const QVariantList &entradas) const
{
    // The name is part of the statement, so only a plain identifier is accepted.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(nombre).hasMatch())
        throw DbError(QStringLiteral("Nombre de procedimiento no válido: ") + nombre);
    QStringList marcas;
    for (int i = 0; i < entradas.size(); ++i)
        marcas << QStringLiteral("?");
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + nombre;
    if (!marcas.isEmpty())
        sql += u'(' + marcas.join(u", ") + u')';
    QSqlQuery q = Db::execPos(m_db, sql, entradas);
    QVariantMap salida;
    // Only the first row of the result is read; with no row the map stays empty.
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            salida.insert(rec.fieldName(i).toUpper(), valorColumna(rec, i));
    }
    return salida;
}
