// A timer of a form: ticks come through the form's event loop, with the form's error catching.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

class Form;

class Timer {
public:
    // Starts disabled.
    Timer(Form& owner, std::string_view name, int interval_ms);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    bool Enabled() const;
    // Enabling starts a fresh interval, also right after a disabling in the same tick. Raises
    // "Not enough timers available" when the system has none left.
    void Set_Enabled(bool enabled);

    std::function<void()> On_Tick;

    struct Native;

private:
    std::string name_;
    std::unique_ptr<Native> native_;
};

}  // namespace toolkit
