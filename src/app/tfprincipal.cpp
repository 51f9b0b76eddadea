#include "app/tfprincipal.h"

#include "app/panelgradiente.h"
#include "app/tfacercade.h"
#include "data/tfdm.h"
#include "widgets/aplicacion.h"
#include "widgets/registroventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

Tfprincipal *fprincipal = nullptr;

namespace {

QLineEdit *campoEncabezado(const QString &etiqueta, QWidget *padre, QLayout *lay)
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
    static_cast<QHBoxLayout *>(lay)->addLayout(caja);
    return campo;
}

} // namespace

Tfprincipal::Tfprincipal(QWidget *parent) : QMainWindow(parent)
{
    fprincipal = this;
    principal = this;
    setWindowTitle(QStringLiteral("Contabilidad NIIF - Kelvara 2014"));

    auto *centro = new QWidget(this);
    auto *vert = new QVBoxLayout(centro);
    vert->setContentsMargins(0, 0, 0, 0);
    vert->setSpacing(0);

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
    vert->addWidget(AdvPanel1);

    auto *medio = new QHBoxLayout;
    medio->setSpacing(0);
    AdvPanel3 = new PanelGradiente(Qt::Vertical, centro);
    AdvPanel3->setObjectName(QStringLiteral("AdvPanel3"));
    AdvPanel3->setFixedWidth(121);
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
    construirMenus();

    if (fdm)
        fdm->nombre_modulo = QStringLiteral("CONTABILIDAD");
    login_pendiente = true;

    setColor(ColorEstado::Celeste);
    Timer2.setSingleShot(false);
    connect(&Timer2, &QTimer::timeout, this, &Tfprincipal::Timer2Timer);
    if (fdm)
        fdm->linea_estado = this;

    Timer3.setInterval(10000);
    connect(&Timer3, &QTimer::timeout, this, &Tfprincipal::sondear_mensajes);
    Timer3.start();
}

Tfprincipal::~Tfprincipal()
{
    if (fdm && fdm->linea_estado == this)
        fdm->linea_estado = fdm->linea_memoria();
    if (fprincipal == this)
        fprincipal = nullptr;
    if (principal == this)
        principal = nullptr;
}

void Tfprincipal::construirMenus()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    QAction *salir = archivo->addAction(QStringLiteral("&Salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(salir, &QAction::triggered, this, &QWidget::close);

    QMenu *informes = menuBar()->addMenu(QStringLiteral("&Informes"));
    informes->setObjectName(QStringLiteral("Informes1"));
    QMenu *estados = informes->addMenu(QStringLiteral("Estados &Financieros"));
    estados->setObjectName(QStringLiteral("EstadosFinancieros1"));
    const std::pair<const char *, QString> sub[] = {
        {"Generales1", QStringLiteral("&Generales")},
        {"Detallados1", QStringLiteral("&Detallados")},
        {"Comparativos1", QStringLiteral("&Comparativos")}};
    for (const auto &[nombre, titulo] : sub)
        estados->addMenu(titulo)->setObjectName(QString::fromLatin1(nombre));

    QMenu *ventana = menuBar()->addMenu(QStringLiteral("&Ventana"));
    ventana->setObjectName(QStringLiteral("Ventana1"));
    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("Ay&uda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    QAction *acerca = ayuda->addAction(QStringLiteral("&Acerca de"));
    connect(acerca, &QAction::triggered, this, [this] {
        auto *a = new Tfacercade(this);
        a->show();
    });
}

QMenu *Tfprincipal::menu(const QString &nombre) const
{
    return findChild<QMenu *>(nombre);
}

bool Tfprincipal::event(QEvent *e)
{
    const bool r = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    // The first showing counts as an activation too: without a window manager
    // (or when another program keeps the focus) no activation would ever come.
    if (e->type() == QEvent::Show && login_pendiente)
        QTimer::singleShot(0, this, &Tfprincipal::FormActivate);
    return r;
}

void Tfprincipal::FormActivate()
{
    if (!login_pendiente || m_enLogin || m_cerrando)
        return;
    // The activation that follows the error box of a failed login is not a new try;
    // the user's next return to the window is.
    if (m_omitirActivacion) {
        m_omitirActivacion = false;
        return;
    }
    if (!m_parametrosFijados && m_parametros.isEmpty()) {
        m_parametros = QCoreApplication::arguments().mid(1);
        m_parametrosFijados = true;
    }
    m_enLogin = true;
    LoginPrincipal login(*this, *this);
    m_ultimoLogin = login.ejecutar(m_parametros);
    m_enLogin = false;
    if (m_ultimoLogin == ResultadoLogin::Error)
        m_omitirActivacion = true;
}

void Tfprincipal::closeEvent(QCloseEvent *e)
{
    m_cerrando = true;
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
    m_cerrando = true;
    // Closing is queued so the login's own call returns first.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void Tfprincipal::agregar_revision(const QString &texto)
{
    LabRevision->setText(LabRevision->text() + texto);
}

void Tfprincipal::aplicar_colores(const QString &ventana, const QString &finalVentana)
{
    const QColor cv = PanelGradiente::colorDecimal(ventana, AdvPanel3->inicio());
    const QColor cf = PanelGradiente::colorDecimal(finalVentana, AdvPanel3->fin());
    AdvPanel1->setColores(cf, cv);
    AdvPanel3->setColores(cv, cf);
}

void Tfprincipal::mostrar_logo(const QByteArray &datos)
{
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
    QWidget *w = RegistroVentanas::crear(clase, this);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    connect(w, &QObject::destroyed, &espera, &QEventLoop::quit);
    w->show();
    espera.exec();
}

void Tfprincipal::abrir_hija(const QString &clase)
{
    QWidget *w = RegistroVentanas::crear(clase, nullptr);
    if (!w)
        return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

void Tfprincipal::deshabilitar_menu(const QString &nombre)
{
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
    QPalette p = BarraEstado->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    BarraEstado->setPalette(p);
    m_textoEstado->setPalette(p);
}

void Tfprincipal::repintar()
{
    BarraEstado->repaint();
}

void Tfprincipal::iniciarTemporizador(int milisegundos)
{
    Timer2.setInterval(milisegundos);
    Timer2.start();
}

void Tfprincipal::Timer2Timer()
{
    setColor(ColorEstado::CaraBoton);
    setTexto({});
    Timer2.stop();
}
