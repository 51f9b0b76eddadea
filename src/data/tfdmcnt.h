#pragma once

#include "data/money.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The accounting data module: the user's working period, the balance-refresh flag,
// the day proposed for the next voucher and the parameter fields through which one
// window hands a pick or a request to the next. One instance, `fdmcnt`.
class Tfdmcnt : public QObject
{
    Q_OBJECT
public:
    Tfdmcnt();

    // --- Working period (tfdmcnt_periodo.cpp) ---
    int ano_inicio();
    int mes_inicio();
    void mes_mas();
    void mes_menos();
    void compone_fecha(int dia, QString &texto);       // "yyyymmdd"
    void compone_fecha_admin(int dia, QString &texto); // "yyyy/mm/dd"
    void ultimo_dia_mes(QString &texto);

    // --- Validation and names (tfdmcnt_validacion.cpp) ---
    void nom_cuenta(const QString &codigo, QString &nombre);
    void nom_cuenta_niif(const QString &codigo, QString &nombre);
    bool valide_cuenta(const QString &codigo);
    bool valide_cuenta_niif(const QString &codigo);
    void nom_centro(const QString &proyecto, QString &nombre);
    void nom_subcentro(const QString &proyecto, const QString &centro, QString &nombre);
    bool valide_centro(const QString &proyecto, const QString &centro);
    void padre(const QString &codigo, QString &padre);
    void desc_activo(const QString &codigo, QString &descripcion);
    bool existe_ComContable(const QString &tipo, const QString &prefijo, const QString &numero);
    bool valide_NumComConta(const QString &tipo, const QString &prefijo, QString esperado,
                            QString &campo);
    Money saldo_cuenta(const QString &codigo, const QString &fecha);

    // Opens a window of the program by class name (set by the main window); answers
    // whether it exists. The data modules open windows only through it.
    std::function<bool(const QString &clase)> abrir_ventana;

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
