/*
 * Builds the one-voucher print window and the pieces both print windows share: a dataset bound to
 * the company connection, the conversion of an open dataset into print rows, and the report
 * system's defaults. The base dialog lays out the notice and two buttons. It sends F2, Enter, F10
 * and Esc to print or close, both through keyPressEvent and through an event filter on the listed
 * fields and buttons, so those widgets cannot take the keys first. Tfimprcomproba reads the
 * voucher id from fdmcnt and opens the rows while it is constructed. On print it hands the rows,
 * the layout flag and the id to imprimir_comprobante, then closes.
 */
#include "vouchers/impresion/tfimprcomproba.h"

#include "data/clientdataset.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace impresion_comprobante {

const QString kFilas = QStringLiteral("SELECT * FROM IMPR_COMPROBANTE(:ID)");

ClientDataSet *conjunto(QObject *duenio, const QString &nombre, const QString &sql)
{
    auto *ds = new ClientDataSet(duenio);
    ds->setObjectName(nombre);
    ds->setConexion(Tfdm::kKelvara);
    ds->setCommandText(sql);
    return ds;
}

ClientDataSet *crear_filas(QObject *duenio)
{
    return conjunto(duenio, QStringLiteral("CComproba"), kFilas);
}

QList<FilaComprobante> filas(ClientDataSet &ds)
{
    if (!ds.isOpen())
        return {};
    // fetchAll runs before count() so the loop sees every row; each row becomes a map from field
    // name to value, in the dataset's field order.
    ds.fetchAll();
    const QVector<CampoDef> &campos = ds.campos();
    QList<QVariantMap> mapas;
    mapas.reserve(ds.count());
    for (int f = 0; f < ds.count(); ++f) {
        QVariantMap m;
        for (int c = 0; c < campos.size(); ++c)
            m.insert(campos[c].nombre, ds.valor(f, c));
        mapas.append(m);
    }
    return FilaComprobante::desde(mapas);
}

void preparar(SistemaReporte &s)
{
    s.destino_defecto = SistemaReporte::Destino::Impresora;
    s.destino = SistemaReporte::Destino::Impresora;
    s.titulo_configuracion = QStringLiteral("Opciones");
    s.titulo_vista = QStringLiteral("Vista preliminar");
    s.vista_maximizada = true;
    s.renderizadores = {SistemaReporte::Renderizador::Pdf, SistemaReporte::Renderizador::Html,
                        SistemaReporte::Renderizador::Rtf, SistemaReporte::Renderizador::Texto};
}

} // namespace impresion_comprobante

namespace {

QPushButton *boton(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // Enter belongs to the window (it prints), never to the focused button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

VentanaImpresionComprobante::VentanaImpresionComprobante(const QString &nombre,
                                                         const QString &titulo, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
    // The window frees itself when it closes, so no caller may use the pointer after exec()
    // returns.
    setAttribute(Qt::WA_DeleteOnClose);
    // Every print by a subclass goes through RvSystem1, so its defaults are set here before any
    // print can run.
    impresion_comprobante::preparar(RvSystem1);
}

void VentanaImpresionComprobante::armar(QLayout *campos, QSize tamano,
                                        const QList<QWidget *> &conTeclas)
{
    Label1 = new QLabel(
        QStringLiteral("Prepare la impresora y presione Imprimir para generar el comprobante"),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    SBImprimir = boton(QStringLiteral("SBImprimir"), QStringLiteral("F2:Imprimir"), this);
    SBSalir = boton(QStringLiteral("SBSalir"), QStringLiteral("Esc:Salir"), this);
    connect(SBImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(SBSalir, &QPushButton::clicked, this, [this] { close(); });

    auto *raiz = new QVBoxLayout(this);
    // With no fields the notice sits alone above the buttons and takes the spare height (stretch
    // 1).
    if (campos)
        raiz->addLayout(campos);
    raiz->addWidget(Label1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(SBImprimir);
    botones->addWidget(SBSalir);
    raiz->addLayout(botones);
    resize(tamano);
    // An open drop-down list keeps its own keys.
    for (QWidget *w : conTeclas + QList<QWidget *>{SBImprimir, SBSalir})
        w->installEventFilter(this);
}

bool VentanaImpresionComprobante::tecla(int key)
{
    // Returns whether the key was taken. F10 sets formato_general before printing, and nothing
    // here clears it again.
    switch (key) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        imprimir();
        return true;
    case Qt::Key_F10:
        formato_general = true;
        imprimir();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

bool VentanaImpresionComprobante::eventFilter(QObject *objeto, QEvent *evento)
{
    // Key presses on any filtered child reach tecla first; keys it does not take go on to the
    // dialog's default filtering.
    if (evento->type() == QEvent::KeyPress && tecla(static_cast<QKeyEvent *>(evento)->key()))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void VentanaImpresionComprobante::keyPressEvent(QKeyEvent *evento)
{
    if (tecla(evento->key()))
        return;
    QDialog::keyPressEvent(evento);
}

// Default modal runner; because it is a replaceable static, code can drive the window without
// blocking.
std::function<int(Tfimprcomproba &)> Tfimprcomproba::ejecutar_modal = [](Tfimprcomproba &w) {
    return w.exec();
};

Tfimprcomproba::Tfimprcomproba(QWidget *parent)
    : VentanaImpresionComprobante(QStringLiteral("fimprcomproba"),
                                  QStringLiteral("Imprimir comprobante"), parent)
{
    armar(nullptr, QSize(380, 120));

    // The voucher the caller asked for. A text that is not a number names no
    // voucher: the procedure then gives no rows.
    bool numero = false;
    // A null fdmcnt gives an empty text, so the conversion fails and m_id stays 0; " 42 " trims to
    // "42" and gives 42.
    const QString texto = fdmcnt ? fdmcnt->consecutivo_comprobante.trimmed() : QString();
    m_id = texto.toInt(&numero);
    CComproba = impresion_comprobante::crear_filas(this);
    // A text that is not a number is bound as a typed null int rather than 0: "A7" gives a null
    // :ID.
    CComproba->setParametro(QStringLiteral("ID"),
                            numero ? QVariant(m_id) : QVariant(QMetaType::fromType<int>()));
    if (fdm)
        fdm->ConfigurarProviders(this);
    // Without an alFallar handler the error leaves the constructor. With one, the window is built
    // with the dataset closed, and filas() then returns no rows.
    try {
        CComproba->open();
    } catch (const DbError &) {
        // The dataset's handler already logged and showed it; nothing to print.
        if (!CComproba->alFallar)
            throw;
    }
}

Tfimprcomproba::~Tfimprcomproba() = default;

void Tfimprcomproba::mostrar(QWidget *duenio)
{
    // The window is parented to duenio and deletes itself on close, so the pointer is not kept.
    auto *w = new Tfimprcomproba(duenio);
    ejecutar_modal(*w);
}

QList<FilaComprobante> Tfimprcomproba::filas() const
{
    // Reads the dataset again on each call; once closeEvent has closed it, the list is empty.
    return impresion_comprobante::filas(*CComproba);
}

void Tfimprcomproba::imprimir()
{
    // The first row decides: FTO "S" prints with the layout, anything else (no row
    // included) through the report. A missing layout has shown its message.
    imprimir_comprobante(RvSystem1, filas(), formato_general, m_id, this);
    // Reached only when imprimir_comprobante returns normally; closing runs closeEvent, which
    // closes the dataset.
    close();
}

void Tfimprcomproba::closeEvent(QCloseEvent *evento)
{
    // The dataset is closed before the dialog's own close handling, which leads to deletion.
    CComproba->close();
    QDialog::closeEvent(evento);
}
