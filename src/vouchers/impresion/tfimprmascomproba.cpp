#include "vouchers/impresion/tfimprmascomproba.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/tfdm.h"
#include "vouchers/impresion/tfimprcomproba.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSeleccion = QStringLiteral(R"(
    SELECT ENCO_CONSEC FROM COMPROBANTE_ENCABEZADO
     WHERE TICO_COD = :tipo AND PRCO_PREF = :prefijo
       AND ENCO_NUMERO >= :desde AND ENCO_NUMERO <= :hasta)");

ClientDataSet *conjunto(QObject *duenio, const QString &nombre, const QString &sql)
{
    auto *ds = new ClientDataSet(duenio);
    ds->setObjectName(nombre);
    ds->setConexion(Tfdm::kKelvara);
    ds->setCommandText(sql);
    return ds;
}

// Opens a dataset; a refusal has been shown by its handler and leaves it closed.
bool abrir(ClientDataSet &ds)
{
    try {
        ds.open();
        ds.fetchAll();
        return true;
    } catch (const DbError &) {
        if (!ds.alFallar)
            throw;
        return false;
    }
}

QPushButton *boton(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

Tfimprmascomproba::Tfimprmascomproba(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fimprmascomproba"));
    setWindowTitle(QStringLiteral("Impresión masiva comprobantes"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    LTipo = new QComboBox(this);
    LTipo->setObjectName(QStringLiteral("LTipo"));
    LTipo->setAccessibleName(QStringLiteral("Tipo:"));
    LPref = new QComboBox(this);
    LPref->setObjectName(QStringLiteral("LPref"));
    LPref->setAccessibleName(QStringLiteral("Prefijo:"));
    EDesde = new QLineEdit(this);
    EDesde->setObjectName(QStringLiteral("EDesde"));
    EDesde->setAccessibleName(QStringLiteral("Desde:"));
    EHasta = new QLineEdit(this);
    EHasta->setObjectName(QStringLiteral("EHasta"));
    EHasta->setAccessibleName(QStringLiteral("Hasta:"));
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
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Tipo:"), LTipo);
    campos->addRow(QStringLiteral("Prefijo:"), LPref);
    campos->addRow(QStringLiteral("Desde:"), EDesde);
    campos->addRow(QStringLiteral("Hasta:"), EHasta);
    raiz->addLayout(campos);
    raiz->addWidget(Label1, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(SBImprimir);
    botones->addWidget(SBSalir);
    raiz->addLayout(botones);
    resize(400, 230);
    // The window's keys come before those of its fields and buttons (an open
    // drop-down list keeps its own).
    for (QWidget *w :
         std::initializer_list<QWidget *>{LTipo, LPref, EDesde, EHasta, SBImprimir, SBSalir})
        w->installEventFilter(this);

    impresion_comprobante::preparar(RvSystem1);

    CTipodoc =
        conjunto(this, QStringLiteral("CTipodoc"),
                 QStringLiteral("SELECT TICO_COD, TICO_NOM, TICO_FORMATO FROM TIPO_COMPROBANTE "
                                "ORDER BY TICO_NOM"));
    CPrefijos = conjunto(this, QStringLiteral("CPrefijos"),
                         QStringLiteral("SELECT * FROM PREFIJOS_CONTA WHERE TICO_COD = :TIPO "
                                        "AND PRCO_ACTIVO = 'S' ORDER BY PRCO_PREF"));
    CComproba = impresion_comprobante::crear_filas(this);
    if (fdm)
        fdm->ConfigurarProviders(this);

    // The type list shows the names and keeps the codes; nothing is chosen yet.
    if (abrir(*CTipodoc))
        for (int f = 0; f < CTipodoc->count(); ++f)
            LTipo->addItem(CTipodoc->texto(f, QStringLiteral("TICO_NOM")),
                           CTipodoc->texto(f, QStringLiteral("TICO_COD")));
    LTipo->setCurrentIndex(-1);
    connect(LTipo, &QComboBox::currentIndexChanged, this, [this] { cargarPrefijos(); });
}

Tfimprmascomproba::~Tfimprmascomproba() = default;

void Tfimprmascomproba::cargarPrefijos()
{
    const QString anterior = LPref->currentText();
    LPref->clear();
    CPrefijos->close();
    CPrefijos->setParametro(QStringLiteral("TIPO"), LTipo->currentData().toString());
    if (abrir(*CPrefijos))
        for (int f = 0; f < CPrefijos->count(); ++f)
            LPref->addItem(CPrefijos->texto(f, QStringLiteral("PRCO_PREF")));
    // The prefix chosen stays when the new type has it too.
    LPref->setCurrentIndex(LPref->findText(anterior));
}

void Tfimprmascomproba::imprimir()
{
    // Without the preview setting the print-setup dialog is off for the run: every
    // voucher goes straight to the printer.
    RvSystem1.mostrar_configuracion =
        fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                           QStringLiteral("PREVISUALIZAR IMPRESION DE DOCUMENTOS")) ==
        QLatin1String("SI");

    // The bounds are compared as typed with the six-character numbers.
    const QList<QVariantMap> ids =
        Comando(fdm->Kelvara())
            .consultar(kSeleccion, {{QStringLiteral("tipo"), LTipo->currentData()},
                                    {QStringLiteral("prefijo"), LPref->currentText()},
                                    {QStringLiteral("desde"), EDesde->text()},
                                    {QStringLiteral("hasta"), EHasta->text()}});
    for (const QVariantMap &fila : ids) {
        const int id = fila.value(QStringLiteral("ENCO_CONSEC")).toInt();
        CComproba->close();
        CComproba->setParametro(QStringLiteral("ID"), id);
        // A refusal of the database ends the run here (its handler has shown it).
        if (!abrir(*CComproba))
            return;
        // A missing layout shows its message and a cancelled dialog skips the
        // voucher; the run goes on either way. Each voucher starts at page 1.
        imprimir_comprobante(RvSystem1, impresion_comprobante::filas(*CComproba), formato_general,
                             id, this);
    }
    CComproba->close();
    close();
}

bool Tfimprmascomproba::tecla(int key)
{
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

bool Tfimprmascomproba::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && tecla(static_cast<QKeyEvent *>(evento)->key()))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void Tfimprmascomproba::keyPressEvent(QKeyEvent *evento)
{
    if (tecla(evento->key()))
        return;
    QDialog::keyPressEvent(evento);
}
