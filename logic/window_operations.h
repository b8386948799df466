// The orders the launcher logic gives the window; the real window and test recorders implement it.
#pragma once

#include <cstddef>
#include <string_view>

#include "control.h"
#include "description_text.h"

namespace quorvane {

// Left, top, width and height in client pixels of the window.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

class Window_Operations {
public:
    virtual ~Window_Operations() = default;

    // The outer height: frame and caption included.
    virtual int Outer_Height() const = 0;
    virtual void Set_Outer_Height(int height) = 0;

    // Enabling starts a fresh interval, also when the timer was disabled earlier in the same tick.
    virtual bool Timer_Enabled() const = 0;
    virtual void Set_Timer_Enabled(bool enabled) = 0;

    virtual bool Is_Visible(Control control) const = 0;
    virtual void Set_Visible(Control control, bool visible) = 0;

    virtual void Place_Memo(const Placement& placement) = 0;
    virtual void Clear_Memo() = 0;
    // Replaces the memo's lines by the text read from the file. Should the memory run out while
    // the memo takes the text in, the memo is left empty and the file is reported as one that
    // cannot be opened.
    virtual void Fill_Memo(const Description_Text& text, std::string_view file) = 0;
    // The longest line, in characters, that the memo shows.
    virtual std::size_t Longest_Memo_Line() const = 0;

    // Sends every window of the menu to the taskbar at once; nothing if it is already there.
    virtual void Minimise_Application() = 0;
};

}  // namespace quorvane
