// Voucher entry from the keyboard: the line rules alone, then a voucher of 200 lines
// typed into Tfmovimien cell by cell (offscreen), each line posted through its
// checks, the account, third party and centre validated with their names and
// running balances, and saved with F2. Prints microseconds per rule call,
// milliseconds per line posted and milliseconds for the save.
//
//   conta_bench_lineas [--escrituras-forzadas] [lines]        (default: 200)
//
// The company file runs with asynchronous writes (gfix) unless
// --escrituras-forzadas is given, as in conta_bench_comprobantes.
#include "data/db.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmart.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "tools/esquema.h"
#include "vouchers/rules/reglaslinea.h"
#include "vouchers/tfmovimien.h"
#include "widgets/aplicacion.h"
#include "widgets/rejilladatos.h"
#include "widgets/ventanashijas.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// Runs the gfix tool at CONTA_GFIX as SYSDBA with the given options. It throws with its error
// output on a timeout of 60 s or a non-zero exit code.
void gfix(const QString &ruta, const QStringList &opciones)
{
    QProcess p;
    p.start(QStringLiteral(CONTA_GFIX),
            QStringList{ruta, QStringLiteral("-user"), QStringLiteral("SYSDBA")} + opciones);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("gfix: " + p.readAllStandardError().toStdString());
}

// Runs a local event loop until a zero-delay timer fires, so the events and queued work posted
// before the call are handled first.
void procesar()
{
    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// Key events need a target widget, so a missing focus stops the bench instead of losing keys.
QWidget *foco()
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        throw std::runtime_error("ningún campo tiene el foco");
    return f;
}

// A key as the keyboard sends it: pressed on the field holding the focus, released
// on whichever holds it afterwards.
void pulsar(int tecla, const QString &texto = {})
{
    QKeyEvent presion(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(foco(), &presion);
    // The press may move the focus, as Enter does from cell to cell. If no widget holds the focus
    // afterwards, no release is sent.
    if (QWidget *f = QApplication::focusWidget()) {
        QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(f, &suelta);
    }
}

void teclear(const QString &texto)
{
    // Digits map to Key_0 onward, letters to Key_A onward by their upper-case offset, and anything
    // else to Key_Space. The text is always the real character: 'N' sends Key_N with "N", and ' '
    // sends Key_Space with " ".
    for (const QChar c : texto)
        pulsar(c.isDigit()
                   ? Qt::Key_0 + c.digitValue()
                   : (c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_Space),
               QString(c));
}

void enter()
{
    pulsar(Qt::Key_Return);
}

// The rules a line goes through, without the database: microseconds per call.
void reglas()
{
    // Each rule runs a million times. The summed results are printed as "control", so the calls'
    // results are consumed.
    const int veces = 1000000;
    QElapsedTimer t;
    t.start();
    qint64 suma = 0;
    for (int i = 0; i < veces; ++i)
        suma += ReglasLinea::aplicarPorcentaje(Money::fromCents(123456789 + i),
                                               Rate::fromUnits(25000), 2)
                    .cents();
    const double porcentaje = double(t.nsecsElapsed()) / 1e3 / veces;
    // All three flags are set and the line carries a NIT, a project and a centre, so verificar
    // checks a fully filled line. The size of its returned list is added to `suma`.
    BanderasCuentaLinea b;
    b.retencion = QStringLiteral("S");
    b.tercero = QStringLiteral("S");
    b.centro = QStringLiteral("S");
    const DatosLinea l{QStringLiteral("900123456"), QStringLiteral("01"), QStringLiteral("02"),
                       Money::fromCents(100), Rate::fromUnits(10000)};
    t.restart();
    for (int i = 0; i < veces; ++i)
        suma += ReglasLinea::verificar(l, b).size();
    const double verificar = double(t.nsecsElapsed()) / 1e3 / veces;
    std::printf("Reglas: base x porcentaje redondeado %.3f us; controles antes de grabar %.3f us "
                "(control %lld)\n",
                porcentaje, verificar, static_cast<long long>(suma % 7));
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller chose another one, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacion app(argc, argv);
    bool forzadas = false;
    int cantidad = 200;
    // A non-flag argument sets the count, rounded down to an even number and at least 2, because
    // lines are typed in balancing pairs. "7" gives 6; "1" or a non-number gives 2.
    for (const QString &a : QCoreApplication::arguments().mid(1)) {
        if (a == u"--escrituras-forzadas")
            forzadas = true;
        else
            cantidad = std::max(2, a.toInt() / 2 * 2);
    }
    try {
        reglas();

        QTemporaryDir dir;
        OpcionesEsquema o;
        o.esquema = QStringLiteral(CONTA_ESQUEMA);
        o.ubicacion = dir.path();
        o.compania = QStringLiteral("01");
        o.demo = true;
        o.isql = QStringLiteral(CONTA_ISQL);
        std::fprintf(stderr, "Creando la compañía demo en %s...\n", qPrintable(dir.path()));
        const QString error = CreadorEsquema(o).crear();
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        const QString ruta = dir.path() + QStringLiteral("/datos/01/kelvara.fdb");
        if (!forzadas) {
            gfix(ruta, {QStringLiteral("-write"), QStringLiteral("async")});
            gfix(ruta, {QStringLiteral("-buffers"), QStringLiteral("16384")});
        }

        // A MensajesGuion is installed as the message sink. Whatever it records in `mostrados` is
        // printed to stderr after the save.
        MensajesGuion mensajes;
        Mensajes::instalar(&mensajes);
        // The data modules are locals published through the same globals main.cpp uses. They are
        // cleared at the end, before the locals are destroyed.
        Tfdm dm;
        fdm = &dm;
        Aplicacion::setManejador([](const std::exception &e) { fdm->ENoManejada(e); });
        Tfdmcnt cnt;
        fdmcnt = &cnt;
        TfdmArt art;
        fdmArt = &art;
        Tfdmter ter;
        fdmter = &ter;
        dm.conecte_kelvara(ruta, QStringLiteral("SYSDBA"), {});
        dm.cargue_configuracion();
        dm.codigo_usuario = QStringLiteral("CONTADOR");
        cnt.ano_trabajo = QStringLiteral("2026");
        cnt.mes_trabajo = 2;

        QMainWindow principal;
        auto *area = new QMdiArea;
        principal.setCentralWidget(area);
        principal.resize(1280, 800);
        principal.show();
        principal.activateWindow();
        // Key events only reach the form when its window is active.
        if (!QTest::qWaitForWindowActive(&principal))
            throw std::runtime_error("la ventana principal no se activó");

        auto *w = new Tfmovimien;
        VentanasHijas::mostrar(w, area);
        procesar();
        // Type "Nota de contabilidad", day 15, then Enter down to the lines.
        teclear(QStringLiteral("Nota"));
        enter();
        teclear(QStringLiteral("15"));
        // Presses Enter at most 30 times until the focus is inside the lines grid. If it never
        // arrives, the typing goes to whichever field holds the focus.
        for (int i = 0; i < 30 && !w->Lineas->DBGridEh1->isAncestorOf(QApplication::focusWidget());
             ++i)
            enter();
        procesar();

        // Pairs of lines: an expense with its centre, debited, and the bank credited
        // with the same amount; every cell by key, Enter after each one.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < cantidad; ++i) {
            const bool gasto = i % 2 == 0;
            const QString monto = QString::number(100000 + (i / 2) * 1000);
            // Twelve cells per line, in the grid's column order. An empty entry only presses Enter
            // to pass the cell. Even lines carry the amount in the tenth cell and odd lines in the
            // eleventh. Both lines of a pair use the same amount: i = 0 and i = 1 give 100000, i =
            // 2 and i = 3 give 101000.
            const QStringList celdas{gasto ? QStringLiteral("51201001")
                                           : QStringLiteral("11100501"),
                                     {},
                                     gasto ? QStringLiteral("01") : QString(),
                                     gasto ? QStringLiteral("02") : QString(),
                                     QStringLiteral("Linea %1").arg(i + 1),
                                     {},
                                     {},
                                     {},
                                     {},
                                     gasto ? monto : QString(),
                                     gasto ? QString() : monto,
                                     {}};
            for (const QString &c : celdas) {
                if (!c.isEmpty())
                    teclear(c);
                enter();
            }
        }
        procesar();
        const double lineasMs = double(t.nsecsElapsed()) / 1e6;
        // The lines posted are taken as the Local row count less one. The division below is kept
        // at a divisor of at least 1.
        const int posteadas = w->comprobante().lineas(Libro::Local).count() - 1;
        t.restart();
        pulsar(Qt::Key_F2);
        procesar();
        const double grabarMs = double(t.nsecsElapsed()) / 1e6;
        // The save is judged by the rows actually in COMPROBANTE_DETALLE. The program exits with 0
        // only when that count equals the lines typed.
        const int guardadas =
            Db::scalar(dm.Kelvara(), QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_DETALLE"))
                .toInt();
        if (!mensajes.mostrados.isEmpty())
            std::fprintf(stderr, "Mensajes: %s\n",
                         qPrintable(mensajes.textos().join(QStringLiteral(" | "))));
        std::printf("Comprobante de %d líneas tecleadas (%d guardadas): %.2f ms por línea "
                    "(%.0f ms en total); grabar %.1f ms\n",
                    posteadas, guardadas, lineasMs / std::max(posteadas, 1), lineasMs, grabarMs);
        // Child windows close and their events are processed while the data modules are still
        // published. Only then are the globals cleared.
        area->closeAllSubWindows();
        procesar();
        Mensajes::instalar(nullptr);
        fdmter = nullptr;
        fdmArt = nullptr;
        fdmcnt = nullptr;
        fdm = nullptr;
        return guardadas == cantidad ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
}
