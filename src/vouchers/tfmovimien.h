#pragma once

#include "vouchers/ventanacomprobante.h"
#include "widgets/registroventanas.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QPushButton;
class QToolButton;

// Voucher entry ("Comprobantes contables"): new accounting vouchers typed one after
// another from the keyboard. The header (type, period and day, prefix and number,
// reference, concept, third party, principal) above the local lines; F2 checks the
// balance, takes the id and writes header and lines in one call, opens the print
// window and starts the next voucher of the same type. Picks of other windows come
// back on the window's next activation.
class Tfmovimien : public VentanaComprobante
{
    Q_OBJECT
public:
    explicit Tfmovimien(QWidget *parent = nullptr);

    // A window refused at creation (access right) closes without showing.
    static RegistroVentanas::Fabrica fabrica();

    // The header fields of this window only; the tabs are "Dec. 2649" and "NIIF".
    QComboBox *LTipo = nullptr;
    QPushButton *SBBuscar = nullptr;
    QToolButton *SBAnterior = nullptr;
    QToolButton *SBSiguiente = nullptr;
    QComboBox *LPref = nullptr;

    const ConfiguracionComprobantes &configuracion() const { return m_config; }
    bool encabezadoPosteado() const override { return m_posteado; }
    bool rejillaConFoco() const { return m_focoRejilla; }
    // Whether the piece of the tab on screen takes no typing and no answers.
    bool visiblesCerradas() const;

    // "F2:Grabar": answers whether the voucher reached the database.
    bool SBGrabarClick() override;
    // "Esc:Cancelar".
    void SBCancelarClick() override;
    // The period arrows (Alt+Left, Alt+Right).
    void mes_anterior();
    void mes_siguiente();
    void SBBuscarClick();

    static const QString kPreguntaPrevio;
    static const QString kDescuadrado;
    static const QString kSinPrefijos;

private:
    // ContextoLineas
    QString nitEncabezado() const override;
    int anoSaldos() const override;
    int periodoSaldos() const override { return m_periodoSaldos; }

    void construir();
    void cargarListas();
    void cargarTipos();
    void cargarPrefijos(const QString &tipo);
    void comprobantePrevio();
    void nuevoEncabezado();
    void mostrarEncabezado() override;
    void mostrarPeriodo();
    void alCambiarEncabezado(const QString &campo) override;
    void reglaTipo();
    void reglaPrefijo();
    void reglaNumero();
    void entrarTipo();
    void salirPrefijo();
    void salirDia();
    int dia() const;
    void postearEncabezado();
    void leerCampos();
    void traerPlantilla();
    void tomarRespuestas();
    void imprimir();
    bool tecla(QKeyEvent *k, bool ejecutar) override;
    bool teclaPropia(QKeyEvent *k, std::function<void()> &accion) override;
    void filtroFoco(QObject *o, QEvent *e) override;
    void primerFoco() override;
    void activar() override;
    QVariantMap prefijoActual() const;

    QList<QVariantMap> m_prefijos; // CPrefijos: the active prefixes of the type
    QString m_ultimoTipo;
    QPointer<QWidget> m_ultimoFoco; // the last field the user was in
    bool m_posteado = false;
    int m_periodoSaldos = 0;
};
