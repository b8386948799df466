// Finds a top-level window by its class and exact title among the windows of one program, named
// by its full path: tests run side by side under one wine server, so a title alone could name
// another test's window, and within one program the application's window and its error box share
// a title. Also what the search reads of a window, its class and text, for the tests' own use.
#pragma once

#include <windows.h>

#include <string>

std::string Utf8(const std::wstring& text);
std::wstring Class_Of(HWND window);
std::wstring Text_Of(HWND window);
// Null when there is no such window.
HWND Find_Window(const wchar_t* class_name, const wchar_t* title, const wchar_t* program);
