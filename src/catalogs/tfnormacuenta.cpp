/*
 * Shows the NIIF norm items linked to the account in fdmcnt->cuenta_consulta. The constructor
 * reads that account once, shows its code and name, opens CNormas with the exact code and its
 * length, and selects the first row. Each change of grid row rewrites the text box from the
 * current row's NNID_TEXTO. Esc, caught by an application-wide event filter, and the button both
 * close through VentanasHijas, and closing also closes the dataset.
 */
#include "catalogs/tfnormacuenta.h"

#include "catalogs/tfcuentasniif.h"
#include "data/dberror.h"
#include "data/tfdm.h"
#include "data/tfdmcnt.h"
#include "widgets/teclasventana.h"
#include "widgets/ventanashijas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The items linked to one account, compared whole: the code is cast wider than the
// column so a longer text is compared as it is, and its length rules out trailing
// blanks.
const QString kNormas = QStringLiteral(
    "SELECT D.NNIF_ID, D.NNID_ITEM, D.NNIF_NOMBRE, D.NNID_TEXTO "
    "FROM CUENTAS_NIIF_NORMA N "
    "JOIN NORMAS_NIIF_DETALLE D ON D.NNIF_ID = N.NNIF_ID AND D.NNID_ITEM = N.NNID_ITEM "
    "WHERE N.CUEN_COD = CAST(:cuenta AS VARCHAR(100)) AND CHAR_LENGTH(N.CUEN_COD) = :largo "
    "ORDER BY D.NNIF_ID, D.NNID_ITEM");

// Disabled, so the boxes only show the account and can take neither focus nor edits.
QLineEdit *cajaInactiva(QWidget *padre, const QString &nombre, const QString &etiqueta)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setAccessibleName(etiqueta);
    e->setEnabled(false);
    return e;
}

// A memo arriving as bytes is read as UTF-8; any other type goes through QVariant's own string
// conversion.
QString textoMemo(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace

Tfnormacuenta::Tfnormacuenta(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Normatividad asociada a la cuenta"));
    QPalette verde = palette();
    verde.setColor(QPalette::Window, colorNiif());
    setPalette(verde);
    setAutoFillBackground(true);

    CNormas = new ClientDataSet(this);
    CNormas->setObjectName(QStringLiteral("CNormas"));
    CNormas->setConexion(Tfdm::kKelvara);
    CNormas->setCommandText(kNormas);
    CNormas->setEtiqueta(QStringLiteral("NNIF_NOMBRE"), QStringLiteral("Normatividad"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    auto *cuenta = new QGridLayout;
    ECodigo = cajaInactiva(this, QStringLiteral("ECodigo"), QStringLiteral("Cuenta:"));
    ENombre = cajaInactiva(this, QStringLiteral("ENombre"), QStringLiteral("Nombre:"));
    auto *lCodigo = new QLabel(QStringLiteral("Cuenta:"), this);
    lCodigo->setBuddy(ECodigo);
    auto *lNombre = new QLabel(QStringLiteral("Nombre:"), this);
    lNombre->setBuddy(ENombre);
    cuenta->addWidget(lCodigo, 0, 0);
    cuenta->addWidget(ECodigo, 0, 1);
    cuenta->addWidget(lNombre, 0, 2);
    cuenta->addWidget(ENombre, 0, 3);
    cuenta->setColumnStretch(1, 1);
    cuenta->setColumnStretch(3, 4);
    raiz->addLayout(cuenta);

    ckfiltro = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    ckfiltro->setObjectName(QStringLiteral("ckfiltro"));
    ckfiltro->setAccessibleName(ckfiltro->text());
    raiz->addWidget(ckfiltro);

    DBGridEh1 = new RejillaDatos(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataset(CNormas);
    ColumnaRejilla nombre{QStringLiteral("NNIF_NOMBRE"), QStringLiteral("Normatividad")};
    nombre.pie = ColumnaRejilla::Pie::Conteo;
    DBGridEh1->setColumnas({nombre});
    DBGridEh1->setAjustarColumnas(true);
    DBGridEh1->setNombreArchivo(QStringLiteral("NormasNIIF"));
    QHeaderView *titulos = DBGridEh1->vista()->horizontalHeader();
    QPalette p = titulos->palette();
    p.setColor(QPalette::Button, colorNiif());
    titulos->setPalette(p);
    raiz->addWidget(DBGridEh1, 3);

    MTexto = new QPlainTextEdit(this);
    MTexto->setObjectName(QStringLiteral("MTexto"));
    MTexto->setAccessibleName(QStringLiteral("Texto de la norma"));
    MTexto->setReadOnly(true);
    MTexto->setLineWrapMode(QPlainTextEdit::NoWrap);
    MTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    raiz->addWidget(MTexto, 2);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    SpeedButton1 = new QPushButton(QStringLiteral("Esc:Salir"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    botones->addWidget(SpeedButton1);
    raiz->addLayout(botones);

    // The checkbox only shows or hides the grid's filter row; the text box follows the grid's
    // current row.
    connect(ckfiltro, &QCheckBox::toggled, DBGridEh1, &RejillaDatos::setFiltrosVisibles);
    connect(DBGridEh1, &RejillaDatos::filaCambiada, this, &Tfnormacuenta::mostrarTexto);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfnormacuenta::salir);
    // Esc is the window's before any control's.
    qApp->installEventFilter(this);

    // Data sets, the type-ahead's time-out, the account, then its rows.
    const QString codigo = fdmcnt ? fdmcnt->cuenta_consulta : QString();
    if (fdm) {
        fdm->ConfigurarProviders(this);
        // The type-ahead time-out is taken only when fdm exists; otherwise the grid keeps its own.
        DBGridEh1->setDuracionBusqueda(fdm->duracion_busqueda);
    }
    ECodigo->setText(codigo);
    QString nom;
    // nom_cuenta_niif fills nom through its reference; with an empty code the lookup is skipped
    // and the name stays blank.
    if (fdmcnt && !codigo.isEmpty())
        fdmcnt->nom_cuenta_niif(codigo, nom);
    ENombre->setText(nom);
    // Cut to 100 characters to match the query's cast, and largo is that text's length: for "1105"
    // largo is 4, so a stored "1105  " of length 6 does not match.
    const QString exacto = codigo.left(100);
    CNormas->setParametro(QStringLiteral("cuenta"), exacto);
    CNormas->setParametro(QStringLiteral("largo"), exacto.size());
    try {
        CNormas->open();
    } catch (const DbError &) {
        // Shown by the dataset's handler; the grid stays empty.
        if (!CNormas->alFallar)
            throw;
    }
    // With no rows nothing is selected and mostrarTexto clears the text box.
    if (CNormas->count() > 0)
        DBGridEh1->irAFila(0);
    mostrarTexto();
}

void Tfnormacuenta::mostrarTexto()
{
    const int f = DBGridEh1->filaActual();
    // A row below zero, or a dataset left closed by a failed open, gives an empty text.
    MTexto->setPlainText(f >= 0 && CNormas->isOpen()
                             ? textoMemo(CNormas->valor(f, QStringLiteral("NNID_TEXTO")))
                             : QString());
}

void Tfnormacuenta::salir()
{
    VentanasHijas::cerrar(this);
}

bool Tfnormacuenta::eventFilter(QObject *o, QEvent *e)
{
    // Only Esc without modifiers is claimed; the window closes only when ejecutar is true.
    return TeclasVentana::filtrar(this, o, e, [this](QKeyEvent *k, bool ejecutar) {
        if (k->key() != Qt::Key_Escape || TeclasVentana::modificadores(k) != Qt::NoModifier)
            return false;
        if (ejecutar)
            salir();
        return true;
    });
}

void Tfnormacuenta::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Centred in the main window's area at its designed size.
    if (!std::exchange(m_colocada, true))
        VentanasHijas::colocarCentrada(this, kTamano);
}

void Tfnormacuenta::closeEvent(QCloseEvent *e)
{
    // The dataset is closed together with the window.
    CNormas->close();
    QWidget::closeEvent(e);
}
