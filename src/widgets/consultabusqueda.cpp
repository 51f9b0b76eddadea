/*
 * Builds the SQL and named parameters of a browse search. construir adds up to two conditions,
 * joined with and: one on the typed text (a LIKE on an escaped pattern, or >= for a start point)
 * and one on active rows. It then sorts by the chosen column. inicial is construir with an empty
 * text and inactive rows hidden.
 */
#include "widgets/consultabusqueda.h"

#include <QStringList>

namespace {

// A parameter compared with a function of a column takes no type from it; the
// cast gives it one, as long as the text itself so nothing is cut.
QString parametroTexto(const QString &nombre, const QString &valor)
{
    // An empty value still gets varchar(1), since the length never drops below 1.
    return QStringLiteral("cast(:%1 as varchar(%2))").arg(nombre).arg(qMax(1, int(valor.size())));
}

} // namespace

ConsultaBusqueda::Sentencia ConsultaBusqueda::construir(const Criterio &c) const
{
    Sentencia s;
    QStringList condiciones;
    if (!c.texto.isEmpty()) {
        if (c.cualquierPosicion) {
            // The text is escaped and then wrapped in wildcards, so typing 50% gives the pattern
            // %50\%% and matches the literal 50% anywhere.
            const QString patron = u'%' + escaparLike(c.texto) + u'%';
            condiciones << QStringLiteral("upper(%1) like upper(%2) escape '\\'")
                               .arg(c.columna, parametroTexto(QStringLiteral("texto"), patron));
            s.parametros.insert(QStringLiteral("texto"), patron);
        } else {
            // A start point, not a filter on matches: typing CA lists every row whose column sorts
            // at or after CA, CAJA and everything later included.
            condiciones << QStringLiteral("upper(%1) >= upper(%2)")
                               .arg(c.columna, parametroTexto(QStringLiteral("texto"), c.texto));
            s.parametros.insert(QStringLiteral("texto"), c.texto);
        }
    }
    if (!c.mostrarInactivos && !columnaActiva.isEmpty()) {
        condiciones << QStringLiteral("%1 = :activo").arg(columnaActiva);
        s.parametros.insert(QStringLiteral("activo"), valorActivo);
    }
    // Trimming the base leaves exactly one space before where and order by.
    s.sql = base.trimmed();
    if (!condiciones.isEmpty())
        s.sql += QStringLiteral(" where ") + condiciones.join(QStringLiteral(" and "));
    s.sql += QStringLiteral(" order by ") + c.columna;
    return s;
}

ConsultaBusqueda::Sentencia ConsultaBusqueda::inicial(const QString &orden) const
{
    Criterio c;
    c.columna = orden;
    return construir(c);
}

QString ConsultaBusqueda::escaparLike(const QString &texto)
{
    QString r;
    // The worst case escapes every character, which doubles the length.
    r.reserve(texto.size() * 2);
    for (const QChar ch : texto) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            r += u'\\';
        r += ch;
    }
    return r;
}
