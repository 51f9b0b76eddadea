#pragma once

#include "vouchers/rules/reglaslinea.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class ClientDataSet;
class Comprobante;
class DelegadoLineas;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QModelIndex;
class QPushButton;
class QToolButton;
class RejillaDatos;

// What a lines piece asks of the voucher window that holds it.
class ContextoLineas
{
public:
    virtual ~ContextoLineas() = default;
    virtual QString conceptoEncabezado() const = 0;
    virtual QString referenciaEncabezado() const = 0;
    virtual QString nitEncabezado() const = 0;
    // Moving between lines validates them again once the header was posted.
    virtual bool encabezadoPosteado() const = 0;
    // Year and period index (0-13) of the running balances.
    virtual int anoSaldos() const = 0;
    virtual int periodoSaldos() const = 0;
};

// The lines of one book of a voucher as voucher entry and the voucher editor show
// them: the editable grid with its navigator, the panel of names, balances, totals
// and difference, and the article and document boxes of a line. It keeps the
// line being edited or inserted, runs the field rules as cells change (typed, picked
// or set by the window), the column rules as the cursor enters and leaves cells,
// and the checks before a line is posted. Enter moves to the next cell (a new line
// after the last one), a cell is closed to typing when the account's flags say so,
// and a double-click opens the column's picker.
//
// A window holds one piece per book: the local lines ("Dec. 2649") and, on a second
// tab, the NIIF lines, which differ by their chart, pickers and a few messages.
class LineasComprobante : public QWidget
{
    Q_OBJECT
public:
    enum class Modo
    {
        Ninguno,
        Edicion,
        Insercion
    };

    LineasComprobante(Comprobante &comprobante, Libro libro,
                      const ConfiguracionComprobantes &configuracion, ContextoLineas &contexto,
                      QWidget *parent = nullptr);
    ~LineasComprobante() override;

    Libro libro() const { return m_reglas.libro(); }
    ClientDataSet &lineas() const;
    ReglasLinea &reglas() { return m_reglas; }

    // The grid and the panel.
    RejillaDatos *DBGridEh1 = nullptr;
    QLineEdit *ENomCuenta = nullptr;
    QLineEdit *ENomTercero = nullptr;
    QLineEdit *ENomCentro = nullptr;
    QLineEdit *ENomSubcentro = nullptr;
    QLineEdit *ESaldoCuenta = nullptr;
    QLineEdit *ESaldoTercero = nullptr;
    QLineEdit *ESaldoCentro = nullptr;
    QLineEdit *ETotalDebito = nullptr;
    QLineEdit *ETotalCredito = nullptr;
    QLineEdit *EDifDebito = nullptr;
    QLineEdit *EDifCredito = nullptr;
    // The article (or fixed-asset) box.
    QGroupBox *CajaArticulo = nullptr;
    QLineEdit *EArticulo = nullptr;
    QLineEdit *EDescArticulo = nullptr;
    QPushButton *SBListaArticulo = nullptr;
    QPushButton *SBContinuarArticulo = nullptr;
    // The document box.
    QGroupBox *CajaDocumento = nullptr;
    QComboBox *LTipoNuevo = nullptr;
    QLineEdit *ENumDocumento = nullptr;
    QDateEdit *EVence = nullptr;
    QComboBox *LTipoAplica = nullptr;
    QLineEdit *ENumAplica = nullptr;
    QPushButton *SBContinuarDocumento = nullptr;

    // Codes of the "Categoría" column's drop-down.
    void setCategorias(const QStringList &codigos) { m_categorias = codigos; }
    const QStringList &categorias() const { return m_categorias; }
    // The sub-centre's name in the panel (by default Tfdmcnt::nom_subcentro).
    std::function<QString(const QString &proyecto, const QString &centro)> nombreSubcentro;

    // --- The line being edited ------------------------------------------------
    Modo modo() const { return m_modo; }
    int filaEditada() const { return m_modo == Modo::Ninguno ? -1 : m_fila; }
    // The dataset row under the grid's cursor, -1 for none.
    int filaActual() const;
    QString cuentaActual() const;
    // Puts a line into edit (a line being inserted stays so).
    void editar(int fila);
    // Appends a new line (numbered, "Descontable" from the header), makes it current
    // and answers its row.
    int insertar(int columna = 0);
    // Posts the line being edited: dropped when it has no account; false when a
    // check stops it (its message shown, the line still in edit).
    bool postear();
    // Cancels the line being edited: an inserted one is removed, an edited one
    // takes back the values it had.
    void cancelar();
    // Before a save: the cell being typed is written, and the line being edited is
    // posted when it has an account and cancelled otherwise. False when its checks
    // stop it.
    bool terminarEdicion();
    // Forgets the line being edited without touching the rows (a new voucher).
    void descartar();
    // The line a picker's answer goes to: the current one, put into edit, or a new
    // one when the current line has no account and is not being edited.
    int filaParaRespuesta();
    // Sets a field of a line as if typed: the line goes into edit and the field's
    // rule runs.
    void asignar(int fila, const QString &campo, const QVariant &valor);
    // Deletes a line after the grid's confirmation.
    void borrarLinea(int fila);

    // The balancing amount on the current line (F5).
    void cuadrar();
    // A new voucher: counters, boxes and names emptied.
    void nuevoComprobante();
    void limpiarDiferencia();
    void actualizarTotales();
    // The article box: takes the code its list answered (the window's activation).
    bool tomarRespuestaArticulo();
    // Whether the grid (or a cell being typed) holds the focus.
    bool rejillaConFoco() const;
    void enfocarRejilla();
    // Writes the cell being typed into its line.
    void escribirCelda();

    // Values remembered between lines: those of the line posted last.
    QString conceptoAnterior;
    QString referenciaAnterior;
    QString nitPorDefecto;

    static const QString kPreguntaBorrar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    friend class DelegadoLineas;

    QString texto(int fila, const QString &campo) const;
    Money dinero(int fila, const QString &campo) const;
    Rate tasa(int fila, const QString &campo) const;

    // Typed into a cell (the delegate's commit).
    void editado(int fila, int columna, const QString &texto);
    bool editorAbierto(int fila, int columna);
    bool columnaCerrada(int fila, int columna) const;
    void alCambiar(int fila, const QString &campo);
    void reglaMonto(int fila);
    void validarCuenta(int fila);
    void validarTercero(int fila);
    void validarCentro(int fila);
    void mostrarArticulo(int fila);
    void entrarColumna(int fila, int columna);
    void salirColumna(int fila, int columna);
    void lineaMovida(int fila);
    void celdaMovida(const QModelIndex &actual, const QModelIndex &anterior);
    void siguienteCelda();
    bool abajo();
    void volverA(int fila, int columna);
    void dobleClic();
    void alternarDescontable(int fila);
    void pegar(const QMimeData &mime);
    void salirDeRejilla();
    bool abrir(const QString &clase, const QString &texto = {}, bool conTexto = false);
    void mostrarCaja(CajaLinea caja, int fila);
    void ocultarCajas(bool devolverFoco);
    void cargarTiposDocumento();
    void documentoCambiado();
    void focoCambiado(QWidget *antes, QWidget *ahora);
    QWidget *ventana() const;
    template <typename F> void seguro(F f);

    Comprobante &m_comp;
    ConfiguracionComprobantes m_config;
    ContextoLineas &m_ctx;
    ReglasLinea m_reglas;
    DelegadoLineas *m_delegado = nullptr;
    QStringList m_categorias;

    Modo m_modo = Modo::Ninguno;
    int m_fila = -1;
    bool m_tocada = false;
    QVector<QVariant> m_originales;
    int m_columnaCerrada = -1; // the column entered last, closed to typing
    int m_filaCerrada = -1;
    bool m_moviendo = false;
    bool m_cargandoCaja = false;
    bool m_tiposCargados = false;
    int m_filaCaja = -1;
    QString m_listaArticulo; // the window the article box opened
};
