// The real window as Qt's accessibility presents it to a screen reader's bridge: the image
// controls as push buttons and graphics under their words, a press that runs from the event loop
// as a click, nothing for hidden buttons, and a text read from its top. What the bridge makes of
// it, events included, is tested through AT-SPI itself (tests/e2e/screen_reader_test.py).
#include <QAccessible>
#include <QtTest>

#include "picture.h"
#include "shown_menu.h"
#include "temporary_disk.h"

namespace {

QAccessibleInterface* Child_Named(QAccessibleInterface& window, const QString& name,
                                  QAccessible::Role role) {
    for (int i = 0; i < window.childCount(); ++i) {
        QAccessibleInterface* child = window.child(i);
        if (child->text(QAccessible::Name) == name && child->role() == role) {
            return child;
        }
    }
    return nullptr;
}

void Press(QAccessibleInterface& control) {
    control.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

class Accessibility_Test : public QObject {
    Q_OBJECT

public:
    explicit Accessibility_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void The_Window_Holds_Its_Images_As_Buttons_And_Graphics() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        QAccessibleInterface& window = *QAccessible::queryAccessibleInterface(&menu.Widget());
        QCOMPARE(window.role(), QAccessible::Window);
        QCOMPARE(window.text(QAccessible::Name), QString("Quorvane vol. 3"));

        QAccessibleInterface* programy = Child_Named(window, "Programy", QAccessible::Button);
        QVERIFY(programy != nullptr);
        QCOMPARE(programy->parent(), &window);
        QCOMPARE(window.indexOfChild(programy), 0);
        QCOMPARE(programy->rect(),
                 QRect(menu.Widget().mapToGlobal(QPoint(24, 16)), QSize(139, 50)));
        QVERIFY(!programy->state().invisible);
        QCOMPARE(programy->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});

        QAccessibleInterface* lumbo = Child_Named(window, "Lumbo", QAccessible::Button);
        QVERIFY(lumbo != nullptr);
        QVERIFY(lumbo->state().invisible && lumbo->state().offscreen);
        QVERIFY(Child_Named(window, "Zwiń", QAccessible::Button) != nullptr);

        QAccessibleInterface* about = Child_Named(window, "Od autora", QAccessible::Graphic);
        QVERIFY(about != nullptr);
        QVERIFY(about->text(QAccessible::Description).startsWith("Quorvane vol. 3\nAutor:"));
        QVERIFY(about->actionInterface() == nullptr);
        // The title lies over nothing else: a point in it finds it.
        const QPoint in_title = menu.Widget().mapToGlobal(QPoint(400, 80));
        QCOMPARE(window.childAt(in_title.x(), in_title.y())->text(QAccessible::Name),
                 QString("Quorvane vol. 3"));
    }

    void A_Press_Is_A_Click_Run_From_The_Event_Loop() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        QAccessibleInterface& window = *QAccessible::queryAccessibleInterface(&menu.Widget());

        Press(*Child_Named(window, "Lumbo", QAccessible::Button));
        Press(*Child_Named(window, "Programy", QAccessible::Button));
        QVERIFY(!form.Timer.Enabled());  // the reader's call has returned first
        QTRY_VERIFY(form.Timer.Enabled());
        QVERIFY(Same_Picture(form.Img_Programy.Current_Picture(),
                             toolkit::Picture::From_Resource("BMP_PROGRAMY")));
        QCOMPARE(form.Catalogue().Selected_Program(), 0);  // the hidden Lumbo chose nothing
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    // A reader reads a text from its caret, a run of one look at a time: after a fill the caret
    // is where the view starts, and the run given for a character holds it, the last of a line's
    // too.
    void The_Text_Reads_From_Its_Top_Run_By_Run() {
        Temporary_Disk disk;
        disk.Write_Description(1,
                               "HISTORIA DYSKU\r\n\r\nMi\xB3"
                               "ej zabawy!\r\n");
        Shown_Menu menu(application_);
        menu.Open_At_Once(menu.Form().Img_Historia);
        QAccessibleTextInterface& text =
            *QAccessible::queryAccessibleInterface(&menu.Memo_View())->textInterface();
        QCOMPARE(text.characterCount(), 30);
        QCOMPARE(text.cursorPosition(), 0);
        for (int offset = 0; offset < text.characterCount(); ++offset) {
            int start = -1;
            int end = -1;
            text.attributes(offset, &start, &end);
            QVERIFY2(
                start <= offset && offset < end,
                qPrintable(QString("offset %1 in the run %2-%3").arg(offset).arg(start).arg(end)));
        }
    }

    // A reader hears every move of the caret, and takes a focused view whose caret moved for its
    // place without a word: a text going out and the next coming in leave the caret where it
    // was, so that the view taking the focus as it opens is told.
    void A_Text_Replaced_Moves_No_Caret() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_At_Once(form.Img_Historia);
        menu.Open_At_Once(form.Img_StrzalkaUp);
        QPlainTextEdit& view = menu.Memo_View();
        QSignalSpy moves(&view, &QPlainTextEdit::cursorPositionChanged);

        menu.Open_At_Once(form.Img_Historia);
        QVERIFY(view.isVisible());
        QVERIFY(view.document()->characterCount() > 1);
        QCOMPARE(moves.count(), 0);
        QCOMPARE(view.textCursor().position(), 0);
        QVERIFY(!view.textCursor().hasSelection());
    }

    // A reader on a program's button hears what choosing it brought into the view, which it
    // would not read unasked: the chosen button alone is described, by the text's first line,
    // until its section closes. That readers are told of each change is seen through AT-SPI.
    void The_Chosen_Program_Is_Described_By_Its_First_Line() {
        Temporary_Disk disk;
        disk.Write_Description(3,
                               "OVU \x96 przegl\xB9"
                               "darka\r\nDrugi wiersz\r\n");
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_At_Once(form.Img_Programy);
        QAccessibleInterface& window = *QAccessible::queryAccessibleInterface(&menu.Widget());
        QAccessibleInterface& ovu = *Child_Named(window, "OVU v.2", QAccessible::Button);
        QAccessibleInterface& lumbo = *Child_Named(window, "Lumbo", QAccessible::Button);

        Press(lumbo);
        QTRY_COMPARE(form.Catalogue().Selected_Program(), 1);
        QCOMPARE(lumbo.text(QAccessible::Description), QString("Text of qvn5.dll"));
        Press(ovu);
        QTRY_COMPARE(form.Catalogue().Selected_Program(), 2);
        QCOMPARE(ovu.text(QAccessible::Description), QString("OVU \u2013 przegl\u0105darka"));
        QCOMPARE(lumbo.text(QAccessible::Description), QString());
        menu.Open_At_Once(form.Img_StrzalkaUp);
        QCOMPARE(ovu.text(QAccessible::Description), QString());
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Accessibility_Test)
#include "accessibility_test.moc"
