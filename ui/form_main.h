// The main window of the menu: its components, its handlers, and the launcher logic bound to it.
#pragma once

#include <array>
#include <map>
#include <string_view>
#include <variant>

#include "application.h"
#include "disk_access.h"
#include "form.h"
#include "image.h"
#include "memo.h"
#include "picture.h"
#include "program_catalogue.h"
#include "section_controller.h"
#include "timer.h"
#include "window_operations.h"

class Tform_main : public toolkit::Form, private quorvane::Window_Operations {
public:
    explicit Tform_main(toolkit::Application& application);

    toolkit::Image& Img_Programy;
    toolkit::Image& Img_QVNvol3;
    toolkit::Image& Img_Historia;
    toolkit::Image& Img_Oautorze;
    toolkit::Timer& Timer;
    toolkit::Memo& Memo;
    toolkit::Image& Img_StrzalkaUp;
    toolkit::Image& Img_Lumbo;
    toolkit::Image& Img_Ovu;
    toolkit::Image& Img_Brelo;
    toolkit::Image& Img_Tovel;
    toolkit::Image& Img_Ketrix;
    toolkit::Image& Img_RunProgram;
    toolkit::Image& Img_About;

    void FormShow();
    void TimerTimer();
    void Img_ProgramyMouseDown();
    void Img_ProgramyMouseUp();
    void Img_HistoriaMouseDown();
    void Img_HistoriaMouseUp();
    void Img_OautorzeMouseDown();
    void Img_OautorzeMouseUp();
    void Img_StrzalkaUpClick();
    void Img_StrzalkaUpMouseDown();
    void Img_StrzalkaUpMouseUp();
    void Img_LumboClick();
    void Img_LumboMouseDown();
    void Img_LumboMouseUp();
    void Img_OvuMouseDown();
    void Img_OvuMouseUp();
    void Img_BreloMouseDown();
    void Img_BreloMouseUp();
    void Img_TovelMouseDown();
    void Img_TovelMouseUp();
    void Img_KetrixMouseDown();
    void Img_KetrixMouseUp();
    void Img_RunProgramMouseDown();
    void Img_RunProgramMouseUp();

    const quorvane::Section_Controller& Controller() const { return controller_; }
    const quorvane::Program_Catalogue& Catalogue() const { return catalogue_; }
    // Whether a control of the lower pane is shown, as the launcher logic sees it.
    bool Shows(quorvane::Control control) const { return Is_Visible(control); }

private:
    // A button of the table of controls, with the two pictures the show handler loads for it and
    // the program it chooses, if any.
    struct Button {
        toolkit::Image& image;
        std::string_view bitmap;
        int program;
        toolkit::Picture normal;
        toolkit::Picture pressed;
    };

    void Bind_Handlers();
    void Bind_Keyboard();
    quorvane::Section Shown_Section() const;
    toolkit::Image& Menu_Button_Of(quorvane::Section section) const;
    Button& Button_Of(const toolkit::Image& image);
    Button& Button_Named(std::string_view name);
    void Show_Pressed(const toolkit::Image& button);
    void Show_Normal(const toolkit::Image& button);
    // What the buttons' presses do beyond their pictures.
    void Open_From(const toolkit::Image& button, quorvane::Section section);
    void Choose_From(const toolkit::Image& button);
    void Choose_On_Press(const toolkit::Image& button);
    void Describe_Chosen(int chosen);
    void Run_On_Press(const toolkit::Image& button);

    // The window operations the launcher logic drives.
    int Outer_Height() const override;
    void Set_Outer_Height(int height) override;
    bool Timer_Enabled() const override;
    void Set_Timer_Enabled(bool enabled) override;
    bool Is_Visible(quorvane::Control control) const override;
    void Set_Visible(quorvane::Control control, bool visible) override;
    void Place_Memo(const quorvane::Placement& placement) override;
    void Clear_Memo() override;
    void Fill_Memo(const quorvane::Description_Text& text, std::string_view file) override;
    std::size_t Longest_Memo_Line() const override;
    void Minimise_Application() override;

    ui::Disk_Files files_;
    ui::Toolkit_Starter starter_{*this};
    quorvane::Program_Catalogue catalogue_{*this, starter_};
    quorvane::Section_Controller controller_{*this, catalogue_.History_Text()};
    std::map<const toolkit::Image*, Button> buttons_;
    // The controls the launcher logic shows and hides, found once, in the order of its ids.
    using Logic_Control = std::variant<toolkit::Image*, toolkit::Memo*>;
    std::array<Logic_Control, quorvane::Control_Count> logic_controls_{};
};
