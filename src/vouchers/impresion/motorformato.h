#pragma once

#include "data/money.h"
#include "reports/motor/documento.h"
#include "vouchers/impresion/filacomprobante.h"
#include "vouchers/impresion/formatoimpresion.h"

#include <QByteArray>
#include <QSizeF>
#include <functional>
#include <optional>

class SistemaReporte;
class QWidget;

// What a printed voucher takes from outside its rows: the user who prints, the
// company (or the user's branch), the amount in words and the voucher's audit
// trail. `de_sesion` fills it from the running program; tests fill it by hand.
struct ContextoImpresion
{
    int enco_consec = 0; // the voucher, for the audit items
    QString nombre_usuario;
    QString codigo_usuario;
    QString nombre_compania;
    QString direccion_compania;
    QString telefonos_compania;
    QString nit_compania;
    QString encabezado_compania;
    QByteArray logo_compania;
    std::function<QString(Money)> monto_letras;
    // First value of an audit column (AUDI_FECHA, AUDI_HORA, AUDI_USUARIO) of the
    // voucher's insertion, as text; empty when there is none.
    std::function<QString(const QString &columna)> auditoria;

    // The logged user, the company data of the login (or of the user's branch in
    // SUCURSALES when the user has one), the amount in words through the main data
    // module and the audit rows of the company database.
    static ContextoImpresion de_sesion(int enco_consec);
};

// Draws one voucher with a print layout on the 1500 x 2000 page grid: the
// header pass (drawn items, texts and data items of every page), the voucher
// lines with "PASAN" and a new page when a page is full, and the closing pass
// below the last line. One instance per voucher.
class MotorFormato
{
public:
    MotorFormato(const FormatoImpresion &formato, const QList<FilaComprobante> &filas,
                 const ContextoImpresion &contexto);

    // Layout units to the page's inches: size / units, rounded to four decimals
    // (halves to even).
    static double calcule_escala(double pulgadas, int unidades);

    // The whole voucher on the canvas, from its current page on (a first page is
    // started when it has none).
    void imprimir(Lienzo &lienzo);

    // Engine state, as the print window keeps it.
    int pagina_actual = 1;
    int lineas_pagina = 0;
    double escala_x = 0;
    double escala_y = 0;

    // The engine's routines.
    void imprime_encabezado(int pasada); // 0 header, 1 closing
    void imprime_detalle();
    void imprima_cadena(const DatoFormato &dato, const QString &valor, double x, double y);
    void imprima_numero(const DatoFormato &dato, std::optional<qint64> fijo4, double x, double y,
                        bool moneda);

private:
    void fuente(const QString &nombre, int tamano);
    void imprima_encabezado_dato(const DatoFormato &d, const FilaComprobante &fila, double x,
                                 double y);
    void imprima_linea_dato(const DatoFormato &d, const FilaComprobante &fila, double x, double y);
    double mmX(double unidades) const { return unidades * escala_x * 25.4; }
    double mmY(double unidades) const { return unidades * escala_y * 25.4; }

    const FormatoImpresion &m_f;
    const QList<FilaComprobante> &m_filas;
    const ContextoImpresion &m_c;
    Lienzo *m_l = nullptr;
    Money m_totalDebitos;
    Money m_totalCreditos;
};

// One voucher's pages with its layout on paper of the given size (mm).
DocumentoReporte generar_comprobante(const FormatoImpresion &formato,
                                     const QList<FilaComprobante> &filas,
                                     const ContextoImpresion &contexto, QSizeF papelMm);

// How a voucher print ended.
enum class ResultadoImpresion
{
    Impreso,
    Cancelado,
    SinFormato
};

// The voucher printed with its own layout: the layout of its key ("0000" with
// `formato_general`) is read from the company database; missing, the message
// naming the type is shown and nothing prints; else the print-setup dialog and the
// output on the printer's paper.
ResultadoImpresion imprimir_con_formato(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas, bool formato_general,
                                        int enco_consec, QWidget *padre = nullptr);

// The voucher printed through the report "Comprobante" (letter, when CONTABILIDAD/
// COMPROBANTES "TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES CONTABLES" is exactly
// "CARTA") or "Comprobantemed" of the project "comprobantes", with the parameters
// "Compania" and "Usuario".
ResultadoImpresion imprimir_con_reporte(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas,
                                        QWidget *padre = nullptr);

// The print of the voucher print window: with the type's own layout when FTO of
// the first row is "S" (F10: the general layout), else through the report.
ResultadoImpresion imprimir_comprobante(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas, bool formato_general,
                                        int enco_consec, QWidget *padre = nullptr);
