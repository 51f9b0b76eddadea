#include "data/tfdmcnt.h"

#include "data/comando.h"
#include "data/db.h"
#include "data/mensajes.h"
#include "data/tfdm.h"

#include <stdexcept>

// What the user types is looked up exactly: every code is a bound parameter, cast
// wider than any code column so that a code longer than the column is compared
// whole (the client refuses a parameter longer than its column), and its length is
// compared too so that trailing blanks do not match a shorter code.

namespace {

// Width of the parameters in the statements and procedures below. A text longer
// than that is cut to it: still longer than any code (codes and levels are at most
// 20 characters), so every answer stays the same and the client does not refuse it.
constexpr qsizetype kAncho = 100;

QString texto(const QString &t)
{
    return t.left(kAncho);
}

QVariantMap exacto(const QString &codigo)
{
    const QString c = texto(codigo);
    return {{QStringLiteral("codigo"), c}, {QStringLiteral("largo"), c.size()}};
}

Comando kelvara()
{
    return Comando(fdm->Kelvara());
}

// The local and NIIF charts differ only in their table, procedure, window and the
// word "NIIF" in the messages.
struct Plan
{
    QString consultaNombre;
    QString consultaValidacion;
    QString inactiva; // "La cuenta " / "La cuenta NIIF "
    QString pregunta; // the offer to create a missing account
    QString incompleto;
    QString nivel;
    QString auxiliares;
    QString ventanaNueva;
};

const Plan &planLocal()
{
    static const Plan p{QStringLiteral("SELECT CUEN_NOM, CUEN_ACTIVA FROM CUENTAS "
                                       "WHERE CUEN_COD = CAST(:codigo AS VARCHAR(100)) "
                                       "AND CHAR_LENGTH(CUEN_COD) = :largo"),
                        QStringLiteral("SELECT ERROR FROM VALIDE_CUENTA_C(:codigo)"),
                        QStringLiteral("La cuenta "),
                        QStringLiteral("La cuenta especificada no existe. Desea Crearla?"),
                        QStringLiteral("El código de cuenta está incompleto o demasiado largo."),
                        QStringLiteral("La cuenta es de nivel inferior al mínimo afectable."),
                        QStringLiteral("La cuenta indicada tiene auxiliares definidos."),
                        QStringLiteral("Tfnvacuenta")};
    return p;
}

const Plan &planNiif()
{
    static const Plan p{
        QStringLiteral("SELECT CUEN_NOM, CUEN_ACTIVA FROM CUENTAS_NIIF "
                       "WHERE CUEN_COD = CAST(:codigo AS VARCHAR(100)) "
                       "AND CHAR_LENGTH(CUEN_COD) = :largo"),
        QStringLiteral("SELECT ERROR FROM VALIDE_CUENTA_NIIF_C(:codigo)"),
        QStringLiteral("La cuenta NIIF "),
        QStringLiteral("La cuenta NIIF especificada no existe. Desea Crearla?"),
        QStringLiteral("El código de cuenta NIIF está incompleto o demasiado largo."),
        QStringLiteral("La cuenta NIIF es de nivel inferior al mínimo afectable."),
        QStringLiteral("La cuenta NIIF indicada tiene auxiliares definidos."),
        QStringLiteral("Tfnvacuentaniif")};
    return p;
}

void nombre_cuenta(const Plan &plan, const QString &codigo, QString &nombre)
{
    nombre.clear();
    const QList<QVariantMap> filas = kelvara().consultar(plan.consultaNombre, exacto(codigo));
    if (filas.isEmpty())
        return;
    if (filas.first().value(QStringLiteral("CUEN_ACTIVA")).toString() == u"N") {
        mostrar_error(plan.inactiva + codigo + QStringLiteral(" está inactiva."));
        return;
    }
    nombre = filas.first().value(QStringLiteral("CUEN_NOM")).toString();
}

bool valide(Tfdmcnt &cnt, const Plan &plan, const QString &codigo)
{
    const QVariant error =
        kelvara().escalar(plan.consultaValidacion, {{QStringLiteral("codigo"), texto(codigo)}});
    if (error.isNull())
        return false;
    switch (error.toInt()) {
    case 0:
        return true;
    case 1:
        if (!confirmar(plan.pregunta))
            return false;
        // The new-account window takes the code from cuenta_sel; the account does
        // not exist yet, but the user is creating it, so the caller may go on.
        cnt.cuenta_sel = codigo;
        if (cnt.abrir_ventana)
            cnt.abrir_ventana(plan.ventanaNueva);
        return true;
    case 2:
        mostrar_error(plan.incompleto);
        return false;
    case 3:
        mostrar_error(plan.nivel);
        return false;
    case 4:
        mostrar_error(plan.auxiliares);
        return false;
    default:
        return false;
    }
}

const QString kExisteComprobante = QStringLiteral(
    "SELECT ENCO_CONSEC FROM COMPROBANTE_ENCABEZADO "
    "WHERE TICO_COD = CAST(:tipo AS VARCHAR(100)) "
    "AND PRCO_PREF = CAST(:prefijo AS VARCHAR(100)) AND CHAR_LENGTH(PRCO_PREF) = :largo_prefijo "
    "AND ENCO_NUMERO = CAST(:numero AS VARCHAR(100)) AND CHAR_LENGTH(ENCO_NUMERO) = :largo_numero");

const QString kAvanzaPrefijo =
    QStringLiteral("UPDATE PREFIJOS_CONTA SET PREF_NUMERO = CAST(:numero AS VARCHAR(100)) "
                   "WHERE TICO_COD = CAST(:tipo AS VARCHAR(100)) "
                   "AND PRCO_PREF = CAST(:prefijo AS VARCHAR(100)) "
                   "AND CHAR_LENGTH(PRCO_PREF) = :largo_prefijo");

QString siguiente_numero(const QString &numero)
{
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (!ok)
        throw std::runtime_error(
            ("'" + numero + "' no es un número de comprobante válido").toStdString());
    return Tfdm::complete_numero(QString::number(n + 1));
}

} // namespace

void Tfdmcnt::nom_cuenta(const QString &codigo, QString &nombre)
{
    nombre_cuenta(planLocal(), codigo, nombre);
}

void Tfdmcnt::nom_cuenta_niif(const QString &codigo, QString &nombre)
{
    nombre_cuenta(planNiif(), codigo, nombre);
}

bool Tfdmcnt::valide_cuenta(const QString &codigo)
{
    return valide(*this, planLocal(), codigo);
}

bool Tfdmcnt::valide_cuenta_niif(const QString &codigo)
{
    return valide(*this, planNiif(), codigo);
}

void Tfdmcnt::nom_centro(const QString &proyecto, QString &nombre)
{
    nombre = kelvara()
                 .escalar(QStringLiteral("SELECT PROY_NOM FROM PROYECTOS "
                                         "WHERE PROY_COD = CAST(:codigo AS VARCHAR(100)) "
                                         "AND CHAR_LENGTH(PROY_COD) = :largo"),
                          exacto(proyecto))
                 .toString();
    if (nombre.isEmpty())
        mostrar_error(QStringLiteral("Proyecto no encontrado."));
}

void Tfdmcnt::nom_subcentro(const QString &proyecto, const QString &centro, QString &nombre)
{
    nombre = kelvara()
                 .escalar(QStringLiteral("SELECT CENT_NOM FROM CENTROS "
                                         "WHERE PROY_COD = CAST(:proyecto AS VARCHAR(100)) "
                                         "AND CHAR_LENGTH(PROY_COD) = :largo_proyecto "
                                         "AND CENT_COD = CAST(:centro AS VARCHAR(100)) "
                                         "AND CHAR_LENGTH(CENT_COD) = :largo_centro"),
                          {{QStringLiteral("proyecto"), texto(proyecto)},
                           {QStringLiteral("largo_proyecto"), texto(proyecto).size()},
                           {QStringLiteral("centro"), texto(centro)},
                           {QStringLiteral("largo_centro"), texto(centro).size()}})
                 .toString();
    if (nombre.isEmpty())
        mostrar_error(QStringLiteral("Centro de costos no encontrado."));
}

bool Tfdmcnt::valide_centro(const QString &proyecto, const QString &centro)
{
    const QVariant ok = kelvara().escalar(
        QStringLiteral("SELECT OK FROM EXISTE_CENTRO(:proyecto, :centro)"),
        {{QStringLiteral("proyecto"), texto(proyecto)}, {QStringLiteral("centro"), texto(centro)}});
    if (ok.toString() == u"S")
        return true;
    mostrar_error(QStringLiteral("Proyecto-Centro no encontrado."));
    return false;
}

void Tfdmcnt::padre(const QString &codigo, QString &padre)
{
    padre = kelvara()
                .escalar(QStringLiteral("SELECT PADRE FROM PADRE(:codigo)"),
                         {{QStringLiteral("codigo"), texto(codigo)}})
                .toString();
}

void Tfdmcnt::desc_activo(const QString &codigo, QString &descripcion)
{
    descripcion.clear();
    if (codigo.isEmpty())
        return;
    descripcion = kelvara()
                      .escalar(QStringLiteral("SELECT ACFJ_DESC FROM ACTIVOS_FIJOS "
                                              "WHERE ACFJ_COD = CAST(:codigo AS VARCHAR(100)) "
                                              "AND CHAR_LENGTH(ACFJ_COD) = :largo"),
                               exacto(codigo))
                      .toString();
}

bool Tfdmcnt::existe_ComContable(const QString &tipo, const QString &prefijo, const QString &numero)
{
    if (numero.isEmpty())
        return false;
    const QString completo = Tfdm::complete_numero(numero);
    const QVariant consecutivo = kelvara().escalar(
        kExisteComprobante, {{QStringLiteral("tipo"), texto(tipo)},
                             {QStringLiteral("prefijo"), texto(prefijo)},
                             {QStringLiteral("largo_prefijo"), texto(prefijo).size()},
                             {QStringLiteral("numero"), texto(completo)},
                             {QStringLiteral("largo_numero"), texto(completo).size()}});
    consecutivo_comprobante = consecutivo.isNull() ? QString() : consecutivo.toString();
    return consecutivo.isValid();
}

bool Tfdmcnt::valide_NumComConta(const QString &tipo, const QString &prefijo, QString esperado,
                                 QString &campo)
{
    if (campo.isEmpty())
        return true;
    consecutivo_comprobante.clear();
    if (!existe_ComContable(tipo, prefijo, campo))
        return true;
    if (campo != esperado) {
        // The user typed the number of a voucher already saved: offer to open it,
        // through consecutivo_comprobante, in the voucher editor.
        if (confirmar(QStringLiteral("Comprobante ") + campo +
                      QStringLiteral(" previamente registrado. Consultar?")))
            return true;
        consecutivo_comprobante.clear();
        return false;
    }
    // The proposed number was taken by someone else meanwhile. Each used number
    // found moves the shared counter one step, so the prefix ends on the first
    // free number for everybody, not only for this user.
    do {
        esperado = siguiente_numero(esperado);
        kelvara().ejecutar(kAvanzaPrefijo,
                           {{QStringLiteral("numero"), esperado},
                            {QStringLiteral("tipo"), texto(tipo)},
                            {QStringLiteral("prefijo"), texto(prefijo)},
                            {QStringLiteral("largo_prefijo"), texto(prefijo).size()}});
    } while (existe_ComContable(tipo, prefijo, esperado));
    campo = esperado;
    return true;
}

Money Tfdmcnt::saldo_cuenta(const QString &codigo, const QString &fecha)
{
    const QVariant saldo = kelvara().escalar(
        QStringLiteral("SELECT SALDO FROM SALDO_CUENTA(:codigo, :fecha)"),
        {{QStringLiteral("codigo"), texto(codigo)}, {QStringLiteral("fecha"), texto(fecha)}});
    if (saldo.isNull())
        return {};
    if (saldo.metaType() == QMetaType::fromType<Money>())
        return saldo.value<Money>();
    return Money::fromSql(saldo);
}
