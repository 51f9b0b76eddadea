/*
 * Voucher-type catalogue on the two-level catalogue base: the types sit above, and the numbering
 * prefixes are nested under the current type by TICO_COD. The constructor creates both datasets,
 * describes each level, builds the grids, buttons and keys, opens the data, and refuses the window
 * when right 60 is missing. permitirGrabar checks that right again at save time. normalizar pads
 * the prefix number. filaMovida and campoCambiado keep "F8:Formato" visible only on types whose
 * TICO_FORMATO is "S".
 */
#include "catalogs/tftipodoc.h"

#include "data/mensajes.h"
#include "data/tfdm.h"
#include "widgets/registroventanas.h"
#include "widgets/ventanashijas.h"

#include <QPointer>
#include <QPushButton>

namespace {

const QString kModulo = QStringLiteral("CONTABILIDAD");
const int kDerechoNumeracion = 60;
const QString kAccesoNegado =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
const QString kNumero = QStringLiteral("PREF_NUMERO");
const int kDigitosNumero = 6;

} // namespace

const QString Tftipodoc::kEditorFormato = QStringLiteral("Tfedtformato");

Tftipodoc::Tftipodoc(QWidget *parent) : VentanaCatalogo(parent)
{
    setObjectName(QStringLiteral("ftipodoc"));
    setWindowTitle(QStringLiteral("Registro de tipos de comprobante"));

    CTipodoc = crearDatos(QStringLiteral("CTipodoc"),
                          QStringLiteral("SELECT * FROM TIPO_COMPROBANTE ORDER BY TICO_COD"),
                          QStringLiteral("TIPO_COMPROBANTE"));
    // Prefixes are ordered by type and then by prefix; the grid shows only those whose TICO_COD
    // matches the current type.
    CPrefijos =
        crearDatos(QStringLiteral("CPrefijos"),
                   QStringLiteral("SELECT * FROM PREFIJOS_CONTA ORDER BY TICO_COD, PRCO_PREF"),
                   QStringLiteral("PREFIJOS_CONTA"));
    // 1. Packets, fetch notice and error handlers (the grids take the type-ahead's
    // time-out as they are built).
    if (fdm)
        fdm->ConfigurarProviders(this);

    NivelCatalogo tipos;
    tipos.titulo = QStringLiteral("Tipos de Comprobante");
    tipos.datos = CTipodoc;
    ColumnaRejilla formato{QStringLiteral("TICO_FORMATO"), QStringLiteral("Fto."), 30, true};
    tipos.columnas = {{QStringLiteral("TICO_COD"), QStringLiteral("Tipo"), 40},
                      {QStringLiteral("TICO_NOM"), QStringLiteral("Nombre")},
                      formato};
    tipos.campoCodigo = QStringLiteral("TICO_COD");
    // A type posted without a code is dropped rather than refused, while an empty name refuses the
    // post.
    tipos.descartarSinCodigo = true;
    tipos.obligatorios = {QStringLiteral("TICO_NOM")};
    // A new type starts at "N", so its "F8:Formato" button stays hidden until the flag is marked.
    tipos.valoresNuevos = {{QStringLiteral("TICO_FORMATO"), QStringLiteral("N")}};
    agregarNivel(tipos);

    NivelCatalogo prefijos;
    prefijos.titulo = QStringLiteral("Prefijos");
    prefijos.datos = CPrefijos;
    ColumnaRejilla automatico{QStringLiteral("PRCO_AUTO"), QStringLiteral("Automatico"), 70, true};
    ColumnaRejilla activo{QStringLiteral("PRCO_ACTIVO"), QStringLiteral("Activo"), 35, true};
    prefijos.columnas = {{QStringLiteral("PRCO_PREF"), QStringLiteral("Prefijo"), 70},
                         {kNumero, QStringLiteral("Núm. actual"), 70},
                         automatico,
                         activo};
    // The number is typed as digits only; it is kept six digits long.
    prefijos.ediciones.insert(
        kNumero, {QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kDigitosNumero)), {}});
    prefijos.campoCodigo = QStringLiteral("PRCO_PREF");
    prefijos.descartarSinCodigo = true;
    // PRCO_AUTO already gets "N" when a row is inserted, so in practice the number is the required
    // value that can be missing.
    prefijos.obligatorios = {kNumero, QStringLiteral("PRCO_AUTO")};
    prefijos.valoresNuevos = {{QStringLiteral("PRCO_AUTO"), QStringLiteral("N")},
                              {QStringLiteral("PRCO_ACTIVO"), QStringLiteral("S")}};
    // Nesting under kTipos gives each new prefix the current type's TICO_COD and carries the
    // prefixes along when a type's code changes.
    prefijos.maestro = kTipos;
    prefijos.campoEnlace = QStringLiteral("TICO_COD");
    agregarNivel(prefijos);

    DBGridTipos = rejilla(kTipos);
    DBGridTipos->setObjectName(QStringLiteral("DBGridTipos"));
    DBGridPrefijos = rejilla(kPrefijos);
    DBGridPrefijos->setObjectName(QStringLiteral("DBGridPrefijos"));
    // Must come after both agregarNivel calls, because it stacks only the levels that already
    // exist.
    apilarNiveles();

    SpeedButton2 = agregarBoton(QStringLiteral("SpeedButton2"), QStringLiteral("F2:Modificar"),
                                [this] { grabar(); });
    SpeedButton3 = agregarBoton(QStringLiteral("SpeedButton3"), QStringLiteral("F8:Formato"),
                                [this] { SpeedButton3Click(); });
    SpeedButton1 = agregarBoton(QStringLiteral("SpeedButton1"), QStringLiteral("Esc:Salir"),
                                [this] { salir(); });
    // These keys go through the window's key table, which sees keys before an open cell editor
    // does.
    asignarTecla(Qt::Key_F2, [this] { grabar(); });
    // The key works on any type, whether its button shows or not.
    asignarTecla(Qt::Key_F8, [this] { SpeedButton3Click(); });
    asignarTecla(Qt::Key_Escape, [this] { salir(); });

    // 2. Types with their prefixes.
    abrirDatos();
    // abrirDatos has already placed the type cursor, so the first type's flag decides whether the
    // button shows.
    mostrarBotonFormato();
    // 3. Placement.
    setTamanoDisenado(QSize(318, 375), QSize(318, 375));
    // 4. The right to maintain the numbering.
    if (fdm && !fdm->valide_acceso(kModulo, kDerechoNumeracion))
        rechazar(kAccesoNegado);
}

bool Tftipodoc::permitirGrabar()
{
    // Unlike the constructor's check, a missing fdm refuses the save here.
    if (fdm && fdm->valide_acceso(kModulo, kDerechoNumeracion))
        return true;
    mostrar_informacion(kAccesoNegado);
    return false;
}

QVariant Tftipodoc::normalizar(int nivel, int fila, const QString &campo, const QVariant &antes,
                               const QVariant &valor)
{
    // The base turns empty text into null, so a cleared number comes back null and is left for the
    // required check to refuse when posting.
    const QVariant v = VentanaCatalogo::normalizar(nivel, fila, campo, antes, valor);
    if (nivel != kPrefijos || campo != kNumero || v.isNull())
        return v;
    // Whatever way it arrives (typed, pasted), the number is one to six digits,
    // padded to six; anything else leaves the number it had.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,%1}$").arg(kDigitosNumero));
    const QString texto = v.toString();
    if (!digitos.match(texto).hasMatch())
        return antes;
    // For example, "42" becomes "000042", while "4a" or "1234567" returns antes, which
    // filaCambiada writes back into the dataset.
    return texto.rightJustified(kDigitosNumero, u'0');
}

QString Tftipodoc::llaveFormato()
{
    // Only the exact text "SI" selects the type's code; any other value, or no fdm, selects the
    // prefix.
    const bool porTipo =
        fdm && fdm->configuracion(kModulo, QStringLiteral("COMPROBANTES"),
                                  QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL "
                                                 "FORMATO A IMPRIMIR")) == QLatin1String("SI");
    if (porTipo) {
        const int f = filaActual(kTipos);
        // With no current row the key is empty, and the editor still opens with it.
        return f >= 0 ? CTipodoc->texto(f, QStringLiteral("TICO_COD")) : QString();
    }
    const int f = filaActual(kPrefijos);
    return f >= 0 ? CPrefijos->texto(f, QStringLiteral("PRCO_PREF")) : QString();
}

void Tftipodoc::SpeedButton3Click()
{
    // F8 also works while the button is hidden, so this check is the only gate.
    if (!RegistroVentanas::existe(kEditorFormato) || !fdm)
        return;
    fdm->prefijo_formato = llaveFormato();
    QWidget *editor = VentanasHijas::abrir(kEditorFormato, this);
    if (!editor)
        return;
    // Owned by this window: it goes when this one goes.
    QPointer<QWidget> guardia(editor);
    // The editor is the connection's context, so the connection goes if the editor is destroyed
    // first; guardia covers the editor dying between the signal and the call.
    connect(this, &QObject::destroyed, editor, [guardia] {
        if (guardia)
            VentanasHijas::cerrar(guardia);
    });
}

void Tftipodoc::filaMovida(int nivel)
{
    if (nivel == kTipos)
        mostrarBotonFormato();
}

void Tftipodoc::campoCambiado(int nivel, int fila, const QString &campo)
{
    // Only an edit on the current type's row updates the button; changes to other rows leave it
    // alone.
    if (nivel == kTipos && fila == filaActual(kTipos) && campo == QLatin1String("TICO_FORMATO"))
        mostrarBotonFormato();
}

void Tftipodoc::mostrarBotonFormato()
{
    if (!SpeedButton3)
        return;
    const int f = filaActual(kTipos);
    // Hidden when no type is current, because f is -1.
    SpeedButton3->setVisible(f >= 0 && CTipodoc->texto(f, QStringLiteral("TICO_FORMATO")) ==
                                           QLatin1String("S"));
}
