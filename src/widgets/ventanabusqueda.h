#pragma once

#include "data/clientdataset.h"
#include "widgets/consultabusqueda.h"
#include "widgets/ejecucionmodal.h"
#include "widgets/registroventanas.h"
#include "widgets/rejilladatos.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

// One choice of the radio group "Buscar en:": its caption and the column searched.
struct OpcionBuscarEn
{
    QString texto;   // "Có&digo"
    QString columna; // "cuen_cod"
};

// What a browse window says of itself; the base does the rest.
struct ConfiguracionBusqueda
{
    QString titulo;       // caption of the window
    QString nombreDatos;  // the dataset's name ("CCuentas"), as errors name it
    QString consultaBase; // "select * from cuentas "
    QList<OpcionBuscarEn> buscarEn;
    int buscarEnInicial = 0;
    bool cualquierPosicion = false; // "Buscar e&n cualquier posición" at start
    QString columnaActiva;          // "CUEN_ACTIVA" ("S" active, "N" painted red)
    QString textoInactivos = QStringLiteral("Mostrar inactivas");
    QString ordenInicial;  // order of the first statement ("cuen_cod")
    QString columnaCodigo; // the code answered, positioned on and deleted by
    int opcionAcceso = -1; // right of "CONTABILIDAD" tested at creation; -1 none
    QList<ColumnaRejilla> columnas;
    int columnaFoco = 0; // grid column that takes the focus on activation
};

// The browse window of a catalog: a searchable grid over one table with a row of
// action buttons. Opened from a menu with fdm->modo_mantenimiento set it maintains
// the catalog (Enter or a double-click modify the row); opened by a code field it
// is a picker (Enter answers the code and closes); opened under fdm->modo_seleccion
// it is a modal picker that ends with OK only when it answered. Each catalog is a
// thin subclass that gives its configuration, buttons and answer.
class VentanaBusqueda : public QWidget
{
    Q_OBJECT
public:
    using Resultado = EjecucionModal::Resultado;

    explicit VentanaBusqueda(QWidget *parent = nullptr);
    ~VentanaBusqueda() override;

    bool enMantenimiento() const { return en_mantenimiento; }
    bool enSeleccion() const { return en_seleccion; }
    // The access right was refused at creation: the window is closing.
    bool accesoNegado() const { return m_accesoNegado; }

    // The panel, the grid and the buttons.
    QGroupBox *RGBuscarEn = nullptr;
    QList<QRadioButton *> opcionesBuscarEn;
    QLineEdit *EBuscar = nullptr;
    QCheckBox *CkDesorden = nullptr;
    QPushButton *SBBuscar = nullptr;
    QCheckBox *ckinact = nullptr;
    QCheckBox *ckfiltro = nullptr;
    RejillaDatos *DBGridEh1 = nullptr;
    QPushButton *SBSelec = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Esc:Salir"
    ClientDataSet *datos() const { return m_datos; }

    // "Buscar" (and each click of "Mostrar inactivas").
    void buscar();
    // "Seleccionar": answers the current row and closes (or ends the modal run with
    // OK); without a row it closes without an answer.
    void seleccionar();
    // Enter and double-click: modify in maintenance mode, else select.
    void aceptarFila();
    // Runs the current statement again and stays on the same code.
    void refrescar();
    // "Esc:Salir": closes, or ends the modal run with a cancel.
    void salir();

    // The code of the current row (empty without one) and any field of it.
    QString codigoActual() const;
    QVariant valorActual(const QString &campo) const;
    QString sentenciaActual() const { return m_sentencia.sql; }

    // A button of the bottom panel, before "Seleccionar" and "Esc:Salir". `tecla` is
    // a key (F3, F5...) that clicks it when no Shift, Ctrl or Alt is held; 0 for
    // none. The edit buttons are the ones a modal caller may hide.
    QPushButton *agregarBoton(const QString &nombre, const QString &texto, int tecla,
                              std::function<void()> accion, bool deEdicion = false);
    void ocultarBotonesEdicion();

    // Shows the window modally as a window of its own; answers Aceptado only when a
    // row was answered.
    Resultado ejecutarModal();
    Resultado resultado() const { return m_ejecucion.resultado(); }

    // The modal picker of a caller: sets modo_seleccion and texto_buscar, creates
    // the window by class name, runs it and frees it. True only when the user chose
    // a row; the caller then takes the answer field and empties it.
    static bool seleccionarModal(const QString &clase, const QString &texto, QWidget *duenio,
                                 bool ocultarEdicion = true);

    // Factory for the window registry: a window refused by its access right gives
    // nothing to show.
    template <typename T> static RegistroVentanas::Fabrica fabrica()
    {
        return [](QWidget *padre) -> QWidget * {
            auto *w = new T(padre);
            if (w->accesoNegado()) {
                delete w;
                return nullptr;
            }
            return w;
        };
    }

protected:
    // Builds the window and runs the creation steps: providers, type-ahead time-out,
    // the first statement, positioning on texto_buscar, the access right.
    void iniciar(const ConfiguracionBusqueda &c);
    const ConfiguracionBusqueda &configuracion() const { return m_config; }

    // Writes the answer field from a dataset row (cuenta_sel, nit_sel...).
    virtual void responder(int fila) { Q_UNUSED(fila); }
    // Enter in maintenance mode ("F4:Modificar").
    virtual void modificar() {}
    // On every activation, before the refresh: empty the answer fields.
    virtual void alActivar() {}
    // The row texto_buscar positions on: by default the first whose code equals
    // the text exactly; -1 for none.
    virtual int filaParaTexto(const QString &texto);
    // Row painting: by default the inactive rows in red.
    virtual void estiloFila(int fila, EstiloFila &e);

    // First row (fetching packets as needed) whose field starts with the text, in
    // any case; -1 for none.
    int localizarPrefijo(const QString &campo, const QString &texto);
    // Deletion of the current row: the right `opcion`, the Yes/No question, the
    // window's own check (`antes`, which shows its message and answers false to
    // stop), then `sqlBorrado` with the code bound as :codigo, and a refresh. A
    // refusal of the database goes to the error handler and the row stays. True
    // when deleted.
    bool borrarActual(int opcion, const QString &pregunta, const QString &sqlBorrado,
                      const std::function<bool(const QString &codigo)> &antes = {});
    // Makes a dataset row current on the focus column.
    void irAFila(int fila);

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void ejecutarSentencia(const ConsultaBusqueda::Sentencia &s);
    void activar();
    void terminar(Resultado r);
    bool tecla(QKeyEvent *k, bool ejecutar);

    bool en_mantenimiento = false;
    bool en_seleccion = false;
    bool m_accesoNegado = false;
    bool m_activada = false;
    bool m_colocada = false;
    EjecucionModal m_ejecucion;
    ConfiguracionBusqueda m_config;
    ConsultaBusqueda m_consulta;
    ConsultaBusqueda::Sentencia m_sentencia;
    ClientDataSet *m_datos = nullptr;
    QHBoxLayout *m_botones = nullptr;
    QHash<int, QPushButton *> m_teclas;
    QList<QPointer<QPushButton>> m_botonesEdicion;
};
