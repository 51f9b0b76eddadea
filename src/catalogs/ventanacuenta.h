#pragma once

#include "catalogs/rules/reglascuentas.h"
#include "data/clientdataset.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// What one account entry window says of itself: its chart, caption, designed size
// and the parts of the form it carries.
struct ConfiguracionCuenta
{
    const PlanCuentas *plan = &PlanCuentas::local();
    QString titulo;               // "Nueva cuenta"
    QSize tamano;                 // designed width x height
    bool equivalenciaNiif = true; // group "Equivalencia NIIF" (the local chart only)
    bool estado = false;          // radio group "Estado " (the modify windows)
    QString etiquetaCentros = QStringLiteral("Centr&os costo:");
    // Main panels painted in this colour (the NIIF windows' light green); invalid:
    // the system's colours.
    QColor colorFondo;
    QString ventanaArticulos = QStringLiteral("Tfarticulos");
    QString ventanaCuentasNiif = QStringLiteral("Tfcuentasniif");
};

// The form shared by the windows that create and modify accounts, in either chart:
// code, name, NIIF equivalence, withholding group, detail flags, account type and
// the "Inventario" button, over a client dataset `CCuentas` of the chart's table.
// The widgets hold the row being typed; `volcarFila` posts them into the dataset
// and `mostrarFila` shows a row. Keys act only without Shift, Ctrl or Alt; Enter in
// a text box moves to the next control.
class VentanaCuenta : public QWidget
{
    Q_OBJECT
public:
    ~VentanaCuenta() override;

    // The window refused itself at creation (an access right): it is closing.
    bool rechazada() const { return property("rechazada").toBool(); }
    ClientDataSet *datos() const { return CCuentas; }
    // The dataset row shown, -1 when none.
    int fila() const { return m_fila; }

    QLineEdit *ECod = nullptr;
    QLineEdit *ENom = nullptr;
    QGroupBox *GBEquivalencia = nullptr;
    QLabel *LCtaAjus = nullptr; // "Cuenta:"; a double-click opens the NIIF chart
    QLineEdit *ECtaAjus = nullptr;
    QLineEdit *NomCtaniif = nullptr;
    QCheckBox *CkRetenciones = nullptr;
    QLineEdit *EPorc = nullptr;
    QLineEdit *EBase = nullptr;
    QCheckBox *CkTerceros = nullptr;
    QCheckBox *CkCentros = nullptr;
    QList<QRadioButton *> RGTipo;   // "Nor&mal", "&Inventario", "C&artera", "&A. Fijo"
    QList<QRadioButton *> RGEstado; // "&Activo", "I&nactivo" (modify windows)
    QPushButton *SBInventario = nullptr;

    // The detail flags as the boxes show them.
    BanderasCuenta banderas() const;
    // The NIIF chart as a picker (double-click on "Cuenta:"); the code it answers
    // goes into the equivalence on this window's next activation.
    void pedirCuentaNiif();
    // "Inventario": the articles window, nothing taken back.
    void inventario();

protected:
    VentanaCuenta(const ConfiguracionCuenta &c, QWidget *parent);

    const ConfiguracionCuenta &configuracion() const { return m_config; }
    ReglasCuentas reglas() const;
    void setFila(int fila) { m_fila = fila; }

    // A button of the bottom panel, appended or at `posicion`; `tecla` clicks it
    // (0: none).
    QPushButton *agregarBoton(const QString &nombre, const QString &texto, int tecla,
                              std::function<void()> accion, int posicion = -1);
    // Shows the current row in the form; the withholding boxes follow its flag.
    void mostrarFila();
    // Writes the form into the current row (only what changed). Throws for a
    // base or percentage that is not a number.
    void volcarFila();
    // Posts and applies the current row; a refusal has been shown by the error
    // handler when this answers false.
    bool aplicarFila();
    void fijarBanderas(const BanderasCuenta &b);
    // Sets a field of the current row when its value differs.
    void fijarCampo(const QString &campo, const QVariant &valor);
    // Runs a handler, handing any failure to the application's error handler.
    static void protegido(const std::function<void()> &f);
    // Refuses the window when the right is missing: the message and the property
    // "rechazada", then it closes itself.
    bool validarAcceso(int opcion);

    // On every activation.
    virtual void alActivar();
    // Esc.
    virtual void salir();

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    ClientDataSet *CCuentas = nullptr;
    QVBoxLayout *m_formulario = nullptr;

private:
    void construir();
    void nombreNiif();
    bool tecla(QKeyEvent *k, bool ejecutar);

    ConfiguracionCuenta m_config;
    int m_fila = -1;
    bool m_colocada = false;
    bool m_niifPendiente = false;
    QHBoxLayout *m_botones = nullptr;
    QHash<int, QPushButton *> m_teclas;
};

// The window that creates accounts one after another: a new row with the
// defaults, the code checked as it is typed (not in the chart, a length of the
// structure, the parent's detail flags inherited), "F2:Grabar" that saves and
// starts the next row, "Esc:Cancelar". Right 0 of "CONTABILIDAD" opens it; a code
// in cuenta_sel at creation is pre-filled. Closing marks the balances stale.
class VentanaCuentaNueva : public VentanaCuenta
{
    Q_OBJECT
public:
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;

    // "F2:Grabar".
    void grabar();
    // Puts a code in the code box and checks it, as typing it would.
    void fijarCodigo(const QString &codigo);

protected:
    VentanaCuentaNueva(const ConfiguracionCuenta &c, QWidget *parent);

    // Drops the row being typed and starts a new one with the defaults.
    void nuevaFila();
    // The code check; false when the code was refused (and emptied).
    bool revisarCodigo();
    void closeEvent(QCloseEvent *e) override;

private:
    QString m_codigoRevisado;
};

// The window that edits accounts: it opens on the account in cuenta_sel (else the
// first), steps through the chart in code order ("F4:Anterior", "F5:Siguiente"),
// locks the detail flags of an account with movements, and after a change of the
// flags offers to carry them to the subaccounts.
class VentanaCuentaModificar : public VentanaCuenta
{
    Q_OBJECT
public:
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBAnterior = nullptr;
    QPushButton *SBSiguiente = nullptr;
    QPushButton *SBSalir = nullptr;

    void grabar();
    void anterior();
    void siguiente();

    // The flags as they were when the edit of the current account began.
    const BanderasCuenta &banderasAlEditar() const { return m_recordadas; }

protected:
    VentanaCuentaModificar(const ConfiguracionCuenta &c, QWidget *parent);

    void salir() override;

private:
    // Shows a row and starts editing it: remembers its flags and decides the lock
    // of the detail flags from its movements.
    void editar(int fila);
    void mover(int paso);

    BanderasCuenta m_recordadas;
};
