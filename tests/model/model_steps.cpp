// Readable steps for failure reports.
#include "model_steps.h"

namespace quorvane::model {

// A launch's value becomes words, and anything but 1 reads as cannot start.
std::string Describe(const Step& step) {
    const std::string value = std::to_string(step.value);
    switch (step.kind) {
        case Step_Kind::Press_Menu:
            return "press menu " + value;
        case Step_Kind::Click_Up_Arrow:
            return "click up arrow";
        case Step_Kind::Tick:
            return "tick";
        case Step_Kind::Choose_Program:
            return "choose program " + value;
        case Step_Kind::Launch:
            return step.value == 1 ? "launch (starts)" : "launch (cannot start)";
    }
    // Reached only if kind holds no listed enumerator, since every case returns.
    return "unknown step";
}

// Menu 1 pressed, then 28 ticks, gives "press menu 1, tick x28"; no steps give an empty text.
std::string Describe(const std::vector<Step>& steps) {
    std::string text;
    for (std::size_t at = 0; at < steps.size();) {
        std::size_t end = at + 1;
        // Equality covers kind and value, so launches with different outcomes stay separate.
        while (end < steps.size() && steps[end] == steps[at]) {
            ++end;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += Describe(steps[at]);
        if (end - at > 1) {
            text += " x" + std::to_string(end - at);
        }
        // end is at least at + 1, so the loop always advances.
        at = end;
    }
    return text;
}

}  // namespace quorvane::model
