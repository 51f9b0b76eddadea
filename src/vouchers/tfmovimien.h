#pragma once

#include "vouchers/lineascomprobante.h"
#include "vouchers/rules/comprobante.h"
#include "vouchers/rules/reglaslinea.h"
#include "widgets/registroventanas.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class LineasNiif;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// Voucher entry ("Comprobantes contables"): new accounting vouchers typed one after
// another from the keyboard. The header (type, period and day, prefix and number,
// reference, concept, third party, principal) above the local lines; F2 checks the
// balance, takes the id and writes header and lines in one call, opens the print
// window and starts the next voucher of the same type. Picks of other windows come
// back on the window's next activation.
class Tfmovimien : public QWidget, private ContextoLineas
{
    Q_OBJECT
public:
    explicit Tfmovimien(QWidget *parent = nullptr);
    ~Tfmovimien() override;

    static RegistroVentanas::Fabrica fabrica();
    // Refused at creation (access right): the window closes without showing.
    bool rechazada() const { return property("rechazada").toBool(); }

    // The header, in tab order.
    QComboBox *LTipo = nullptr;
    QPushButton *SBBuscar = nullptr;
    QPushButton *SBPlantilla = nullptr;
    QToolButton *SBAnterior = nullptr;
    QLineEdit *EAno = nullptr;
    QLineEdit *EMes = nullptr;
    QToolButton *SBSiguiente = nullptr;
    QLineEdit *EDia = nullptr;
    QComboBox *LPref = nullptr;
    QLineEdit *ENumero = nullptr;
    QLineEdit *ERefer = nullptr;
    QLineEdit *EConcepto = nullptr;
    QCheckBox *CkDescontable = nullptr;
    QLineEdit *EMonto = nullptr;
    QLineEdit *ENit = nullptr;
    QLineEdit *ENomTerc = nullptr;
    QLabel *LabMandante = nullptr;
    QLineEdit *Mand = nullptr;
    QLineEdit *NomMand = nullptr;
    QCheckBox *CkFiltro = nullptr;
    QCheckBox *CkNiif = nullptr;
    QTabWidget *Paginas = nullptr;
    LineasComprobante *Lineas = nullptr; // the "Dec. 2649" tab
    LineasNiif *LineasN = nullptr;       // the "NIIF" tab
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;

    Comprobante &comprobante() { return *m_comp; }
    const ConfiguracionComprobantes &configuracion() const { return m_config; }
    bool encabezadoPosteado() const override { return m_posteado; }
    bool rejillaConFoco() const { return m_focoRejilla; }
    // The piece of the tab on screen, and whether it takes typing and answers.
    LineasComprobante *lineasVisibles() const;
    bool visiblesCerradas() const;

    // "F2:Grabar": answers whether the voucher reached the database.
    bool SBGrabarClick();
    // "Esc:Cancelar".
    void SBCancelarClick();
    // What every activation does, in order.
    void FormActivate();
    // The period arrows (Alt+Left, Alt+Right).
    void mes_anterior();
    void mes_siguiente();
    void SBPlantillaClick();
    void SBBuscarClick();

    // Sets a header field as if typed: the field's rule runs and the screen follows.
    void asignarEncabezado(const QString &campo, const QVariant &valor);
    QString encabezado(const QString &campo) const;

    static const QString kPreguntaPrevio;
    static const QString kPreguntaSalir;
    static const QString kDescuadrado;
    static const QString kSinPrefijos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // ContextoLineas
    QString conceptoEncabezado() const override;
    QString referenciaEncabezado() const override;
    QString nitEncabezado() const override;
    int anoSaldos() const override;
    int periodoSaldos() const override { return m_periodoSaldos; }

    void construir();
    void cargarListas();
    void cargarTipos();
    void cargarPrefijos(const QString &tipo);
    void comprobantePrevio();
    void nuevoEncabezado();
    void mostrarEncabezado();
    void mostrarPeriodo();
    void alCambiarEncabezado(const QString &campo);
    void reglaTipo();
    void reglaPrefijo();
    void reglaNumero();
    void reglaTercero();
    void reglaMandante();
    void entrarTipo();
    void salirPrefijo();
    void salirDia();
    int dia() const;
    void postearEncabezado();
    void leerCampos();
    void traerPlantilla();
    void tomarRespuestas();
    void imprimir();
    bool abrir(const QString &clase, const QString &texto = {}, bool conTexto = false);
    bool tecla(QKeyEvent *k, bool ejecutar);
    void colocar();
    QVariantMap prefijoActual() const;
    template <typename F> void seguro(F f);

    Comprobante *m_comp = nullptr;
    ConfiguracionComprobantes m_config;
    QList<QVariantMap> m_prefijos; // CPrefijos: the active prefixes of the type
    QString m_ultimoTipo;
    bool m_focoRejilla = false;
    QPointer<QWidget> m_ultimoFoco; // the last field the user was in
    bool m_posteado = false;
    int m_periodoSaldos = 0;
    bool m_cargando = false;
    bool m_colocada = false;
    bool m_activando = false;
};
