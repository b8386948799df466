// Description files no disk should hold, each in a disk of its own: what cannot be read is
// reported, what can be read is shown exactly as it is, and the menu keeps working either way.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QtTest>
#include <string_view>

#include "cp1250.h"
#include "disk_setup.h"
#include "menu_checks.h"
#include "temporary_disk.h"

namespace {

// Ovu's description: program 2, whose button chooses it on any press.
constexpr int file_number = 3;
constexpr int program = 2;

QString Path(Temporary_Disk& disk, int number) {
    return disk.Folder("menu") + "/qvn" + QString::number(number) + ".dll";
}

void Remove_File(Temporary_Disk& disk, int number) { disk.Remove_Description(number); }

void Replace_By_Folder(Temporary_Disk& disk, int number) {
    disk.Remove_Description(number);
    QVERIFY(QDir().mkdir(Path(disk, number)));
}

void Replace_By_Link_Loop(Temporary_Disk& disk, int number) {
    disk.Remove_Description(number);
    // Opening a link that points at itself fails for every user, root included.
    QVERIFY(::symlink(qPrintable(Path(disk, number)), qPrintable(Path(disk, number))) == 0);
}

void Replace_By_Named_Pipe(Temporary_Disk& disk, int number) {
    disk.Remove_Description(number);
    // Nothing ever writes to it: reading it to its end would wait forever.
    QVERIFY(::mkfifo(qPrintable(Path(disk, number)), 0600) == 0);
}

void Make_Unreadable(Temporary_Disk& disk, int number) {
    disk.Write_Description(number, "secret\r\n");
    QVERIFY(QFile::setPermissions(Path(disk, number), QFileDevice::Permissions()));
}

// Lines of every byte value but the breaks and NUL, so they come back line for line.
QByteArrayList Binary_Lines() {
    QRandomGenerator random(1250);
    QByteArrayList lines;
    for (int n = 0; n < 16; ++n) {
        QByteArray line;
        while (line.size() < 64) {
            const char byte = static_cast<char>(random.bounded(1, 256));
            if (byte != '\r' && byte != '\n') {
                line += byte;
            }
        }
        lines << line;
    }
    return lines;
}

constexpr qint64 big_size = qint64{256} << 20;

// The hole after the text reads back as NUL bytes, which end the text: only the first line shows,
// yet the whole file is read. Sparse, so it is written at once and takes no disk space.
void Write_Big_File(Temporary_Disk& disk, int number) {
    QFile file(Path(disk, number));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("Big file\r\n") == 10);
    QVERIFY(file.resize(big_size - 12));
    QVERIFY(file.seek(big_size - 12));
    QVERIFY(file.write("never shown\n") == 12);
}

// A terabyte in a few KiB of the medium: far more than the menu can hold, so it is not read.
void Claim_A_Terabyte(Temporary_Disk& disk, int number) {
    QFile file(Path(disk, number));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("Huge file\r\n") == 11);
    QVERIFY(file.resize(qint64{1} << 40));
}

// The damage done to Ovu's file.
Disk_Setup On_Ovu(void (*damage)(Temporary_Disk&, int)) {
    return [damage](Temporary_Disk& disk) { damage(disk, file_number); };
}

Disk_Setup Write(const QByteArray& bytes) {
    return [bytes](Temporary_Disk& disk) { disk.Write_Description(file_number, bytes); };
}

QStringList Cannot_Open() { return {QString("Cannot open file qvn%1.dll.").arg(file_number)}; }

QStringList Converted(const QByteArrayList& lines) {
    QStringList converted;
    for (const QByteArray& line : lines) {
        const std::u16string text =
            quorvane::Cp1250_To_Utf16(std::string_view(line.constData(), line.size()));
        converted << QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }
    return converted;
}

// The view's lines as it holds them; its plain text export would turn no-break spaces into spaces.
QStringList Shown_Lines(const QPlainTextEdit& view) {
    QStringList lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();  // the break after the last line
    }
    return lines;
}

// The toolkit's own account of the memo's lines.
QStringList Read_Back(const toolkit::Memo& memo) {
    QStringList lines;
    for (const std::u16string& line : memo.Lines()) {
        lines << QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
    }
    return lines;
}

}  // namespace

class Bad_Description_Test : public QObject {
    Q_OBJECT

public:
    explicit Bad_Description_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Bad_File_Is_Reported_Or_Shown_As_It_Is_data() {
        QTest::addColumn<Disk_Setup>("setup");
        QTest::addColumn<bool>("root_reads_it");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::newRow("missing") << On_Ovu(Remove_File) << false << Cannot_Open()
                                 << QByteArrayList{};
        QTest::newRow("empty") << Write("") << false << QStringList{} << QByteArrayList{};
        QTest::newRow("a folder") << On_Ovu(Replace_By_Folder) << false << Cannot_Open()
                                  << QByteArrayList{};
        QTest::newRow("no read permission")
            << On_Ovu(Make_Unreadable) << true << Cannot_Open() << QByteArrayList{};
        QTest::newRow("link to itself")
            << On_Ovu(Replace_By_Link_Loop) << false << Cannot_Open() << QByteArrayList{};
        QTest::newRow("named pipe")
            << On_Ovu(Replace_By_Named_Pipe) << false << Cannot_Open() << QByteArrayList{};
        QTest::newRow("binary") << Write(Binary_Lines().join("\r\n")) << false << QStringList{}
                                << Binary_Lines();
        QTest::newRow("256 MiB") << On_Ovu(Write_Big_File) << false << QStringList{}
                                 << QByteArrayList{"Big file"};
        QTest::newRow("1 TiB") << On_Ovu(Claim_A_Terabyte) << false << Cannot_Open()
                               << QByteArrayList{};
        QTest::newRow("NUL first") << Write(QByteArray("\0hidden\r\ntext\r\n", 15)) << false
                                   << QStringList{} << QByteArrayList{};
        QTest::newRow("markup") << Write("<b>x</b>&amp;\r\n<br>") << false << QStringList{}
                                << QByteArrayList{"<b>x</b>&amp;", "<br>"};
    }

    void Bad_File_Is_Reported_Or_Shown_As_It_Is() {
        QFETCH(Disk_Setup, setup);
        QFETCH(bool, root_reads_it);
        QFETCH(QStringList, reported);
        QFETCH(QByteArrayList, lines);
        if (root_reads_it && ::geteuid() == 0) {
            QSKIP(
                "root reads a file whatever its permissions; the link row covers a file no one "
                "can open");
        }
        Temporary_Disk disk;
        setup(disk);
        if (QTest::currentTestFailed()) {
            return;
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();

        QCOMPARE(menu.Error_Boxes().Texts(), reported);
        quorvane::Description_Text expected;
        for (const QByteArray& line : lines) {
            expected.push_back(std::string_view(line.constData(), line.size()));
        }
        QVERIFY(form.Catalogue().Program_Text(program) == expected);
        // Whatever the file did, the set-up went on: the file read after it, and the pictures.
        QVERIFY(
            form.Catalogue().Program_Text(4) ==
            quorvane::Description_Text{Temporary_Disk::Default_Text(6).chopped(2).toStdString()});
        QVERIFY(!form.Img_Programy.Current_Picture().Empty());

        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());
        QVERIFY(form.Memo.Visible());
        QCOMPARE(Shown_Lines(menu.Memo_View()), Converted(lines));
        QCOMPARE(Read_Back(form.Memo), Converted(lines));
        QVERIFY(form.Img_RunProgram.Visible());
        const std::string closed = Close_Section(menu);
        QVERIFY2(closed.empty(), closed.c_str());
        QCOMPARE(menu.Error_Boxes().Texts(), reported);
    }

    // Five files damaged in five ways, and Lumbo's intact: one box says what failed, a line for
    // each file in the order they are read, and the file that can be read is shown.
    void A_Damaged_Disk_Gives_One_Box() {
        Temporary_Disk disk;
        Remove_File(disk, 1);
        Replace_By_Folder(disk, 2);
        Replace_By_Link_Loop(disk, 3);
        Replace_By_Named_Pipe(disk, 4);
        Claim_A_Terabyte(disk, 6);
        if (QTest::currentTestFailed()) {
            return;
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();

        QCOMPARE(menu.Error_Boxes().Texts(),
                 QStringList{"Cannot open file qvn1.dll.\nCannot open file qvn2.dll.\n"
                             "Cannot open file qvn3.dll.\nCannot open file qvn4.dll.\n"
                             "Cannot open file qvn6.dll."});
        QVERIFY(!form.Img_Programy.Current_Picture().Empty());
        const std::string selected = Select_Program(menu, form.Img_Lumbo);
        QVERIFY2(selected.empty(), selected.c_str());
        QCOMPARE(Read_Back(form.Memo), QStringList{"Text of qvn5.dll"});
        QCOMPARE(menu.Error_Boxes().Seen().size(), std::size_t{1});
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Bad_Description_Test)
#include "bad_description_test.moc"
