#pragma once

#include "data/money.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class DatosReporte;

// One row of a printed voucher, as the voucher print procedure returns it: one row
// per voucher line with the header values repeated on every row. Members carry the
// procedure's column names in lower case.
struct FilaComprobante
{
    QString tipo;       // TIPO, voucher type code
    QString pref;       // PREF
    QString numero;     // NUMERO
    QString fecha;      // FECHA, yyyymmdd
    QString concepto;   // CONCEPTO of the header
    QString refer;      // REFER of the header
    QString nomtipo;    // NOMTIPO
    int item = 0;       // ITEM, line number
    QString cuenta;     // CUENTA
    QString nomcuenta;  // NOMCUENTA
    QString nit;        // NIT of the line
    QString nomtercero; // NOMTERCERO
    QString proyecto;   // PROYECTO, cost centre
    QString centro;     // CENTRO, sub-centre
    QString nomproy;    // NOMPROY
    QString nomcent;    // NOMCENT
    QString itconcepto; // ITCONCEPTO
    QString itrefer;    // ITREFER
    QString articulo;   // ARTICULO
    QString nomartic;   // NOMARTIC
    Money debito;       // DEBITO
    Money credito;      // CREDITO
    Money base;         // BASE
    Rate porc;          // PORC
    QString numdoc;     // NUMDOC
    QString numaplica;  // NUMAPLICA
    QString vence;      // VENCE, yyyymmdd
    QString tipodoc;    // TIPODOC
    QString tipodocap;  // TIPODOCAP
    QString nitenc;     // NITENC, header's third party
    QString nomenc;     // NOMENC
    Money monto;        // MONTO, voucher amount
    QString fto;        // FTO, "S" when the type prints with its own layout

    Money neto() const { return debito - credito; } // NETO

    // From a row by column name (any case); amounts as Money/Rate or as the
    // driver's text.
    static FilaComprobante desde(const QVariantMap &fila);
    static QList<FilaComprobante> desde(const QList<QVariantMap> &filas);
    // The row by its column names, with NETO.
    QVariantMap a_mapa() const;
};

// The rows as the report of the voucher reads them: every column, NETO, and the
// sums SumDb and SumCr repeated on each row.
DatosReporte datos_comprobante(const QList<FilaComprobante> &filas);
