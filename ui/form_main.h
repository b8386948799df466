// The main window of the menu: its components, its handlers, and the launcher logic bound to it.
#pragma once

#include <array>

#include "application.h"
#include "disk_access.h"
#include "form.h"
#include "form_main_controls.h"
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
    void Bind_Handlers();
    void Show_Pressed(ui::Button button);
    void Show_Normal(ui::Button button);
    void Choose_From(const toolkit::Image& button, int program);
    toolkit::Image& Image_Of(quorvane::Control control) const;

    // The window operations the launcher logic drives.
    int Outer_Height() const override;
    void Set_Outer_Height(int height) override;
    bool Timer_Enabled() const override;
    void Set_Timer_Enabled(bool enabled) override;
    bool Is_Visible(quorvane::Control control) const override;
    void Set_Visible(quorvane::Control control, bool visible) override;
    void Place_Memo(const quorvane::Placement& placement) override;
    void Clear_Memo() override;
    void Fill_Memo(const quorvane::Description_Text& text) override;
    void Minimise_Application() override;

    ui::Disk_Files files_;
    ui::Toolkit_Starter starter_{*this};
    quorvane::Program_Catalogue catalogue_{*this, starter_};
    quorvane::Section_Controller controller_{*this, catalogue_.History_Text()};
    std::array<toolkit::Image*, ui::Button_Count> buttons_{};
    std::array<toolkit::Picture, ui::Button_Count> normal_pictures_;
    std::array<toolkit::Picture, ui::Button_Count> pressed_pictures_;
};
