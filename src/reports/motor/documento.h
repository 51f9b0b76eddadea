#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The pages a report or a voucher layout produces, kept as drawing items in
// millimetres from the top-left corner of the sheet. Every output (preview,
// printer, PDF, HTML, RTF, plain text, the page snapshot) is written from these
// same pages, so they never disagree.

struct FuenteTexto
{
    QString familia = QStringLiteral("DejaVu Sans");
    double tamano = 8; // points
    bool negrita = false;
    bool cursiva = false;
    bool operator==(const FuenteTexto &) const = default;
};

enum class Alineacion
{
    Izquierda,
    Derecha,
    Centro
};

struct Elemento
{
    enum class Tipo
    {
        Texto,
        Linea,
        Rectangulo,
        Imagen
    };
    Tipo tipo = Tipo::Texto;
    // Texto: (x, y) is the anchor on the baseline. With `ancho` > 0 the text is
    // aligned inside [x, x + ancho] and cut to it; with 0 it starts at x (left),
    // ends at x (right) or is centred on x.
    // Linea: from (x, y) to (x + ancho, y + alto).
    // Rectangulo, Imagen: the rectangle (x, y, ancho, alto).
    double x = 0;
    double y = 0;
    double ancho = 0;
    double alto = 0;
    QString texto;
    FuenteTexto fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    double grosor = 0.2; // pen of lines and boxes, mm
    QByteArray imagen;   // the picture as stored (BMP, PNG, JPEG)
};

struct Pagina
{
    QList<Elemento> elementos;
};

struct DocumentoReporte
{
    QString titulo;
    QSizeF tamano{215.9, 279.4}; // mm; letter unless the layout says otherwise
    QList<Pagina> paginas;

    int cantidad_paginas() const { return int(paginas.size()); }
    // Every text of a page in drawing order (what tests and the text outputs read).
    QStringList textos(int pagina) const;

    // The page snapshot (".ndr"): our own file of the rendered pages, which the
    // preview opens again later. Throws std::runtime_error when the file cannot
    // be written, or read back as a snapshot.
    QByteArray instantanea() const;
    static DocumentoReporte desde_instantanea(const QByteArray &datos);
    void guardar_instantanea(const QString &ruta) const;
    static DocumentoReporte abrir_instantanea(const QString &ruta);
};

// Draws pages the way a report engine's canvas does: a current font and pen,
// texts at a point, lines, boxes, pictures and a new page. Both the report
// layouts and the voucher print layouts draw through it.
class Lienzo
{
public:
    explicit Lienzo(QSizeF paginaMm, const QString &titulo = {});

    QSizeF tamano() const { return m_doc.tamano; }
    int pagina() const { return int(m_doc.paginas.size()); } // 1-based current page

    void nueva_pagina();
    void fijar_fuente(const FuenteTexto &f) { m_fuente = f; }
    const FuenteTexto &fuente() const { return m_fuente; }
    void fijar_grosor(double mm) { m_grosor = mm; }

    void texto(double x, double y, const QString &t, Alineacion a = Alineacion::Izquierda,
               double ancho = 0);
    void linea(double x1, double y1, double x2, double y2);
    void rectangulo(double x1, double y1, double x2, double y2);
    void imagen(const QRectF &r, const QByteArray &datos);

    DocumentoReporte &documento() { return m_doc; }
    DocumentoReporte tomar() { return std::move(m_doc); }

private:
    Pagina &actual();
    DocumentoReporte m_doc;
    FuenteTexto m_fuente;
    double m_grosor = 0.2;
};
