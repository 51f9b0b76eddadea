#pragma once

#include "reports/motor/documento.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

// Writes the pages of a document to each output. Every writer throws
// std::runtime_error when its file cannot be written.
namespace salidas {

// Draws one page on a painter whose device has `dpi` dots per inch, with the
// sheet's top-left corner at the painter's origin.
void pintar_pagina(QPainter &p, const Pagina &pagina, double dpi);
// The area a text covers once printed (mm): its visible part, aligned in its box.
QRectF caja_texto(const Elemento &e);
// One page as a picture (white sheet) at the given resolution.
QImage imagen_pagina(const DocumentoReporte &doc, int pagina, double dpi);

void escribir_pdf(const DocumentoReporte &doc, const QString &ruta);
void escribir_html(const DocumentoReporte &doc, const QString &ruta);
void escribir_rtf(const DocumentoReporte &doc, const QString &ruta);
void escribir_texto(const DocumentoReporte &doc, const QString &ruta);
QString html(const DocumentoReporte &doc);
QByteArray rtf(const DocumentoReporte &doc);
QString texto(const DocumentoReporte &doc);

// Paints every page on a printer already set up (name, copies, duplex); the
// page size follows the document.
void imprimir(const DocumentoReporte &doc, QPrinter &impresora);
// The printer's own stream to a file, through the print system.
void escribir_prn(const DocumentoReporte &doc, const QString &impresora, const QString &ruta);

} // namespace salidas
