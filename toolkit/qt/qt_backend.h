// Qt 6 backend: what its parts share: To_QString, Prepare_Platform and Platform_Start_Report,
// Register_Resources, Register_Shipped_Fonts, Load_Icon, Widget_Of and Form_Of, Show_Form,
// Leave_Screen, Come_Back and Activate, Create_Taskbar_Entry and Is_Taskbar_Entry,
// Install_Accessibility, Announce_Visibility and Make_Memo_Accessible, and the X11 calls Iconic,
// Add_Window_State, Set_Transient_For and Size_Native_Window.
#pragma once

#include <QIcon>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>

#include "form.h"

namespace toolkit::qt {

inline QString To_QString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Before Qt is started: throws Error when there is no display at all, and has Qt fall back to
// the X display when the environment asks for a platform that this Qt may lack.
void Prepare_Platform();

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
// and Liberation Serif as the stand-in for a missing Times New Roman; once, before the first
// text is laid out.
void Register_Shipped_Fonts();

// The named icon resource; an empty icon when there is none.
QIcon Load_Icon(std::string_view name);

// The widget that stands for a form, for parenting its memos.
QWidget& Widget_Of(const Form& form);
// The form a widget stands for, or null when it stands for none.
Form* Form_Of(QWidget& widget);

// Gives forms their accessible interfaces; once, before the first window.
void Install_Accessibility();
// Tells screen readers that the form's image control was just shown or hidden.
void Announce_Visibility(QWidget& widget, const Form& form, const Image& image);
// Gives a memo's text view the interface screen readers read it through, whose answers hold no
// more than Memo::Longest_Accessible_Text characters; once, when the view is made, before anything
// asks for it.
void Make_Memo_Accessible(QPlainTextEdit& view);

// The form's part in the application's going to the taskbar and coming back. Show_Form shows it
// the first time, off the taskbar; once its first frame is out, it shows its taskbar entry
// (Create_Taskbar_Entry) and becomes the entry's transient. Leave_Screen takes it off the screen
// and its entry to the taskbar; Come_Back shows it again as it was, at the height its ticks gave it
// meanwhile, and activates it; Activate activates it where it is on the screen.
void Show_Form(const Form& form);
void Leave_Screen(const Form& form);
void Come_Back(const Form& form);
void Activate(const Form& form);

// The window that has the taskbar entry and stands for the form there.
std::unique_ptr<QWidget> Create_Taskbar_Entry(Form& form);
bool Is_Taskbar_Entry(const QWidget& widget);

// Whether the window is minimised: by Qt's account or, on X11, already by the window manager's,
// which Qt learns of only from a later event.
bool Iconic(const QWidget& window);
// Adds a state of the window manager conventions (_NET_WM_STATE_SKIP_TASKBAR...) to a window
// that is not mapped; the window manager reads it when the window is mapped.
void Add_Window_State(QWidget& window, std::string_view state);
// Marks the window as the transient of the owner (WM_TRANSIENT_FOR), which Qt does only for
// dialogs and tools.
void Set_Transient_For(QWidget& window, const QWidget& owner);
// Gives the X window the widget's size at once, as Qt does only for a window on the screen.
void Size_Native_Window(QWidget& window);

}  // namespace toolkit::qt
