#pragma once

#include "app/login.h"
#include "data/datosprincipal.h"
#include "data/lineaestado.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

class MenuPrincipal;
class PanelGradiente;
class QAction;
class QMenu;
class QPushButton;

// The main window: a multiple-document frame with the header, the side bar, the
// menus and the status panel. Its first activation runs the login; closing it ends
// the program.
class Tfprincipal : public QMainWindow,
                    public DatosPrincipal,
                    public LineaEstado,
                    private VistaLogin
{
    Q_OBJECT
public:
    explicit Tfprincipal(QWidget *parent = nullptr);
    ~Tfprincipal() override;

    // Command-line parameters (without the program's name); the application's by default.
    void setParametros(const QStringList &parametros) { m_parametros = parametros; }
    void FormActivate();
    ResultadoLogin ultimoLogin() const { return m_ultimoLogin; }

    QMdiArea *mdi() const { return m_mdi; }
    QMenu *menu(const QString &nombre) const;
    // The item of a menu (by the menu's object name) with exactly this caption.
    QAction *opcion(const QString &menu, const QString &titulo) const;
    MenuPrincipal &menuPrincipal() const { return *m_menu; }
    // Creates a registered window as a child (or modal) window of this one; false
    // when the class is not registered.
    bool abrir_ventana(const QString &clase, bool modal = false);
    // The maker's web page, from [Fabricante] Pagina of contabilidad.ini in the
    // program folder.
    QUrl pagina_fabricante() const;
    QPixmap logo_compania;

    QLineEdit *ECompania = nullptr;
    QLineEdit *EUsuario = nullptr;
    QLabel *LabRevision = nullptr;
    QStatusBar *BarraEstado = nullptr;
    PanelGradiente *AdvPanel1 = nullptr;
    PanelGradiente *AdvPanel3 = nullptr;
    QLabel *LabFabricante = nullptr;  // the maker's web address
    QLabel *LogoFabricante = nullptr; // the maker's picture, also a link
    QPushButton *BtnBalancePrueba = nullptr;
    QPushButton *BtnBalanceAnual = nullptr;
    QList<QPushButton *> BotonesLaterales; // the side bar, top to bottom
    QTimer Timer2;                         // ends a warning on the status line
    QTimer Timer3;                         // message poll, every 10 seconds
    void Timer2Timer();

    // LineaEstado: the status bar of the bottom panel.
    QString texto() const override;
    void setTexto(const QString &texto) override;
    ColorEstado color() const override { return m_colorEstado; }
    void setColor(ColorEstado color) override;
    void repintar() override;
    void iniciarTemporizador(int milisegundos) override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormClose();

    // VistaLogin
    void cerrar_principal() override;
    void agregar_revision(const QString &texto) override;
    void aplicar_colores(const QString &ventana, const QString &finalVentana) override;
    void mostrar_logo(const QByteArray &datos) override;
    void mostrar_usuario(const QString &nombre) override;
    void mostrar_compania(const QString &nombre) override;
    void abrir_modal(const QString &clase) override;
    void abrir_hija(const QString &clase) override;
    void deshabilitar_menu(const QString &nombre) override;
    void sondear_mensajes() override;

    QMdiArea *m_mdi = nullptr;
    MenuPrincipal *m_menu = nullptr;
    QLabel *m_logo = nullptr;
    QLabel *m_textoEstado = nullptr;
    ColorEstado m_colorEstado = ColorEstado::Celeste;
    QStringList m_parametros;
    bool m_parametrosFijados = false;
    bool m_enLogin = false;
    bool m_cerrando = false;
    bool m_omitirActivacion = false;
    ResultadoLogin m_ultimoLogin = ResultadoLogin::Error;
};

extern Tfprincipal *fprincipal;
