// Bitmaps that cannot be drawn: a resource the executable lacks and bytes that are no bitmap.
// Each error reaches the error box through the window's own error catching, and the menu goes on.
#include <QtTest>
#include <cstdint>
#include <functional>
#include <vector>

#include "menu_checks.h"
#include "picture.h"
#include "temporary_disk.h"

using Failing_Load = std::function<void()>;
Q_DECLARE_METATYPE(Failing_Load)

class Bad_Bitmap_Test : public QObject {
    Q_OBJECT

public:
    explicit Bad_Bitmap_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Failed_Load_Is_Shown_And_The_Menu_Goes_On_data() {
        QTest::addColumn<Failing_Load>("load");
        QTest::addColumn<QString>("reported");
        QTest::newRow("missing resource")
            << Failing_Load([] { toolkit::Picture::From_Resource("BMP_NOPE"); })
            << "Resource BMP_NOPE not found.";
        QTest::newRow("garbage") << Failing_Load([] {
            // A header size the decoder knows, then too few bytes for the rest of the header.
            const std::vector<std::uint8_t> garbage = {40, 0, 0, 0, 0xFF, 0x13, 0x80, 0x7F, 1, 2};
            toolkit::Picture::From_Dib(garbage);
        }) << "Bitmap image is not valid.";
    }

    void Failed_Load_Is_Shown_And_The_Menu_Goes_On() {
        QFETCH(Failing_Load, load);
        QFETCH(QString, reported);
        Temporary_Disk disk;
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();

        // Raised while the Programs button is held, as a handler of that press would.
        menu.Press(form.Img_Programy);
        form.Deliver(load);
        QCOMPARE(menu.Error_Boxes().Texts(), QStringList{reported});
        QCOMPARE(menu.Error_Boxes().Seen().front().caption, QString("Quorvane v. 3"));
        QCOMPARE(menu.Error_Boxes().Seen().front().icon, QMessageBox::Critical);
        QVERIFY(!form.Holding());

        // The opening the press began goes on, and the section closes again.
        menu.Release(form.Img_Programy);
        const std::string opened = Tick_Until_Still(menu);
        QVERIFY2(opened.empty(), opened.c_str());
        QVERIFY(form.Img_Lumbo.Visible());
        const std::string closed = Close_Section(menu);
        QVERIFY2(closed.empty(), closed.c_str());
        QCOMPARE(menu.Error_Boxes().Texts().size(), 1);
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Bad_Bitmap_Test)
#include "bad_bitmap_test.moc"
