// The application object: one per process; its title names it on the taskbar and in error boxes.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace toolkit {

class Form;

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Set_Title(std::string_view title);
    const std::string& Title() const { return title_; }

    // Shows the main form (its show handler first) and handles events until it is closed.
    void Run(Form& main_form);

    // Sends the application's windows to the taskbar at once; nothing if they are there already.
    void Minimise();

    // The standard error box: the message and a full stop, the title as caption, a stop icon and
    // an OK button; modal, and returns when the user has dismissed it.
    void Show_Error(std::string_view message);
    // Errors met together, in one such box, one line each in the order given.
    void Show_Errors(std::span<const std::string> messages);
    // True while an error box is up: it is modal, so no window of the application takes input.
    bool Showing_Error() const { return error_boxes_shown_ > 0; }

    // For backends.
    struct Native;
    Native& Native_Application() const { return *native_; }

private:
    void Show_Error_Box(const std::string& text);

    std::string title_;
    int error_boxes_shown_ = 0;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
