#pragma once

#include "vouchers/ventanacomprobante.h"
#include "widgets/registroventanas.h"

#include <QString>

class QLineEdit;
class QPushButton;

// "Editar comprobantes contables": one saved voucher, asked for by its internal id
// in `consecutivo_comprobante` (read and cleared at creation), with its local lines
// ("Dec.2649") and its NIIF lines ("NIIF"). Type, prefix, number and date are shown
// only. F2 checks that both books balance and writes header and lines in one call,
// then prints and closes; "F3:Borrar" deletes the voucher whole in one transaction.
// A voucher dated before the lock date, or made by a sister module, opens read-only:
// F2 then prints it and nothing is saved.
class Tfedtmovimien : public VentanaComprobante
{
    Q_OBJECT
public:
    explicit Tfedtmovimien(QWidget *parent = nullptr);

    // With no voucher under the id asked for, the window closes without showing.
    static RegistroVentanas::Fabrica fabrica();

    // The header fields of this window only; the tabs are "Dec.2649" and "NIIF".
    QLineEdit *LTipo = nullptr;
    QLineEdit *LPref = nullptr;
    QLineEdit *EId = nullptr;
    QLineEdit *EAudit = nullptr;
    QPushButton *SBBorrar = nullptr;

    bool soloLectura() const { return m_soloLectura; }

    // "F2:Grabar" (or "F2:Imprime" on a read-only voucher). True when the voucher
    // was written.
    bool SBGrabarClick() override;
    // "F3:Borrar". True when the voucher was deleted.
    bool SBBorrarClick();
    // "Esc:Cancelar".
    void SBCancelarClick() override;

    static const QString kNoEncontrado;

private:
    // ContextoLineas
    QString nitEncabezado() const override;
    bool encabezadoPosteado() const override { return m_revalidar; }
    int anoSaldos() const override;
    int periodoSaldos() const override;

    void construir();
    void abrirComprobante(int id);
    void mostrarEncabezado() override;
    void lineaId();
    void lineaAuditoria(int id);
    void entrarEdicion();
    void alCambiarEncabezado(const QString &campo) override;
    void leerCampos();
    void traerPlantilla();
    void tomarRespuestas();
    void imprimirYCerrar();
    bool teclaPropia(QKeyEvent *k, std::function<void()> &accion) override;
    bool cerrando() const override { return m_cerrando; }
    void activar() override;
    void primerFoco() override;

    bool m_soloLectura = false;
    bool m_derechoGrabar = false;
    bool m_revalidar = false;
    bool m_cerrando = false;
};
