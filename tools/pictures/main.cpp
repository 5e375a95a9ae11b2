// Turns the game's PNG pictures into a C++ source holding their pixels as the
// game draws them (see src/ui/pixel/StoredPictures.h), so the program never
// decodes a picture at run time.
//
//   gloam-store-pictures <out.cpp> <picture.png>...
//
// A picture with transparency is kept as premultiplied ARGB32, any other as
// RGB32: the same conversion the game made when it read the PNG itself.
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writePicture(QByteArray& out, QByteArray& table, const QString& path)
{
    QImage image(path, "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "gloam-store-pictures: cannot read %s\n", qPrintable(path));
        return false;
    }
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    image = image.convertToFormat(format);
    const QByteArray name = QFileInfo(path).completeBaseName().toLatin1();
    const QByteArray symbol = "picture_" + QByteArray(name).replace('-', '_');
    out += "alignas(16) const std::uint32_t " + symbol + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((y * image.width() + x) % 8 == 0)
                out += "\n   ";
            out += " 0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
        }
    }
    out += "\n};\n\n";
    table += "    {\"" + name + "\", " + QByteArray::number(image.width()) + ", " +
             QByteArray::number(image.height()) + ", " + QByteArray::number(int(format)) + ", " +
             symbol + "},\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gloam-store-pictures <out.cpp> <picture.png>...\n");
        return 2;
    }
    QByteArray out = "// Made by gloam-store-pictures from assets/images; do not edit.\n"
                     "#include \"ui/pixel/StoredPictures.h\"\n\n"
                     "namespace gloam {\n\nnamespace {\n\n";
    QByteArray table;
    for (int i = 2; i < argc; ++i)
        if (!writePicture(out, table, QString::fromLocal8Bit(argv[i])))
            return 1;
    out += "const StoredPicture table[] = {\n" + table +
           "};\n\n} // namespace\n\n"
           "std::span<const StoredPicture> storedPictures()\n{\n    return table;\n}\n\n"
           "} // namespace gloam\n";
    // Written whole or not at all, so a failed run leaves no half source.
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "gloam-store-pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
