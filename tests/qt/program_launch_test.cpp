// Choosing a program and starting it from a disk laid out in a temporary folder.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <filesystem>

#include "picture.h"
#include "shown_menu.h"
#include "temporary_disk.h"

namespace {

// Windows-1250 bytes whose letters differ from Latin-1 and from UTF-8 (0x8C, 0x9C, 0x9F and the
// dash 0x96 are control codes in Latin-1), with CR LF breaks as the disk's files have them.
const QByteArray ovu_description =
    "Ovu \x96 Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n"
    "\x8C"
    "ciana, \xA3\xF3"
    "d\x9F, \x8F"
    "d\x9F"
    "b\xB3o, \xAFuraw\r\n";
const QString ovu_text =
    QString::fromUtf16(u"Ovu – Zażółć gęślą jaźń\nŚciana, Łódź, Źdźbło, Żuraw\n");

// Records the working folder it was started in, under a name the test gives it.
const QByteArray recording_program =
    "#!/bin/sh\n"
    "pwd -P > \"$QUORVANE_TEST_RECORD.part\" && mv \"$QUORVANE_TEST_RECORD.part\" "
    "\"$QUORVANE_TEST_RECORD\"\n";

}  // namespace

class Program_Launch_Test : public QObject {
    Q_OBJECT

public:
    explicit Program_Launch_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Pressing_A_Program_Shows_Its_Text() {
        Temporary_Disk disk;
        disk.Write_Description(3, ovu_description);
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();

        menu.Press(menu.Form().Img_Ovu);
        QVERIFY(menu.Memo_View().isVisible());
        QCOMPARE(menu.Memo_View().toPlainText(), ovu_text);
        QVERIFY(menu.Form().Img_RunProgram.Visible());
        menu.Release(menu.Form().Img_Ovu);
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    void Run_Starts_The_Program_In_Its_Folder_And_Minimises() {
        Temporary_Disk disk;
        disk.Write_Program("ovu", recording_program);
        const QString record = disk.Folder("ran-in");
        qputenv("QUORVANE_TEST_RECORD", QFile::encodeName(record));
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();

        menu.Click(menu.Form().Img_Ovu);
        menu.Click(menu.Form().Img_RunProgram);
        qunsetenv("QUORVANE_TEST_RECORD");  // the program has its environment by now
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(), disk.Folder("ovu"));
        QTRY_VERIFY(menu.Widget().isMinimized());
        QVERIFY(menu.Form().Minimised());
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    // A disk copied below a folder named in Windows-1250 ("Dysk ąę"), as an old zip or a stick
    // mounted with the wrong character set gives it: no UTF-8, so Qt's strings cannot hold it.
    void A_Disk_Below_A_Folder_Named_In_Another_Encoding_Starts_Its_Programs() {
        Temporary_Disk disk;
        disk.Write_Program("ovu", recording_program);
        const std::filesystem::path root = QFile::encodeName(disk.Root()).toStdString();
        const std::filesystem::path moved = root / "Dysk \xB9\xEA";
        std::filesystem::create_directory(moved);
        std::filesystem::rename(root / "menu", moved / "menu");
        std::filesystem::rename(root / "ovu", moved / "ovu");
        std::filesystem::current_path(moved / "menu");
        const QString record = disk.Folder("ran-in");
        {
            Shown_Menu menu(application_);
            menu.Open_Programs_At_Once();
            QCOMPARE(menu.Form().Catalogue().Program_Text(2),
                     quorvane::Description_Text{"Text of qvn3.dll"});
            menu.Click(menu.Form().Img_Ovu);
            qputenv("QUORVANE_TEST_RECORD", QFile::encodeName(record));
            menu.Click(menu.Form().Img_RunProgram);
            qunsetenv("QUORVANE_TEST_RECORD");
            QCOMPARE(menu.Error_Boxes().Texts(), QStringList{});
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        }
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed(), QByteArray((moved / "ovu").c_str()));
        // Qt could not remove what it cannot name.
        std::filesystem::current_path(root);
        std::filesystem::remove_all(moved);
    }

    // The medium pulled from under the running menu and put back at the same place.
    void A_Disk_Put_Back_Starts_Its_Programs_Again() {
        Temporary_Disk disk;
        disk.Write_Program("ovu", recording_program);
        const QString record = disk.Folder("ran-in");
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_Programs_At_Once();
        menu.Click(form.Img_Ovu);

        // The whole disk goes, as when a medium is unmounted: what the menu's folder held, even
        // its parent, is no longer reachable from it.
        const QString root = disk.Root();
        QVERIFY(QDir(root).removeRecursively());
        menu.Click(form.Img_RunProgram);
        QCOMPARE(menu.Error_Boxes().Texts(), QStringList{"Cannot start program ../ovu/ovu.exe."});
        QVERIFY(!menu.Form().Minimised());

        QVERIFY(QDir().mkpath(root + "/menu"));
        disk.Write_Program("ovu", recording_program);
        qputenv("QUORVANE_TEST_RECORD", QFile::encodeName(record));
        menu.Click(form.Img_RunProgram);
        qunsetenv("QUORVANE_TEST_RECORD");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(file.readAll()).trimmed(), disk.Folder("ovu"));
        QTRY_VERIFY(menu.Form().Minimised());
        QCOMPARE(menu.Error_Boxes().Texts().size(), 1);
    }

    void Program_That_Cannot_Start_Is_Reported_data() {
        QTest::addColumn<QByteArray>("program");  // empty: no file at all
        QTest::addColumn<bool>("executable");
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("not executable") << recording_program << false;
    }

    void Program_That_Cannot_Start_Is_Reported() {
        QFETCH(QByteArray, program);
        QFETCH(bool, executable);
        Temporary_Disk disk;
        if (!program.isEmpty()) {
            disk.Write_Program("ovu", program);
            const QString path = disk.Folder("ovu") + "/ovu.exe";
            if (!executable) {
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            }
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_Programs_At_Once();
        menu.Click(form.Img_Ovu);

        menu.Click(form.Img_RunProgram);
        const auto& boxes = menu.Error_Boxes().Seen();
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(boxes[0].text, QString("Cannot start program ../ovu/ovu.exe."));
        QCOMPARE(boxes[0].caption, QString("Quorvane v. 3"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(boxes[0].owner, static_cast<const QWidget*>(&menu.Widget()));

        // The menu stays, and the held button comes back up.
        QVERIFY(!menu.Form().Minimised());
        QVERIFY(form.Img_RunProgram.Visible());
        QVERIFY(Same_Picture(form.Img_RunProgram.Current_Picture(),
                             toolkit::Picture::From_Resource("BMP_RUNPROGRAM")));
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Program_Launch_Test)
#include "program_launch_test.moc"
