// Qt 6 backend (Linux), with the plain POSIX parts of toolkit/posix.
// Implemented features:
//  [X] Forms, image controls drawn by the core's paint rule, memos, timers, the error box
//  [X] Screen scale: as Qt gives it (the desktop's, QT_SCALE_FACTOR), not one of its own
//  [X] Screen readers: AT-SPI, through Qt's accessibility bridge (qt_accessibility.cpp)
//  [X] The taskbar entry: the menu's own window, named by its icon name (qt_form.cpp)
//  [X] The wine watch: wine giving up a program handed to it (qt_program_start.cpp)
//  [X] The fonts a disk carries beside the menu (qt_fonts.cpp)
//  [X] Names on the disk in any letter case, paths as the file system's bytes (toolkit/posix)
//  [X] The platform Qt starts on, and what it says where none shows the menu (qt_platform.cpp)
//  [X] The X platform plug-in a disk carries, loaded by its path's bytes (qt_platform_plugin.cpp)
//
// What its parts share: To_QString, Prepare_Platform, Use_Shipped_Platform_Plugin and
// Platform_Start_Report, Register_Resources, Register_Shipped_Fonts, Load_Icon, Widget_Of and
// Form_Of, Show_Form, Leave_Screen and Come_Back, Key_Of and Deliver_Key, Install_Accessibility,
// Announce_Visibility, Announce_Focus, Announce_Description and Make_Memo_Accessible, and the X11
// calls Iconic and Add_Window_State.
#pragma once

#include <QIcon>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>

#include "form.h"

namespace toolkit::qt {

inline QString To_QString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Before Qt is started: throws Error when there is no display at all, and has Qt fall back to
// the X display when the environment asks for a platform that this Qt may lack.
void Prepare_Platform();

// Before Qt is started: where the executable's folder holds plugins/platforms/libqxcb.so, as the
// disk's menu does, Qt takes its X platform from that file and searches no folder for plug-ins.
// Throws Error when the file is there but cannot be loaded.
void Use_Shipped_Platform_Plugin();

// While it lives, a Qt that can start no platform ends the process with exit code 1 and a message
// that names the display that failed, instead of aborting with its own advice.
class Platform_Start_Report {
public:
    Platform_Start_Report();
    ~Platform_Start_Report();
    Platform_Start_Report(const Platform_Start_Report&) = delete;
    Platform_Start_Report& operator=(const Platform_Start_Report&) = delete;
};

// Makes the embedded artwork reachable; once, before the first window.
void Register_Resources();

// Registers the *.ttf files of the folder "fonts" beside the executable with the application,
// whatever the encoding of the folder's name, and Liberation Serif as the stand-in for a missing
// Times New Roman; once, before the first text is laid out.
void Register_Shipped_Fonts();

// The named icon resource; an empty icon when there is none.
QIcon Load_Icon(std::string_view name);

// The widget that stands for a form, for parenting its memos.
QWidget& Widget_Of(const Form& form);
// The form a widget stands for, or null when it stands for none.
Form* Form_Of(QWidget& widget);

// The form's key a Qt key event stands for, if any: Backtab is Tab with shift.
std::optional<Key> Key_Of(const QKeyEvent& event);
// Hands a press or release of the key to the form; a key held down gives it no more than Tab's
// repeated presses.
void Deliver_Key(Form& form, const QKeyEvent& event, Key key);

// Gives forms their accessible interfaces; once, before the first window.
void Install_Accessibility();
// Tells screen readers that the form's image control was just shown or hidden.
void Announce_Visibility(QWidget& widget, const Form& form, const Image& image);
// Tells screen readers that the form's image control has the focus.
void Announce_Focus(QWidget& widget, const Form& form, const Image& image);
void Announce_Description(QWidget& widget, const Form& form, const Image& image);
// Gives a memo's text view the interface screen readers read it through, whose answers hold no
// more than Memo::Longest_Accessible_Text characters; once, when the view is made, before anything
// asks for it.
void Make_Memo_Accessible(QPlainTextEdit& view);

// The form's part in the application's going to the taskbar and coming back. Show_Form shows it
// the first time; Leave_Screen minimises it; Come_Back shows it again as it was, at the height its
// ticks gave it meanwhile, and activates it.
void Show_Form(const Form& form);
void Leave_Screen(const Form& form);
void Come_Back(const Form& form);

// Whether the window is minimised: by Qt's account or, on X11, already by the window manager's,
// which Qt learns of only from a later event.
bool Iconic(const QWidget& window);
// Adds a state of the window manager conventions (_NET_WM_STATE_SKIP_TASKBAR...) to a window
// that is not mapped; the window manager reads it when the window is mapped.
void Add_Window_State(QWidget& window, std::string_view state);

}  // namespace toolkit::qt
