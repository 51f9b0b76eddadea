/*
 * Edits one row of the third-party table, new or existing, in a form whose record page and
 * accounting page are stacked under a button bar. Four client datasets back it: the table itself,
 * and the ID types, countries and cities that fill the list boxes. The chosen type, city and
 * country live in m_tipo, m_ciudad and m_pais apart from the boxes, which only display them
 * through mostrar_en, so a code a list does not offer is kept. preparar must run after
 * construction to read the configuration and fill the lists; cargar_desde or valores_iniciales
 * then fill the fields, and grabar validates, writes the row through escribir_en and applies it.
 */
#include "catalogs/fichatercero.h"

#include "catalogs/rules/terceroalmacen.h"
#include "data/dberror.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "data/tfdmter.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"
#include "widgets/vigiaactivacion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Widths of TERCEROS.
constexpr int kAnchoDv = 1;
// Maximum lengths of the line edits, matching the columns they are written to; the NIT and name
// widths come from ReglasTercero.
constexpr int kAnchoParte = 60;
constexpr int kAnchoActividad = 4;
constexpr int kAnchoDireccion = 60;
constexpr int kAnchoCiudad = 40; // TERC_CIU, narrower than CIUD_NOM
constexpr int kAnchoTelefono = 40;
constexpr int kAnchoFax = 25;
constexpr int kAnchoEmail = 100;
constexpr int kAnchoContacto = 255;

// The empty anniversary: the earliest date of the box, shown blank.
const QDate kSinFecha(1900, 1, 1);

// The country code that valores_iniciales chooses for a new record.
const QString kPaisColombia = QStringLiteral("169");

// A null value gives an empty string, so cargar_desde shows empty boxes for null columns.
QString sin_nulo(const QVariant &v)
{
    // Text blobs (the observations) come as the UTF-8 bytes of their text.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Empty text becomes null, so a cleared box stores NULL rather than an empty string; e.g. an empty
// DV box writes null to TERC_DV.
QVariant o_nulo(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString bandera(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// Colour of the top panel: the configured value is a colour number of the suite
// (blue, green, red from the high byte down).
QColor color_configurado(const QString &valor)
{
    // An out-of-range, negative or non-numeric value gives an invalid colour, and the panel keeps
    // its default; e.g. 16711680 gives red 0, green 0 and blue 255.
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return {};
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace

FichaTercero::FichaTercero(bool nuevo, QSize disenado, QWidget *parent)
    : QWidget(parent), m_nuevo(nuevo), m_disenado(disenado)
{
    // The command texts and the table name come from fdmter when it exists; without it, CTerceros,
    // CCiudades and CPaises get none, while the ID types always use a fixed query.
    CTerceros = new ClientDataSet(this);
    CCiudades = new ClientDataSet(this);
    CPaises = new ClientDataSet(this);
    Ctipo_id = new ClientDataSet(this);
    CTerceros->setObjectName(QStringLiteral("CTerceros"));
    CCiudades->setObjectName(QStringLiteral("CCiudades"));
    CPaises->setObjectName(QStringLiteral("CPaises"));
    Ctipo_id->setObjectName(QStringLiteral("Ctipo_id"));
    for (ClientDataSet *ds : {CTerceros, CCiudades, CPaises, Ctipo_id})
        ds->setConexion(Tfdm::kKelvara);
    if (fdmter) {
        CTerceros->setCommandText(fdmter->TTercero.commandText());
        CTerceros->setTabla(fdmter->TTercero.tabla());
        CCiudades->setCommandText(fdmter->TCiudades.commandText());
        CPaises->setCommandText(fdmter->TPaises.commandText());
    }
    Ctipo_id->setCommandText(QStringLiteral("SELECT * FROM TIPO_ID ORDER BY TIID_NOM"));
    construir();
    // activar runs each time the watcher reports that the window has been activated.
    auto *vigia = new VigiaActivacion(this);
    connect(vigia, &VigiaActivacion::activada, this, &FichaTercero::activar);
    // Every event of the application passes through eventFilter, which hands it to
    // TeclasVentana::filtrar together with this form.
    qApp->installEventFilter(this);
}

FichaTercero::~FichaTercero() = default;

void FichaTercero::construir()
{
    // Each helper creates a widget with an object name and an accessible name; caja also caps the
    // text length.
    const auto caja = [this](const QString &nombre, const QString &etiqueta, int largo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setAccessibleName(etiqueta);
        e->setMaxLength(largo);
        return e;
    };
    const auto casilla = [this](const QString &nombre, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        c->setAccessibleName(texto);
        return c;
    };
    const auto lista = [this](const QString &nombre, const QString &etiqueta) {
        auto *c = new QComboBox(this);
        c->setObjectName(nombre);
        c->setAccessibleName(etiqueta);
        return c;
    };
    const auto etiqueta = [this](const QString &texto, QWidget *para) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(para);
        return l;
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(2);

    // The top panel with the buttons.
    m_panelSuperior = new QFrame(this);
    m_panelSuperior->setObjectName(QStringLiteral("PSuperior"));
    m_botones = new QHBoxLayout(m_panelSuperior);
    m_botones->setContentsMargins(4, 4, 4, 4);
    SBGrabar = new QPushButton(QStringLiteral("F2:Grabar"), this);
    SBGrabar->setObjectName(QStringLiteral("SBGrabar"));
    SBCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    SBCancelar->setObjectName(QStringLiteral("SBCancelar"));
    SBContabilidad = new QPushButton(this);
    SBContabilidad->setObjectName(QStringLiteral("SBContabilidad"));
    for (QPushButton *b : {SBGrabar, SBCancelar, SBContabilidad}) {
        b->setAutoDefault(false);
        m_botones->addWidget(b);
    }
    m_botones->addStretch();
    raiz->addWidget(m_panelSuperior);

    // Page 0 is the record and page 1 the accounting panel; ocultar_contabilidad returns by index,
    // so the record page must be added first.
    m_paginas = new QStackedWidget(this);
    raiz->addWidget(m_paginas, 1);
    auto *ficha = new QWidget(m_paginas);
    m_principal = new QVBoxLayout(ficha);
    m_principal->setContentsMargins(4, 0, 4, 4);
    m_paginas->addWidget(ficha);

    // Identification.
    auto *identificacion = new QGroupBox(QStringLiteral("Identificación "), this);
    auto *gi = new QGridLayout(identificacion);
    ENit = caja(QStringLiteral("ENit"), QStringLiteral("N.I.T.:"), ReglasTercero::kAnchoNit);
    EDv = caja(QStringLiteral("EDv"), QStringLiteral("DV:"), kAnchoDv);
    EDv->setMaximumWidth(30);
    CBTipoId = lista(QStringLiteral("CBTipoId"), QStringLiteral("Tipo ID:"));
    ENombre = caja(QStringLiteral("ENombre"), QStringLiteral("Razón social:"),
                   ReglasTercero::kAnchoNombre);
    EApellido1 = caja(QStringLiteral("EApellido1"), QStringLiteral("1er apellido:"), kAnchoParte);
    EApellido2 = caja(QStringLiteral("EApellido2"), QStringLiteral("2do apellido:"), kAnchoParte);
    ENombre1 = caja(QStringLiteral("ENombre1"), QStringLiteral("1er nombre:"), kAnchoParte);
    ENombre2 = caja(QStringLiteral("ENombre2"), QStringLiteral("2do nombre:"), kAnchoParte);
    ENitDian =
        caja(QStringLiteral("ENitDian"), QStringLiteral("Ident. DIAN:"), ReglasTercero::kAnchoNit);
    EDvDian = caja(QStringLiteral("EDvDian"), QStringLiteral("DV Ident. DIAN"), kAnchoDv);
    EDvDian->setMaximumWidth(30);
    EActividad =
        caja(QStringLiteral("EActividad"), QStringLiteral("Actividad económica:"), kAnchoActividad);
    CKCliente = casilla(QStringLiteral("CKCliente"), QStringLiteral("&Cliente"));
    CKAcreedor = casilla(QStringLiteral("CKAcreedor"), QStringLiteral("&Acreedor"));
    CKEmpleado = casilla(QStringLiteral("CKEmpleado"), QStringLiteral("&Empleado"));
    CKConductor = casilla(QStringLiteral("CKConductor"), QStringLiteral("&Conductor"));
    gi->addWidget(etiqueta(QStringLiteral("N.I.T.:"), ENit), 0, 0);
    gi->addWidget(ENit, 0, 1);
    gi->addWidget(etiqueta(QStringLiteral("DV:"), EDv), 0, 2);
    gi->addWidget(EDv, 0, 3);
    gi->addWidget(etiqueta(QStringLiteral("Tipo ID:"), CBTipoId), 1, 0);
    gi->addWidget(CBTipoId, 1, 1, 1, 3);
    gi->addWidget(etiqueta(QStringLiteral("Razón social:"), ENombre), 2, 0);
    gi->addWidget(ENombre, 2, 1, 1, 3);
    gi->addWidget(etiqueta(QStringLiteral("1er apellido:"), EApellido1), 3, 0);
    gi->addWidget(EApellido1, 3, 1);
    gi->addWidget(etiqueta(QStringLiteral("2do apellido:"), EApellido2), 3, 2);
    gi->addWidget(EApellido2, 3, 3);
    gi->addWidget(etiqueta(QStringLiteral("1er nombre:"), ENombre1), 4, 0);
    gi->addWidget(ENombre1, 4, 1);
    gi->addWidget(etiqueta(QStringLiteral("2do nombre:"), ENombre2), 4, 2);
    gi->addWidget(ENombre2, 4, 3);
    auto *dian = new QHBoxLayout;
    dian->addWidget(ENitDian, 1);
    dian->addWidget(EDvDian);
    gi->addWidget(etiqueta(QStringLiteral("Ident. DIAN:"), ENitDian), 5, 0);
    gi->addLayout(dian, 5, 1);
    gi->addWidget(etiqueta(QStringLiteral("Actividad económica:"), EActividad), 5, 2);
    gi->addWidget(EActividad, 5, 3);
    auto *banderas = new QHBoxLayout;
    for (QCheckBox *c : {CKCliente, CKAcreedor, CKEmpleado, CKConductor})
        banderas->addWidget(c);
    banderas->addStretch();
    gi->addLayout(banderas, 6, 0, 1, 4);
    m_principal->addWidget(identificacion);

    // Location.
    auto *ubicacion = new QGroupBox(QStringLiteral("Ubicación "), this);
    auto *gu = new QGridLayout(ubicacion);
    EDireccion = caja(QStringLiteral("EDireccion"), QStringLiteral("Dirección:"), kAnchoDireccion);
    CBCiudad = lista(QStringLiteral("CBCiudad"), QStringLiteral("Ciudad:"));
    SBCiudades = new QPushButton(QStringLiteral("..."), this);
    SBCiudades->setObjectName(QStringLiteral("SBCiudades"));
    SBCiudades->setAccessibleName(QStringLiteral("Ciudades"));
    CBPais = lista(QStringLiteral("CBPais"), QStringLiteral("País:"));
    SBPaises = new QPushButton(QStringLiteral("..."), this);
    SBPaises->setObjectName(QStringLiteral("SBPaises"));
    SBPaises->setAccessibleName(QStringLiteral("Paises"));
    for (QPushButton *b : {SBCiudades, SBPaises}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(28);
    }
    ETelefono = caja(QStringLiteral("ETelefono"), QStringLiteral("Teléfonos:"), kAnchoTelefono);
    EFax = caja(QStringLiteral("EFax"), QStringLiteral("Fax:"), kAnchoFax);
    ECelular = caja(QStringLiteral("ECelular"), QStringLiteral("Celular:"), kAnchoFax);
    EEmail = caja(QStringLiteral("EEmail"), QStringLiteral("e-mail:"), kAnchoEmail);
    EContacto = caja(QStringLiteral("EContacto"), QStringLiteral("Contacto:"), kAnchoContacto);
    EAniversario = new QDateEdit(this);
    EAniversario->setObjectName(QStringLiteral("EAniversario"));
    EAniversario->setAccessibleName(QStringLiteral("Aniversario:"));
    EAniversario->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // With the minimum at kSinFecha and a blank special text, that date shows as an empty box, and
    // escribir_en writes it as null.
    EAniversario->setMinimumDate(kSinFecha);
    EAniversario->setSpecialValueText(QStringLiteral(" "));
    EAniversario->setCalendarPopup(true);
    EAniversario->setDate(kSinFecha);
    gu->addWidget(etiqueta(QStringLiteral("Dirección:"), EDireccion), 0, 0);
    gu->addWidget(EDireccion, 0, 1, 1, 4);
    gu->addWidget(etiqueta(QStringLiteral("Ciudad:"), CBCiudad), 1, 0);
    gu->addWidget(CBCiudad, 1, 1);
    gu->addWidget(SBCiudades, 1, 2);
    gu->addWidget(CBPais, 1, 3);
    gu->addWidget(SBPaises, 1, 4);
    gu->addWidget(etiqueta(QStringLiteral("Teléfonos:"), ETelefono), 2, 0);
    gu->addWidget(ETelefono, 2, 1, 1, 2);
    gu->addWidget(etiqueta(QStringLiteral("Fax:"), EFax), 2, 3);
    gu->addWidget(EFax, 2, 4);
    gu->addWidget(etiqueta(QStringLiteral("Celular:"), ECelular), 3, 0);
    gu->addWidget(ECelular, 3, 1, 1, 2);
    gu->addWidget(etiqueta(QStringLiteral("e-mail:"), EEmail), 3, 3);
    gu->addWidget(EEmail, 3, 4);
    gu->addWidget(etiqueta(QStringLiteral("Contacto:"), EContacto), 4, 0);
    gu->addWidget(EContacto, 4, 1, 1, 2);
    gu->addWidget(etiqueta(QStringLiteral("Aniversario:"), EAniversario), 4, 3);
    gu->addWidget(EAniversario, 4, 4);
    m_principal->addWidget(ubicacion);

    // Observations.
    auto *observaciones = new QGroupBox(QStringLiteral("Observaciones "), this);
    auto *go = new QVBoxLayout(observaciones);
    MObs = new QPlainTextEdit(this);
    MObs->setObjectName(QStringLiteral("MObs"));
    MObs->setAccessibleName(QStringLiteral("Observaciones "));
    MObs->setTabChangesFocus(true);
    go->addWidget(MObs);
    m_principal->addWidget(observaciones, 1);

    // The accounting panel, over the record while it shows.
    PContabilidad = new QWidget(m_paginas);
    PContabilidad->setObjectName(QStringLiteral("PContabilidad"));
    auto *gc = new QVBoxLayout(PContabilidad);
    CKExento = casilla(QStringLiteral("CKExento"), QStringLiteral("Exento de IVA"));
    CKSimplificado =
        casilla(QStringLiteral("CKSimplificado"), QStringLiteral("Régimen Simplificado"));
    CBConcepto = lista(QStringLiteral("CBConcepto"), QStringLiteral("Concepto SDH:"));
    // The blank first item has null data, so TERC_CONCSH is written as null; the concepts carry 1
    // to 5, e.g. "Venta/Compra de Bienes" carries 2.
    CBConcepto->addItem(QString(), QVariant());
    const QStringList conceptos{
        QStringLiteral("Venta/Compra de servicios"), QStringLiteral("Venta/Compra de Bienes"),
        QStringLiteral("Venta/Compra Bienes y servicios"),
        QStringLiteral("Venta/Compra para terceros"), QStringLiteral("Venta Activos fijos")};
    for (int i = 0; i < conceptos.size(); ++i)
        CBConcepto->addItem(conceptos.at(i), i + 1);
    gc->addWidget(CKExento);
    gc->addWidget(CKSimplificado);
    auto *concepto = new QHBoxLayout;
    concepto->addWidget(etiqueta(QStringLiteral("Concepto SDH:"), CBConcepto));
    concepto->addWidget(CBConcepto, 1);
    gc->addLayout(concepto);
    m_rejillaCuentas = new QGridLayout;
    gc->addLayout(m_rejillaCuentas);
    gc->addStretch();
    SBContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    SBContinuar->setObjectName(QStringLiteral("SBContinuar"));
    SBContinuar->setAutoDefault(false);
    auto *continuar = new QHBoxLayout;
    continuar->addStretch();
    continuar->addWidget(SBContinuar);
    gc->addLayout(continuar);
    m_paginas->addWidget(PContabilidad);

    connect(SBGrabar, &QPushButton::clicked, this, [this] { grabar(); });
    connect(SBCancelar, &QPushButton::clicked, this, &FichaTercero::cancelar);
    connect(SBContabilidad, &QPushButton::clicked, this, &FichaTercero::mostrar_contabilidad);
    connect(SBContinuar, &QPushButton::clicked, this, &FichaTercero::ocultar_contabilidad);
    // The city and country lists open as child windows; cities changed there appear when this form
    // is activated again, through activar.
    connect(SBCiudades, &QPushButton::clicked, this,
            [this] { VentanasHijas::abrir(QStringLiteral("Tfciudades"), this); });
    connect(SBPaises, &QPushButton::clicked, this,
            [this] { VentanasHijas::abrir(QStringLiteral("Tfpaises"), this); });
    // What the user chooses in a list box; the setters below handle the rest.
    connect(CBTipoId, &QComboBox::activated, this,
            [this](int i) { elegir_tipo(CBTipoId->itemData(i).toString()); });
    connect(CBCiudad, &QComboBox::activated, this,
            [this](int i) { elegir_ciudad(CBCiudad->itemData(i).toString()); });
    connect(CBPais, &QComboBox::activated, this,
            [this](int i) { elegir_pais(CBPais->itemData(i).toString()); });
    // F2 saves and Escape cancels through these buttons.
    asignar_tecla(Qt::Key_F2, SBGrabar);
    asignar_tecla(Qt::Key_Escape, SBCancelar);
}

void FichaTercero::preparar()
{
    if (fdm) {
        fdm->ConfigurarProviders(this);
        // An invalid or out-of-range setting leaves the panel unpainted.
        if (const QColor c = color_configurado(fdm->color_ventana); c.isValid()) {
            m_panelSuperior->setAutoFillBackground(true);
            QPalette p = m_panelSuperior->palette();
            p.setColor(QPalette::Window, c);
            m_panelSuperior->setPalette(p);
        }
        // Read through fdm; without fdm, m_config keeps whatever it already held.
        m_config = ConfiguracionTerceros::leer([](const QString &propiedad) {
            return fdm->configuracion(ConfiguracionTerceros::kModulo,
                                      ConfiguracionTerceros::kCategoria, propiedad);
        });
    }
    // The check digit can be typed only when the configuration allows it.
    EDv->setReadOnly(!m_config.dvEditable);
    // If one open fails, the ones after it are not tried; the error is rethrown unless CCiudades
    // has a failure handler.
    try {
        CPaises->open();
        Ctipo_id->open();
        CCiudades->open();
    } catch (const DbError &) {
        // Reported by the datasets' handler; the boxes stay empty.
        if (!CCiudades->alFallar)
            throw;
    }
    // Filled even after a handled failure, which leaves the affected boxes with only their blank
    // rows.
    llenar_tipos();
    llenar_paises();
    refrescar_ciudades();
}

void FichaTercero::llenar_tipos()
{
    // There is no blank item here, so the box offers only concrete types; mostrar_en then
    // reselects m_tipo.
    CBTipoId->clear();
    if (Ctipo_id->isOpen()) {
        Ctipo_id->fetchAll();
        for (int f = 0; f < Ctipo_id->count(); ++f)
            CBTipoId->addItem(Ctipo_id->texto(f, QStringLiteral("TIID_NOM")),
                              Ctipo_id->texto(f, QStringLiteral("TIID_COD")));
    }
    mostrar_en(CBTipoId, m_tipo);
}

void FichaTercero::llenar_paises()
{
    CBPais->clear();
    // The first item is blank with empty data, so an empty code selects row 0 in mostrar_en.
    CBPais->addItem(QString(), QString());
    if (CPaises->isOpen()) {
        CPaises->fetchAll();
        for (int f = 0; f < CPaises->count(); ++f)
            CBPais->addItem(CPaises->texto(f, QStringLiteral("PAIS_NOM")),
                            CPaises->texto(f, QStringLiteral("PAIS_ID")));
    }
    mostrar_en(CBPais, m_pais);
}

void FichaTercero::refrescar_ciudades()
{
    // Re-queried so that cities added or deactivated elsewhere show up; a failure is rethrown only
    // when there is no failure handler.
    if (CCiudades->isOpen()) {
        try {
            CCiudades->refresh();
            CCiudades->fetchAll();
        } catch (const DbError &) {
            if (!CCiudades->alFallar)
                throw;
        }
    }
    CBCiudad->clear();
    CBCiudad->addItem(QString(), QString());
    // Only the active cities are offered.
    for (int f = 0; f < CCiudades->count(); ++f)
        if (CCiudades->texto(f, QStringLiteral("CIUD_ACTIVA")) == u"S")
            CBCiudad->addItem(CCiudades->texto(f, QStringLiteral("CIUD_NOM")),
                              CCiudades->texto(f, QStringLiteral("CIUD_COD")));
    mostrar_en(CBCiudad, m_ciudad);
}

// Example: the city box with m_ciudad empty selects its blank row 0; the type box has no blank
// row, so an empty type selects nothing; an inactive city's code is not found, findData gives -1,
// and the box shows nothing while m_ciudad keeps the code.
void FichaTercero::mostrar_en(QComboBox *c, const QString &codigo)
{
    // A code the list does not offer (an inactive city) stays the record's value;
    // the box then shows nothing.
    c->setCurrentIndex(codigo.isEmpty() && c->count() > 0 && c->itemData(0).toString().isEmpty()
                           ? 0
                           : c->findData(codigo));
}

void FichaTercero::elegir_tipo(const QString &codigo)
{
    // The rule runs only on a real change, so choosing the same type again keeps the name parts
    // and the focus.
    const bool cambio = codigo != m_tipo;
    m_tipo = codigo;
    mostrar_en(CBTipoId, codigo);
    if (cambio)
        regla_tipo(true);
}

void FichaTercero::regla_tipo(bool moverFoco)
{
    // An empty type is treated like a non-person type.
    const bool persona = !m_tipo.isEmpty() && ReglasTercero::es_persona(m_tipo);
    for (QLineEdit *e : {EApellido1, EApellido2, ENombre1, ENombre2}) {
        // Non-person types lose any name parts typed, so none is composed or stored for them.
        if (!persona)
            e->clear();
        e->setEnabled(persona);
    }
    // Focus goes to the first surname for a person and otherwise to the company name.
    if (moverFoco)
        (persona ? EApellido1 : ENombre)->setFocus();
}

void FichaTercero::elegir_ciudad(const QString &codigo)
{
    // The code is kept even when the box cannot show it.
    m_ciudad = codigo;
    mostrar_en(CBCiudad, codigo);
    // The city's name goes with its code, from the list of active cities.
    m_nombreCiudad.clear();
    if (!codigo.isEmpty()) {
        const int f = CCiudades->localizar({QStringLiteral("CIUD_COD")}, {codigo});
        // An unknown or inactive code leaves the name empty, which valores_iniciales uses to drop
        // a suggested city; the name is cut to kAnchoCiudad, so a 45-character name keeps its
        // first 40.
        if (f >= 0 && CCiudades->texto(f, QStringLiteral("CIUD_ACTIVA")) == u"S")
            m_nombreCiudad = CCiudades->texto(f, QStringLiteral("CIUD_NOM")).left(kAnchoCiudad);
    }
}

void FichaTercero::elegir_pais(const QString &codigo)
{
    m_pais = codigo;
    mostrar_en(CBPais, codigo);
}

// Sets the new-record defaults: blank fields, no anniversary, the company type with its name rule
// applied without moving focus, the kPaisColombia country and the configured city.
void FichaTercero::valores_iniciales()
{
    for (QLineEdit *e :
         {ENit, EDv, ENombre, EApellido1, EApellido2, ENombre1, ENombre2, ENitDian, EDvDian,
          EActividad, EDireccion, ETelefono, EFax, ECelular, EEmail, EContacto})
        e->clear();
    for (QCheckBox *c : {CKCliente, CKAcreedor, CKEmpleado, CKConductor, CKSimplificado, CKExento})
        c->setChecked(false);
    CBConcepto->setCurrentIndex(0);
    EAniversario->setDate(kSinFecha);
    MObs->clear();
    m_tipo = ReglasTercero::kTipoEmpresa;
    mostrar_en(CBTipoId, m_tipo);
    regla_tipo(false);
    elegir_pais(kPaisColombia);
    // The suggested city, when it is an active one.
    elegir_ciudad(m_config.ciudadSugerida);
    // elegir_ciudad with an empty code clears both the code and the name.
    if (m_nombreCiudad.isEmpty())
        elegir_ciudad(QString());
}

// Fills every field from one row of CTerceros without the setters' side effects: TERC_CIU is taken
// as stored rather than looked up, so an inactive city keeps its name until the user picks
// another.
void FichaTercero::cargar_desde(int fila)
{
    const auto texto = [&](const char *campo) {
        return sin_nulo(CTerceros->valor(fila, QLatin1StringView(campo)));
    };
    ENit->setText(texto("TERC_NIT"));
    EDv->setText(texto("TERC_DV"));
    ENombre->setText(texto("TERC_NOM"));
    EApellido1->setText(texto("TERC_APELLIDO1"));
    EApellido2->setText(texto("TERC_APELLIDO2"));
    ENombre1->setText(texto("TERC_NOMBRE1"));
    ENombre2->setText(texto("TERC_NOMBRE2"));
    ENitDian->setText(texto("TERC_NITCONTA"));
    EDvDian->setText(texto("TERC_DVDIAN"));
    EActividad->setText(texto("TERC_ACTIVIDAD"));
    EDireccion->setText(texto("TERC_DIR"));
    ETelefono->setText(texto("TERC_TEL"));
    EFax->setText(texto("TERC_FAX"));
    ECelular->setText(texto("TERC_CEL"));
    EEmail->setText(texto("TERC_EMAIL"));
    EContacto->setText(texto("TERC_CONTACTO"));
    MObs->setPlainText(texto("TERC_OBS"));
    // A null or invalid anniversary shows as the blank earliest date.
    const QDate aniversario = CTerceros->valor(fila, QStringLiteral("TERC_ANIV")).toDate();
    EAniversario->setDate(aniversario.isValid() ? aniversario : kSinFecha);
    CKCliente->setChecked(texto("TERC_CLIE") == u"S");
    CKAcreedor->setChecked(texto("TERC_PROV") == u"S");
    CKEmpleado->setChecked(texto("TERC_EMPL") == u"S");
    CKConductor->setChecked(texto("TERC_CONDUCTOR") == u"S");
    CKExento->setChecked(texto("TERC_EXENTO") == u"S");
    CKSimplificado->setChecked(texto("TERC_SIMPLIFICA") == u"S");
    const QVariant concepto = CTerceros->valor(fila, QStringLiteral("TERC_CONCSH"));
    // A stored concept the list lacks gives -1 from findData, which is raised to the blank item;
    // e.g. 7 shows blank.
    CBConcepto->setCurrentIndex(
        concepto.isNull() ? 0 : qMax(0, CBConcepto->findData(concepto.toInt())));
    m_tipo = texto("TERC_TIPOID");
    mostrar_en(CBTipoId, m_tipo);
    m_ciudad = texto("CIUD_COD");
    m_nombreCiudad = texto("TERC_CIU");
    mostrar_en(CBCiudad, m_ciudad);
    m_pais = texto("PAIS_ID");
    mostrar_en(CBPais, m_pais);
    // The boxes of the name parts as the type wants them, without touching them.
    const bool persona = !m_tipo.isEmpty() && ReglasTercero::es_persona(m_tipo);
    for (QLineEdit *e : {EApellido1, EApellido2, ENombre1, ENombre2})
        e->setEnabled(persona);
}

void FichaTercero::escribir_en(int fila)
{
    const auto fijar = [&](const char *campo, const QVariant &v) {
        CTerceros->fijar(fila, QLatin1StringView(campo), v);
    };
    // The NIT is written only for a new record, so an existing record keeps its stored NIT
    // whatever the box shows.
    if (m_nuevo)
        fijar("TERC_NIT", ENit->text().trimmed());
    fijar("TERC_DV", o_nulo(EDv->text()));
    // Unlike the other optional text columns, the company name is written as typed, empty
    // included, and not turned into null.
    fijar("TERC_NOM", ENombre->text());
    fijar("TERC_TIPOID", o_nulo(m_tipo));
    fijar("TERC_APELLIDO1", o_nulo(EApellido1->text()));
    fijar("TERC_APELLIDO2", o_nulo(EApellido2->text()));
    fijar("TERC_NOMBRE1", o_nulo(ENombre1->text()));
    fijar("TERC_NOMBRE2", o_nulo(ENombre2->text()));
    fijar("TERC_NITCONTA", o_nulo(ENitDian->text()));
    fijar("TERC_DVDIAN", o_nulo(EDvDian->text()));
    fijar("TERC_ACTIVIDAD", o_nulo(EActividad->text()));
    fijar("TERC_DIR", o_nulo(EDireccion->text()));
    fijar("CIUD_COD", o_nulo(m_ciudad));
    // TERC_CIU takes the name kept with the code, not the box's text.
    fijar("TERC_CIU", o_nulo(m_nombreCiudad));
    fijar("PAIS_ID", o_nulo(m_pais));
    fijar("TERC_TEL", o_nulo(ETelefono->text()));
    fijar("TERC_FAX", o_nulo(EFax->text()));
    fijar("TERC_CEL", o_nulo(ECelular->text()));
    fijar("TERC_EMAIL", o_nulo(EEmail->text()));
    fijar("TERC_CONTACTO", o_nulo(EContacto->text()));
    fijar("TERC_ANIV",
          EAniversario->date() == kSinFecha ? QVariant() : QVariant(EAniversario->date()));
    fijar("TERC_OBS", o_nulo(MObs->toPlainText()));
    fijar("TERC_CLIE", bandera(CKCliente));
    fijar("TERC_PROV", bandera(CKAcreedor));
    fijar("TERC_EMPL", bandera(CKEmpleado));
    fijar("TERC_CONDUCTOR", bandera(CKConductor));
    fijar("TERC_EXENTO", bandera(CKExento));
    fijar("TERC_SIMPLIFICA", bandera(CKSimplificado));
    // The blank concept item writes null, and the others write 1 to 5.
    fijar("TERC_CONCSH", CBConcepto->currentData());
}

bool FichaTercero::grabar()
{
    // The steps run in order: pending edits, a focus move, the puede_grabar check, name
    // composition, validation, the row write and the apply; the first failing step returns false.
    revisar_pendientes();
    // Moving the focus makes the line edit being left emit editingFinished before the values are
    // read.
    MObs->setFocus();
    if (!puede_grabar())
        return false;
    // For a person, the company name is rebuilt from the four parts before validation, so both the
    // check and the stored row see the composed name.
    if (ReglasTercero::es_persona(m_tipo) && !m_tipo.isEmpty())
        ENombre->setText(ReglasTercero::componer_nombre(EApellido1->text(), EApellido2->text(),
                                                        ENombre1->text(), ENombre2->text()));
    DatosTercero d;
    d.nit = ENit->text();
    d.tipo = m_tipo;
    d.nombre = ENombre->text();
    d.direccion = EDireccion->text();
    d.telefono = ETelefono->text();
    d.email = EEmail->text();
    d.ciudad = m_ciudad;
    d.pais = m_pais;
    // Only the first problem is shown, given m_nuevo and the configured mandatory data.
    const QString problema = ReglasTercero::primer_problema(d, m_nuevo, m_config.datosObligatorios);
    if (!problema.isEmpty()) {
        mostrar_error(problema);
        return false;
    }
    // A negative row from fila_edicion ends the save with nothing written.
    const int fila = fila_edicion();
    if (fila < 0)
        return false;
    escribir_en(fila);
    antes_de_aplicar(fila);
    // A refusal is reported by the dataset's handler; the record stays as typed.
    if (!CTerceros->aplicar())
        return false;
    const QString nit = CTerceros->texto(fila, QStringLiteral("TERC_NIT"));
    // Runs only after a successful apply; a failure here is reported, but the save still returns
    // true and despues_de_grabar runs.
    try {
        AlmacenTerceros(fdm->Kelvara())
            .complete_filas(nit, CKCliente->isChecked(), CKAcreedor->isChecked(),
                            m_config.grupoProveedores);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    despues_de_grabar(nit);
    return true;
}

void FichaTercero::cancelar()
{
    // Closes without writing anything to the dataset.
    VentanasHijas::cerrar(this);
}

void FichaTercero::mostrar_contabilidad()
{
    m_paginas->setCurrentWidget(PContabilidad);
    // Focus goes to the control that foco_contabilidad names, the IVA exemption box.
    if (QWidget *w = foco_contabilidad())
        w->setFocus();
}

QWidget *FichaTercero::foco_contabilidad() const
{
    return CKExento;
}

void FichaTercero::ocultar_contabilidad()
{
    m_paginas->setCurrentIndex(0);
}

bool FichaTercero::contabilidad_visible() const
{
    return m_paginas->currentWidget() == PContabilidad;
}

void FichaTercero::activar()
{
    // Activations while the form is hidden are ignored, so the city list is refreshed only while
    // it is on screen.
    if (!isVisible())
        return;
    // Cities added or deactivated meanwhile (from the city list) show at once.
    refrescar_ciudades();
    al_activar();
}

bool FichaTercero::eventFilter(QObject *o, QEvent *e)
{
    return TeclasVentana::filtrar(this, o, e, [this, o](QKeyEvent *k, bool ejecutar) {
        // Keys with any modifier are left to other handlers.
        if (TeclasVentana::modificadores(k) != Qt::NoModifier)
            return false;
        const int key = k->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves to the next control; the observations keep their lines.
            if (qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QPushButton *>(o))
                return false;
            // When ejecutar is false the key is only claimed; when it is true, a line edit's
            // editingFinished is raised by hand before the focus moves on as with Tab.
            if (ejecutar) {
                if (auto *l = qobject_cast<QLineEdit *>(o))
                    emit l->editingFinished();
                focusNextChild();
            }
            return true;
        }
        // Other keys are looked up in m_teclas and handed to TeclasVentana::pulsar; an unmapped
        // key passes the default value that value returns.
        return TeclasVentana::pulsar(m_teclas.value(key), ejecutar, true);
    });
}

void FichaTercero::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Centred only on the first showing; the size is the designed one grown to the size hint, e.g.
    // a designed 600×400 with a hint of 650×380 gives 650×400.
    if (!std::exchange(m_colocada, true))
        VentanasHijas::colocarCentrada(this, m_disenado.expandedTo(sizeHint()));
}

void FichaTercero::closeEvent(QCloseEvent *e)
{
    // All four datasets close with the window, and closing is always accepted.
    for (ClientDataSet *ds : {CTerceros, CCiudades, CPaises, Ctipo_id})
        ds->close();
    e->accept();
}
