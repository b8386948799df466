// The mouse rules of image controls, played as event sequences against the handler calls they give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "image.h"
#include "mouse_router.h"

namespace {

using toolkit::Mouse_Button;
using toolkit::Point;

constexpr Mouse_Button left = Mouse_Button::Left;
constexpr Mouse_Button right = Mouse_Button::Right;
constexpr Mouse_Button middle = Mouse_Button::Middle;

constexpr Point in_a{210, 10};
constexpr Point elsewhere_in_a{230, 15};
// A starts at x 200 and is 40 wide, so 239 is its last column and 240 the first one outside.
constexpr Point just_right_of_a{240, 10};
constexpr Point in_b{260, 10};
// At x 150 this is right of Historia, whose last column is 137, and at y 100 it is below Programy,
// whose last row is 65.
constexpr Point over_nothing{150, 100};
constexpr Point outside_window{-5, -5};
// Hidden and A share x 200 to 209, so 205 is over both, while 195 in the next constant is over
// Hidden alone.
constexpr Point hidden_over_a{205, 5};
constexpr Point hidden_alone{195, 5};

// An Image needs a host to be built; one that ignores repaint requests lets the controls exist
// without a window.
class No_Painting final : public toolkit::Image_Host {
public:
    void Invalidate(const toolkit::Rect&) override {}
};

// The main window's two shared rows, plus two plain controls and a hidden one lying over A.
class Controls {
public:
    // The order of adding is the stacking order, with later controls on top. Historia therefore
    // wins rows 64 and 65, which it shares with Programy, and Hidden would cover part of A were it
    // visible.
    Controls() {
        Add("Programy", {24, 16, 139, 50}, true);
        Add("Historia", {24, 64, 114, 44}, true);
        Add("A", {200, 0, 40, 20}, true);
        Add("B", {250, 0, 40, 20}, true);
        Add("Hidden", {190, 0, 20, 20}, false);
    }

    toolkit::Image& Named(const std::string& name) {
        for (const auto& image : images_) {
            if (image->Name() == name) {
                return *image;
            }
        }
        // Throwing on an unknown name makes a misspelt control in a case stop the test instead of
        // being passed over.
        throw std::logic_error("no control " + name);
    }

    // The router is built before images_ and the controls are added later still, so it has to
    // refer to the vector itself; a list copied at construction would be empty.
    toolkit::Mouse_Router router{images_};
    std::vector<std::string> calls;

private:
    void Add(const std::string& name, const toolkit::Rect& bounds, bool visible) {
        auto& image =
            *images_.emplace_back(std::make_unique<toolkit::Image>(host_, name, bounds, visible));
        // The handlers copy the name, since the parameter refers to a temporary string that does
        // not outlive the call of Add. They also hold this, so a Controls object must stay where
        // it was built.
        image.On_Mouse_Down = [this, name] { calls.push_back(name + " down"); };
        image.On_Mouse_Up = [this, name] { calls.push_back(name + " up"); };
        image.On_Click = [this, name] { calls.push_back(name + " click"); };
    }

    // Declared before images_, so that it is destroyed after the images that were given it.
    No_Painting host_;
    std::vector<std::unique_ptr<toolkit::Image>> images_;
};

// Play reads only the fields its kind needs: button and at for Press and Release, double_click for
// Press, control for Hide. The rest keep placeholder values.
struct Step {
    enum class Kind { Press, Release, Cancel, Lose, Hide } kind;
    Mouse_Button button = left;
    Point at{};
    bool double_click = false;
    std::string control;  // for Hide
};

Step Press(Mouse_Button button, Point at) { return {Step::Kind::Press, button, at, false, {}}; }
Step Double_Press(Point at) { return {Step::Kind::Press, left, at, true, {}}; }
Step Release(Mouse_Button button, Point at) { return {Step::Kind::Release, button, at, false, {}}; }
Step Cancel() { return {Step::Kind::Cancel, left, {}, false, {}}; }
Step Lose() { return {Step::Kind::Lose, left, {}, false, {}}; }
Step Hide(std::string control) { return {Step::Kind::Hide, left, {}, false, std::move(control)}; }

void Play(Controls& controls, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Press:
                controls.router.Press(step.button, step.at, step.double_click);
                break;
            case Step::Kind::Release:
                controls.router.Release(step.button, step.at);
                break;
            case Step::Kind::Cancel:
                controls.router.Cancel_Hold();
                break;
            case Step::Kind::Lose:
                controls.router.Lose_Mouse();
                break;
            case Step::Kind::Hide:
                // This step calls the image and not the router, so a hold has to survive its
                // control being hidden behind the router's back.
                controls.Named(step.control).Set_Visible(false);
                break;
        }
    }
}

using Calls = std::vector<std::string>;

TEST(Mouse_Router, EventSequencesGiveTheseHandlerCalls) {
    // A click comes between the down and the up, and only when the left release lands inside the
    // control that was pressed and still held.
    const Calls a_click = {"A down", "A click", "A up"};
    const Calls a_no_click = {"A down", "A up"};
    // The cases rest on two rules. A left press holds its control, and until the left release a
    // right press or release goes there too, wherever the pointer is. Without a hold, an event
    // goes to the topmost visible control under the pointer, or nowhere. So a right press at in_b
    // during a left hold on A gives a second "A down", while a right press on A released over B
    // gives "A down" and "B up".
    const struct {
        std::string name;
        std::vector<Step> steps;
        Calls calls;
        // Cases that leave this out still check something: that no hold is left at the end.
        bool holding_at_end = false;
    } cases[] = {
        {"left press and release inside",
         {Press(left, in_a), Release(left, elsewhere_in_a)},
         a_click},
        {"left press holds until its release", {Press(left, in_a)}, {"A down"}, true},
        {"left release on the first pixel past the edge",
         {Press(left, in_a), Release(left, just_right_of_a)},
         a_no_click},
        {"left press, move out, release over nothing",
         {Press(left, in_a), Release(left, over_nothing)},
         a_no_click},
        {"left press on A released over B", {Press(left, in_a), Release(left, in_b)}, a_no_click},
        {"left release outside the window still reaches A",
         {Press(left, in_a), Release(left, outside_window)},
         a_no_click},
        {"left press over nothing, released on A",
         {Press(left, over_nothing), Release(left, in_a)},
         {"A up"}},
        {"the next press after a release picks its control afresh",
         {Press(left, in_a), Release(left, in_b), Press(left, in_b), Release(left, in_b)},
         {"A down", "A up", "B down", "B click", "B up"}},
        {"right press and release", {Press(right, in_a), Release(right, in_a)}, a_no_click},
        {"middle press and release", {Press(middle, in_a), Release(middle, in_a)}, a_no_click},
        {"a right press holds nothing", {Press(right, in_a)}, {"A down"}, false},
        {"right press on A released over B",
         {Press(right, in_a), Release(right, in_b)},
         {"A down", "B up"}},
        {"right press on A released over nothing",
         {Press(right, in_a), Release(right, over_nothing)},
         {"A down"}},
        {"a right button during a left hold goes to the held control",
         {Press(left, in_a), Press(right, in_b), Release(right, in_b), Release(left, in_a)},
         {"A down", "A down", "A up", "A click", "A up"}},
        {"left double click: the second press gives no click",
         {Press(left, in_a), Release(left, in_a), Double_Press(in_a), Release(left, in_a)},
         {"A down", "A click", "A up", "A down", "A up"}},
        {"overlap: y 63 is Programy's alone",
         {Press(left, {30, 63}), Release(left, {30, 63})},
         {"Programy down", "Programy click", "Programy up"}},
        {"overlap: y 64 is shared and Historia lies on top",
         {Press(left, {30, 64}), Release(left, {30, 64})},
         {"Historia down", "Historia click", "Historia up"}},
        {"overlap: y 65 is shared and Historia lies on top",
         {Press(left, {30, 65}), Release(left, {30, 65})},
         {"Historia down", "Historia click", "Historia up"}},
        {"overlap: right of Historia the row is Programy's",
         {Press(left, {150, 64}), Release(left, {150, 64})},
         {"Programy down", "Programy click", "Programy up"}},
        {"a hidden control lets the press through to the one beneath",
         {Press(left, hidden_over_a), Release(left, hidden_over_a)},
         a_click},
        {"a hidden control alone takes nothing",
         {Press(left, hidden_alone), Release(left, hidden_alone), Press(right, hidden_alone),
          Release(right, hidden_alone)},
         {}},
        {"a held control hidden during the hold still clicks",
         {Press(left, in_a), Hide("A"), Release(left, in_a)},
         a_click},
        {"a held control hidden during the hold, released outside",
         {Press(left, in_a), Hide("A"), Release(left, over_nothing)},
         a_no_click},
        {"cancel gives up without click; the left release then reaches B",
         {Press(left, in_a), Cancel(), Release(left, in_b)},
         {"A down", "A up", "B up"}},
        {"cancel, then a left release on A is a plain up",
         {Press(left, in_a), Cancel(), Release(left, in_a)},
         {"A down", "A up", "A up"}},
        {"cancel without a hold does nothing", {Cancel()}, {}},
        {"a cancel leaves a right press down", {Press(right, in_a), Cancel()}, {"A down"}},
        {"losing the window ends the hold without a click; its release is a plain up",
         {Press(left, in_a), Lose(), Release(left, in_a)},
         {"A down", "A up", "A up"}},
        {"after a loss the next press picks its control afresh",
         {Press(left, in_a), Lose(), Press(left, in_b), Release(left, in_b)},
         {"A down", "A up", "B down", "B click", "B up"}},
        {"losing the window ends right and middle presses not yet released",
         {Press(right, in_a), Press(middle, in_b), Lose()},
         {"A down", "B down", "A up", "B up"}},
        {"a control pressed with two buttons comes up once",
         {Press(left, in_a), Press(right, in_b), Lose()},
         {"A down", "A down", "A up"}},
        {"a right press released elsewhere stays down through a loss",
         {Press(right, in_a), Release(right, over_nothing), Lose()},
         {"A down"}},
        {"a loss with nothing pressed does nothing", {Lose()}, {}},
        {"a second loss does nothing", {Press(left, in_a), Lose(), Lose()}, a_no_click},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls;
        Play(controls, c.steps);
        EXPECT_EQ(controls.calls, c.calls);
        EXPECT_EQ(controls.router.Holding(), c.holding_at_end);
    }
}

TEST(Mouse_Router, FailingHandlersPassTheirErrorOnAfterTheMouseUp) {
    const struct {
        std::string name;
        std::string failing;  // "down", "click" or "up" of A
        Calls calls;
        // A failing press keeps the hold, so that the form's error handling can release it.
        bool holding_after;
    } cases[] = {
        {"click fails: the mouse up still runs", "click", {"A down", "A click", "A up"}, false},
        {"mouse up fails on the release", "up", {"A down", "A click", "A up"}, false},
        {"mouse down fails on the press", "down", {"A down"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls;
        toolkit::Image& a = controls.Named("A");
        std::function<void()>& failing = c.failing == "down"    ? a.On_Mouse_Down
                                         : c.failing == "click" ? a.On_Click
                                                                : a.On_Mouse_Up;
        // The capture copies the recording handler before the assignment replaces it, so the new
        // handler calls the old one and not itself. Recording comes before the throw so that the
        // failing call still appears in the list.
        failing = [recorded = failing] {
            recorded();
            throw std::runtime_error("handler failed");
        };
        // Either call may throw. With "down" failing, Press throws and Release is not reached,
        // which leaves "A down" alone and the hold on. With "click" failing, Release records "A
        // click", still runs "A up", and only then passes the error on.
        EXPECT_THROW(
            {
                controls.router.Press(left, in_a, false);
                controls.router.Release(left, in_a);
            },
            std::runtime_error);
        EXPECT_EQ(controls.calls, c.calls);
        EXPECT_EQ(controls.router.Holding(), c.holding_after);
    }
}

// The press that minimises the window loses the mouse inside its own handler.
TEST(Mouse_Router, ALossInsideAPressEndsItOnceItsHandlerHasRun) {
    // A left press takes a hold and a right press does not, yet a loss inside the handler has to
    // end both in the same way.
    for (const Mouse_Button button : {left, right}) {
        SCOPED_TRACE(button == left ? "left" : "right");
        Controls controls;
        toolkit::Image& a = controls.Named("A");
        a.On_Mouse_Down = [&] {
            controls.calls.push_back("A down");
            controls.router.Lose_Mouse();
            // Recorded once Lose_Mouse has returned. "A up" is expected after this entry, so the
            // router must put the mouse up off until the handler is done and not run it inside
            // Lose_Mouse.
            controls.calls.push_back("A down returns");
        };
        controls.router.Press(button, in_a, false);
        EXPECT_FALSE(controls.router.Holding());
        // The press has already ended, so this release goes to B under the pointer; a hold left
        // over would have sent the left one to A.
        controls.router.Release(button, in_b);
        controls.router.Press(left, in_b, false);
        EXPECT_EQ(controls.calls, (Calls{"A down", "A down returns", "A up", "B up", "B down"}));
    }
}

// A screen reader's press of the run button minimises the window inside its mouse down: the
// press still ends as the reader's click, and comes up once.
TEST(Mouse_Router, AReadersPressThatLosesTheWindowComesUpOnce) {
    Controls controls;
    toolkit::Image& a = controls.Named("A");
    a.On_Mouse_Down = [&] {
        controls.calls.push_back("A down");
        controls.router.Lose_Mouse();
    };
    // This right press is left open so that the loss has a second press to end. "B up" is expected
    // last, after the whole of A's activation.
    controls.router.Press(right, in_b, false);
    controls.router.Activate(a);
    EXPECT_EQ(controls.calls, (Calls{"B down", "A down", "A click", "A up", "B up"}));
    EXPECT_FALSE(controls.router.Holding());
}

// The form's error handling cancels the hold of a press that failed; a loss met before the
// failure must not be forgotten, nor end the press a second time.
TEST(Mouse_Router, APressThatLostTheWindowAndFailedIsEndedByTheCancel) {
    Controls controls;
    controls.Named("A").On_Mouse_Down = [&] {
        controls.calls.push_back("A down");
        controls.router.Lose_Mouse();
        throw std::runtime_error("handler failed");
    };
    // The open right press shows whether the loss was remembered. A cancel without a loss leaves a
    // right press down, as a case above expects, but here the first Cancel_Hold must also bring B
    // up.
    controls.router.Press(right, in_b, false);
    EXPECT_THROW(controls.router.Press(left, in_a, false), std::runtime_error);
    controls.router.Cancel_Hold();
    // The second cancel must add nothing, since the first has used up both the hold and the
    // remembered loss.
    controls.router.Cancel_Hold();
    EXPECT_EQ(controls.calls, (Calls{"B down", "A down", "A up", "B up"}));
    EXPECT_FALSE(controls.router.Holding());
}

}  // namespace
