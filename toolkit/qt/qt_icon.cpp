// Qt 6 backend: Load_Icon (qt_backend.h), window icons from the embedded .ico files, decoded by the
// toolkit's core. Qt's icon reader is a plug-in whose loading alone delays the menu's first frame.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>

#include "icon.h"
#include "qt_backend.h"

namespace toolkit::qt {

QIcon Load_Icon(std::string_view name) {
    QFile file(":/icon/" + To_QString(name));
    QIcon icon;
    if (!file.open(QIODevice::ReadOnly)) {
        return icon;
    }
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    for (const Icon_Image& image : Decode_Icon(data)) {
        QImage pixels(image.width, image.height, QImage::Format_ARGB32);
        for (int y = 0; y < image.height; ++y) {
            std::copy_n(image.pixels.data() + static_cast<std::size_t>(y * image.width),
                        image.width, reinterpret_cast<QRgb*>(pixels.scanLine(y)));
        }
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

}  // namespace toolkit::qt
