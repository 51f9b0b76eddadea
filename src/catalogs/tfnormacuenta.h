#pragma once

#include "data/clientdataset.h"
#include "widgets/rejilladatos.h"

#include <QSize>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Normatividad asociada a la cuenta": the items of the NIIF norms linked to the
// NIIF account in cuenta_consulta (read at creation, left as it is). A read-only
// grid of their names with a footer, type-ahead, local sorting and a filter row
// ("Habilitar filtros"); below it the text of the current item. Esc closes.
class Tfnormacuenta final : public QWidget
{
    Q_OBJECT
public:
    explicit Tfnormacuenta(QWidget *parent = nullptr);

    QLineEdit *ECodigo = nullptr; // the account's code, disabled
    QLineEdit *ENombre = nullptr; // its name, disabled
    QCheckBox *ckfiltro = nullptr;
    RejillaDatos *DBGridEh1 = nullptr;
    QPlainTextEdit *MTexto = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Esc:Salir"
    ClientDataSet *datos() const { return CNormas; }

    static constexpr QSize kTamano{780, 425};

    void salir();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void mostrarTexto();

    ClientDataSet *CNormas = nullptr;
    bool m_colocada = false;
};
