// Whether the window stays responsive while a description is shown: a 1 ms timer runs in the event
// loop while a program is chosen from it; the longest wait between two of its ticks is set beside
// the fill's own time, from the press to the end of the view's first paint of the new text. Any
// work Qt put off until after that paint would show as a longer wait than the fill.
//   memo_responsiveness <runs per text>
//   prints: <text> <fill milliseconds> <longest tick wait in milliseconds> <of the fill, in the
//           press handler>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "memo_texts.h"
#include "menu_with_texts.h"
#include "text_samples.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Text;

constexpr int before_ms = 100;
// Long enough for any put-off layout or paint to run inside the watched span.
constexpr int after_ms = 300;
constexpr int give_up_ms = 60'000;

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// Calls back once the next paint of the widget has completed.
class Paint_Watch final : public QObject {
public:
    Paint_Watch(QWidget& widget, std::function<void()> painted) : painted_(std::move(painted)) {
        widget.installEventFilter(this);
    }
    void Arm() { armed_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint) {
            armed_ = false;
            QMetaObject::invokeMethod(this, painted_, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
    bool armed_ = false;
};

struct Run {
    double fill_ms;
    double longest_wait_ms;
    double handler_ms;
};

Run Measure(bench::Menu_With_Texts& menu, Text text) {
    menu.Choose(Text::Short);
    QCoreApplication::processEvents();

    std::vector<Clock::time_point> ticks;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ticks.push_back(Clock::now()); });

    QEventLoop loop;
    Clock::time_point pressed{};
    Clock::time_point handled{};
    Clock::time_point painted{};
    Paint_Watch watch(*menu.View().viewport(), [&] {
        painted = Clock::now();
        QTimer::singleShot(after_ms, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(before_ms, [&] {
        watch.Arm();
        pressed = Clock::now();
        menu.Choose(text);
        handled = Clock::now();
    });
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, &loop, &QEventLoop::quit);
    give_up.start(give_up_ms);
    ticker.start();
    loop.exec();
    ticker.stop();
    if (painted == Clock::time_point{}) {
        std::fprintf(stderr, "memo_responsiveness: the view never painted the new text\n");
        std::exit(1);
    }

    // Waits that end before the press belong to the quiet start, not to the fill.
    double longest = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (ticks[i] > pressed) {
            longest = std::max(longest, Milliseconds(ticks[i] - ticks[i - 1]));
        }
    }
    return {Milliseconds(painted - pressed), longest, Milliseconds(handled - pressed)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    toolkit::Application application(argc, argv);
    application.Set_Title("Quorvane v. 3");
    bench::Menu_With_Texts menu(application, bench::Description_Of_Lines(bench::Memo_Line_Count),
                                bench::Single_Line_Of_Size(bench::Memo_Single_Line_Bytes));
    const std::pair<Text, const char*> texts[] = {{Text::Many_Lines, "lines"},
                                                  {Text::One_Line, "single_line"}};
    for (const auto& [text, name] : texts) {
        for (int run = 0; run < runs; ++run) {
            const Run result = Measure(menu, text);
            std::printf("%s %.3f %.3f %.3f\n", name, result.fill_ms, result.longest_wait_ms,
                        result.handler_ms);
            std::fflush(stdout);
        }
    }
    return 0;
}
