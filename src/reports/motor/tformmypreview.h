#pragma once

#include "reports/motor/documento.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QWidget;

// The preview control: one page of a document at a zoom, on a grey desk with a
// margin of 5 percent and a shadow of 2 pixels. "Next" from the last page goes to
// the first and "previous" from the first to the last when there are two or more
// pages; a typed page is kept between 1 and the page count, the zoom between 10
// and 200 percent.
class VistaPaginas : public QWidget
{
    Q_OBJECT
public:
    explicit VistaPaginas(QWidget *parent = nullptr);

    void setDocumento(const DocumentoReporte *doc);
    int pagina() const { return m_pagina; } // 1-based
    int paginas() const;
    int zoom() const { return m_zoom; }

    void ir_a(int pagina);
    void siguiente();
    void anterior();
    void setZoom(int porcentaje);

    QSize sizeHint() const override;

signals:
    void paginaCambiada(int pagina);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double dpi() const;
    QSize tamanoPagina() const;
    int margen() const;

    const DocumentoReporte *m_doc = nullptr;
    int m_pagina = 1;
    int m_zoom = 100;
    QImage m_cache;
    int m_cachePagina = -1;
    int m_cacheZoom = -1;
};

// "Custom Preview Form": the program's own preview of a report, with page
// buttons, a page box, zoom, printing and opening a saved page snapshot. The
// window sees the keys before the focused control.
class TFormMyPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMyPreview(QWidget *owner = nullptr);
    ~TFormMyPreview() override;

    // The report's pages in memory, or the name of a saved snapshot to show.
    void setDocumento(DocumentoReporte doc);
    void setArchivo(const QString &ruta) { m_archivo = ruta; }
    const DocumentoReporte &documento() const { return m_doc; }

    // Loads the pages (from the file when one was given), shows the first and the
    // page count after "de ".
    void InitPreview();
    // Shows a saved snapshot; the caption names its file.
    void OpenPreviewFile(const QString &ruta);

    // How the window is shown modally: exec() in a real run; tests replace it.
    static std::function<int(TFormMyPreview &)> ejecutar_modal;

    QWidget *Panel1 = nullptr;
    QToolButton *SpeedButton6 = nullptr; // open a saved report
    QToolButton *SpeedButton7 = nullptr; // "Imprimir reporte"
    QToolButton *SpeedButton1 = nullptr; // "Primera página"
    QToolButton *SpeedButton2 = nullptr; // "Página anterior"
    QToolButton *SpeedButton3 = nullptr; // "Página siguiente"
    QToolButton *SpeedButton4 = nullptr; // "Ultima página"
    QLineEdit *lblPageNo = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *SpeedButton8 = nullptr; // "Aumentar zoom"
    QToolButton *SpeedButton9 = nullptr; // "Disminuir zoom"
    QSpinBox *DBNumberEditEh1 = nullptr;
    QToolButton *BtnClose = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    VistaPaginas *RvRenderPreview1 = nullptr;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void ShowCurrentPage();
    void mostrarCuenta();
    void lblPageNoExit();
    void zoomMas();
    void zoomMenos();
    void imprimirClick();
    void abrirClick();
    bool teclaAbajo(QKeyEvent *k);
    bool teclaCaracter(QKeyEvent *k);
    void paginaDesdeAbajo(bool anterior);

    DocumentoReporte m_doc;
    QString m_archivo;
};
