// The real main window on a disk of its own, shown, with its Programs section open and three of
// the programs described by the texts the memo is measured with: many lines (Ovu), a long text
// of another kind (Tovel) and a short one (Ketrix).
#pragma once

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "application.h"
#include "form_main.h"

namespace bench {

enum class Text { Many_Lines, Long_Text, Short };

class Menu_With_Texts {
public:
    // Makes the disk's folder the working folder, as the menu is started in it. A text the menu
    // cannot show is reported when the window is first shown, and the box is closed at once.
    Menu_With_Texts(toolkit::Application& application, const std::string& many_lines,
                    const std::string& long_text);

    Tform_main& Form() { return *form_; }
    QPlainTextEdit& View() { return *view_; }

    // Presses the button of the program the text describes, as a user does: choosing the program
    // fills the memo.
    void Choose(Text text);
    // Ends any animation at once and leaves the Programs section open with the short text shown.
    void Reset();

private:
    void Finish_Animation();

    QTemporaryDir disk_;
    std::unique_ptr<Tform_main> form_;
    QPlainTextEdit* view_ = nullptr;
};

}  // namespace bench
