/*
 * Holds one voucher as three client datasets, one over the header table and one over each line
 * table, all read by the voucher id and written back in a single apply. The member m_idLeido
 * records the id the voucher was read under, and guardar uses it to choose between a first save,
 * storing the unfinished voucher again, and a plain update. On a first save guardar takes a fresh
 * id from a stored procedure and stamps it on every row before the apply. After a successful save
 * or delete the voucher is read back, so the datasets always end up mirroring the database.
 */
#include "vouchers/rules/comprobante.h"

#include "data/comando.h"
#include "data/db.h"

#include <stdexcept>

namespace {

const QString kConsec = QStringLiteral("ENCO_CONSEC");
const QString kItem = QStringLiteral("CODE_ITEM");
const QString kDebito = QStringLiteral("CODE_DEBITO");
const QString kCredito = QStringLiteral("CODE_CREDITO");

const char kEncabezado[] = "SELECT * FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :ID";
const char kDetalle[] =
    "SELECT * FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :ENCO_CONSEC ORDER BY CODE_ITEM";
const char kDetalleNiif[] = "SELECT * FROM COMPROBANTE_DETALLE_NIIF "
                            "WHERE ENCO_CONSEC = :ENCO_CONSEC ORDER BY CODE_ITEM";

const char kFirmar[] =
    "UPDATE COMPROBANTE_ENCABEZADO SET ENCO_USUARIO = :usuario WHERE ENCO_CONSEC = :id";
const char kBorrarDetalle[] = "DELETE FROM COMPROBANTE_DETALLE WHERE ENCO_CONSEC = :id";
const char kBorrarDetalleNiif[] = "DELETE FROM COMPROBANTE_DETALLE_NIIF WHERE ENCO_CONSEC = :id";
const char kBorrarEncabezado[] = "DELETE FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :id";

// A null value counts as an empty Money; a value already held as Money is taken as it is, and
// anything else is converted from its SQL form.
Money monto(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromSql(v);
}

Money suma(const ClientDataSet &ds, const QString &campo)
{
    Money total;
    for (int f = 0; f < ds.count(); ++f)
        total += monto(ds.valor(f, campo));
    return total;
}

// Turns every row into a pending deletion of the stored row and, when asked, a new
// row with the same values: how a voucher stored under one id is stored again
// under another, in the same apply.
void reinsertar(ClientDataSet &ds, bool conservar)
{
    // Every value is copied out before any deletion, because each borrar(0) drops the first row
    // and the rest move up.
    QVector<QVector<QVariant>> filas;
    for (int f = 0; f < ds.count(); ++f) {
        QVector<QVariant> valores;
        for (int c = 0; c < ds.campos().size(); ++c)
            valores << ds.valor(f, c);
        filas << valores;
    }
    while (ds.count() > 0)
        ds.borrar(0);
    if (!conservar)
        return;
    for (const QVector<QVariant> &valores : filas) {
        const int f = ds.agregar();
        for (int c = 0; c < valores.size(); ++c)
            if (!valores[c].isNull())
                ds.fijar(f, c, valores[c]);
    }
}

int idDe(const QVariantMap &salida, const char *procedimiento)
{
    bool ok = false;
    // The procedure must return an integer ID; a missing or non-numeric value throws a DbError
    // naming the procedure.
    const int id = salida.value(QStringLiteral("ID")).toInt(&ok);
    if (!ok)
        throw DbError(QString::fromLatin1(procedimiento) + QStringLiteral(" no devolvió un id"));
    return id;
}

} // namespace

Comprobante::Comprobante(const QString &conexion, QObject *parent)
    : QObject(parent), m_conexion(conexion), m_encabezado(this), m_detalle(this),
      m_detalleNiif(this)
{
    m_encabezado.setObjectName(QStringLiteral("CMovimiento"));
    m_detalle.setObjectName(QStringLiteral("CDetalle"));
    m_detalleNiif.setObjectName(QStringLiteral("Cdetniif"));
    m_encabezado.setCommandText(QString::fromLatin1(kEncabezado));
    m_detalle.setCommandText(QString::fromLatin1(kDetalle));
    m_detalleNiif.setCommandText(QString::fromLatin1(kDetalleNiif));
    m_encabezado.setTabla(QStringLiteral("COMPROBANTE_ENCABEZADO"));
    m_detalle.setTabla(QStringLiteral("COMPROBANTE_DETALLE"));
    m_detalleNiif.setTabla(QStringLiteral("COMPROBANTE_DETALLE_NIIF"));
    for (ClientDataSet *ds : {&m_encabezado, &m_detalle, &m_detalleNiif})
        ds->setConexion(conexion);
}

ClientDataSet &Comprobante::lineas(Libro libro)
{
    return libro == Libro::Local ? m_detalle : m_detalleNiif;
}

const ClientDataSet &Comprobante::lineas(Libro libro) const
{
    return libro == Libro::Local ? m_detalle : m_detalleNiif;
}

QSqlDatabase Comprobante::db() const
{
    return QSqlDatabase::database(m_conexion, false);
}

void Comprobante::abrir(int id)
{
    // The header query binds :ID, while both line queries bind :ENCO_CONSEC.
    m_encabezado.setParametro(QStringLiteral("ID"), id);
    m_encabezado.open();
    m_encabezado.fetchAll();
    for (ClientDataSet *ds : {&m_detalle, &m_detalleNiif}) {
        ds->setParametro(kConsec, id);
        ds->open();
        // Totals and item numbers need every line, whatever the packet size.
        ds->fetchAll();
    }
    // When no header row came back, m_idLeido becomes -1, and guardar then treats the voucher as
    // never stored.
    m_idLeido = tieneEncabezado() ? id : -1;
}

void Comprobante::nuevo(const QString &usuario)
{
    // No voucher has a negative id: this reads the empty shape of the three tables.
    abrir(-1);
    const int f = m_encabezado.agregar();
    m_encabezado.fijar(f, kConsec, 0);
    m_encabezado.fijar(f, QStringLiteral("ENCO_TIPOREF"), 0);
    m_encabezado.fijar(f, QStringLiteral("ENCO_IDREF"), 0);
    m_encabezado.fijar(f, QStringLiteral("ENCO_USUARIO"), usuario);
    m_encabezado.fijar(f, QStringLiteral("ENCO_DESCONTABLE"), QStringLiteral("S"));
    m_encabezado.fijar(f, QStringLiteral("ENCO_REPNIIF"), QStringLiteral("N"));
    m_idLeido = -1;
}

int Comprobante::id() const
{
    // Only row 0 is read; a null ENCO_CONSEC converts to 0.
    return tieneEncabezado() ? m_encabezado.valor(0, kConsec).toInt() : -1;
}

int Comprobante::siguienteItem(Libro libro) const
{
    const ClientDataSet &ds = lineas(libro);
    // An empty book starts at item 1, and gaps are not reused: items 1, 2 and 5 give 6.
    int mayor = 0;
    for (int f = 0; f < ds.count(); ++f)
        mayor = std::max(mayor, ds.valor(f, kItem).toInt());
    return mayor + 1;
}

int Comprobante::agregarLinea(Libro libro)
{
    // The line copies the header's id, which is 0 while the voucher is new and is replaced by
    // fijarId on save. An empty "Descontable" flag on the header is taken as "S".
    if (!tieneEncabezado())
        throw std::logic_error("Comprobante::agregarLinea sin encabezado");
    ClientDataSet &ds = lineas(libro);
    const int item = siguienteItem(libro);
    QString descontable = m_encabezado.texto(0, QStringLiteral("ENCO_DESCONTABLE"));
    if (descontable.isEmpty())
        descontable = QStringLiteral("S");
    const int f = ds.agregar();
    ds.fijar(f, kConsec, id());
    ds.fijar(f, kItem, item);
    ds.fijar(f, QStringLiteral("CODE_DESCONTABLE"), descontable);
    return f;
}

Money Comprobante::sumaDebito(Libro libro) const
{
    return suma(lineas(libro), kDebito);
}

Money Comprobante::sumaCredito(Libro libro) const
{
    return suma(lineas(libro), kCredito);
}

bool Comprobante::copiaNiif() const
{
    return tieneEncabezado() && m_encabezado.texto(0, QStringLiteral("ENCO_REPNIIF")) == u"S";
}

void Comprobante::fijarId(int id)
{
    // Only keys that differ, or are null, are written, so rows already carrying the id are not set
    // again. This assumes a header row exists.
    if (m_encabezado.valor(0, kConsec).toInt() != id)
        m_encabezado.fijar(0, kConsec, id);
    for (ClientDataSet *ds : {&m_detalle, &m_detalleNiif})
        for (int f = 0; f < ds->count(); ++f)
            if (ds->valor(f, kConsec).isNull() || ds->valor(f, kConsec).toInt() != id)
                ds->fijar(f, kConsec, id);
}

void Comprobante::volverANuevo()
{
    // Lines go under the header's new id, and the foreign keys of the lines do not
    // let a stored header change its id: the stored rows are deleted and inserted
    // again in the same apply. NIIF lines the database copies are not re-inserted.
    reinsertar(m_encabezado, true);
    reinsertar(m_detalle, true);
    // With ENCO_REPNIIF "S", the stored NIIF rows are only deleted, and the database builds the
    // copy under the new id.
    reinsertar(m_detalleNiif, !copiaNiif());
}

void Comprobante::reportar(const DbError &e)
{
    // Without an alFallar handler on the header, the error goes nowhere.
    if (m_encabezado.alFallar)
        m_encabezado.alFallar(m_encabezado, e);
}

bool Comprobante::guardar()
{
    if (m_encabezado.count() != 1)
        throw std::logic_error("Comprobante::guardar sin un encabezado");
    // -1: built in memory; 0: the unfinished voucher, stored again under a new id.
    const bool nuevo = m_idLeido <= 0;
    // Read under id 0 from a stored header, every row is deleted and inserted again under the new
    // id. A header that is itself a pending insertion already goes in as new, so it is left alone.
    if (m_idLeido == 0 && m_encabezado.estado(0) != ClientDataSet::Estado::Insertado)
        volverANuevo();
    if (copiaNiif()) {
        // The database writes the NIIF book from the local one; only deletions of
        // stored NIIF lines (of a voucher stored again) are still to be applied.
        if (nuevo) {
            // Rows turned into pending deletions by volverANuevo are no longer counted, so this
            // loop drops only lines that were never stored and leaves those deletions to be
            // applied.
            while (m_detalleNiif.count() > 0)
                m_detalleNiif.borrar(0);
        } else {
            m_detalleNiif.cancelarCambios();
        }
    }

    int id = m_idLeido;
    if (nuevo) {
        try {
            // Failing to get an id is reported like a refused apply, and at that point nothing has
            // been written.
            id = nuevoId(db());
        } catch (const DbError &e) {
            reportar(e);
            return false;
        }
    }
    // The header and both books must carry the same key before the apply.
    fijarId(id);
    if (!ClientDataSet::aplicar({&m_encabezado, &m_detalle, &m_detalleNiif})) {
        // The id of a refused first save is never stored; the next one takes another.
        if (nuevo)
            fijarId(0);
        return false;
    }
    // Reading back replaces the rows in memory with what was stored, including the NIIF copy, and
    // sets m_idLeido to the new id.
    abrir(id);
    return true;
}

bool Comprobante::borrar(const QString &usuario)
{
    // A voucher built only in memory has nothing stored, so this answers false with no message. Id
    // 0 is accepted, because the unfinished voucher may be stored under it.
    if (m_idLeido < 0)
        return false;
    const int id = m_idLeido;
    try {
        borrarPorId(db(), id, usuario);
    } catch (const DbError &e) {
        // After a refusal the voucher is read again, which drops any pending edits in memory.
        abrir(id);
        reportar(e);
        return false;
    }
    // After a delete the header is gone, so reading it back leaves m_idLeido at -1.
    abrir(id);
    return true;
}

int Comprobante::nuevoId(const QSqlDatabase &db)
{
    return idDe(Comando(db).procedimiento(QStringLiteral("CAMBIE_ID_COMPROBA")),
                "CAMBIE_ID_COMPROBA");
}

int Comprobante::nuevoIdPlantilla(const QSqlDatabase &db)
{
    return idDe(Comando(db).procedimiento(QStringLiteral("CAMBIE_ID_PLANTILLA")),
                "CAMBIE_ID_PLANTILLA");
}

bool Comprobante::borrarPorId(const QSqlDatabase &db, int id, const QString &usuario)
{
    const QVariantMap p{{QStringLiteral("id"), id}};
    // The signature stamp comes before the deletions in the same transaction, and the lines are
    // deleted before their header. Commit is reached only if every statement ran; a throw leaves
    // the transaction uncommitted.
    Db::Transaction tx(db);
    if (!usuario.isEmpty())
        Db::exec(db, QString::fromLatin1(kFirmar),
                 {{QStringLiteral("id"), id}, {QStringLiteral("usuario"), usuario}});
    Db::exec(db, QString::fromLatin1(kBorrarDetalle), p);
    Db::exec(db, QString::fromLatin1(kBorrarDetalleNiif), p);
    QSqlQuery q = Db::exec(db, QString::fromLatin1(kBorrarEncabezado), p);
    // The answer is whether a header row was deleted: an unknown id gives false.
    const bool habia = q.numRowsAffected() > 0;
    tx.commit();
    return habia;
}
