// Qt 6 backend: Path_Separator and Start_Program (program_start.h): programs are started
// directly, detached; the disk's Windows programs go through wine when it is installed.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "path_case.h"
#include "program_start.h"
#include "qt_backend.h"

namespace toolkit {
namespace {

bool Is_Windows_Executable(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

}  // namespace

char Path_Separator() { return '/'; }

bool Start_Program(const Form*, const std::string& executable, const std::string& working_folder) {
    // Both are relative to the menu's folder: resolve them before the child changes folder.
    const QFileInfo program(qt::To_QString(posix::Resolve_Path_Case(executable)));
    const QFileInfo folder(qt::To_QString(posix::Resolve_Path_Case(working_folder)));
    if (!program.isFile() || !folder.isDir()) {
        return false;
    }
    QString command = program.absoluteFilePath();
    QStringList arguments;
    if (Is_Windows_Executable(command)) {
        const QString wine = QStandardPaths::findExecutable("wine");
        if (wine.isEmpty()) {
            return false;
        }
        arguments << command;
        command = wine;
    }
    return QProcess::startDetached(command, arguments, folder.absoluteFilePath());
}

}  // namespace toolkit
