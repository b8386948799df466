// An application and one form of it, on whichever backend the test links, made in that order from
// the form's description, which the form keeps by reference.
#pragma once

#include "application.h"
#include "form.h"
#include "form_description.h"

namespace toolkit_test {

class Form_Holder {
protected:
    explicit Form_Holder(const toolkit::Form_Description& description)
        : description_(description) {}

private:
    // Made before the members below, which take them by reference.
    int argc_ = 0;
    char* argv_[1] = {nullptr};
    toolkit::Form_Description description_;

public:
    toolkit::Application application{argc_, argv_};
    toolkit::Form form{application, description_};
};

}  // namespace toolkit_test
