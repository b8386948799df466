// Qt 6 backend: Find_Bitmap_Resource (resources.h) and Register_Resources (qt_backend.h): bitmaps
// travel in the Qt resource system as packed .bmp files under /bitmap, the larger drawings under
// /bitmap/2x.
#include <QFile>

#include "qt_backend.h"
#include "resources.h"

// Outside any namespace, as the resource macro requires.
static void Register_Artwork() { Q_INIT_RESOURCE(artwork); }

namespace toolkit {

void qt::Register_Resources() { Register_Artwork(); }

std::optional<std::vector<std::uint8_t>> Find_Bitmap_Resource(std::string_view name, int scale) {
    const QString folder = scale == 1 ? QString() : QString::number(scale) + "x/";
    QFile file(":/bitmap/" + folder + qt::To_QString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace toolkit
