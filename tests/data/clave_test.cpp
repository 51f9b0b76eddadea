/*
 * Tests the password scrambling used on the command line and how its table is read from
 * contabilidad.ini. cifre_clave and descifre_clave take a four-number TablaClave and must
 * round-trip every sample password, keep its length, and emit only characters 32 to 126, while
 * characters outside that range pass through unchanged. tabla_clave reads the TablaClave key of
 * the [Seguridad] section in a folder's contabilidad.ini and returns an empty optional for a
 * missing file or any malformed value. The one-argument descifre_clave uses the program folder's
 * table and throws DbError when that file is gone.
 */
#include "impresion.h"

#include "data/clave.h"
#include "data/datosprincipal.h"
#include "data/dberror.h"
#include "support/entornoprueba.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The table shipped in config/contabilidad.ini.
constexpr TablaClave kTablaPrograma{0x5A3C96E1, 0x1F2E3D4C, 0x7B6A5948, 0x0C1D2E3F};

// Builds the 95 characters from space (32) to tilde (126), the same range the scrambled text must
// stay inside; the strict bound leaves 127 out.
QString imprimibles()
{
    QString t;
    for (char16_t c = 32; c < 127; ++c)
        t += QChar(c);
    return t;
}

// Covers the empty string, both ends of the printable range, trailing spaces, quotes and
// separators an ini or command-line parser could treat specially, and a long text of 95 x 7 + 3 =
// 668 characters.
QStringList clavesDePrueba()
{
    return {QString(),
            QStringLiteral("a"),
            QStringLiteral(" "),
            QStringLiteral("~"),
            QStringLiteral("clave"),
            QStringLiteral("con espacios  al final  "),
            QStringLiteral("comillas ' y \" y `"),
            QStringLiteral("barras \\ / y ; , = %"),
            imprimibles(),
            imprimibles().repeated(7) + QStringLiteral("fin")};
}

TEST(Clave, CifrarYDescifrarDevuelveLaMismaClave)
{
    // Besides the program's table, all-zero, all-ones and small entries test the extremes of each
    // 32-bit number.
    const TablaClave tablas[] = {kTablaPrograma,
                                 {0, 0, 0, 0},
                                 {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                                 {1, 2, 3, 4}};
    for (const TablaClave &tabla : tablas) {
        for (const QString &clara : clavesDePrueba()) {
            // The trace shows the table's first entry and the clear text, so a failure names the
            // pair that broke.
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(tabla[0]).arg(clara).toStdString());
            const QString cifrada = cifre_clave(clara, tabla);
            // Scrambling is character for character, with no padding, so the lengths must match.
            EXPECT_EQ(cifrada.size(), clara.size());
            EXPECT_EQ(descifre_clave(cifrada, tabla), clara);
            // What travels on the command line stays printable.
            for (const QChar ch : cifrada)
                EXPECT_TRUE(ch.unicode() >= 32 && ch.unicode() < 127) << int(ch.unicode());
        }
    }
}

TEST(Clave, LaClaveCifradaNoEsLaClara)
{
    for (const QString &clara : clavesDePrueba()) {
        // The empty password is skipped, since with equal lengths it can only scramble to itself.
        if (clara.isEmpty())
            continue;
        EXPECT_NE(cifre_clave(clara, kTablaPrograma), clara) << clara.toStdString();
    }
    // Another table scrambles differently.
    EXPECT_NE(cifre_clave(QStringLiteral("clave"), kTablaPrograma),
              cifre_clave(QStringLiteral("clave"), TablaClave{1, 2, 3, 4}));
    // The same letter does not always become the same letter.
    const QString aes = cifre_clave(QStringLiteral("aaaaaaaa"), kTablaPrograma);
    // Eight equal letters giving more than one distinct character shows the mapping changes along
    // the string.
    EXPECT_GT(QSet<QChar>(aes.begin(), aes.end()).size(), 1);
}

TEST(Clave, CaracteresFueraDeLoImprimibleQuedanIguales)
{
    // "contraseña" has ten characters, so index 8 is the 'ñ' and index 10 the tab; both lie
    // outside 32 to 126 and must come back untouched while the rest still round-trips.
    const QString clara = QStringLiteral("contraseña\t1");
    const QString cifrada = cifre_clave(clara, kTablaPrograma);
    EXPECT_EQ(cifrada[8], QChar(u'ñ'));
    EXPECT_EQ(cifrada[10], QChar(u'\t'));
    EXPECT_EQ(descifre_clave(cifrada, kTablaPrograma), clara);
}

class TablaClaveIni : public ::testing::Test
{
protected:
    // Each call truncates the file, so the cases of a loop never mix; a failed ASSERT here only
    // leaves the helper.
    void escribir(const QByteArray &contenido)
    {
        QFile f(dir.path() + QStringLiteral("/contabilidad.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    // Each test gets its own empty folder, removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(TablaClaveIni, LeeLaTablaDeLaCarpetaDelPrograma)
{
    EntornoPrueba entorno;
    // The test environment's program folder carries the shipped ini, so its table must equal
    // kTablaPrograma.
    const auto tabla = tabla_clave(entorno.carpetaPrograma());
    ASSERT_TRUE(tabla.has_value());
    EXPECT_EQ(*tabla, kTablaPrograma);
    // The launcher's scrambled password opens with the program folder's table.
    EXPECT_EQ(descifre_clave(entorno.claveCifrada(QStringLiteral("clave"))), "clave");
}

TEST_F(TablaClaveIni, FormasAceptadas)
{
    // Accepted variations: spaces or none after commas, a quoted value, a 0x prefix (0x10 = 16),
    // 4294967295 as the largest 32-bit value, spaces around '=', CRLF line ends, and a comment and
    // another section before [Seguridad].
    const struct
    {
        const char *ini;
        TablaClave tabla;
    } casos[] = {
        {"[Seguridad]\nTablaClave=1, 2, 3, 4\n", {1, 2, 3, 4}},
        {"[Seguridad]\nTablaClave=1,2,3,4\n", {1, 2, 3, 4}},
        {"[Seguridad]\nTablaClave=\"10, 0x10, 4294967295, 0\"\n", {10, 16, 4294967295u, 0}},
        {"; comentario\r\n[Otra]\r\nX=1\r\n[Seguridad]\r\nTablaClave = 5, 6, 7, 8\r\n",
         {5, 6, 7, 8}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ini);
        escribir(c.ini);
        const auto tabla = tabla_clave(dir.path());
        ASSERT_TRUE(tabla.has_value());
        EXPECT_EQ(*tabla, c.tabla);
    }
}

TEST_F(TablaClaveIni, SinArchivoOMalEscritaNoHayTabla)
{
    // A folder without the file and a folder that does not exist both give no table rather than an
    // error.
    EXPECT_FALSE(tabla_clave(dir.path()).has_value()); // no file at all
    EXPECT_FALSE(tabla_clave(dir.path() + QStringLiteral("/no/existe")).has_value());
    // Refused: empty file, section without key, empty value, three or five numbers, a word, a
    // negative number, 4294967296 (one past the 32-bit range), the key in another section and the
    // key outside any section.
    const char *malas[] = {
        "",
        "[Seguridad]\n",
        "[Seguridad]\nTablaClave=\n",
        "[Seguridad]\nTablaClave=1, 2, 3\n",
        "[Seguridad]\nTablaClave=1, 2, 3, 4, 5\n",
        "[Seguridad]\nTablaClave=1, 2, tres, 4\n",
        "[Seguridad]\nTablaClave=1, -2, 3, 4\n",
        "[Seguridad]\nTablaClave=1, 2, 3, 4294967296\n",
        "[Otra]\nTablaClave=1, 2, 3, 4\n",
        "TablaClave=1, 2, 3, 4\n",
    };
    for (const char *ini : malas) {
        SCOPED_TRACE(ini);
        escribir(ini);
        EXPECT_FALSE(tabla_clave(dir.path()).has_value());
    }
}

TEST_F(TablaClaveIni, DescifrarSinTablaEnLaCarpetaDelProgramaLanza)
{
    EntornoPrueba entorno;
    // With the ini removed from the program folder there is no table, so decrypting throws DbError
    // instead of returning text.
    ASSERT_TRUE(QFile::remove(entorno.carpetaPrograma() + QStringLiteral("/contabilidad.ini")));
    EXPECT_THROW(descifre_clave(QStringLiteral("abc")), DbError);
}

} // namespace
