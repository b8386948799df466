// An application titled as the menu's, with one form of the given components, on the fake backend,
// and handlers that fail for it.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "error.h"
#include "fake_backend.h"
#include "form_holder.h"

inline constexpr char application_title[] = "Quorvane v. 3";

// The handler's own work, then the toolkit's error with the message.
inline std::function<void()> Failing_After(std::function<void()> handler, std::string message) {
    return [handler = std::move(handler), message = std::move(message)] {
        handler();
        throw toolkit::Error(message);
    };
}

class Form_Fixture : public toolkit_test::Form_Holder {
public:
    explicit Form_Fixture(std::span<const toolkit::Component_Description> components)
        : Form_Holder({"caption", {92, 0}, 646, 433, "WINDOWICON", components}) {
        application.Set_Title(application_title);
    }

    fake::Fake_Application& Native_Application() { return fake::Of(application); }
    fake::Fake_Form& Native_Form() { return fake::Of(form); }
};
