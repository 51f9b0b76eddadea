/*
 * Converts drawn pages to and from the compact JSON page snapshot, and implements the Lienzo
 * drawing calls that build those pages. Lienzo keeps one DocumentoReporte. Each drawing call fills
 * an Elemento with the current font or pen and appends it to the last page, creating the first
 * page on demand. The snapshot is a root object holding a format tag, a version, the title, the
 * sheet size and an array of pages, each page an array of element objects built by aJson. Reading
 * checks the tag and the version first, then rebuilds every element through deJson, which throws
 * on an unknown type.
 */
#include "reports/motor/documento.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Reading rejects any document whose "formato" differs from this tag, and any "version" above
// kVersion; equal or lower versions are read with the same field rules.
const QString kFormato = QStringLiteral("conta-paginas");
constexpr int kVersion = 1;

// Maps each element type to the "t" tag that deJson matches back; the trailing empty return is
// reached only by an enum value outside the four cases.
QString nombreTipo(Elemento::Tipo t)
{
    switch (t) {
    case Elemento::Tipo::Texto:
        return QStringLiteral("texto");
    case Elemento::Tipo::Linea:
        return QStringLiteral("linea");
    case Elemento::Tipo::Rectangulo:
        return QStringLiteral("rectangulo");
    case Elemento::Tipo::Imagen:
        return QStringLiteral("imagen");
    }
    return {};
}

// Left alignment is the fallback in both directions: it is written as "izquierda" here, and any
// unrecognized or missing text reads back as Izquierda in alineacionDe.
QString nombreAlineacion(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha:
        return QStringLiteral("derecha");
    case Alineacion::Centro:
        return QStringLiteral("centro");
    case Alineacion::Izquierda:
        break;
    }
    return QStringLiteral("izquierda");
}

Alineacion alineacionDe(const QString &s)
{
    if (s == QLatin1String("derecha"))
        return Alineacion::Derecha;
    if (s == QLatin1String("centro"))
        return Alineacion::Centro;
    return Alineacion::Izquierda;
}

// Geometry is written for every type, and the other keys depend on the type, so a line or box
// never carries font keys and a text never carries "grosor". Bold and italic are written only when
// set, and deJson reads an absent key back as false.
QJsonObject aJson(const Elemento &e)
{
    QJsonObject o{{QStringLiteral("t"), nombreTipo(e.tipo)},
                  {QStringLiteral("x"), e.x},
                  {QStringLiteral("y"), e.y},
                  {QStringLiteral("ancho"), e.ancho},
                  {QStringLiteral("alto"), e.alto}};
    switch (e.tipo) {
    case Elemento::Tipo::Texto:
        o.insert(QStringLiteral("texto"), e.texto);
        o.insert(QStringLiteral("fuente"), e.fuente.familia);
        o.insert(QStringLiteral("tamano"), e.fuente.tamano);
        if (e.fuente.negrita)
            o.insert(QStringLiteral("negrita"), true);
        if (e.fuente.cursiva)
            o.insert(QStringLiteral("cursiva"), true);
        o.insert(QStringLiteral("alineacion"), nombreAlineacion(e.alineacion));
        break;
    case Elemento::Tipo::Imagen:
        // JSON holds no raw bytes, so the image is stored as Base64 text in Latin-1 and deJson
        // decodes it with the same alphabet.
        o.insert(QStringLiteral("imagen"), QString::fromLatin1(e.imagen.toBase64()));
        break;
    case Elemento::Tipo::Linea:
    case Elemento::Tipo::Rectangulo:
        o.insert(QStringLiteral("grosor"), e.grosor);
        break;
    }
    return o;
}

// Every field is read whatever the type. Absent keys give 0, empty text or false, while font
// family, size and pen width keep the Elemento defaults unless their key is present. An object
// without a known "t" throws, which stops the whole snapshot from loading.
Elemento deJson(const QJsonObject &o)
{
    Elemento e;
    const QString t = o.value(QStringLiteral("t")).toString();
    if (t == QLatin1String("texto"))
        e.tipo = Elemento::Tipo::Texto;
    else if (t == QLatin1String("linea"))
        e.tipo = Elemento::Tipo::Linea;
    else if (t == QLatin1String("rectangulo"))
        e.tipo = Elemento::Tipo::Rectangulo;
    else if (t == QLatin1String("imagen"))
        e.tipo = Elemento::Tipo::Imagen;
    else
        throw std::runtime_error("Elemento desconocido en la vista previa: " + t.toStdString());
    e.x = o.value(QStringLiteral("x")).toDouble();
    e.y = o.value(QStringLiteral("y")).toDouble();
    e.ancho = o.value(QStringLiteral("ancho")).toDouble();
    e.alto = o.value(QStringLiteral("alto")).toDouble();
    e.texto = o.value(QStringLiteral("texto")).toString();
    if (o.contains(QStringLiteral("fuente")))
        e.fuente.familia = o.value(QStringLiteral("fuente")).toString();
    if (o.contains(QStringLiteral("tamano")))
        e.fuente.tamano = o.value(QStringLiteral("tamano")).toDouble();
    e.fuente.negrita = o.value(QStringLiteral("negrita")).toBool();
    e.fuente.cursiva = o.value(QStringLiteral("cursiva")).toBool();
    e.alineacion = alineacionDe(o.value(QStringLiteral("alineacion")).toString());
    if (o.contains(QStringLiteral("grosor")))
        e.grosor = o.value(QStringLiteral("grosor")).toDouble();
    // A missing "imagen" key decodes to an empty byte array.
    e.imagen = QByteArray::fromBase64(o.value(QStringLiteral("imagen")).toString().toLatin1());
    return e;
}

} // namespace

// An out-of-range page number, including a negative one, gives an empty list instead of throwing.
QStringList DocumentoReporte::textos(int pagina) const
{
    QStringList r;
    if (pagina < 0 || pagina >= paginas.size())
        return r;
    for (const Elemento &e : paginas[pagina].elementos)
        if (e.tipo == Elemento::Tipo::Texto)
            r << e.texto;
    return r;
}

// Pages are written in order as nested arrays, so page i of the snapshot is paginas[i] again after
// desde_instantanea. Compact output leaves out indentation whitespace.
QByteArray DocumentoReporte::instantanea() const
{
    QJsonArray pags;
    for (const Pagina &p : paginas) {
        QJsonArray elems;
        for (const Elemento &e : p.elementos)
            elems.append(aJson(e));
        pags.append(elems);
    }
    const QJsonObject raiz{
        {QStringLiteral("formato"), kFormato},     {QStringLiteral("version"), kVersion},
        {QStringLiteral("titulo"), titulo},        {QStringLiteral("ancho"), tamano.width()},
        {QStringLiteral("alto"), tamano.height()}, {QStringLiteral("paginas"), pags}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

DocumentoReporte DocumentoReporte::desde_instantanea(const QByteArray &datos)
{
    QJsonParseError err;
    const QJsonDocument d = QJsonDocument::fromJson(datos, &err);
    const QJsonObject raiz = d.object();
    // These cases all give the same message: a parse error, a root that is not an object (object()
    // is then empty), or a missing or different format tag. The version test comes afterwards, so
    // a foreign file is never reported as a newer snapshot.
    if (err.error != QJsonParseError::NoError ||
        raiz.value(QStringLiteral("formato")).toString() != kFormato)
        throw std::runtime_error("El archivo no es una vista previa de reportes");
    // A missing version reads as 0 and passes.
    if (raiz.value(QStringLiteral("version")).toInt() > kVersion)
        throw std::runtime_error("La vista previa fue generada por una versión posterior");
    DocumentoReporte doc;
    doc.titulo = raiz.value(QStringLiteral("titulo")).toString();
    doc.tamano = QSizeF(raiz.value(QStringLiteral("ancho")).toDouble(),
                        raiz.value(QStringLiteral("alto")).toDouble());
    // A page entry that is not an array reads as an empty array and becomes an empty page. An
    // element that is not an object becomes an empty object, which deJson rejects because it has
    // no type.
    for (const QJsonValue &pv : raiz.value(QStringLiteral("paginas")).toArray()) {
        Pagina p;
        for (const QJsonValue &ev : pv.toArray())
            p.elementos.append(deJson(ev.toObject()));
        doc.paginas.append(p);
    }
    return doc;
}

void DocumentoReporte::guardar_instantanea(const QString &ruta) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, write or commit leaves any existing file at ruta as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(instantanea()) < 0 || !f.commit())
        throw std::runtime_error("No se pudo escribir el archivo " + ruta.toStdString());
}

DocumentoReporte DocumentoReporte::abrir_instantanea(const QString &ruta)
{
    QFile f(ruta);
    // Once the file is open, whatever readAll returns goes to desde_instantanea, which throws if
    // the bytes are not a snapshot.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("No se pudo abrir el archivo " + ruta.toStdString());
    return desde_instantanea(f.readAll());
}

// The document starts with no pages; the first drawing call or nueva_pagina creates one.
Lienzo::Lienzo(QSizeF paginaMm, const QString &titulo)
{
    m_doc.tamano = paginaMm;
    m_doc.titulo = titulo;
}

void Lienzo::nueva_pagina()
{
    m_doc.paginas.append(Pagina{});
}

// The first page is created lazily, so a caller can draw without calling nueva_pagina first. Later
// pages start only through nueva_pagina, and all drawing goes to the last page.
Pagina &Lienzo::actual()
{
    if (m_doc.paginas.isEmpty())
        nueva_pagina();
    return m_doc.paginas.last();
}

// The element stores a copy of the current font at the time of the call, so a later fijar_fuente
// does not change texts already drawn.
void Lienzo::texto(double x, double y, const QString &t, Alineacion a, double ancho)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Texto;
    e.x = x;
    e.y = y;
    e.ancho = ancho;
    e.texto = t;
    e.fuente = m_fuente;
    e.alineacion = a;
    actual().elementos.append(e);
}

void Lienzo::linea(double x1, double y1, double x2, double y2)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Linea;
    e.x = x1;
    e.y = y1;
    // The end point is stored as an offset from the start and may be negative: linea(10, 5, 4, 5)
    // stores x 10 and ancho -6.
    e.ancho = x2 - x1;
    e.alto = y2 - y1;
    e.grosor = m_grosor;
    actual().elementos.append(e);
}

void Lienzo::rectangulo(double x1, double y1, double x2, double y2)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Rectangulo;
    // Boxes are normalized to a top-left corner with non-negative size: rectangulo(30, 40, 10, 20)
    // stores x 10, y 20, ancho 20 and alto 20.
    e.x = std::min(x1, x2);
    e.y = std::min(y1, y2);
    e.ancho = std::abs(x2 - x1);
    e.alto = std::abs(y2 - y1);
    e.grosor = m_grosor;
    actual().elementos.append(e);
}

void Lienzo::imagen(const QRectF &r, const QByteArray &datos)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Imagen;
    // normalized() flips a negative width or height the same way rectangulo does, so the stored
    // rectangle has its origin at the top-left.
    const QRectF n = r.normalized();
    e.x = n.x();
    e.y = n.y();
    e.ancho = n.width();
    e.alto = n.height();
    e.imagen = datos;
    actual().elementos.append(e);
}
