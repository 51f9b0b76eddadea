#pragma once

#include "reports/motor/sistemareporte.h"
#include "reports/motor/tdtsetupform.h"
#include "reports/motor/tformmypreview.h"
#include "support/entornoprueba.h"

#include <QStringList>
#include <functional>

// Texts of a page that overlap once printed; an empty list when the page is laid
// out cleanly.
QStringList solapes(const DocumentoReporte &d, int pagina);
// A picture of a printed page in `carpeta`, for a person to look at after a run.
void guardarPagina(const DocumentoReporte &d, int pagina, const QString &carpeta,
                   const QString &nombre);

// PruebaConPrincipal for what prints: the user's name on the pages, and every
// preview kept in `vistas` instead of shown. The print-setup dialog and the
// printer list are the test's to answer; the three hooks come back at the end.
class PruebaConInformes : public PruebaConPrincipal
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The print-setup dialog answered "preview" and OK.
    static int previsualizar(TdtSetupForm &d);

    int dialogos = 0;
    QList<DocumentoReporte> vistas;

private:
    std::function<int(TdtSetupForm &)> m_dialogo = TdtSetupForm::ejecutar_modal;
    std::function<int(TFormMyPreview &)> m_vista = TFormMyPreview::ejecutar_modal;
    std::function<QList<SistemaReporte::Impresora>()> m_impresoras =
        SistemaReporte::proveedor_impresoras;
};
