/*
 * Finds the prefix and number of a source document from its type and id, and builds the short
 * texts that screens show about documents. kFuentes maps each type to a table and its columns, and
 * busque_documento first asks the Firebird catalog whether that table exists before building its
 * SELECT. The public methods fill a caller's out-parameter, and the value-returning overloads wrap
 * them. Other methods zero-pad numbers, read type names and column captions, write amounts in
 * words from three GENERAL settings, and give the reason an annulled document carries in
 * AUDITORIA.
 */
#include "data/tfdm.h"

#include "data/comando.h"
#include "data/db.h"
#include "data/montoletras.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace {

// Where a sister module keeps the prefix and number of each document type. The
// names are fixed here; only the ids and types go to the statement, as parameters.
struct FuenteDocumento
{
    // Type code that fuente() compares against; types with no entry get no document.
    int tipo;
    // Checked in RDB$RELATIONS and then used after FROM.
    const char *tabla;
    // Column read as the prefix, the first value of the result row.
    const char *prefijo;
    const char *numero;
    // Column compared with the bound :id.
    const char *id;
    // Types 85 and 87 both read CARGA_REMESA, so their WHERE also binds the type.
    bool porTipo; // several types share the table: TIDO_COD tells them apart
};

// Searched in order, and the first entry whose tipo matches wins.
constexpr FuenteDocumento kFuentes[] = {
    {11, "ENTRADAS", "PREF_PRE", "ENTR_NUMERO", "ENTR_ID", false},
    {12, "SALIDAS", "PREF_PRE", "SALI_NUMERO", "SALI_ID", false},
    {13, "TRASFERENCIAS", "PREF_PRE", "TRAN_NUMERO", "TRAN_ID", false},
    {14, "AJUSTES", "PREF_PRE", "AJUS_NUMERO", "AJUS_ID", false},
    {15, "ENSAMBLES", "PREF_PRE", "ENSA_NUMERO", "ENSA_ID", false},
    {16, "DESENSAMBLES", "PREF_PRE", "DESE_NUMERO", "DESE_ID", false},
    {21, "FACTURAS_COMPRA", "PREF_PRE", "FACO_NUMERO", "FACO_ID", false},
    {22, "REMISION_PROVEEDOR", "PREF_PRE", "REPR_NUMERO", "REPR_ID", false},
    {23, "ORDENES_COMPRA", "PREF_PRE", "ORDC_NUMERO", "ORDC_ID", false},
    {24, "DEVOLUCIONES_COMPRAS", "PREF_PRE", "DVCO_NUMERO", "DVCO_ID", false},
    {25, "COTIZACION_PROVEEDOR", "PREF_PRE", "COPR_NUMERO", "COPR_ID", false},
    {31, "FACTURAS", "PREF_PRE", "FACT_NUMERO", "FACT_ID", false},
    {32, "REMISIONES_VENTA", "PREF_PRE", "REVT_NUMERO", "REVT_ID", false},
    {33, "DEVOLUCIONES_VENTAS", "PREF_PRE", "DEVT_NUMERO", "DEVT_ID", false},
    {34, "PEDIDOS", "PREF_PRE", "PEDI_NUMERO", "PEDI_ID", false},
    {35, "COTIZACIONES", "PREF_PRE", "COTI_NUMERO", "COTI_ID", false},
    {40, "PENDIENTE_VENTAS", "PREF_PRE", "PEND_NUMERO", "PEND_ID", false},
    {41, "NOTAS_DEBITO_CLIENTES", "PREF_PRE", "NDCL_NUMERO", "NDCL_ID", false},
    {42, "NOTAS_CREDITO_CLIENTES", "PREF_PRE", "NCCL_NUMERO", "NCCL_ID", false},
    {43, "APLICACION_CLIENTE", "PREF_PRE", "APCL_NUMERO", "APCL_ID", false},
    {45, "ANTICIPOS_CLIENTE", "PREF_PRE", "ANCL_NUMERO", "ANCL_ID", false},
    {51, "NOTAS_DEBITO_PROVEEDOR", "PREF_PRE", "NDPR_NUMERO", "NDPR_ID", false},
    {52, "NOTAS_CREDITO_PROVEEDOR", "PREF_PRE", "NCPR_NUMERO", "NCPR_ID", false},
    {53, "APLICACION_PROVEDOR", "PREF_PRE", "APPR_NUMERO", "APPR_ID", false},
    {55, "ANTICIPOS_PROVEEDOR", "PREF_PRE", "ANPR_NUMERO", "ANPR_ID", false},
    {61, "RECIBOS_CAJA", "PREF_PRE", "RECA_NUMERO", "RECA_ID", false},
    {62, "EGRESOS", "PREF_PRE", "EGRE_NUMERO", "EGRE_ID", false},
    {64, "CONSIGNA_TARJETAS", "PREF_PRE", "COTJ_NUMERO", "COTJ_ID", false},
    {65, "RECIBO_PROVISIONAL", "PREF_PRE", "RCPR_NUMERO", "RCPR_ID", false},
    {66, "TRASLADOS_CAJA", "PREF_PRE", "TRCJ_NUMERO", "TRCJ_ID", false},
    {71, "CONSIGNA", "PRBA_PREF", "CONS_NUMERO", "CONS_ID", false},
    {74, "NOTAS_DEBITO", "PRBA_PREF", "NDBC_NUMERO", "NDBC_ID", false},
    {75, "NOTAS_CREDITO", "PRBA_PREF", "NCBC_NUMERO", "NCBC_ID", false},
    {76, "TRASLADOS", "PRBA_PREF", "TRAS_NUMERO", "TRAS_ID", false},
    {77, "DEVOLUCION_CHEQUES", "PRBA_PREF", "DVCH_NUMDOC", "DVCH_ID", false},
    {85, "CARGA_REMESA", "CGRM_PREF", "CGRM_NUMERO", "CGRM_ID", true},
    {86, "TIQUETE_PASAJERO", "TIQP_PREF", "TIQP_NUMERO", "TIQP_ID", false},
    {87, "CARGA_REMESA", "CGRM_PREF", "CGRM_NUMERO", "CGRM_ID", true},
    {88, "PLANILLA_PASAJEROS", "PLPA_PREF", "PLPA_NUMERO", "PLPA_ID", false},
    {89, "MANIFIESTO_CARGA", "MANC_PREF", "MANC_NUMERO", "MANC_ID", false},
    {92, "NOMINA", "NOMI_ANO", "NOMI_PERIODO", "NOMI_ID", false},
};

// Linear scan; the pointer refers to the static table, so it stays valid for the whole run. For
// example, fuente(44) gives nullptr.
const FuenteDocumento *fuente(int tipo)
{
    for (const FuenteDocumento &f : kFuentes)
        if (f.tipo == tipo)
            return &f;
    return nullptr;
}

struct PrefijoNumero
{
    QString prefijo;
    QString numero;
};

// Prefix and number of a sister module's document. Nothing when the type has no
// table here, when the sister module is not installed in this company (its table
// is missing) or when the document is not there.
std::optional<PrefijoNumero> busque_documento(const QSqlDatabase &db, int tipo, int id)
{
    const FuenteDocumento *f = fuente(tipo);
    if (!f)
        return std::nullopt;
    const QString tabla = QLatin1String(f->tabla);
    const QVariant existe = Db::scalar(
        db, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :tabla"),
        {{QStringLiteral("tabla"), tabla}});
    // An invalid result counts as no catalog row, so the SELECT below never runs against a table
    // that is absent.
    if (!existe.isValid())
        return std::nullopt;

    // Only names from kFuentes are pasted into the text, while values go as parameters. Type 31
    // with id 7 gives "SELECT PREF_PRE, FACT_NUMERO FROM FACTURAS WHERE FACT_ID = :id".
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ")
                      .arg(QLatin1String(f->prefijo), QLatin1String(f->numero), tabla);
    QVariantMap parametros{{QStringLiteral("id"), id}};
    // For type 85 the WHERE clause becomes "TIDO_COD = :tipo AND CGRM_ID = :id", which keeps type
    // 87 rows out.
    if (f->porTipo) {
        sql += QStringLiteral("TIDO_COD = :tipo AND ");
        parametros.insert(QStringLiteral("tipo"), tipo);
    }
    sql += QLatin1String(f->id) + QStringLiteral(" = :id");
    QSqlQuery q = Db::exec(db, sql, parametros);
    // Only the first row is read.
    if (!q.next())
        return std::nullopt;
    const QSqlRecord rec = q.record();
    // The values are read by position, 0 then 1, in the same order as the SELECT list.
    return PrefijoNumero{valorColumna(rec, 0).toString(), valorColumna(rec, 1).toString()};
}

} // namespace

void Tfdm::complete_numero(const QString &texto, QString &salida)
{
    // Document numbers are six wide, so "42" becomes "000042".
    complete_numero_n(texto, 6, salida);
}

QString Tfdm::complete_numero(const QString &texto)
{
    QString salida;
    complete_numero(texto, salida);
    return salida;
}

// Pads on the left with zeros up to ancho, so "7" with ancho 3 gives "007".
void Tfdm::complete_numero_n(const QString &texto, int ancho, QString &salida)
{
    // Longer texts are kept whole: a number is never cut.
    salida = texto.rightJustified(ancho, u'0');
}

// When the lookup gives nothing, numero and prefijo keep whatever the caller passed in.
void Tfdm::numero_documento(int tipo, int id, QString &numero, QString &prefijo)
{
    // Types up to 10 are this program's own vouchers: no source document.
    if (tipo <= 10) {
        numero.clear();
        prefijo.clear();
        return;
    }
    if (const auto doc = busque_documento(Kelvara(), tipo, id)) {
        prefijo = doc->prefijo;
        numero = doc->numero;
    }
}

void Tfdm::num_documento(int tipo, int id, QString &texto)
{
    // Cleared first, so any failed lookup leaves an empty text.
    texto.clear();
    if (tipo <= 10)
        return;
    // No separator is added: prefix "FV" and number "000123" give "FV000123".
    if (const auto doc = busque_documento(Kelvara(), tipo, id))
        texto = doc->prefijo + doc->numero;
}

void Tfdm::nombre_tipo(int tipo, QString &texto)
{
    const QVariant v = Db::scalar(
        Kelvara(),
        QStringLiteral("SELECT TIDO_NOMCORTO FROM TIPO_DOCUMENTO WHERE TIDO_COD = :tipo"),
        {{QStringLiteral("tipo"), tipo}});
    // When there is no row the result is an empty string.
    texto = v.toString();
}

void Tfdm::nombre_campo(const QString &columna, QString &texto)
{
    // The database compares without trailing blanks; the caption belongs only to
    // the column spelled exactly so.
    const QList<QVariantMap> filas = Comando(Kelvara()).consultar(
        QStringLiteral("SELECT NOMBRE, DESCRIPCION FROM NOMBRES_CAMPOS WHERE NOMBRE = :nombre"),
        {{QStringLiteral("nombre"), columna}});
    // Rows whose description is empty are skipped. If the SQL match was only up to trailing
    // blanks, the == test fails and the raw column name is used.
    for (const QVariantMap &fila : filas) {
        const QString descripcion = fila.value(QStringLiteral("DESCRIPCION")).toString();
        if (fila.value(QStringLiteral("NOMBRE")).toString() == columna && !descripcion.isEmpty()) {
            texto = descripcion;
            return;
        }
    }
    texto = columna;
}

QString Tfdm::nombre_campo(const QString &columna)
{
    QString texto;
    nombre_campo(columna, texto);
    return texto;
}

void Tfdm::numero_a_letras(QString &texto, Money monto)
{
    // Zero and negative amounts give an empty text, not words.
    if (monto.cents() <= 0) {
        texto.clear();
        return;
    }
    const QString general = QStringLiteral("GENERAL");
    const QString moneda = configuracion(
        general, general, QStringLiteral("NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS"));
    const QString cierre =
        configuracion(general, general, QStringLiteral("FINAL DE LA CADENA DE MONTOS EN LETRAS"));
    const QString fraccion =
        configuracion(general, general, QStringLiteral("FRACCION DE MONEDA EN MONTOS EN LETRAS"));
    // The settings are read on every call. Note that the fraction is passed before the closing
    // text.
    texto = MontoLetras::convertir(monto, moneda, fraccion, cierre);
}

void Tfdm::razon_anulacion(int tipo, int id, QString &texto)
{
    // A document is annulled once; the oldest annulment row is the one that counts.
    const QList<QVariantMap> filas = Comando(Kelvara()).consultar(
        QStringLiteral("SELECT AUDI_RAZON, AUDI_USUARIO FROM AUDITORIA "
                       "WHERE TIDO_COD = :tipo AND AUDI_IDDOC = :id AND AUDI_OPER = :oper "
                       "ORDER BY AUDI_ID"),
        {{QStringLiteral("tipo"), tipo},
         {QStringLiteral("id"), id},
         {QStringLiteral("oper"), QStringLiteral("A")}});
    // Cleared first, so a document with no annulment row yields an empty text.
    texto.clear();
    if (filas.isEmpty())
        return;
    const QString razon = filas.first().value(QStringLiteral("AUDI_RAZON")).toString();
    const QString usuario = filas.first().value(QStringLiteral("AUDI_USUARIO")).toString();
    // A reason made only of blanks counts as missing. Reason "Error" by user "U01" gives "Error.
    // Anulado por:U01".
    if (razon.trimmed().isEmpty())
        texto = QStringLiteral("Sin explicación del usuario. Anulado por:") + usuario;
    else
        texto = razon + QStringLiteral(". Anulado por:") + usuario;
}
