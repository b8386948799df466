// Animation timing with the real timer: the real main window, on the demo disk, opens Programs and
// switches from History to About several times; every tick's time after the request is printed.
//   animation_ticks <rounds>   (run in the disk's menu folder)
//   prints: <animation> <round> <tick> <milliseconds after the request>
// Only the animations under test run on the timer; the set-up between them (closing, opening
// History) is ticked at once, so a round costs little more than its own animation.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "application.h"
#include "form_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// Time for resizes and repaints of the previous step to finish before the next request.
constexpr int settle_ms = 300;

class Tick_Recorder {
public:
    Tick_Recorder(Tform_main& form, int rounds) : form_(form), rounds_(rounds) {
        form_.Timer.On_Tick = [this, original = form_.Timer.On_Tick] {
            const Clock::time_point at = Clock::now();
            original();
            if (animation_ != nullptr) {
                Record(at);
            }
        };
    }

    void Start() {
        QTimer::singleShot(settle_ms, [this] { Next_Round(); });
    }

private:
    void Next_Round() {
        if (round_ == rounds_) {
            QApplication::quit();
            return;
        }
        ++round_;
        Request(
            "programs_open",
            [this] {
                form_.Img_ProgramyMouseDown();
                form_.Img_ProgramyMouseUp();
            },
            [this] {
                Close_At_Once();
                Next_Switch();
            });
    }

    void Next_Switch() {
        QTimer::singleShot(settle_ms, [this] {
            form_.Deliver([this] {
                form_.Img_HistoriaMouseDown();
                form_.Img_HistoriaMouseUp();
            });
            Tick_At_Once();
            Request(
                "history_to_about",
                [this] {
                    form_.Img_OautorzeMouseDown();
                    form_.Img_OautorzeMouseUp();
                },
                [this] {
                    Close_At_Once();
                    Next_Round();
                });
        });
    }

    void Request(const char* animation, const std::function<void()>& press,
                 std::function<void()> then) {
        QTimer::singleShot(settle_ms, [this, animation, press, then = std::move(then)] {
            animation_ = animation;
            then_ = then;
            tick_ = 0;
            requested_ = Clock::now();
            form_.Deliver(press);
        });
    }

    void Record(Clock::time_point at) {
        ++tick_;
        const std::chrono::duration<double, std::milli> after = at - requested_;
        std::printf("%s %d %d %.3f\n", animation_, round_, tick_, after.count());
        if (!form_.Timer.Enabled()) {
            animation_ = nullptr;
            QTimer::singleShot(0, then_);
        }
    }

    void Close_At_Once() {
        form_.Deliver([this] { form_.Img_StrzalkaUpClick(); });
        Tick_At_Once();
    }

    // Bounded, so that a timer that never stops ends the run instead of hanging it.
    void Tick_At_Once() {
        for (int tick = 0; form_.Timer.Enabled() && tick < 200; ++tick) {
            form_.Deliver(form_.Timer.On_Tick);
        }
    }

    Tform_main& form_;
    const int rounds_;
    int round_ = 0;
    const char* animation_ = nullptr;
    std::function<void()> then_;
    int tick_ = 0;
    Clock::time_point requested_;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    toolkit::Application application(argc, argv);
    application.Set_Title("Quorvane v. 3");
    Tform_main form(application);
    Tick_Recorder recorder(form, rounds);
    recorder.Start();
    application.Run(form);
    return 0;
}
