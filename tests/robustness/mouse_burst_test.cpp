// A burst of thousands of presses, releases, clicks and double clicks on every control with every
// mouse button while the animations run: the pane stays consistent after each event, and the
// window still answers afterwards.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>
#include <deque>

#include "menu_checks.h"
#include "temporary_disk.h"

namespace {

enum class Gesture { Press, Release, Click, Double_Click, Tick, Wait };

struct Event {
    Gesture gesture;
    Qt::MouseButton button;
    QPoint at;
    int wait_ms;
};

QString Describe(const Event& event) {
    if (event.gesture == Gesture::Tick) {
        return "tick";
    }
    if (event.gesture == Gesture::Wait) {
        return "wait";
    }
    static const char* const gestures[] = {"press", "release", "click", "double click"};
    const char* button = event.button == Qt::LeftButton    ? "left"
                         : event.button == Qt::RightButton ? "right"
                                                           : "middle";
    return QString("%1 %2 at %3,%4")
        .arg(gestures[static_cast<int>(event.gesture)], button)
        .arg(event.at.x())
        .arg(event.at.y());
}

// Any other burst can be tried by setting QUORVANE_BURST_SEED; failures name the seed they used.
quint32 Seed() {
    bool given = false;
    const quint32 seed = qEnvironmentVariable("QUORVANE_BURST_SEED").toUInt(&given);
    return given ? seed : 75;
}

// Points inside every control, hidden ones included, and on the bare form.
QList<QPoint> Targets(const Tform_main& form) {
    QList<QPoint> targets = {{300, 170}, {5, 5}, {640, 430}};
    for (const auto& image : form.Images()) {
        const toolkit::Rect& r = image->Bounds();
        targets << QPoint(r.left + r.width / 2, r.top + r.height / 2) << QPoint(r.left, r.top)
                << QPoint(r.left + r.width - 1, r.top + r.height - 1);
    }
    return targets;
}

Event Draw(QRandomGenerator& random, const QList<QPoint>& targets) {
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const int roll = random.bounded(100);
    const Gesture gesture = roll < 25   ? Gesture::Press
                            : roll < 50 ? Gesture::Release
                            : roll < 70 ? Gesture::Click
                            : roll < 78 ? Gesture::Double_Click
                            : roll < 95 ? Gesture::Tick
                                        : Gesture::Wait;
    // Long enough, now and then, for the real timer to tick in between.
    return {gesture, buttons[random.bounded(3)], targets[random.bounded(targets.size())],
            random.bounded(1, 40)};
}

void Perform(Shown_Menu& menu, const Event& event) {
    QWidget& widget = menu.Widget();
    Tform_main& form = menu.Form();
    switch (event.gesture) {
        case Gesture::Press:
            QTest::mousePress(&widget, event.button, {}, event.at);
            break;
        case Gesture::Release:
            QTest::mouseRelease(&widget, event.button, {}, event.at);
            break;
        case Gesture::Click:
            QTest::mouseClick(&widget, event.button, {}, event.at);
            break;
        case Gesture::Double_Click:
            // As the window system sends it: the second press comes as the double click.
            QTest::mouseClick(&widget, Qt::LeftButton, {}, event.at);
            QTest::mouseDClick(&widget, Qt::LeftButton, {}, event.at);
            QTest::mouseRelease(&widget, Qt::LeftButton, {}, event.at);
            break;
        case Gesture::Tick:
            // What the timer itself does, only sooner.
            if (form.Timer.Enabled()) {
                form.Deliver(form.Timer.On_Tick);
            }
            break;
        case Gesture::Wait:
            QTest::qWait(event.wait_ms);
            break;
    }
    QCoreApplication::processEvents();
}

}  // namespace

class Mouse_Burst_Test : public QObject {
    Q_OBJECT

public:
    explicit Mouse_Burst_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Burst_Leaves_A_Consistent_Working_Menu() {
        Temporary_Disk disk;  // no programs on it: every launch fails in an error box mid-burst
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        const QList<QPoint> targets = Targets(form);
        const quint32 seed = Seed();
        QRandomGenerator random(seed);
        std::deque<QString> recent;

        for (int n = 0; n < 4000; ++n) {
            const Event event = Draw(random, targets);
            Perform(menu, event);
            recent.push_back(Describe(event));
            if (recent.size() > 40) {
                recent.pop_front();
            }
            const std::string broken = Menu_Violation(menu);
            if (!broken.empty()) {
                QStringList story(recent.begin(), recent.end());
                QFAIL(
                    qPrintable(QString("Burst of seed %1, after event %2: %3\nThe last events: %4")
                                   .arg(seed)
                                   .arg(n)
                                   .arg(QString::fromStdString(broken), story.join("; "))));
            }
        }

        const QRegularExpression launch_failure(
            R"(^Cannot start program \.\./(lumbo|ovu|tovel|ketrix|brelo)/\1\.exe\.$)");
        for (const QString& text : menu.Error_Boxes().Texts()) {
            QVERIFY2(launch_failure.match(text).hasMatch(), qPrintable(text));
        }
        QVERIFY(!form.Minimised());

        // Every button up, the animation run out, and the pane closed if one is open.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseRelease(&menu.Widget(), button, {}, QPoint(300, 170));
        }
        const std::string still = Tick_Until_Still(menu);
        QVERIFY2(still.empty(), still.c_str());
        if (form.Controller().State().Mode != quorvane::Section::None) {
            const std::string closed = Close_Section(menu);
            QVERIFY2(closed.empty(), closed.c_str());
        }

        // The window answers a plain click with the real timer.
        menu.Click(form.Img_Programy);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Timer.Enabled(), 10000);
        QCOMPARE(menu.Outer_Height(), 470);
        QVERIFY(form.Img_Lumbo.Visible());
        const std::string broken = Menu_Violation(menu);
        QVERIFY2(broken.empty(), broken.c_str());
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Mouse_Burst_Test)
#include "mouse_burst_test.moc"
