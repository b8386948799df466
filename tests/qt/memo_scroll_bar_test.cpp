// The description view's scroll bar as a person reads it: one thumb, a solid block that stands out
// darker than its track, at the top while the first line shows, lower after each click on the down
// arrow, and at the bottom at the end of the text; at whatever scale the suite runs.
#include <QImage>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "shown_menu.h"
#include "temporary_disk.h"

namespace {

// The bar as drawn, between its arrow buttons, which are as long as the bar is wide; in device
// pixels.
QImage Track(QScrollBar& bar) {
    QCoreApplication::processEvents();
    const QImage image = bar.grab().toImage();
    return image.copy(0, image.width(), image.width(), image.height() - 2 * image.width());
}

struct Run {
    int top;
    int bottom;
};

// The runs of the track's rows, from its top, that are clearly darker than most of it: where the
// bar is drawn so that a thumb is seen, a thumb, its bevel's light lines included. The thumb of
// these tests takes less than half of the track.
std::vector<Run> Dark_Runs(const QImage& track) {
    std::vector<double> lightness;
    for (int y = 0; y < track.height(); ++y) {
        double sum = 0;
        for (int x = 2; x < track.width() - 2; ++x) {
            sum += qGray(track.pixel(x, y));
        }
        lightness.push_back(sum / (track.width() - 4));
    }
    std::vector<double> sorted = lightness;
    std::sort(sorted.begin(), sorted.end());
    const double middle = sorted[sorted.size() / 2] - 8;
    std::vector<Run> runs;
    for (int y = 0; y < track.height(); ++y) {
        if (lightness[y] >= middle) {
            continue;
        }
        if (runs.empty() || runs.back().bottom + 3 < y) {
            runs.push_back({y, y + 1});
        } else {
            runs.back().bottom = y + 1;
        }
    }
    return runs;
}

QString Described(const std::vector<Run>& runs, const QImage& track, const QScrollBar& bar) {
    QStringList parts;
    for (const Run& run : runs) {
        parts << QString("%1-%2").arg(run.top).arg(run.bottom);
    }
    return QString("dark rows %1 of a track of %2 device pixels, at value %3 of 0-%4")
        .arg(parts.join(", "))
        .arg(track.height())
        .arg(bar.value())
        .arg(bar.maximum());
}

}  // namespace

class Memo_Scroll_Bar_Test : public QObject {
    Q_OBJECT

public:
    explicit Memo_Scroll_Bar_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void The_Thumb_Shows_Where_The_Text_Is() {
        Temporary_Disk disk;
        QByteArray text;
        for (int line = 1; line <= 60; ++line) {
            text += "Line " + QByteArray::number(line) + "\r\n";
        }
        disk.Write_Description(3, text);
        Shown_Menu menu(application_);
        menu.Open_Programs_At_Once();
        menu.Click(menu.Form().Img_Ovu);
        QScrollBar& bar = *menu.Memo_View().verticalScrollBar();
        QTRY_COMPARE(menu.Memo_View().document()->blockCount(), 61);
        QCoreApplication::processEvents();
        QCOMPARE(bar.value(), 0);

        QImage track = Track(bar);
        std::vector<Run> runs = Dark_Runs(track);
        QVERIFY2(runs.size() == 1 && runs[0].top <= 1, qPrintable(Described(runs, track, bar)));
        const int length = runs[0].bottom - runs[0].top;
        const int first_top = runs[0].top;

        // Two clicks on the down arrow, each held as a person holds it.
        const QPoint down_arrow(bar.width() / 2, bar.height() - bar.width() / 2);
        for (int click = 0; click < 2; ++click) {
            QTest::mousePress(&bar, Qt::LeftButton, {}, down_arrow);
            QTest::mouseRelease(&bar, Qt::LeftButton, {}, down_arrow, 120);
        }
        QCOMPARE(bar.value(), 2 * bar.singleStep());
        track = Track(bar);
        runs = Dark_Runs(track);
        QVERIFY2(runs.size() == 1 && runs[0].top > first_top &&
                     std::abs(runs[0].bottom - runs[0].top - length) <= 1,
                 qPrintable(Described(runs, track, bar)));

        bar.setValue(bar.maximum());
        track = Track(bar);
        runs = Dark_Runs(track);
        QVERIFY2(runs.size() == 1 && runs[0].bottom >= track.height() - 1 &&
                     std::abs(runs[0].bottom - runs[0].top - length) <= 1,
                 qPrintable(Described(runs, track, bar)));
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Memo_Scroll_Bar_Test)
#include "memo_scroll_bar_test.moc"
