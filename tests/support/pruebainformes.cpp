/*
 * Helpers and fixture hooks for tests that print. solapes and guardarPagina inspect a rendered
 * document: one lists overlapping texts and the other saves a page picture. The fixture's SetUp
 * sets the user name and swaps the preview hook so each previewed document lands in vistas.
 * TearDown puts back the dialog, preview and printer hooks saved when the fixture object was
 * built.
 */
#include "support/pruebainformes.h"

#include "data/tfdm.h"
#include "reports/motor/salidas.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

QStringList solapes(const DocumentoReporte &d, int pagina)
{
    QList<const Elemento *> t;
    for (const Elemento &e : d.paginas[pagina].elementos)
        if (e.tipo == Elemento::Tipo::Texto && !e.texto.isEmpty())
            t << &e;
    QStringList r;
    // Each unordered pair of non-empty texts is compared once, and each overlapping pair adds one
    // entry joined by " / ".
    for (int i = 0; i < t.size(); ++i)
        for (int j = i + 1; j < t.size(); ++j) {
            // Both boxes shrink by 0.05 on each side across and by 0.3 on each side down, so texts
            // that only touch along an edge are not reported.
            const QRectF a = salidas::caja_texto(*t[i]).adjusted(0.05, 0.3, -0.05, -0.3);
            const QRectF b = salidas::caja_texto(*t[j]).adjusted(0.05, 0.3, -0.05, -0.3);
            if (a.intersects(b))
                r << t[i]->texto + QStringLiteral(" / ") + t[j]->texto;
        }
    return r;
}

void guardarPagina(const DocumentoReporte &d, int pagina, const QString &carpeta,
                   const QString &nombre)
{
    QDir().mkpath(carpeta);
    salidas::imagen_pagina(d, pagina, 110).save(carpeta + u'/' + nombre);
}

void PruebaConInformes::SetUp()
{
    PruebaConPrincipal::SetUp();
    fdm->nombre_usuario = QStringLiteral("María Fernanda Rojas");
    // The preview window never opens: its document is copied into vistas and 0 is returned as the
    // window's result.
    TFormMyPreview::ejecutar_modal = [this](TFormMyPreview &v) {
        vistas << v.documento();
        return 0;
    };
}

int PruebaConInformes::previsualizar(TdtSetupForm &d)
{
    d.PreviewRB->click();
    d.bbtnOK->click();
    return d.result();
}

void PruebaConInformes::TearDown()
{
    TdtSetupForm::ejecutar_modal = m_dialogo;
    TFormMyPreview::ejecutar_modal = m_vista;
    SistemaReporte::proveedor_impresoras = m_impresoras;
    PruebaConPrincipal::TearDown();
}
