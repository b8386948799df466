// Programs that cannot start, Windows programs that wine cannot run or gives up, and a disk whose
// folder names are shell commands: the menu reports what failed, stays on screen or comes back to
// it, and starts programs directly, never through a shell.
#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <optional>

#include "demo_program.h"
#include "disk_setup.h"
#include "menu_checks.h"
#include "saved_variable.h"
#include "temporary_disk.h"
#include "windows_program_bytes.h"

namespace {

// Files named like this would appear if any part of a folder name ran as a command.
QStringList Injected_Files(const QString& root) {
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (it.next().endsWith("/pwned")) {
            found << it.filePath();
        }
    }
    return found;
}

QByteArray Pe_Program(std::uint16_t machine) {
    const std::string bytes = toolkit_test::Pe_Program(machine);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A stand-in for wine, first on PATH while it lives, with the libraries of an installation that
// runs 64-bit programs only beside it; it notes that it ran, then does as it is told.
class Stand_In_Wine {
public:
    explicit Stand_In_Wine(const QByteArray& body) {
        const QString bin = dir_.path() + "/bin";
        const QString libraries = dir_.path() + "/lib/wine/x86_64-windows";
        QFile wine(bin + "/wine");
        QFile ntdll(libraries + "/ntdll.dll");
        if (!QDir().mkpath(bin) || !QDir().mkpath(libraries) || !wine.open(QIODevice::WriteOnly) ||
            !ntdll.open(QIODevice::WriteOnly)) {
            qFatal("Cannot make a stand-in wine");
        }
        wine.write("#!/bin/sh\ntouch '" + QFile::encodeName(Record()) + "'\n" + body + "\n");
        wine.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ntdll.write("MZ");
        path_.emplace("PATH", (QFile::encodeName(bin) + ':' + qgetenv("PATH")).constData());
    }
    Stand_In_Wine(const Stand_In_Wine&) = delete;
    Stand_In_Wine& operator=(const Stand_In_Wine&) = delete;

    bool Ran() const { return QFile::exists(Record()); }

private:
    QString Record() const { return dir_.path() + "/ran"; }

    QTemporaryDir dir_;
    std::optional<toolkit_test::Saved_Variable> path_;
};

// A disk made below the folder, through the environment's folder for temporary files.
std::unique_ptr<Temporary_Disk> Disk_Below(const QString& folder) {
    const toolkit_test::Saved_Variable temp("TMPDIR", QFile::encodeName(folder).constData());
    return std::make_unique<Temporary_Disk>();
}

}  // namespace

class Launch_Error_Test : public QObject {
    Q_OBJECT

public:
    explicit Launch_Error_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Program_That_Cannot_Start_Is_Reported_data() {
        QTest::addColumn<Disk_Setup>("setup");
        QTest::newRow("missing program")
            << Disk_Setup([](Temporary_Disk& disk) { QVERIFY(QDir(disk.Root()).mkdir("ovu")); });
        QTest::newRow("missing program folder") << Disk_Setup([](Temporary_Disk&) {});
        // Only a file is started; opening a pipe to look at it would wait for a writer.
        QTest::newRow("a folder named like the program") << Disk_Setup(
            [](Temporary_Disk& disk) { QVERIFY(QDir(disk.Root()).mkpath("ovu/ovu.exe")); });
        QTest::newRow("a named pipe named like the program")
            << Disk_Setup([](Temporary_Disk& disk) {
                   QVERIFY(QDir(disk.Root()).mkdir("ovu"));
                   QVERIFY(::mkfifo(qPrintable(disk.Folder("ovu") + "/ovu.exe"), 0700) == 0);
               });
        // Even for root, a file without any execute bit cannot be run.
        QTest::newRow("no execute permission") << Disk_Setup([](Temporary_Disk& disk) {
            disk.Write_Program("ovu", Demo_Program());
            QVERIFY(QFile::setPermissions(
                disk.Folder("ovu") + "/ovu.exe",
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        });
    }

    void Program_That_Cannot_Start_Is_Reported() {
        QFETCH(Disk_Setup, setup);
        Temporary_Disk disk;
        setup(disk);
        if (QTest::currentTestFailed()) {
            return;
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());

        menu.Click(form.Img_RunProgram);
        QCOMPARE(menu.Error_Boxes().Texts(), QStringList{"Cannot start program ../ovu/ovu.exe."});
        QVERIFY(menu.Widget().isVisible());
        QVERIFY(!form.Minimised());
        const std::string broken = Menu_Violation(menu);
        QVERIFY2(broken.empty(), broken.c_str());
        // A second try fails the same way, and the section still closes.
        menu.Click(form.Img_RunProgram);
        QCOMPARE(menu.Error_Boxes().Texts().size(), 2);
        const std::string closed = Close_Section(menu);
        QVERIFY2(closed.empty(), closed.c_str());
    }

    void Windows_Program_That_Wine_Cannot_Run_Is_Reported_data() {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("wine");
        QTest::addColumn<bool>("handed_over");
        QTest::addColumn<QString>("message");
        QTest::newRow("the two bytes MZ")
            << QByteArray("MZ") << QByteArray() << false
            << "Cannot start program ../ovu/ovu.exe: it is no Windows program that wine can load.";
        QTest::newRow("32-bit on a 64-bit wine")
            << Pe_Program(toolkit_test::Machine_I386) << QByteArray() << false
            << "Cannot start program ../ovu/ovu.exe: it needs wine's 32-bit part, which the "
               "installed wine lacks (on Debian, the package wine32:i386).";
        // As wine says it when it cannot take a program after all, here after making a prefix.
        QTest::newRow("wine gives up")
            << Pe_Program(toolkit_test::Machine_Amd64)
            << QByteArray(
                   "sleep 4; echo \"wine: could not load L\\\"$1\\\": c0000135\" >&2; exit 53")
            << true << "Cannot start program ../ovu/ovu.exe.";
    }

    // Once wine has the program, its giving it up brings the minimised menu back.
    void Windows_Program_That_Wine_Cannot_Run_Is_Reported() {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, wine);
        QFETCH(bool, handed_over);
        QFETCH(QString, message);
        const Stand_In_Wine stand_in(wine);
        Temporary_Disk disk;
        disk.Write_Program("ovu", program);

        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());
        menu.Click(form.Img_RunProgram);
        QTRY_COMPARE_WITH_TIMEOUT(menu.Error_Boxes().Texts(), QStringList{message}, 20000);
        QCOMPARE(stand_in.Ran(), handed_over);
        QVERIFY(menu.Widget().isVisible());
        QVERIFY(!form.Minimised());
        const std::string broken = Menu_Violation(menu);
        QVERIFY2(broken.empty(), broken.c_str());
    }

    // Wine cannot name a folder whose path holds these, yet the program is started.
    void Windows_Program_Below_A_Folder_Wine_Cannot_Name_Starts() {
        const Stand_In_Wine stand_in("exit 0");
        QTemporaryDir base;
        const QString odd_folder = base.path() + "/disk \"1\" <a|b>?";
        QVERIFY(QDir().mkpath(odd_folder));
        const std::unique_ptr<Temporary_Disk> disk = Disk_Below(odd_folder);
        disk->Write_Program("ovu", Pe_Program(toolkit_test::Machine_Amd64));

        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());
        {
            // The link wine is given goes into a folder the test removes.
            const toolkit_test::Saved_Variable temp("TMPDIR",
                                                    QFile::encodeName(base.path()).constData());
            const toolkit_test::Saved_Variable runtime("XDG_RUNTIME_DIR", nullptr);
            menu.Click(form.Img_RunProgram);
        }
        QVERIFY(disk->Root().startsWith(odd_folder));
        QTRY_VERIFY_WITH_TIMEOUT(stand_in.Ran(), 10000);
        QVERIFY(menu.Form().Minimised());
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    void Shell_Characters_In_Folder_Names_Run_Nothing() {
        const QString test_folder = QDir::currentPath();
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString odd_folder =
            base.path() + "/disk;touch pwned;$(touch pwned)`touch pwned`|touch pwned&";
        QVERIFY(QDir().mkpath(odd_folder));
        const std::unique_ptr<Temporary_Disk> disk = Disk_Below(odd_folder);
        QVERIFY(disk->Root().startsWith(odd_folder));
        disk->Write_Program("ovu", Demo_Program());
        const QString record = base.path() + "/started";

        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());
        {
            // The program has its environment once started.
            const toolkit_test::Saved_Variable recorded("QUORVANE_DEMO_RECORD",
                                                        QFile::encodeName(record).constData());
            const toolkit_test::Saved_Variable exit_code("QUORVANE_DEMO_EXIT", "1");
            menu.Click(form.Img_RunProgram);
        }

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QFile started(record);
        QVERIFY(started.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(started.readAll()), "Ovu\t" + disk->Folder("ovu") + "\n");
        QTRY_VERIFY(menu.Form().Minimised());
        QVERIFY(menu.Error_Boxes().Seen().empty());
        QCOMPARE(Injected_Files(base.path()), QStringList{});
        QVERIFY(!QFile::exists(test_folder + "/pwned"));
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Launch_Error_Test)
#include "launch_error_test.moc"
