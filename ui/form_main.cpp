// The main window: building it from its design, the show-time set-up, and the event handlers.
#include "form_main.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "cp1250.h"
#include "form_main_description.h"

using quorvane::Control;
using quorvane::Section;
using ui::Button;

Tform_main::Tform_main(toolkit::Application& application)
    : toolkit::Form(application, ui::form_main_description),
      Img_Programy(Find_Image(ui::Name_Of(Button::Programy))),
      Img_QVNvol3(Find_Image(ui::title_name)),
      Img_Historia(Find_Image(ui::Name_Of(Button::Historia))),
      Img_Oautorze(Find_Image(ui::Name_Of(Button::Oautorze))),
      Timer(Find_Timer(ui::timer_name)),
      Memo(Find_Memo(quorvane::Control_Name(Control::Memo))),
      Img_StrzalkaUp(Find_Image(ui::Name_Of(Button::StrzalkaUp))),
      Img_Lumbo(Find_Image(ui::Name_Of(Button::Lumbo))),
      Img_Ovu(Find_Image(ui::Name_Of(Button::Ovu))),
      Img_Brelo(Find_Image(ui::Name_Of(Button::Brelo))),
      Img_Tovel(Find_Image(ui::Name_Of(Button::Tovel))),
      Img_Ketrix(Find_Image(ui::Name_Of(Button::Ketrix))),
      Img_RunProgram(Find_Image(ui::Name_Of(Button::RunProgram))),
      Img_About(Find_Image(quorvane::Control_Name(Control::Img_About))) {
    for (int b = 0; b < ui::Button_Count; ++b) {
        buttons_[b] = &Find_Image(ui::Name_Of(static_cast<Button>(b)));
        buttons_[b]->Describe(ui::button_artwork[b].words, {});
    }
    for (const ui::Graphic_Words& graphic : ui::graphic_words) {
        Find_Image(graphic.control).Describe(graphic.name, graphic.description);
    }
    Bind_Handlers();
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
// loaded and every button gets its picture, and each failure is reported on its own.
void Tform_main::FormShow() {
    toolkit::Form::Set_Outer_Height(quorvane::Section_Controller::Short_Height);
    starter_.Fix_Menu_Folder();
    for (int b = 0; b < ui::Button_Count; ++b) {
        normal_pictures_[b] = toolkit::Picture::From_Resource(ui::button_artwork[b].normal);
    }
    for (int b = 0; b < ui::Button_Count; ++b) {
        pressed_pictures_[b] = toolkit::Picture::From_Resource(ui::button_artwork[b].pressed);
    }
    const std::vector<std::string> failures = catalogue_.Load_Descriptions(files_);
    for (const Button button : ui::first_pictures_order) {
        Show_Normal(button);
    }
    for (const std::string& failure : failures) {
        Owner().Show_Error(failure);
    }
}

void Tform_main::Show_Pressed(Button button) {
    buttons_[button]->Set_Picture(pressed_pictures_[button]);
}
void Tform_main::Show_Normal(Button button) {
    buttons_[button]->Set_Picture(normal_pictures_[button]);
}

void Tform_main::TimerTimer() { controller_.Timer_Tick(); }

void Tform_main::Img_ProgramyMouseDown() {
    Show_Pressed(Button::Programy);
    controller_.Request_Section(Section::Programs);
}
void Tform_main::Img_ProgramyMouseUp() { Show_Normal(Button::Programy); }

void Tform_main::Img_HistoriaMouseDown() {
    Show_Pressed(Button::Historia);
    controller_.Request_Section(Section::History);
}
void Tform_main::Img_HistoriaMouseUp() { Show_Normal(Button::Historia); }

void Tform_main::Img_OautorzeMouseDown() {
    Show_Pressed(Button::Oautorze);
    controller_.Request_Section(Section::About);
}
void Tform_main::Img_OautorzeMouseUp() { Show_Normal(Button::Oautorze); }

void Tform_main::Img_StrzalkaUpClick() { controller_.Request_Close(); }
void Tform_main::Img_StrzalkaUpMouseDown() { Show_Pressed(Button::StrzalkaUp); }
void Tform_main::Img_StrzalkaUpMouseUp() { Show_Normal(Button::StrzalkaUp); }

// A click, or any press while the left button is held, goes to the held button even after the
// section closed under it; the program is chosen only from a button the user can see.
void Tform_main::Choose_From(const toolkit::Image& button, int program) {
    if (button.Visible()) {
        catalogue_.Choose_Program(program);
    }
}

// Lumbo is chosen by a left click, the other programs by any press of their button.
void Tform_main::Img_LumboClick() { Choose_From(Img_Lumbo, 1); }
void Tform_main::Img_LumboMouseDown() { Show_Pressed(Button::Lumbo); }
void Tform_main::Img_LumboMouseUp() { Show_Normal(Button::Lumbo); }

void Tform_main::Img_OvuMouseDown() {
    Show_Pressed(Button::Ovu);
    Choose_From(Img_Ovu, 2);
}
void Tform_main::Img_OvuMouseUp() { Show_Normal(Button::Ovu); }

void Tform_main::Img_TovelMouseDown() {
    Show_Pressed(Button::Tovel);
    Choose_From(Img_Tovel, 3);
}
void Tform_main::Img_TovelMouseUp() { Show_Normal(Button::Tovel); }

void Tform_main::Img_KetrixMouseDown() {
    Show_Pressed(Button::Ketrix);
    Choose_From(Img_Ketrix, 4);
}
void Tform_main::Img_KetrixMouseUp() { Show_Normal(Button::Ketrix); }

void Tform_main::Img_BreloMouseDown() {
    Show_Pressed(Button::Brelo);
    Choose_From(Img_Brelo, 5);
}
void Tform_main::Img_BreloMouseUp() { Show_Normal(Button::Brelo); }

// Held down through a launch that started its program, the button can be hidden by the time a
// later press reaches it; only the visible button starts the program.
void Tform_main::Img_RunProgramMouseDown() {
    Show_Pressed(Button::RunProgram);
    if (Img_RunProgram.Visible()) {
        catalogue_.Launch_Selected();
    }
}
void Tform_main::Img_RunProgramMouseUp() { Show_Normal(Button::RunProgram); }

// Every control of the pane but the memo is an image, found under the name the logic knows.
toolkit::Image& Tform_main::Image_Of(Control control) const {
    if (control == Control::Memo) {
        throw std::logic_error("the memo is no image control");
    }
    return Find_Image(quorvane::Control_Name(control));
}

int Tform_main::Outer_Height() const { return toolkit::Form::Outer_Height(); }
void Tform_main::Set_Outer_Height(int height) { toolkit::Form::Set_Outer_Height(height); }
bool Tform_main::Timer_Enabled() const { return Timer.Enabled(); }
void Tform_main::Set_Timer_Enabled(bool enabled) { Timer.Set_Enabled(enabled); }

bool Tform_main::Is_Visible(Control control) const {
    return control == Control::Memo ? Memo.Visible() : Image_Of(control).Visible();
}

void Tform_main::Set_Visible(Control control, bool visible) {
    if (control == Control::Memo) {
        Memo.Set_Visible(visible);
    } else {
        Image_Of(control).Set_Visible(visible);
    }
}

void Tform_main::Place_Memo(const quorvane::Placement& p) {
    Memo.Place({p.left, p.top, p.width, p.height});
}
void Tform_main::Clear_Memo() { Memo.Clear(); }

// Lines are converted as the memo takes them in, so that a long text shows its first screen
// without waiting for the rest; the texts live as long as the window, and so outlive any fill.
void Tform_main::Fill_Memo(const quorvane::Description_Text& text) {
    Memo.Set_Lines(text.size(),
                   [&text](std::size_t index) { return quorvane::Cp1250_To_Utf16(text[index]); });
}

void Tform_main::Minimise_Application() { Owner().Minimise(); }
