// The description files as the window meets them: files that cannot be read, and texts that
// would mislead a view that reads markup or wraps lines.
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "cp1250.h"
#include "form_main_controls.h"
#include "memo.h"
#include "picture.h"
#include "program_table.h"
#include "shown_menu.h"
#include "temporary_disk.h"

namespace {

using File_Numbers = QList<int>;

}  // namespace

class Description_Files_Test : public QObject {
    Q_OBJECT

public:
    explicit Description_Files_Test(toolkit::Application& application)
        : application_(application) {}

private slots:
    void Unreadable_Files_Are_Reported_And_The_Set_Up_Goes_On_data() {
        QTest::addColumn<File_Numbers>("missing");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("one") << File_Numbers{4} << QStringList{"Cannot open file qvn4.dll."};
        QTest::newRow("first and last")
            << File_Numbers{1, 6}
            << QStringList{"Cannot open file qvn1.dll.\nCannot open file qvn6.dll."};
    }

    void Unreadable_Files_Are_Reported_And_The_Set_Up_Goes_On() {
        QFETCH(File_Numbers, missing);
        QFETCH(QStringList, reported);
        Temporary_Disk disk;
        for (const int n : missing) {
            disk.Remove_Description(n);
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();

        QCOMPARE(menu.Error_Boxes().Texts(), reported);
        for (const Seen_Error_Box& box : menu.Error_Boxes().Seen()) {
            QCOMPARE(box.caption, QString("Quorvane v. 3"));
            QCOMPARE(box.icon, QMessageBox::Critical);
            // Before the menu is first shown, its boxes are its own already.
            QCOMPARE(box.owner, static_cast<const QWidget*>(&menu.Widget()));
        }
        for (int n = 1; n <= 6; ++n) {
            const std::string file = "qvn" + std::to_string(n) + ".dll";
            const quorvane::Description_Text& text = form.Catalogue().Text_Of_File(file);
            const quorvane::Description_Text expected =
                missing.contains(n) ? quorvane::Description_Text{}
                                    : quorvane::Description_Text{"Text of " + file};
            QVERIFY2(text == expected, file.c_str());
        }
        for (const ui::Control_Row& row : ui::controls) {
            if (!row.button.empty()) {
                QVERIFY2(Same_Picture(form.Find_Image(row.name).Current_Picture(),
                                      toolkit::Picture::From_Resource(row.button)),
                         row.name.data());
            }
        }
        QCOMPARE(menu.Outer_Height(), 200);
    }

    // Descriptions are plain text: a tag stays as typed and a long line stays one line.
    void Memo_Shows_Text_Literally_And_Unwrapped() {
        // Words, so that a view wrapping at word boundaries would break it too.
        const QByteArray long_line = QByteArray("a long line ").repeated(60);
        Temporary_Disk disk;
        disk.Write_Description(3, "<b>bold</b> &amp; <i>\r\n" + long_line + "\r\n");
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();
        menu.Click(menu.Form().Img_Ovu);

        QPlainTextEdit& view = menu.Memo_View();
        QCOMPARE(view.toPlainText(), "<b>bold</b> &amp; <i>\n" + QString(long_line) + "\n");
        QCOMPARE(view.lineWrapMode(), QPlainTextEdit::NoWrap);
        const QTextBlock long_block = view.document()->findBlockByNumber(1);
        QCOMPARE(long_block.text().size(), long_line.size());
        QCOMPARE(long_block.layout()->lineCount(), 1);
    }

    // The memo's longest line is shown whole and exactly; one character more makes the file one
    // the menu cannot open, and its program then shows an empty view.
    void Lines_Up_To_The_Longest_Are_Shown_And_Longer_Ones_Reported() {
        // Polish letters in Windows-1250, each byte one character.
        const QByteArray longest = QByteArray("Za\xbf\xf3\xb3\xe6 ")
                                       .repeated(toolkit::Memo::Longest_Line)
                                       .left(toolkit::Memo::Longest_Line);
        Temporary_Disk disk;
        disk.Write_Description(3, "Before\r\n" + longest + "\r\nAfter\r\n");
        disk.Write_Description(4, "Before\r\n" + longest + "x\r\nAfter\r\n");
        Shown_Menu menu(application_);
        QCOMPARE(menu.Error_Boxes().Texts(), QStringList{"Cannot open file qvn4.dll."});
        menu.Open_Programs_At_Once();

        menu.Click(menu.Form().Img_Ovu);
        QPlainTextEdit& view = menu.Memo_View();
        QTRY_COMPARE(view.document()->blockCount(), 4);
        const std::u16string shown =
            quorvane::Cp1250_To_Utf16(std::string_view(longest.data(), longest.size()));
        QCOMPARE(view.toPlainText(), "Before\n" + QString::fromStdU16String(shown) + "\nAfter\n");
        QCOMPARE(view.document()->findBlockByNumber(1).layout()->lineCount(), 1);

        menu.Click(menu.Form().Img_Tovel);
        QCOMPARE(view.toPlainText(), QString());
        QVERIFY(view.isVisible());
    }

    // A long text comes in a part at a time, and the view repaints only where a part goes in:
    // a reader who has scrolled to where the text so far ends sees the next part's lines there.
    void Lines_Coming_In_Where_The_Reader_Is_Are_Painted() {
        QByteArray text;
        for (int line = 0; line < 20'000; ++line) {
            text += "Line " + QByteArray::number(line) + " of a long description\r\n";
        }
        Temporary_Disk disk;
        disk.Write_Description(3, text);
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();
        menu.Click(menu.Form().Img_Ovu);
        QPlainTextEdit& view = menu.Memo_View();
        const int first_part = view.document()->blockCount();
        QVERIFY(first_part > 1 && first_part < 20'001);
        QCoreApplication::processEvents();
        const QImage first_screen = On_Screen(view);
        view.viewport()->repaint();
        QCOMPARE(On_Screen(view), first_screen);

        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        view.viewport()->repaint();
        QTRY_VERIFY(view.document()->blockCount() > first_part);
        QCoreApplication::processEvents();
        const QImage painted = On_Screen(view);
        view.viewport()->repaint();
        QCOMPARE(On_Screen(view), painted);
        QVERIFY(painted != Blank_Like(painted));
    }

private:
    // The view's pixels as the display holds them, not as a fresh paint would make them.
    static QImage On_Screen(QPlainTextEdit& view) {
        QWidget& shown = *view.viewport();
        const QPoint at = shown.mapTo(shown.window(), QPoint(0, 0));
        return shown.screen()
            ->grabWindow(shown.window()->winId(), at.x(), at.y(), shown.width(), shown.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage Blank_Like(const QImage& image) {
        QImage blank(image.size(), image.format());
        blank.fill(Qt::white);
        return blank;
    }

    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Description_Files_Test)
#include "description_files_test.moc"
