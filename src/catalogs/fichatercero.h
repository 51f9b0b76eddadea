#pragma once

#include "catalogs/rules/terceroreglas.h"
#include "data/clientdataset.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The record of one third party as the new and modify windows show it: the boxes
// of identification, location and observations, the accounting panel, the lists of
// types, cities and countries, and the save: the name of a person composed from its
// parts, the checks in their order, the apply of the row and the client and
// supplier rows its flags call for. Each window says what differs.
class FichaTercero : public QWidget
{
    Q_OBJECT
public:
    ~FichaTercero() override;

    // "Identificación "
    QLineEdit *ENit = nullptr;
    QLineEdit *EDv = nullptr;
    QComboBox *CBTipoId = nullptr;
    QLineEdit *ENombre = nullptr;
    QLineEdit *EApellido1 = nullptr;
    QLineEdit *EApellido2 = nullptr;
    QLineEdit *ENombre1 = nullptr;
    QLineEdit *ENombre2 = nullptr;
    QLineEdit *ENitDian = nullptr;
    QLineEdit *EDvDian = nullptr;
    QLineEdit *EActividad = nullptr;
    QCheckBox *CKCliente = nullptr;
    QCheckBox *CKAcreedor = nullptr;
    QCheckBox *CKEmpleado = nullptr;
    QCheckBox *CKConductor = nullptr;
    // "Ubicación "
    QLineEdit *EDireccion = nullptr;
    QComboBox *CBCiudad = nullptr;
    QPushButton *SBCiudades = nullptr;
    QComboBox *CBPais = nullptr;
    QPushButton *SBPaises = nullptr;
    QLineEdit *ETelefono = nullptr;
    QLineEdit *EFax = nullptr;
    QLineEdit *ECelular = nullptr;
    QLineEdit *EEmail = nullptr;
    QLineEdit *EContacto = nullptr;
    QDateEdit *EAniversario = nullptr;
    // "Observaciones "
    QPlainTextEdit *MObs = nullptr;
    // The accounting panel.
    QWidget *PContabilidad = nullptr;
    QCheckBox *CKExento = nullptr;
    QCheckBox *CKSimplificado = nullptr;
    QComboBox *CBConcepto = nullptr;
    QPushButton *SBContinuar = nullptr;
    // Buttons of the top panel.
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;
    QPushButton *SBContabilidad = nullptr;

    ClientDataSet *CTerceros = nullptr;
    ClientDataSet *CCiudades = nullptr;
    ClientDataSet *CPaises = nullptr;
    ClientDataSet *Ctipo_id = nullptr;

    const ConfiguracionTerceros &configuracion() const { return m_config; }
    bool datos_obligatorios() const { return m_config.datosObligatorios; }

    // The code kept by each list box (what is written), whatever the box shows.
    QString tipo() const { return m_tipo; }
    QString ciudad() const { return m_ciudad; }
    QString nombre_ciudad() const { return m_nombreCiudad; }
    QString pais() const { return m_pais; }
    // As if the user chose them: the type rule and the city rule run.
    void elegir_tipo(const QString &codigo);
    void elegir_ciudad(const QString &codigo);
    void elegir_pais(const QString &codigo);

    // "F2:Grabar". True when the row reached the database.
    bool grabar();
    // "Esc:Cancelar": closes; what was not saved is lost.
    void cancelar();
    // "Contabilidad" shows the accounting panel, "Continuar" hides it.
    void mostrar_contabilidad();
    void ocultar_contabilidad();
    bool contabilidad_visible() const;

protected:
    FichaTercero(bool nuevo, QSize disenado, QWidget *parent);

    // Reads the configuration, opens the lists and wires the rules; then the window
    // opens its record.
    void preparar();
    // A key (without Shift, Ctrl or Alt) that clicks a button while it is enabled.
    void asignar_tecla(int tecla, QPushButton *boton) { m_teclas.insert(tecla, boton); }
    // A box of the accounting panel's grid (row, column: 0 local, 1 NIIF), labelled
    // by its row.
    QGridLayout *rejilla_contabilidad() const { return m_rejillaCuentas; }
    QHBoxLayout *botones() const { return m_botones; }
    QVBoxLayout *columna_principal() const { return m_principal; }

    // The values of the boxes into a row of CTerceros, and back.
    void escribir_en(int fila);
    void cargar_desde(int fila);
    // The boxes as a new third party starts.
    void valores_iniciales();
    // Runs the type rule: a person's name parts enabled, a company's emptied and
    // disabled; the focus moves only when asked.
    void regla_tipo(bool moverFoco);
    // The list of active cities read again (the box keeps its city).
    void refrescar_ciudades();

    // Hooks of each window.
    virtual bool puede_grabar() = 0;
    // The rules of boxes whose last change was not handled yet (the user saved
    // without leaving them).
    virtual void revisar_pendientes() {}
    // The row to write: the one inserted or the one being modified.
    virtual int fila_edicion() = 0;
    virtual void antes_de_aplicar(int fila) { Q_UNUSED(fila); }
    virtual void despues_de_grabar(const QString &nit) = 0;
    virtual QWidget *foco_contabilidad() const;
    virtual void al_activar() {}

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    bool m_nuevo;
    QSize m_disenado;
    ConfiguracionTerceros m_config;

private:
    void construir();
    void llenar_tipos();
    void llenar_paises();
    void mostrar_en(QComboBox *c, const QString &codigo);
    void activar();

    QStackedWidget *m_paginas = nullptr;
    QVBoxLayout *m_principal = nullptr;
    QGridLayout *m_rejillaCuentas = nullptr;
    QHBoxLayout *m_botones = nullptr;
    QFrame *m_panelSuperior = nullptr;
    QHash<int, QPushButton *> m_teclas;
    QString m_tipo;
    QString m_ciudad;
    QString m_nombreCiudad;
    QString m_pais;
    bool m_colocada = false;
};
