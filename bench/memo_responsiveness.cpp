// Whether the window keeps answering while a long description comes in: a 1 ms timer runs in the
// event loop while a program is chosen from it. From the press on it measures when the view has
// painted its first screen of the new text, when the whole text is in, and the longest wait
// between two of the timer's ticks until then. A second round opens the History section right
// after the press, so that the menu's own 75 ms timer animates while the text comes in, and
// measures how late its ticks come meanwhile. Single lines longer than the memo takes are each
// reported when the window is first shown, and choosing their program shows an empty view.
//   memo_responsiveness <runs per text>
//   prints: <text> <first screen ms> <whole text ms> <longest tick wait ms> <latest 75 ms tick
//           behind its schedule, ms>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fill_timing.h"
#include "memo_texts.h"
#include "menu_with_texts.h"
#include "text_samples.h"

namespace {

using bench::Clock;
using bench::Milliseconds;
using bench::Text;

constexpr int before_ms = 100;
// Long enough for any put-off layout or paint to run inside the watched span.
constexpr int after_ms = 300;
constexpr int give_up_ms = 60'000;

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
    double first_screen_ms;
    double whole_ms;
    double longest_wait_ms;
    double latest_tick_ms;  // 0 without an animation
};

Run Measure(bench::Menu_With_Texts& menu, Text text, int blocks, bool animate) {
    menu.Reset();
    QCoreApplication::processEvents();
    Tform_main& form = menu.Form();
    QTextDocument& document = *menu.View().document();

    std::vector<Clock::time_point> ticks;
    std::vector<Clock::time_point> menu_ticks;
    Clock::time_point pressed{};
    Clock::time_point requested{};
    Clock::time_point painted{};
    Clock::time_point whole{};
    QEventLoop loop;

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    bool ending = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ticks.push_back(Clock::now());
        if (pressed != Clock::time_point{} && whole == Clock::time_point{} &&
            document.blockCount() == blocks) {
            whole = ticks.back();
        }
        if (whole != Clock::time_point{} && painted != Clock::time_point{} && !ending) {
            ending = true;
            QTimer::singleShot(after_ms, &loop, &QEventLoop::quit);
        }
    });
    const std::function<void()> tick = form.Timer.On_Tick;
    form.Timer.On_Tick = [&] {
        menu_ticks.push_back(Clock::now());
        tick();
    };
    Paint_Watch watch(*menu.View().viewport(), [&] { painted = Clock::now(); });
    QTimer::singleShot(before_ms, [&] {
        watch.Arm();
        pressed = Clock::now();
        menu.Choose(text);
        if (animate) {
            requested = Clock::now();
            form.Deliver([&form] { form.Img_HistoriaMouseDown(); });
            form.Deliver([&form] { form.Img_HistoriaMouseUp(); });
        }
    });
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, &loop, &QEventLoop::quit);
    give_up.start(give_up_ms);
    ticker.start();
    loop.exec();
    ticker.stop();
    form.Timer.On_Tick = tick;
    if (painted == Clock::time_point{} || whole == Clock::time_point{}) {
        std::fprintf(stderr, "memo_responsiveness: the text never came in whole and painted\n");
        std::exit(1);
    }

    // Waits that end before the press belong to the quiet start, not to the fill.
    double longest = 0;
    const Clock::time_point done = std::max(whole, painted);
    for (std::size_t i = 1; i < ticks.size() && ticks[i - 1] <= done; ++i) {
        if (ticks[i] > pressed) {
            longest = std::max(longest, Milliseconds(ticks[i] - ticks[i - 1]));
        }
    }
    const double latest_tick = bench::Latest_Tick_Lateness(menu_ticks, requested, done);
    return {Milliseconds(painted - pressed), Milliseconds(done - pressed), longest, latest_tick};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    toolkit::Application application(argc, argv);
    application.Set_Title("Quorvane v. 3");
    struct Round {
        Text text;
        int blocks;  // the lines and the empty block after the last break; 1 for an empty view
        bool animate;
        std::string name;
    };
    const auto measure = [runs](bench::Menu_With_Texts& menu, const Round& round) {
        for (int run = 0; run < runs; ++run) {
            const Run r = Measure(menu, round.text, round.blocks, round.animate);
            std::printf("%s %.3f %.3f %.3f %.3f\n", round.name.c_str(), r.first_screen_ms,
                        r.whole_ms, r.longest_wait_ms, r.latest_tick_ms);
            std::fflush(stdout);
        }
    };
    {
        bench::Menu_With_Texts menu(application,
                                    bench::Description_Of_Lines(bench::Memo_Line_Count),
                                    bench::Description_Of_Lines(bench::Memo_Longest_Line_Count,
                                                                toolkit::Memo::Longest_Line));
        const int many = static_cast<int>(bench::Memo_Line_Count) + 1;
        const int longest = static_cast<int>(bench::Memo_Longest_Line_Count) + 1;
        for (const Round& round : {Round{Text::Many_Lines, many, false, "lines"},
                                   Round{Text::Many_Lines, many, true, "lines_animating"},
                                   Round{Text::Long_Text, longest, false, "longest_lines"}}) {
            measure(menu, round);
        }
    }
    // Each is reported as a file that cannot be opened, and its program shows an empty view.
    for (const std::size_t mebibytes : bench::Memo_Single_Line_Mebibytes) {
        bench::Menu_With_Texts menu(application, "Opis.\r\n",
                                    bench::Single_Line_Of_Size(mebibytes * bench::Mebibyte));
        measure(menu, {Text::Long_Text, 1, false, "single_line_" + std::to_string(mebibytes)});
    }
    return 0;
}
