/*
 * Unit tests for the voucher layout engine, built from layouts and rows held in memory with no
 * database. They cover scale rounding, pagination with carried-forward markers and page numbers,
 * text cutting, number formats, items that must not print, drawn shapes, the logo and audit data.
 * Helpers build layout items, a three-lines-per-page layout and voucher rows, and find texts on a
 * rendered page. Positions are compared in millimetres through the scale factors kEx and kEy.
 */
#include "reports/motor/formatos.h"
#include "vouchers/impresion/motorformato.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr double kCarta = 25.4; // mm per inch; letter paper below
const QSizeF kPapel(215.9, 279.4);
// These are the scales calcule_escala gives for 8.5 inches over 1500 units and 11 inches over 2000
// units, as the first test checks, turned into mm per unit.
constexpr double kEx = 0.0057 * kCarta; // mm per layout unit across, on letter
constexpr double kEy = 0.0055 * kCarta; // and down

// A printed item at x and y that takes largo characters from character 1. repite S makes a line
// item, printed once per row; liquida S makes a closing item, printed on the last page only.
DatoFormato dato(const QString &nombre, int x, int y, int largo = 20,
                 const QString &repite = QStringLiteral("N"),
                 const QString &liquida = QStringLiteral("N"))
{
    DatoFormato d;
    d.dafo_dato = nombre;
    d.dafo_imprime = QStringLiteral("S");
    d.dafo_posx = x;
    d.dafo_posy = y;
    d.dafo_ini = 1;
    d.dafo_long = largo;
    d.dafo_repite = repite;
    d.dafo_liquida = liquida;
    d.dafo_posyvar = QStringLiteral("N");
    return d;
}

// A drawn item: its type letter, its position, its extent across and down, its text for T items,
// and whether it belongs to the closing part.
LineaFormato dibujo(const QString &tipo, int x, int y, int w, int h, const QString &cadena = {},
                    const QString &liquida = QStringLiteral("N"))
{
    LineaFormato l;
    l.foli_tipo = tipo;
    l.foli_posx = x;
    l.foli_posy = y;
    l.foli_x = w;
    l.foli_y = h;
    l.foli_cadena = cadena;
    l.foli_liquida = liquida;
    return l;
}

// Three lines per page, 50 units apart: page number and a text on every page,
// the lines' account and debit, totals and a closing text on the last page.
FormatoImpresion formatoPaginas(int nroitems = 3, const QString &paginas = QStringLiteral("S"))
{
    FormatoImpresion f;
    f.pref_pre = QStringLiteral("0000");
    f.form_nroitems = nroitems;
    f.form_paginas = paginas;
    f.form_entrelinea = 50;
    f.form_font = QStringLiteral("DejaVu Sans");
    f.form_fsize = 9;
    // DEBITO ITEM has length 0 yet still prints, because numbers ignore start and length. The
    // totals sit at y 1500, which is also where PASAN goes on pages that continue.
    f.datos = {dato(QStringLiteral("NUMERO PAGINA"), 1300, 100, 3),
               dato(QStringLiteral("CUENTA"), 100, 500, 10, QStringLiteral("S")),
               dato(QStringLiteral("DEBITO ITEM"), 900, 500, 0, QStringLiteral("S")),
               dato(QStringLiteral("TOTAL DEBITOS"), 900, 1500, 10, QStringLiteral("N"),
                    QStringLiteral("S")),
               dato(QStringLiteral("TOTAL CREDITOS"), 1200, 1500, 10, QStringLiteral("N"),
                    QStringLiteral("S"))};
    // The closing text and rule move down one line step for each line on the last page; with 3
    // lines there, FIN lands at 600 + 150, which is 750.
    f.lineas = {
        dibujo(QStringLiteral("T"), 100, 100, 0, 0, QStringLiteral("ENCABEZADO")),
        dibujo(QStringLiteral("T"), 100, 600, 0, 0, QStringLiteral("FIN"), QStringLiteral("S")),
        dibujo(QStringLiteral("L"), 100, 580, 1200, 0, {}, QStringLiteral("S"))};
    return f;
}

// Row i gets account 1105 plus two digits, a debit of i times 100,00 and a credit of i times
// 25,00. All rows share the voucher amount of 1.234.567,89.
QList<FilaComprobante> filas(int n)
{
    QList<FilaComprobante> r;
    for (int i = 1; i <= n; ++i) {
        FilaComprobante f;
        f.tipo = QStringLiteral("CEG");
        f.pref = QStringLiteral("BOG");
        f.numero = QStringLiteral("000145");
        f.concepto = QStringLiteral("Pago de nómina");
        f.item = i;
        f.cuenta = QStringLiteral("1105%1").arg(i, 2, 10, QChar(u'0'));
        f.debito = Money::fromCents(i * 10000);
        f.credito = Money::fromCents(i * 2500);
        f.monto = Money::fromCents(123456789);
        r << f;
    }
    return r;
}

// The page's text elements equal to texto, in the page's order.
QList<const Elemento *> buscar(const DocumentoReporte &d, int pagina, const QString &texto)
{
    QList<const Elemento *> r;
    for (const Elemento &e : d.paginas[pagina].elementos)
        if (e.tipo == Elemento::Tipo::Texto && e.texto == texto)
            r << &e;
    return r;
}

// Counts the page texts that start with prefijo; the tests use 1105 to count printed line
// accounts.
int cuantos(const DocumentoReporte &d, int pagina, const QString &prefijo)
{
    int n = 0;
    for (const QString &t : d.textos(pagina))
        n += t.startsWith(prefijo);
    return n;
}

TEST(MotorFormato, EscalasDeLaRejillaDePagina)
{
    // 8.5 / 1500 is about 0.005667, rounded to four decimals as 0.0057; 11 / 2000 is exactly
    // 0.0055.
    EXPECT_DOUBLE_EQ(MotorFormato::calcule_escala(8.5, 1500), 0.0057);
    EXPECT_DOUBLE_EQ(MotorFormato::calcule_escala(11, 2000), 0.0055);
    // Halves go to the even ten-thousandth.
    EXPECT_DOUBLE_EQ(MotorFormato::calcule_escala(0.5, 2000), 0.0002);
    EXPECT_DOUBLE_EQ(MotorFormato::calcule_escala(0.7, 2000), 0.0004);
}

TEST(MotorFormato, PaginacionConPasanYNumeroDePagina)
{
    struct Caso
    {
        int lineas;
        int paginas;
        int ultimaPagina; // lines on the last page
    };
    // At three lines per page, 4 lines make pages of 3 and 1, and 7 lines make pages of 3, 3 and
    // 1.
    for (const Caso c : {Caso{3, 1, 3}, Caso{4, 2, 1}, Caso{7, 3, 1}}) {
        SCOPED_TRACE(c.lineas);
        const FormatoImpresion f = formatoPaginas();
        const DocumentoReporte d = generar_comprobante(f, filas(c.lineas), {}, kPapel);
        ASSERT_EQ(d.cantidad_paginas(), c.paginas);
        int impresas = 0;
        for (int p = 0; p < c.paginas; ++p) {
            const bool ultima = p == c.paginas - 1;
            EXPECT_EQ(buscar(d, p, QString::number(p + 1)).size(), 1); // NUMERO PAGINA
            EXPECT_EQ(buscar(d, p, QStringLiteral("ENCABEZADO")).size(), 1);
            const int aqui = cuantos(d, p, QStringLiteral("1105"));
            EXPECT_EQ(aqui, ultima ? c.ultimaPagina : 3);
            impresas += aqui;
            // "PASAN" beside each total's place on every page but the last, never
            // with the line step; the closing items on the last page only.
            const auto pasan = buscar(d, p, QStringLiteral("PASAN"));
            ASSERT_EQ(pasan.size(), ultima ? 0 : 2);
            if (!ultima) {
                // Each PASAN stands 100 units left of its total, at 800 and 1100, on the totals'
                // own row at 1500.
                EXPECT_NEAR(pasan[0]->x, 800 * kEx, 1e-9);
                EXPECT_NEAR(pasan[1]->x, 1100 * kEx, 1e-9);
                EXPECT_NEAR(pasan[0]->y, 1500 * kEy, 1e-9);
            }
            EXPECT_EQ(buscar(d, p, QStringLiteral("FIN")).size(), ultima ? 1 : 0);
        }
        EXPECT_EQ(impresas, c.lineas);
        // Totals cover every line; the closing text stands below the last line.
        const int n = c.lineas;
        // The debits add up to n(n+1)/2 times 100,00. For 7 lines the argument is 28 × 1000000,
        // and its text is expected to match the $ 2.800,00 checked when extra lines are dropped.
        const QString total = formatos::moneda(qint64(n) * (n + 1) / 2 * 1000000, 2);
        EXPECT_EQ(buscar(d, c.paginas - 1, total).size(), 1) << total.toStdString();
        const auto fin = buscar(d, c.paginas - 1, QStringLiteral("FIN"));
        // Only the last page's line count moves FIN down, at 50 units per line.
        EXPECT_NEAR(fin[0]->y, (600 + 50 * c.ultimaPagina) * kEy, 1e-9);
    }
}

TEST(MotorFormato, SinVariasPaginasLasLineasDeMasSeDejanPeroSeSuman)
{
    // With form_paginas N there is one page with the first three lines and no PASAN, yet the
    // totals cover all seven rows.
    const DocumentoReporte d =
        generar_comprobante(formatoPaginas(3, QStringLiteral("N")), filas(7), {}, kPapel);
    ASSERT_EQ(d.cantidad_paginas(), 1);
    EXPECT_EQ(cuantos(d, 0, QStringLiteral("1105")), 3);
    EXPECT_TRUE(buscar(d, 0, QStringLiteral("PASAN")).isEmpty());
    EXPECT_EQ(buscar(d, 0, QStringLiteral("$ 2.800,00")).size(), 1); // 28 x 100,00
    EXPECT_EQ(buscar(d, 0, QStringLiteral("$ 700,00")).size(), 1);   // 28 x 25,00
}

TEST(MotorFormato, SinLineasPorPaginaTermina)
{
    // With zero or a negative number of lines per page, no line prints, the run ends with a single
    // page, and the totals still cover every row.
    for (const int nro : {0, -2}) {
        const DocumentoReporte d = generar_comprobante(formatoPaginas(nro), filas(7), {}, kPapel);
        ASSERT_EQ(d.cantidad_paginas(), 1);
        EXPECT_EQ(cuantos(d, 0, QStringLiteral("1105")), 0);
        EXPECT_EQ(buscar(d, 0, QStringLiteral("$ 2.800,00")).size(), 1);
    }
}

// One header item printed alone on letter paper; its texts.
QStringList imprimeSolo(const DatoFormato &d, const ContextoImpresion &c = {},
                        QList<FilaComprobante> lineas = filas(1))
{
    // Only the given item, with ten lines per page so the single row fits on page one.
    FormatoImpresion f;
    f.form_nroitems = 10;
    f.form_entrelinea = 40;
    f.datos = {d};
    return generar_comprobante(f, lineas, c, kPapel).textos(0);
}

TEST(MotorFormato, CorteDeTextos)
{
    struct Caso
    {
        int ini;
        int largo;
        const char *esperado; // nullptr: nothing printed
    };
    // The concept is "Pago de nómina". Start 1 with length 4 gives Pago, and start 6 with length 2
    // gives de. A start of 0 or below counts as 1, and a length past the end stops at the end. A
    // length of 0 or below, or a start past the text, prints nothing.
    const Caso casos[] = {{1, 4, "Pago"},    {6, 2, "de"},    {0, 4, "Pago"},   {-3, 4, "Pago"},
                          {9, 50, "nómina"}, {1, 0, nullptr}, {1, -1, nullptr}, {40, 5, nullptr}};
    for (const Caso &c : casos) {
        DatoFormato d = dato(QStringLiteral("CONCEPTO"), 100, 100, c.largo);
        d.dafo_ini = c.ini;
        const QStringList t = imprimeSolo(d);
        if (c.esperado)
            EXPECT_EQ(t, QStringList{QString::fromUtf8(c.esperado)}) << c.ini << "," << c.largo;
        else
            EXPECT_TRUE(t.isEmpty()) << c.ini << "," << c.largo;
    }
    // "NUMERO PAGINA" and "MONTO LETRAS" are texts too: without a length, nothing.
    ContextoImpresion ctx;
    // Words are given only for the voucher amount of filas, 1.234.567,89; any other amount gets an
    // empty string.
    ctx.monto_letras = [](Money m) {
        return m == Money::fromCents(123456789) ? QStringLiteral("UN MILLON DE PESOS") : QString();
    };
    EXPECT_TRUE(imprimeSolo(dato(QStringLiteral("NUMERO PAGINA"), 100, 100, 0)).isEmpty());
    EXPECT_TRUE(imprimeSolo(dato(QStringLiteral("MONTO LETRAS"), 100, 100, 0), ctx).isEmpty());
    EXPECT_EQ(imprimeSolo(dato(QStringLiteral("MONTO LETRAS"), 100, 100, 100), ctx),
              QStringList{QStringLiteral("UN MILLON DE PESOS")});
}

TEST(MotorFormato, DecimalesYMonedaDeLosNumeros)
{
    QList<FilaComprobante> una = filas(1);
    una[0].debito = Money::fromCents(123456789);
    una[0].porc = Rate::fromUnits(35000);
    una[0].itrefer = QStringLiteral("A-77");
    struct Caso
    {
        const char *dato;
        const char *formato;
        const char *esperado;
    };
    // The format is the number of decimals, and a value that is not a number, such as dos, leaves
    // the default of 2. NETO is debit less credit: 1.234.567,89 − 25,00 = 1.234.542,89. Voucher
    // amounts and totals carry a $ sign and line items do not. A reference prints as it stands.
    const Caso casos[] = {
        {"DEBITO ITEM", "", "1.234.567,89"},   {"DEBITO ITEM", "0", "1.234.568"},
        {"DEBITO ITEM", "3", "1.234.567,890"}, {"DEBITO ITEM", "dos", "1.234.567,89"},
        {"NETO ITEM", "2", "1.234.542,89"},    {"PORCENTAJE ITEM", "4", "3,5000"},
        {"REFERENCIA ITEM", "2", "A-77"},      {"MONTO COMPROBANTE", "", "$ 1.234.567,89"},
        {"TOTAL DEBITOS", "0", "$ 1.234.568"}, {"TOTAL CREDITOS", "1", "$ 25,0"},
    };
    for (const Caso &c : casos) {
        const QString nombre = QString::fromUtf8(c.dato);
        // Names ending in ITEM are line items, so they must repeat per row to print at all.
        const bool linea = nombre.endsWith(QLatin1String(" ITEM"));
        DatoFormato d =
            dato(nombre, 700, 100, 0, linea ? QStringLiteral("S") : QStringLiteral("N"));
        d.dafo_formato = QString::fromUtf8(c.formato);
        d.dafo_ini = 5; // numbers do not look at the start nor the length
        FormatoImpresion f;
        f.form_nroitems = 10;
        f.datos = {d};
        const DocumentoReporte doc = generar_comprobante(f, una, {}, kPapel);
        const auto e = buscar(doc, 0, QString::fromUtf8(c.esperado));
        ASSERT_EQ(e.size(), 1) << c.dato << " " << c.formato << ": "
                               << doc.textos(0).join(u'|').toStdString();
        EXPECT_EQ(e[0]->alineacion, Alineacion::Derecha); // right edge at X
        EXPECT_NEAR(e[0]->x, 700 * kEx, 1e-9);
    }
}

TEST(MotorFormato, ElementosQueNoSeImprimen)
{
    DatoFormato noImprime = dato(QStringLiteral("CONCEPTO"), 100, 100);
    noImprime.dafo_imprime = QStringLiteral("N");
    DatoFormato repiteRaro = dato(QStringLiteral("CONCEPTO"), 100, 100);
    repiteRaro.dafo_repite = QStringLiteral("X");
    const DatoFormato repiteYCierra =
        dato(QStringLiteral("CUENTA"), 100, 100, 10, QStringLiteral("S"), QStringLiteral("S"));
    const DatoFormato encabezadoQueRepite =
        dato(QStringLiteral("CONCEPTO"), 100, 100, 10, QStringLiteral("S"));
    const DatoFormato lineaQueNoRepite = dato(QStringLiteral("CUENTA"), 100, 100, 10);
    const DatoFormato desconocido = dato(QStringLiteral("concepto"), 100, 100, 10);
    // Each item breaks one rule: imprime N, an unknown repite letter, a line item also marked
    // closing, a header item marked repeating, a line item not repeating, and a name in lower
    // case.
    for (const DatoFormato &d :
         {noImprime, repiteRaro, repiteYCierra, encabezadoQueRepite, lineaQueNoRepite, desconocido})
        EXPECT_TRUE(imprimeSolo(d).isEmpty()) << d.dafo_dato.toStdString();
}

TEST(MotorFormato, DibujosPosicionesYRegistro)
{
    FormatoImpresion f = formatoPaginas();
    f.form_font.clear(); // the default font then
    f.lineas << dibujo(QStringLiteral("C"), 60, 60, 1380, 300)
             << dibujo(QStringLiteral("X"), 60, 60, 10, 10); // unknown letter: nothing
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    // The logo item's length of 200 sets both its width and its height, scaled across and down.
    // The audit date sits low on the page, near y 1900.
    f.datos << dato(QStringLiteral("LOGO COMPANIA"), 80, 80, 200)
            << dato(QStringLiteral("FECHA REGISTRO"), 300, 1900, 10);
    int consultas = 0;
    ContextoImpresion ctx;
    ctx.logo_compania = png;
    // Counts each audit read; only AUDI_FECHA gives a value.
    ctx.auditoria = [&](const QString &columna) {
        ++consultas;
        return columna == QLatin1String("AUDI_FECHA") ? QStringLiteral("2026/11/30") : QString();
    };
    const DocumentoReporte d = generar_comprobante(f, filas(4), ctx, kPapel);
    // Four lines at three per page make two pages.
    ASSERT_EQ(d.cantidad_paginas(), 2);
    EXPECT_EQ(consultas, 2); // the audit item reads on every page
    int rect = 0, img = 0, lin = 0;
    // The checks run on the last page, where the closing rule appears. With form_font cleared,
    // ENCABEZADO is expected in Arial at the layout's size of 9.
    for (const Elemento &e : d.paginas[1].elementos) {
        if (e.tipo == Elemento::Tipo::Rectangulo) {
            ++rect;
            EXPECT_NEAR(e.x, 60 * kEx, 1e-9);
            EXPECT_NEAR(e.ancho, 1380 * kEx, 1e-9);
            EXPECT_NEAR(e.alto, 300 * kEy, 1e-9);
        } else if (e.tipo == Elemento::Tipo::Imagen) {
            ++img;
            EXPECT_NEAR(e.ancho, 200 * kEx, 1e-9);
            EXPECT_NEAR(e.alto, 200 * kEy, 1e-9);
            EXPECT_EQ(e.imagen, png);
        } else if (e.tipo == Elemento::Tipo::Linea) {
            ++lin; // the closing rule, one line below its place
            EXPECT_NEAR(e.y, (580 + 50) * kEy, 1e-9);
        } else if (e.texto == QLatin1String("ENCABEZADO")) {
            EXPECT_EQ(e.fuente.familia, QStringLiteral("Arial"));
            EXPECT_EQ(e.fuente.tamano, 9);
        }
    }
    EXPECT_EQ(rect, 1);
    EXPECT_EQ(img, 1);
    EXPECT_EQ(lin, 1);
    // The audit date also appears on the first page.
    EXPECT_EQ(buscar(d, 0, QStringLiteral("2026/11/30")).size(), 1);
}

} // namespace
