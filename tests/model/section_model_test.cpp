// The randomized model check of the section controller and the catalogue, and proof that it
// catches planted faults and shrinks them to their essentials.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "model_check.h"
#include "recording_window.h"

namespace quorvane::model {
namespace {

using test_support::Recording_Window;

// Any other seed can be tried by setting QUORVANE_MODEL_SEED; failures name the seed they used.
std::uint32_t Seed() {
    const char* chosen = std::getenv("QUORVANE_MODEL_SEED");
    return chosen != nullptr ? static_cast<std::uint32_t>(std::stoul(chosen)) : 20240611u;
}

std::unique_ptr<Recording_Window> Faithful_Window() { return std::make_unique<Recording_Window>(); }

TEST(Section_Model, Random_Sessions_Keep_Every_Rule) {
    const std::optional<Model_Failure> failure =
        Check_Model(Seed(), {.sequences = 5000, .steps = 300}, Faithful_Window);
    EXPECT_FALSE(failure.has_value()) << Report(*failure);
}

class Run_Button_Never_Hidden : public Recording_Window {
public:
    void Set_Visible(Control control, bool visible) override {
        if (control != Control::Img_RunProgram || visible) {
            Recording_Window::Set_Visible(control, visible);
        }
    }
};

class Timer_Never_Stops : public Recording_Window {
public:
    void Set_Timer_Enabled(bool enabled) override {
        if (enabled) {
            Recording_Window::Set_Timer_Enabled(true);
        }
    }
};

struct Planted_Fault {
    const char* name;
    Window_Factory make_window;
    // The fewest steps that show the fault: opening Programs takes a press and 28 ticks, History
    // or About a press and 27, and closing Programs a click and 28.
    std::size_t shortest_steps;
    const char* broken;
};

TEST(Section_Model, Planted_Faults_Are_Caught_And_Shrunk) {
    const Planted_Fault faults[] = {
        {"run button never hidden", [] { return std::make_unique<Run_Button_Never_Hidden>(); }, 59,
         "Img_RunProgram is visible"},
        {"timer never stops", [] { return std::make_unique<Timer_Never_Stops>(); }, 28,
         "opening's height does not match its steps"},
    };
    for (const Planted_Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::optional<Model_Failure> failure =
            Check_Model(Seed(), {.sequences = 50, .steps = 300}, fault.make_window);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->shortest.size(), fault.shortest_steps) << Report(*failure);
        EXPECT_NE(failure->broken.find(fault.broken), std::string::npos) << Report(*failure);
    }
}

}  // namespace
}  // namespace quorvane::model
