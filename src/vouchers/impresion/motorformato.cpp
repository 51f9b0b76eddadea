/*
 * Draws a voucher onto a canvas, page by page, from a stored print layout, and chooses between
 * that path and a designed report. imprimir fixes the unit-to-inch scales from the paper size
 * first, because every position goes through mmX and mmY, then runs the header pass, the detail
 * loop and the closing pass in that order. The detail loop and the passes share pagina_actual and
 * lineas_pagina: a page break reruns the header pass with the line count reset, and the closing
 * pass uses the count left on the last page to move below the last line.
 */
#include "vouchers/impresion/motorformato.h"

#include "data/comando.h"
#include "data/datosprincipal.h"
#include "data/mensajes.h"
#include "data/tfdm.h"
#include "reports/motor/formatos.h"
#include "reports/motor/informe.h"
#include "reports/motor/paginador.h"
#include "reports/motor/sistemareporte.h"

#include <QDate>
#include <QSqlRecord>
#include <QTime>
#include <cfenv>
#include <cmath>

namespace {

// Every flag column is compared with this exact capital S, so a lowercase or blank flag counts as
// off.
const QString kSi = QStringLiteral("S");
const QString kPasan = QStringLiteral("PASAN");
// Pen of lines and boxes: two dots of a 300 dpi printer.
constexpr double kGrosor = 0.17;

enum class Clase
{
    Texto,
    Moneda,
    Imagen,
    Auditoria,
    Desconocido
};

// Names are matched exactly; a name outside these lists is Desconocido and prints nothing.
Clase claseEncabezado(const QString &n)
{
    static const QStringList textos{QStringLiteral("TIPO"),
                                    QStringLiteral("NOMBRE TIPO"),
                                    QStringLiteral("PREFIJO"),
                                    QStringLiteral("NUMERO"),
                                    QStringLiteral("FECHA"),
                                    QStringLiteral("CONCEPTO"),
                                    QStringLiteral("REFERENCIA"),
                                    QStringLiteral("ENCABEZADO NIT"),
                                    QStringLiteral("ENCABEZADO NOMBRE"),
                                    QStringLiteral("MONTO LETRAS"),
                                    QStringLiteral("NOMBRE USUARIO"),
                                    QStringLiteral("CODIGO USUARIO"),
                                    QStringLiteral("NUMERO PAGINA"),
                                    QStringLiteral("NOMBRE COMPANIA"),
                                    QStringLiteral("DIR COMPANIA"),
                                    QStringLiteral("TELS COMPANIA"),
                                    QStringLiteral("NIT COMPANIA"),
                                    QStringLiteral("ENCABEZA COMPANIA")};
    if (textos.contains(n))
        return Clase::Texto;
    if (n == QLatin1String("TOTAL DEBITOS") || n == QLatin1String("TOTAL CREDITOS") ||
        n == QLatin1String("MONTO COMPROBANTE"))
        return Clase::Moneda;
    if (n == QLatin1String("LOGO COMPANIA"))
        return Clase::Imagen;
    if (n == QLatin1String("FECHA REGISTRO") || n == QLatin1String("HORA REGISTRO") ||
        n == QLatin1String("USUARIO REGISTRO"))
        return Clase::Auditoria;
    return Clase::Desconocido;
}

// Gives the four-decimal fixed form imprima_numero takes; when a_fijo4 returns nothing the item
// stays blank.
std::optional<qint64> fijo(Money m)
{
    return formatos::a_fijo4(QVariant::fromValue(m));
}

} // namespace

// The layout, rows and context are held by reference, so they must outlive the engine. Totals are
// summed once here, so TOTAL DEBITOS and TOTAL CREDITOS show the whole voucher's sums on every
// page, not a page subtotal.
MotorFormato::MotorFormato(const FormatoImpresion &formato, const QList<FilaComprobante> &filas,
                           const ContextoImpresion &contexto)
    : m_f(formato), m_filas(filas), m_c(contexto)
{
    for (const FilaComprobante &f : m_filas) {
        m_totalDebitos += f.debito;
        m_totalCreditos += f.credito;
    }
}

// The rounding mode is forced to nearest for nearbyint and then restored. Example: a width of
// 215.9 mm is 8.5 in; 85000 / 1500 = 56.67 rounds to 57, a scale of 0.0057 in per unit, so 1500
// units map to 217.17 mm.
double MotorFormato::calcule_escala(double pulgadas, int unidades)
{
    const int previo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double diezmilesimas = std::nearbyint(pulgadas * 10000.0 / unidades);
    std::fesetround(previo);
    return diezmilesimas / 10000.0;
}

// An empty family falls back to Arial and a size of zero or less to 10, so items without font data
// still print.
void MotorFormato::fuente(const QString &nombre, int tamano)
{
    FuenteTexto f;
    f.familia = nombre.isEmpty() ? QStringLiteral("Arial") : nombre;
    f.tamano = tamano > 0 ? tamano : 10;
    m_l->fijar_fuente(f);
}

// dafo_ini is a 1-based start, lifted to 1 when lower, and dafo_long the count of characters kept.
// Example: ABCDEFGH with start 3 and length 4 prints CDEF; a start past the end leaves nothing to
// draw.
void MotorFormato::imprima_cadena(const DatoFormato &dato, const QString &valor, double x, double y)
{
    if (dato.dafo_long <= 0)
        return; // a text item without a length prints nothing
    const int inicio = std::max(1, dato.dafo_ini);
    const QString t = valor.mid(inicio - 1, dato.dafo_long);
    if (!t.isEmpty())
        m_l->texto(x, y, t, Alineacion::Izquierda);
}

// dafo_formato holds the count of decimals: text that is not a number means 2, and the count is
// held between 0 and 10.
void MotorFormato::imprima_numero(const DatoFormato &dato, std::optional<qint64> fijo4, double x,
                                  double y, bool moneda)
{
    if (!fijo4)
        return;
    bool ok = false;
    int decimales = dato.dafo_formato.trimmed().toInt(&ok);
    if (!ok)
        decimales = 2;
    decimales = std::clamp(decimales, 0, 10);
    const QString t =
        moneda ? formatos::moneda(*fijo4, decimales) : formatos::numero(*fijo4, decimales);
    m_l->texto(x, y, t, Alineacion::Derecha);
}

void MotorFormato::imprima_encabezado_dato(const DatoFormato &d, const FilaComprobante &fila,
                                           double x, double y)
{
    const QString &n = d.dafo_dato;
    switch (claseEncabezado(n)) {
    case Clase::Texto: {
        QString v;
        // MONTO LETRAS is blank when no callback is set, and NUMERO PAGINA takes pagina_actual as
        // it is when the pass runs, so a page break's header shows the new number.
        if (n == QLatin1String("TIPO"))
            v = fila.tipo;
        else if (n == QLatin1String("NOMBRE TIPO"))
            v = fila.nomtipo;
        else if (n == QLatin1String("PREFIJO"))
            v = fila.pref;
        else if (n == QLatin1String("NUMERO"))
            v = fila.numero;
        else if (n == QLatin1String("FECHA"))
            v = fila.fecha;
        else if (n == QLatin1String("CONCEPTO"))
            v = fila.concepto;
        else if (n == QLatin1String("REFERENCIA"))
            v = fila.refer;
        else if (n == QLatin1String("ENCABEZADO NIT"))
            v = fila.nitenc;
        else if (n == QLatin1String("ENCABEZADO NOMBRE"))
            v = fila.nomenc;
        else if (n == QLatin1String("MONTO LETRAS"))
            v = m_c.monto_letras ? m_c.monto_letras(fila.monto) : QString();
        else if (n == QLatin1String("NOMBRE USUARIO"))
            v = m_c.nombre_usuario;
        else if (n == QLatin1String("CODIGO USUARIO"))
            v = m_c.codigo_usuario;
        else if (n == QLatin1String("NUMERO PAGINA"))
            v = QString::number(pagina_actual);
        else if (n == QLatin1String("NOMBRE COMPANIA"))
            v = m_c.nombre_compania;
        else if (n == QLatin1String("DIR COMPANIA"))
            v = m_c.direccion_compania;
        else if (n == QLatin1String("TELS COMPANIA"))
            v = m_c.telefonos_compania;
        else if (n == QLatin1String("NIT COMPANIA"))
            v = m_c.nit_compania;
        else if (n == QLatin1String("ENCABEZA COMPANIA"))
            v = m_c.encabezado_compania;
        // The value still goes through the start and length cut, so text longer than dafo_long is
        // cut short.
        imprima_cadena(d, v, x, y);
        break;
    }
    case Clase::Moneda: {
        // MONTO COMPROBANTE is the row's own amount: the first row in a header pass, the last in
        // the closing pass.
        const Money m = n == QLatin1String("TOTAL DEBITOS")    ? m_totalDebitos
                        : n == QLatin1String("TOTAL CREDITOS") ? m_totalCreditos
                                                               : fila.monto;
        imprima_numero(d, fijo(m), x, y, true);
        break;
    }
    // The logo box is dafo_long units on each axis, but the axes scale separately, so it need not
    // be square in millimetres; with no logo bytes nothing is drawn.
    case Clase::Imagen:
        if (!m_c.logo_compania.isEmpty())
            m_l->imagen(QRectF(QPointF(x, y), QPointF(x + mmX(d.dafo_long), y + mmY(d.dafo_long))),
                        m_c.logo_compania);
        break;
    case Clase::Auditoria: {
        // Read each time the item prints: every page for a header item.
        const QString columna = n == QLatin1String("FECHA REGISTRO") ? QStringLiteral("AUDI_FECHA")
                                : n == QLatin1String("HORA REGISTRO")
                                    ? QStringLiteral("AUDI_HORA")
                                    : QStringLiteral("AUDI_USUARIO");
        // With no callback, or no audit value, the item prints nothing.
        const QString v = m_c.auditoria ? m_c.auditoria(columna) : QString();
        if (!v.isEmpty())
            imprima_cadena(d, v, x, y);
        break;
    }
    case Clase::Desconocido:
        break;
    }
}

// Detail names are matched exactly against the row's fields; a name not listed prints nothing.
// Amounts go through plain number formatting, never the currency form.
void MotorFormato::imprima_linea_dato(const DatoFormato &d, const FilaComprobante &f, double x,
                                      double y)
{
    const QString &n = d.dafo_dato;
    auto texto = [&](const QString &v) { imprima_cadena(d, v, x, y); };
    auto numero = [&](std::optional<qint64> v) { imprima_numero(d, v, x, y, false); };
    if (n == QLatin1String("ITEM"))
        texto(QString::number(f.item));
    else if (n == QLatin1String("CUENTA"))
        texto(f.cuenta);
    else if (n == QLatin1String("NOMBRE CUENTA"))
        texto(f.nomcuenta);
    else if (n == QLatin1String("NIT TERCERO"))
        texto(f.nit);
    else if (n == QLatin1String("NOMBRE TERCERO"))
        texto(f.nomtercero);
    else if (n == QLatin1String("CENTRO COSTO"))
        texto(f.proyecto);
    else if (n == QLatin1String("SUBCENTRO COSTO"))
        texto(f.centro);
    else if (n == QLatin1String("NOMBRE CENTRO COSTO"))
        texto(f.nomproy);
    else if (n == QLatin1String("NOMBRE SUBCEBTRO COSTO"))
        texto(f.nomcent);
    else if (n == QLatin1String("CONCEPTO ITEM"))
        texto(f.itconcepto);
    else if (n == QLatin1String("REFERENCIA ITEM")) {
        // A reference that is not a number prints as typed, in the number's place.
        const auto v = formatos::a_fijo4(f.itrefer);
        // The number path applies the dafo_formato decimals; the text fallback skips the start and
        // length cut, so it prints in full.
        if (v)
            numero(v);
        else if (!f.itrefer.trimmed().isEmpty())
            m_l->texto(x, y, f.itrefer.trimmed(), Alineacion::Derecha);
    } else if (n == QLatin1String("ARTICULO"))
        texto(f.articulo);
    else if (n == QLatin1String("DESCRIPCION ARTICULO"))
        texto(f.nomartic);
    else if (n == QLatin1String("DEBITO ITEM"))
        numero(fijo(f.debito));
    else if (n == QLatin1String("CREDITO ITEM"))
        numero(fijo(f.credito));
    else if (n == QLatin1String("NETO ITEM"))
        numero(fijo(f.neto()));
    else if (n == QLatin1String("BASE ITEM"))
        numero(fijo(f.base));
    else if (n == QLatin1String("PORCENTAJE ITEM"))
        numero(f.porc.units());
    else if (n == QLatin1String("DOCUMENTO ITEM"))
        texto(f.numdoc);
    else if (n == QLatin1String("DOCUMENTO APLICACION"))
        texto(f.numaplica);
    else if (n == QLatin1String("DOCUMENTO VENCE"))
        texto(f.vence);
}

// Pass 0 draws the items of every page from the first row, pass 1 the closing items (liquidation
// flag S) from the last row, so each item belongs to one pass only. paso shifts items below the
// lines already printed: it is 0 on the first header pass and after each page break, and in the
// closing pass with entrelinea 60 and 5 lines on the last page it is mmY(300).
void MotorFormato::imprime_encabezado(int pasada)
{
    const bool cierre = pasada == 1;
    // With no rows, header items read from this empty row, so their texts print blank.
    static const FilaComprobante vacia;
    const FilaComprobante &fila =
        m_filas.isEmpty() ? vacia : (cierre ? m_filas.last() : m_filas.first());
    const double paso = mmY(double(m_f.form_entrelinea) * lineas_pagina);

    // Drawn shapes come first, fixed texts next and data items last; shapes and fixed texts always
    // take the paso shift.
    m_l->fijar_grosor(kGrosor);
    for (const LineaFormato &l : m_f.lineas) {
        if ((l.foli_liquida == kSi) != cierre || l.foli_tipo == QLatin1String("T"))
            continue;
        const double x = mmX(l.foli_posx);
        const double y = mmY(l.foli_posy) + paso;
        const double w = mmX(l.foli_x);
        const double h = mmY(l.foli_y);
        // L draws a line from its corner to the corner plus w and h, C a box over the same
        // corners, G an image only when it has bytes; any other type draws nothing.
        if (l.foli_tipo == QLatin1String("L"))
            m_l->linea(x, y, x + w, y + h);
        else if (l.foli_tipo == QLatin1String("C"))
            m_l->rectangulo(x, y, x + w, y + h);
        else if (l.foli_tipo == QLatin1String("G") && !l.foli_imagen.isEmpty())
            m_l->imagen(QRectF(QPointF(x, y), QPointF(x + w, y + h)), l.foli_imagen);
    }
    for (const LineaFormato &l : m_f.lineas) {
        if ((l.foli_liquida == kSi) != cierre || l.foli_tipo != QLatin1String("T"))
            continue;
        fuente(l.foli_font.isEmpty() ? m_f.form_font : l.foli_font,
               l.foli_fsize > 0 ? l.foli_fsize : m_f.form_fsize);
        if (!l.foli_cadena.isEmpty())
            m_l->texto(mmX(l.foli_posx), mmY(l.foli_posy) + paso, l.foli_cadena);
    }
    for (const DatoFormato &d : m_f.datos) {
        // Only items with print flag S and repeat flag exactly N belong here; the detail takes
        // repeat S, so an item with any other repeat value prints in neither.
        if ((d.dafo_liquida == kSi) != cierre || d.dafo_imprime != kSi ||
            d.dafo_repite != QLatin1String("N"))
            continue;
        const double x = mmX(d.dafo_posx);
        double y = mmY(d.dafo_posy);
        // Unlike shapes and texts, a data item moves with paso only when its DAFO_POSYVAR is S.
        if (d.dafo_posyvar == kSi)
            y += paso;
        fuente(d.dafo_font.isEmpty() ? m_f.form_font : d.dafo_font,
               d.dafo_fsize > 0 ? d.dafo_fsize : m_f.form_fsize);
        imprima_encabezado_dato(d, fila, x, y);
    }
}

// Fills pages with up to form_nroitems lines, each form_entrelinea units below the last. Example:
// 20 lines per page and 45 rows with continuation S give pages of 20, 20 and 5 lines, and the
// closing pass sees lineas_pagina 5; with continuation not S only 20 rows print and it sees 20.
void MotorFormato::imprime_detalle()
{
    lineas_pagina = 0;
    // A layout that holds no line per page prints no line: with continuation
    // pages it would otherwise start pages for the same line without end.
    if (m_f.form_nroitems < 1)
        return;
    for (const FilaComprobante &fila : m_filas) {
        if (lineas_pagina >= m_f.form_nroitems) {
            if (m_f.form_paginas != kSi)
                return; // this line and every later one stay off the page
            // PASAN goes 100 units left of the first item named for each total, at that item's y
            // without the line shift; imprima_cadena cuts it to the item's length, so a length of
            // 3 prints PAS and 0 prints nothing.
            for (const QString &total :
                 {QStringLiteral("TOTAL DEBITOS"), QStringLiteral("TOTAL CREDITOS")}) {
                for (const DatoFormato &d : m_f.datos) {
                    if (d.dafo_dato == total) {
                        imprima_cadena(d, kPasan, mmX(d.dafo_posx - 100), mmY(d.dafo_posy));
                        break;
                    }
                }
            }
            // The order matters: PASAN lands on the old page, the page number rises before the
            // header pass prints it, and the line count is reset so the header gets no shift.
            m_l->nueva_pagina();
            ++pagina_actual;
            lineas_pagina = 0;
            imprime_encabezado(0);
        }
        for (const DatoFormato &d : m_f.datos) {
            // Liquidation items are left out here because they belong to the closing pass.
            if (d.dafo_imprime != kSi || d.dafo_repite != kSi || d.dafo_liquida == kSi)
                continue;
            fuente(d.dafo_font.isEmpty() ? m_f.form_font : d.dafo_font,
                   d.dafo_fsize > 0 ? d.dafo_fsize : m_f.form_fsize);
            imprima_linea_dato(d, fila, mmX(d.dafo_posx),
                               mmY(d.dafo_posy + double(m_f.form_entrelinea) * lineas_pagina));
        }
        ++lineas_pagina;
    }
}

// The canvas pointer is set only for this call and cleared at the end. Height maps to 2000 units:
// a page 11 in high gives 0.0055 in per unit.
void MotorFormato::imprimir(Lienzo &lienzo)
{
    m_l = &lienzo;
    if (lienzo.pagina() == 0)
        lienzo.nueva_pagina();
    escala_y = calcule_escala(lienzo.tamano().height() / 25.4, 2000);
    escala_x = calcule_escala(lienzo.tamano().width() / 25.4, 1500);
    imprime_encabezado(0);
    imprime_detalle();
    imprime_encabezado(1);
    m_l = nullptr;
}

// The canvas title is the first row's type, prefix and number, as in "CE 01-15", or Comprobante
// when there are no rows.
DocumentoReporte generar_comprobante(const FormatoImpresion &formato,
                                     const QList<FilaComprobante> &filas,
                                     const ContextoImpresion &contexto, QSizeF papelMm)
{
    QString titulo = QStringLiteral("Comprobante");
    if (!filas.isEmpty())
        titulo = filas.first().tipo + u' ' + filas.first().pref + u'-' + filas.first().numero;
    Lienzo lienzo(papelMm, titulo);
    MotorFormato motor(formato, filas, contexto);
    motor.imprimir(lienzo);
    return lienzo.tomar();
}

// Company data comes from the login first; a user with a branch gets the branch row's name,
// address and phones, which become empty when no row is found, while NIT and heading stay the
// company's. Without the main data module the user fields and both callbacks stay unset, so those
// items print blank.
ContextoImpresion ContextoImpresion::de_sesion(int enco_consec)
{
    ContextoImpresion c;
    c.enco_consec = enco_consec;
    if (principal) {
        c.nombre_compania = principal->nombre_compania;
        c.direccion_compania = principal->direccion_compania;
        c.telefonos_compania = principal->telefonos_compania;
        c.nit_compania = principal->nit_compania;
        c.encabezado_compania = principal->encabezado_compania;
        c.logo_compania = principal->logo_compania_datos;
    }
    if (!fdm)
        return c;
    c.nombre_usuario = fdm->nombre_usuario;
    c.codigo_usuario = fdm->codigo_usuario;
    if (fdm->sucursal_usuario != 0) {
        // The branch's own name, address and phones; a column the table does not
        // carry prints empty.
        const QList<QVariantMap> filas =
            Comando(fdm->Kelvara())
                .consultar(QStringLiteral("SELECT * FROM SUCURSALES WHERE SUCU_ID = :id"),
                           {{QStringLiteral("id"), fdm->sucursal_usuario}});
        const QVariantMap s = filas.isEmpty() ? QVariantMap{} : filas.first();
        c.nombre_compania = s.value(QStringLiteral("SUCU_NOMBRE")).toString();
        c.direccion_compania = s.value(QStringLiteral("SUCU_DIRECCION")).toString();
        c.telefonos_compania = s.value(QStringLiteral("SUCU_TELEFONOS")).toString();
    }
    // fdm is checked when an amount is converted, not when the context is built.
    c.monto_letras = [](Money m) {
        QString t;
        if (fdm)
            fdm->numero_a_letras(t, m);
        return t;
    };
    // The column name is joined into the query text, so only these three names get through. Rows
    // come newest first; time and date-time values both print as HH:mm:ss, a date through
    // Tfdm::fecha_texto.
    c.auditoria = [enco_consec](const QString &columna) -> QString {
        static const QStringList permitidas{QStringLiteral("AUDI_FECHA"),
                                            QStringLiteral("AUDI_HORA"),
                                            QStringLiteral("AUDI_USUARIO")};
        if (!fdm || !permitidas.contains(columna))
            return {};
        const QVariant v = Comando(fdm->Kelvara())
                               .escalar(QStringLiteral("SELECT ") + columna +
                                            QStringLiteral(" FROM AUDITORIA WHERE TIDO_COD = 1 "
                                                           "AND AUDI_OPER = 'I' AND AUDI_IDDOC = "
                                                           ":id ORDER BY AUDI_ID DESC"),
                                        {{QStringLiteral("id"), enco_consec}});
        if (!v.isValid() || v.isNull())
            return {};
        if (v.metaType().id() == QMetaType::QDate)
            return Tfdm::fecha_texto(v.toDate());
        if (v.metaType().id() == QMetaType::QTime)
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("HH:mm:ss"));
        return v.toString();
    };
    return c;
}

// The key comes from the first row's type or prefix; the setting must read exactly SI to use the
// type. A missing layout shows the message and returns before ejecutar runs; a false answer from
// ejecutar gives Cancelado.
ResultadoImpresion imprimir_con_formato(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas, bool formato_general,
                                        int enco_consec, QWidget *padre)
{
    const FilaComprobante primera = filas.isEmpty() ? FilaComprobante{} : filas.first();
    const bool usarTipo =
        fdm && fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("COMPROBANTES"),
                                  QStringLiteral("USAR TIPO DE COMPROBANTE COMO PREFIJO DEL "
                                                 "FORMATO A IMPRIMIR")) == QLatin1String("SI");
    const QString clave = clave_formato(primera.tipo, primera.pref, usarTipo, formato_general);
    const auto formato = FormatoImpresion::leer(fdm->Kelvara(), clave);
    if (!formato) {
        mostrar_informacion(mensaje_sin_formato(primera.tipo));
        return ResultadoImpresion::SinFormato;
    }
    const ContextoImpresion contexto = ContextoImpresion::de_sesion(enco_consec);
    const bool hecho = sistema.ejecutar(
        [&] { return generar_comprobante(*formato, filas, contexto, sistema.tamano_papel()); },
        padre);
    return hecho ? ResultadoImpresion::Impreso : ResultadoImpresion::Cancelado;
}

// With no main data module the paper setting is empty, so the half-letter report is used.
ResultadoImpresion imprimir_con_reporte(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas, QWidget *padre)
{
    const QString papel =
        fdm ? fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("COMPROBANTES"),
                                 QStringLiteral("TAMAÑO DEL PAPEL PARA IMPRIMIR COMPROBANTES "
                                                "CONTABLES"))
            : QString();
    // Compared exactly: any value but the capitals of "CARTA" is half letter.
    const QString reporte = papel == QLatin1String("CARTA") ? QStringLiteral("Comprobante")
                                                            : QStringLiteral("Comprobantemed");
    const DisenoReporte diseno =
        ProyectoReportes::abrir(QStringLiteral("comprobantes")).reporte(reporte);
    const DatosReporte datos = datos_comprobante(filas);
    const QVariantMap params = parametros_informe(QString());
    const bool hecho =
        sistema.ejecutar([&] { return Paginador::paginar(diseno, datos, params); }, padre);
    return hecho ? ResultadoImpresion::Impreso : ResultadoImpresion::Cancelado;
}

ResultadoImpresion imprimir_comprobante(SistemaReporte &sistema,
                                        const QList<FilaComprobante> &filas, bool formato_general,
                                        int enco_consec, QWidget *padre)
{
    // A voucher without rows reads FTO as empty and goes to the report.
    if (!filas.isEmpty() && filas.first().fto == QLatin1String("S"))
        return imprimir_con_formato(sistema, filas, formato_general, enco_consec, padre);
    // Any first-row FTO other than exactly S, lowercase included, takes the report path.
    return imprimir_con_reporte(sistema, filas, padre);
}
