// Presses that reach a button after its section closed: while the left button holds the mouse,
// every press goes to the held button, hidden or not. A hidden button must do nothing. The run
// button's press minimises the menu, which ends its hold: later presses find nothing there.
#include <QFile>
#include <QtTest>

#include "demo_program.h"
#include "menu_checks.h"
#include "temporary_disk.h"

class Late_Press_Test : public QObject {
    Q_OBJECT

public:
    explicit Late_Press_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Press_On_A_Hidden_Held_Button_Does_Nothing_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("still_held");
        QTest::newRow("program button") << "Img_Ovu" << true;
        QTest::newRow("run button") << "Img_RunProgram" << false;
    }

    void Press_On_A_Hidden_Held_Button_Does_Nothing() {
        QFETCH(QString, held);
        QFETCH(bool, still_held);
        Temporary_Disk disk;
        // A binary, loaded whole when it starts, so removing its file later cannot race its start.
        disk.Write_Program("ovu", Demo_Program());
        qputenv("QUORVANE_DEMO_EXIT", "1");
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const toolkit::Image& button = form.Find_Image(held.toStdString());
        const std::string selected = Select_Program(menu, form.Img_Ovu);
        QVERIFY2(selected.empty(), selected.c_str());

        // Pressed while the section shrinks, so still visible; the run button starts Ovu.
        menu.Click(form.Img_StrzalkaUp);
        menu.Press(button);
        const std::string closed = Tick_Until_Still(menu);
        QVERIFY2(closed.empty(), closed.c_str());
        QVERIFY(!button.Visible());
        QCOMPARE(form.Holding(), still_held);
        // Were the hidden run button to start Ovu again, that would now fail in an error box.
        QVERIFY(QFile::remove(disk.Folder("ovu") + "/ovu.exe"));
        qunsetenv("QUORVANE_DEMO_EXIT");

        const QPoint at = Shown_Menu::Centre_Of(button);
        QTest::mousePress(&menu.Widget(), Qt::RightButton, {}, at);
        QTest::mouseRelease(&menu.Widget(), Qt::RightButton, {}, at);
        menu.Release(button);
        QVERIFY(menu.Error_Boxes().Seen().empty());
        QVERIFY(!form.Img_RunProgram.Visible());
        QVERIFY(!form.Memo.Visible());
        const std::string broken = Menu_Violation(menu);
        QVERIFY2(broken.empty(), broken.c_str());
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Late_Press_Test)
#include "late_press_test.moc"
