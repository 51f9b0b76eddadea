/*
 * Builds and runs the print-options dialog over a `SistemaReporte` it holds by reference. The
 * constructor lays out and wires the controls, then `FormShow` loads the format list (snapshot,
 * PRN, then the window's renderers), shows the current printer, checks the starting destination
 * and enables controls by the permissions. While the dialog is open, `destinoClick` and
 * `editFileNameChange` keep the option controls and the OK button in step with the destination.
 * Browsing only changes the file box and format, and printer setup only changes the current
 * printer. Everything else is written back only in `bbtnOKClick`, which then accepts the dialog.
 */
#include "reports/motor/tdtsetupform.h"

#include "data/mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

const QString TdtSetupForm::kFormatoNdr = QStringLiteral("Rave Snapshot File (NDR)");
const QString TdtSetupForm::kFormatoPrn = QStringLiteral("Native Printer Output (PRN)");

// Tests can replace this function to drive the controls and return a result without a real modal
// loop.
std::function<int(TdtSetupForm &)> TdtSetupForm::ejecutar_modal = [](TdtSetupForm &d) {
    return d.exec();
};

namespace {

// Format codes held as item data in the combo. The two formats outside `Renderizador` use negative
// codes, so they never collide with enum values cast to int, which start at 0.
constexpr int kNdr = -1;
constexpr int kPrn = -2;

using Renderizador = SistemaReporte::Renderizador;

// The extension a format appends: ".ndr", ".prn", or the renderer's first file
// pattern without its asterisk.
QString extension(int codigo)
{
    if (codigo == kNdr)
        return QStringLiteral(".ndr");
    if (codigo == kPrn)
        return QStringLiteral(".prn");
    // Takes the first pattern only: "*.html;*.htm" becomes "*.html", which gives ".html".
    QString patron = SistemaReporte::patron_renderizador(Renderizador(codigo)).section(u';', 0, 0);
    return patron.startsWith(u'*') ? patron.mid(1) : patron;
}

// Maps a combo's display text back to its code. Unknown text falls back to the snapshot code.
int codigoDe(const QString &formato)
{
    if (formato == TdtSetupForm::kFormatoNdr)
        return kNdr;
    if (formato == TdtSetupForm::kFormatoPrn)
        return kPrn;
    for (Renderizador r :
         {Renderizador::Texto, Renderizador::Rtf, Renderizador::Pdf, Renderizador::Html})
        if (SistemaReporte::nombre_renderizador(r) == formato)
            return int(r);
    return kNdr;
}

// A format as one entry of a file dialog's filter: "Adobe Acrobat (PDF) (*.pdf)".
QString entradaFiltro(const QString &nombre, int codigo)
{
    // Several patterns are separated by spaces inside one filter entry, e.g. "*.html *.htm".
    QString patrones;
    if (codigo == kNdr)
        patrones = QStringLiteral("*.NDR");
    else if (codigo == kPrn)
        patrones = QStringLiteral("*.PRN");
    else
        patrones = SistemaReporte::patron_renderizador(Renderizador(codigo)).replace(u';', u' ');
    return nombre + QStringLiteral(" (") + patrones + u')';
}

} // namespace

QString TdtSetupForm::completar_nombre(const QString &texto, const QString &formato)
{
    QString nombre = texto.trimmed();
    // "informe" with the PDF format becomes "informe.pdf". "c:/a.b/informe" is left unchanged
    // because the folder's dot counts.
    if (!nombre.contains(u'.'))
        nombre += extension(codigoDe(formato));
    return nombre;
}

TdtSetupForm::TdtSetupForm(SistemaReporte &sistema, QWidget *parent) : QDialog(parent), m_s(sistema)
{
    setObjectName(QStringLiteral("dtSetupForm"));
    setWindowTitle(m_s.titulo_configuracion);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    setFont(f);

    auto *raiz = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Impresora seleccionada"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g1 = new QHBoxLayout(GroupBox1);
    PrinterLabel = new QLabel(QStringLiteral("(none)"), GroupBox1);
    PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
    SetupBB = new QPushButton(QStringLiteral("Configurar"), GroupBox1);
    SetupBB->setObjectName(QStringLiteral("SetupBB"));
    g1->addWidget(PrinterLabel, 1);
    g1->addWidget(SetupBB);
    raiz->addWidget(GroupBox1);

    DestGB = new QGroupBox(QStringLiteral("Destino del reporte "), this);
    DestGB->setObjectName(QStringLiteral("DestGB"));
    auto *gd = new QGridLayout(DestGB);
    PrinterRB = new QRadioButton(QStringLiteral("&Impresora"), DestGB);
    PrinterRB->setObjectName(QStringLiteral("PrinterRB"));
    PreviewRB = new QRadioButton(QStringLiteral("&Vista preliminar"), DestGB);
    PreviewRB->setObjectName(QStringLiteral("PreviewRB"));
    FileRB = new QRadioButton(QStringLiteral("&Archivo"), DestGB);
    FileRB->setObjectName(QStringLiteral("FileRB"));
    editFileName = new QLineEdit(DestGB);
    editFileName->setObjectName(QStringLiteral("editFileName"));
    editFileName->setAccessibleName(QStringLiteral("Archivo"));
    FileNameSB = new QToolButton(DestGB);
    FileNameSB->setObjectName(QStringLiteral("FileNameSB"));
    FileNameSB->setText(QStringLiteral("..."));
    FileNameSB->setAccessibleName(QStringLiteral("Buscar archivo"));
    auto *labFormato = new QLabel(QStringLiteral("Formato:"), DestGB);
    cboxFormat = new QComboBox(DestGB);
    cboxFormat->setObjectName(QStringLiteral("cboxFormat"));
    cboxFormat->setAccessibleName(QStringLiteral("Formato:"));
    labFormato->setBuddy(cboxFormat);
    gd->addWidget(PrinterRB, 0, 0, 1, 3);
    gd->addWidget(PreviewRB, 1, 0, 1, 3);
    gd->addWidget(FileRB, 2, 0);
    gd->addWidget(editFileName, 2, 1);
    gd->addWidget(FileNameSB, 2, 2);
    gd->addWidget(labFormato, 3, 0);
    gd->addWidget(cboxFormat, 3, 1, 1, 2);
    raiz->addWidget(DestGB);

    GroupBox2 = new QGroupBox(QStringLiteral("Opciones "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *g2 = new QHBoxLayout(GroupBox2);
    CopiesLabel = new QLabel(QStringLiteral("&Copias"), GroupBox2);
    CopiesLabel->setObjectName(QStringLiteral("CopiesLabel"));
    CopiesED = new QLineEdit(GroupBox2);
    CopiesED->setObjectName(QStringLiteral("CopiesED"));
    CopiesED->setAccessibleName(QStringLiteral("Copias"));
    CopiesED->setMaximumWidth(50);
    // Digits only: whatever else is typed is discarded.
    CopiesED->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CopiesED));
    CopiesLabel->setBuddy(CopiesED);
    CollateCK = new QCheckBox(QStringLiteral("in&tercalar"), GroupBox2);
    CollateCK->setObjectName(QStringLiteral("CollateCK"));
    DuplexCK = new QCheckBox(QStringLiteral("&Duplex"), GroupBox2);
    DuplexCK->setObjectName(QStringLiteral("DuplexCK"));
    g2->addWidget(CopiesLabel);
    g2->addWidget(CopiesED);
    g2->addWidget(CollateCK);
    g2->addWidget(DuplexCK);
    g2->addStretch();
    raiz->addWidget(GroupBox2);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    bbtnOK = new QPushButton(QStringLiteral("OK"), this);
    bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
    bbtnOK->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botones->addWidget(bbtnOK);
    botones->addWidget(BitBtn1);
    raiz->addLayout(botones);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(PrinterRB, &QRadioButton::clicked, this, &TdtSetupForm::destinoClick);
    connect(PreviewRB, &QRadioButton::clicked, this, &TdtSetupForm::destinoClick);
    connect(FileRB, &QRadioButton::clicked, this, &TdtSetupForm::destinoClick);
    connect(editFileName, &QLineEdit::textChanged, this, &TdtSetupForm::editFileNameChange);
    connect(FileNameSB, &QToolButton::clicked, this, &TdtSetupForm::FileNameSBClick);
    connect(SetupBB, &QPushButton::clicked, this, &TdtSetupForm::SetupBBClick);
    connect(bbtnOK, &QPushButton::clicked, this, &TdtSetupForm::bbtnOKClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    // The file controls start disabled; `destinoClick` enables them when the file destination is
    // checked.
    editFileName->setEnabled(false);
    FileNameSB->setEnabled(false);
    // Runs after the connections are made, but `setChecked` does not emit `clicked`, so `FormShow`
    // calls `destinoClick` itself.
    FormShow();
}

bool TdtSetupForm::impresoraValida() const
{
    return m_s.hay_impresora();
}

void TdtSetupForm::LoadOutputFormats()
{
    cboxFormat->clear();
    // The snapshot and PRN entries are always items 0 and 1, and the filter entries are built in
    // the same item order. `FileNameSBClick` relies on that match of indexes.
    cboxFormat->addItem(kFormatoNdr, kNdr);
    cboxFormat->addItem(kFormatoPrn, kPrn);
    for (Renderizador r : m_s.renderizadores)
        if (r != Renderizador::Ninguno)
            cboxFormat->addItem(SistemaReporte::nombre_renderizador(r), int(r));
    QStringList entradas;
    for (int i = 0; i < cboxFormat->count(); ++i)
        entradas << entradaFiltro(cboxFormat->itemText(i), cboxFormat->itemData(i).toInt());
    // Entries are joined with ";;", the separator file dialogs use between filters, e.g. "A
    // (*.txt);;B (*.rtf)".
    m_filtro = entradas.join(QStringLiteral(";;"));
}

void TdtSetupForm::ShowSelectedPrinter()
{
    if (m_s.hay_impresora()) {
        const SistemaReporte::Impresora &imp = m_s.impresoras[m_s.impresora_actual];
        // Shows "name en port", or the name alone when the provider gave no port.
        PrinterLabel->setText(imp.puerto.isEmpty()
                                  ? imp.nombre
                                  : QStringLiteral("%1 en %2").arg(imp.nombre, imp.puerto));
    } else {
        PrinterLabel->setText(QStringLiteral("No hay impresoras instaladas!"));
    }
}

void TdtSetupForm::FormShow()
{
    LoadOutputFormats();
    ShowSelectedPrinter();
    // Guards the case where the combo has no current item after loading, so the snapshot format
    // becomes selected.
    if (cboxFormat->currentIndex() < 0)
        cboxFormat->setCurrentIndex(0);

    // Without a printer, the printer and file destinations are disabled. The preview is checked
    // when permitted; otherwise nothing is checked, and the format combo is disabled below.
    if (!impresoraValida()) {
        PrinterRB->setEnabled(false);
        FileRB->setEnabled(false);
        if (m_s.permitir_vista)
            PreviewRB->setChecked(true);
        else
            PreviewRB->setEnabled(false);
    } else {
        PrinterRB->setEnabled(m_s.permitir_impresora);
        PreviewRB->setEnabled(m_s.permitir_vista);
        FileRB->setEnabled(m_s.permitir_archivo);
        // The default destination is checked as given, whatever the permission flags say for that
        // button.
        switch (m_s.destino_defecto) {
        case SistemaReporte::Destino::Impresora:
            PrinterRB->setChecked(true);
            break;
        case SistemaReporte::Destino::Vista:
            PreviewRB->setChecked(true);
            break;
        case SistemaReporte::Destino::Archivo:
            FileRB->setChecked(true);
            break;
        }
    }
    // Checking a destination acts as a click on it; the options below then follow
    // the permissions.
    if (PrinterRB->isChecked() || PreviewRB->isChecked() || FileRB->isChecked())
        destinoClick();
    else
        cboxFormat->setEnabled(false);
    // Runs after `destinoClick`, so it can only turn controls off. Without a printer every print
    // option is off; with one, only switched-off permissions disable their controls.
    if (!impresoraValida()) {
        CopiesED->setEnabled(false);
        CopiesLabel->setEnabled(false);
        CollateCK->setEnabled(false);
        DuplexCK->setEnabled(false);
        SetupBB->setEnabled(false);
    } else {
        if (!m_s.permitir_copias) {
            CopiesED->setEnabled(false);
            CopiesLabel->setEnabled(false);
        }
        if (!m_s.permitir_intercalar)
            CollateCK->setEnabled(false);
        if (!m_s.permitir_duplex)
            DuplexCK->setEnabled(false);
        if (!m_s.permitir_configurar)
            SetupBB->setEnabled(false);
    }
    // The controls are loaded from the system's current values even when they are disabled, so OK
    // writes back what was shown.
    CopiesED->setText(QString::number(m_s.copias));
    CollateCK->setChecked(m_s.intercalar);
    // Both long-edge and short-edge duplex show as a checked box.
    DuplexCK->setChecked(m_s.duplex != SistemaReporte::Duplex::Simple);
}

void TdtSetupForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The zero-delay timer sets the focus after showing has finished, so OK ends up focused
    // whatever widget got the focus on show. With the button as context object, the call is
    // dropped if the button is gone.
    QTimer::singleShot(0, bbtnOK, [this] { bbtnOK->setFocus(); });
}

void TdtSetupForm::destinoClick()
{
    // For the file destination, the file box, browse button and format are enabled, setup is
    // disabled, and OK depends on the file name. The copy, collation and duplex controls keep
    // whatever state they had.
    const bool archivo = FileRB->isChecked();
    editFileName->setEnabled(archivo);
    FileNameSB->setEnabled(archivo);
    cboxFormat->setEnabled(archivo);
    if (archivo) {
        SetupBB->setEnabled(false);
        editFileNameChange();
        return;
    }
    const bool impresora = PrinterRB->isChecked();
    // OK is enabled again, since a blank file name under the file destination may have disabled
    // it.
    bbtnOK->setEnabled(true);
    SetupBB->setEnabled(impresoraValida() && m_s.permitir_configurar);
    // Copies, collation and duplex only apply to the printer destination with a valid printer,
    // each also subject to its permission.
    const bool opciones = impresora && impresoraValida();
    CopiesED->setEnabled(opciones && m_s.permitir_copias);
    CopiesLabel->setEnabled(opciones && m_s.permitir_copias);
    CollateCK->setEnabled(opciones && m_s.permitir_intercalar);
    DuplexCK->setEnabled(opciones && m_s.permitir_duplex);
}

void TdtSetupForm::editFileNameChange()
{
    // Only under the file destination does the name gate OK; a name of spaces counts as empty.
    if (FileRB->isChecked())
        bbtnOK->setEnabled(!editFileName->text().trimmed().isEmpty());
}

void TdtSetupForm::FileNameSBClick()
{
    // The chosen format's entry goes first, so the dialog proposes it.
    QStringList entradas = m_filtro.split(QStringLiteral(";;"));
    const int i = cboxFormat->currentIndex();
    // Index 0 is already first. For example, with PDF at combo index 4, its filter entry moves to
    // the front and the others keep their order.
    if (i > 0 && i < entradas.size())
        entradas.move(i, 0);
    const QString ruta = Mensajes::actual().archivoGuardar(
        windowTitle(), editFileName->text().trimmed(), entradas.join(QStringLiteral(";;")));
    // An empty path means the file dialog was cancelled; the box and format stay as they were.
    if (ruta.isEmpty())
        return;
    editFileName->setText(ruta);
    // The format list follows the kind of file chosen.
    const QString suf = QFileInfo(ruta).suffix().toLower();
    for (int k = 0; k < cboxFormat->count(); ++k) {
        const int codigo = cboxFormat->itemData(k).toInt();
        const QString patrones = codigo == kNdr ? QStringLiteral("*.ndr")
                                 : codigo == kPrn
                                     ? QStringLiteral("*.prn")
                                     : SistemaReporte::patron_renderizador(Renderizador(codigo));
        if (patrones.toLower().split(u';').contains(QStringLiteral("*.") + suf)) {
            cboxFormat->setCurrentIndex(k);
            break;
        }
    }
}

void TdtSetupForm::SetupBBClick()
{
    if (!m_s.hay_impresora())
        return;
    // This printer only carries the current settings into the system print dialog.
    QPrinter pr;
    pr.setPrinterName(m_s.nombre_impresora());
    pr.setCopyCount(std::max(1, m_s.copias));
    pr.setCollateCopies(m_s.intercalar);
    QPrintDialog dlg(&pr, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Only a printer picked in the dialog that is in the list becomes current. Copies or collation
    // changed in the print dialog are not copied back.
    for (int i = 0; i < m_s.impresoras.size(); ++i)
        if (m_s.impresoras[i].nombre == pr.printerName())
            m_s.impresora_actual = i;
    ShowSelectedPrinter();
}

void TdtSetupForm::bbtnOKClick()
{
    // When no destination is checked (no printer and preview not permitted), `destino` keeps its
    // previous value.
    if (PrinterRB->isChecked()) {
        m_s.destino = SistemaReporte::Destino::Impresora;
        m_s.archivo_salida.clear();
    } else if (PreviewRB->isChecked()) {
        m_s.destino = SistemaReporte::Destino::Vista;
        m_s.archivo_salida.clear();
    } else if (FileRB->isChecked()) {
        m_s.destino = SistemaReporte::Destino::Archivo;
        const QString formato = cboxFormat->currentText();
        const int codigo = cboxFormat->currentData().toInt();
        m_s.archivo_salida = completar_nombre(editFileName->text(), formato);
        // The native flag is reset on every file choice, so choosing PDF after PRN clears it.
        m_s.salida_nativa = codigo == kPrn;
        // Both negative codes map to no renderer. `enviar` tells PRN apart from the snapshot by
        // `salida_nativa`.
        m_s.renderizador = codigo < 0 ? Renderizador::Ninguno : Renderizador(codigo);
    }
    if (m_s.permitir_copias) {
        bool ok = false;
        // The validator allows only digits, so conversion fails only on empty text or a number too
        // large for int; `copias` then keeps its value. A typed 0 is stored.
        const int n = CopiesED->text().toInt(&ok);
        if (ok)
            m_s.copias = n;
    }
    if (m_s.permitir_intercalar)
        m_s.intercalar = CollateCK->isChecked();
    if (m_s.permitir_duplex) {
        // A checked box keeps an existing short-edge setting; only simple printing turns into
        // long-edge.
        if (DuplexCK->isChecked()) {
            if (m_s.duplex == SistemaReporte::Duplex::Simple)
                m_s.duplex = SistemaReporte::Duplex::LadoLargo;
        } else {
            m_s.duplex = SistemaReporte::Duplex::Simple;
        }
    }
    // The Accepted result is what `ejecutar` reads as a non-cancelled run.
    accept();
}
