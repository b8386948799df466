// Qt 6 backend: Register_Shipped_Fonts (qt_backend.h), the fonts a disk carries beside the menu,
// for machines that lack the faces its texts were set in.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <optional>
#include <string>

#include "executable_folder.h"
#include "qt_backend.h"

namespace toolkit::qt {

void Register_Shipped_Fonts() {
    static const bool registered = [] {
        // Qt's own name for the folder would lose a byte of it that is not UTF-8.
        if (const std::optional<std::string> menu = posix::Executable_Folder_Ascii_Name()) {
            const QDir folder(QString::fromStdString(*menu) + "/fonts");
            for (const QString& name : folder.entryList({"*.ttf"}, QDir::Files, QDir::Name)) {
                QFontDatabase::addApplicationFont(folder.filePath(name));
            }
        }
        // Same widths letter for letter, so the texts' lines fit their view as they were set.
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace toolkit::qt
