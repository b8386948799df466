// An application titled as the menu's, with one form of the given components, on the fake backend,
// and handlers that fail for it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "application.h"
#include "error.h"
#include "fake_backend.h"
#include "form.h"
#include "form_description.h"

inline constexpr char application_title[] = "Quorvane v. 3";

// The handler's own work, then the toolkit's error with the message.
inline std::function<void()> Failing_After(std::function<void()> handler, std::string message) {
    return [handler = std::move(handler), message = std::move(message)] {
        handler();
        throw toolkit::Error(message);
    };
}

class Form_Fixture {
public:
    explicit Form_Fixture(std::span<const toolkit::Component_Description> components)
        : description_{"caption", {92, 0}, 646, 433, "WINDOWICON", components} {
        application.Set_Title(application_title);
    }

    fake::Fake_Application& Native_Application() { return fake::Of(application); }
    fake::Fake_Form& Native_Form() { return fake::Of(form); }

private:
    // Built before the members below, which take them by reference.
    int argc_ = 0;
    char* argv_[1] = {nullptr};
    toolkit::Form_Description description_;

public:
    toolkit::Application application{argc_, argv_};
    toolkit::Form form{application, description_};
};
