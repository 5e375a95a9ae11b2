// Renders the face of the game's small windows (the title screen's face)
// with the game's own glyph cache and writes the glyphs, the face's metrics
// and this machine's font fingerprint as a C++ source (see
// src/ui/pixel/BakedFaces.h).
//
//   gloam-bake-faces <out.cpp>
//
// Run on the offscreen platform.  The game takes the glyphs only where the
// fingerprint matches its own, and checks them once its fonts are loaded.
#include "ui/pixel/FontFingerprint.h"
#include "ui/pixel/GameFont.h"
#include "ui/pixel/GlyphCache.h"

#include <QApplication>
#include <QLabel>
#include <QSaveFile>

#include <cstdio>
#include <string>

using namespace gloam;

namespace {

// text as a C++ string literal.
QByteArray literal(const QByteArray& text)
{
    QByteArray out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += QByteArray("\\") + c;
        else if (c == '\n')
            out += "\\n\"\n    \"";
        else if (c >= 0x20 && c < 0x7f)
            out += c;
        else
            out += QByteArray("\\") +
                   QByteArray::number(int(static_cast<unsigned char>(c)), 8).rightJustified(3, '0');
    }
    return out + '"';
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gloam-bake-faces <out.cpp>\n");
        return 2;
    }
    QApplication app(argc, argv);
    installGameFonts();
    const QString gameFamily = PickFontName(QString::fromLatin1(GameFontNames));

    // The face as a label of a small window resolves it, without the
    // underline the links draw apart.
    QWidget window;
    window.setFont(dialogFont());
    QLabel label(&window);
    QFont plain = label.font();
    plain.setUnderline(false);
    const GlyphCache& glyphs = GlyphCache::forFont(plain);

    QByteArray pixels;
    QByteArray table;
    int count = 0;
    for (const QChar c : GlyphCache::heldCharacters()) {
        const int advance = glyphs.advance(c);
        if (advance < 0)
            continue;
        const auto points = glyphs.pixels(c);
        table += "    {char16_t(" + number(c.unicode()) + "), " + number(advance) + ", " +
                 number(count) + ", " + number(int(points.size())) + "},\n";
        for (const QPoint& point : points) {
            pixels += (count % 8 == 0 ? "\n    " : " ") + number(point.x()) + ", " +
                      number(point.y()) + ",";
            ++count;
        }
    }

    QByteArray out = "// Made by gloam-bake-faces on the machine that built the program; do not "
                     "edit.\n#include \"ui/pixel/BakedFaces.h\"\n\n"
                     "namespace gloam {\n\nnamespace {\n\n";
    out += "const std::int8_t pixels[] = {" + pixels + "\n    0};\n\n";
    out += "const BakedGlyph glyphs[] = {\n" + table + "};\n\n";
    out += "const BakedFace faces[] = {{\n    " +
           literal(GlyphCache::unshaped(plain).toString().toUtf8()) + ",\n    " +
           number(glyphs.ascent()) + ", " + number(glyphs.height()) + ", " +
           number(glyphs.lineSpacing()) + ", " + number(glyphs.underlinePos()) +
           ", glyphs, pixels}};\n\n";
    out += "const BakedFaces baked = {\n    " +
           literal(QByteArray::fromStdString(fontFingerprint())) + ",\n    " +
           literal(gameFamily.toUtf8()) + ", faces};\n\n";
    out += "[[maybe_unused]] const bool registered = (registerBakedFaces(baked), true);\n\n"
           "} // namespace\n\n} // namespace gloam\n";

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "gloam-bake-faces: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
