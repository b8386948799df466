// One step of a random session with the menu's logic, as the user and the timer produce them.
#pragma once

#include <string>
#include <vector>

namespace quorvane::model {

enum class Step_Kind { Press_Menu, Click_Up_Arrow, Tick, Choose_Program, Launch };

struct Step {
    Step_Kind kind = Step_Kind::Tick;
    // Press_Menu: the section 1 to 3; Choose_Program: the program 1 to 5; Launch: 1 when the
    // program starts, 0 when it cannot.
    int value = 0;
    friend bool operator==(const Step&, const Step&) = default;
};

std::string Describe(const Step& step);
// Repeats of the same step are counted, so the long runs of ticks stay readable.
std::string Describe(const std::vector<Step>& steps);

}  // namespace quorvane::model
