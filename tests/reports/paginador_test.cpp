#include "data/money.h"
#include "reports/motor/diseno.h"
#include "reports/motor/paginador.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A small page (100 x 60 mm) so a few rows fill it: 7 lines of 10 points fit
// between the page header with the captions and the page footer.
const char kDiseno[] = R"json({
  "papel": {"ancho": 100, "alto": 60},
  "margenes": {"izquierda": 5, "derecha": 5, "arriba": 5, "abajo": 5},
  "fuente": {"tamano": 10},
  "encabezado": [{"textos": [{"texto": "{Titulo}"},
                             {"texto": "Pág {Pagina}/{Paginas}", "alineacion": "derecha"}]}],
  "columnas": [{"campo": "CTA", "titulo": "Cuenta", "ancho": 45},
               {"campo": "VALOR", "titulo": "Valor", "ancho": 45, "formato": "dinero"}],
  "grupos": [{"nombre": "clase", "clave": "CLASE",
              "encabezado": ["Clase {CLASE}"],
              "pie": [{"totales": ["VALOR"],
                       "textos": [{"texto": "Total {CLASE} ({cuenta})",
           "columna" : "CTA"
}]
}]
}],
  "resumen": [{"totales": ["VALOR"], "textos": [{"texto": "Total general", "columna": "CTA"}]}],
  "pie": ["pie de página"]
})json";

// Builds a layout named "Prueba" from a JSON text, by default the small page above.
DisenoReporte diseno(const char *json = kDiseno)
{
    return DisenoReporte::desde_json(QStringLiteral("Prueba"),
                                     QJsonDocument::fromJson(json).object());
}

// n runs across all rows rather than restarting per class, so the account is the class followed by
// the row number padded to three digits: the fifth row, of class 2, becomes "2005".
DatosReporte filas(const QList<std::pair<int, qint64>> &clasesYCentavos)
{
    QList<QVariantMap> r;
    int n = 0;
    for (const auto &[clase, centavos] : clasesYCentavos)
        r.append({{QStringLiteral("CLASE"), QString::number(clase)},
                  {QStringLiteral("CTA"),
                   QStringLiteral("%1%2").arg(clase).arg(++n, 3, 10, QChar(u'0'))},
                  {QStringLiteral("VALOR"), QVariant::fromValue(Money::fromCents(centavos))}});
    return DatosReporte::desde(r);
}

// Joins the texts of every page in page order, for checks that do not care where a text landed.
QStringList todos(const DocumentoReporte &d)
{
    QStringList r;
    for (int p = 0; p < d.cantidad_paginas(); ++p)
        r << d.textos(p);
    return r;
}

// Returns the zero-based index of the first page holding exactly that text, or -1 when none does.
int paginaDe(const DocumentoReporte &d, const QString &texto)
{
    for (int p = 0; p < d.cantidad_paginas(); ++p)
        if (d.textos(p).contains(texto))
            return p;
    return -1;
}

TEST(Paginador, GruposTotalesYPaginas)
{
    // Class 1 fills the first page up to one line; the header of class 2 and its
    // first row would not both fit there.
    const DatosReporte datos =
        filas({{1, 7}, {1, 115}, {1, 123456789}, {1, 300}, {2, -1}, {2, 100000}, {2, 250}});
    const QVariantMap params{{QStringLiteral("Titulo"), QStringLiteral("Saldos")}};
    const DocumentoReporte doc = Paginador::paginar(diseno(), datos, params);

    // Seven detail rows plus two group headers and footers and the summary need a second page on
    // the 60 mm sheet.
    ASSERT_EQ(doc.cantidad_paginas(), 2);
    EXPECT_EQ(doc.tamano, QSizeF(100, 60));
    for (int p = 0; p < 2; ++p) {
        const QStringList t = doc.textos(p);
        EXPECT_TRUE(t.contains(QStringLiteral("Pág %1/2").arg(p + 1))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Saldos")));
        EXPECT_TRUE(t.contains(QStringLiteral("Cuenta")));
        EXPECT_TRUE(t.contains(QStringLiteral("pie de página")));
    }
    const QStringList t = todos(doc);
    // Sums are exact to the cent; each group counts its own rows.
    EXPECT_TRUE(t.contains(QStringLiteral("Total 1 (4)")));
    // Class 1 adds up 7 + 115 + 123456789 + 300 = 123457211 cents.
    EXPECT_TRUE(t.contains(QStringLiteral("1.234.572,11")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total 2 (3)")));
    // Class 2 adds up -1 + 100000 + 250 = 100249 cents.
    EXPECT_TRUE(t.contains(QStringLiteral("1.002,49")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total general")));
    // 123457211 + 100249 = 123557460 cents across both groups.
    EXPECT_TRUE(t.contains(QStringLiteral("1.235.574,60")));
    // The row of -1 cent prints with its sign, and the zero before the comma is kept.
    EXPECT_TRUE(t.contains(QStringLiteral("-0,01")));
    EXPECT_EQ(paginaDe(doc, QStringLiteral("Total 1 (4)")), 0);
    // A group header never stays alone at the foot of a page.
    EXPECT_EQ(paginaDe(doc, QStringLiteral("Clase 2")), 1);
    // Account "2005" is the first row of class 2, and it sits on the second page together with its
    // header.
    EXPECT_EQ(paginaDe(doc, QStringLiteral("2005")), 1);
}

TEST(Paginador, LaVentanaApagaUnGrupoPorSuClave)
{
    DisenoReporte d = diseno();
    // An empty key turns the "clase" group off, so neither its header nor its footer is printed.
    d.fijar_clave_grupo(QStringLiteral("clase"), {});
    const DocumentoReporte doc = Paginador::paginar(d, filas({{1, 100}, {2, 200}}), {});
    const QStringList t = todos(doc);
    EXPECT_FALSE(t.contains(QStringLiteral("Clase 1")));
    EXPECT_FALSE(t.contains(QStringLiteral("Total 1 (1)")));
    // Only the general summary is left, totalling 100 + 200 = 300 cents.
    EXPECT_TRUE(t.contains(QStringLiteral("3,00")));
    // A group name the layout lacks is rejected with an exception.
    EXPECT_THROW(d.fijar_clave_grupo(QStringLiteral("centro"), {QStringLiteral("CUENTA")}),
                 std::runtime_error);
}

TEST(Paginador, UnaLineaMasAltaQueLaPaginaNoRepitePaginasSinFin)
{
    const char json[] = R"json({"papel": {"ancho": 100, "alto": 60},
        "columnas": [{"campo": "CTA", "titulo": "Cuenta", "ancho": 40}],
        "detalle": [{"alto": 200, "columnas": true}]})json";
    // Each 200-unit detail line cannot fit on a 60 mm page, yet every row still takes exactly one
    // page, so three rows give three pages.
    const DocumentoReporte doc =
        Paginador::paginar(diseno(json), filas({{1, 1}, {1, 2}, {1, 3}}), {});
    EXPECT_EQ(doc.cantidad_paginas(), 3);
}

TEST(Paginador, SinFilasImprimeEncabezadoYResumen)
{
    // Even with no data there is one page, and the summary prints a zero total.
    const DocumentoReporte doc = Paginador::paginar(diseno(), DatosReporte{}, {});
    ASSERT_EQ(doc.cantidad_paginas(), 1);
    EXPECT_TRUE(doc.textos(0).contains(QStringLiteral("Total general")));
    EXPECT_TRUE(doc.textos(0).contains(QStringLiteral("0,00")));
}

TEST(Paginador, ProyectosQueNoSirvenSeReportan)
{
    EXPECT_THROW(ProyectoReportes::cargar(QStringLiteral("/no/existe/catalogos.json")),
                 std::runtime_error);
    const char malo[] =
        R"json({"columnas": [{"campo": "A", "ancho": 10, "alineacion": "arriba"}]})json";
    EXPECT_THROW(diseno(malo), std::runtime_error);
}

} // namespace
