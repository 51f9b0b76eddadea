/*
 * Checks voucher rules by comparing two balance maps: one read from the four SALDOS tables, the
 * other rebuilt from the statutory and NIIF voucher lines. Both maps use the same text key:
 * table|book|account|detail|year|period. Each key maps to debit and credit cents, and rows that
 * share a key are added together. Zero pairs are then dropped, so the two maps can be compared for
 * equality. diferencia renders any mismatch readably.
 */
#include "pruebacomprobantes.h"

#include <sstream>

namespace {

// Null reads as zero. A value already holding Money is used as is; any other value goes through
// Money::fromSql.
qint64 centavos(const QVariant &v)
{
    if (v.isNull())
        return 0;
    return (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromSql(v))
        .cents();
}

void sumar(PruebaComprobantes::MapaSaldos &s, const QString &clave, qint64 debito, qint64 credito)
{
    // operator[] inserts a zero pair for a new key, so a key's first row starts its sums from 0/0.
    auto &par = s[clave];
    par.first += debito;
    par.second += credito;
}

void sinCeros(PruebaComprobantes::MapaSaldos &s)
{
    // erase returns the next iterator, so the loop steps forward by hand only when it keeps the
    // entry. Dropping pairs whose debits and credits are both zero lets the maps compare equal
    // when one side keeps a row with no movement.
    for (auto it = s.begin(); it != s.end();)
        it = (it->first == 0 && it->second == 0) ? s.erase(it) : std::next(it);
}

} // namespace

PruebaComprobantes::MapaSaldos PruebaComprobantes::saldosGuardados()
{
    MapaSaldos s;
    const Comando c(db());
    const struct
    {
        // detalle is an SQL expression spliced into the query. SALDOS_CUENTAS uses the literal '',
        // so its keys carry an empty detail field, just as saldosDeLasLineas builds them.
        const char *tabla, *detalle;
    } tablas[] = {{"SALDOS_CUENTAS", "''"},
                  {"SALDOS_TERCEROS", "TERC_NIT"},
                  {"SALDOS_CENTROS", "PROY_COD || '/' || CENT_COD"},
                  {"SALDOS_ARTICULOS", "ARTI_COD"}};
    for (const auto &t : tablas) {
        const QString consulta =
            QStringLiteral("SELECT SALD_LIBRO, CUEN_COD, %2 AS DETALLE, SALD_ANO, SALD_PERIODO, "
                           "SALD_DEBITO, SALD_CREDITO FROM %1")
                .arg(QLatin1StringView(t.tabla), QLatin1StringView(t.detalle));
        for (const QVariantMap &r : c.consultar(consulta))
            sumar(s,
                  QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(QLatin1StringView(t.tabla), r[QStringLiteral("SALD_LIBRO")].toString(),
                           r[QStringLiteral("CUEN_COD")].toString(),
                           r[QStringLiteral("DETALLE")].toString(),
                           r[QStringLiteral("SALD_ANO")].toString(),
                           r[QStringLiteral("SALD_PERIODO")].toString()),
                  centavos(r[QStringLiteral("SALD_DEBITO")]),
                  centavos(r[QStringLiteral("SALD_CREDITO")]));
    }
    sinCeros(s);
    return s;
}

PruebaComprobantes::MapaSaldos PruebaComprobantes::saldosDeLasLineas()
{
    const Comando c(db());
    QList<int> niveles;
    // niveles holds the digit count of each account level, in query order.
    for (const QVariantMap &r : c.consultar(QStringLiteral("SELECT ESTR_DIGITOS FROM ESTRUCTURA")))
        niveles << r[QStringLiteral("ESTR_DIGITOS")].toInt();
    MapaSaldos s;
    for (const auto &[libro, tabla] :
         {std::pair{"L", "COMPROBANTE_DETALLE"}, std::pair{"N", "COMPROBANTE_DETALLE_NIIF"}}) {
        const QString consulta =
            QStringLiteral("SELECT D.CUEN_COD, D.TERC_NIT, D.PROY_COD, D.CENT_COD, D.ARTI_COD, "
                           "E.ENCO_FECHA, D.CODE_DEBITO, D.CODE_CREDITO FROM %1 D "
                           "JOIN COMPROBANTE_ENCABEZADO E ON E.ENCO_CONSEC = D.ENCO_CONSEC "
                           "WHERE E.ENCO_CONSEC <> 0")
                .arg(QLatin1StringView(tabla));
        for (const QVariantMap &r : c.consultar(consulta)) {
            const QString cuenta = r[QStringLiteral("CUEN_COD")].toString();
            const QString fecha = r[QStringLiteral("ENCO_FECHA")].toString();
            // ENCO_FECHA "20260115" gives "2026|0". The month is counted from zero, and
            // toInt/number drop the leading zeros.
            const QString periodo = QString::number(fecha.mid(0, 4).toInt()) + u'|' +
                                    QString::number(fecha.mid(4, 2).toInt() - 1);
            const qint64 deb = centavos(r[QStringLiteral("CODE_DEBITO")]);
            const qint64 cr = centavos(r[QStringLiteral("CODE_CREDITO")]);
            QStringList codigos{cuenta};
            // Each level shorter than the account adds a prefix, so a line also counts toward its
            // parent accounts. For example, "11050501" with levels 1,2,4,6,8 yields 11050501, 1,
            // 11, 1105 and 110505. Level 8 is skipped because the full code is already in the
            // list.
            for (int n : niveles)
                if (n < cuenta.size())
                    codigos << cuenta.left(n);
            const QString nit = r[QStringLiteral("TERC_NIT")].toString();
            const QString proy = r[QStringLiteral("PROY_COD")].toString();
            const QString cent = r[QStringLiteral("CENT_COD")].toString();
            const QString arti = r[QStringLiteral("ARTI_COD")].toString();
            for (const QString &codigo : codigos) {
                // base ends with '|', so the SALDOS_CUENTAS key gets an empty detail field between
                // two bars.
                const QString base = QLatin1StringView(libro) + u'|' + codigo + u'|';
                sumar(s, QStringLiteral("SALDOS_CUENTAS|") + base + u'|' + periodo, deb, cr);
                if (!nit.isEmpty())
                    sumar(s, QStringLiteral("SALDOS_TERCEROS|") + base + nit + u'|' + periodo, deb,
                          cr);
                // The centres detail is proyecto/centro, shaped like the stored PROY_COD || '/' ||
                // CENT_COD. A line counts here if either part is set.
                if (!proy.isEmpty() || !cent.isEmpty())
                    sumar(s,
                          QStringLiteral("SALDOS_CENTROS|") + base + proy + u'/' + cent + u'|' +
                              periodo,
                          deb, cr);
                if (!arti.isEmpty())
                    sumar(s, QStringLiteral("SALDOS_ARTICULOS|") + base + arti + u'|' + periodo,
                          deb, cr);
            }
        }
    }
    sinCeros(s);
    return s;
}

std::string diferencia(const PruebaComprobantes::MapaSaldos &a,
                       const PruebaComprobantes::MapaSaldos &b)
{
    std::ostringstream o;
    int n = 0;
    // Both loops share n, so at most 20 lines are printed in all. A key of a that is absent from b
    // compares against a default 0/0 pair and prints as "vs 0/0".
    for (auto it = a.cbegin(); it != a.cend() && n < 20; ++it)
        if (b.value(it.key()) != it.value()) {
            const auto otro = b.value(it.key());
            o << it.key().toStdString() << ": " << it->first << "/" << it->second << " vs "
              << otro.first << "/" << otro.second << "\n";
            ++n;
        }
    for (auto it = b.cbegin(); it != b.cend() && n < 20; ++it)
        if (!a.contains(it.key())) {
            o << it.key().toStdString() << ": missing vs " << it->first << "/" << it->second
              << "\n";
            ++n;
        }
    return o.str();
}
