// The real window driven by real Qt key events: Tab through the buttons, Space and Enter pressing
// them as a click does with the pressed picture while the key is down, Escape closing the section,
// the focus handed to a section's content and back, the focus mark drawn only after a key, and
// the focused button as screen readers find it.
#include <QAccessible>
#include <QImage>
#include <QtTest>

#include "picture.h"
#include "shown_menu.h"
#include "temporary_disk.h"

using quorvane::Section;

namespace {

bool Shows(const toolkit::Image& image, const char* resource) {
    return Same_Picture(image.Current_Picture(), toolkit::Picture::From_Resource(resource));
}

// What a screen reader finds focused in the window: the name of the focused child and whether it
// says it is focused.
QString Focused_For_Readers(QWidget& widget) {
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&widget)->focusChild();
    if (focused == nullptr) {
        return "nothing";
    }
    return focused->text(QAccessible::Name) + (focused->state().focused ? "" : " (not focused)");
}

}  // namespace

class Keyboard_Test : public QObject {
    Q_OBJECT

public:
    explicit Keyboard_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Keys_Open_Choose_And_Close_As_Clicks_Do() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        QWidget& widget = menu.Widget();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        QTest::keyClick(&widget, Qt::Key_Tab);
        QCOMPARE(form.Focused_Image(), &form.Img_Historia);
        QCOMPARE(Focused_For_Readers(widget), QString("Historia"));
        QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form.Focused_Image(), &form.Img_Programy);

        QTest::keyPress(&widget, Qt::Key_Space);
        QVERIFY(Shows(form.Img_Programy, "BMP_PROGRAMY_WCISK"));
        QVERIFY(form.Timer.Enabled());
        QTest::keyRelease(&widget, Qt::Key_Space);
        QVERIFY(Shows(form.Img_Programy, "BMP_PROGRAMY"));
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(form.Focused_Image(), &form.Img_Lumbo);
        QCOMPARE(Focused_For_Readers(widget), QString("Lumbo"));

        // Ketrix is chosen on its press, Lumbo on its click, as by the mouse.
        QTest::keyClick(&widget, Qt::Key_Tab);
        QTest::keyPress(&widget, Qt::Key_Return);
        QVERIFY(Shows(form.Img_Ketrix, "BMP_KETRIX_WCISK"));
        QCOMPARE(form.Catalogue().Selected_Program(), 4);
        QTest::keyRelease(&widget, Qt::Key_Return);
        QVERIFY(Shows(form.Img_Ketrix, "BMP_KETRIX"));
        QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyPress(&widget, Qt::Key_Enter);
        QVERIFY(Shows(form.Img_Lumbo, "BMP_LUMBO_WCISK"));
        QCOMPARE(form.Catalogue().Selected_Program(), 4);
        QTest::keyRelease(&widget, Qt::Key_Enter);
        QCOMPARE(form.Catalogue().Selected_Program(), 1);

        QTest::keyPress(&widget, Qt::Key_Escape);
        QVERIFY(Shows(form.Img_StrzalkaUp, "BMP_STRZALKAUP_WCISK"));
        QTest::keyRelease(&widget, Qt::Key_Escape);
        QVERIFY(form.Timer.Enabled());
        QCOMPARE(form.Controller().State().Mode, Section::Closing);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(form.Focused_Image(), &form.Img_Programy);
        QVERIFY(widget.hasFocus());
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    void The_Text_View_Takes_The_Focus_And_Gives_It_Back() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        QWidget& widget = menu.Widget();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));

        menu.Open_At_Once(form.Img_Historia);
        QPlainTextEdit& view = menu.Memo_View();
        QVERIFY(view.hasFocus());
        QCOMPARE(view.cursorWidth(), 0);  // no caret for a mouse user
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.cursorWidth(), 1);
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(form.Focused_Image(), &form.Img_StrzalkaUp);
        QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(view.hasFocus());

        QTest::keyClick(&view, Qt::Key_Escape);
        QCOMPARE(form.Controller().State().Mode, Section::Closing);
        for (int tick = 0; form.Timer.Enabled() && tick < 100; ++tick) {
            form.Deliver(form.Timer.On_Tick);
        }
        QCOMPARE(form.Focused_Image(), &form.Img_Historia);
        QVERIFY(widget.hasFocus());
    }

    void The_Focus_Mark_Shows_Only_After_A_Key() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        QWidget& widget = menu.Widget();
        Tform_main& form = menu.Form();
        const QRect programy(24, 16, 139, 50);
        const QImage before = widget.grab(programy).toImage();
        menu.Click(form.Img_Historia);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(widget.grab(programy).toImage(), before);

        QTest::keyClick(&widget, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(form.Focused_Image(), &form.Img_Historia);
        QTest::keyClick(&widget, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form.Focused_Image(), &form.Img_Programy);
        const QImage marked = widget.grab(programy).toImage();
        QVERIFY(marked != before);
        // A dotted frame just inside the button, the label untouched.
        int dots = 0;
        for (int x = 0; x < marked.width(); ++x) {
            dots += marked.pixelColor(x, 1) == QColor(Qt::black) ? 1 : 0;
        }
        QVERIFY2(dots > marked.width() / 4, qPrintable(QString("%1 dots").arg(dots)));
        QCOMPARE(marked.copy(3, 3, 133, 44), before.copy(3, 3, 133, 44));
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Keyboard_Test)
#include "keyboard_test.moc"
