/*
 * Assembles the main window from a gradient header, a gradient side bar beside a multiple-document
 * area, and a status footer, and hands the menus, buttons and keys to MenuPrincipal, which it then
 * wraps for opening windows and finding items. It also acts as the program's status line
 * (LineaEstado) and as the view the login drives (VistaLogin). The constructor registers it in the
 * globals fprincipal and principal and in the data modules' hooks, and the destructor undoes each
 * of those links. The login runs from FormActivate on the first showing or activation, guarded
 * against re-entry and against running while closing.
 */
#include "app/tfprincipal.h"

#include "app/menuprincipal.h"
#include "app/panelgradiente.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/aplicacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor only while it still points to that window;
// it is null before and after.
Tfprincipal *fprincipal = nullptr;

namespace {

// Stacks a caption over a read-only field in a new column of the header layout; the caption is the
// field's buddy and its accessible name, and the caller fills the field.
QLineEdit *campoEncabezado(const QString &etiqueta, QWidget *padre, QBoxLayout *lay)
{
    auto *caja = new QVBoxLayout;
    auto *lab = new QLabel(etiqueta, padre);
    auto *campo = new QLineEdit(padre);
    campo->setReadOnly(true);
    campo->setMinimumWidth(320);
    lab->setBuddy(campo);
    campo->setAccessibleName(etiqueta);
    caja->addWidget(lab);
    caja->addWidget(campo);
    lay->addLayout(caja);
    return campo;
}

// The maker's mark beside its web address.
QPixmap marcaFabricante()
{
    // The transparent background lets only the circle and its letter show over the header's
    // gradient.
    QPixmap p(56, 56);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(QColor(0x1F, 0x4E, 0x79));
    pintor.setPen(QPen(Qt::white, 2));
    pintor.drawEllipse(p.rect().adjusted(2, 2, -2, -2));
    QFont f = pintor.font();
    f.setBold(true);
    f.setPixelSize(30);
    pintor.setFont(f);
    pintor.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return p;
}

} // namespace

Tfprincipal::Tfprincipal(QWidget *parent) : QMainWindow(parent)
{
    fprincipal = this;
    principal = this;
    setWindowTitle(QStringLiteral("Contabilidad NIIF - Kelvara 2014"));
    // Starts maximized and keeps any other state flags already set.
    setWindowState(windowState() | Qt::WindowMaximized);

    auto *centro = new QWidget(this);
    auto *vert = new QVBoxLayout(centro);
    vert->setContentsMargins(0, 0, 0, 0);
    vert->setSpacing(0);

    // Header: company logo, company and user, the maker's link, two buttons.
    AdvPanel1 = new PanelGradiente(Qt::Horizontal, centro);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setFixedHeight(89);
    auto *enc = new QHBoxLayout(AdvPanel1);
    m_logo = new QLabel(AdvPanel1);
    m_logo->setFixedSize(120, 70);
    m_logo->setScaledContents(true);
    enc->addWidget(m_logo);
    ECompania = campoEncabezado(QStringLiteral("Compañia:"), AdvPanel1, enc);
    ECompania->setObjectName(QStringLiteral("ECompania"));
    EUsuario = campoEncabezado(QStringLiteral("Usuario:"), AdvPanel1, enc);
    EUsuario->setObjectName(QStringLiteral("EUsuario"));
    enc->addStretch();
    const QUrl pagina = pagina_fabricante();
    // Shows host and path without the scheme; a path that is empty or just "/" adds nothing, so a
    // bare site address shows as its host alone.
    LabFabricante = new QLabel(
        pagina.host() + (pagina.path().size() > 1 ? pagina.path() : QString()), AdvPanel1);
    LabFabricante->setObjectName(QStringLiteral("LabFabricante"));
    LabFabricante->setCursor(Qt::PointingHandCursor);
    QFont subrayada = LabFabricante->font();
    subrayada.setUnderline(true);
    LabFabricante->setFont(subrayada);
    // Both maker labels are filtered by eventFilter, where a left-button release opens the maker's
    // page.
    LabFabricante->installEventFilter(this);
    LogoFabricante = new QLabel(AdvPanel1);
    LogoFabricante->setObjectName(QStringLiteral("LogoFabricante"));
    LogoFabricante->setPixmap(marcaFabricante());
    LogoFabricante->setCursor(Qt::PointingHandCursor);
    LogoFabricante->installEventFilter(this);
    enc->addWidget(LabFabricante);
    enc->addWidget(LogoFabricante);
    // MenuPrincipal::construir fills this column with the header buttons.
    auto *botonesEnc = new QVBoxLayout;
    enc->addLayout(botonesEnc);
    vert->addWidget(AdvPanel1);

    auto *medio = new QHBoxLayout;
    medio->setSpacing(0);
    AdvPanel3 = new PanelGradiente(Qt::Vertical, centro);
    AdvPanel3->setObjectName(QStringLiteral("AdvPanel3"));
    AdvPanel3->setFixedWidth(121);
    auto *lateral = new QVBoxLayout(AdvPanel3);
    lateral->setContentsMargins(4, 6, 4, 6);
    lateral->setSpacing(4);
    medio->addWidget(AdvPanel3);
    m_mdi = new QMdiArea(centro);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    medio->addWidget(m_mdi, 1);
    vert->addLayout(medio, 1);

    auto *pie = new QWidget(centro);
    pie->setObjectName(QStringLiteral("AdvPanel2"));
    pie->setFixedHeight(32);
    auto *pieLay = new QHBoxLayout(pie);
    pieLay->setContentsMargins(0, 0, 4, 0);
    BarraEstado = new QStatusBar(pie);
    BarraEstado->setSizeGripEnabled(false);
    BarraEstado->setObjectName(QStringLiteral("BarraEstado"));
    BarraEstado->setAutoFillBackground(true);
    m_textoEstado = new QLabel(BarraEstado);
    m_textoEstado->setObjectName(QStringLiteral("TextoEstado"));
    QFont tahoma(QStringLiteral("Tahoma"));
    m_textoEstado->setFont(tahoma);
    BarraEstado->addWidget(m_textoEstado, 1);
    pieLay->addWidget(BarraEstado, 1);
    LabRevision = new QLabel(QStringLiteral("Rev: 2015/02/17 BD: "), pie);
    LabRevision->setObjectName(QStringLiteral("LabRevision"));
    pieLay->addWidget(LabRevision);
    vert->addWidget(pie);

    setCentralWidget(centro);

    // Menus, header and side-bar buttons and keys, all from one table.
    m_menu = new MenuPrincipal(*this, *m_mdi);
    // The stretch goes in after construction so the side-bar buttons pack at the top.
    m_menu->construir(botonesEnc, lateral);
    lateral->addStretch();
    BotonesLaterales = m_menu->botones_laterales;
    // value returns null when the table gives fewer than two header buttons.
    BtnBalancePrueba = m_menu->botones_encabezado.value(0);
    BtnBalanceAnual = m_menu->botones_encabezado.value(1);

    // fdm and fdmcnt may be absent; the window-opening lambda below captures this, and the
    // destructor clears it so a data module cannot call into a destroyed window.
    if (fdm)
        fdm->nombre_modulo = QStringLiteral("CONTABILIDAD");
    // The data modules open windows (the new-account window) through this one.
    if (fdmcnt)
        fdmcnt->abrir_ventana = [this](const QString &clase) { return abrir_ventana(clase); };
    // Makes the first showing or activation run the login through FormActivate.
    login_pendiente = true;

    setColor(ColorEstado::Celeste);
    // The timer repeats, but Timer2Timer stops it at its first timeout, so each
    // iniciarTemporizador gives exactly one timeout.
    Timer2.setSingleShot(false);
    connect(&Timer2, &QTimer::timeout, this, &Tfprincipal::Timer2Timer);
    // The destructor puts back fdm->linea_memoria() only if this window is still the status line.
    if (fdm)
        fdm->linea_estado = this;

    Timer3.setInterval(10000);
    connect(&Timer3, &QTimer::timeout, this, &Tfprincipal::sondear_mensajes);
    Timer3.start();
}

Tfprincipal::~Tfprincipal()
{
    // The area closes its children as it is destroyed, after the buttons the
    // options refresh are gone: the refresh stops here.
    disconnect(m_mdi, nullptr, m_menu, nullptr);
    // A status line set by someone else in the meantime is left untouched.
    if (fdm && fdm->linea_estado == this)
        fdm->linea_estado = fdm->linea_memoria();
    if (fdmcnt)
        fdmcnt->abrir_ventana = nullptr;
    if (fprincipal == this)
        fprincipal = nullptr;
    if (principal == this)
        principal = nullptr;
}

QUrl Tfprincipal::pagina_fabricante() const
{
    // With no program folder or no setting, the built-in page is used; fromUserInput adds a scheme
    // to a bare host name.
    const QString carpeta = DatosPrincipal::diraplicacion(false);
    QString pagina;
    if (!carpeta.isEmpty()) {
        QSettings s(carpeta + QStringLiteral("/contabilidad.ini"), QSettings::IniFormat);
        pagina = s.value(QStringLiteral("Fabricante/Pagina")).toString().trimmed();
    }
    if (pagina.isEmpty())
        pagina = QStringLiteral("http://www.quendal.com");
    return QUrl::fromUserInput(pagina);
}

bool Tfprincipal::eventFilter(QObject *o, QEvent *e)
{
    // Only a left-button release on one of the two maker labels is consumed; every other event
    // goes to the base filter.
    if ((o == LabFabricante || o == LogoFabricante) && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        QDesktopServices::openUrl(pagina_fabricante());
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

QAction *Tfprincipal::opcion(const QString &menu, const QString &titulo) const
{
    return m_menu->accion(menu, titulo);
}

bool Tfprincipal::abrir_ventana(const QString &clase, bool modal)
{
    return m_menu->abrir(clase, modal);
}

QMenu *Tfprincipal::menu(const QString &nombre) const
{
    return findChild<QMenu *>(nombre);
}

bool Tfprincipal::event(QEvent *e)
{
    // The base handler runs first, so the window is already active when the options are refreshed
    // and the login starts.
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) {
        m_menu->actualizar();
        FormActivate();
    }
    // The first showing counts as an activation too: without a window manager
    // (or when another program keeps the focus) no activation would ever come.
    if (e->type() == QEvent::Show && login_pendiente)
        QTimer::singleShot(0, this, &Tfprincipal::FormActivate);
    return r;
}

void Tfprincipal::FormActivate()
{
    // m_enLogin blocks a second login that activations caused by the login's own dialogs would
    // start; m_cerrando stops one during shutdown.
    if (!login_pendiente || m_enLogin || m_cerrando)
        return;
    // The activation that follows the error box of a failed login is not a new try;
    // the user's next return to the window is.
    if (m_omitirActivacion) {
        m_omitirActivacion = false;
        return;
    }
    // The command-line arguments are read once, and only when setParametros gave none; an empty
    // argument list is not read again.
    if (!m_parametrosFijados && m_parametros.isEmpty()) {
        m_parametros = QCoreApplication::arguments().mid(1);
        m_parametrosFijados = true;
    }
    m_enLogin = true;
    LoginPrincipal login(*this, *this);
    m_ultimoLogin = login.ejecutar(m_parametros);
    m_enLogin = false;
    // Refreshed after each login attempt, whatever its result.
    m_menu->actualizar();
    if (m_ultimoLogin == ResultadoLogin::Error)
        m_omitirActivacion = true;
}

void Tfprincipal::closeEvent(QCloseEvent *e)
{
    // Set first so that activations during shutdown do not start a login.
    m_cerrando = true;
    // A failure in FormClose is reported and closing goes on: the child windows close and the
    // event is always accepted.
    try {
        FormClose();
    } catch (const std::exception &ex) {
        Aplicacion::manejar(ex);
    }
    m_mdi->closeAllSubWindows();
    e->accept();
}

void Tfprincipal::FormClose()
{
    if (fdm)
        fdm->desmarque_usuario_hoy();
}

void Tfprincipal::cerrar_principal()
{
    // m_cerrando is set now rather than when the queued close runs, so no activation in between
    // starts a login.
    m_cerrando = true;
    // Closing is queued so the login's own call returns first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tfprincipal::agregar_revision(const QString &texto)
{
    // Appends, so each call adds text after the existing "Rev: ... BD: " caption.
    LabRevision->setText(LabRevision->text() + texto);
}

void Tfprincipal::aplicar_colores(const QString &ventana, const QString &finalVentana)
{
    // A value that is not a non-negative decimal falls back to the side bar's current colour, so a
    // bad setting keeps what is shown.
    const QColor cv = PanelGradiente::colorDecimal(ventana, AdvPanel3->inicio());
    const QColor cf = PanelGradiente::colorDecimal(finalVentana, AdvPanel3->fin());
    // The header runs from the final colour to the window colour, left to right, and the side bar
    // from the window colour to the final one, top to bottom; e.g. ventana "255" with an invalid
    // final value gives a side bar from red to its previous end colour.
    AdvPanel1->setColores(cf, cv);
    AdvPanel3->setColores(cv, cf);
}

void Tfprincipal::mostrar_logo(const QByteArray &datos)
{
    // Cleared first so that empty or unreadable data leaves no logo rather than the previous
    // company's.
    logo_compania = QPixmap();
    if (!datos.isEmpty())
        logo_compania.loadFromData(datos);
    m_logo->setPixmap(logo_compania);
}

void Tfprincipal::mostrar_usuario(const QString &nombre)
{
    EUsuario->setText(nombre);
}

void Tfprincipal::mostrar_compania(const QString &nombre)
{
    ECompania->setText(nombre);
}

void Tfprincipal::abrir_modal(const QString &clase)
{
    m_menu->abrir(clase, true);
}

void Tfprincipal::abrir_hija(const QString &clase)
{
    m_menu->abrir(clase, false);
}

void Tfprincipal::deshabilitar_menu(const QString &nombre)
{
    // Looks the menu up by object name among all descendants; an unknown name does nothing.
    if (QMenu *m = menu(nombre))
        m->setEnabled(false);
}

void Tfprincipal::sondear_mensajes()
{
    // The instant-message alerts poll here once that service exists; nothing is
    // polled while the company database is not connected.
}

QString Tfprincipal::texto() const
{
    return m_textoEstado->text();
}

void Tfprincipal::setTexto(const QString &texto)
{
    m_textoEstado->setText(texto);
}

void Tfprincipal::setColor(ColorEstado color)
{
    m_colorEstado = color;
    QColor fondo;
    QColor letra = Qt::black;
    switch (color) {
    case ColorEstado::CaraBoton:
        // The button face comes from the application palette, so it follows the current style.
        fondo = QApplication::palette().color(QPalette::Button);
        break;
    case ColorEstado::Azul:
        fondo = QColor(0x00, 0x00, 0xFF);
        letra = Qt::white;
        break;
    case ColorEstado::Celeste:
        fondo = QColor(0xA6, 0xCA, 0xF0);
        break;
    case ColorEstado::Rojo:
        fondo = QColor(0xFF, 0x00, 0x00);
        letra = Qt::white;
        break;
    case ColorEstado::Amarillo:
        fondo = QColor(0xFF, 0xFF, 0x00);
        break;
    }
    // Both the bar and its label get the palette; the text is white on blue and red and black on
    // the other colours.
    QPalette p = BarraEstado->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    BarraEstado->setPalette(p);
    m_textoEstado->setPalette(p);
}

void Tfprincipal::repintar()
{
    // repaint draws at once, so the change shows even before control returns to the event loop.
    BarraEstado->repaint();
}

void Tfprincipal::iniciarTemporizador(int milisegundos)
{
    // Starting it again restarts the interval, so a new warning postpones the reset of the
    // previous one.
    Timer2.setInterval(milisegundos);
    Timer2.start();
}

void Tfprincipal::Timer2Timer()
{
    // Returns the line to the button face and empties it, then stops the repeating timer.
    setColor(ColorEstado::CaraBoton);
    setTexto({});
    Timer2.stop();
}
