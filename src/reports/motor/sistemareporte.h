#pragma once

#include "reports/motor/documento.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

// What a report run is set to: where the output goes (printer, preview, file),
// the file and its format, copies, collation and duplex, and the captions of its
// dialogs. Each report window keeps one; the print-setup dialog edits it and
// `ejecutar` produces the output.
class SistemaReporte
{
public:
    enum class Destino
    {
        Impresora,
        Vista,
        Archivo
    };
    // The file formats besides the page snapshot and the printer's own stream.
    enum class Renderizador
    {
        Ninguno,
        Texto,
        Rtf,
        Pdf,
        Html
    };
    enum class Duplex
    {
        Simple,
        LadoLargo,
        LadoCorto
    };

    struct Impresora
    {
        QString nombre;
        QString puerto;
    };

    SistemaReporte();

    // Permissions of the set-up dialog: a permission that is off disables its control.
    bool permitir_copias = true;
    bool permitir_intercalar = true;
    bool permitir_duplex = true;
    bool permitir_vista = true;
    bool permitir_impresora = true;
    bool permitir_archivo = true;
    bool permitir_configurar = true;
    // Mass printing switches the dialog off so every voucher goes to the printer.
    bool mostrar_configuracion = true;

    Destino destino_defecto = Destino::Vista;
    Destino destino = Destino::Vista;
    QString archivo_salida;
    bool salida_nativa = false;
    Renderizador renderizador = Renderizador::Ninguno;
    int copias = 1;
    bool intercalar = false;
    Duplex duplex = Duplex::Simple;
    bool abortado = false;

    QString titulo_configuracion = QStringLiteral("Output Options");
    QString titulo_vista = QStringLiteral("Report Preview");
    bool vista_maximizada = false;
    // The formats the window offers, in this order, besides the snapshot and PRN.
    QList<Renderizador> renderizadores{Renderizador::Texto, Renderizador::Rtf, Renderizador::Pdf,
                                       Renderizador::Html};

    // The printers of the system and the current one (-1: none).
    QList<Impresora> impresoras;
    int impresora_actual = -1;
    bool hay_impresora() const;
    QString nombre_impresora() const;
    // The paper of the current printer in mm (letter when there is none).
    QSizeF tamano_papel() const;

    // Where the printers come from: the print system in a real run; tests put a
    // list of their own (an empty one is a computer without printers).
    static std::function<QList<Impresora>()> proveedor_impresoras;
    static QString impresora_por_defecto();

    // A renderer's display name and file pattern ("Adobe Acrobat (PDF)", "*.pdf").
    static QString nombre_renderizador(Renderizador r);
    static QString patron_renderizador(Renderizador r);

    // One run: the set-up dialog (when shown) and, unless it was cancelled, the
    // pages made by `generar` sent to the chosen destination. Answers false when
    // the run was cancelled. `padre` owns the preview window.
    bool ejecutar(const std::function<DocumentoReporte()> &generar, QWidget *padre = nullptr);
    // Sends finished pages to the destination chosen.
    void enviar(const DocumentoReporte &doc, QWidget *padre = nullptr);
};
