// The launcher logic's view of the disk: description files and program starts, via the toolkit.
#pragma once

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
};

class Toolkit_Starter final : public quorvane::Program_Starter {
public:
    explicit Toolkit_Starter(const toolkit::Form& owner) : owner_(owner) {}

    char Path_Separator() const override { return toolkit::Path_Separator(); }
    bool Start(const std::string& executable, const std::string& working_folder) override {
        return toolkit::Start_Program(&owner_, executable, working_folder);
    }

private:
    const toolkit::Form& owner_;
};

}  // namespace ui
