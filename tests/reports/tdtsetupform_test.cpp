/*
 * Tests the print setup dialog TdtSetupForm, which is built over a SistemaReporte. The checks
 * cover the static completion of the output file name, which controls each destination and printer
 * list enables, how OK writes the choice back into the SistemaReporte, and how Cancel leaves it as
 * it was. The fixture swaps the global SistemaReporte::proveedor_impresoras for a fixed list and
 * puts the previous provider back in TearDown, so no test leaks its printers into another.
 */
#include "reports/motor/tdtsetupform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Destino = SistemaReporte::Destino;
using Renderizador = SistemaReporte::Renderizador;

TEST(ArchivoDeSalida, SeCompletaConLaExtensionDelFormatoSoloSinPunto)
{
    // Each case is an input name, a format and the expected name. The extension is added only when
    // the trimmed name has no dot anywhere, so a dot in a folder name ("datos.2014") also stops
    // it. An existing extension is kept even when the format differs.
    const char *const casos[][3] = {
        {"informe", "Adobe Acrobat (PDF)", "informe.pdf"},
        {"c:\\datos.2014\\informe", "Adobe Acrobat (PDF)", "c:\\datos.2014\\informe"},
        {"informe.txt", "Rave Snapshot File (NDR)", "informe.txt"},
        {"informe", "Web Page (HTML)", "informe.html"},
        {"informe", "Rich Text Format (RTF)", "informe.rtf"},
        {"  informe  ", "Plain Text (TXT)", "informe.txt"},
        {"informe", "Rave Snapshot File (NDR)", "informe.ndr"},
        {"informe", "Native Printer Output (PRN)", "informe.prn"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TdtSetupForm::completar_nombre(QString::fromUtf8(c[0]), QString::fromUtf8(c[1])),
                  QString::fromUtf8(c[2]))
            << c[0] << " / " << c[1];
}

class DialogoImpresion : public ::testing::Test
{
protected:
    // Restores the provider saved when the fixture was constructed.
    void TearDown() override { SistemaReporte::proveedor_impresoras = m_original; }
    static void impresoras(QList<SistemaReporte::Impresora> lista)
    {
        // The lambda captures the list by value, so it stays valid after this call returns.
        SistemaReporte::proveedor_impresoras = [lista] { return lista; };
    }

private:
    // Captured at construction, before any test body replaces the provider.
    std::function<QList<SistemaReporte::Impresora>()> m_original =
        SistemaReporte::proveedor_impresoras;
};

TEST_F(DialogoImpresion, SinImpresorasSoloQuedaLaVistaPreliminar)
{
    // With no printers, printer and file output are disabled and preview is checked, even though
    // the default destination asks for the printer.
    impresoras({});
    SistemaReporte s;
    s.destino_defecto = Destino::Impresora;
    s.titulo_configuracion = QStringLiteral("Opciones");
    TdtSetupForm d(s);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opciones"));
    EXPECT_EQ(d.PrinterLabel->text(), QStringLiteral("No hay impresoras instaladas!"));
    EXPECT_FALSE(d.PrinterRB->isEnabled());
    EXPECT_FALSE(d.FileRB->isEnabled());
    EXPECT_TRUE(d.PreviewRB->isChecked());
    // All print-only controls follow the disabled printer destination.
    for (QWidget *w : {static_cast<QWidget *>(d.CopiesED), static_cast<QWidget *>(d.CollateCK),
                       static_cast<QWidget *>(d.DuplexCK), static_cast<QWidget *>(d.SetupBB)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // Without the preview permission nothing at all can be chosen.
    SistemaReporte sinVista;
    sinVista.permitir_vista = false;
    // With preview also forbidden, no destination is left enabled or checked.
    TdtSetupForm d2(sinVista);
    EXPECT_FALSE(d2.PreviewRB->isEnabled());
    EXPECT_FALSE(d2.PreviewRB->isChecked());
}

TEST_F(DialogoImpresion, DestinosYOpcionesSegunLaEleccion)
{
    // The second printer has an empty port, which changes how its label reads.
    impresoras({{QStringLiteral("Laser"), QStringLiteral("USB001")},
                {QStringLiteral("Matriz"), QString()}});
    SistemaReporte s;
    s.destino_defecto = Destino::Impresora;
    s.copias = 3;
    TdtSetupForm d(s);
    // A printer with a port is shown as "<name> en <port>".
    EXPECT_EQ(d.PrinterLabel->text(), QStringLiteral("Laser en USB001"));
    EXPECT_TRUE(d.PrinterRB->isChecked());
    EXPECT_EQ(d.CopiesED->text(), QStringLiteral("3"));
    EXPECT_FALSE(d.editFileName->isEnabled());
    EXPECT_FALSE(d.FileNameSB->isEnabled());

    QStringList formatos;
    for (int i = 0; i < d.cboxFormat->count(); ++i)
        formatos << d.cboxFormat->itemText(i);
    // With the default renderers every format is listed, NDR first, and the first entry is
    // selected.
    EXPECT_EQ(
        formatos,
        (QStringList{QStringLiteral("Rave Snapshot File (NDR)"),
                     QStringLiteral("Native Printer Output (PRN)"),
                     QStringLiteral("Plain Text (TXT)"), QStringLiteral("Rich Text Format (RTF)"),
                     QStringLiteral("Adobe Acrobat (PDF)"), QStringLiteral("Web Page (HTML)")}));
    EXPECT_EQ(d.cboxFormat->currentIndex(), 0);

    // Leaving the printer disables copies, collate and duplex, and choosing the printer again
    // enables them.
    d.PreviewRB->click();
    EXPECT_FALSE(d.CopiesED->isEnabled());
    EXPECT_FALSE(d.CollateCK->isEnabled());
    EXPECT_FALSE(d.DuplexCK->isEnabled());
    d.PrinterRB->click();
    EXPECT_TRUE(d.CopiesED->isEnabled());
    EXPECT_TRUE(d.CollateCK->isEnabled());
    EXPECT_TRUE(d.DuplexCK->isEnabled());

    d.FileRB->click();
    EXPECT_TRUE(d.editFileName->isEnabled());
    EXPECT_TRUE(d.cboxFormat->isEnabled());
    EXPECT_FALSE(d.SetupBB->isEnabled());
    // OK stays disabled until the file name has non-blank text.
    EXPECT_FALSE(d.bbtnOK->isEnabled()); // no file name yet
    d.editFileName->setText(QStringLiteral("   "));
    EXPECT_FALSE(d.bbtnOK->isEnabled());
    d.editFileName->setText(QStringLiteral("balance"));
    EXPECT_TRUE(d.bbtnOK->isEnabled());

    // The matrix printer has no port: its name alone.
    s.impresora_actual = 1;
    TdtSetupForm d2(s);
    EXPECT_EQ(d2.PrinterLabel->text(), QStringLiteral("Matriz"));
}

TEST_F(DialogoImpresion, OkAplicaLaEleccionYCancelarNoToca)
{
    impresoras({{QStringLiteral("Laser"), QString()}});
    SistemaReporte s;
    s.renderizadores = {Renderizador::Texto, Renderizador::Rtf, Renderizador::Pdf};
    {
        TdtSetupForm d(s);
        // The three renderers plus NDR and PRN make five entries.
        EXPECT_EQ(d.cboxFormat->count(), 5); // the catalog menu offers three renderers
        d.FileRB->click();
        d.editFileName->setText(QStringLiteral(" /tmp/balance "));
        d.cboxFormat->setCurrentIndex(
            d.cboxFormat->findText(QStringLiteral("Adobe Acrobat (PDF)")));
        // Because the empty text is not a whole number, copias keeps the value already in s, which
        // the check below shows is 1.
        d.CopiesED->setText(QString()); // not a whole number: copies stay
        d.CollateCK->setChecked(true);
        d.DuplexCK->setChecked(true);
        d.bbtnOK->click();
        // The dialog is destroyed at the end of this block, so the checks below see what OK wrote
        // into s.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.destino, Destino::Archivo);
    // The surrounding spaces are trimmed, then ".pdf" is appended because the name has no dot.
    EXPECT_EQ(s.archivo_salida, QStringLiteral("/tmp/balance.pdf"));
    EXPECT_EQ(s.renderizador, Renderizador::Pdf);
    EXPECT_FALSE(s.salida_nativa);
    EXPECT_EQ(s.copias, 1);
    EXPECT_TRUE(s.intercalar);
    // Ticking duplex with no two-sided mode chosen yet gives LadoLargo.
    EXPECT_EQ(s.duplex, SistemaReporte::Duplex::LadoLargo);

    // A two-sided mode already chosen is kept; the printer's stream is native.
    s.duplex = SistemaReporte::Duplex::LadoCorto;
    {
        TdtSetupForm d(s);
        d.FileRB->click();
        d.editFileName->setText(QStringLiteral("salida"));
        // Index 1 is PRN, which writes the printer's own stream: no renderer, and salida_nativa is
        // set.
        d.cboxFormat->setCurrentIndex(1);
        d.CopiesED->setText(QStringLiteral("2"));
        d.bbtnOK->click();
    }
    EXPECT_EQ(s.archivo_salida, QStringLiteral("salida.prn"));
    EXPECT_TRUE(s.salida_nativa);
    EXPECT_EQ(s.renderizador, Renderizador::Ninguno);
    EXPECT_EQ(s.copias, 2);
    EXPECT_EQ(s.duplex, SistemaReporte::Duplex::LadoCorto);

    // Cancel: nothing generated, nothing changed.
    const SistemaReporte antes = s;
    // ejecutar_modal is a replaceable static hook. Here it clicks printer and then BitBtn1 in
    // place of a user, and the original is put back afterwards.
    auto original = TdtSetupForm::ejecutar_modal;
    TdtSetupForm::ejecutar_modal = [](TdtSetupForm &d) {
        d.PrinterRB->click();
        d.BitBtn1->click();
        return d.result();
    };
    bool generado = false;
    // ejecutar returns false and never calls the generator, and the printer click made before
    // cancelling leaves destino untouched.
    EXPECT_FALSE(s.ejecutar([&] {
        generado = true;
        return DocumentoReporte{};
    }));
    TdtSetupForm::ejecutar_modal = original;
    EXPECT_FALSE(generado);
    EXPECT_TRUE(s.abortado);
    EXPECT_EQ(s.destino, antes.destino);
    EXPECT_EQ(s.archivo_salida, antes.archivo_salida);
}

} // namespace
