// The main window: building it from the table of its controls, the show-time set-up, and the event
// handlers.
#include "form_main.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cp1250.h"
#include "form_main_controls.h"
#include "form_main_description.h"
#include "launcher_error.h"

using quorvane::Control;
using quorvane::Section;

Tform_main::Tform_main(toolkit::Application& application)
    : toolkit::Form(application, ui::form_main_description),
      Img_Programy(Find_Image("Img_Programy")),
      Img_QVNvol3(Find_Image("Img_QVNvol3")),
      Img_Historia(Find_Image("Img_Historia")),
      Img_Oautorze(Find_Image("Img_Oautorze")),
      Timer(Find_Timer("Timer")),
      Memo(Find_Memo("Memo")),
      Img_StrzalkaUp(Find_Image("Img_StrzalkaUp")),
      Img_Lumbo(Find_Image("Img_Lumbo")),
      Img_Ovu(Find_Image("Img_Ovu")),
      Img_Brelo(Find_Image("Img_Brelo")),
      Img_Tovel(Find_Image("Img_Tovel")),
      Img_Ketrix(Find_Image("Img_Ketrix")),
      Img_RunProgram(Find_Image("Img_RunProgram")),
      Img_About(Find_Image("Img_About")) {
    for (const ui::Control_Row& row : ui::controls) {
        Logic_Control found;
        if (row.kind == toolkit::Component_Kind::Image) {
            toolkit::Image& image = Find_Image(row.name);
            image.Describe(row.words, row.description);
            if (!row.button.empty()) {
                const int program = row.logic ? quorvane::Program_Number(*row.logic) : 0;
                buttons_.emplace(&image, Button{image, row.button, program, {}, {}});
            }
            found = &image;
        } else if (row.kind == toolkit::Component_Kind::Memo) {
            found = &Find_Memo(row.name);
        }
        if (row.logic) {
            logic_controls_[static_cast<std::size_t>(*row.logic)] = found;
        }
    }
    Bind_Handlers();
    Bind_Keyboard();
}

void Tform_main::Bind_Keyboard() {
    std::vector<toolkit::Focus_Target> order;
    for (const std::string_view name : ui::focus_order) {
        if (name == Memo.Name()) {
            order.emplace_back(&Memo);
        } else {
            order.emplace_back(&Find_Image(name));
        }
    }
    Set_Focus_Order(std::move(order));
    Set_Cancel_Control(Img_StrzalkaUp);
    Set_Focus_Fallback([this] { return &Menu_Button_Of(Shown_Section()); });
}

// The section the pane is showing or closing, None when it shows none.
Section Tform_main::Shown_Section() const {
    const quorvane::Controller_State& state = controller_.State();
    return state.Mode == Section::Closing ? state.Closing_Section : state.Mode;
}

// The first menu button stands for no section.
toolkit::Image& Tform_main::Menu_Button_Of(Section section) const {
    const auto index =
        static_cast<std::size_t>(section) - static_cast<std::size_t>(Section::Programs);
    return Find_Image(ui::menu_buttons[index < ui::menu_buttons.size() ? index : 0]);
}

void Tform_main::Bind_Handlers() {
    On_Show = [this] { FormShow(); };
    Timer.On_Tick = [this] { TimerTimer(); };
    Img_Programy.On_Mouse_Down = [this] { Img_ProgramyMouseDown(); };
    Img_Programy.On_Mouse_Up = [this] { Img_ProgramyMouseUp(); };
    Img_Historia.On_Mouse_Down = [this] { Img_HistoriaMouseDown(); };
    Img_Historia.On_Mouse_Up = [this] { Img_HistoriaMouseUp(); };
    Img_Oautorze.On_Mouse_Down = [this] { Img_OautorzeMouseDown(); };
    Img_Oautorze.On_Mouse_Up = [this] { Img_OautorzeMouseUp(); };
    Img_StrzalkaUp.On_Click = [this] { Img_StrzalkaUpClick(); };
    Img_StrzalkaUp.On_Mouse_Down = [this] { Img_StrzalkaUpMouseDown(); };
    Img_StrzalkaUp.On_Mouse_Up = [this] { Img_StrzalkaUpMouseUp(); };
    Img_Lumbo.On_Click = [this] { Img_LumboClick(); };
    Img_Lumbo.On_Mouse_Down = [this] { Img_LumboMouseDown(); };
    Img_Lumbo.On_Mouse_Up = [this] { Img_LumboMouseUp(); };
    Img_Ovu.On_Mouse_Down = [this] { Img_OvuMouseDown(); };
    Img_Ovu.On_Mouse_Up = [this] { Img_OvuMouseUp(); };
    Img_Brelo.On_Mouse_Down = [this] { Img_BreloMouseDown(); };
    Img_Brelo.On_Mouse_Up = [this] { Img_BreloMouseUp(); };
    Img_Tovel.On_Mouse_Down = [this] { Img_TovelMouseDown(); };
    Img_Tovel.On_Mouse_Up = [this] { Img_TovelMouseUp(); };
    Img_Ketrix.On_Mouse_Down = [this] { Img_KetrixMouseDown(); };
    Img_Ketrix.On_Mouse_Up = [this] { Img_KetrixMouseUp(); };
    Img_RunProgram.On_Mouse_Down = [this] { Img_RunProgramMouseDown(); };
    Img_RunProgram.On_Mouse_Up = [this] { Img_RunProgramMouseUp(); };
}

// A description file that cannot be read does not cut the set-up short: every other text is
// loaded and every button gets its picture; the failures are reported together, in one box.
void Tform_main::FormShow() {
    toolkit::Form::Set_Outer_Height(quorvane::Section_Controller::Short_Height);
    starter_.Fix_Menu_Folder();
    for (const std::string_view name : ui::picture_loading_order) {
        Button& button = Button_Named(name);
        button.normal = toolkit::Picture::From_Resource(button.bitmap);
    }
    for (const std::string_view name : ui::picture_loading_order) {
        Button& button = Button_Named(name);
        button.pressed = toolkit::Picture::From_Resource(std::string(button.bitmap) +
                                                         std::string(ui::pressed_suffix));
    }
    const std::vector<std::string> failures = catalogue_.Load_Descriptions(files_);
    for (const std::string_view name : ui::first_pictures_order) {
        Show_Normal(Button_Named(name).image);
    }
    if (!failures.empty()) {
        Owner().Show_Errors(failures);
    }
}

// A section that has just opened gives the focus to its first control, so that a screen reader
// says what the pane now holds; one that closes hands it back through the fallback, as its
// controls are hidden.
void Tform_main::TimerTimer() {
    const bool opening = Timer.Enabled() && controller_.State().Mode != Section::Closing;
    controller_.Timer_Tick();
    if (opening && !Timer.Enabled()) {
        if (const auto first = First_Focus_After(&Find_Image(ui::menu_buttons.back()))) {
            Focus(*first);
        }
    }
}

void Tform_main::Img_ProgramyMouseDown() { Open_From(Img_Programy, Section::Programs); }
void Tform_main::Img_ProgramyMouseUp() { Show_Normal(Img_Programy); }
void Tform_main::Img_HistoriaMouseDown() { Open_From(Img_Historia, Section::History); }
void Tform_main::Img_HistoriaMouseUp() { Show_Normal(Img_Historia); }
void Tform_main::Img_OautorzeMouseDown() { Open_From(Img_Oautorze, Section::About); }
void Tform_main::Img_OautorzeMouseUp() { Show_Normal(Img_Oautorze); }

void Tform_main::Img_StrzalkaUpClick() { controller_.Request_Close(); }
void Tform_main::Img_StrzalkaUpMouseDown() { Show_Pressed(Img_StrzalkaUp); }
void Tform_main::Img_StrzalkaUpMouseUp() { Show_Normal(Img_StrzalkaUp); }

// Lumbo is chosen by a left click, the other programs by any press of their button.
void Tform_main::Img_LumboClick() { Choose_From(Img_Lumbo); }
void Tform_main::Img_LumboMouseDown() { Show_Pressed(Img_Lumbo); }
void Tform_main::Img_LumboMouseUp() { Show_Normal(Img_Lumbo); }
void Tform_main::Img_OvuMouseDown() { Choose_On_Press(Img_Ovu); }
void Tform_main::Img_OvuMouseUp() { Show_Normal(Img_Ovu); }
void Tform_main::Img_TovelMouseDown() { Choose_On_Press(Img_Tovel); }
void Tform_main::Img_TovelMouseUp() { Show_Normal(Img_Tovel); }
void Tform_main::Img_KetrixMouseDown() { Choose_On_Press(Img_Ketrix); }
void Tform_main::Img_KetrixMouseUp() { Show_Normal(Img_Ketrix); }
void Tform_main::Img_BreloMouseDown() { Choose_On_Press(Img_Brelo); }
void Tform_main::Img_BreloMouseUp() { Show_Normal(Img_Brelo); }

void Tform_main::Img_RunProgramMouseDown() { Run_On_Press(Img_RunProgram); }
void Tform_main::Img_RunProgramMouseUp() { Show_Normal(Img_RunProgram); }

Tform_main::Button& Tform_main::Button_Of(const toolkit::Image& image) {
    return buttons_.at(&image);
}
Tform_main::Button& Tform_main::Button_Named(std::string_view name) {
    return Button_Of(Find_Image(name));
}

void Tform_main::Show_Pressed(const toolkit::Image& button) {
    Button& pressed = Button_Of(button);
    pressed.image.Set_Picture(pressed.pressed);
}
void Tform_main::Show_Normal(const toolkit::Image& button) {
    Button& normal = Button_Of(button);
    normal.image.Set_Picture(normal.normal);
}

// The pressed look comes first, also when the logic then ignores the press.
void Tform_main::Open_From(const toolkit::Image& button, Section section) {
    Show_Pressed(button);
    controller_.Request_Section(section);
}

// A click, or any press while the left button is held, goes to the held button even after the
// section closed under it; the program is chosen only from a button the user can see.
void Tform_main::Choose_From(const toolkit::Image& button) {
    if (button.Visible()) {
        const int chosen = Button_Of(button).program;
        catalogue_.Choose_Program(chosen);
        Describe_Chosen(chosen);
    }
}
// A screen reader on the chosen button says what came into the view, which it would not read
// unasked: the first line of the description, which no other program button keeps.
void Tform_main::Describe_Chosen(int chosen) {
    for (auto& [image, entry] : buttons_) {
        if (entry.program == 0) {
            continue;
        }
        const quorvane::Description_Text& text = catalogue_.Program_Text(entry.program);
        entry.image.Set_Accessible_Description(
            entry.program == chosen && text.size() > 0 ? quorvane::Cp1250_To_Utf8(text[0]) : "");
    }
}
void Tform_main::Choose_On_Press(const toolkit::Image& button) {
    Show_Pressed(button);
    Choose_From(button);
}

// Held down through a launch that started its program, the button can be hidden by the time a
// later press reaches it; only the visible button starts the program.
void Tform_main::Run_On_Press(const toolkit::Image& button) {
    Show_Pressed(button);
    if (button.Visible()) {
        catalogue_.Launch_Selected();
    }
}

int Tform_main::Outer_Height() const { return toolkit::Form::Outer_Height(); }
void Tform_main::Set_Outer_Height(int height) { toolkit::Form::Set_Outer_Height(height); }
bool Tform_main::Timer_Enabled() const { return Timer.Enabled(); }
void Tform_main::Set_Timer_Enabled(bool enabled) { Timer.Set_Enabled(enabled); }

bool Tform_main::Is_Visible(Control control) const {
    return std::visit([](const auto* shown) { return shown->Visible(); },
                      logic_controls_[static_cast<std::size_t>(control)]);
}

void Tform_main::Set_Visible(Control control, bool visible) {
    std::visit([visible](auto* shown) { shown->Set_Visible(visible); },
               logic_controls_[static_cast<std::size_t>(control)]);
    // Gone with its section, a program is chosen afresh when the section opens again, and is
    // described afresh to a reader then.
    if (!visible && quorvane::Program_Number(control) != 0) {
        std::get<toolkit::Image*>(logic_controls_[static_cast<std::size_t>(control)])
            ->Set_Accessible_Description("");
    }
}

void Tform_main::Place_Memo(const quorvane::Placement& p) {
    Memo.Place({p.left, p.top, p.width, p.height});
}
void Tform_main::Clear_Memo() { Memo.Clear(); }

// Lines are converted as the memo takes them in, so that a long text shows its first screen
// without waiting for the rest; the texts live as long as the window, and so outlive any fill.
void Tform_main::Fill_Memo(const quorvane::Description_Text& text, std::string_view file) {
    Memo.Set_Lines(
        text.size(), [&text](std::size_t index) { return quorvane::Cp1250_To_Utf16(text[index]); },
        quorvane::Cannot_Open_File(file));
}

std::size_t Tform_main::Longest_Memo_Line() const { return toolkit::Memo::Longest_Line; }

void Tform_main::Minimise_Application() { Owner().Minimise(); }
