#include "vouchers/impresion/tfimprmascomproba.h"

#include "data/clientdataset.h"
#include "data/comando.h"
#include "data/tfdm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

const QString kSeleccion = QStringLiteral(R"(
    SELECT ENCO_CONSEC FROM COMPROBANTE_ENCABEZADO
     WHERE TICO_COD = :tipo AND PRCO_PREF = :prefijo
       AND ENCO_NUMERO >= :desde AND ENCO_NUMERO <= :hasta)");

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

} // namespace

Tfimprmascomproba::Tfimprmascomproba(QWidget *parent)
    : VentanaImpresionComprobante(QStringLiteral("fimprmascomproba"),
                                  QStringLiteral("Impresión masiva comprobantes"), parent)
{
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
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Tipo:"), LTipo);
    campos->addRow(QStringLiteral("Prefijo:"), LPref);
    campos->addRow(QStringLiteral("Desde:"), EDesde);
    campos->addRow(QStringLiteral("Hasta:"), EHasta);
    armar(campos, QSize(400, 230), {LTipo, LPref, EDesde, EHasta});

    using impresion_comprobante::conjunto;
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
