/*
 * Edits one saved accounting voucher in a child window. The constructor takes the pending voucher
 * id left in fdmcnt->consecutivo_comprobante, reads the switches, builds the header and two line
 * tabs (local and NIIF) that share m_comp and m_config, then opens the voucher. entrarEdicion
 * decides the read-only state and the defaults after each open, failed save or failed delete.
 * Saving finishes both tabs' typing, checks balances through SoloLectura, toggles the concept and
 * stores, then prints and closes. Deleting checks right 32 and negativaBorrado first. On
 * activation, selections left in fdmcnt by other windows are taken once and cleared: third party,
 * account, category, centre and template.
 */
#include "vouchers/tfedtmovimien.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "data/tfdmter.h"
#include "vouchers/impresion/tfimprcomproba.h"
#include "vouchers/lineasniif.h"
#include "vouchers/rules/solo_lectura.h"
#include "widgets/rejilladatos.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Header columns read here besides the shared ones (kTipo, kFecha, kNit and the rest).
const QString kTipoRef = QStringLiteral("ENCO_TIPOREF");
const QString kIdRef = QStringLiteral("ENCO_IDREF");
const QString kUsuario = QStringLiteral("ENCO_USUARIO");

// The save button's caption doubles as state: SBGrabarClick prints instead of saving whenever the
// caption is not kGrabar.
const QString kGrabar = QStringLiteral("F2:Grabar");
const QString kImprime = QStringLiteral("F2:Imprime");

const char kNombreTipo[] = "SELECT TICO_NOM FROM TIPO_COMPROBANTE WHERE TICO_COD = :tipo";
const char kCategorias[] = "SELECT CONC_COD FROM CONCEPTO_CONTABLE ORDER BY CONC_COD";
// The newest audit row for this id under document type 1, as date, the first 8 characters of the
// hour and the user, separated by two blanks.
const char kAuditoria[] =
    "SELECT FIRST 1 AUDI_FECHA || '  ' || SUBSTRING(AUDI_HORA FROM 1 FOR 8) || '  ' || "
    "AUDI_USUARIO AS AUDIT FROM AUDITORIA WHERE TIDO_COD = 1 AND AUDI_IDDOC = :id "
    "ORDER BY AUDI_FECHA DESC, AUDI_HORA DESC";
const char kNomCorto[] = "SELECT TIDO_NOMCORTO FROM TIPO_DOCUMENTO WHERE TIDO_COD = :tipo";
const char kNomLargo[] = "SELECT TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_COD = :tipo";

// Unlike a bare toString, this trims surrounding blanks, and null gives a null QString.
QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A display-only field: read-only, skipped by the focus chain, with the caption as its accessible
// name.
QLineEdit *fijo(const QString &nombre, QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setAccessibleName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

const QString Tfedtmovimien::kNoEncontrado =
    QStringLiteral("No se encontró el comprobante solicitado.");

// Each call of the factory builds a new window under the given parent.
RegistroVentanas::Fabrica Tfedtmovimien::fabrica()
{
    return [](QWidget *padre) -> QWidget * { return new Tfedtmovimien(padre); };
}

// The header's values are read without surrounding blanks.
Tfedtmovimien::Tfedtmovimien(QWidget *parent) : VentanaComprobante(parent, true)
{
    setObjectName(QStringLiteral("Tfedtmovimien"));
    setWindowTitle(QStringLiteral("Editar comprobantes contables"));
    // The request is read and cleared whatever happens next.
    const QString pedido =
        fdmcnt ? std::exchange(fdmcnt->consecutivo_comprobante, QString()) : QString();
    // m_config is read before construir because both line tabs receive it when they are built.
    seguro([&] {
        m_config = ConfiguracionComprobantes::leer();
        construir();
        prepararCampos();
        QStringList codigos;
        // The category codes are read once and given to both tabs.
        for (const QVariantMap &f :
             Comando(fdm->Kelvara()).consultar(QString::fromLatin1(kCategorias)))
            codigos << texto(f.value(QStringLiteral("CONC_COD")));
        Lineas->setCategorias(codigos);
        LineasN->setCategorias(codigos);
        bool numero = false;
        // A request that is not a number opens id -1, which shows kNoEncontrado.
        const int id = pedido.trimmed().toInt(&numero);
        abrirComprobante(numero ? id : -1);
    });
    // A window whose lines were never built, or whose voucher has no header, flags itself with the
    // "rechazada" property and skips the focus tracking below.
    if (!Lineas || !m_comp->tieneEncabezado()) {
        setProperty("rechazada", true);
        return;
    }
    vigilarActivacion();
    // Only focus moving onto a widget inside this window counts. m_focoRejilla follows whether
    // either grid holds the focus. m_revalidar, once set, stays set until entrarEdicion clears it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        if (!ahora || !isAncestorOf(ahora))
            return;
        const bool enRejilla =
            Lineas->DBGridEh1->isAncestorOf(ahora) || LineasN->DBGridEh1->isAncestorOf(ahora);
        // Lines are validated again on moving once a grid has had the focus.
        if (enRejilla)
            m_revalidar = true;
        m_focoRejilla = enRejilla;
    });
}

// --- Building -------------------------------------------------------------------

void Tfedtmovimien::construir()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    const auto etiqueta = [this](const QString &t) { return new QLabel(t, this); };

    LTipo = fijo(QStringLiteral("Tipo:"), this);
    // The type is shown but disabled, like the date parts and the id and audit lines below.
    LTipo->setEnabled(false);
    LPref = fijo(QStringLiteral("Prefijo"), this);
    ENumero = fijo(QStringLiteral("Número:"), this);
    EAno = fijo(QStringLiteral("Año"), this);
    EMes = fijo(QStringLiteral("Mes"), this);
    EDia = fijo(QStringLiteral("Día:"), this);
    for (QLineEdit *e : {EAno, EMes, EDia})
        e->setEnabled(false);
    // Creates the shared header fields, so it must come before the length limits on ERefer and
    // ENit and before the layout places them.
    crearCampos();
    ERefer->setMaxLength(20);
    ENit->setMaxLength(15);
    EId = fijo(QStringLiteral("Id"), this);
    EId->setEnabled(false);
    EAudit = fijo(QStringLiteral("Modificado"), this);
    EAudit->setEnabled(false);

    // Row 0 holds type, prefix, number and date; row 1 concept, reference and the deductible box;
    // row 2 third party, amount and template; row 3 mandante and the NIIF and filter boxes; row 4
    // the id and audit lines.
    cab->addWidget(etiqueta(QStringLiteral("Tipo:")), 0, 0);
    cab->addWidget(LTipo, 0, 1, 1, 2);
    cab->addWidget(LPref, 0, 3);
    cab->addWidget(etiqueta(QStringLiteral("Número:")), 0, 4);
    cab->addWidget(ENumero, 0, 5);
    cab->addWidget(EAno, 0, 6);
    cab->addWidget(EMes, 0, 7);
    cab->addWidget(etiqueta(QStringLiteral("Día:")), 0, 8);
    cab->addWidget(EDia, 0, 9);
    cab->addWidget(etiqueta(QStringLiteral("Concepto:")), 1, 0);
    cab->addWidget(EConcepto, 1, 1, 1, 4);
    cab->addWidget(etiqueta(QStringLiteral("Referencia:")), 1, 5);
    cab->addWidget(ERefer, 1, 6, 1, 2);
    cab->addWidget(CkDescontable, 1, 8, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Tercero:")), 2, 0);
    cab->addWidget(ENit, 2, 1);
    cab->addWidget(ENomTerc, 2, 2, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Monto:")), 2, 5);
    cab->addWidget(EMonto, 2, 6, 1, 2);
    cab->addWidget(SBPlantilla, 2, 8, 1, 2);
    cab->addWidget(LabMandante, 3, 0);
    cab->addWidget(Mand, 3, 1);
    cab->addWidget(NomMand, 3, 2, 1, 3);
    cab->addWidget(CkNiif, 3, 5, 1, 2);
    cab->addWidget(CkFiltro, 3, 7);
    cab->addWidget(EId, 4, 0, 1, 5);
    cab->addWidget(EAudit, 4, 5, 1, 5);
    raiz->addLayout(cab);

    Paginas = new QTabWidget(this);
    Paginas->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Both tabs work on the same voucher object, so a save or delete through m_comp covers both
    // books.
    Lineas = new LineasComprobante(*m_comp, Libro::Local, m_config, *this, Paginas);
    LineasN = new LineasNiif(*m_comp, m_config, *this, Paginas);
    // Tab 0 is the local book and tab 1 the NIIF book.
    Paginas->addTab(Lineas, QStringLiteral("Dec.2649"));
    Paginas->addTab(LineasN, QStringLiteral("NIIF"));
    raiz->addWidget(Paginas, 1);

    SBBorrar = crearBarra(raiz, QStringLiteral("F3:Borrar"), QStringLiteral("SBBorrar"));
    // The window colour changes only when colorVentana returns one.
    if (const std::optional<QColor> color = colorVentana()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, *color);
        setPalette(p);
    }

    // The buttons take no focus: they are reached by click or through the function keys in
    // teclaPropia.
    for (QWidget *b : std::initializer_list<QWidget *>{SBPlantilla, SBGrabar, SBBorrar, SBCancelar})
        b->setFocusPolicy(Qt::NoFocus);
    // The header's tab chain ends in the local grid's view.
    setTabOrder(EConcepto, ERefer);
    setTabOrder(ERefer, CkDescontable);
    setTabOrder(CkDescontable, ENit);
    setTabOrder(ENit, ENomTerc);
    setTabOrder(ENomTerc, EMonto);
    setTabOrder(EMonto, Mand);
    setTabOrder(Mand, CkNiif);
    setTabOrder(CkNiif, CkFiltro);
    setTabOrder(CkFiltro, Lineas->DBGridEh1->vista());

    conectarCampos(false);
    // Each button's handler runs inside seguro.
    connect(SBPlantilla, &QPushButton::clicked, this,
            [this] { seguro([this] { SBPlantillaClick(); }); });
    connect(SBGrabar, &QPushButton::clicked, this, [this] { seguro([this] { SBGrabarClick(); }); });
    connect(SBBorrar, &QPushButton::clicked, this, [this] { seguro([this] { SBBorrarClick(); }); });
    connect(SBCancelar, &QPushButton::clicked, this,
            [this] { seguro([this] { SBCancelarClick(); }); });
    // Key and focus events of ENit and Mand pass through this window's eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{ENit, Mand})
        w->installEventFilter(this);
}

// --- Opening ----------------------------------------------------------------------

void Tfedtmovimien::abrirComprobante(int id)
{
    // The audit line is read before the voucher, as the window shows it at opening.
    lineaAuditoria(id);
    // A negative id opens nothing and goes straight to the not-found message.
    if (id >= 0)
        m_comp->abrir(id);
    // With nothing found the fields stay empty, and the constructor then rejects the window.
    if (id < 0 || !m_comp->tieneEncabezado()) {
        mostrar_error(kNoEncontrado);
        return;
    }
    // Both tabs drop any line being typed before the opened voucher is shown.
    Lineas->descartar();
    LineasN->descartar();
    LTipo->setText(texto(Comando(fdm->Kelvara())
                             .escalar(QString::fromLatin1(kNombreTipo),
                                      {{QStringLiteral("tipo"), encabezado(kTipo)}})));
    mostrarEncabezado();
    lineaId();
    const QString fecha = encabezado(kFecha);
    EAno->setText(fecha.left(4));
    // The month is 1-based in the date, so "03" gives index 2; a month outside nombres_periodo, or
    // an unreadable one, leaves the field empty.
    const int mes = fecha.mid(4, 2).toInt() - 1;
    EMes->setText(mes >= 0 && mes < Tfdmcnt::nombres_periodo.size()
                      ? Tfdmcnt::nombres_periodo.at(mes)
                      : QString());
    EDia->setText(fecha.right(2));
    Lineas->actualizarTotales();
    LineasN->actualizarTotales();
    // Right 30 decides whether saving is enabled; SBGrabarClick checks the same flag again.
    m_derechoGrabar = fdm->acceso_editacomproba(fdm->codigo_usuario, kContabilidad, 30);
    SBGrabar->setEnabled(m_derechoGrabar);
    entrarEdicion();
}

// A negative id runs no query and shows the caption alone.
void Tfedtmovimien::lineaAuditoria(int id)
{
    const QVariant v =
        id < 0 ? QVariant()
               : Comando(fdm->Kelvara())
                     .escalar(QString::fromLatin1(kAuditoria), {{QStringLiteral("id"), id}});
    EAudit->setText(QStringLiteral("Modificado: ") + (v.isNull() ? QString() : v.toString()));
}

void Tfedtmovimien::lineaId()
{
    // A voucher made by another module also shows that module's short type name, the first 4
    // characters of the prefix and the first 8 of the number, with a blank only before the prefix.
    QString linea = QStringLiteral("Id:") + encabezado(kConsec);
    const int tipoRef = encabezado(kTipoRef).toInt();
    const int idRef = encabezado(kIdRef).toInt();
    if (tipoRef != 0 && idRef != 0) {
        QString numero;
        QString prefijo;
        fdm->numero_documento(tipoRef, idRef, numero, prefijo);
        const QString corto = texto(
            Comando(fdm->Kelvara())
                .escalar(QString::fromLatin1(kNomCorto), {{QStringLiteral("tipo"), tipoRef}}));
        linea += QStringLiteral(" Original:") + corto + u' ' + prefijo.left(4) + numero.left(8);
    }
    EId->setText(linea);
}

void Tfedtmovimien::entrarEdicion()
{
    // 1. Moving between lines validates them again only after a grid has the focus.
    m_revalidar = false;
    Lineas->actualizarTotales();
    // 2. A saved voucher carries the user who edited it last.
    if (encabezado(kUsuario) != fdm->codigo_usuario)
        m_comp->encabezado().fijar(0, kUsuario, fdm->codigo_usuario);
    // 3-4. Read-only for the rest of the window's life.
    const QString bloqueo = fdm->configuracion(kContabilidad, QStringLiteral("GENERAL"),
                                               QStringLiteral("FECHA DE BLOQUEO"));
    const QString otros =
        fdm->configuracion(kContabilidad, QStringLiteral("COMPROBANTES"),
                           QStringLiteral("MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS"));
    if (SoloLectura::soloLectura(encabezado(kFecha), bloqueo, encabezado(kTipoRef).toInt(), otros))
        m_soloLectura = true;
    if (m_soloLectura) {
        // Only the local tab is closed here; the button turns to kImprime so that F2 prints.
        cerrar_lineas(*Lineas, true);
        SBGrabar->setText(kImprime);
    }
    // With ENCO_REPNIIF set to "S" the NIIF tab is treated as the database's copy of the local
    // book.
    LineasN->setCopiaBaseDatos(encabezado(kRepNiif) == u"S");
    // 5. The third party local lines take by default.
    Lineas->nitPorDefecto = encabezado(kNit);
}

void Tfedtmovimien::mostrarEncabezado()
{
    // m_cargando stays raised while the fields are filled from the voucher and is lowered once
    // they are shown.
    m_cargando = true;
    LPref->setText(encabezado(kPrefijo));
    mostrarCampos();
    // The concept is read straight from the dataset so that its trailing blank, which the save
    // toggles, shows as stored.
    EConcepto->setText(m_comp->tieneEncabezado()
                           ? m_comp->encabezado().valor(0, kConcepto).toString()
                           : QString());
    m_cargando = false;
}

void Tfedtmovimien::alCambiarEncabezado(const QString &campo)
{
    // A new header NIT becomes the local lines' default third party before its rule runs.
    if (campo == kNit) {
        Lineas->nitPorDefecto = encabezado(kNit);
        reglaTercero(false);
    } else if (campo == kMandante) {
        reglaMandante();
    } else if (campo == kRepNiif) {
        // The database writes the NIIF book from the local one while this is on.
        LineasN->setCopiaBaseDatos(encabezado(kRepNiif) == u"S");
    }
}

// Only fields whose text differs from the header are written back.
void Tfedtmovimien::leerCampos()
{
    const QList<std::pair<QLineEdit *, QString>> campos{
        {ERefer, kReferencia}, {ENit, kNit}, {ENomTerc, kNomTerc}, {Mand, kMandante}};
    for (const auto &[e, c] : campos)
        if (e->text() != encabezado(c))
            asignarEncabezado(c, e->text());
    // The concept keeps its trailing blank: it is what the save toggles.
    const QString concepto = m_comp->encabezado().valor(0, kConcepto).toString();
    if (EConcepto->text() != concepto)
        asignarEncabezado(kConcepto, EConcepto->text());
}

// --- ContextoLineas ------------------------------------------------------------------

QString Tfedtmovimien::nitEncabezado() const
{
    // Each local line posted here is remembered as the next one's third party, even
    // when the header has one.
    return {};
}

int Tfedtmovimien::anoSaldos() const
{
    // The year is the first four characters of the voucher's date.
    return encabezado(kFecha).left(4).toInt();
}

// Month "01" gives 0; an unreadable month reads as 0 and gives -1, held at 0.
int Tfedtmovimien::periodoSaldos() const
{
    // The voucher's own period: month 13 passes period 13 to the procedures.
    return std::max(0, encabezado(kFecha).mid(4, 2).toInt() - 1);
}

// --- Save, print, delete, leave ----------------------------------------------------------

bool Tfedtmovimien::SBGrabarClick()
{
    // 1. A read-only voucher prints.
    if (SBGrabar->text() != kGrabar) {
        // Printing closes the window, and the call still reports false because nothing was saved.
        imprimirYCerrar();
        return false;
    }
    // Without right 30 the click does nothing and shows nothing.
    if (!m_derechoGrabar)
        return false;
    // Header fields come first, so the concept that gets toggled below is the one typed.
    leerCampos();
    // 2. The lines being typed.
    if (!Lineas->terminarEdicion() || !LineasN->terminarEdicion())
        return false;
    // 3-4. Both books, both messages.
    const auto libro = [this](Libro l) {
        // A book counts as having lines when its dataset has any rows; its sums come from the
        // voucher object.
        return SoloLectura::Libro{m_comp->lineas(l).count() > 0, m_comp->sumaDebito(l),
                                  m_comp->sumaCredito(l)};
    };
    // The NIIF book is not checked while the database copies it from the local one.
    const QStringList problemas =
        SoloLectura::descuadres(libro(Libro::Local), libro(Libro::Niif),
                                m_config.permitirDescuadrados, encabezado(kRepNiif) == u"S");
    // Every message is shown before the save stops, so both books' problems appear together.
    for (const QString &p : problemas)
        mostrar_error(p);
    if (!problemas.isEmpty())
        return false;
    // 5. The header changes at every save.
    m_comp->encabezado().fijar(
        0, kConcepto,
        SoloLectura::conceptoAlGrabar(m_comp->encabezado().valor(0, kConcepto).toString()));
    // 6. One apply; a refusal has been shown by the handler.
    if (!m_comp->guardar()) {
        // After a refused store the stored header is shown again and the read-only state and
        // defaults are recomputed.
        mostrarEncabezado();
        entrarEdicion();
        return false;
    }
    // 7. Print and close.
    imprimirYCerrar();
    return true;
}

void Tfedtmovimien::imprimirYCerrar()
{
    // The printing window finds the voucher through fdmcnt->consecutivo_comprobante; m_cerrando is
    // raised before the window is closed.
    fdmcnt->consecutivo_comprobante = encabezado(kConsec);
    Tfimprcomproba::mostrar(this);
    m_cerrando = true;
    VentanasHijas::cerrar(this);
}

bool Tfedtmovimien::SBBorrarClick()
{
    // 1. Right 32.
    if (!fdm->valide_acceso(kContabilidad, 32)) {
        // Without right 32 the message is shown and the window closes.
        mostrar_error(kAccesoNegado);
        m_cerrando = true;
        VentanasHijas::cerrar(this);
        return false;
    }
    // 2. A sister module's voucher goes away from that module; nothing dated in
    //    the locked period goes away at all.
    const int tipoRef = encabezado(kTipoRef).toInt();
    const QString bloqueo = fdm->configuracion(kContabilidad, QStringLiteral("GENERAL"),
                                               QStringLiteral("FECHA DE BLOQUEO"));
    // Other-module vouchers are refused before the lock date is looked at.
    switch (SoloLectura::negativaBorrado(encabezado(kFecha), bloqueo, tipoRef)) {
    case SoloLectura::Negativa::OtroModulo: {
        const QString nombre = texto(
            Comando(fdm->Kelvara())
                .escalar(QString::fromLatin1(kNomLargo), {{QStringLiteral("tipo"), tipoRef}}));
        // The message names the type's long name, read by the header's ENCO_TIPOREF.
        mostrar_error(QStringLiteral("Debe utilizar la opcion ") + nombre +
                      QStringLiteral(" para borrar el comprobante"));
        return false;
    }
    case SoloLectura::Negativa::FechaBloqueada:
        mostrar_error(SoloLectura::kBorrarBloqueado);
        return false;
    case SoloLectura::Negativa::Ninguna:
        break;
    }
    // 3. Asked; lines of both books and header in one transaction.
    if (!confirmar(QStringLiteral("Desea borrar definitivamente el comprobante ") +
                   encabezado(kTipo) + u' ' + encabezado(kPrefijo) + u' ' + encabezado(kNumero) +
                   u'?'))
        return false;
    // Lines being typed in either tab are dropped before the delete.
    Lineas->descartar();
    LineasN->descartar();
    // The user's code goes with the delete; a refusal leaves everything in place.
    if (!m_comp->borrar(fdm->codigo_usuario)) {
        // Nothing was deleted: the voucher is on screen as stored.
        mostrarEncabezado();
        entrarEdicion();
        return false;
    }
    m_cerrando = true;
    VentanasHijas::cerrar(this);
    return true;
}

void Tfedtmovimien::SBCancelarClick()
{
    // Header fields typed but not posted with a line are not pending changes: only
    // the lines' changes are asked about.
    const bool cambios =
        m_comp->lineas(Libro::Local).hayCambios() || m_comp->lineas(Libro::Niif).hayCambios();
    // Leaving asks only when either book's lines have changes, and only a confirmed answer closes.
    if (cambios && !confirmar(kPreguntaSalir))
        return;
    Lineas->descartar();
    LineasN->descartar();
    m_cerrando = true;
    VentanasHijas::cerrar(this);
}

// --- Template ---------------------------------------------------------------------------

void Tfedtmovimien::traerPlantilla()
{
    // Existing local lines are replaced only after the user confirms; a refusal also drops the
    // chosen template.
    ClientDataSet &locales = m_comp->lineas(Libro::Local);
    if (locales.count() > 0) {
        if (!confirmar(kPreguntaPlantilla)) {
            fdmcnt->plantilla_sel.clear();
            return;
        }
        Lineas->descartar();
        // Rows are removed from the front until none are left.
        while (locales.count() > 0)
            locales.borrar(0);
    }
    if (m_soloLectura) {
        fdmcnt->plantilla_sel.clear();
        return;
    }
    // The header is read back first so the template's lines take the concept now typed.
    leerCampos();
    const QString concepto = encabezado(kConcepto);
    // A line its checks refuse stops the fill; the template is offered again.
    if (!copiarLineasPlantilla(fdmcnt->plantilla_sel.toInt(), concepto, true))
        return;
    // The selection is cleared only after a complete fill.
    fdmcnt->plantilla_sel.clear();
}

// --- Activation ---------------------------------------------------------------------

void Tfedtmovimien::activar()
{
    // Pending answers are taken before any pending template is applied.
    tomarRespuestas();
    if (!fdmcnt->plantilla_sel.isEmpty())
        traerPlantilla();
}

void Tfedtmovimien::tomarRespuestas()
{
    // Answers go to the tab on screen; a closed tab takes none, and the answer is still cleared.
    LineasComprobante *l = lineasVisibles();
    // A book closed to typing takes no answer; the answer is dropped.
    const bool cerrada = l == Lineas ? m_soloLectura : LineasN->soloLectura();
    // 2. A third party: into the header (or its principal), or into the line.
    tomarTercero(l, cerrada);
    // 3. An account.
    if (!fdmcnt->cuenta_sel.isEmpty()) {
        // std::exchange reads and clears the selection in one step, so each answer is applied
        // once; the NIIF flag of the account selection is reset with it.
        const QString cuenta = std::exchange(fdmcnt->cuenta_sel, QString());
        fdmcnt->cuenta_sel_niif = false;
        aLinea(l, cerrada, {{QStringLiteral("CUEN_COD"), cuenta}});
    }
    // 4. A category.
    if (!fdmcnt->categoria_sel.isEmpty())
        aLinea(l, cerrada,
               {{QStringLiteral("CONC_COD"), std::exchange(fdmcnt->categoria_sel, QString())}});
    // 5. Centre and sub-centre.
    if (!fdmcnt->proyecto_sel.isEmpty()) {
        // Centre and sub-centre are taken together, and only when a project was chosen.
        const QString proyecto = std::exchange(fdmcnt->proyecto_sel, QString());
        const QString centro = std::exchange(fdmcnt->centro_sel, QString());
        aLinea(l, cerrada,
               {{QStringLiteral("PROY_COD"), proyecto}, {QStringLiteral("CENT_COD"), centro}});
    }
    // 6. The article or fixed asset of the box of the visible tab.
    if (!cerrada)
        l->tomarRespuestaArticulo();
}

// --- Keys, placement ------------------------------------------------------------------

bool Tfedtmovimien::teclaPropia(QKeyEvent *k, std::function<void()> &accion)
{
    // Setting accion and returning true claims the key; false leaves it to the window.
    switch (k->key()) {
    case Qt::Key_F3:
        // F3 deletes, with all the checks of SBBorrarClick.
        accion = [this] { SBBorrarClick(); };
        return true;
    case Qt::Key_F5:
        // F5 balances the visible tab's line unless that tab is closed.
        accion = [this] {
            LineasComprobante *l = lineasVisibles();
            const bool cerrada = l == Lineas ? m_soloLectura : LineasN->soloLectura();
            if (!cerrada)
                l->cuadrar();
        };
        return true;
    case Qt::Key_F9:
        // F9 opens the chart of accounts window.
        accion = [this] { abrir(QStringLiteral("Tfcuentas")); };
        return true;
    case Qt::Key_F11:
    case Qt::Key_F12: {
        // F11 hides and F12 shows the deductible column, only on the local grid.
        const bool ocultar = k->key() == Qt::Key_F11;
        accion = [this, ocultar] {
            Lineas->DBGridEh1->vista()->setColumnHidden(ColumnaLinea::Descontable, ocultar);
        };
        return true;
    }
    case Qt::Key_Escape: {
        // A line being typed is the grid's to cancel; otherwise the window's Escape.
        QWidget *f = QApplication::focusWidget();
        // Escape is claimed only when the focus is inside a grid whose lines are being typed or
        // edited.
        for (LineasComprobante *l : {Lineas, static_cast<LineasComprobante *>(LineasN)})
            if (f && l->DBGridEh1->isAncestorOf(f) &&
                l->modo() != LineasComprobante::Modo::Ninguno) {
                accion = [l] { l->cancelar(); };
                return true;
            }
        return false;
    }
    default:
        return false;
    }
}

void Tfedtmovimien::primerFoco()
{
    // The window starts on the concept field.
    EConcepto->setFocus();
}
