// The launcher logic's view of the disk: description files and program starts, via the toolkit.
#pragma once

#include <string>
#include <utility>

#include "files.h"
#include "form.h"
#include "program_catalogue.h"
#include "program_start.h"

namespace ui {

class Disk_Files final : public quorvane::Description_Source {
public:
    std::optional<std::string> Read_File(std::string_view name) override {
        return toolkit::Read_File(name);
    }
    bool Room_To_Run_Left() override { return toolkit::Room_To_Run_Left(); }
};

// Programs lie beside the menu's folder, which is fixed once, when the window is first shown:
// a medium pulled and put back then works again, and one that is gone fails to start.
class Toolkit_Starter final : public quorvane::Program_Starter {
public:
    explicit Toolkit_Starter(toolkit::Form& owner) : owner_(owner) {}

    void Fix_Menu_Folder() { menu_folder_ = toolkit::Launch_Folder(); }

    char Path_Separator() const override { return toolkit::Path_Separator(); }
    quorvane::Start_Result Start(const std::string& executable, const std::string& working_folder,
                                 const std::function<void()>& gave_up) override {
        toolkit::Program_Start start = toolkit::Start_Program(
            &owner_, In_Menu_Folder(executable), In_Menu_Folder(working_folder), gave_up);
        return {start.started, std::move(start.reason)};
    }

private:
    std::string In_Menu_Folder(const std::string& relative) const {
        return menu_folder_.empty() ? relative : menu_folder_ + Path_Separator() + relative;
    }

    toolkit::Form& owner_;
    std::string menu_folder_;
};

}  // namespace ui
