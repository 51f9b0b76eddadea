/*
 * Builds and runs a catalog's browse window over one dataset. The constructor makes the fixed
 * panel, grid and buttons and takes the mode flags; a subclass then calls `iniciar` with its
 * configuration, which adds the search options, opens the first statement, positions on the
 * requested text and checks the access right. Each search or refresh reopens or reloads `m_datos`
 * through `ejecutarSentencia` or `refresh`, and the grid follows it. Keys reach `tecla` through an
 * event filter on the whole application, and every way out goes through `terminar`, which ends a
 * modal run or else closes the child window.
 */
#include "widgets/ventanabusqueda.h"

#include "data/comando.h"
#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/navegadorrejilla.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"
#include "widgets/vigiaactivacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

QCheckBox *casilla(const QString &texto, QWidget *padre, const QString &nombre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(nombre);
    c->setAccessibleName(texto);
    return c;
}

} // namespace

VentanaBusqueda::VentanaBusqueda(QWidget *parent) : QWidget(parent)
{
    // The mode flags belong to the first browse window created after they were set.
    if (fdm) {
        // std::exchange reads each flag and resets it at once, so a later window created without
        // it set starts in plain picker mode.
        en_mantenimiento = std::exchange(fdm->modo_mantenimiento, false);
        en_seleccion = std::exchange(fdm->modo_seleccion, false);
    }
    m_datos = new ClientDataSet(this);
    m_datos->setConexion(Tfdm::kKelvara);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    auto *panel = new QHBoxLayout;
    RGBuscarEn = new QGroupBox(QStringLiteral("Buscar en:"), this);
    RGBuscarEn->setObjectName(QStringLiteral("RGBuscarEn"));
    panel->addWidget(RGBuscarEn);
    auto *derecha = new QVBoxLayout;
    auto *fila1 = new QHBoxLayout;
    auto *etiqueta = new QLabel(QStringLiteral("Buscar:"), this);
    EBuscar = new QLineEdit(this);
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    EBuscar->setAccessibleName(QStringLiteral("Buscar:"));
    EBuscar->setMaxLength(200);
    etiqueta->setBuddy(EBuscar);
    SBBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    SBBuscar->setObjectName(QStringLiteral("SBBuscar"));
    // No button here is auto-default, so Enter is never taken by a button and always reaches the
    // window's key filter as "accept row".
    SBBuscar->setAutoDefault(false);
    fila1->addWidget(etiqueta);
    fila1->addWidget(EBuscar, 1);
    fila1->addWidget(SBBuscar);
    auto *fila2 = new QHBoxLayout;
    CkDesorden = casilla(QStringLiteral("Buscar e&n cualquier posición"), this,
                         QStringLiteral("CkDesorden"));
    ckinact = casilla(QStringLiteral("Mostrar inactivas"), this, QStringLiteral("ckinact"));
    ckfiltro = casilla(QStringLiteral("Habilitar filtros"), this, QStringLiteral("ckfiltro"));
    fila2->addWidget(CkDesorden);
    fila2->addWidget(ckinact);
    fila2->addWidget(ckfiltro);
    fila2->addStretch();
    derecha->addLayout(fila1);
    derecha->addLayout(fila2);
    panel->addLayout(derecha, 1);
    raiz->addLayout(panel);

    DBGridEh1 = new RejillaDatos(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataset(m_datos);
    raiz->addWidget(DBGridEh1, 1);

    // The navigator: first, prior, next, last and refresh.
    auto *navegador = new QHBoxLayout;
    NavegadorRejilla::agregarMovimientos(this, navegador, DBGridEh1);
    NavegadorRejilla::boton(this, navegador, QStyle::SP_BrowserReload, QStringLiteral("Refrescar"),
                            [this] { refrescar(); });
    navegador->addStretch();
    raiz->addLayout(navegador);

    m_botones = new QHBoxLayout;
    m_botones->addStretch();
    SBSelec = new QPushButton(QStringLiteral("Seleccionar"), this);
    SBSelec->setObjectName(QStringLiteral("SBSelec"));
    SpeedButton1 = new QPushButton(QStringLiteral("Esc:Salir"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton *b : {SBSelec, SpeedButton1}) {
        b->setAutoDefault(false);
        m_botones->addWidget(b);
    }
    raiz->addLayout(m_botones);

    connect(SBBuscar, &QPushButton::clicked, this, &VentanaBusqueda::buscar);
    // `clicked` fires only on user clicks, so the search re-runs when the user toggles the box,
    // not when code sets it.
    connect(ckinact, &QCheckBox::clicked, this, &VentanaBusqueda::buscar);
    connect(ckfiltro, &QCheckBox::toggled, DBGridEh1, &RejillaDatos::setFiltrosVisibles);
    connect(SBSelec, &QPushButton::clicked, this, &VentanaBusqueda::seleccionar);
    connect(SpeedButton1, &QPushButton::clicked, this, &VentanaBusqueda::salir);
    connect(DBGridEh1, &RejillaDatos::dobleClic, this, &VentanaBusqueda::aceptarFila);

    auto *vigia = new VigiaActivacion(this);
    connect(vigia, &VigiaActivacion::activada, this, &VentanaBusqueda::activar);
    // Enter, Esc and the function keys are the window's before any control's.
    qApp->installEventFilter(this);
}

VentanaBusqueda::~VentanaBusqueda() = default;

void VentanaBusqueda::iniciar(const ConfiguracionBusqueda &c)
{
    m_config = c;
    setWindowTitle(c.titulo);
    m_datos->setObjectName(c.nombreDatos);
    // Options are laid out two per row: option 3 goes to row 1, column 1.
    auto *grupo = new QGridLayout(RGBuscarEn);
    for (int i = 0; i < c.buscarEn.size(); ++i) {
        auto *r = new QRadioButton(c.buscarEn.at(i).texto, RGBuscarEn);
        r->setAccessibleName(c.buscarEn.at(i).texto);
        r->setChecked(i == c.buscarEnInicial);
        grupo->addWidget(r, i / 2, i % 2);
        opcionesBuscarEn << r;
    }
    CkDesorden->setChecked(c.cualquierPosicion);
    ckinact->setText(c.textoInactivos);
    ckinact->setAccessibleName(c.textoInactivos);
    // Without an active-state column there is nothing to filter on, so the box is hidden.
    ckinact->setVisible(!c.columnaActiva.isEmpty());
    DBGridEh1->setColumnas(c.columnas);
    DBGridEh1->setEstiloFila([this](int fila, EstiloFila &e) { estiloFila(fila, e); });
    m_consulta.base = c.consultaBase;
    m_consulta.columnaActiva = c.columnaActiva;

    // 2-3. Packets, fetch notice and error handlers; the type-ahead's time-out.
    if (fdm) {
        fdm->ConfigurarProviders(this);
        DBGridEh1->setDuracionBusqueda(fdm->duracion_busqueda);
    }
    // 4. Active rows in the code order.
    ejecutarSentencia(m_consulta.inicial(c.ordenInicial));
    // 5. The text a caller asked for, read once.
    int fila = 0;
    if (fdmcnt) {
        const QString texto = std::exchange(fdmcnt->texto_buscar, QString());
        if (!texto.isEmpty())
            fila = qMax(0, filaParaTexto(texto));
    }
    irAFila(fila);
    // 6. Placement happens when the window is shown in the area.
    // 7. The right to open the catalog.
    if (c.opcionAcceso >= 0 && fdm && !fdm->valide_acceso(kModulo, c.opcionAcceso)) {
        m_accesoNegado = true;
        setProperty("rechazada", true);
        mostrar_informacion(kAccesoNegado);
        // Queued so the close runs from the event loop once creation has returned; meanwhile the
        // factory sees `accesoNegado` and discards the window.
        QMetaObject::invokeMethod(this, &VentanaBusqueda::salir, Qt::QueuedConnection);
    }
}

void VentanaBusqueda::ejecutarSentencia(const ConsultaBusqueda::Sentencia &s)
{
    m_sentencia = s;
    // The dataset is closed and its parameters cleared before the new text is set, so no parameter
    // of the previous statement is bound to this one.
    m_datos->close();
    m_datos->setCommandText(s.sql);
    m_datos->limpiarParametros();
    for (auto it = s.parametros.cbegin(); it != s.parametros.cend(); ++it)
        m_datos->setParametro(it.key(), it.value());
    try {
        // The error is swallowed only when the dataset has a failure handler; without one it
        // propagates to the caller.
        m_datos->open();
    } catch (const DbError &) {
        // The dataset's handler already logged and showed it; the grid stays empty
        // until the next search.
        if (!m_datos->alFallar)
            throw;
    }
}

void VentanaBusqueda::buscar()
{
    ConsultaBusqueda::Criterio c;
    // Radio buttons sharing a parent are exclusive, so at most one matches; with none checked (for
    // example an empty option list) the search uses the initial order column.
    for (int i = 0; i < opcionesBuscarEn.size(); ++i)
        if (opcionesBuscarEn.at(i)->isChecked())
            c.columna = m_config.buscarEn.at(i).columna;
    if (c.columna.isEmpty())
        c.columna = m_config.ordenInicial;
    c.texto = EBuscar->text();
    c.cualquierPosicion = CkDesorden->isChecked();
    c.mostrarInactivos = ckinact->isChecked();
    ejecutarSentencia(m_consulta.construir(c));
    irAFila(0);
}

void VentanaBusqueda::irAFila(int fila)
{
    // When the row cannot be made current, the first row the model shows is used instead, provided
    // there is any.
    if (!DBGridEh1->irAFila(fila, m_config.columnaFoco) && DBGridEh1->modelo()->rowCount() > 0)
        DBGridEh1->irAFila(DBGridEh1->modelo()->filaDatos(0), m_config.columnaFoco);
}

QString VentanaBusqueda::codigoActual() const
{
    return valorActual(m_config.columnaCodigo).toString();
}

QVariant VentanaBusqueda::valorActual(const QString &campo) const
{
    const int f = DBGridEh1->filaActual();
    // With no current row or a closed dataset the answer is a null QVariant, which `codigoActual`
    // turns into an empty string.
    if (f < 0 || !m_datos->isOpen())
        return {};
    return m_datos->valor(f, campo);
}

void VentanaBusqueda::seleccionar()
{
    const int f = DBGridEh1->filaActual();
    if (f < 0) {
        // Nothing to answer: the caller finds its field empty and changes nothing.
        terminar(Resultado::Cancelado);
        return;
    }
    responder(f);
    terminar(Resultado::Aceptado);
}

void VentanaBusqueda::aceptarFila()
{
    if (en_mantenimiento)
        modificar();
    else
        seleccionar();
}

void VentanaBusqueda::salir()
{
    terminar(Resultado::Cancelado);
}

void VentanaBusqueda::terminar(Resultado r)
{
    // `terminar` of the modal run answers false when the window is not running modally; it is then
    // closed as a child window.
    if (!m_ejecucion.terminar(this, r))
        VentanasHijas::cerrar(this);
}

void VentanaBusqueda::refrescar()
{
    if (!m_datos->isOpen())
        return;
    // The code is read before the refresh so the same record can be found again even if its row
    // index changes; an empty code or a code no longer present lands on row 0.
    const QString codigo = codigoActual();
    try {
        m_datos->refresh();
    } catch (const DbError &) {
        if (!m_datos->alFallar)
            throw;
        // After a failed refresh the position is left as it is.
        return;
    }
    const int f = codigo.isEmpty() ? -1 : m_datos->localizar({m_config.columnaCodigo}, {codigo});
    irAFila(qMax(f, 0));
}

void VentanaBusqueda::activar()
{
    // An activation that arrives after the window answered and closed is not one.
    if (!isVisible())
        return;
    alActivar();
    // The rows are fresh at the first activation; later ones bring what the
    // windows opened from here added or changed.
    if (m_activada && m_datos->isOpen())
        refrescar();
    m_activada = true;
    QTableView *v = DBGridEh1->vista();
    const QModelIndex i = v->currentIndex();
    if (i.isValid())
        v->setCurrentIndex(DBGridEh1->modelo()->index(i.row(), m_config.columnaFoco));
    v->setFocus();
}

int VentanaBusqueda::filaParaTexto(const QString &texto)
{
    return m_datos->localizar({m_config.columnaCodigo}, {texto});
}

int VentanaBusqueda::localizarPrefijo(const QString &campo, const QString &texto)
{
    if (!m_datos->isOpen())
        return -1;
    // Rows arrive in packets: with 50 loaded and no match, i reaches 50, `fetchMore` loads the
    // next packet and the scan continues; it ends with -1 once nothing more can be fetched.
    for (int i = 0;; ++i) {
        if (i >= m_datos->count() && !m_datos->fetchMore())
            return -1;
        // The bound is tested again because `fetchMore` may report success without adding rows.
        if (i < m_datos->count() && m_datos->texto(i, campo).startsWith(texto, Qt::CaseInsensitive))
            return i;
    }
}

void VentanaBusqueda::estiloFila(int fila, EstiloFila &e)
{
    // Only the exact text "N" marks a row inactive; any other value, including an empty one, keeps
    // the default colour.
    if (!m_config.columnaActiva.isEmpty() &&
        m_datos->texto(fila, m_config.columnaActiva) == QLatin1String("N"))
        e.letra = Qt::red;
}

bool VentanaBusqueda::borrarActual(int opcion, const QString &pregunta, const QString &sqlBorrado,
                                   const std::function<bool(const QString &)> &antes)
{
    // The right is checked before the question, so a user without it is never asked.
    if (!fdm->valide_acceso(kModulo, opcion)) {
        mostrar_informacion(kAccesoNegado);
        return false;
    }
    const QString codigo = codigoActual();
    if (codigo.isEmpty() || !confirmar(pregunta))
        return false;
    // The subclass's check gets the code and can veto before any SQL runs.
    if (antes && !antes(codigo))
        return false;
    try {
        Comando(fdm->Kelvara()).ejecutar(sqlBorrado, {{QStringLiteral("codigo"), codigo}});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    refrescar();
    return true;
}

QPushButton *VentanaBusqueda::agregarBoton(const QString &nombre, const QString &texto, int tecla,
                                           std::function<void()> accion, bool deEdicion)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    // Before the stretch's right side: "Seleccionar" and "Esc:Salir" stay last.
    m_botones->insertWidget(m_botones->count() - 2, b);
    connect(b, &QPushButton::clicked, this, std::move(accion));
    // A key of 0 registers nothing, so the button is reachable only by click.
    if (tecla)
        m_teclas.insert(tecla, b);
    if (deEdicion)
        m_botonesEdicion << b;
    return b;
}

void VentanaBusqueda::ocultarBotonesEdicion()
{
    // QPointer entries become null when a button is destroyed, so those are skipped.
    for (const auto &b : m_botonesEdicion)
        if (b)
            b->hide();
}

bool VentanaBusqueda::tecla(QKeyEvent *k, bool ejecutar)
{
    const Qt::KeyboardModifiers mods = TeclasVentana::modificadores(k);
    const int key = k->key();
    // Enter and Esc count only with no modifier; Shift+F12 is the one combination with a modifier.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (ejecutar)
            aceptarFila();
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (ejecutar)
            salir();
        return true;
    }
    if (key == Qt::Key_F12 && mods == Qt::ShiftModifier) {
        if (ejecutar) {
            EBuscar->setFocus();
            EBuscar->selectAll();
        }
        return true;
    }
    if (mods != Qt::NoModifier)
        return false;
    // An unregistered key gives a null button, which `pulsar` rejects, leaving the key to the
    // focused control.
    return TeclasVentana::pulsar(m_teclas.value(key), ejecutar);
}

bool VentanaBusqueda::eventFilter(QObject *o, QEvent *e)
{
    return TeclasVentana::filtrar(
        this, o, e, [this](QKeyEvent *k, bool ejecutar) { return tecla(k, ejecutar); });
}

void VentanaBusqueda::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // std::exchange makes the placement happen only at the first show; later shows keep the user's
    // position.
    if (!std::exchange(m_colocada, true))
        VentanasHijas::colocarBusqueda(this);
}

void VentanaBusqueda::closeEvent(QCloseEvent *e)
{
    m_datos->close();
    // The modal run is told of the close so a close from the title bar also ends it.
    m_ejecucion.cerrada();
    e->accept();
}

VentanaBusqueda::Resultado VentanaBusqueda::ejecutarModal()
{
    // A refused window is passed along so the modal run can end without showing it.
    return m_ejecucion.ejecutar(this, m_accesoNegado);
}

bool VentanaBusqueda::seleccionarModal(const QString &clase, const QString &texto, QWidget *duenio,
                                       bool ocultarEdicion)
{
    // The class is checked before the flag is set, so an unknown class leaves no flag behind.
    if (!fdm || !fdmcnt || !RegistroVentanas::existe(clase))
        return false;
    fdm->modo_seleccion = true;
    fdmcnt->texto_buscar = texto;
    QWidget *w = RegistroVentanas::crear(clase, nullptr);
    // A window that did not take the flag (refused, or not a browse window) must
    // not leave it for the next one.
    fdm->modo_seleccion = false;
    fdmcnt->texto_buscar.clear();
    auto *v = qobject_cast<VentanaBusqueda *>(w);
    if (!v) {
        // A created window that is not a browse window cannot be run modally and is freed here.
        delete w;
        return false;
    }
    if (ocultarEdicion)
        v->ocultarBotonesEdicion();
    if (duenio)
        v->setParent(duenio->window(), Qt::Window);
    const Resultado r = v->ejecutarModal();
    // The window is freed after the run; its answer is already in the caller's answer field.
    delete v;
    return r == Resultado::Aceptado;
}
