#include "data/datosprincipal.h"

#include "data/mensajes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

DatosPrincipal *principal = nullptr;

namespace {

// System-wide settings live under the first folder of XDG_CONFIG_DIRS when it is
// set (so a test or the demo can point them elsewhere), else under /etc/xdg.
void fijarRutaSistema()
{
    static const bool hecho = [] {
        const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
        const QString primero = dirs.section(u':', 0, 0);
        if (!primero.isEmpty())
            QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, primero);
        return true;
    }();
    Q_UNUSED(hecho);
}

} // namespace

QString DatosPrincipal::diraplicacion(bool avisar)
{
    fijarRutaSistema();
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Quendal"),
                QStringLiteral("Kelvara2014"));
    const QVariant v = s.value(QStringLiteral("Directorio"));
    if (!v.isValid() || v.toString().isEmpty()) {
        if (avisar)
            mostrar_error(QStringLiteral(
            "No se encontró la Clave HKEY_LOCAL_MACHINE\\Software\\Quendal\\Kelvara2014\\Directorio"));
        return {};
    }
    return v.toString();
}

void DatosPrincipal::fijar_diraplicacion(const QString &carpeta)
{
    fijarRutaSistema();
    QSettings s(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Quendal"),
                QStringLiteral("Kelvara2014"));
    s.setValue(QStringLiteral("Directorio"), carpeta);
    s.sync();
}

QString DatosPrincipal::ubicaciondb() const
{
    if (!ubicacion_bd.isEmpty())
        return ubicacion_bd;
    QFile f(diraplicacion() + QStringLiteral("/conexion.cfg"));
    if (!f.open(QIODevice::ReadOnly)) {
        mostrar_error(QStringLiteral("No se encontró el archivo de conexión con la base de datos."));
        return {};
    }
    // One line; whatever line end it has (or none) is not part of the location.
    QString linea = QString::fromLatin1(f.readAll());
    const qsizetype fin = linea.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (fin >= 0)
        linea.truncate(fin);
    return linea;
}

QString ruta_programa(const QString &relativa)
{
    return DatosPrincipal::diraplicacion() + u'/' + relativa;
}
