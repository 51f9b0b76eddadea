#pragma once

#include "vouchers/lineascomprobante.h"
#include "vouchers/rules/comprobante.h"
#include "vouchers/rules/reglaslinea.h"
#include "widgets/registroventanas.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class LineasNiif;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Editar comprobantes contables": one saved voucher, asked for by its internal id
// in `consecutivo_comprobante` (read and cleared at creation), with its local lines
// ("Dec.2649") and its NIIF lines ("NIIF"). Type, prefix, number and date are shown
// only. F2 checks that both books balance and writes header and lines in one call,
// then prints and closes; "F3:Borrar" deletes the voucher whole in one transaction.
// A voucher dated before the lock date, or made by a sister module, opens read-only:
// F2 then prints it and nothing is saved.
class Tfedtmovimien : public QWidget, private ContextoLineas
{
    Q_OBJECT
public:
    explicit Tfedtmovimien(QWidget *parent = nullptr);
    ~Tfedtmovimien() override;

    static RegistroVentanas::Fabrica fabrica();
    // No voucher under the id asked for: the window closes without showing.
    bool rechazada() const { return property("rechazada").toBool(); }

    // The header.
    QLineEdit *LTipo = nullptr;
    QLineEdit *LPref = nullptr;
    QLineEdit *ENumero = nullptr;
    QLineEdit *EAno = nullptr;
    QLineEdit *EMes = nullptr;
    QLineEdit *EDia = nullptr;
    QLineEdit *EConcepto = nullptr;
    QLineEdit *ERefer = nullptr;
    QLineEdit *ENit = nullptr;
    QLineEdit *ENomTerc = nullptr;
    QLineEdit *EMonto = nullptr;
    QCheckBox *CkDescontable = nullptr;
    QLabel *LabMandante = nullptr;
    QLineEdit *Mand = nullptr;
    QLineEdit *NomMand = nullptr;
    QCheckBox *CkNiif = nullptr;
    QCheckBox *CkFiltro = nullptr;
    QPushButton *SBPlantilla = nullptr;
    QLineEdit *EId = nullptr;
    QLineEdit *EAudit = nullptr;
    QTabWidget *Paginas = nullptr;
    LineasComprobante *Lineas = nullptr; // "Dec.2649"
    LineasNiif *LineasN = nullptr;       // "NIIF"
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBBorrar = nullptr;
    QPushButton *SBCancelar = nullptr;

    Comprobante &comprobante() { return *m_comp; }
    bool soloLectura() const { return m_soloLectura; }
    // The piece of the tab on screen.
    LineasComprobante *lineasVisibles() const;

    // "F2:Grabar" (or "F2:Imprime" on a read-only voucher). True when the voucher
    // was written.
    bool SBGrabarClick();
    // "F3:Borrar". True when the voucher was deleted.
    bool SBBorrarClick();
    // "Esc:Cancelar".
    void SBCancelarClick();
    void SBPlantillaClick();
    // What every activation does, in order.
    void FormActivate();

    // Sets a header field as if typed: the field's rule runs and the screen follows.
    void asignarEncabezado(const QString &campo, const QVariant &valor);
    QString encabezado(const QString &campo) const;

    static const QString kNoEncontrado;
    static const QString kPreguntaSalir;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // ContextoLineas
    QString conceptoEncabezado() const override;
    QString referenciaEncabezado() const override;
    QString nitEncabezado() const override;
    bool encabezadoPosteado() const override { return m_revalidar; }
    int anoSaldos() const override;
    int periodoSaldos() const override;

    void construir();
    void abrirComprobante(int id);
    void mostrarEncabezado();
    void lineaId();
    void lineaAuditoria(int id);
    void entrarEdicion();
    void alCambiarEncabezado(const QString &campo);
    void reglaTercero();
    void reglaMandante();
    void leerCampos();
    void traerPlantilla();
    void tomarRespuestas();
    void imprimirYCerrar();
    bool abrir(const QString &clase, const QString &texto = {}, bool conTexto = false);
    bool tecla(QKeyEvent *k, bool ejecutar);
    template <typename F> void seguro(F f);

    Comprobante *m_comp = nullptr;
    ConfiguracionComprobantes m_config;
    bool m_soloLectura = false;
    bool m_derechoGrabar = false;
    bool m_revalidar = false;
    bool m_focoRejilla = false;
    bool m_cargando = false;
    bool m_activando = false;
    bool m_colocada = false;
    bool m_cerrando = false;
};
