/*
 * Turns the rows of the voucher print procedure into FilaComprobante values and back into maps for
 * the report engine. desde reads a map whose keys may be in any case, converting amounts with the
 * Money and Rate helpers. a_mapa writes the fields back under upper-case names and adds the
 * derived NETO. datos_comprobante chains these steps: it converts each row, totals debits and
 * credits, and exposes the totals as extra columns.
 */
#include "vouchers/impresion/filacomprobante.h"

#include "reports/motor/datosreporte.h"

namespace {

// Keys that differ only in case collapse into one. The map iterates in key order, so with both
// "Tipo" and "tipo" present, "tipo" sorts later and its value is kept.
QVariantMap enMayusculas(const QVariantMap &m)
{
    QVariantMap r;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        r.insert(it.key().toUpper(), it.value());
    return r;
}

// Null or absent values give a default Money. A stored Money passes through unchanged, and
// anything else, such as driver text or numbers, goes through Money::fromSql.
Money dinero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromSql(v);
}

Rate tasa(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>();
    return Rate::fromSql(v);
}

} // namespace

FilaComprobante FilaComprobante::desde(const QVariantMap &filaOriginal)
{
    const QVariantMap f = enMayusculas(filaOriginal);
    // A column absent from the row reads as an empty string, so a partial row still converts.
    auto t = [&](const char *c) { return f.value(QLatin1String(c)).toString(); };
    FilaComprobante r;
    r.tipo = t("TIPO");
    r.pref = t("PREF");
    r.numero = t("NUMERO");
    r.fecha = t("FECHA");
    r.concepto = t("CONCEPTO");
    r.refer = t("REFER");
    r.nomtipo = t("NOMTIPO");
    // A missing or non-numeric ITEM becomes 0.
    r.item = f.value(QStringLiteral("ITEM")).toInt();
    r.cuenta = t("CUENTA");
    r.nomcuenta = t("NOMCUENTA");
    r.nit = t("NIT");
    r.nomtercero = t("NOMTERCERO");
    r.proyecto = t("PROYECTO");
    r.centro = t("CENTRO");
    r.nomproy = t("NOMPROY");
    r.nomcent = t("NOMCENT");
    r.itconcepto = t("ITCONCEPTO");
    r.itrefer = t("ITREFER");
    r.articulo = t("ARTICULO");
    r.nomartic = t("NOMARTIC");
    r.debito = dinero(f.value(QStringLiteral("DEBITO")));
    r.credito = dinero(f.value(QStringLiteral("CREDITO")));
    r.base = dinero(f.value(QStringLiteral("BASE")));
    r.porc = tasa(f.value(QStringLiteral("PORC")));
    r.numdoc = t("NUMDOC");
    r.numaplica = t("NUMAPLICA");
    r.vence = t("VENCE");
    r.tipodoc = t("TIPODOC");
    r.tipodocap = t("TIPODOCAP");
    r.nitenc = t("NITENC");
    r.nomenc = t("NOMENC");
    r.monto = dinero(f.value(QStringLiteral("MONTO")));
    r.fto = t("FTO");
    return r;
}

// Keeps the input order, which is the order the lines print in.
QList<FilaComprobante> FilaComprobante::desde(const QList<QVariantMap> &filas)
{
    QList<FilaComprobante> r;
    r.reserve(filas.size());
    for (const QVariantMap &f : filas)
        r.append(desde(f));
    return r;
}

// Uses the same names that desde reads, so a map converts back to an equal row. NETO is
// output-only and desde ignores it.
QVariantMap FilaComprobante::a_mapa() const
{
    return {{QStringLiteral("TIPO"), tipo},
            {QStringLiteral("PREF"), pref},
            {QStringLiteral("NUMERO"), numero},
            {QStringLiteral("FECHA"), fecha},
            {QStringLiteral("CONCEPTO"), concepto},
            {QStringLiteral("REFER"), refer},
            {QStringLiteral("NOMTIPO"), nomtipo},
            {QStringLiteral("ITEM"), item},
            {QStringLiteral("CUENTA"), cuenta},
            {QStringLiteral("NOMCUENTA"), nomcuenta},
            {QStringLiteral("NIT"), nit},
            {QStringLiteral("NOMTERCERO"), nomtercero},
            {QStringLiteral("PROYECTO"), proyecto},
            {QStringLiteral("CENTRO"), centro},
            {QStringLiteral("NOMPROY"), nomproy},
            {QStringLiteral("NOMCENT"), nomcent},
            {QStringLiteral("ITCONCEPTO"), itconcepto},
            {QStringLiteral("ITREFER"), itrefer},
            {QStringLiteral("ARTICULO"), articulo},
            {QStringLiteral("NOMARTIC"), nomartic},
            {QStringLiteral("DEBITO"), QVariant::fromValue(debito)},
            {QStringLiteral("CREDITO"), QVariant::fromValue(credito)},
            {QStringLiteral("BASE"), QVariant::fromValue(base)},
            {QStringLiteral("PORC"), QVariant::fromValue(porc)},
            {QStringLiteral("NUMDOC"), numdoc},
            {QStringLiteral("NUMAPLICA"), numaplica},
            {QStringLiteral("VENCE"), vence},
            {QStringLiteral("TIPODOC"), tipodoc},
            {QStringLiteral("TIPODOCAP"), tipodocap},
            {QStringLiteral("NITENC"), nitenc},
            {QStringLiteral("NOMENC"), nomenc},
            {QStringLiteral("MONTO"), QVariant::fromValue(monto)},
            {QStringLiteral("FTO"), fto},
            {QStringLiteral("NETO"), QVariant::fromValue(neto())}};
}

DatosReporte datos_comprobante(const QList<FilaComprobante> &filas)
{
    // Fixes the column set and order handed to DatosReporte, with NETO last.
    static const QStringList columnas{
        QStringLiteral("TIPO"),      QStringLiteral("PREF"),       QStringLiteral("NUMERO"),
        QStringLiteral("FECHA"),     QStringLiteral("CONCEPTO"),   QStringLiteral("REFER"),
        QStringLiteral("NOMTIPO"),   QStringLiteral("ITEM"),       QStringLiteral("CUENTA"),
        QStringLiteral("NOMCUENTA"), QStringLiteral("NIT"),        QStringLiteral("NOMTERCERO"),
        QStringLiteral("PROYECTO"),  QStringLiteral("CENTRO"),     QStringLiteral("NOMPROY"),
        QStringLiteral("NOMCENT"),   QStringLiteral("ITCONCEPTO"), QStringLiteral("ITREFER"),
        QStringLiteral("ARTICULO"),  QStringLiteral("NOMARTIC"),   QStringLiteral("DEBITO"),
        QStringLiteral("CREDITO"),   QStringLiteral("BASE"),       QStringLiteral("PORC"),
        QStringLiteral("NUMDOC"),    QStringLiteral("NUMAPLICA"),  QStringLiteral("VENCE"),
        QStringLiteral("TIPODOC"),   QStringLiteral("TIPODOCAP"),  QStringLiteral("NITENC"),
        QStringLiteral("NOMENC"),    QStringLiteral("MONTO"),      QStringLiteral("FTO"),
        QStringLiteral("NETO")};
    QList<QVariantMap> mapas;
    // The totals cover every row passed in. An empty list leaves both at a default Money.
    Money db;
    Money cr;
    for (const FilaComprobante &f : filas) {
        mapas.append(f.a_mapa());
        db += f.debito;
        cr += f.credito;
    }
    DatosReporte d = DatosReporte::desde(mapas, columnas);
    // Each lambda captures its total by value and ignores the row, so every row reports the same
    // grand total.
    d.agregar_columna(QStringLiteral("SUMDB"),
                      [db](const QVariantMap &) { return QVariant::fromValue(db); });
    d.agregar_columna(QStringLiteral("SUMCR"),
                      [cr](const QVariantMap &) { return QVariant::fromValue(cr); });
    return d;
}
