// Every button of the real window wired to what it does, driven by real Qt mouse events: the
// sections the menu buttons ask for, the program each program button chooses, the History and
// About panes, the text view and the window itself with its taskbar entry, and the menu left behind
// by a launch.
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>
#include <algorithm>

#include "picture.h"
#include "qt/qt_backend.h"
#include "shown_menu.h"
#include "temporary_disk.h"

using quorvane::Section;

// Makes Section known to Qt's meta-type system, through which the section column of the data table
// stores its values and QFETCH reads them back.
Q_DECLARE_METATYPE(Section)

namespace {

// Compares the picture the control holds now with one loaded afresh by name. A name that is not
// among the resources raises toolkit::Error instead of giving false. Pressed artwork has the
// button's own resource name plus "_WCISK".
bool Shows(const toolkit::Image& image, const QString& resource) {
    return Same_Picture(image.Current_Picture(),
                        toolkit::Picture::From_Resource(resource.toStdString()));
}

// The text the view should give for an untouched description file: whatever white space ends the
// file is cut and exactly one '\n' put back, since the view reports line breaks as '\n' and not as
// CR LF.
QString Text_Of_File(int file_number) {
    return QString::fromLatin1(Temporary_Disk::Default_Text(file_number)).trimmed() + '\n';
}

// A file that cannot be opened reads as empty, so a test can poll for one that another process has
// yet to create.
QByteArray Read_All(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Appends a line to the file the test names each time it is started.
const QByteArray counting_program = "#!/bin/sh\necho started >> \"$QUORVANE_TEST_RECORD\"\n";

}  // namespace

// Each slot ending in _data fills the rows for the slot of the same name without it. The tests
// declare the Temporary_Disk before the menu: the menu reads its description files while it is set
// up, and locals are destroyed in reverse order, so the disk outlives the menu.
class Button_Wiring_Test : public QObject {
    Q_OBJECT

public:
    explicit Button_Wiring_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Menu_Buttons_Request_Their_Section_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::addColumn<Section>("section");
        QTest::addColumn<QString>("normal");
        const struct {
            const char* button;
            Section section;
            const char* normal;
        } menu[] = {
            {"Img_Programy", Section::Programs, "BMP_PROGRAMY"},
            {"Img_Historia", Section::History, "BMP_HISTORIA"},
            {"Img_Oautorze", Section::About, "BMP_OAUTORZE"},
        };
        // Three buttons by three mouse buttons give nine rows, such as "Img_Programy left". The
        // expected section does not depend on the mouse button.
        for (const auto& item : menu) {
            for (const auto& [mouse, name] :
                 {std::pair{Qt::LeftButton, "left"}, std::pair{Qt::RightButton, "right"},
                  std::pair{Qt::MiddleButton, "middle"}}) {
                QTest::addRow("%s %s", item.button, name)
                    << item.button << mouse << item.section << item.normal;
            }
        }
    }

    void Menu_Buttons_Request_Their_Section() {
        QFETCH(QString, button);
        QFETCH(Qt::MouseButton, mouse);
        QFETCH(Section, section);
        QFETCH(QString, normal);
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        const toolkit::Image& image = menu.Form().Find_Image(button.toStdString());
        const QPoint at = Shown_Menu::Centre_Of(image);

        // The event goes to the window's widget at the image's centre, so the window itself has to
        // find which image lies under the point.
        QTest::mousePress(&menu.Widget(), mouse, {}, at);
        QVERIFY(Shows(image, normal + "_WCISK"));
        // Checked before the release: the press alone changes the mode and starts the timer, and
        // the release below only brings the normal picture back.
        QCOMPARE(menu.Form().Controller().State().Mode, section);
        QVERIFY(menu.Form().Timer.Enabled());
        QTest::mouseRelease(&menu.Widget(), mouse, {}, at);
        QVERIFY(Shows(image, normal));
    }

    // The program number and the number of its description file differ: program 4 reads file 6 and
    // program 1 reads file 5. Img_Lumbo is the exception in behaviour, as only the left button
    // chooses it and only on the release; the other rows choose on the press.
    void Program_Buttons_Choose_Their_Program_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::addColumn<int>("program");  // 0: none chosen
        QTest::addColumn<int>("file");
        QTest::addColumn<bool>("on_press");  // chosen on the press, not on the release
        QTest::newRow("Lumbo left") << "Img_Lumbo" << Qt::LeftButton << 1 << 5 << false;
        QTest::newRow("Lumbo right") << "Img_Lumbo" << Qt::RightButton << 0 << 0 << false;
        QTest::newRow("Lumbo middle") << "Img_Lumbo" << Qt::MiddleButton << 0 << 0 << false;
        QTest::newRow("Ketrix left") << "Img_Ketrix" << Qt::LeftButton << 4 << 6 << true;
        QTest::newRow("Ovu left") << "Img_Ovu" << Qt::LeftButton << 2 << 3 << true;
        QTest::newRow("Ovu right") << "Img_Ovu" << Qt::RightButton << 2 << 3 << true;
        QTest::newRow("Tovel left") << "Img_Tovel" << Qt::LeftButton << 3 << 4 << true;
        QTest::newRow("Brelo middle") << "Img_Brelo" << Qt::MiddleButton << 5 << 2 << true;
    }

    void Program_Buttons_Choose_Their_Program() {
        QFETCH(QString, button);
        QFETCH(Qt::MouseButton, mouse);
        QFETCH(int, program);
        QFETCH(int, file);
        QFETCH(bool, on_press);
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_Programs_At_Once();
        const toolkit::Image& image = form.Find_Image(button.toStdString());
        const QPoint at = Shown_Menu::Centre_Of(image);
        // Drops the four characters of "Img_", so "Img_Ovu" gives "BMP_OVU", and "BMP_OVU_WCISK"
        // while pressed.
        const QString normal = "BMP_" + button.mid(4).toUpper();

        QTest::mousePress(&menu.Widget(), mouse, {}, at);
        // Holds for the rows that choose nothing as well: a right press on Img_Lumbo still draws
        // it pressed.
        QVERIFY(Shows(image, normal + "_WCISK"));
        // Separates the two kinds of button. For "Lumbo left" the memo must still be hidden here
        // and visible after the release; for "Ovu left" it is visible already.
        QCOMPARE(form.Memo.Visible(), program != 0 && on_press);
        QTest::mouseRelease(&menu.Widget(), mouse, {}, at);
        QVERIFY(Shows(image, normal));

        QCOMPARE(form.Catalogue().Selected_Program(), program);
        QCOMPARE(form.Memo.Visible(), program != 0);
        QCOMPARE(form.Img_RunProgram.Visible(), program != 0);
        // The view is asked for only when a program was chosen, because it need not exist before
        // there is text to show.
        if (program != 0) {
            QVERIFY(menu.Memo_View().isVisible());
            QCOMPARE(menu.Memo_View().toPlainText(), Text_Of_File(file));
        }
        // The watcher dismisses error boxes by itself, so one would not stop the test; it has to
        // be looked for here.
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

    // A left press on Lumbo chooses it only when released over it.
    void Lumbo_Released_Elsewhere_Chooses_Nothing() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();
        menu.Press(menu.Form().Img_Lumbo);
        // Img_Lumbo is 92 by 41 pixels at (40, 184), which ends well short of (300, 300).
        QTest::mouseRelease(&menu.Widget(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(menu.Form().Catalogue().Selected_Program(), 0);
        QVERIFY(!menu.Form().Img_RunProgram.Visible());
        QVERIFY(Shows(menu.Form().Img_Lumbo, "BMP_LUMBO"));
    }

    // Description file 1 holds the History text. It is rewritten before the menu is made, because
    // the menu would not see a later change. Byte 0x96 must come out as an en dash and 0xE6 as ć,
    // and each CR LF as a single line break.
    void History_Shows_Its_Text_At_Its_Place() {
        Temporary_Disk disk;
        // Windows-1250 letters that Latin-1 has elsewhere or not at all, with CR LF breaks.
        disk.Write_Description(1,
                               "Historia \x96 \x8C\x9C\x8F\x9F \xA3\xB3\xAF\xBF\r\n\xE6\xEA\r\n");
        Shown_Menu menu(application_);
        menu.Open_At_Once(menu.Form().Img_Historia);
        QVERIFY(menu.Memo_View().isVisible());
        QCOMPARE(menu.Memo_View().geometry(), QRect(32, 176, 609, 233));
        QCOMPARE(menu.Memo_View().toPlainText(), QString::fromUtf16(u"Historia – ŚśŹź ŁłŻż\nćę\n"));
        QVERIFY(menu.Form().Img_StrzalkaUp.Visible());
    }

    void About_Shows_Its_Picture() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        menu.Open_At_Once(menu.Form().Img_Oautorze);
        const toolkit::Image& about = menu.Form().Img_About;
        QVERIFY(about.Visible());
        QVERIFY(Shows(about, "ABOUT"));
        // Format_RGB32 gives the grabbed frame a known pixel layout whatever the display uses.
        const QImage frame = menu.Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const toolkit::Picture& picture = about.Current_Picture();
        // Differences are counted over the whole picture and compared once, so a failure reports
        // how many pixels are wrong.
        int differing = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                // The picture's top left corner is expected at (64, 184) in the window. Its pixels
                // are stored row by row, hence y * Width + x, and the mask leaves the top byte out
                // of the comparison on both sides.
                const QRgb drawn = frame.pixel(64 + x, 184 + y) & 0xFFFFFF;
                differing += drawn != (picture.Pixels()[y * picture.Width() + x] & 0xFFFFFF);
            }
        }
        QCOMPARE(differing, 0);
    }

    void Text_View_Is_A_Plain_Read_Only_Pane() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();
        // Choosing a program brings the text view up, so that there is one to examine.
        menu.Click(menu.Form().Img_Ovu);
        const QPlainTextEdit& view = menu.Memo_View();
        QCOMPARE(view.font().family(), QString("Times New Roman"));
        QCOMPARE(view.font().pixelSize(), 13);
        QVERIFY(!view.font().bold() && !view.font().italic());
        QVERIFY(view.isReadOnly());
        // With no wrapping and no horizontal bar, a line wider than the pane runs out of sight at
        // its right edge.
        QCOMPARE(view.lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The cursor is read from the viewport, the child widget that the pointer is over when it
        // is on the text.
        QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(view.frameShape(), QFrame::NoFrame);
        QCOMPARE(view.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(view.palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(view.palette().color(QPalette::Text), QColor(Qt::black));
    }

    // The History text lies over the right edge of the up arrow; no press there reaches it.
    void Presses_On_The_Text_View_Stay_There_data() {
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::addColumn<QPoint>("at");
        // The text view starts at x = 32 and y = 176, so both points, at x = 34 and x = 37, lie
        // inside it as well as on the arrow.
        for (const auto& [mouse, name] :
             {std::pair{Qt::LeftButton, "left"}, std::pair{Qt::RightButton, "right"},
              std::pair{Qt::MiddleButton, "middle"}}) {
            QTest::addRow("%s over the arrow's edge", name) << mouse << QPoint(34, 220);
            QTest::addRow("%s on the arrow's last column", name) << mouse << QPoint(37, 184);
        }
    }

    void Presses_On_The_Text_View_Stay_There() {
        QFETCH(Qt::MouseButton, mouse);
        QFETCH(QPoint, at);
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_At_Once(form.Img_Historia);
        // QTest delivers an event to whichever widget it is given, so the test first finds the
        // child that a real pointer would hit there. A null result would mean that nothing covers
        // the window at that point.
        QWidget* under = menu.Widget().childAt(at);
        QVERIFY(under != nullptr);
        // Mouse positions are relative to the widget that receives them, so the window's point is
        // converted.
        const QPoint local = under->mapFrom(&menu.Widget(), at);
        QTest::mousePress(under, mouse, {}, local);
        QVERIFY(Shows(form.Img_StrzalkaUp, "BMP_STRZALKAUP"));
        QTest::mouseRelease(under, mouse, {}, local);
        // Qt reports the second press of a double click as an event of its own, which needs
        // covering separately.
        QTest::mouseDClick(under, mouse, {}, local);
        QVERIFY(Shows(form.Img_StrzalkaUp, "BMP_STRZALKAUP"));
        // A press that reached the arrow would have moved the mode on to Closing, as a click on it
        // does in the launch test.
        QCOMPARE(form.Controller().State().Mode, Section::History);
        QVERIFY(!form.Timer.Enabled());
    }

    void Window_Has_Its_Caption_Place_Frame_And_Taskbar_Title() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        const QWidget& window = menu.Widget();
        QCOMPARE(window.windowTitle(), QString(51, ' ') + "Quorvane vol. 3");
        QCOMPARE(window.windowIconText(), QString("Quorvane v. 3"));
        // For a top-level window pos() includes the frame, so this is the outer corner and not
        // that of the client area.
        QCOMPARE(window.pos(), QPoint(92, 0));
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
    }

    // The menu minimised, before its first frame or after it, is one window on the screen, and
    // the close a taskbar asks of it ends the application as the close box does.
    void A_Minimised_Menu_Closes_As_One_Window_data() {
        QTest::addColumn<bool>("framed");
        QTest::newRow("before its first frame") << false;
        QTest::newRow("shown") << true;
    }

    void A_Minimised_Menu_Closes_As_One_Window() {
        QFETCH(bool, framed);
        Temporary_Disk disk;
        // The form is built and shown by hand, without Shown_Menu, so that one row can minimise it
        // before the window has been exposed.
        Tform_main form(application_);
        form.Deliver(form.On_Show);
        QWidget& window = toolkit::qt::Widget_Of(form);
        toolkit::qt::Show_Form(form);
        if (framed) {
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        form.Owner().Minimise();
        QCoreApplication::processEvents();
        // The list also holds hidden top-level widgets, which are dropped. Qt counts a minimised
        // window as visible, so the menu's own stays in.
        QWidgetList shown = QApplication::topLevelWidgets();
        shown.removeIf([](const QWidget* other) { return !other->isVisible(); });
        QCOMPARE(shown, QWidgetList{&window});
        QVERIFY(window.isMinimized());

        // The event loop ends with 0 when the application quits, with 2 when nothing ends it.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
    }

    // A window that loses the pointer ends the hold without a click: released over Lumbo
    // afterwards, the press chooses nothing.
    void A_Lost_Window_Ends_The_Hold_data() {
        QTest::addColumn<QString>("loss");
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("another window activated") << "deactivated";
    }

    void A_Lost_Window_Ends_The_Hold() {
        QFETCH(QString, loss);
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        QWidget& window = menu.Widget();
        menu.Open_Programs_At_Once();
        QWidget other;
        // The window must be active before the press; otherwise the later wait for it to become
        // inactive would succeed without any activation being lost.
        if (loss == "deactivated") {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }

        menu.Press(form.Img_Lumbo);
        QVERIFY(form.Holding());
        if (loss == "minimised") {
            window.showMinimized();
        } else if (loss == "hidden") {
            window.hide();
        } else {
            other.show();
            other.activateWindow();
            // Activation is settled with the window system and not within the call, so the test
            // waits for it.
            QTRY_VERIFY(!window.isActiveWindow());
        }
        // The hold must be over, and the normal picture back, before any release arrives.
        QVERIFY(!form.Holding());
        QVERIFY(Shows(form.Img_Lumbo, "BMP_LUMBO"));
        if (loss == "minimised") {
            menu.Restore();
        } else {
            window.showNormal();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // This release over the button would choose program 1 if the hold had survived the loss.
        menu.Release(form.Img_Lumbo);
        QCOMPARE(form.Catalogue().Selected_Program(), 0);
    }

    // The run button's press minimises the menu before any release can come: the restored menu
    // shows every button normal, and the next press goes where the pointer is.
    void A_Launch_Leaves_Nothing_Pressed_data() {
        QTest::addColumn<Qt::MouseButton>("mouse");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void A_Launch_Leaves_Nothing_Pressed() {
        QFETCH(Qt::MouseButton, mouse);
        Temporary_Disk disk;
        disk.Write_Program("ovu", counting_program);
        const QString record = disk.Folder("record");
        // A started program inherits the environment of that moment, so the record's path must be
        // set before the press on the run button and can be removed once the press returns.
        // Removing it keeps it out of later rows.
        qputenv("QUORVANE_TEST_RECORD", QFile::encodeName(record));
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_Programs_At_Once();
        // Img_RunProgram is hidden until a program is chosen.
        menu.Click(form.Img_Ovu);

        QTest::mousePress(&menu.Widget(), mouse, {}, Shown_Menu::Centre_Of(form.Img_RunProgram));
        qunsetenv("QUORVANE_TEST_RECORD");
        // The menu is minimised by the time the press returns, while the end of the hold may come
        // later through the event loop and is polled for.
        QVERIFY(form.Minimised());
        QTRY_VERIFY(!form.Holding());
        QVERIFY(Shows(form.Img_RunProgram, "BMP_RUNPROGRAM"));

        // The release is lost with the window; it is restored later.
        menu.Restore();
        QVERIFY(Shows(form.Img_RunProgram, "BMP_RUNPROGRAM"));
        // A run button that still held the mouse would take this click. Closing as the mode shows
        // that the arrow got it, and a window still not minimised shows that no second launch
        // followed.
        menu.Click(form.Img_StrzalkaUp);
        QCOMPARE(form.Controller().State().Mode, Section::Closing);
        QVERIFY(!form.Minimised());
        // The program runs as a separate process, so its record is polled for up to ten seconds.
        // Each start adds one line, and the exact match asks for one.
        QTRY_COMPARE_WITH_TIMEOUT(Read_All(record), QByteArray("started\n"), 10000);
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

private:
    // Held by reference and not owned, so the application must outlive the test object.
    toolkit::Application& application_;
};

// The generated .moc is included after the class because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition.
QUORVANE_QT_TEST_MAIN(Button_Wiring_Test)
#include "button_wiring_test.moc"
