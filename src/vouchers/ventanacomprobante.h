#pragma once

#include "vouchers/lineascomprobante.h"
#include "vouchers/rules/comprobante.h"
#include "vouchers/rules/reglaslinea.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class LineasNiif;
class QBoxLayout;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// What voucher entry and the voucher editor share: the header fields both show, how
// typing in them reaches the voucher, the third party and the principal, the
// pickers' answers, the keys and the placement of the window.
class VentanaComprobante : public QWidget, protected ContextoLineas
{
    Q_OBJECT
public:
    // `recortar`: the header's values are read without surrounding blanks.
    VentanaComprobante(QWidget *parent, bool recortar);
    ~VentanaComprobante() override;

    // Refused at creation: the window closes without showing.
    bool rechazada() const { return property("rechazada").toBool(); }

    // The header fields both windows have.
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
    QTabWidget *Paginas = nullptr;
    LineasComprobante *Lineas = nullptr; // the local book
    LineasNiif *LineasN = nullptr;       // the NIIF book
    QPushButton *SBGrabar = nullptr;
    QPushButton *SBCancelar = nullptr;

    Comprobante &comprobante() { return *m_comp; }

    // "F2" and "Esc:Cancelar".
    virtual bool SBGrabarClick() = 0;
    virtual void SBCancelarClick() = 0;
    // The piece of the tab on screen.
    LineasComprobante *lineasVisibles() const;

    void SBPlantillaClick();
    // What every activation does, in order (see activar()); nothing while the
    // window is refused, closing, already activating or without a voucher.
    void FormActivate();

    // Sets a header field as if typed: the field's rule runs and the screen follows.
    void asignarEncabezado(const QString &campo, const QVariant &valor);
    // A header value as text; empty when null or when there is no header.
    QString encabezado(const QString &campo) const;

    static const QString kPreguntaSalir;

protected:
    static const QString kContabilidad;
    static const QString kConsec;
    static const QString kTipo;
    static const QString kPrefijo;
    static const QString kNumero;
    static const QString kFecha;
    static const QString kConcepto;
    static const QString kReferencia;
    static const QString kNit;
    static const QString kNomTerc;
    static const QString kMonto;
    static const QString kDescontable;
    static const QString kMandante;
    static const QString kRepNiif;

    static const QString kAccesoNegado;
    static const QString kTerceroNoEncontrado;
    static const QString kMandanteNoRegistrado;
    static const QString kPreguntaPlantilla;

    static QLineEdit *campo(const QString &nombre, QWidget *padre);

    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    // ContextoLineas
    QString conceptoEncabezado() const override;
    QString referenciaEncabezado() const override;

    // The fields both windows create alike: concept, reference, third party, amount,
    // the "Descontable" box, the principal, the NIIF and filter boxes and the
    // template button.
    void crearCampos();
    // The button bar: "F2:Grabar", a button of the window's own when `otro` names
    // one (its text and object name), "Esc:Cancelar"; answers that button.
    QPushButton *crearBarra(QBoxLayout *raiz, const QString &otro = {},
                            const QString &nombreOtro = {});
    // The window colour of the configuration (a BGR number), when there is one.
    static std::optional<QColor> colorVentana();
    // After building: providers, search times and the principal's fields.
    void prepararCampos();
    // What typing in the shared fields does; `numero` also connects the number.
    void conectarCampos(bool numero);
    // The shared fields from the voucher's header.
    void mostrarCampos();
    // Every activation runs FormActivate.
    void vigilarActivacion();
    // The third party's name, or the offer to create it; `nombreVacio` also writes
    // an empty name when the third party is not found.
    void reglaTercero(bool nombreVacio);
    void reglaMandante();
    // The lines of template `plantilla` into the local lines, each posted; the
    // concept of the header, when there is one, stands for the template's.
    // `articuloAntes` gives the article before the concept rather than last. False
    // when a line's checks refuse it: the fill stops there.
    bool copiarLineasPlantilla(int plantilla, const QString &concepto, bool articuloAntes);
    // A third party picked: into the header (or its principal), or into the line.
    void tomarTercero(LineasComprobante *l, bool cerrada);
    static void aLinea(LineasComprobante *l, bool cerrada,
                       const QList<std::pair<QString, QString>> &valores);

    bool abrir(const QString &clase, const QString &texto = {}, bool conTexto = false);
    // Runs f; an exception goes to the unhandled-error handler.
    template <typename F> void seguro(F f) { ejecutarSeguro(std::function<void()>(f)); }
    static void ejecutarSeguro(const std::function<void()> &f);

    virtual void mostrarEncabezado() = 0;
    virtual void alCambiarEncabezado(const QString &campo) = 0;
    // Whether the key is the window's; `ejecutar` runs its action. The window's own
    // keys come first, then F2, F6, F7, Escape and Enter.
    virtual bool tecla(QKeyEvent *k, bool ejecutar);
    // The action of a key of this window only; false when the key is not one.
    virtual bool teclaPropia(QKeyEvent *k, std::function<void()> &accion) = 0;
    // Focus events of the header, before the keys.
    virtual void filtroFoco(QObject *, QEvent *) {}
    // The window is going away: no keys, no activation.
    virtual bool cerrando() const { return false; }
    // The window's steps on activation.
    virtual void activar() = 0;
    // The field the user starts in.
    virtual void primerFoco() = 0;

    Comprobante *m_comp = nullptr;
    const bool m_recortar;
    ConfiguracionComprobantes m_config;
    bool m_focoRejilla = false;
    bool m_cargando = false;
    bool m_activando = false;
    bool m_colocada = false;
};
