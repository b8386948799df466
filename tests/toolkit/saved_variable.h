// An environment variable set, or unset, for as long as an object lives, for tests: put back as it
// was however the test leaves the scope, an early return of a failed check included.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace toolkit_test {

class Saved_Variable {
public:
    Saved_Variable(const char* name, const char* value) : name_(name) {
        if (const char* const saved = ::getenv(name)) {
            saved_ = saved;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Saved_Variable() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }
    Saved_Variable(const Saved_Variable&) = delete;
    Saved_Variable& operator=(const Saved_Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace toolkit_test
