#pragma once

#include <QString>
#include <QStringList>

// The accounting data module: the user's working period, the balance-refresh flag,
// the day proposed for the next voucher and the parameter fields through which one
// window hands a pick or a request to the next. One instance, `fdmcnt`.
class Tfdmcnt
{
public:
    Tfdmcnt();

    static const QStringList nombres_periodo; // "Enero" .. "Diciembre", "Ajustes", "Cierre"

    // Working period.
    QString ano_trabajo;
    int mes_trabajo = 0;
    bool balance_desactualizado = false;
    int ultimo_dia = 1;

    // Parameter fields.
    QString cuenta_sel;
    bool cuenta_sel_niif = false;
    QString centro_sel;
    QString proyecto_sel;
    QString consecutivo_comprobante;
    QString plantilla_sel;
    QString registro_automatico_sel;
    QString concepto_sel;
    QString nit_consulta;
    QString proyecto_consulta;
    QString centro_consulta;
    QString cuenta_consulta;
    QString articulo_consulta;
    QString categoria_sel;
    QString texto_buscar;
    QString modo_informe;
    QString tipo_comprobante_busqueda;
    QString archivo_importacion;
    int tipo_importacion = 0;
    bool importar_niif = false;
    QString ano_presupuesto;
    int periodo_presupuesto = 0;
    QString activo_sel;
    QString formato_informe_sel;
    QString formato_exogena_sel;
    QString nota_estados_sel;
    QString taxonomia_sel;
};

extern Tfdmcnt *fdmcnt;
