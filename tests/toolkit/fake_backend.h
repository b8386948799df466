// An in-memory toolkit backend, so the portable core can be tested without any window system.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace fake {

// Outer height minus client height, as the Linux backend's frame has it.
inline constexpr int frame_height = 26;

struct Error_Box {
    std::string text;
    std::string caption;
};

class Fake_Form;

class Fake_Application final : public toolkit::Application::Native {
public:
    explicit Fake_Application(const toolkit::Application& application);
    ~Fake_Application() override;

    void Set_Title(std::string_view new_title) override { title = new_title; }
    void Run(toolkit::Form& main_form) override;
    void Minimise() override;
    void Show_Error_Box(std::string_view text, std::string_view caption) override;

    std::string title;
    std::vector<const toolkit::Form*> runs;
    std::vector<Error_Box> error_boxes;
    // What happens while a box is up, which is modal.
    std::function<void()> while_box_shows;
    int minimise_count = 0;

    // The forms living in this application, which a minimise sends to the taskbar.
    std::vector<Fake_Form*> forms;

private:
    const toolkit::Application& application_;
};

class Fake_Form final : public toolkit::Form::Native {
public:
    Fake_Form(toolkit::Form& form, int outer_height);
    ~Fake_Form() override;

    int Outer_Height() const override { return outer_height; }
    void Set_Outer_Height(int height) override { outer_height = height; }
    bool Minimised() const override { return minimised; }
    void Invalidate(const toolkit::Rect& area) override { invalidated.push_back(area); }
    toolkit::Rect Outer_Bounds() const override {
        return {position.x, position.y, outer_width, outer_height};
    }
    toolkit::Rect Work_Area() const override { return work_area; }
    void Move_To(toolkit::Point outer_top_left) override {
        position = outer_top_left;
        moves.push_back(outer_top_left);
    }
    void Visibility_Changed(const toolkit::Image& image) override {
        visibility_changes.push_back(&image);
    }
    void Description_Changed(const toolkit::Image& image) override {
        description_changes.push_back(&image);
    }
    void Focus_Image(const toolkit::Image& image) override { focus_events.push_back(&image); }

    // What the native window's mouse events do: they reach the form as a backend's do.
    void Press(toolkit::Mouse_Button button, toolkit::Point at, bool double_click = false);
    void Release(toolkit::Mouse_Button button, toolkit::Point at);

    int outer_height;
    // The frame adds nothing to the width.
    int outer_width = 0;
    toolkit::Point position;
    // A screen far larger than any form, unless a test says otherwise.
    toolkit::Rect work_area{0, 0, 100000, 100000};
    std::vector<toolkit::Point> moves;
    bool minimised = false;
    std::vector<toolkit::Rect> invalidated;
    std::vector<const toolkit::Image*> visibility_changes;
    std::vector<const toolkit::Image*> description_changes;
    // The images screen readers were told had the focus, in order.
    std::vector<const toolkit::Image*> focus_events;

private:
    toolkit::Form& form_;
};

class Fake_Memo final : public toolkit::Memo::Native {
public:
    Fake_Memo(const toolkit::Memo& memo, const toolkit::Rect& bounds, bool visible);
    ~Fake_Memo() override;

    void Place(const toolkit::Rect& bounds) override { bounds_ = bounds; }
    toolkit::Rect Bounds() const override { return bounds_; }
    bool Visible() const override { return visible_; }
    void Set_Visible(bool visible) override { visible_ = visible; }
    void Take_Focus(bool show_caret) override { focus_takes.push_back(show_caret); }
    void Clear() override {
        lines.clear();
        caret_placed = false;
    }
    static constexpr std::size_t part_units = 64 * 1024;
    std::size_t Part_Units() const override { return part_units; }
    void Append_Lines(std::span<const std::u16string> added) override {
        lines.insert(lines.end(), added.begin(), added.end());
        appends.push_back(added.size());
        caret_placed = false;
    }
    void Place_Caret_After_Fill() override { caret_placed = true; }
    std::vector<std::u16string> Lines() const override { return lines; }
    void Call_Soon(std::function<void()> call) override { soon.push_back(std::move(call)); }

    // What the event loop does between other events: serves the calls waiting now, not those
    // they make. False when none was waiting.
    bool Serve_Soon();

    std::vector<std::u16string> lines;
    // The number of lines of each append.
    std::vector<std::size_t> appends;
    bool caret_placed = false;
    std::vector<std::function<void()>> soon;
    // Each time the view was given the keyboard: whether with its caret.
    std::vector<bool> focus_takes;

private:
    const toolkit::Memo& memo_;
    toolkit::Rect bounds_;
    bool visible_;
};

class Fake_Timer final : public toolkit::Timer::Native {
public:
    Fake_Timer(toolkit::Form& owner, toolkit::Timer& timer);
    ~Fake_Timer() override;

    bool Enabled() const override { return enabled_; }
    void Set_Enabled(bool enabled) override { enabled_ = enabled; }

    // One tick of the clock, delivered as the real ones are; false when the timer is off.
    bool Fire();

private:
    toolkit::Form& owner_;
    toolkit::Timer& timer_;
    bool enabled_ = false;
};

struct Start_Call {
    const toolkit::Form* owner;
    std::string executable;
    std::string working_folder;
};

// What the free backend functions read and record; Reset() before each test that uses it.
struct Platform {
    // Each a .bmp file packed as a zlib stream (dib::Packed_File), as the executable holds them.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> bitmap_resources;
    // The drawings at twice the size, by the same names.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> twice_size_bitmap_resources;
    std::map<std::string, std::string, std::less<>> files;
    std::vector<Start_Call> start_calls;
    bool start_succeeds = true;
    // Backend calls in order ("run", "minimise", "error box: <text>"); tests add their own.
    std::vector<std::string> journal;
};

Platform& State();
void Reset();

Fake_Application& Of(const toolkit::Application& application);
Fake_Form& Of(const toolkit::Form& form);
Fake_Memo& Of(const toolkit::Memo& memo);
Fake_Timer& Of(const toolkit::Timer& timer);

}  // namespace fake
