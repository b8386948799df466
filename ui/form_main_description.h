// The main window as designed: its properties and its fourteen components in creation order.
#pragma once

#include "form_description.h"

namespace ui {

extern const toolkit::Form_Description form_main_description;

}  // namespace ui
