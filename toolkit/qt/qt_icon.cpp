// Qt 6 backend: window icons from the embedded .ico files, decoded by the toolkit's own bitmap
// decoder. Qt's icon reader is a plug-in whose loading alone delays the menu's first frame.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "picture.h"
#include "qt_backend.h"

namespace toolkit::qt {
namespace {

std::uint32_t U32(const QByteArray& b, qsizetype at) {
    const auto byte = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<uchar>(b[at + i]));
    };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// One image of an icon: a bitmap of twice its height (colours, then a 1-bit transparency mask
// where a set bit is transparent). Nothing when the entry is not of that kind.
std::optional<QImage> Decode_Entry(const QByteArray& file, qsizetype at, qsizetype size) {
    if (at < 0 || size < 40 || at + size > file.size()) {
        return std::nullopt;
    }
    QByteArray dib = file.mid(at, size);
    const auto width = static_cast<int>(U32(dib, 4));
    const auto height = static_cast<int>(U32(dib, 8)) / 2;
    const quint32 half = static_cast<quint32>(height);
    for (int i = 0; i < 4; ++i) {
        dib[8 + i] = static_cast<char>(half >> (8 * i));
    }
    Picture colours;
    try {
        colours = Picture::From_Dib({reinterpret_cast<const std::uint8_t*>(dib.constData()),
                                     static_cast<std::size_t>(dib.size())});
    } catch (const std::exception&) {
        return std::nullopt;  // a PNG entry, say: another entry may still serve
    }
    const int bits =
        static_cast<int>(static_cast<uchar>(dib[14]) | static_cast<uchar>(dib[15]) << 8);
    const qsizetype palette = bits <= 8 ? (qsizetype{1} << bits) * 4 : 0;
    const qsizetype colour_stride = (qsizetype{width} * bits + 31) / 32 * 4;
    const qsizetype mask_at = 40 + palette + colour_stride * height;
    const qsizetype mask_stride = (qsizetype{width} + 31) / 32 * 4;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const qsizetype mask_row = mask_at + mask_stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const qsizetype m = mask_row + x / 8;
            const bool clear = m < dib.size() && (static_cast<uchar>(dib[m]) >> (7 - x % 8) & 1);
            const std::uint32_t pixel = colours.Pixels()[y * width + x];
            row[x] = clear ? 0u : pixel;
        }
    }
    return image;
}

}  // namespace

QIcon Load_Icon(std::string_view name) {
    QFile file(":/icon/" + To_QString(name));
    QIcon icon;
    if (!file.open(QIODevice::ReadOnly)) {
        return icon;
    }
    const QByteArray bytes = file.readAll();
    const qsizetype count = bytes.size() >= 6 ? static_cast<uchar>(bytes[4]) : 0;
    for (qsizetype i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        const auto size = static_cast<qsizetype>(U32(bytes, entry + 8));
        const auto at = static_cast<qsizetype>(U32(bytes, entry + 12));
        if (const std::optional<QImage> image = Decode_Entry(bytes, at, size)) {
            icon.addPixmap(QPixmap::fromImage(*image));
        }
    }
    return icon;
}

}  // namespace toolkit::qt
