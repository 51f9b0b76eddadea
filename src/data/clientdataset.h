#pragma once

#include "data/dberror.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

enum class TipoCampo { Texto, Entero, Dinero, Tasa, Fecha, Hora, FechaHora, Flotante, Blob };

// One column of a dataset: name as the database gives it, type, size, whether the
// table requires it and the caption users see.
struct CampoDef
{
    QString nombre;
    TipoCampo tipo = TipoCampo::Texto;
    int tamano = 0;
    bool requerido = false;
    bool fijo = false; // CHAR(n): read without its padding blanks
    QString etiqueta;
};

// In-memory rows fed by one select statement and written back by one apply: the
// program's client dataset. Rows arrive in packets of `packetRecords`; edits,
// insertions and deletions stay pending until `aplicar` writes every pending change
// of one or more datasets (a header and its lines) in ONE transaction, all or nothing.
class ClientDataSet : public QObject
{
    Q_OBJECT
public:
    enum class Estado { SinCambio, Insertado, Modificado };

    explicit ClientDataSet(QObject *parent = nullptr);
    ~ClientDataSet() override;

    // Name of the QtSql connection the statement runs on.
    void setConexion(const QString &nombreConexion) { m_conexion = nombreConexion; }
    QString conexion() const { return m_conexion; }
    void setCommandText(const QString &sql) { m_sql = sql; }
    QString commandText() const { return m_sql; }
    // Values bound to the statement's ":name" placeholders.
    void setParametro(const QString &nombre, const QVariant &valor);
    void limpiarParametros() { m_parametros.clear(); }
    // Table written by the apply and its key columns (empty: the primary key).
    void setTabla(const QString &tabla, const QStringList &claves = {});
    QString tabla() const { return m_tabla; }
    void setPacketRecords(int n) { m_packet = n; }
    int packetRecords() const { return m_packet; }
    // Captions and types given by the window, applied when the fields are read.
    void setEtiqueta(const QString &campo, const QString &etiqueta);

    // Hooks wired by the data module: before and after each packet, and for a
    // refusal of the database (raw Firebird text inside the DbError).
    std::function<void(ClientDataSet &)> antesDeTraer;
    std::function<void(ClientDataSet &)> despuesDeTraer;
    std::function<void(ClientDataSet &, const DbError &)> alFallar;

    void open(); // throws DbError (after calling alFallar)
    void close();
    bool isOpen() const { return m_abierto; }
    bool fetchMore(); // next packet; false when every row is here
    void fetchAll();
    bool todoTraido() const { return !m_cursor; }
    void refresh(); // close and open again

    int count() const { return int(m_filas.size()); }
    const QVector<CampoDef> &campos() const { return m_campos; }
    int indiceCampo(const QString &nombre) const; // case-insensitive, -1 when missing
    QVariant valor(int fila, const QString &campo) const;
    QVariant valor(int fila, int columna) const;
    QString texto(int fila, const QString &campo) const;
    void fijar(int fila, const QString &campo, const QVariant &valor);
    void fijar(int fila, int columna, const QVariant &valor);
    Estado estado(int fila) const;
    int agregar(); // appends an inserted row and returns its index
    void borrar(int fila);

    // First row (fetching further packets as needed) whose fields equal the values
    // exactly, or -1.
    int localizar(const QStringList &campos, const QVariantList &valores);

    bool hayCambios() const;
    void cancelarCambios();

    // Writes this dataset's pending changes; see the static form.
    bool aplicar();
    // Writes the pending changes of every dataset given, deletions first (last
    // dataset first, so lines go before their header), then insertions and
    // modifications in order, in one transaction. On success the rows become
    // unchanged. On a refusal nothing is written, every change stays pending, the
    // failing dataset's `alFallar` gets the error, and the answer is false.
    static bool aplicar(const QList<ClientDataSet *> &conjuntos);
    // For a refusal naming `columna` as empty: in the first pending row where it is
    // empty, every required field without a value and without a table default, in
    // field order (always including `columna` itself).
    QStringList camposObligatoriosVacios(const QString &columna);
    // The key fields of the table the apply writes.
    QStringList camposLlave();

    // The error of the last failed apply of this dataset.
    std::optional<DbError> ultimoError() const { return m_ultimoError; }

signals:
    void filasAgregadas(int desde, int hasta);
    void filaCambiada(int fila);
    void filaBorrada(int fila);
    void reiniciado();

private:
    struct Fila
    {
        QVector<QVariant> valores;
        QVector<QVariant> originales;
        Estado estado = Estado::SinCambio;
    };

    QSqlDatabase db() const;
    void leerCampos(const QSqlRecord &rec);
    QVariant convertir(int columna, const QVariant &v) const;
    void escribirPendientes(bool borrados, QSqlDatabase &db);
    QStringList clavesTabla(QSqlDatabase &db);
    QStringList columnasTabla(QSqlDatabase &db);
    void confirmarAplicado();
    void fallar(const DbError &e);

    QString m_conexion;
    QString m_sql;
    QVariantMap m_parametros;
    QString m_tabla;
    QStringList m_claves;
    QStringList m_columnasTabla;
    QStringList m_conDefecto; // columns the table fills by default
    int m_packet = -1; // -1 = everything at once
    QMap<QString, QString> m_etiquetas;
    bool m_abierto = false;
    std::unique_ptr<QSqlQuery> m_cursor;
    QVector<CampoDef> m_campos;
    QVector<Fila> m_filas;
    QVector<Fila> m_borrados;
    std::optional<DbError> m_ultimoError;
};
