// The pane's rules applied to the real window, and the round trips that show the menu still
// answers after whatever a test threw at it. Each returns what went wrong, or nothing.
#pragma once

#include <string>

#include "image.h"
#include "menu_invariants.h"
#include "shown_menu.h"

quorvane::model::Window_Snapshot Snapshot_Of(Shown_Menu& menu);

// Whether the real window agrees with its controller's state.
std::string Menu_Violation(Shown_Menu& menu);

// Runs the timer's ticks at once while it is enabled, checking the rules after each; bounded, so
// a timer that never stops fails the test instead of hanging it.
std::string Tick_Until_Still(Shown_Menu& menu);

// Clicks the Programs button and ticks the section fully open.
std::string Open_Programs(Shown_Menu& menu);

// Opens Programs and clicks the program's button in it.
std::string Select_Program(Shown_Menu& menu, const toolkit::Image& program);

// Clicks the up arrow and ticks the section closed, back to the short window.
std::string Close_Section(Shown_Menu& menu);
