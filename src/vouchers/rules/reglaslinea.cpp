/*
 * Reads what a voucher line needs from the company database and applies the line rules that need
 * no database. ReglasLinea keeps only a connection name and a book. The book picks the chart
 * (CUENTAS or CUENTAS_NIIF) and the balance procedures' suffix (none or _NIIF). Every read builds
 * a Comando on that connection and passes the values as named parameters. The static rules cover
 * column locking, the pop-up box, base times percentage with exact 128-bit rounding, suggested
 * percentages, the pre-posting checks, repetition of concept and reference, the balancing amount
 * and the panel totals. ConfiguracionComprobantes::leer gathers the switches these rules depend on
 * through fdm.
 */
#include "vouchers/rules/reglaslinea.h"

#include "data/comando.h"
#include "data/tfdm.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Module and category names passed to fdm->configuracion; the same module name heads every switch
// read here.
const QString kContabilidad = QStringLiteral("CONTABILIDAD");
const QString kGeneral = QStringLiteral("GENERAL");
const QString kComprobantes = QStringLiteral("COMPROBANTES");

// Codes are compared whole: a parameter wider than any code column, so that a text
// longer than the column is looked up (and not found) instead of refused.
const char kBanderas[] = "SELECT CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO, "
                         "CUEN_BASEMIN, CUEN_PORC FROM %1 "
                         "WHERE CUEN_COD = CAST(:cuenta AS VARCHAR(100))";
// An existence test: ReglasLinea::existeCategoria only looks at whether a row comes back, never at
// the name.
const char kCategoria[] = "SELECT CONC_NOMBRE FROM CONCEPTO_CONTABLE "
                          "WHERE CONC_COD = CAST(:codigo AS VARCHAR(100))";
const char kArticulo[] =
    "SELECT ARTI_DES FROM ARTICULO WHERE ARTI_COD = CAST(:codigo AS VARCHAR(100))";
// Asks the database's system catalogue whether a table exists; one row back means yes, no row
// gives a null scalar.
const char kExisteTabla[] = "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :tabla";
const char kExisteColumna[] = "SELECT 1 FROM RDB$RELATION_FIELDS "
                              "WHERE RDB$RELATION_NAME = :tabla AND RDB$FIELD_NAME = :columna";
// Only the types flagged 'S' in either column are offered, sorted by code; tiposDocumento uses
// this only when both columns exist.
const char kTiposCartera[] = "SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO "
                             "WHERE (TIDO_CART = 'S') OR (TIDO_CXP = 'S') ORDER BY TIDO_COD";
// The fallback list when TIPO_DOCUMENTO lacks either flag column.
const char kTiposTodos[] = "SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO ORDER BY TIDO_COD";

// %1 takes the book's suffix, "_NIIF" or nothing, so one text serves both books; the period bound
// here is one above the caller's 0-based index.
const char kSaldoCuenta[] = "SELECT SALDO FROM SALDO_CUENTA_MES%1(:cuenta, :ano, :periodo, 'N')";
const char kSaldoTercero[] =
    "SELECT SALDO FROM SALDO_TERCERO_MES%1(:cuenta, :nit, :ano, :periodo, 'N')";
const char kSaldoCentro[] =
    "SELECT SALDO FROM SALDO_CENTRO_MES%1(:cuenta, :proyecto, :centro, :ano, :periodo, 'N')";

// A null column gives a null QString, so flag comparisons such as == u"S" are simply false for
// missing values.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Accepts a value already held as Money unchanged; anything else goes through Money::fromSql, and
// null gives a default Money.
Money dinero(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromSql(v);
}

// A Money-typed value is rescaled from cents to the rate's four decimals: 12.34 is 1234 cents,
// times 100 is 123400 units, read as 12.3400.
Rate tasa(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Rate>())
        return v.value<Rate>();
    if (v.metaType() == QMetaType::fromType<Money>())
        return Rate::fromUnits(v.value<Money>().cents() * 100);
    return Rate::fromSql(v);
}

// 10 to the n by repeated multiplication; n of 0 or less gives 1. Callers keep n at 36 or below,
// which fits a signed 128-bit integer.
__int128 potencia10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------

const QStringList &ColumnaLinea::campos()
{
    // One field per ColumnaLinea value from Cuenta to Descontable, in enum order, so
    // campos().at(columna) is valid for any columna below Cantidad.
    static const QStringList c{QStringLiteral("CUEN_COD"),      QStringLiteral("TERC_NIT"),
                               QStringLiteral("PROY_COD"),      QStringLiteral("CENT_COD"),
                               QStringLiteral("CODE_CONCEPTO"), QStringLiteral("CONC_COD"),
                               QStringLiteral("CODE_REFER"),    QStringLiteral("CODE_BASE"),
                               QStringLiteral("CODE_PORC"),     QStringLiteral("CODE_DEBITO"),
                               QStringLiteral("CODE_CREDITO"),  QStringLiteral("CODE_DESCONTABLE")};
    return c;
}

ConfiguracionComprobantes ConfiguracionComprobantes::leer()
{
    ConfiguracionComprobantes c;
    // Only the exact text "SI" turns a switch on; any other text, including an empty one, leaves
    // it off.
    const auto si = [](const QString &categoria, const QString &propiedad) {
        return fdm->configuracion(kContabilidad, categoria, propiedad) == u"SI";
    };
    c.filtrarCentrosPorAgencia =
        si(kComprobantes, QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA"));
    // The rounding digit lives under GENERAL, not COMPROBANTES, and goes through digitoRedondeo.
    c.redondeo = digitoRedondeo(fdm->configuracion(
        kContabilidad, kGeneral, QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES")));
    c.mostrarSaldos =
        si(kComprobantes, QStringLiteral("MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR "
                                         "MOVIMIENTOS"));
    c.permitirDescuadrados = si(kGeneral, QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS"));
    c.inhabilitarPorcentajeRetencion =
        si(kComprobantes, QStringLiteral("INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION"));
    c.preguntarMandante =
        si(kComprobantes, QStringLiteral("PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES"));
    return c;
}

int ConfiguracionComprobantes::digitoRedondeo(const QString &valor)
{
    bool ok = false;
    const int d = valor.trimmed().toInt(&ok);
    // "  2 " gives 2 and "-3" gives -3; "abc", "" or 40 give kSinRedondeo (-2), so amounts stay to
    // the cent.
    if (!ok || d < -37 || d > 37)
        return kSinRedondeo;
    return d;
}

// ---------------------------------------------------------------------------

const QString ReglasLinea::kFaltaNit = QStringLiteral("Debe indicar un NIT para el movimiento.");
const QString ReglasLinea::kFaltaBase = QStringLiteral("Debe indicar una base para el movimiento.");
const QString ReglasLinea::kFaltaPorcentaje =
    QStringLiteral("Debe indicar un porcentaje para el movimiento.");
const QString ReglasLinea::kFaltaCentro =
    QStringLiteral("Debe indicar un Proyecto-Centro para el movimiento.");

// Only the connection's name is kept; db() looks the connection up again on every query.
ReglasLinea::ReglasLinea(const QString &conexion, Libro libro)
    : m_conexion(conexion), m_libro(libro)
{
}

QSqlDatabase ReglasLinea::db() const
{
    // Passing false returns the registered connection without asking Qt to open it.
    return QSqlDatabase::database(m_conexion, false);
}

QString ReglasLinea::tablaCuentas() const
{
    // Any book other than Local reads the NIIF chart.
    return m_libro == Libro::Local ? QStringLiteral("CUENTAS") : QStringLiteral("CUENTAS_NIIF");
}

BanderasCuentaLinea ReglasLinea::banderas(const QString &cuenta) const
{
    BanderasCuentaLinea b;
    // An empty code returns flags with existe false and runs no query.
    if (cuenta.isEmpty())
        return b;
    const QList<QVariantMap> filas = Comando(db()).consultar(
        QString::fromLatin1(kBanderas).arg(tablaCuentas()), {{QStringLiteral("cuenta"), cuenta}});
    // An unknown code gives the same empty flags, so every pide...() and esRetencion() test is
    // false.
    if (filas.isEmpty())
        return b;
    // Codes are unique in the chart, so only the first row is read.
    const QVariantMap &f = filas.first();
    b.existe = true;
    b.tercero = texto(f.value(QStringLiteral("CUEN_TERCERO")));
    b.centro = texto(f.value(QStringLiteral("CUEN_CENTRO")));
    b.retencion = texto(f.value(QStringLiteral("CUEN_RETENCION")));
    b.tipo = texto(f.value(QStringLiteral("CUEN_TIPO")));
    b.baseMinima = dinero(f.value(QStringLiteral("CUEN_BASEMIN")));
    b.porcentaje = tasa(f.value(QStringLiteral("CUEN_PORC")));
    return b;
}

bool ReglasLinea::existeCategoria(const QString &codigo) const
{
    // True when at least one row matches; the code is compared as a whole.
    return !Comando(db())
                .consultar(QString::fromLatin1(kCategoria), {{QStringLiteral("codigo"), codigo}})
                .isEmpty();
}

QString ReglasLinea::descripcionArticulo(const QString &codigo) const
{
    if (codigo.isEmpty())
        return {};
    // The table check comes first because querying a missing ARTICULO table would fail rather than
    // return nothing.
    const Comando c(db());
    // The articles are the inventory module's; a company without it has no table.
    if (c.escalar(QString::fromLatin1(kExisteTabla),
                  {{QStringLiteral("tabla"), QStringLiteral("ARTICULO")}})
            .isNull())
        return {};
    return texto(c.escalar(QString::fromLatin1(kArticulo), {{QStringLiteral("codigo"), codigo}}));
}

QList<TipoDocumentoCartera> ReglasLinea::tiposDocumento() const
{
    const Comando c(db());
    // True when TIPO_DOCUMENTO has the named column in the system catalogue.
    const auto columna = [&c](const char *nombre) {
        return !c.escalar(QString::fromLatin1(kExisteColumna),
                          {{QStringLiteral("tabla"), QStringLiteral("TIPO_DOCUMENTO")},
                           {QStringLiteral("columna"), QString::fromLatin1(nombre)}})
                    .isNull();
    };
    // Where the document types do not say which belong to receivables and payables,
    // every one is offered.
    const bool marcados = columna("TIDO_CART") && columna("TIDO_CXP");
    QList<TipoDocumentoCartera> tipos;
    // A null TIDO_COD becomes 0 through toInt.
    for (const QVariantMap &f :
         c.consultar(QString::fromLatin1(marcados ? kTiposCartera : kTiposTodos)))
        tipos.append({f.value(QStringLiteral("TIDO_COD")).toInt(),
                      texto(f.value(QStringLiteral("TIDO_NOMLARGO")))});
    return tipos;
}

Money ReglasLinea::saldoCuenta(const QString &cuenta, int ano, int periodo) const
{
    // The local book calls the procedure without a suffix.
    const QString sufijo = m_libro == Libro::Niif ? QStringLiteral("_NIIF") : QString();
    // The index is 0-based (0 to 13) and the procedure takes 1 to 14, so period 0 is passed as 1;
    // a null result reads as a default Money.
    return dinero(Comando(db()).escalar(QString::fromLatin1(kSaldoCuenta).arg(sufijo),
                                        {{QStringLiteral("cuenta"), cuenta},
                                         {QStringLiteral("ano"), ano},
                                         {QStringLiteral("periodo"), periodo + 1}}));
}

Money ReglasLinea::saldoTercero(const QString &cuenta, const QString &nit, int ano,
                                int periodo) const
{
    const QString sufijo = m_libro == Libro::Niif ? QStringLiteral("_NIIF") : QString();
    return dinero(Comando(db()).escalar(QString::fromLatin1(kSaldoTercero).arg(sufijo),
                                        {{QStringLiteral("cuenta"), cuenta},
                                         {QStringLiteral("nit"), nit},
                                         {QStringLiteral("ano"), ano},
                                         {QStringLiteral("periodo"), periodo + 1}}));
}

Money ReglasLinea::saldoCentro(const QString &cuenta, const QString &proyecto,
                               const QString &centro, int ano, int periodo) const
{
    const QString sufijo = m_libro == Libro::Niif ? QStringLiteral("_NIIF") : QString();
    return dinero(Comando(db()).escalar(QString::fromLatin1(kSaldoCentro).arg(sufijo),
                                        {{QStringLiteral("cuenta"), cuenta},
                                         {QStringLiteral("proyecto"), proyecto},
                                         {QStringLiteral("centro"), centro},
                                         {QStringLiteral("ano"), ano},
                                         {QStringLiteral("periodo"), periodo + 1}}));
}

// ---------------------------------------------------------------------------

bool ReglasLinea::soloLectura(int columna, const BanderasCuentaLinea &b, bool inhabilitarPorcentaje)
{
    // Tercero closes only when CUEN_TERCERO is exactly "N", so an empty flag leaves it open;
    // Centro and Subcentro share CUEN_CENTRO; Porcentaje closes only on a retention account with
    // the switch on; every other column stays open.
    switch (columna) {
    case ColumnaLinea::Tercero:
        return b.tercero == u"N";
    case ColumnaLinea::Centro:
    case ColumnaLinea::Subcentro:
        return b.centro == u"N";
    case ColumnaLinea::Porcentaje:
        return b.esRetencion() && inhabilitarPorcentaje;
    default:
        return false;
    }
}

CajaLinea ReglasLinea::caja(const QString &tipoCuenta)
{
    // Any other type, including "N" or an empty text, gives no box.
    if (tipoCuenta == u"I")
        return CajaLinea::Articulo;
    if (tipoCuenta == u"A")
        return CajaLinea::ActivoFijo;
    if (tipoCuenta == u"C")
        return CajaLinea::Documento;
    return CajaLinea::Ninguna;
}

// With 1234.56 (123456 cents) at 2.5% (25000 units), valor is 3086400000. To the cent (-2) the
// exponent is 0 and the divisor 10^6, giving 3086 cents, 30.86. With digit 0 the exponent is 2,
// the divisor 10^8, q is 30 and the rest rounds it up to 31, giving 3100 cents, 31.00. The result
// is never negative.
Money ReglasLinea::aplicarPorcentaje(Money base, Rate porcentaje, int digito)
{
    // cents x rate units is the amount in millionths of a cent (the rate has four
    // decimals and is a percentage): exact in 128 bits, rounded once.
    const __int128 valor = __int128(base.abs().cents()) *
                           (porcentaje.units() < 0 ? -porcentaje.units() : porcentaje.units());
    // The multiple, in cents; finer than a cent is a cent, the amount's last digit.
    const int exponente = std::max(digito + Money::kScale, 0);
    // Beyond 10^36 the power would not fit; such a multiple gives a zero amount.
    if (6 + exponente > 36)
        return {};
    const __int128 divisor = potencia10(6 + exponente);
    __int128 q = valor / divisor;
    const __int128 resto = valor % divisor;
    // Ties go to the even quotient: exactly half with q odd rounds up, with q even it stays.
    if (resto * 2 > divisor || (resto * 2 == divisor && q % 2 != 0))
        ++q;
    const __int128 centavos = q * potencia10(exponente);
    // A result past qint64 cannot be a Money, so it throws std::overflow_error.
    if (centavos > std::numeric_limits<qint64>::max())
        throw std::overflow_error("Desbordamiento al aplicar el porcentaje a la base");
    return Money::fromCents(qint64(centavos));
}

std::optional<MontosLinea> ReglasLinea::montoPorBase(Money base, Rate porcentaje, int digito)
{
    // A zero base, or a percentage of 0 or below, yields no amount.
    if (porcentaje.units() <= 0 || base.isZero())
        return std::nullopt;
    const Money monto = aplicarPorcentaje(base, porcentaje, digito);
    // The amount is always non-negative; the base's sign only picks the column: a positive base
    // fills the debit, a negative one the credit.
    if (base > Money())
        return MontosLinea{monto, Money()};
    return MontosLinea{Money(), monto};
}

std::optional<Rate> ReglasLinea::porcentajeSugerido(Rate actual, Money base,
                                                    const BanderasCuentaLinea &b)
{
    // A base exactly at the minimum still gets the account's percentage, which may itself be zero.
    if (!actual.isZero() || base.abs() < b.baseMinima)
        return std::nullopt;
    return b.porcentaje;
}

QString ReglasLinea::verificar(const DatosLinea &l, const BanderasCuentaLinea &b)
{
    // On a retention account the NIT, base and percentage are checked in that order, and only the
    // first missing one is reported.
    if (b.esRetencion()) {
        if (l.nit.isEmpty())
            return kFaltaNit;
        if (l.base.isZero())
            return kFaltaBase;
        if (l.porcentaje.isZero())
            return kFaltaPorcentaje;
    }
    // A retention account that also asks for a third party has already been caught above with the
    // same message.
    if (b.pideTercero() && l.nit.isEmpty())
        return kFaltaNit;
    // Both the project and the centre must be given; either one empty fails.
    if (b.pideCentro() && (l.proyecto.isEmpty() || l.centro.isEmpty()))
        return kFaltaCentro;
    return {};
}

std::optional<QString> ReglasLinea::repetir(const QString &valor, const QString &encabezado,
                                            const QString &anterior)
{
    // Only an empty text or exactly one double quote is replaced; anything else, including "\"\"",
    // is kept as typed.
    if (valor.isEmpty())
        return encabezado;
    if (valor == u"\"")
        return anterior;
    return std::nullopt;
}

std::optional<MontosLinea> ReglasLinea::cuadre(Money debito, Money credito, Money sumaDebitos,
                                               Money sumaCreditos)
{
    // A line with any amount keeps it.
    if (!debito.isZero() || !credito.isZero())
        return std::nullopt;
    // Debits 500 and credits 300 give a credit of 200; debits 300 and credits 500 give a debit of
    // 200; equal sums give a line with both at zero.
    const Money diferencia = sumaDebitos - sumaCreditos;
    if (diferencia > Money())
        return MontosLinea{Money(), diferencia};
    return MontosLinea{-diferencia, Money()};
}

TotalesLineas ReglasLinea::totales(Money sumaDebitos, Money sumaCreditos)
{
    TotalesLineas t;
    t.debitos = sumaDebitos;
    t.creditos = sumaCreditos;
    const Money diferencia = sumaDebitos - sumaCreditos;
    // Equal sums put "$ " and a zero amount in the credit box and leave the debit box empty.
    if (diferencia > Money())
        t.diferenciaDebito = moneda(diferencia);
    else
        t.diferenciaCredito = moneda(diferencia.abs());
    return t;
}

QString ReglasLinea::moneda(Money m)
{
    // The sign goes before the currency symbol; the digits and separators are Money::toString's.
    return (m < Money() ? QStringLiteral("-$ ") : QStringLiteral("$ ")) + m.abs().toString();
}
