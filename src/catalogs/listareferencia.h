#pragma once

#include "data/clientdataset.h"
#include "widgets/rejilladatos.h"

#include <QHash>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;
class DelegadoLista;

// What a reference list says of itself.
struct ConfiguracionLista
{
    QString titulo;
    QString nombreDatos;                   // "CCiudades"
    const ClientDataSet *fuente = nullptr; // shared dataset of fdmter: statement and table
    QString columnaCodigo; // "CIUD_COD": a row without it never reaches the database
    QList<ColumnaRejilla> columnas;
    QVariantMap valoresNuevos; // what an inserted row starts with
};

// A small catalogue edited in its grid (cities, countries): rows are changed,
// inserted and deleted in memory, and "F2" applies every change in one call and
// closes, whatever the database answers (a refusal is reported by the error
// handler). Leaving closes without writing. A row inserted without code is dropped
// as soon as the cursor leaves it. Saving needs right 10 of CONTABILIDAD.
class ListaReferencia : public QWidget
{
    Q_OBJECT
public:
    explicit ListaReferencia(QWidget *parent = nullptr);
    ~ListaReferencia() override;

    RejillaDatos *DBGridEh1 = nullptr;
    ClientDataSet *datos() const { return m_datos; }

    // F2: applies every change and closes (refused without right 10: nothing
    // happens beyond the message).
    void grabar();
    // Esc: discards every change and closes.
    void salir();
    // Navigator: a new row, and the deletion of the current one (both pending).
    void insertar();
    void borrarFila();
    // The dataset row under the grid's cursor, -1 without one.
    int filaActual() const { return DBGridEh1->filaActual(); }

    static constexpr QSize kTamano{372, 265};

protected:
    void iniciar(const ConfiguracionLista &c);
    // A button of the bottom panel; `tecla` clicks it when no Shift, Ctrl or Alt is
    // held (0 for none).
    QPushButton *agregarBoton(const QString &nombre, const QString &texto, int tecla,
                              std::function<void()> accion);
    // Ends any cell being edited, keeping what was typed.
    void terminarEdicion();

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void descartarSinCodigo(int salvo);
    void alternarCasilla(const QModelIndex &i);
    void pintarSeleccion(bool conFoco);
    void cerrar();

    ConfiguracionLista m_config;
    ClientDataSet *m_datos = nullptr;
    DelegadoLista *m_delegado = nullptr;
    QHBoxLayout *m_botones = nullptr;
    QHash<int, QPushButton *> m_teclas;
    bool m_colocada = false;
};
