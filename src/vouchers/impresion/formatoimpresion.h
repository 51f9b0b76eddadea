#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A voucher print layout as stored in FORMATOS, FORMATO_DATOS and FORMATO_LINEAS.
// Members carry the column names in lower case; an empty number reads as 0 and
// an empty text as "", which is how the engine treats them.

struct DatoFormato
{
    QString dafo_dato;
    int dafo_item = 0;
    QString dafo_imprime;
    int dafo_posx = 0;
    int dafo_posy = 0;
    int dafo_ini = 1;
    int dafo_long = 0;
    QString dafo_formato;
    QString dafo_repite;
    QString dafo_font;
    int dafo_fsize = 0;
    QString dafo_liquida;
    QString dafo_posyvar;
};

struct LineaFormato
{
    int foli_item = 0;
    QString foli_tipo;
    int foli_posx = 0;
    int foli_posy = 0;
    int foli_x = 0;
    int foli_y = 0;
    QString foli_cadena;
    QString foli_font;
    int foli_fsize = 0;
    QString foli_liquida;
    QByteArray foli_imagen;
};

struct FormatoImpresion
{
    int tido_cod = 1;
    QString pref_pre;
    QString form_impre;
    int form_nroitems = 0;
    QString form_paginas = QStringLiteral("S");
    int form_entrelinea = 0;
    QString form_font;
    int form_fsize = 0;
    QList<DatoFormato> datos;   // by DAFO_ITEM
    QList<LineaFormato> lineas; // by FOLI_ITEM

    // The layout of a key for a document type, with its items; nothing when the
    // key has no layout.
    static std::optional<FormatoImpresion> leer(const QSqlDatabase &db, const QString &clave,
                                                int tido_cod = 1);
};

// The key a voucher prints with: "0000" for the general layout; else the voucher's
// type when CONTABILIDAD/COMPROBANTES "USAR TIPO DE COMPROBANTE COMO PREFIJO DEL
// FORMATO A IMPRIMIR" is "SI", its prefix otherwise; without trailing blanks.
QString clave_formato(const QString &tipo, const QString &prefijo, bool usar_tipo,
                      bool formato_general);
// The message for a voucher whose key has no layout (it names the type).
QString mensaje_sin_formato(const QString &tipo);
