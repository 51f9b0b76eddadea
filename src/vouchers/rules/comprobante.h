#pragma once

#include "data/clientdataset.h"
#include "data/money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The two books a voucher's lines are posted to.
enum class Libro
{
    Local, // COMPROBANTE_DETALLE, the statutory chart ("Dec. 2649")
    Niif,  // COMPROBANTE_DETALLE_NIIF, the NIIF chart
};

// One accounting voucher in memory, as voucher entry, the editor and the
// quick-entry sheet hold it: the header `CMovimiento` (COMPROBANTE_ENCABEZADO) with
// its local lines `CDetalle` and its NIIF lines `Cdetniif`, read by the internal id
// ENCO_CONSEC and written back together, all or nothing, in one transaction.
//
// The datasets are children of this object, so a window that owns it wires them
// with `Tfdm::ConfigurarProviders`: a refused save or delete then reaches
// `Tfdm::ManejarError` through the failing dataset.
//
// What the database does on save (prefix counter, audit row, NIIF copy, stored
// balances) is in schema/company/080 and 081. With ENCO_REPNIIF "S" the NIIF book
// is the database's copy of the local book: NIIF edits held in memory are dropped
// when saving and the copy is read back.
class Comprobante : public QObject
{
    Q_OBJECT
public:
    explicit Comprobante(const QString &conexion, QObject *parent = nullptr);

    ClientDataSet &encabezado() { return m_encabezado; }
    const ClientDataSet &encabezado() const { return m_encabezado; }
    ClientDataSet &lineas(Libro libro);
    const ClientDataSet &lineas(Libro libro) const;

    // Reads voucher `id` with both books. Id 0 yields the unfinished voucher when
    // one was left stored under it, otherwise nothing (then see `nuevo`).
    void abrir(int id);
    // Starts a new voucher in memory: no lines and a header with id 0, no source
    // document, the given user, "Descontable" on and no NIIF copy.
    void nuevo(const QString &usuario);
    bool tieneEncabezado() const { return m_encabezado.count() > 0; }
    // ENCO_CONSEC of the header in memory (0 while new), -1 without a header.
    int id() const;

    // Appends a line to a book: the next item number, the header's id and its
    // "Descontable" flag. Answers the row.
    int agregarLinea(Libro libro);
    // Highest CODE_ITEM of the book's lines + 1.
    int siguienteItem(Libro libro) const;
    Money sumaDebito(Libro libro) const;  // the aggregate `Sumadebito`
    Money sumaCredito(Libro libro) const; // and `Sumacredito`

    // Writes header and both books in one transaction. A voucher not yet stored
    // (or the unfinished one, stored again under its new id) first takes a new id
    // from CAMBIE_ID_COMPROBA; a refused save keeps everything pending in memory,
    // back under id 0, and the next attempt takes another id. Saved: the voucher
    // is read back as stored. Refusals are reported through the failing dataset.
    bool guardar();
    // Deletes the stored voucher: local lines, NIIF lines and header in one
    // transaction, after stamping the header with `usuario` when one is given.
    // Refused: nothing is deleted, the voucher is read back and the refusal is
    // reported through the header dataset.
    bool borrar(const QString &usuario = {});

    // A new voucher id (CAMBIE_ID_COMPROBA), never handed out before. Throws DbError.
    static int nuevoId(const QSqlDatabase &db);
    // A new template id (CAMBIE_ID_PLANTILLA). Throws DbError.
    static int nuevoIdPlantilla(const QSqlDatabase &db);
    // Deletes voucher `id` whole in one transaction, as `borrar`; answers whether
    // there was one. Throws DbError, and then nothing is deleted.
    static bool borrarPorId(const QSqlDatabase &db, int id, const QString &usuario = {});

private:
    QSqlDatabase db() const;
    bool copiaNiif() const;
    void fijarId(int id);
    void volverANuevo();
    void reportar(const DbError &e);

    QString m_conexion;
    ClientDataSet m_encabezado;
    ClientDataSet m_detalle;
    ClientDataSet m_detalleNiif;
    int m_idLeido = -1; // id the voucher was read under; -1 when built in memory
};
