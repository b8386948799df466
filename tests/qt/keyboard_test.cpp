// The real window driven by real Qt key events: Tab through the buttons, Space and Enter pressing
// them as a click does with the pressed picture while the key is down, Escape closing the section,
// the focus handed to a section's content and back, a click's press moving the focus, the focus
// mark drawn only after a key, and the focused button as screen readers find it.
#include <QAccessible>
#include <QImage>
#include <QtTest>
#include <optional>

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
    // Each test has the menu on a disk of its own, its window active so that keys reach it.
    void init() {
        disk_.emplace();
        menu_.emplace(application_);
        menu_->Widget().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu_->Widget()));
    }
    void cleanup() {
        menu_.reset();
        disk_.reset();
    }

    void Keys_Open_Choose_And_Close_As_Clicks_Do() {
        Tform_main& form = menu_->Form();
        QWidget& widget = menu_->Widget();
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
        QVERIFY(menu_->Error_Boxes().Seen().empty());
    }

    void The_Text_View_Takes_The_Focus_And_Gives_It_Back() {
        Tform_main& form = menu_->Form();
        QWidget& widget = menu_->Widget();

        menu_->Open_At_Once(form.Img_Historia);
        QPlainTextEdit& view = menu_->Memo_View();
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

    // As the platforms' push buttons take the focus on a click, so that Tab goes on from there.
    void A_Click_Moves_The_Focus_And_Tab_Goes_On_From_It() {
        Tform_main& form = menu_->Form();
        QWidget& widget = menu_->Widget();
        // A person's click, held a little; released over another control, it clicks nothing
        // (the up arrow's close comes on its click).
        const auto click = [&](const toolkit::Image& pressed, const toolkit::Image& released_over) {
            menu_->Press(pressed);
            QTest::qWait(120);
            menu_->Release(released_over);
        };
        menu_->Open_Programs_At_Once();
        const struct {
            const toolkit::Image& pressed;
            const toolkit::Image& released_over;
            const toolkit::Image& after_tab;
        } cases[] = {
            {form.Img_Tovel, form.Img_Tovel, form.Img_Brelo},
            {form.Img_StrzalkaUp, form.Img_Lumbo, form.Img_Programy},
            {form.Img_Historia, form.Img_Historia, form.Img_Oautorze},
        };
        for (const auto& c : cases) {
            click(c.pressed, c.released_over);
            QCOMPARE(form.Focused_Image(), &c.pressed);
            QCOMPARE(Focused_For_Readers(widget),
                     QString::fromStdString(c.pressed.Accessible_Name()));
            QTest::keyClick(&widget, Qt::Key_Tab);
            QCOMPARE(form.Focused_Image(), &c.after_tab);
        }
        QCOMPARE(form.Controller().State().Mode, Section::Closing);
        QVERIFY(menu_->Error_Boxes().Seen().empty());
    }

    void The_Focus_Mark_Shows_Only_After_A_Key() {
        Tform_main& form = menu_->Form();
        QWidget& widget = menu_->Widget();
        const QRect programy(24, 16, 139, 50);
        const toolkit::Rect& at = form.Img_Historia.Bounds();
        const QRect historia(at.left, at.top, at.width, at.height);
        const QImage before = widget.grab(programy).toImage();
        const QImage historia_before = widget.grab(historia).toImage();
        menu_->Click(form.Img_Historia);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(widget.grab(programy).toImage(), before);
        QCOMPARE(widget.grab(historia).toImage(), historia_before);  // the clicked, focused one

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
    std::optional<Temporary_Disk> disk_;
    std::optional<Shown_Menu> menu_;
};

QUORVANE_QT_TEST_MAIN(Keyboard_Test)
#include "keyboard_test.moc"
