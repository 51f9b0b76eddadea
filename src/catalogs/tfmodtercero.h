#pragma once

#include "catalogs/fichatercero.h"

class QGroupBox;
class QRadioButton;

// "Modificar tercero": changes the third party named in fdmter->nit_editar (which
// keeps it), its state and, on the accounting panel, its local and NIIF accounts.
// Saving needs right 10; without it the record shows and can be changed, never
// saved.
class Tfmodtercero final : public FichaTercero
{
    Q_OBJECT
public:
    explicit Tfmodtercero(QWidget *parent = nullptr);

    QGroupBox *RGEstado = nullptr;
    QRadioButton *RBActivo = nullptr;
    QRadioButton *RBInactivo = nullptr;
    QPushButton *SBDoctos = nullptr;

    // The rows of the accounts ("Tercero:", "Ventas:", "R. fuente:", "R. I.V.A.:",
    // "R. ICA:") in the column "Dec. 2649" or "NIIF".
    static constexpr int kCuentas = 5;
    QLineEdit *cuenta(int fila, bool niif) const;

    // The NIT was found and the window shows it.
    bool encontrado() const { return m_encontrado; }

    // The account rule, run when an account box changes to a non-empty value: "?"
    // and a text open the chart's picker searching it (the box takes the answer, or
    // keeps what was typed); any other value is validated in its chart and emptied
    // when refused.
    void regla_cuenta(QLineEdit *caja);
    // Double-click on a "Tercero:" box: the chart's picker searching its text.
    void elegir_cuenta(QLineEdit *caja);
    // "F8:Doctos": the documents of the third party.
    void doctos();

protected:
    bool puede_grabar() override;
    void revisar_pendientes() override;
    int fila_edicion() override;
    void antes_de_aplicar(int fila) override;
    void despues_de_grabar(const QString &nit) override;
    QWidget *foco_contabilidad() const override;
    void al_activar() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct CajaCuenta
    {
        QLineEdit *caja = nullptr;
        QString campo;
        bool niif = false;
        QString revisado; // the last value the rule saw
    };
    CajaCuenta *caja_cuenta(QLineEdit *caja);
    void cargar();

    QList<CajaCuenta> m_cuentas;
    bool m_encontrado = false;
};
