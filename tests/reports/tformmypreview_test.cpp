/*
 * Tests the preview window TFormMyPreview, shown over a three-page document drawn with Lienzo. The
 * checks cover the navigation buttons and letter keys, the page number box, zoom limits, keyboard
 * scrolling across page boundaries, opening a saved snapshot and closing with Esc. The fixture
 * installs the scripted message service and an error handler that collects exception texts in
 * errores, and TearDown removes both.
 */
#include "data/mensajes.h"
#include "reports/motor/tformmypreview.h"
#include "widgets/aplicacion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each page of the letter-size sheet (in mm) gets a frame and the text "Página n", so pages can be
// told apart.
DocumentoReporte documento(int paginas)
{
    Lienzo l(QSizeF(215.9, 279.4), QStringLiteral("Prueba"));
    for (int p = 1; p <= paginas; ++p) {
        l.nueva_pagina();
        l.texto(20, 20, QStringLiteral("Página %1").arg(p));
        l.rectangulo(10, 10, 205, 269);
    }
    return l.tomar();
}

// Delivers a key press directly to the widget and synchronously, without needing focus or an event
// loop.
void tecla(QWidget *w, int key, const QString &texto = {},
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(w, &e);
}

class VistaPrevia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Mensajes::instalar(&mensajes);
        // Records what() instead of letting the error escape, so a test can count and read
        // reported errors.
        Aplicacion::setManejador([this](const std::exception &e) { errores << e.what(); });
        v.setDocumento(documento(3));
        v.resize(700, 500);
        // Called after the document and window size are set.
        v.InitPreview();
        v.show();
    }
    void TearDown() override
    {
        Aplicacion::setManejador(nullptr);
        Mensajes::instalar(nullptr);
    }
    int pagina() const { return v.RvRenderPreview1->pagina(); }

    MensajesGuion mensajes;
    QStringList errores;
    TFormMyPreview v;
};

TEST_F(VistaPrevia, BotonesYTeclasDePagina)
{
    EXPECT_EQ(v.Label1->text(), QStringLiteral("de 3"));
    EXPECT_EQ(v.lblPageNo->text(), QStringLiteral("1"));
    v.SpeedButton4->click();
    EXPECT_EQ(pagina(), 3);
    EXPECT_EQ(v.lblPageNo->text(), QStringLiteral("3"));
    // "n" on the last page does nothing; the button goes round to the first.
    tecla(v.lblPageNo, Qt::Key_N, QStringLiteral("n"));
    EXPECT_EQ(pagina(), 3);
    v.SpeedButton3->click();
    EXPECT_EQ(pagina(), 1);
    tecla(v.lblPageNo, Qt::Key_P, QStringLiteral("p"));
    EXPECT_EQ(pagina(), 1);
    v.SpeedButton2->click();
    EXPECT_EQ(pagina(), 3);
    v.SpeedButton1->click();
    // The uppercase letter works too.
    tecla(v.lblPageNo, Qt::Key_N, QStringLiteral("N"));
    EXPECT_EQ(pagina(), 2);
    // Keys typed in the zoom box still reach the window: "e" moves to page 3.
    tecla(v.DBNumberEditEh1, Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(pagina(), 3);
    // The keys went to the window, not into the page box.
    EXPECT_EQ(v.lblPageNo->text(), QStringLiteral("3"));
}

TEST_F(VistaPrevia, CajaDePagina)
{
    v.lblPageNo->setFocus();
    v.lblPageNo->selectAll();
    // With the text selected, the letter is dropped and the digit replaces the selection.
    tecla(v.lblPageNo, Qt::Key_Q, QStringLiteral("q")); // discarded
    tecla(v.lblPageNo, Qt::Key_2, QStringLiteral("2")); // goes on
    EXPECT_EQ(v.lblPageNo->text(), QStringLiteral("2"));
    emit v.lblPageNo->editingFinished();
    EXPECT_EQ(pagina(), 2);

    // A number past the end clamps to the last page.
    v.lblPageNo->setText(QStringLiteral("99"));
    emit v.lblPageNo->editingFinished();
    EXPECT_EQ(pagina(), 3);

    // Text that is not a number leaves the page alone, produces exactly one error quoting the
    // text, and keeps the window open.
    v.lblPageNo->setText(QStringLiteral("dos"));
    emit v.lblPageNo->editingFinished();
    EXPECT_EQ(pagina(), 3);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].contains(QStringLiteral("'dos'")));
    EXPECT_TRUE(v.isVisible());
}

TEST_F(VistaPrevia, Zoom)
{
    EXPECT_EQ(v.RvRenderPreview1->zoom(), 100);
    // Zoom moves in steps of 10, stops at 10, and the spin box and the preview stay in sync both
    // ways.
    v.SpeedButton8->click();
    EXPECT_EQ(v.RvRenderPreview1->zoom(), 110);
    EXPECT_EQ(v.DBNumberEditEh1->value(), 110);
    v.DBNumberEditEh1->setValue(20);
    EXPECT_EQ(v.RvRenderPreview1->zoom(), 20);
    v.SpeedButton9->click();
    EXPECT_EQ(v.RvRenderPreview1->zoom(), 10);
    v.SpeedButton9->click();
    EXPECT_EQ(v.RvRenderPreview1->zoom(), 10);
    EXPECT_EQ(v.DBNumberEditEh1->value(), 10);
}

TEST_F(VistaPrevia, AvanceDePaginaConElTeclado)
{
    QScrollBar *vb = v.ScrollBox1->verticalScrollBar();
    // At 100% in a 700x500 window the page must scroll, otherwise the checks below show nothing.
    ASSERT_GT(vb->maximum(), 0); // the page is taller than the window
    // PageDown first scrolls within the page. Only from the bottom does it turn to the next page,
    // shown from the top, and Up at the top goes back to the previous page's bottom.
    tecla(v.lblPageNo, Qt::Key_PageDown);
    EXPECT_GT(vb->value(), 0);
    EXPECT_EQ(pagina(), 1);
    tecla(v.lblPageNo, Qt::Key_End);
    EXPECT_EQ(vb->value(), vb->maximum());
    tecla(v.lblPageNo, Qt::Key_PageDown);
    EXPECT_EQ(pagina(), 2);
    EXPECT_EQ(vb->value(), 0);
    tecla(v.lblPageNo, Qt::Key_Up);
    EXPECT_EQ(pagina(), 1);
    EXPECT_EQ(vb->value(), vb->maximum());
    tecla(v.lblPageNo, Qt::Key_Home);
    EXPECT_EQ(vb->value(), 0);
}

TEST_F(VistaPrevia, EscCierraYSeAbreUnaVistaGuardada)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("balance.ndr"));
    // The scripted reply to the file question makes SpeedButton6 open this five-page snapshot.
    documento(5).guardar_instantanea(ruta);
    mensajes.responderArchivo(ruta);
    v.SpeedButton6->click();
    EXPECT_EQ(v.Label1->text(), QStringLiteral("de 5"));
    EXPECT_TRUE(v.windowTitle().endsWith(QStringLiteral(" - [ balance.ndr ]")));
    EXPECT_EQ(v.documento().textos(4), QStringList{QStringLiteral("Página 5")});

    tecla(v.lblPageNo, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

} // namespace
