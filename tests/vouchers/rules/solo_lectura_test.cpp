/*
 * Tests SoloLectura's rules for a saved voucher. They cover whether its date or origin makes it
 * read-only or forbids deleting it, which books block a save for being unbalanced, and how the
 * concept text changes on each save.
 */
#include "vouchers/rules/solo_lectura.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct CasoLectura
{
    const char *nombre;
    QString fecha;
    QString bloqueo;
    int tipoRef;
    QString modificarOtros;
    bool soloLectura;
    SoloLectura::Negativa borrado;
};

using N = SoloLectura::Negativa;

// Dates order as yyyymmdd text, so a voucher is locked only when strictly before the lock date,
// and month 13 sorts after the last day of December. A nonzero tipoRef marks another module.
// There, "SI" lifts read-only unless the date is locked, yet deleting still gets OtroModulo.
const CasoLectura kCasos[] = {
    {"sin fecha de bloqueo", u"20260115"_s, {}, 0, u"NO"_s, false, N::Ninguna},
    {"bloqueo en blanco", u"20260115"_s, u"   "_s, 0, u"NO"_s, false, N::Ninguna},
    {"antes del bloqueo", u"20260115"_s, u"20260201"_s, 0, u"NO"_s, true, N::FechaBloqueada},
    {"el mismo día del bloqueo", u"20260201"_s, u"20260201"_s, 0, u"NO"_s, false, N::Ninguna},
    {"después del bloqueo", u"20260301"_s, u"20260201"_s, 0, u"NO"_s, false, N::Ninguna},
    {"ajustes (mes 13) tras diciembre bloqueado", u"20261331"_s, u"20261231"_s, 0, u"NO"_s, false,
     N::Ninguna},
    {"ajustes del año bloqueado", u"20251331"_s, u"20260101"_s, 0, u"NO"_s, true,
     N::FechaBloqueada},
    {"otro módulo sin permiso", u"20260301"_s, {}, 41, u"NO"_s, true, N::OtroModulo},
    {"otro módulo, switch vacío", u"20260301"_s, {}, 41, {}, true, N::OtroModulo},
    {"otro módulo con permiso", u"20260301"_s, {}, 41, u"SI"_s, false, N::OtroModulo},
    {"otro módulo con permiso pero bloqueado", u"20260115"_s, u"20260201"_s, 41, u"SI"_s, true,
     N::OtroModulo},
    {"propio con permiso de otros módulos", u"20260301"_s, {}, 0, u"SI"_s, false, N::Ninguna},
};

TEST(SoloLectura, FechaDeBloqueoYOrigenDeciden)
{
    for (const CasoLectura &c : kCasos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(SoloLectura::soloLectura(c.fecha, c.bloqueo, c.tipoRef, c.modificarOtros),
                  c.soloLectura);
        EXPECT_EQ(SoloLectura::negativaBorrado(c.fecha, c.bloqueo, c.tipoRef), c.borrado);
    }
}

TEST(SoloLectura, LosDosLibrosSeCompruebanYDanCadaUnoSuMensaje)
{
    using L = SoloLectura::Libro;
    const auto m = [](qint64 c) { return Money::fromCents(c); };
    const L cuadrado{true, m(500), m(500)};
    const L descuadrado{true, m(500), m(400)};
    const L vacio{false, {}, {}};
    const QString local = SoloLectura::kDescuadrado;
    const QString niif = SoloLectura::kDescuadradoNiif;

    // descuadrado sums 500 against 400. The local message comes before the NIIF one.
    EXPECT_EQ(SoloLectura::descuadres(descuadrado, descuadrado, false, false),
              (QStringList{local, niif}));
    EXPECT_EQ(SoloLectura::descuadres(cuadrado, descuadrado, false, false), QStringList{niif});
    EXPECT_EQ(SoloLectura::descuadres(descuadrado, cuadrado, false, false), QStringList{local});
    EXPECT_TRUE(SoloLectura::descuadres(cuadrado, vacio, false, false).isEmpty());
    // A book without lines is never compared, whatever its sums say.
    EXPECT_TRUE(SoloLectura::descuadres({false, m(1), {}}, vacio, false, false).isEmpty());
    // Allowed by configuration: nothing stops the save.
    EXPECT_TRUE(SoloLectura::descuadres(descuadrado, descuadrado, true, false).isEmpty());
    // The NIIF book the database copies from the local one is not the user's.
    EXPECT_EQ(SoloLectura::descuadres(descuadrado, descuadrado, false, true), QStringList{local});
}

// A trailing blank is added or removed on each save. A full 60-character concept stays as it is,
// and 59 characters plus a blank lose the blank.
TEST(SoloLectura, ElConceptoCambiaEnUnBlancoFinalACadaGrabacion)
{
    EXPECT_EQ(SoloLectura::conceptoAlGrabar(u"Arriendo"_s), u"Arriendo "_s);
    EXPECT_EQ(SoloLectura::conceptoAlGrabar(u"Arriendo "_s), u"Arriendo"_s);
    EXPECT_EQ(SoloLectura::conceptoAlGrabar({}), u" "_s);
    const QString lleno(60, u'x');
    EXPECT_EQ(SoloLectura::conceptoAlGrabar(lleno), lleno);
    const QString llenoConBlanco = QString(59, u'x') + u' ';
    EXPECT_EQ(SoloLectura::conceptoAlGrabar(llenoConBlanco), QString(59, u'x'));
}

} // namespace
