#include "catalogs/rules/reglascuentas.h"

#include "data/comando.h"

// Codes are bound cast wider than any code column, so that a code longer than the
// column is compared whole (the client refuses a parameter longer than its column),
// and their length is compared too, so that trailing blanks never match a shorter
// code. Table and procedure names come from PlanCuentas, never from the user.

namespace {

constexpr qsizetype kAncho = 100;

QVariantMap exacto(const QString &codigo)
{
    const QString c = codigo.left(kAncho);
    return {{QStringLiteral("codigo"), c}, {QStringLiteral("largo"), c.size()}};
}

QString texto(const QVariant &v, const QString &siFalta)
{
    const QString t = v.toString().trimmed();
    return t.isEmpty() ? siFalta : t;
}

} // namespace

ReglasCuentas::ReglasCuentas(QSqlDatabase db, const PlanCuentas &plan)
    : m_db(std::move(db)), m_plan(plan)
{
}

bool ReglasCuentas::existe(const QString &codigo) const
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 "
                                       "WHERE CUEN_COD = CAST(:codigo AS VARCHAR(100)) "
                                       "AND CHAR_LENGTH(CUEN_COD) = :largo")
                            .arg(m_plan.tabla);
    return Comando(m_db).escalar(sql, exacto(codigo)).isValid();
}

QString ReglasCuentas::padre(const QString &codigo) const
{
    return Comando(m_db)
        .escalar(QStringLiteral("SELECT PADRE FROM PADRE(:codigo)"),
                 {{QStringLiteral("codigo"), codigo.left(kAncho)}})
        .toString();
}

std::optional<BanderasCuenta> ReglasCuentas::banderas(const QString &codigo) const
{
    const QString sql = QStringLiteral("SELECT CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION FROM %1 "
                                       "WHERE CUEN_COD = CAST(:codigo AS VARCHAR(100)) "
                                       "AND CHAR_LENGTH(CUEN_COD) = :largo")
                            .arg(m_plan.tabla);
    const QList<QVariantMap> filas = Comando(m_db).consultar(sql, exacto(codigo));
    if (filas.isEmpty())
        return std::nullopt;
    const QVariantMap &f = filas.first();
    BanderasCuenta b;
    b.tercero = texto(f.value(QStringLiteral("CUEN_TERCERO")), b.tercero);
    b.centro = texto(f.value(QStringLiteral("CUEN_CENTRO")), b.centro);
    b.retencion = texto(f.value(QStringLiteral("CUEN_RETENCION")), b.retencion);
    return b;
}

RevisionCodigo ReglasCuentas::revisarCodigoNuevo(const QString &codigo) const
{
    RevisionCodigo r;
    if (existe(codigo)) {
        r.estado = RevisionCodigo::Estado::Existe;
        r.mensaje = QStringLiteral("La cuenta ") + codigo + QStringLiteral(" ya existe.");
        return r;
    }
    // A code the structure has no level for could never take movements nor sit in
    // the tree: the validation procedure answers 2 for it.
    const QVariant error = Comando(m_db).escalar(
        QStringLiteral("SELECT ERROR FROM %1(:codigo)").arg(m_plan.procedimientoValidacion),
        {{QStringLiteral("codigo"), codigo.left(kAncho)}});
    if (error.toInt() == 2) {
        r.estado = RevisionCodigo::Estado::FueraDeEstructura;
        r.mensaje = m_plan.mensajeIncompleto;
        return r;
    }
    const QString arriba = padre(codigo);
    if (!arriba.isEmpty())
        r.heredadas = banderas(arriba);
    return r;
}

bool ReglasCuentas::tieneMovimientos(const QString &codigo) const
{
    const QString sql = QStringLiteral("SELECT FIRST 1 1 FROM %1 "
                                       "WHERE CUEN_COD = CAST(:codigo AS VARCHAR(100)) "
                                       "AND CHAR_LENGTH(CUEN_COD) = :largo")
                            .arg(m_plan.tablaMovimientos);
    return Comando(m_db).escalar(sql, exacto(codigo)).isValid();
}

int ReglasCuentas::aplicarASubcuentas(const QString &codigo, const BanderasCuenta &b) const
{
    if (codigo.isEmpty())
        return 0;
    // STARTING WITH compares the first characters exactly: "11" reaches 11, 1105 and
    // 110505, never 12 nor 011.
    const QString sql = QStringLiteral("UPDATE %1 SET CUEN_TERCERO = :tercero, "
                                       "CUEN_CENTRO = :centro, CUEN_RETENCION = :retencion "
                                       "WHERE CUEN_COD STARTING WITH CAST(:codigo AS VARCHAR(100))")
                            .arg(m_plan.tabla);
    return Comando(m_db).ejecutar(sql, {{QStringLiteral("tercero"), b.tercero},
                                        {QStringLiteral("centro"), b.centro},
                                        {QStringLiteral("retencion"), b.retencion},
                                        {QStringLiteral("codigo"), codigo.left(kAncho)}});
}
