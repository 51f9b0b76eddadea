/*
 * Sends every box through one backend that can be swapped. actual returns the installed backend,
 * or else a function-local MensajesGuion. The short forms just pick a Tipo, or ask a question and
 * compare the answer.
 */
#include "data/mensajes.h"

#include <QDebug>

namespace {

Mensajes *g_backend = nullptr;

MensajesGuion &porDefecto()
{
    // Built on first use, so boxes shown before any backend is installed are recorded rather than
    // lost.
    static MensajesGuion guion;
    return guion;
}

} // namespace

Mensajes &Mensajes::actual() { return g_backend ? *g_backend : porDefecto(); }

void Mensajes::instalar(Mensajes *backend) { g_backend = backend; }

void mostrar_error(const QString &texto) { Mensajes::actual().mostrar(Mensajes::Tipo::Error, texto); }

void mostrar_advertencia_caja(const QString &texto)
{
    Mensajes::actual().mostrar(Mensajes::Tipo::Advertencia, texto);
}

void mostrar_informacion(const QString &texto)
{
    Mensajes::actual().mostrar(Mensajes::Tipo::Informacion, texto);
}

bool confirmar(const QString &texto)
{
    // Only an explicit Si counts; No, Cancelar or Aceptar all give false.
    return Mensajes::actual().preguntar(texto, false) == Mensajes::Respuesta::Si;
}

void MensajesGuion::mostrar(Tipo tipo, const QString &texto)
{
    mostrados.append({tipo, texto});
}

Mensajes::Respuesta MensajesGuion::preguntar(const QString &texto, bool)
{
    mostrados.append({Tipo::Pregunta, texto});
    // An empty queue answers Si, so a test that scripts nothing sees every confirmation accepted.
    return respuestas.isEmpty() ? Respuesta::Si : respuestas.takeFirst();
}

QString MensajesGuion::archivoAbrir(const QString &, const QString &)
{
    // An empty queue gives an empty path, which callers read as a cancelled dialog.
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QString MensajesGuion::archivoGuardar(const QString &, const QString &, const QString &)
{
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QStringList MensajesGuion::textos() const
{
    QStringList t;
    for (const auto &m : mostrados)
        t << m.texto;
    return t;
}
