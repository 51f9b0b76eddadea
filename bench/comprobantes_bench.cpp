// Voucher load and balance reading at growing volumes: creates a demo company per
// size, saves vouchers of 4 to 10 lines through Comprobante::guardar (the path of
// voucher entry), then times a month's balance of one account, of every account,
// the same balance summed from the lines for contrast, and CHEQUEO_SALDOS_CONTA.
//
//   conta_bench_comprobantes [--escrituras-forzadas] [count ...]
//                                             (default: 10000 100000)
//
// The company file is set to asynchronous writes and a cache of 16384 pages
// (gfix), so the figures are the database's work rather than the disk's flush
// latency, which on a virtual machine dominates every commit; with
// --escrituras-forzadas the file keeps Firebird's forced writes and default cache.
#include "data/comando.h"
#include "data/db.h"
#include "data/money.h"
#include "tools/esquema.h"
#include "vouchers/rules/comprobante.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

namespace {

// An account the load may post to. `tercero` is true when CUEN_TERCERO is 'S', `centro` when
// CUEN_CENTRO is 'S', and `articulo` when CUEN_TIPO is 'I'. Each flag makes the load loop fill the
// matching field of a line: the third-party NIT, the project and centre, or the article code.
struct Cuenta
{
    QString codigo;
    bool tercero, centro, articulo;
};

// One row of the printed table per voucher count. Load and check times are in seconds; the four
// reads are in milliseconds per run. `coincide` says whether the per-book totals of SALDOS_CUENTAS
// were the same before and after CHEQUEO_SALDOS_CONTA.
struct Medida
{
    int comprobantes = 0;
    qint64 lineas = 0;
    double cargaSeg = 0;
    double unaCuentaMs = 0;
    double resumenMs = 0;
    double todasMs = 0;
    double desdeLineasMs = 0;
    double chequeoSeg = 0;
    bool coincide = false;
};

// The balance of one code for month 12 of 2026, read through the SALDO_CUENTA_MES procedure. It is
// timed once with a single account and once with the code "1".
const char kUnaCuenta[] = "SELECT SALDO FROM SALDO_CUENTA_MES(:c, 2026, 12, 'N')";
// Runs the procedure once per row of CUENTAS. The LEFT JOIN ON 1 = 1 keeps an account even when
// the procedure returns no row for it; its SALDO is then null.
const char kTodas[] = "SELECT C.CUEN_COD, S.SALDO FROM CUENTAS C "
                      "LEFT JOIN SALDO_CUENTA_MES(C.CUEN_COD, 2026, 12, 'N') S ON 1 = 1";
// The same kind of figure summed straight from the detail lines of every account whose code starts
// with :c. The bound '20261301' lies past every 2026MMDD date the load writes, so all loaded
// vouchers count. The header numbered 0 is left out.
const char kDesdeLineas[] =
    "SELECT SUM(D.CODE_DEBITO) - SUM(D.CODE_CREDITO) FROM COMPROBANTE_DETALLE D "
    "JOIN COMPROBANTE_ENCABEZADO E ON E.ENCO_CONSEC = D.ENCO_CONSEC "
    "WHERE D.CUEN_COD STARTING WITH :c AND E.ENCO_FECHA < '20261301' AND E.ENCO_CONSEC <> 0";
// The debit and credit sums per book. ORDER BY 1 fixes the row order, so two readings can be
// compared as text.
const char kTotales[] = "SELECT SALD_LIBRO, SUM(SALD_DEBITO), SUM(SALD_CREDITO) "
                        "FROM SALDOS_CUENTAS GROUP BY SALD_LIBRO ORDER BY 1";

// Joins each row as "book debit credit;". Two results are equal only when every book and both of
// its sums match.
QString totales(const QSqlDatabase &db)
{
    QString t;
    QSqlQuery q = Db::exec(db, QString::fromLatin1(kTotales));
    while (q.next())
        t += q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString() +
             u';';
    return t;
}

// Milliseconds per run of a statement, its rows read, over `veces` runs.
double tiempo(const QSqlDatabase &db, const char *sql, const QVariantMap &p, int veces)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < veces; ++i) {
        QSqlQuery q = Db::exec(db, QString::fromLatin1(sql), p);
        // The empty loop fetches every row, so the time includes reading the results and not just
        // executing the statement.
        while (q.next()) {
        }
    }
    // Converts nanoseconds to milliseconds per run. For example, 3 runs taking 450,000,000 ns in
    // total give 150 ms.
    return double(t.nsecsElapsed()) / 1e6 / veces;
}

// Runs the gfix tool at CONTA_GFIX as SYSDBA with the given options. It throws with gfix's error
// output if the tool doesn't finish within 60 s or exits with a non-zero code.
void gfix(const QString &ruta, const QStringList &opciones)
{
    QProcess p;
    p.start(QStringLiteral(CONTA_GFIX),
            QStringList{ruta, QStringLiteral("-user"), QStringLiteral("SYSDBA")} + opciones);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("gfix: " + p.readAllStandardError().toStdString());
}

// Builds a fresh demo company in a temporary directory, loads `cantidad` vouchers, then times the
// reads and the check. QTemporaryDir deletes the directory, database included, when `dir` goes out
// of scope on return.
Medida medir(int cantidad, bool forzadas)
{
    Medida m;
    m.comprobantes = cantidad;
    QTemporaryDir dir;
    OpcionesEsquema o;
    o.esquema = QStringLiteral(CONTA_ESQUEMA);
    o.ubicacion = dir.path();
    o.compania = QStringLiteral("01");
    o.demo = true;
    o.usuario = QStringLiteral("SYSDBA");
    o.isql = QStringLiteral(CONTA_ISQL);
    std::fprintf(stderr, "Creando la compañía demo en %s...\n", qPrintable(dir.path()));
    // An empty error text means the schema and the demo data were created.
    const QString error = CreadorEsquema(o).crear();
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());

    // The same layout LoginPrincipal::ruta_compania builds: location, "datos", the company code,
    // kelvara.fdb.
    const QString ruta = dir.path() + QStringLiteral("/datos/01/kelvara.fdb");
    if (!forzadas) {
        gfix(ruta, {QStringLiteral("-write"), QStringLiteral("async")});
        gfix(ruta, {QStringLiteral("-buffers"), QStringLiteral("16384")});
    }
    const QString conexion = QStringLiteral("bench");
    {
        const QSqlDatabase db = Db::connect(conexion, ruta, o.usuario, {});
        const Comando c(db);

        // Postable accounts without subaccounts, with what their lines must carry.
        QVector<Cuenta> cuentas;
        // Keeps only leaf accounts: postable, active, with a NIIF equivalent, a code of at least
        // six characters, and no other account whose code extends this one.
        for (const QVariantMap &r : c.consultar(QStringLiteral(
                 "SELECT C.CUEN_COD, C.CUEN_TERCERO, C.CUEN_CENTRO, C.CUEN_TIPO FROM CUENTAS C "
                 "WHERE C.CUEN_AFECTABLE = 'S' AND C.CUEN_ACTIVA = 'S' "
                 "AND C.CUEN_EQNIIF IS NOT NULL AND CHAR_LENGTH(C.CUEN_COD) >= 6 "
                 "AND NOT EXISTS (SELECT 1 FROM CUENTAS H WHERE H.CUEN_COD STARTING WITH "
                 "C.CUEN_COD AND CHAR_LENGTH(H.CUEN_COD) > CHAR_LENGTH(C.CUEN_COD))")))
            cuentas.append({r[QStringLiteral("CUEN_COD")].toString(),
                            r[QStringLiteral("CUEN_TERCERO")].toString() == u"S",
                            r[QStringLiteral("CUEN_CENTRO")].toString() == u"S",
                            r[QStringLiteral("CUEN_TIPO")].toString() == u"I"});
        QStringList nits;
        for (const QVariantMap &r :
             c.consultar(QStringLiteral("SELECT TERC_NIT FROM TERCEROS ORDER BY TERC_NIT")))
            nits << r[QStringLiteral("TERC_NIT")].toString();
        QList<QPair<QString, QString>> centros;
        for (const QVariantMap &r :
             c.consultar(QStringLiteral("SELECT PROY_COD, CENT_COD FROM CENTROS ORDER BY 1, 2")))
            centros.append({r[QStringLiteral("PROY_COD")].toString(),
                            r[QStringLiteral("CENT_COD")].toString()});
        // The draws below use entre(0, size - 1) on each list, so each list needs at least one
        // element.
        if (cuentas.isEmpty() || nits.isEmpty() || centros.isEmpty())
            throw std::runtime_error("la compañía demo no tiene cuentas, terceros o centros");

        // A fixed seed means every run draws the same accounts, amounts and dates, so different
        // sizes are measured on like data.
        std::mt19937 azar(2014);
        // Both bounds are inclusive: entre(4, 10) can return 4 or 10.
        const auto entre = [&](int a, int b) {
            return std::uniform_int_distribution<int>(a, b)(azar);
        };
        Comprobante comp(conexion);
        QString fallo;
        // Whichever data set fails, the driver's text is kept in `fallo` so the exception below
        // can name the reason.
        for (ClientDataSet *ds :
             {&comp.encabezado(), &comp.lineas(Libro::Local), &comp.lineas(Libro::Niif)})
            ds->alFallar = [&](ClientDataSet &, const DbError &e) { fallo = e.driverText(); };

        QElapsedTimer carga;
        carga.start();
        for (int i = 0; i < cantidad; ++i) {
            comp.nuevo(QStringLiteral("BENCH"));
            ClientDataSet &e = comp.encabezado();
            // Spreads the vouchers evenly over the year. With cantidad 10000, i = 0..833 gives
            // month 1 and i = 9999 gives 1 + 119988/10000 = 12. The qint64 keeps i * 12 from
            // overflowing int for very large counts.
            const int mes = 1 + int(qint64(i) * 12 / cantidad);
            e.fijar(0, QStringLiteral("TICO_COD"), QStringLiteral("NCO"));
            // The prefixes alternate while the number advances every second voucher. i = 0 gives
            // MED 000001, i = 1 gives BOG 000001, and i = 2 gives MED 000002, so each prefix
            // numbers its vouchers without gaps.
            e.fijar(0, QStringLiteral("PRCO_PREF"),
                    i % 2 ? QStringLiteral("BOG") : QStringLiteral("MED"));
            e.fijar(0, QStringLiteral("ENCO_NUMERO"),
                    QStringLiteral("%1").arg(i / 2 + 1, 6, 10, QChar(u'0')));
            e.fijar(0, QStringLiteral("ENCO_FECHA"),
                    QStringLiteral("2026%1%2")
                        .arg(mes, 2, 10, QChar(u'0'))
                        .arg(entre(1, 28), 2, 10, QChar(u'0')));
            e.fijar(0, QStringLiteral("ENCO_CONCEPTO"),
                    QStringLiteral("Comprobante de carga %1").arg(i));
            // One voucher in ten asks the database for its NIIF copy.
            e.fijar(0, QStringLiteral("ENCO_REPNIIF"),
                    i % 10 == 0 ? QStringLiteral("S") : QStringLiteral("N"));

            ClientDataSet &l = comp.lineas(Libro::Local);
            // Each voucher balances. Every line but the last gets a random amount of whole units
            // (times 100 cents) with a random sign. The last line takes minus the running sum. For
            // example, +300 and -120 leave diferencia 180, so the last value is -180, which
            // becomes a credit of 180.
            const int n = entre(4, 10);
            qint64 diferencia = 0;
            for (int k = 0; k < n; ++k) {
                const Cuenta &cta = cuentas[entre(0, int(cuentas.size()) - 1)];
                qint64 valor = qint64(entre(1, 5000000)) * 100;
                const bool ultima = k == n - 1;
                if (ultima)
                    valor = -diferencia;
                else if (entre(0, 1))
                    valor = -valor;
                diferencia += valor;
                const int f = comp.agregarLinea(Libro::Local);
                l.fijar(f, QStringLiteral("CUEN_COD"), cta.codigo);
                // A positive value goes to debit and a negative one to credit; the other column
                // gets zero.
                l.fijar(f, QStringLiteral("CODE_DEBITO"),
                        QVariant::fromValue(Money::fromCents(std::max<qint64>(valor, 0))));
                l.fijar(f, QStringLiteral("CODE_CREDITO"),
                        QVariant::fromValue(Money::fromCents(std::max<qint64>(-valor, 0))));
                l.fijar(f, QStringLiteral("CODE_CONCEPTO"), QStringLiteral("Línea %1").arg(k + 1));
                if (cta.tercero)
                    l.fijar(f, QStringLiteral("TERC_NIT"), nits[entre(0, int(nits.size()) - 1)]);
                if (cta.centro) {
                    const auto &cc = centros[entre(0, int(centros.size()) - 1)];
                    l.fijar(f, QStringLiteral("PROY_COD"), cc.first);
                    l.fijar(f, QStringLiteral("CENT_COD"), cc.second);
                }
                // Article codes run from ART-001 to ART-200.
                if (cta.articulo)
                    l.fijar(f, QStringLiteral("ARTI_COD"),
                            QStringLiteral("ART-%1").arg(entre(1, 200), 3, 10, QChar(u'0')));
            }
            m.lineas += n;
            if (!comp.guardar())
                throw std::runtime_error("comprobante " + std::to_string(i) +
                                         " rechazado: " + fallo.toStdString());
            // Reports progress every tenth of the count. The std::max keeps the divisor at least
            // 1, so with 5 vouchers it reports after each one instead of taking a modulo by zero.
            if ((i + 1) % (std::max(cantidad / 10, 1)) == 0)
                std::fprintf(stderr, "  %d comprobantes, %.0f por segundo\n", i + 1,
                             (i + 1) / (carga.nsecsElapsed() / 1e9));
        }
        m.cargaSeg = carga.nsecsElapsed() / 1e9;

        // The two codes are bound as :c. SALDO_CUENTA_MES runs 200 times each because those reads
        // are short; the reads over all accounts or all lines run 3 times.
        const QVariantMap auxiliar{{QStringLiteral("c"), QStringLiteral("11050501")}};
        const QVariantMap clase{{QStringLiteral("c"), QStringLiteral("1")}};
        m.unaCuentaMs = tiempo(db, kUnaCuenta, auxiliar, 200);
        m.resumenMs = tiempo(db, kUnaCuenta, clase, 200);
        m.todasMs = tiempo(db, kTodas, {}, 3);
        m.desdeLineasMs = tiempo(db, kDesdeLineas, clase, 3);

        // The totals are read before and after the check, inside its own committed transaction.
        // `coincide` is true only when the check leaves every book's sums unchanged.
        const QString antes = totales(db);
        QElapsedTimer chequeo;
        chequeo.start();
        {
            Db::Transaction tx(db);
            c.procedimiento(
                QStringLiteral("CHEQUEO_SALDOS_CONTA"),
                {QStringLiteral("20000101"), QStringLiteral("0"), QStringLiteral("99999999")});
            tx.commit();
        }
        m.chequeoSeg = chequeo.nsecsElapsed() / 1e9;
        m.coincide = antes == totales(db);
    }
    // Called after the block closes, so no handle to the connection remains.
    Db::remove(conexion);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> cantidades;
    bool forzadas = false;
    for (int i = 1; i < argc; ++i) {
        // The flag may appear anywhere among the counts.
        if (qstrcmp(argv[i], "--escrituras-forzadas") == 0) {
            forzadas = true;
            continue;
        }
        bool ok = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        // A non-numeric, zero or negative count prints the usage and exits with code 2 before any
        // company is created.
        if (!ok || n <= 0) {
            std::fprintf(stderr, "uso: %s [--escrituras-forzadas] [cantidad de comprobantes ...]\n",
                         argv[0]);
            return 2;
        }
        cantidades << n;
    }
    if (cantidades.isEmpty())
        cantidades = {10000, 100000};

    QList<Medida> medidas;
    // Each count gets its own fresh company. The first failure exits with code 1 and prints no
    // table.
    try {
        for (int n : cantidades) {
            medidas << medir(n, forzadas);
            const Medida &m = medidas.last();
            std::fprintf(stderr, "%d comprobantes listos\n", m.comprobantes);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }

    // Progress goes to stderr, so stdout holds only the table.
    std::printf("%12s %10s %10s %14s %14s %14s %14s %16s %12s %9s\n", "comprobantes", "lineas",
                "carga s", "comprob./s", "1 cuenta ms", "clase 1 ms", "todas ms", "desde lineas ms",
                "chequeo s", "coincide");
    for (const Medida &m : medidas)
        std::printf("%12d %10lld %10.1f %14.1f %14.3f %14.3f %14.1f %16.1f %12.2f %9s\n",
                    m.comprobantes, static_cast<long long>(m.lineas), m.cargaSeg,
                    m.comprobantes / m.cargaSeg, m.unaCuentaMs, m.resumenMs, m.todasMs,
                    m.desdeLineasMs, m.chequeoSeg, m.coincide ? "si" : "NO");
    return 0;
}
