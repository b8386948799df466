// The window as it first appears: short, with the menu and the title only, drawn on white.
#include <QImage>
#include <QtTest>

#include "error.h"
#include "picture.h"
#include "qt/qt_backend.h"
#include "shown_menu.h"
#include "temporary_disk.h"

class First_Frame_Test : public QObject {
    Q_OBJECT

public:
    explicit First_Frame_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Window_Is_Short_With_Only_The_Menu_Visible() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();

        QCOMPARE(menu.Outer_Height(), 200);
        QCOMPARE(menu.Widget().height(), 174);
        QCOMPARE(menu.Widget().width(), 646);
        QVERIFY(menu.Error_Boxes().Seen().empty());

        const std::pair<const toolkit::Image*, bool> images[] = {
            {&form.Img_Programy, true}, {&form.Img_QVNvol3, true},     {&form.Img_Historia, true},
            {&form.Img_Oautorze, true}, {&form.Img_StrzalkaUp, false}, {&form.Img_Lumbo, false},
            {&form.Img_Ovu, false},     {&form.Img_Brelo, false},      {&form.Img_Tovel, false},
            {&form.Img_Ketrix, false},  {&form.Img_RunProgram, false}, {&form.Img_About, false},
        };
        for (const auto& [image, visible] : images) {
            QVERIFY2(image->Visible() == visible,
                     qPrintable(QString::fromStdString(image->Name())));
        }
        QVERIFY(!form.Memo.Visible());
        // The text view may not exist yet: the first frame has no text to show.
        const auto* view = menu.Widget().findChild<QPlainTextEdit*>();
        QVERIFY(view == nullptr || !view->isVisible());
        QVERIFY(!form.Timer.Enabled());
    }

    // The first frame decodes what it shows and no more; the rest follows from the event loop.
    void First_Frame_Decodes_Only_The_Pictures_It_Shows() {
        Temporary_Disk disk;
        Tform_main form(application_);
        form.Deliver(form.On_Show);
        for (const auto& image : form.Images()) {
            QVERIFY2(image->Current_Picture().Drawable() == image->Visible(),
                     qPrintable(QString::fromStdString(image->Name())));
        }
        QCOMPARE(form.Img_Lumbo.Bounds(), (toolkit::Rect{40, 184, 92, 41}));

        toolkit::qt::Show_Form(form);
        QTRY_VERIFY_WITH_TIMEOUT(form.Img_About.Current_Picture().Drawable(), 10000);
        for (const auto& image : form.Images()) {
            QVERIFY2(image->Current_Picture().Drawable(),
                     qPrintable(QString::fromStdString(image->Name())));
        }
        toolkit::qt::Widget_Of(form).hide();
    }

    // A picture gives its control its size: the About button's artwork is larger than its design.
    void Buttons_Take_The_Size_Of_Their_Pictures() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        const toolkit::Rect& about = menu.Form().Img_Oautorze.Bounds();
        QCOMPARE(about, (toolkit::Rect{24, 112, 144, 44}));
    }

    void Title_Is_Drawn_At_Its_Place_And_The_Rest_Is_White() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        const QImage frame = menu.Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(frame.size(), QSize(646, 174));

        const toolkit::Picture& title = menu.Form().Img_QVNvol3.Current_Picture();
        const toolkit::Rect& at = menu.Form().Img_QVNvol3.Bounds();
        int inked = 0;
        for (int y = 0; y < title.Height(); ++y) {
            for (int x = 0; x < title.Width(); ++x) {
                const QRgb drawn = frame.pixel(at.left + x, at.top + y);
                const QRgb source = title.Pixels()[y * title.Width() + x];
                QCOMPARE(qRgb(qRed(drawn), qGreen(drawn), qBlue(drawn)), source);
                inked += drawn != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QVERIFY(inked > 0);

        // Below the lowest menu button nothing is drawn until a section opens.
        for (int y = 160; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                QCOMPARE(frame.pixel(x, y), qRgb(255, 255, 255));
            }
        }
    }

    // Both sizes of the caption icon, with the corners of the disk shape left transparent.
    void Window_Has_Its_Icon() {
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        // It comes after the first frame, which it would hold back.
        QTRY_VERIFY_WITH_TIMEOUT(!menu.Widget().windowIcon().isNull(), 10000);
        const QIcon icon = menu.Widget().windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
        const QImage large = icon.pixmap(32, 32).toImage();
        QCOMPARE(qAlpha(large.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(large.pixel(16, 16)), 255);
    }

    void Missing_Resource_Is_Named_In_The_Error() {
        try {
            toolkit::Picture::From_Resource("BMP_NOPE");
            QFAIL("a missing resource gave a picture");
        } catch (const toolkit::Error& error) {
            QCOMPARE(QString(error.what()), QString("Resource BMP_NOPE not found"));
        }
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(First_Frame_Test)
#include "first_frame_test.moc"
