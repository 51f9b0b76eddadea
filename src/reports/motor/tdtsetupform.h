#pragma once

#include "reports/motor/sistemareporte.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Opciones de impresión": where a report goes (printer, preview or a file in one
// of the formats the window offers), with copies, collation and duplex. It edits
// the report system it is given; OK applies the choices, Cancel leaves them as
// they were and marks the run aborted (the caller reads the dialog's result).
class TdtSetupForm : public QDialog
{
    Q_OBJECT
public:
    explicit TdtSetupForm(SistemaReporte &sistema, QWidget *parent = nullptr);

    static const QString kFormatoNdr; // "Rave Snapshot File (NDR)"
    static const QString kFormatoPrn; // "Native Printer Output (PRN)"

    // The file name OK writes for a format: the box's text trimmed, with the
    // format's extension appended when the text holds no "." at all (a dot in a
    // folder name counts).
    static QString completar_nombre(const QString &texto, const QString &formato);

    // How the dialog is shown modally: exec() in a real run; tests put a function
    // that works the controls and answers.
    static std::function<int(TdtSetupForm &)> ejecutar_modal;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *PrinterLabel = nullptr;
    QPushButton *SetupBB = nullptr;
    QGroupBox *DestGB = nullptr;
    QRadioButton *PrinterRB = nullptr;
    QRadioButton *PreviewRB = nullptr;
    QRadioButton *FileRB = nullptr;
    QLineEdit *editFileName = nullptr;
    QToolButton *FileNameSB = nullptr;
    QComboBox *cboxFormat = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *CopiesLabel = nullptr;
    QLineEdit *CopiesED = nullptr;
    QCheckBox *CollateCK = nullptr;
    QCheckBox *DuplexCK = nullptr;
    QPushButton *bbtnOK = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void FormShow();
    void LoadOutputFormats();
    void ShowSelectedPrinter();
    void destinoClick();
    void editFileNameChange();
    void FileNameSBClick();
    void SetupBBClick();
    void bbtnOKClick();
    bool impresoraValida() const;

    SistemaReporte &m_s;
    QString m_filtro;
};
