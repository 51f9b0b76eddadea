/*
 * Turns a database error text into the message the user sees. traducir first keeps the text of the
 * schema's own named exceptions, then follows the context's origin. There it matches Firebird
 * phrases and fills in the table, the missing fields or the key fields from the Contexto. Errors
 * of no handled origin that come from the driver are checked for login, file and network failures.
 * Texts it does not recognise come back unchanged or after a generic lead-in.
 */
#include "data/traduccionerrores.h"

#include <QRegularExpression>

namespace {

// Captures the first double-quoted text after the literal label, with blanks allowed between them:
// with "on table", a message ending in on table "CUENTAS" gives CUENTAS. No match gives an empty
// string.
QString entreComillas(const QString &mensaje, const QString &despuesDe)
{
    const QRegularExpression re(QRegularExpression::escape(despuesDe) +
                                QStringLiteral("\\s*\"([^\"]*)\""));
    const auto m = re.match(mensaje);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString tablaDelMensaje(const QString &mensaje)
{
    return entreComillas(mensaje, QStringLiteral("on table"));
}

bool esLlaveDuplicada(const QString &m)
{
    return m.contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY"));
}

bool esLlaveForanea(const QString &m)
{
    return m.contains(QStringLiteral("violation of FOREIGN KEY")) ||
           m.contains(QStringLiteral("Foreign key reference"));
}

// Uses the caller's captions for the column the message names, or the bare column when there is no
// callback or it gives nothing. Every entry, the last one included, is followed by a comma and a
// blank.
QString camposObligatorios(const QString &m, const TraduccionErrores::Contexto &c)
{
    const QString columna = TraduccionErrores::columnaNula(m);
    QStringList campos = c.camposFaltantes ? c.camposFaltantes(columna) : QStringList();
    if (campos.isEmpty() && !columna.isEmpty())
        campos << columna;
    QString lista;
    for (const QString &campo : campos)
        lista += campo + QStringLiteral(", ");
    return QStringLiteral("Los campos ") + lista + QStringLiteral(" son obligatorios.");
}

// Our own schema raises named exceptions whose text is already the Spanish
// message for the user: "exception 3 - NAME - the message - At trigger ...".
QString mensajePropio(const QString &m)
{
    // The driver joins the parts with " - " (or line ends).
    static const QRegularExpression re(
        QStringLiteral("exception\\s+\\d+(?:\\s*-\\s*|\\s*\\n\\s*-?\\s*)[A-Z0-9_$]+"
                       "(?:\\s*-\\s*|\\s*\\n\\s*-?\\s*)(.+?)"
                       "(?:(?:\\s*-\\s*|\\s*\\n\\s*-?\\s*)At (?:trigger|procedure|block)|\\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto r = re.match(m);
    // Keeps only the text between the exception's name and the "At trigger/procedure/block" tail
    // or the end, trimmed. Any other shape gives empty, so traducir goes on to its other rules.
    return r.hasMatch() ? r.captured(1).trimmed() : QString();
}

} // namespace

QString TraduccionErrores::nombreTabla(const QString &tabla)
{
    if (tabla.isEmpty())
        return tabla;
    return tabla.left(1).toUpper() + tabla.mid(1).toLower();
}

// The table part is optional, so both "T"."C" and "C" give C; only the null marker as the value
// matches.
QString TraduccionErrores::columnaNula(const QString &mensaje)
{
    // validation error for column "TABLA"."COLUMNA", value "*** null ***"
    static const QRegularExpression re(
        QStringLiteral("validation error for column (?:\"[^\"]*\"\\.)?\"([^\"]*)\", value "
                       "\"\\*\\*\\* null \\*\\*\\*\""));
    const auto m = re.match(mensaje);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString TraduccionErrores::traducir(const QString &m, const Contexto &c)
{
    // Checked before the origin, because these texts are already written for the user.
    if (const QString propio = mensajePropio(m); !propio.isEmpty())
        return propio;
    switch (c.origen) {
    case Origen::Aplicar: {
        // The context's table wins; the name after "on table" in the message is used only when the
        // caller gave none.
        const QString t = nombreTabla(c.tabla.isEmpty() ? tablaDelMensaje(m) : c.tabla);
        if (esLlaveDuplicada(m))
            return QStringLiteral("Ya existe el registro en la tabla ") + t;
        if (esLlaveForanea(m))
            return QStringLiteral("Está borrando o insertando un registro en la tabla ") + t +
                   QStringLiteral(" que tiene una relación con otra tabla.");
        if (!columnaNula(m).isEmpty())
            return camposObligatorios(m, c);
        return m;
    }
    case Origen::Conjunto:
        // The dataset's own short texts, matched by prefix, and the database's phrasings lead to
        // the same answer.
        if (m.startsWith(QStringLiteral("Cannot delete master record wi")) || esLlaveForanea(m))
            return QStringLiteral("Error. Borre antes los detalles dependientes del registro.");
        if (m.startsWith(QStringLiteral("Fie")) || !columnaNula(m).isEmpty())
            return camposObligatorios(m, c);
        // Each key caption is followed by a blank: CODIGO and SUCURSAL give "…mismo CODIGO
        // SUCURSAL " with a trailing blank. Without the callback the sentence ends after "mismo ".
        if (m.startsWith(QStringLiteral("key")) || esLlaveDuplicada(m)) {
            QString k;
            for (const QString &campo : c.camposLlave ? c.camposLlave() : QStringList())
                k += campo + u' ';
            return QStringLiteral("Ya existe un registro con el mismo ") + k;
        }
        return m;
    // Falls through to the driver checks below; the other origins always return inside the switch.
    case Origen::NoManejado:
        break;
    }
    if (c.deBaseDatos) {
        if (m.contains(QStringLiteral("Your user name and password are not defined")))
            return QStringLiteral("El nombre de Usuario o la clave son incorrectas.");
        if (m.contains(QStringLiteral("I/O error")))
            return QStringLiteral("No se encontró el archivo o la ruta ") +
                   entreComillas(m, QStringLiteral("for file"));
        if (m.contains(QStringLiteral("Unable to complete network request"))) {
            // A host that answers but has no server listening is a stopped server;
            // a name that cannot be reached is a missing machine.
            if (m.contains(QStringLiteral("Failed to establish a connection")) ||
                m.contains(QStringLiteral("Connection refused")))
                return QStringLiteral("No se encontró el servidor Interbase/Firebird. Verifique "
                                      "Servidor en panel de control y puerto TCP 3050.");
            // Any other network failure names the host quoted after "to host", or none.
            return QStringLiteral("No se encontró el equipo servidor con nombre ") +
                   entreComillas(m, QStringLiteral("to host"));
        }
        if (m.contains(QStringLiteral("Connection failed")))
            return QStringLiteral(
                "No se encontró el servidor Interbase/Firebird. Verifique Servidor "
                "en panel de control y puerto TCP 3050.");
    }
    return QStringLiteral("Se presento el siguiente error: ") + m;
}
