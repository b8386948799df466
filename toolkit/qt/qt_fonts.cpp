// Qt 6 backend: Register_Shipped_Fonts (qt_backend.h), the fonts a disk carries beside the menu,
// for machines that lack the faces its texts were set in.
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

#include "qt_backend.h"

namespace toolkit::qt {

void Register_Shipped_Fonts() {
    static const bool registered = [] {
        const QDir folder(QCoreApplication::applicationDirPath() + "/fonts");
        for (const QString& name : folder.entryList({"*.ttf"}, QDir::Files, QDir::Name)) {
            QFontDatabase::addApplicationFont(folder.filePath(name));
        }
        // Same widths letter for letter, so the texts' lines fit their view as they were set.
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        return true;
    }();
    Q_UNUSED(registered);
}

}  // namespace toolkit::qt
