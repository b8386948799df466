// The toolkit's own error; every error that reaches a delivered event is shown in the error box.
#pragma once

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

}  // namespace toolkit
