/*
 * Loads a voucher print layout from three tables, all filtered by the same document type and key,
 * and builds the key a voucher looks its layout up by. leer reads the header row first and returns
 * nothing when it is missing, so the item and drawing queries only run for a key that has a
 * layout. Items and drawn lines are then appended in the order their queries sort them. Every
 * value passes through small converters, so a null or missing column becomes 0 or an empty string.
 */
#include "vouchers/impresion/formatoimpresion.h"

#include "data/comando.h"

namespace {

// Only the first row is read, so a second row with the same type and key is ignored.
const char kFormato[] = R"(
    SELECT PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT,
           FORM_FSIZE
      FROM FORMATOS
     WHERE TIDO_COD = :tido AND PREF_PRE = :clave)";

// Items sharing a DAFO_ITEM come back ordered by DAFO_DATO, which keeps the list order the same
// between reads.
const char kDatos[] = R"(
    SELECT DAFO_DATO, DAFO_ITEM, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG,
           DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR
      FROM FORMATO_DATOS
     WHERE TIDO_COD = :tido AND PREF_PRE = :clave
     ORDER BY DAFO_ITEM, DAFO_DATO)";

const char kLineas[] = R"(
    SELECT FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT,
           FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN
      FROM FORMATO_LINEAS
     WHERE TIDO_COD = :tido AND PREF_PRE = :clave
     ORDER BY FOLI_ITEM)";

// A null or missing column gives 0, and so does text that is not a whole number.
int entero(const QVariantMap &m, const char *c)
{
    return m.value(QLatin1String(c)).toInt();
}
QString texto(const QVariantMap &m, const char *c)
{
    return m.value(QLatin1String(c)).toString();
}

} // namespace

std::optional<FormatoImpresion> FormatoImpresion::leer(const QSqlDatabase &db, const QString &clave,
                                                       int tido_cod)
{
    const Comando cmd(db);
    const QVariantMap params{{QStringLiteral("tido"), tido_cod}, {QStringLiteral("clave"), clave}};
    const QList<QVariantMap> enc = cmd.consultar(QLatin1String(kFormato), params);
    if (enc.isEmpty())
        return std::nullopt;
    const QVariantMap &e = enc.first();
    FormatoImpresion f;
    f.tido_cod = tido_cod;
    f.pref_pre = texto(e, "PREF_PRE");
    f.form_impre = texto(e, "FORM_IMPRE");
    f.form_nroitems = entero(e, "FORM_NROITEMS");
    f.form_paginas = texto(e, "FORM_PAGINAS");
    f.form_entrelinea = entero(e, "FORM_ENTRELINEA");
    f.form_font = texto(e, "FORM_FONT");
    f.form_fsize = entero(e, "FORM_FSIZE");
    // entero replaces the struct's default start of 1 with the column's value, 0 when it is null;
    // imprima_cadena in the engine lifts such a start back to 1.
    for (const QVariantMap &d : cmd.consultar(QLatin1String(kDatos), params)) {
        DatoFormato x;
        x.dafo_dato = texto(d, "DAFO_DATO");
        x.dafo_item = entero(d, "DAFO_ITEM");
        x.dafo_imprime = texto(d, "DAFO_IMPRIME");
        x.dafo_posx = entero(d, "DAFO_POSX");
        x.dafo_posy = entero(d, "DAFO_POSY");
        x.dafo_ini = entero(d, "DAFO_INI");
        x.dafo_long = entero(d, "DAFO_LONG");
        x.dafo_formato = texto(d, "DAFO_FORMATO");
        x.dafo_repite = texto(d, "DAFO_REPITE");
        x.dafo_font = texto(d, "DAFO_FONT");
        x.dafo_fsize = entero(d, "DAFO_FSIZE");
        x.dafo_liquida = texto(d, "DAFO_LIQUIDA");
        x.dafo_posyvar = texto(d, "DAFO_POSYVAR");
        f.datos.append(x);
    }
    for (const QVariantMap &l : cmd.consultar(QLatin1String(kLineas), params)) {
        LineaFormato x;
        x.foli_item = entero(l, "FOLI_ITEM");
        x.foli_tipo = texto(l, "FOLI_TIPO");
        x.foli_posx = entero(l, "FOLI_POSX");
        x.foli_posy = entero(l, "FOLI_POSY");
        x.foli_x = entero(l, "FOLI_X");
        x.foli_y = entero(l, "FOLI_Y");
        x.foli_cadena = texto(l, "FOLI_CADENA");
        x.foli_font = texto(l, "FOLI_FONT");
        x.foli_fsize = entero(l, "FOLI_FSIZE");
        x.foli_liquida = texto(l, "FOLI_LIQUIDA");
        // The image column is kept as raw bytes; an empty value makes the engine skip that drawn
        // image.
        x.foli_imagen = l.value(QStringLiteral("FOLI_IMAGEN")).toByteArray();
        f.lineas.append(x);
    }
    return f;
}

QString clave_formato(const QString &tipo, const QString &prefijo, bool usar_tipo,
                      bool formato_general)
{
    if (formato_general)
        return QStringLiteral("0000");
    QString k = usar_tipo ? tipo : prefijo;
    // Only trailing blanks go: a prefix "CE  " becomes "CE", while leading blanks stay.
    while (k.endsWith(u' '))
        k.chop(1);
    return k;
}

QString mensaje_sin_formato(const QString &tipo)
{
    return QStringLiteral("No se encontró el formato de impresión para el comprobante ") + tipo;
}
