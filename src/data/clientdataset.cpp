/*
 * Keeps the rows of one select statement in memory and writes edits back to the table named by
 * setTabla. open prepares m_sql, binds the colon parameters, reads the field definitions and loads
 * the first packet. fetchMore converts each value by field type (Money, Rate, padded CHAR) and
 * stores a copy as the row's originals. fijar, agregar and borrar only mark rows or move them to
 * m_borrados. aplicar then builds DELETE, UPDATE and INSERT statements from Firebird's system
 * tables (writable columns, defaults, primary key) and runs them for one or more datasets inside
 * one Db::Transaction. The hooks run around every packet and on each database refusal.
 */
#include "data/clientdataset.h"

#include "data/comando.h"
#include "data/db.h"
#include "data/money.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

TipoCampo tipoDe(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        // For integer-backed columns the driver's precision acts as the scale. Example: 2 gives
        // Dinero, 1 also gives Dinero, 4 gives Tasa, and 0 gives Entero.
        return f.precision() > 0 ? (f.precision() <= 2 ? TipoCampo::Dinero : TipoCampo::Tasa)
                                 : TipoCampo::Entero;
    case QMetaType::Double:
    case QMetaType::Float:
        // NUMERIC(p,2) is an amount and NUMERIC(p,4) a rate; a scale of zero is a
        // true floating column.
        if (f.precision() == 2)
            return TipoCampo::Dinero;
        // Unlike the integer case, a double with precision 1 falls through to Flotante.
        if (f.precision() > 2)
            return TipoCampo::Tasa;
        return TipoCampo::Flotante;
    case QMetaType::QDate:
        return TipoCampo::Fecha;
    case QMetaType::QTime:
        return TipoCampo::Hora;
    case QMetaType::QDateTime:
        return TipoCampo::FechaHora;
    case QMetaType::QByteArray:
        return TipoCampo::Blob;
    default:
        return TipoCampo::Texto;
    }
}

// Both null counts as equal and exactly one null as different. Otherwise either the SQL form or
// the plain value may match; an UPDATE uses this to skip columns the user set back to their
// original value.
bool mismoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return sqlValue(a) == sqlValue(b) || a == b;
}

} // namespace

ClientDataSet::ClientDataSet(QObject *parent) : QObject(parent) {}

ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::setParametro(const QString &nombre, const QVariant &valor)
{
    // Example: "codigo" and ":codigo" are stored under the same key, so the later call replaces
    // the earlier value.
    m_parametros.insert(nombre.startsWith(u':') ? nombre : u':' + nombre, valor);
}

void ClientDataSet::setTabla(const QString &tabla, const QStringList &claves)
{
    // Stored in upper case because the system-table queries compare it with RDB$RELATION_NAME.
    // Clearing the cached column list makes the next apply read the new table's metadata.
    m_tabla = tabla.toUpper();
    m_claves.clear();
    for (const QString &c : claves)
        m_claves << c.toUpper();
    m_columnasTabla.clear();
}

void ClientDataSet::setEtiqueta(const QString &campo, const QString &etiqueta)
{
    // Kept by upper-case name for fields read later by leerCampos, and also applied at once if the
    // field is already loaded.
    m_etiquetas.insert(campo.toUpper(), etiqueta);
    const int i = indiceCampo(campo);
    if (i >= 0)
        m_campos[i].etiqueta = etiqueta;
}

QSqlDatabase ClientDataSet::db() const
{
    // Passing false returns the named connection without opening it.
    return QSqlDatabase::database(m_conexion, false);
}

void ClientDataSet::fallar(const DbError &e)
{
    m_ultimoError = e;
    if (alFallar)
        alFallar(*this, e);
}

void ClientDataSet::open()
{
    // Drops the previous cursor, rows and pending deletions first, so reopening discards unapplied
    // changes.
    close();
    QSqlDatabase base = db();
    auto q = std::make_unique<QSqlQuery>(base);
    q->setForwardOnly(true);
    // High precision keeps NUMERIC values from being rounded through double before Money and Rate
    // convert them.
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    try {
        if (!q->prepare(m_sql)) {
            const QSqlError e = q->lastError();
            throw DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), m_sql,
                          e.nativeErrorCode());
        }
        for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it)
            q->bindValue(it.key(), sqlValue(it.value()));
        if (antesDeTraer)
            antesDeTraer(*this);
        Db::exec(*q);
    } catch (const DbError &e) {
        // On failure despuesDeTraer still runs, so it pairs with an antesDeTraer that may already
        // have run. The error is then recorded, reported and rethrown.
        if (despuesDeTraer)
            despuesDeTraer(*this);
        fallar(e);
        throw;
    }
    leerCampos(q->record());
    m_cursor = std::move(q);
    m_abierto = true;
    emit reiniciado();
    // The first packet comes with the opening; hooks already ran for it.
    const auto antes = std::exchange(antesDeTraer, nullptr);
    try {
        fetchMore();
    } catch (...) {
        antesDeTraer = antes;
        throw;
    }
    antesDeTraer = antes;
}

void ClientDataSet::close()
{
    m_cursor.reset();
    m_abierto = false;
    m_campos.clear();
    m_filas.clear();
    m_borrados.clear();
    emit reiniciado();
}

void ClientDataSet::refresh()
{
    open();
}

void ClientDataSet::leerCampos(const QSqlRecord &rec)
{
    m_campos.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        CampoDef c;
        c.nombre = f.name().toUpper();
        c.tipo = tipoDe(f);
        // Text columns come described in bytes of the connection's character set,
        // which the driver always opens as UTF8 (four bytes per character).
        c.tamano = c.tipo == TipoCampo::Texto && f.length() > 0 ? f.length() / 4 : f.length();
        c.requerido = f.requiredStatus() == QSqlField::Required;
        c.fijo = esTextoFijo(f);
        // Without a caption from setEtiqueta, the field's own name is shown.
        c.etiqueta = m_etiquetas.value(c.nombre, c.nombre);
        m_campos.append(c);
    }
}

QVariant ClientDataSet::convertir(int columna, const QVariant &v) const
{
    if (v.isNull())
        return {};
    switch (m_campos[columna].tipo) {
    case TipoCampo::Dinero:
        // A value that is already Money (or Rate, below) is kept as it is, so values passed to
        // fijar are not converted twice.
        if (v.metaType() == QMetaType::fromType<Money>())
            return v;
        return QVariant::fromValue(Money::fromSql(v));
    case TipoCampo::Tasa:
        if (v.metaType() == QMetaType::fromType<Rate>())
            return v;
        return QVariant::fromValue(Rate::fromSql(v));
    case TipoCampo::Texto:
        return m_campos[columna].fijo ? QVariant(sinRelleno(v.toString())) : v;
    default:
        return v;
    }
}

bool ClientDataSet::fetchMore()
{
    if (!m_cursor)
        return false;
    if (antesDeTraer)
        antesDeTraer(*this);
    const int desde = count();
    int leidas = 0;
    bool quedan = true;
    try {
        // A packet size of zero or less reads every row in one call. Example: with a size of 50
        // and exactly 50 rows left, this call returns true and the next one reads none and returns
        // false.
        while (m_packet <= 0 || leidas < m_packet) {
            if (!m_cursor->next()) {
                quedan = false;
                // next() also fails at the normal end of the rows; only a valid lastError turns
                // that into an exception.
                if (m_cursor->lastError().isValid()) {
                    const QSqlError e = m_cursor->lastError();
                    throw DbError(e.databaseText(), m_sql, e.nativeErrorCode());
                }
                break;
            }
            Fila f;
            f.valores.resize(m_campos.size());
            for (int c = 0; c < m_campos.size(); ++c)
                f.valores[c] = convertir(c, m_cursor->value(c));
            f.originales = f.valores;
            m_filas.append(std::move(f));
            ++leidas;
        }
    } catch (const DbError &e) {
        m_cursor.reset();
        if (despuesDeTraer)
            despuesDeTraer(*this);
        fallar(e);
        throw;
    }
    if (!quedan)
        m_cursor.reset();
    // The signal gives an inclusive range and is sent only when rows were actually added.
    if (count() > desde)
        emit filasAgregadas(desde, count() - 1);
    if (despuesDeTraer)
        despuesDeTraer(*this);
    return quedan;
}

void ClientDataSet::fetchAll()
{
    while (fetchMore()) {
    }
}

int ClientDataSet::indiceCampo(const QString &nombre) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ClientDataSet::valor(int fila, int columna) const
{
    // An unknown field name gives column -1 and comes back here as an invalid QVariant, not as an
    // error.
    if (fila < 0 || fila >= count() || columna < 0 || columna >= m_campos.size())
        return {};
    return m_filas[fila].valores[columna];
}

QVariant ClientDataSet::valor(int fila, const QString &campo) const
{
    return valor(fila, indiceCampo(campo));
}

QString ClientDataSet::texto(int fila, const QString &campo) const
{
    const QVariant v = valor(fila, campo);
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toString();
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>().toString();
    return v.toString();
}

void ClientDataSet::fijar(int fila, int columna, const QVariant &v)
{
    if (fila < 0 || fila >= count() || columna < 0 || columna >= m_campos.size())
        throw std::out_of_range("ClientDataSet::fijar fuera de rango");
    Fila &f = m_filas[fila];
    f.valores[columna] = convertir(columna, v);
    // An inserted row stays Insertado. Any edit, even to the same value, marks a stored row
    // Modificado; the apply later skips columns whose values did not change.
    if (f.estado == Estado::SinCambio)
        f.estado = Estado::Modificado;
    emit filaCambiada(fila);
}

void ClientDataSet::fijar(int fila, const QString &campo, const QVariant &v)
{
    const int c = indiceCampo(campo);
    if (c < 0)
        throw std::invalid_argument("Campo inexistente: " + campo.toStdString());
    fijar(fila, c, v);
}

ClientDataSet::Estado ClientDataSet::estado(int fila) const
{
    return m_filas.at(fila).estado;
}

int ClientDataSet::agregar()
{
    Fila f;
    // A new row starts with every value and original null, and only its non-null values are
    // written at apply time.
    f.valores.resize(m_campos.size());
    f.originales.resize(m_campos.size());
    f.estado = Estado::Insertado;
    m_filas.append(f);
    emit filasAgregadas(count() - 1, count() - 1);
    return count() - 1;
}

void ClientDataSet::borrar(int fila)
{
    if (fila < 0 || fila >= count())
        return;
    Fila f = m_filas.takeAt(fila);
    // A row inserted since the last apply never reached the table, so it is simply dropped. Any
    // other row is kept with its originals so that a DELETE by key can be built.
    if (f.estado != Estado::Insertado)
        m_borrados.append(std::move(f));
    emit filaBorrada(fila);
}

int ClientDataSet::localizar(const QStringList &campos, const QVariantList &valores)
{
    QVector<int> cols;
    for (const QString &c : campos)
        cols << indiceCampo(c);
    for (int desde = 0;;) {
        for (int r = desde; r < count(); ++r) {
            bool igual = true;
            for (int k = 0; k < cols.size() && igual; ++k) {
                const QVariant v = valor(r, cols[k]);
                // Amounts and rates compare by their exact text.
                igual = cols[k] >= 0 && !v.isNull() &&
                        sqlValue(v).toString() == sqlValue(valores.value(k)).toString();
            }
            if (igual)
                return r;
        }
        // The last packet arrives with fetchMore() answering false: search it too.
        if (todoTraido())
            break;
        // Only the rows of the newly fetched packet are searched on the next pass. fetchMore may
        // throw here.
        desde = count();
        fetchMore();
    }
    return -1;
}

bool ClientDataSet::hayCambios() const
{
    if (!m_borrados.isEmpty())
        return true;
    for (const Fila &f : m_filas)
        if (f.estado != Estado::SinCambio)
            return true;
    return false;
}

void ClientDataSet::cancelarCambios()
{
    QVector<Fila> filas;
    for (Fila &f : m_filas) {
        // Inserted rows are dropped and modified rows get their originals back. Deleted rows are
        // restored at the end of the list, not at their earlier positions.
        if (f.estado == Estado::Insertado)
            continue;
        f.valores = f.originales;
        f.estado = Estado::SinCambio;
        filas.append(f);
    }
    for (Fila &f : m_borrados) {
        f.valores = f.originales;
        f.estado = Estado::SinCambio;
        filas.append(f);
    }
    m_borrados.clear();
    m_filas = filas;
    emit reiniciado();
}

QStringList ClientDataSet::columnasTabla(QSqlDatabase &base)
{
    // The column list is cached until setTabla clears it. m_conDefecto is refreshed only when the
    // metadata is actually queried.
    if (!m_columnasTabla.isEmpty())
        return m_columnasTabla;
    QSqlQuery q = Db::exec(base,
                           QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                          "WHERE RDB$RELATION_NAME = :t AND "
                                          "RDB$VIEW_CONTEXT IS NULL AND "
                                          "RDB$UPDATE_FLAG IS DISTINCT FROM 0"),
                           {{QStringLiteral("t"), m_tabla}});
    QStringList cols;
    while (q.next())
        cols << q.value(0).toString();
    // Computed columns cannot be written.
    QSqlQuery c =
        Db::exec(base,
                 QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
                                "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                "WHERE rf.RDB$RELATION_NAME = :t AND "
                                "f.RDB$COMPUTED_BLR IS NOT NULL"),
                 {{QStringLiteral("t"), m_tabla}});
    while (c.next())
        cols.removeAll(c.value(0).toString());
    QSqlQuery d =
        Db::exec(base,
                 QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf "
                                "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                "WHERE rf.RDB$RELATION_NAME = :t AND "
                                "(rf.RDB$DEFAULT_SOURCE IS NOT NULL OR "
                                "f.RDB$DEFAULT_SOURCE IS NOT NULL)"),
                 {{QStringLiteral("t"), m_tabla}});
    m_conDefecto.clear();
    while (d.next())
        m_conDefecto << d.value(0).toString();
    // No writable columns at all is taken to mean the table does not exist.
    if (cols.isEmpty())
        throw DbError(QStringLiteral("La tabla %1 no existe").arg(m_tabla));
    m_columnasTabla = cols;
    return cols;
}

QStringList ClientDataSet::clavesTabla(QSqlDatabase &base)
{
    // Keys passed to setTabla win; otherwise the primary key columns are read in index order and
    // cached in m_claves.
    if (!m_claves.isEmpty())
        return m_claves;
    QSqlQuery q =
        Db::exec(base,
                 QStringLiteral("SELECT TRIM(s.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS c "
                                "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                                "WHERE c.RDB$RELATION_NAME = :t AND "
                                "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                "ORDER BY s.RDB$FIELD_POSITION"),
                 {{QStringLiteral("t"), m_tabla}});
    while (q.next())
        m_claves << q.value(0).toString();
    if (m_claves.isEmpty())
        throw DbError(QStringLiteral("La tabla %1 no tiene llave primaria").arg(m_tabla));
    return m_claves;
}

void ClientDataSet::escribirPendientes(bool borrados, QSqlDatabase &base)
{
    if (m_tabla.isEmpty())
        throw DbError(QStringLiteral("El conjunto de datos no tiene tabla para grabar"), m_sql);
    const QStringList columnas = columnasTabla(base);
    const QStringList claves = clavesTabla(base);

    auto donde = [&](const Fila &f, QString &sql, QVariantList &vals) {
        QStringList partes;
        for (const QString &k : claves) {
            const int c = indiceCampo(k);
            if (c < 0)
                throw DbError(QStringLiteral("Falta el campo llave %1").arg(k), m_sql);
            partes << k + QStringLiteral(" = ?");
            // The WHERE clause uses the original key values, so a row whose key was edited still
            // finds its stored record.
            vals << sqlValue(f.originales[c]);
        }
        sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    };
    auto unaFila = [&](QSqlQuery &q, const QString &sql) {
        // Anything other than exactly one affected row means the stored record no longer matches
        // the originals, and the whole apply fails.
        if (q.numRowsAffected() != 1)
            throw DbError(QStringLiteral("El registro fue modificado o borrado por otro usuario."),
                          sql);
    };

    if (borrados) {
        for (const Fila &f : m_borrados) {
            QString sql = QStringLiteral("DELETE FROM ") + m_tabla;
            QVariantList vals;
            donde(f, sql, vals);
            QSqlQuery q = Db::execPos(base, sql, vals);
            unaFila(q, sql);
        }
        return;
    }
    for (const Fila &f : m_filas) {
        if (f.estado == Estado::SinCambio)
            continue;
        QStringList nombres;
        QVariantList vals;
        for (int c = 0; c < m_campos.size(); ++c) {
            const QString &n = m_campos[c].nombre;
            // Only fields of the select that are writable columns of the table are sent; joined,
            // computed or read-only fields are skipped.
            if (!columnas.contains(n))
                continue;
            if (f.estado == Estado::Insertado) {
                // Unset columns are left out so the table's defaults and triggers fill them.
                if (f.valores[c].isNull())
                    continue;
            } else if (mismoValor(f.valores[c], f.originales[c])) {
                continue;
            }
            nombres << n;
            vals << sqlValue(f.valores[c]);
        }
        // A Modificado row whose values all match their originals produces no statement.
        if (nombres.isEmpty())
            continue;
        QString sql;
        if (f.estado == Estado::Insertado) {
            QStringList marcas;
            for (int i = 0; i < nombres.size(); ++i)
                marcas << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_tabla, nombres.join(u", "), marcas.join(u", "));
            Db::execPos(base, sql, vals);
        } else {
            // Nulls reach the database as NULL (Db::execPos), so a cleared required
            // field is refused by Firebird itself.
            QStringList asign;
            for (const QString &n : nombres)
                asign << n + QStringLiteral(" = ?");
            sql = QStringLiteral("UPDATE %1 SET %2").arg(m_tabla, asign.join(u", "));
            // The SET values are already in vals, and donde appends the key values after them,
            // matching the order of the placeholders. Example: "UPDATE T SET A = ? WHERE K = ?"
            // binds [new A, original K].
            donde(f, sql, vals);
            QSqlQuery q = Db::execPos(base, sql, vals);
            unaFila(q, sql);
        }
    }
}

QStringList ClientDataSet::camposObligatoriosVacios(const QString &columna)
{
    const int col = indiceCampo(columna);
    QStringList faltan;
    // With an unknown column, the answer is the column name itself (or nothing for an empty name).
    if (col < 0)
        return columna.isEmpty() ? faltan : QStringList{columna};
    QStringList conDefecto;
    try {
        QSqlDatabase base = db();
        if (!m_tabla.isEmpty()) {
            columnasTabla(base);
            conDefecto = m_conDefecto;
        }
    } catch (const DbError &) {
        // Without the table's metadata every empty required field is listed.
    }
    for (const Fila &f : m_filas) {
        // Only pending rows where the named column is null are considered, and the first such row
        // decides the answer.
        if (f.estado == Estado::SinCambio || !f.valores[col].isNull())
            continue;
        for (int c = 0; c < m_campos.size(); ++c) {
            const CampoDef &campo = m_campos[c];
            if (c == col ||
                (campo.requerido && f.valores[c].isNull() && !conDefecto.contains(campo.nombre)))
                faltan << campo.nombre;
        }
        return faltan;
    }
    // No pending row has the column empty, so only the column itself is returned.
    return {columna};
}

QStringList ClientDataSet::camposLlave()
{
    try {
        QSqlDatabase base = db();
        // With no table or no key information, the answer is an empty list instead of an
        // exception.
        return m_tabla.isEmpty() ? QStringList() : clavesTabla(base);
    } catch (const DbError &) {
        return {};
    }
}

void ClientDataSet::confirmarAplicado()
{
    // Called only after a commit: the written values become the new originals, so the next apply
    // starts with nothing pending.
    m_borrados.clear();
    for (Fila &f : m_filas) {
        f.originales = f.valores;
        f.estado = Estado::SinCambio;
    }
    m_ultimoError.reset();
}

bool ClientDataSet::aplicar()
{
    return aplicar({this});
}

bool ClientDataSet::aplicar(const QList<ClientDataSet *> &conjuntos)
{
    // An empty list writes nothing and counts as success.
    if (conjuntos.isEmpty())
        return true;
    // Every dataset is written through the first dataset's connection.
    QSqlDatabase base = conjuntos.first()->db();
    // Tracks the dataset being written, so the error goes to the hook of the dataset that failed.
    ClientDataSet *actual = conjuntos.first();
    try {
        Db::Transaction tx(base);
        for (auto it = conjuntos.crbegin(); it != conjuntos.crend(); ++it) {
            actual = *it;
            if (!actual->m_borrados.isEmpty())
                actual->escribirPendientes(true, base);
        }
        for (ClientDataSet *c : conjuntos) {
            actual = c;
            c->escribirPendientes(false, base);
        }
        // The commit is reached only when every statement of every dataset succeeded. Only DbError
        // is caught; other exceptions propagate to the caller.
        tx.commit();
    } catch (const DbError &e) {
        actual->fallar(e);
        return false;
    }
    // Rows are marked unchanged only after the commit, so after a failure every change is still
    // pending and the apply can be retried.
    for (ClientDataSet *c : conjuntos)
        c->confirmarAplicado();
    return true;
}
