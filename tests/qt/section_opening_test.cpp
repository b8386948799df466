// Opening the Programs section through a real click and the real timer.
#include <QtTest>

#include "picture.h"
#include "shown_menu.h"
#include "temporary_disk.h"

// Follows one opening of the Programs section from mouse press to resting state, with the event
// loop firing the timer instead of ticks delivered by hand. The disk is made before the menu,
// which finds its files through the working folder the disk sets. Checks run in time order: held
// button, growing window, then final sizes and controls.
class Section_Opening_Test : public QObject {
    Q_OBJECT

public:
    explicit Section_Opening_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Programs_Open_With_The_Real_Timer() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const auto normal = toolkit::Picture::From_Resource("BMP_PROGRAMY");
        const auto pressed = toolkit::Picture::From_Resource("BMP_PROGRAMY_WCISK");

        // Press and release are sent apart, since a click would pass over the pressed picture
        // before it could be compared.
        menu.Press(form.Img_Programy);
        QVERIFY(Same_Picture(form.Img_Programy.Current_Picture(), pressed));
        QVERIFY(form.Timer.Enabled());
        menu.Release(form.Img_Programy);
        QVERIFY(Same_Picture(form.Img_Programy.Current_Picture(), normal));

        // The window grows while the timer runs, not all at once.
        QTRY_VERIFY_WITH_TIMEOUT(menu.Outer_Height() > 200, 2000);
        // A jump straight to 470 would satisfy the wait above but fail here.
        QVERIFY(menu.Outer_Height() < 470);
        QVERIFY(!form.Img_Ovu.Visible());

        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(menu.Outer_Height(), 470);
        QCOMPARE(menu.Widget().height(), 444);
        for (const toolkit::Image* shown : {&form.Img_StrzalkaUp, &form.Img_Lumbo, &form.Img_Ovu,
                                            &form.Img_Brelo, &form.Img_Tovel, &form.Img_Ketrix}) {
            QVERIFY2(shown->Visible(), qPrintable(QString::fromStdString(shown->Name())));
        }
        QVERIFY(!form.Img_RunProgram.Visible());
        QVERIFY(!form.Img_About.Visible());

        // Placed for the program texts but hidden until a program is chosen.
        QVERIFY(!menu.Memo_View().isVisible());
        QCOMPARE(form.Memo.Bounds(), (toolkit::Rect{208, 184, 433, 185}));
        // The toolkit's bounds and the Qt widget's geometry are compared separately, so a
        // placement that never reached the widget shows.
        QCOMPARE(menu.Memo_View().geometry(), QRect(208, 184, 433, 185));
        QVERIFY(menu.Error_Boxes().Seen().empty());
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Section_Opening_Test)
#include "section_opening_test.moc"
