// The toolkit's own error; every error that reaches a delivered event is shown in the error box.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace toolkit {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of the standard error box: the message and a full stop, whatever the message ends with.
inline std::string Error_Box_Text(std::string_view message) {
    std::string text(message);
    text += '.';
    return text;
}

// Several errors met together, in one box: each message on a line of its own, with its full stop.
inline std::string Error_Box_Text(std::span<const std::string> messages) {
    std::string text;
    for (const std::string& message : messages) {
        if (!text.empty()) {
            text += '\n';
        }
        text += Error_Box_Text(message);
    }
    return text;
}

}  // namespace toolkit
