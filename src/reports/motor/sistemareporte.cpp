/*
 * Holds the settings of one report run and carries the run through them. The constructor fills the
 * printer list from the replaceable provider and points the current printer at the system default.
 * `ejecutar` either shows the set-up dialog, which edits this same object, or picks printer or
 * preview by itself. `enviar` then routes the pages to the preview window, to a printer set from
 * the copies, collation and duplex fields, or to a file writer chosen by the native flag and the
 * renderer. The fields the dialog writes on OK are the ones `enviar` reads afterwards.
 */
#include "reports/motor/sistemareporte.h"

#include "reports/motor/salidas.h"
#include "reports/motor/tdtsetupform.h"
#include "reports/motor/tformmypreview.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

// The default provider lists the print system's queues and uses each printer's location as the
// port shown beside its name.
std::function<QList<SistemaReporte::Impresora>()> SistemaReporte::proveedor_impresoras = [] {
    QList<Impresora> r;
    for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
        r.append({p.printerName(), p.location()});
    return r;
};

QString SistemaReporte::impresora_por_defecto()
{
    return QPrinterInfo::defaultPrinterName();
}

SistemaReporte::SistemaReporte()
{
    // A null provider is treated like an empty list, so `impresora_actual` stays at -1 and
    // `hay_impresora` answers false.
    impresoras = proveedor_impresoras ? proveedor_impresoras() : QList<Impresora>{};
    if (!impresoras.isEmpty()) {
        // Starts at the first printer and moves to the one whose name equals the system default.
        // When none matches, the first stays current. The loop does not stop early, so with
        // duplicate names the last match wins.
        impresora_actual = 0;
        const QString defecto = impresora_por_defecto();
        for (int i = 0; i < impresoras.size(); ++i)
            if (impresoras[i].nombre == defecto)
                impresora_actual = i;
    }
}

bool SistemaReporte::hay_impresora() const
{
    // Every index into `impresoras` goes through this check, so -1 or a stale index past the
    // list's end means no printer.
    return impresora_actual >= 0 && impresora_actual < impresoras.size();
}

QString SistemaReporte::nombre_impresora() const
{
    return hay_impresora() ? impresoras[impresora_actual].nombre : QString();
}

QSizeF SistemaReporte::tamano_papel() const
{
    if (hay_impresora()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(nombre_impresora());
        if (!info.isNull()) {
            const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
            // A default page of 50 mm or less on either side is not used, and the size falls back
            // to letter.
            if (mm.width() > 50 && mm.height() > 50)
                return mm;
        }
    }
    // Letter paper (8.5 × 11 in) in millimetres; also used when there is no printer or its info is
    // null.
    return {215.9, 279.4};
}

QString SistemaReporte::nombre_renderizador(Renderizador r)
{
    switch (r) {
    case Renderizador::Texto:
        return QStringLiteral("Plain Text (TXT)");
    case Renderizador::Rtf:
        return QStringLiteral("Rich Text Format (RTF)");
    case Renderizador::Pdf:
        return QStringLiteral("Adobe Acrobat (PDF)");
    case Renderizador::Html:
        return QStringLiteral("Web Page (HTML)");
    case Renderizador::Ninguno:
        break;
    }
    // `Ninguno` has no display name and answers an empty string, as does `patron_renderizador` for
    // it.
    return {};
}

QString SistemaReporte::patron_renderizador(Renderizador r)
{
    switch (r) {
    case Renderizador::Texto:
        return QStringLiteral("*.txt");
    case Renderizador::Rtf:
        return QStringLiteral("*.rtf");
    case Renderizador::Pdf:
        return QStringLiteral("*.pdf");
    case Renderizador::Html:
        return QStringLiteral("*.html;*.htm");
    case Renderizador::Ninguno:
        break;
    }
    return {};
}

bool SistemaReporte::ejecutar(const std::function<DocumentoReporte()> &generar, QWidget *padre)
{
    abortado = false;
    if (mostrar_configuracion) {
        TdtSetupForm dlg(*this);
        dlg.setWindowTitle(titulo_configuracion);
        // Only an Accepted result continues; Cancel or closing the window marks the run aborted.
        abortado = TdtSetupForm::ejecutar_modal(dlg) != QDialog::Accepted;
    } else {
        // Without the dialog, the destination is the printer when there is one and the preview
        // otherwise. A leftover file name is cleared; the renderer and native flag are only read
        // for file output.
        destino = hay_impresora() ? Destino::Impresora : Destino::Vista;
        archivo_salida.clear();
    }
    if (abortado)
        return false;
    // `generar` is called only after set-up has succeeded, so a cancelled run never builds pages.
    // Exceptions from generating or sending reach the caller.
    enviar(generar(), padre);
    return true;
}

void SistemaReporte::enviar(const DocumentoReporte &doc, QWidget *padre)
{
    switch (destino) {
    case Destino::Vista: {
        TFormMyPreview vista(padre);
        vista.setWindowTitle(titulo_vista);
        if (vista_maximizada)
            vista.setWindowState(vista.windowState() | Qt::WindowMaximized);
        // The preview gets its own copy of the pages, and `InitPreview` must follow so the page
        // view is pointed at them.
        vista.setDocumento(doc);
        vista.InitPreview();
        TFormMyPreview::ejecutar_modal(vista);
        return;
    }
    case Destino::Impresora: {
        QPrinter pr(QPrinter::HighResolution);
        pr.setPrinterName(nombre_impresora());
        // A count below 1 is sent as 1 (e.g. 0 typed in the copies box prints one copy).
        pr.setCopyCount(std::max(1, copias));
        pr.setCollateCopies(intercalar);
        pr.setDuplex(duplex == Duplex::LadoLargo   ? QPrinter::DuplexLongSide
                     : duplex == Duplex::LadoCorto ? QPrinter::DuplexShortSide
                                                   : QPrinter::DuplexNone);
        pr.setDocName(QStringLiteral("Imprimiendo documento"));
        salidas::imprimir(doc, pr);
        return;
    }
    case Destino::Archivo:
        break;
    }
    // Only the `Archivo` destination reaches this point, because the other two cases return.
    if (archivo_salida.isEmpty())
        throw std::runtime_error("No se indicó el archivo de salida");
    // The native printer stream takes precedence over whatever renderer is set.
    if (salida_nativa) {
        salidas::escribir_prn(doc, nombre_impresora(), archivo_salida);
        return;
    }
    switch (renderizador) {
    case Renderizador::Ninguno:
        // With no renderer, file output is the page snapshot.
        doc.guardar_instantanea(archivo_salida);
        break;
    case Renderizador::Texto:
        salidas::escribir_texto(doc, archivo_salida);
        break;
    case Renderizador::Rtf:
        salidas::escribir_rtf(doc, archivo_salida);
        break;
    case Renderizador::Pdf:
        salidas::escribir_pdf(doc, archivo_salida);
        break;
    case Renderizador::Html:
        salidas::escribir_html(doc, archivo_salida);
        break;
    }
}
