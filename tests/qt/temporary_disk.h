// A throw-away disk for one test: the menu folder with its six description files, program
// folders beside it, and the test's working folder inside the menu folder while it lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class Temporary_Disk {
public:
    // Every description file gets a text that names it ("Text of qvnN.dll"), so a text in the
    // wrong place shows; tests replace or remove the ones they are about.
    Temporary_Disk();
    ~Temporary_Disk();
    Temporary_Disk(const Temporary_Disk&) = delete;
    Temporary_Disk& operator=(const Temporary_Disk&) = delete;

    // The disk's root, with symbolic links resolved.
    QString Root() const;
    QString Folder(const QString& name) const;

    static QByteArray Default_Text(int file_number);
    void Write_Description(int file_number, const QByteArray& bytes);
    void Remove_Description(int file_number);

    // Puts an executable at <folder>/<folder>.exe, where the menu looks for the program.
    void Write_Program(const QString& folder, const QByteArray& contents);

private:
    QString Description_Path(int file_number) const;

    QTemporaryDir dir_;
    QString previous_folder_;
};
