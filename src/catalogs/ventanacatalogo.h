#pragma once

#include "data/clientdataset.h"
#include "widgets/ejecucionmodal.h"
#include "widgets/registroventanas.h"
#include "widgets/rejilladatos.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSize>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// How a cell of a catalogue grid is edited: the characters its text box accepts,
// or the values of a drop-down offered in its place.
struct EdicionColumna
{
    QRegularExpression patron; // what may be typed; invalid = anything within the field's size
    QVariantList opciones;     // a drop-down with these values (empty: a text box)
};

// One table of a catalogue window, shown in an editable grid. A nested level shows
// the rows of its master's current row: `campoEnlace` holds the master's code.
struct NivelCatalogo
{
    QString titulo; // the grid's title ("Proyectos"), also its accessible name
    ClientDataSet *datos = nullptr;
    QList<ColumnaRejilla> columnas;
    QHash<QString, EdicionColumna> ediciones; // by field name
    QString campoCodigo;                      // the row's own code
    // A row posted without its code: dropped silently (true) or refused as a
    // missing required value (false).
    bool descartarSinCodigo = false;
    QStringList obligatorios;             // further fields a row must have to be posted
    QVariantMap valoresNuevos;            // what a new row starts with
    int maestro = -1;                     // the master level of a nested one
    QString campoEnlace;                  // nested level: the field naming the master's code
    std::function<bool(int fila)> filtro; // a further condition on the rows shown
};

// A catalogue window edited in memory: one table, or a table and the rows nested in
// each of its rows, each in an editable grid with its navigator. A row is posted when
// the cursor leaves it (a row without a required value is refused and the cursor
// stays); every edit stays pending until "F2" applies all of them in one call; a
// refusal of the database keeps the window open with the edits and the error shown.
// "Esc" discards everything and closes. Opened under fdm->modo_seleccion it runs as
// a modal picker.
class VentanaCatalogo : public QWidget
{
    Q_OBJECT
public:
    using Resultado = EjecucionModal::Resultado;
    enum class Posteo
    {
        Hecho,
        Descartado,
        Rechazado
    };

    ~VentanaCatalogo() override;

    // The access right was refused at creation: the window is closing.
    bool rechazada() const { return property("rechazada").toBool(); }
    bool enSeleccion() const { return m_seleccion; }

    // "F2": posts the rows being edited, asks the window whether it may save, applies
    // every pending change of every level in one call and closes. Answers whether the
    // changes reached the database.
    bool grabar();
    // "Esc": discards every pending change and closes.
    void salir();
    // Posts the current row of every level, the nested ones first. False when a row
    // lacks a required value (reported by the error handler; the cursor stays).
    bool postear();
    bool hayCambios() const;

    // The grid of a level and the dataset row under its cursor (-1 for none).
    RejillaDatos *rejilla(int nivel) const;
    int filaActual(int nivel) const;
    ClientDataSet *datos(int nivel) const;
    // The navigator's actions on a level.
    void insertar(int nivel);
    void borrar(int nivel);
    void cancelarFila(int nivel);
    void mover(int nivel, int fila); // to a row of the grid, in its order

    // Shows the window modally as a window of its own; Aceptado only when it answered.
    Resultado ejecutarModal();
    Resultado resultado() const { return m_ejecucion.resultado(); }

    // The modal picker of a caller: sets modo_seleccion, creates the window by class
    // name, runs it and frees it. True when the user chose; the caller then takes the
    // answer fields and empties them.
    static bool seleccionarModal(const QString &clase, QWidget *duenio = nullptr);

    // Factory for the window registry.
    template <typename T> static RegistroVentanas::Fabrica fabrica()
    {
        return [](QWidget *padre) -> QWidget * { return new T(padre); };
    }

protected:
    explicit VentanaCatalogo(QWidget *parent = nullptr);

    // Copies fdm->modo_seleccion into the window and clears it.
    void tomarModoSeleccion();
    // A dataset of the window on the company database, read by `sql`; its changes
    // go to `tabla` (empty: none).
    ClientDataSet *crearDatos(const QString &nombre, const QString &sql, const QString &tabla = {});
    // Adds a level and builds its grid (placed by the window in `cuerpo()`).
    int agregarNivel(const NivelCatalogo &n);
    // First, prior, next, last, insert and delete (and post and cancel) of a level.
    QWidget *crearNavegador(int nivel, bool conGrabarYCancelar = false);
    // Every level one above the other in `cuerpo()`, each in a box titled as the
    // level with its grid and its navigator.
    void apilarNiveles();
    // Opens the datasets of every level, each read whole.
    void abrirDatos();
    // A button of the bottom panel, in the order added.
    QPushButton *agregarBoton(const QString &nombre, const QString &texto,
                              std::function<void()> accion);
    // A key the window takes before any control, when no Shift, Ctrl or Alt is held.
    void asignarTecla(int tecla, std::function<void()> accion);
    QVBoxLayout *cuerpo() const { return m_cuerpo; }
    // Size the window is placed by, and the size it then takes.
    void setTamanoDisenado(QSize colocacion, QSize final);
    // Refuses the window at creation: the denial and a deferred close.
    void rechazar(const QString &mensaje);
    // Ends the window: the modal run with `r`, or the child window is closed.
    void terminar(Resultado r);

    // Before the apply: false stops it (the window said why and may have closed).
    virtual bool permitirGrabar() { return true; }
    // The value kept when a field of a row changes (texts left empty become null).
    virtual QVariant normalizar(int nivel, int fila, const QString &campo, const QVariant &antes,
                                const QVariant &valor);
    // The current row of a level changed (after the nested rows were refiltered).
    virtual void filaMovida(int nivel) { Q_UNUSED(nivel); }
    // A field of a row changed (after normalising).
    virtual void campoCambiado(int nivel, int fila, const QString &campo)
    {
        Q_UNUSED(nivel);
        Q_UNUSED(fila);
        Q_UNUSED(campo);
    }

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    struct Nivel
    {
        NivelCatalogo def;
        RejillaDatos *rejilla = nullptr;
        QList<int> detalles;
        // Per dataset row: the values the database gave (empty for new rows), the
        // values last seen, and for a master the code its nested rows hang from.
        QVector<QVector<QVariant>> originales;
        QVector<QVector<QVariant>> vistos;
        QStringList enlaces;
        int filaActual = -1;
    };

    void conectar(int n);
    void reconstruir(int n);
    void filasAgregadas(int n, int desde, int hasta);
    void filaBorrada(int n, int fila);
    void filaCambiada(int n, int fila);
    void cursorMovido(int n);
    void refiltrar(int n);
    Posteo postearFila(int n, int fila);
    void reportarFaltante(int n, const QString &campo);
    void descartarFila(int n, int fila);
    void llevarDetalles(int n, const QString &antes, const QString &despues);
    QString enlaceActual(int nivelDetalle) const;
    bool detalleVisible(int n, int fila) const;
    void cerrarEditores();
    void alternarCasilla(int n, const QModelIndex &i);
    // The level whose grid `o` is, when its current cell is a check box; -1 else.
    int nivelEnCasilla(QObject *o) const;

    QList<Nivel> m_niveles;
    QVBoxLayout *m_cuerpo = nullptr;
    QWidget *m_panel = nullptr;
    QHBoxLayout *m_botones = nullptr;
    QHash<int, std::function<void()>> m_teclas;
    QSize m_colocacion;
    QSize m_final;
    bool m_colocada = false;
    bool m_seleccion = false;
    bool m_moviendo = false;
    bool m_cerrando = false;
    EjecucionModal m_ejecucion{EjecucionModal::Respuesta::Primera};
};
