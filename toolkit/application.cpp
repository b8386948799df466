// The application object: the show handler runs under the form's error catching, before the
// window is first drawn; errors go to the standard box.
#include "application.h"

#include "backend.h"
#include "error.h"
#include "form.h"

namespace toolkit {

Application::Application(int& argc, char** argv)
    : native_(Create_Application_Native(*this, argc, argv)) {}
Application::~Application() = default;

void Application::Set_Title(std::string_view title) {
    title_ = title;
    native_->Set_Title(title);
}

void Application::Run(Form& main_form) {
    main_form.Deliver(main_form.On_Show);
    main_form.Keep_On_Screen();
    native_->Run(main_form);
}

void Application::Minimise() { native_->Minimise(); }

void Application::Show_Error(std::string_view message) { Show_Error_Box(Error_Box_Text(message)); }

void Application::Show_Errors(std::span<const std::string> messages) {
    Show_Error_Box(Error_Box_Text(messages));
}

void Application::Show_Error_Box(const std::string& text) {
    // A box may show while another is up, from a tick, and fail to show as well.
    struct Shown {
        int& count;
        explicit Shown(int& c) : count(++c) {}
        ~Shown() { --count; }
    } shown(error_boxes_shown_);
    native_->Show_Error_Box(text, title_);
}

}  // namespace toolkit
