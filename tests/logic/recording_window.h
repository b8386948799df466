// Stand-ins for the window and the platform that record every order, so tests compare sequences.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "description_text.h"
#include "program_catalogue.h"
#include "section.h"
#include "window_operations.h"

namespace quorvane {

// Lets failure messages name sections instead of dumping their bytes.
inline void PrintTo(Section section, std::ostream* out) {
    // Each named case returns, so only a value outside the enumerators reaches the line after the
    // switch, which prints its number.
    switch (section) {
        case Section::None:
            *out << "None";
            return;
        case Section::Programs:
            *out << "Programs";
            return;
        case Section::History:
            *out << "History";
            return;
        case Section::About:
            *out << "About";
            return;
        case Section::Closing:
            *out << "Closing";
            return;
    }
    *out << "Section " << static_cast<int>(section);
}

// Lets logs and failure messages name controls as the window does, in the order of the ids.
inline constexpr std::array<std::string_view, Control_Count> control_names = {
    "Img_StrzalkaUp", "Memo",       "Img_About", "Img_Lumbo",      "Img_Ovu",
    "Img_Tovel",      "Img_Ketrix", "Img_Brelo", "Img_RunProgram",
};

// The control's id is the index, so control_names must keep the order of the Control enumerators.
// The access is unchecked: an id of Control_Count or more would read past the array.
inline std::string_view Control_Name(Control control) {
    return control_names[static_cast<std::size_t>(control)];
}

}  // namespace quorvane

namespace quorvane::test_support {

// Each order changes the state and adds one log entry, while the getters log nothing. Tests
// compare whole logs, so the wording of the entries is part of what they rely on. The model tests
// derive from this class and override single setters to plant faults.
class Recording_Window : public Window_Operations {
public:
    // The window as it stands once shown: short form, timer off, the lower pane empty.
    static constexpr int Short_Height = 200;

    int Outer_Height() const override { return height_; }
    void Set_Outer_Height(int height) override {
        height_ = height;
        // Logged even when the height stays the same, so a needless order shows up in the log.
        log_.push_back("height " + std::to_string(height));
    }

    bool Timer_Enabled() const override { return timer_; }
    void Set_Timer_Enabled(bool enabled) override {
        timer_ = enabled;
        log_.push_back(enabled ? "timer on" : "timer off");
    }

    // A control that was never set counts as hidden. The lookup uses find because operator[] would
    // insert an entry, which a const method cannot do.
    bool Is_Visible(Control control) const override {
        const auto found = visible_.find(control);
        return found != visible_.end() && found->second;
    }
    void Set_Visible(Control control, bool visible) override {
        visible_[control] = visible;
        // Repeated orders are logged too; that is how a test notices a control being shown when it
        // already was.
        log_.push_back((visible ? "show " : "hide ") + std::string(Control_Name(control)));
    }

    void Place_Memo(const Placement& placement) override {
        memo_placement_ = placement;
        log_.push_back("place Memo " + std::to_string(placement.left) + " " +
                       std::to_string(placement.top) + " " + std::to_string(placement.width) + " " +
                       std::to_string(placement.height));
    }
    void Clear_Memo() override {
        memo_lines_.clear();
        log_.push_back("clear Memo");
    }
    // The log carries only the number of lines, so tests check the contents through Memo_Lines and
    // the source through Memo_File. Both are copied and stay valid after the caller's text is
    // gone.
    void Fill_Memo(const Description_Text& text, std::string_view file) override {
        memo_lines_ = text;
        memo_file_ = file;
        log_.push_back("fill Memo " + std::to_string(text.size()) + " lines");
    }
    std::size_t Longest_Memo_Line() const override { return longest_memo_line_; }

    void Minimise_Application() override {
        ++minimise_count_;
        log_.push_back("minimise");
    }

    const std::vector<std::string>& Log() const { return log_; }
    // Drops only the record: height, timer, visibility and memo stay, so a test can go on from the
    // state reached so far.
    void Clear_Log() { log_.clear(); }
    const Placement& Memo_Placement() const { return memo_placement_; }
    const Description_Text& Memo_Lines() const { return memo_lines_; }
    // The file the memo's text was read from.
    const std::string& Memo_File() const { return memo_file_; }
    void Set_Longest_Memo_Line(std::size_t length) { longest_memo_line_ = length; }
    int Minimise_Count() const { return minimise_count_; }

private:
    int height_ = Short_Height;
    bool timer_ = false;
    std::map<Control, bool> visible_;
    Placement memo_placement_;
    Description_Text memo_lines_;
    std::string memo_file_;
    // No limit until a test sets one, so line length costs no file its text by default.
    std::size_t longest_memo_line_ = std::numeric_limits<std::size_t>::max();
    int minimise_count_ = 0;
    std::vector<std::string> log_;
};

// File name to contents; a name not present cannot be opened.
using Description_Files = std::map<std::string, std::string, std::less<>>;

class Fake_Description_Source : public Description_Source {
public:
    explicit Fake_Description_Source(Description_Files files) : files_(std::move(files)) {}

    std::optional<std::string> Read_File(std::string_view name) override {
        // Noted before the lookup, so names that cannot be opened appear in Asked() as well.
        asked_.emplace_back(name);
        // The map's std::less<> lets find take the string_view directly, without building a
        // std::string.
        const auto found = files_.find(name);
        if (found == files_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    const std::vector<std::string>& Asked() const { return asked_; }

private:
    Description_Files files_;
    std::vector<std::string> asked_;
};

class Fake_Program_Starter : public Program_Starter {
public:
    // The defaulted comparison lets tests compare whole lists of calls with ==.
    struct Call {
        std::string executable;
        std::string working_folder;
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit Fake_Program_Starter(char separator = '/', bool started = true)
        : separator_(separator), result_{started, {}} {}

    char Path_Separator() const override { return separator_; }
    Start_Result Start(const std::string& executable, const std::string& working_folder,
                       const std::function<void()>& gave_up) override {
        calls_.push_back({executable, working_folder});
        // Kept whatever the result, and replaced by the next start, so Gave_Up() belongs to the
        // latest call alone.
        gave_up_ = gave_up;
        return result_;
    }

    // Applies to every later Start until set again. Leaving out the reason clears an earlier one.
    void Set_Result(bool started, std::string reason = {}) { result_ = {started, reason}; }
    const std::vector<Call>& Calls() const { return calls_; }
    // What the platform calls should it learn later that the last program started was given up.
    const std::function<void()>& Gave_Up() const { return gave_up_; }

private:
    char separator_;
    Start_Result result_;
    std::vector<Call> calls_;
    // Empty until the first Start, so a test must check it before calling it.
    std::function<void()> gave_up_;
};

}  // namespace quorvane::test_support
