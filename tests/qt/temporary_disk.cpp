// The temporary disk: folders and files are written for real, since the menu reads them itself.
#include "temporary_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "program_table.h"

namespace {

// Lays out the folders and files a menu under test reads, and keeps the process inside the menu
// folder until the disk is destroyed. Paths start from the resolved root; descriptions are
// addressed by number, programs by folder name. A file that cannot be opened or is written short
// ends the run through qFatal.
void Write_File(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        qFatal("Cannot write %s", qPrintable(path));
    }
}

// File n is the n-th of the list the menu reads.
QByteArray File_Name(int file_number) {
    // Numbers start at 1, so file 3 is entry 2; at() throws for a number outside the list.
    const std::string_view name = quorvane::Description_Files.at(file_number - 1);
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

Temporary_Disk::Temporary_Disk() : previous_folder_(QDir::currentPath()) {
    if (!dir_.isValid() || !QDir(Root()).mkdir("menu")) {
        qFatal("Cannot make a temporary disk");
    }
    for (int n = 1; n <= 6; ++n) {
        Write_Description(n, Default_Text(n));
    }
    // The menu finds its files and programs relative to its working folder.
    if (!QDir::setCurrent(Folder("menu"))) {
        qFatal("Cannot enter %s", qPrintable(Folder("menu")));
    }
}

// Runs before dir_ is destroyed, so the process has left the folder by the time QTemporaryDir
// removes it.
Temporary_Disk::~Temporary_Disk() { QDir::setCurrent(previous_folder_); }

// The canonical path is empty once the folder is gone, so a test that deletes the disk must take
// the root first.
QString Temporary_Disk::Root() const { return QFileInfo(dir_.path()).canonicalFilePath(); }
QString Temporary_Disk::Folder(const QString& name) const { return Root() + '/' + name; }

QByteArray Temporary_Disk::Default_Text(int file_number) {
    return "Text of " + File_Name(file_number) + "\r\n";
}

QString Temporary_Disk::Description_Path(int file_number) const {
    return Folder("menu") + '/' + QString::fromUtf8(File_Name(file_number));
}

void Temporary_Disk::Write_Description(int file_number, const QByteArray& bytes) {
    Write_File(Description_Path(file_number), bytes);
}

void Temporary_Disk::Remove_Description(int file_number) {
    if (!QFile::remove(Description_Path(file_number))) {
        qFatal("Cannot remove qvn%d.dll", file_number);
    }
}

void Temporary_Disk::Write_Program(const QString& folder, const QByteArray& contents) {
    QDir(Root()).mkpath(folder);
    const QString path = Folder(folder) + '/' + folder + ".exe";
    Write_File(path, contents);
    // Adds the owner's execute bit to the permissions the new file already has; without it the
    // program could not be started.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}
