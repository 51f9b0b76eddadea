// Dataset set-up, error handling and the status line of the main data module.
#include "data/comando.h"
#include "data/conversion.h"
#include "data/datosprincipal.h"
#include "data/db.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/traduccionerrores.h"

#include <QDateTime>
#include <QFile>

namespace {

// A database error reports its driver text; any other error reports what() read as UTF-8.
QString textoDe(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DbError *>(&e))
        return db->driverText();
    return QString::fromUtf8(e.what());
}

// Tenths of a second a warning stays, as configured.
int duracionAdvertencia(Tfdm &dm)
{
    // Callers multiply the result by 100 to get milliseconds, so 30 tenths becomes 3000 ms.
    return entero_estricto(dm.configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                            QStringLiteral("DURACION DE LAS ADVERTENCIAS")));
}

} // namespace

void Tfdm::ConfigurarProviders(QObject *owner)
{
    // A null owner leaves everything unconfigured.
    if (!owner)
        return;
    // findChildren searches recursively, so datasets nested inside child objects are hooked too.
    for (ClientDataSet *ds : owner->findChildren<ClientDataSet *>()) {
        // The fetch size is the one in force now: windows opened after the login
        // take the configured value, the data modules created before keep 1000.
        ds->setPacketRecords(registros_por_paquete);
        // These hooks capture this, so they must not run after this Tfdm is destroyed.
        ds->antesDeTraer = [this](ClientDataSet &) { mostrar_mensaje(); };
        ds->despuesDeTraer = [this](ClientDataSet &) { quitar_mensaje(); };
        // Any exception thrown while handling the error goes to ENoManejada instead of leaving the
        // dataset's callback.
        ds->alFallar = [this](ClientDataSet &d, const DbError &e) {
            try {
                ManejarError(&d, &d, e);
            } catch (const std::exception &otro) {
                ENoManejada(otro);
            }
        };
    }
}

void Tfdm::registrar_error(const QString &mensaje)
{
    try {
        const QString carpeta = DatosPrincipal::diraplicacion(false);
        // With no folder, or a file that cannot be opened, nothing is logged and nothing is
        // reported.
        if (carpeta.isEmpty())
            return;
        QFile f(carpeta + QStringLiteral("/ERRORES.TXT"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QDateTime ahora = QDateTime::currentDateTime();
        // Each line holds date, time, user code and message, joined by commas.
        const QString linea = fecha_texto(ahora.date()) + u',' +
                              ahora.time().toString(QStringLiteral("HH:mm:ss")) + u',' +
                              codigo_usuario + u',' + mensaje + u'\n';
        f.write(linea.toLatin1());
    } catch (...) {
        // The log is a help, never a new failure.
    }
}

void Tfdm::ManejarError(ClientDataSet *sender, ClientDataSet *dataset, const std::exception &e)
{
    const QString m = textoDe(e);
    registrar_error(m);
    linea_estado->setTexto(m);

    TraduccionErrores::Contexto c;
    c.deBaseDatos = dynamic_cast<const DbError *>(&e) != nullptr;
    // With no dataset, as in ENoManejada, only the log, the status line and the translated message
    // remain.
    if (dataset) {
        // A sender means the failure came while applying changes; without one it came from the
        // dataset itself, which also shows a red warning.
        c.origen =
            sender ? TraduccionErrores::Origen::Aplicar : TraduccionErrores::Origen::Conjunto;
        c.tabla = dataset->tabla();
        // The captions are fetched through nombre_campo only if traducir calls these functions.
        c.camposFaltantes = [this, dataset](const QString &columna) {
            QStringList nombres;
            for (const QString &campo : dataset->camposObligatoriosVacios(columna))
                nombres << nombre_campo(campo);
            return nombres;
        };
        c.camposLlave = [this, dataset] {
            QStringList nombres;
            for (const QString &campo : dataset->camposLlave())
                nombres << nombre_campo(campo);
            return nombres;
        };
        if (!sender)
            mostrar_advertencia(dataset->objectName() + QStringLiteral(": ") + m);
    }
    const QString mensaje = TraduccionErrores::traducir(m, c);
    // The beep always comes before the translated error is shown.
    Mensajes::actual().beep();
    mostrar_error(mensaje);
}

void Tfdm::ManejarClientError(ClientDataSet *dataset, const std::exception &e)
{
    // A client error has no sender, so it takes the dataset path and also raises the red warning.
    ManejarError(nullptr, dataset, e);
}

void Tfdm::ENoManejada(const std::exception &e)
{
    try {
        ManejarError(nullptr, nullptr, e);
    } catch (const std::exception &otro) {
        // Handling must never end the program: show the second failure plainly.
        mostrar_error(QStringLiteral("Se presento el siguiente error: ") + textoDe(otro));
    }
}

void Tfdm::mostrar_advertencia(const QString &texto)
{
    Mensajes::actual().beep();
    // The duration is read before the status line changes.
    const int decimas = duracionAdvertencia(*this);
    linea_estado->setTexto(QStringLiteral("Advertencia: ") + texto);
    linea_estado->setColor(ColorEstado::Rojo);
    linea_estado->iniciarTemporizador(decimas * 100);
}

void Tfdm::mostrar_mensaje()
{
    // The fetching notice only replaces the button-face colour, so a red warning or a yellow alert
    // stays visible during fetches.
    if (linea_estado->color() != ColorEstado::CaraBoton)
        return;
    linea_estado->setTexto(QStringLiteral("Solicitando información. Espere un momento..."));
    linea_estado->setColor(ColorEstado::Azul);
    linea_estado->repintar();
}

void Tfdm::quitar_mensaje()
{
    // Only the blue fetching notice is cleared, and the line turns light blue.
    if (linea_estado->color() != ColorEstado::Azul)
        return;
    linea_estado->setColor(ColorEstado::Celeste);
    linea_estado->setTexto({});
    linea_estado->repintar();
}

void Tfdm::mostrar_alerta(const QString &texto)
{
    Mensajes::actual().beep();
    // The beep sounds even when the alert is not shown; the alert appears only on the light-blue
    // idle line.
    if (linea_estado->color() != ColorEstado::Celeste)
        return;
    const int decimas = duracionAdvertencia(*this);
    linea_estado->setTexto(QStringLiteral("RECORDAR: ") + texto);
    linea_estado->setColor(ColorEstado::Amarillo);
    linea_estado->iniciarTemporizador(decimas * 100);
}
