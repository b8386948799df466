// One session with the section controller and the catalogue, driven through the recording window
// step by step, with every rule checked after each step.
#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "menu_invariants.h"
#include "model_steps.h"
#include "program_catalogue.h"
#include "recording_window.h"
#include "section_controller.h"

namespace quorvane::model {

// Makes the window a session drives; a test may plant a fault in it to see the check catch it.
using Window_Factory = std::function<std::unique_ptr<test_support::Recording_Window>()>;

class Model_Session {
public:
    explicit Model_Session(const Window_Factory& make_window);

    // What the user and the timer can do now: ticks come only while the timer runs, and only a
    // visible button can be pressed; menu presses and up-arrow clicks come at any time.
    bool Possible(const Step& step) const;
    Step Draw_Step(std::mt19937& random) const;

    // Runs a possible step; empty when every rule holds after it, otherwise what broke.
    std::string Apply(const Step& step);

private:
    std::string Effect_Violation(const Step& step, const Controller_State& state_before,
                                 const Window_Snapshot& before, const Window_Snapshot& after);
    std::string Launch_Violation(const Step& step);
    std::string Choice_Violation(const Window_Snapshot& after) const;
    std::string Memo_Violation(const Window_Snapshot& after) const;
    Window_Snapshot Snapshot() const;

    std::unique_ptr<test_support::Recording_Window> window_;
    test_support::Fake_Program_Starter starter_;
    Program_Catalogue catalogue_;
    Section_Controller controller_;
    int last_chosen_ = 0;
    // Whether a program was chosen since the Programs buttons last appeared.
    bool chosen_since_programs_shown_ = false;
    int launches_started_ = 0;
};

}  // namespace quorvane::model
