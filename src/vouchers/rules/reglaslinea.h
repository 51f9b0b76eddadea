#pragma once

#include "data/money.h"
#include "vouchers/rules/comprobante.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Columns of a voucher's lines grid, in the order both books show them.
namespace ColumnaLinea {
enum : int
{
    Cuenta = 0,
    Tercero,
    Centro,
    Subcentro,
    Concepto,
    Categoria,
    Referencia,
    Base,
    Porcentaje,
    Debito,
    Credito,
    Descontable,
    Cantidad
};
// The line field shown in each column.
const QStringList &campos();
} // namespace ColumnaLinea

// The voucher-entry switches, read from CONTABILIDAD when a voucher window opens.
struct ConfiguracionComprobantes
{
    bool filtrarCentrosPorAgencia = false;                  // COMPROBANTES
    int redondeo = ConfiguracionComprobantes::kSinRedondeo; // GENERAL, digit of 10^d
    bool mostrarSaldos = false;                             // COMPROBANTES
    bool permitirDescuadrados = false;                      // GENERAL
    bool inhabilitarPorcentajeRetencion = false;            // COMPROBANTES
    bool preguntarMandante = false;                         // COMPROBANTES

    // Amounts kept to the cent: what a missing or unreadable rounding digit gives.
    static constexpr int kSinRedondeo = -2;

    // The six keys through the main data module (a missing key shows its message).
    static ConfiguracionComprobantes leer();
    // The rounding digit as configured: an integer from -37 to 37; anything else
    // keeps the amounts to the cent.
    static int digitoRedondeo(const QString &valor);
};

// What an account asks of the lines posted to it, read again each time from the
// book's chart (CUENTAS or CUENTAS_NIIF) so a flag changed there applies at once.
// The flags keep the stored text: a missing account has none of them.
struct BanderasCuentaLinea
{
    bool existe = false;
    QString tercero;   // CUEN_TERCERO
    QString centro;    // CUEN_CENTRO
    QString retencion; // CUEN_RETENCION
    QString tipo;      // CUEN_TIPO: N, I inventory, A fixed asset, C documents
    Money baseMinima;  // CUEN_BASEMIN
    Rate porcentaje;   // CUEN_PORC

    bool pideTercero() const { return tercero == u"S"; }
    bool pideCentro() const { return centro == u"S"; }
    bool esRetencion() const { return retencion == u"S"; }
};

// The pop-up box a line of an account's type carries.
enum class CajaLinea
{
    Ninguna,
    Articulo,   // inventory account: "Artículo del inventario "
    ActivoFijo, // fixed-asset account: the same box captioned "Activo fijo"
    Documento,  // receivable or payable account: "Documento cartera "
};

// What the checks before posting look at.
struct DatosLinea
{
    QString nit;
    QString proyecto;
    QString centro;
    Money base;
    Rate porcentaje;
};

struct MontosLinea
{
    Money debito;
    Money credito;
};

// Sums of a book's lines and the difference as the panel shows it: a positive
// difference in the debit-side box, otherwise its absolute value in the
// credit-side box; the other box empty.
struct TotalesLineas
{
    Money debitos;
    Money creditos;
    QString diferenciaDebito;
    QString diferenciaCredito;
};

// A document type a receivable or payable line may create or apply to.
struct TipoDocumentoCartera
{
    int codigo = 0;
    QString nombre; // TIDO_NOMLARGO
};

// The rules of a voucher's lines, without widgets: what an account's flags ask of a
// line, base times percentage with the configured rounding, the balancing amount,
// the defaults of concept, reference and third party, the checks before a line is
// posted, the totals, and the running balances through the stored balances'
// procedures. Every value reaches the database as a bound parameter.
class ReglasLinea
{
public:
    ReglasLinea(const QString &conexion, Libro libro);

    Libro libro() const { return m_libro; }

    // --- Read from the database -------------------------------------------
    BanderasCuentaLinea banderas(const QString &cuenta) const;
    // Whether the category exists in CONCEPTO_CONTABLE.
    bool existeCategoria(const QString &codigo) const;
    // ARTI_DES of an article; empty without one (or where the company keeps no
    // article table).
    QString descripcionArticulo(const QString &codigo) const;
    // The document types offered on receivable and payable lines.
    QList<TipoDocumentoCartera> tiposDocumento() const;
    // Running balances at the end of a period (index 0-13) of the working year.
    Money saldoCuenta(const QString &cuenta, int ano, int periodo) const;
    Money saldoTercero(const QString &cuenta, const QString &nit, int ano, int periodo) const;
    Money saldoCentro(const QString &cuenta, const QString &proyecto, const QString &centro,
                      int ano, int periodo) const;

    // --- Pure rules ---------------------------------------------------------
    // Whether a column is closed to typing on a line of an account with these flags.
    static bool soloLectura(int columna, const BanderasCuentaLinea &b, bool inhabilitarPorcentaje);
    static CajaLinea caja(const QString &tipoCuenta);
    // |base| x percentage / 100, rounded to the nearest multiple of 10^digito (a
    // half to the even multiple), computed exactly and kept to the cent.
    static Money aplicarPorcentaje(Money base, Rate porcentaje, int digito);
    // The amount the base and percentage give: a positive base debits, a negative
    // one credits; nothing when either says nothing (percentage not above 0).
    static std::optional<MontosLinea> montoPorBase(Money base, Rate porcentaje, int digito);
    // The account's percentage for a line whose percentage is empty or 0 and whose
    // base reaches the account's minimum; nothing otherwise.
    static std::optional<Rate> porcentajeSugerido(Rate actual, Money base, const BanderasCuentaLinea &b);
    // The first check a line fails before being posted, or an empty text.
    static QString verificar(const DatosLinea &l, const BanderasCuentaLinea &b);
    // Leaving the concept or reference column: an empty value takes the header's,
    // a lone double quote the previous line's; nothing for anything else.
    static std::optional<QString> repetir(const QString &valor, const QString &encabezado,
                                          const QString &anterior);
    // The balancing amount of a line with neither debit nor credit, from the sums
    // of its book's lines; nothing for a line that already has an amount.
    static std::optional<MontosLinea> cuadre(Money debito, Money credito, Money sumaDebitos,
                                             Money sumaCreditos);
    static TotalesLineas totales(Money sumaDebitos, Money sumaCreditos);
    // An amount as the panel shows it ("$ 1.234,56").
    static QString moneda(Money m);

    // Messages of the line checks.
    static const QString kFaltaNit;
    static const QString kFaltaBase;
    static const QString kFaltaPorcentaje;
    static const QString kFaltaCentro;

private:
    QSqlDatabase db() const;
    QString tablaCuentas() const;

    QString m_conexion;
    Libro m_libro;
};
