// The program catalogue: descriptions in, chosen program out to be started.
#include "program_catalogue.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "launcher_error.h"

namespace quorvane {
namespace {

// A file too big for the memory left, to read or to split, is one the menu cannot read: it
// costs that file its text, not the set-up its later files and pictures. So is one that, split,
// leaves the platform too little to go on with, and one with a line longer than the memo shows,
// which the view could only show garbled or frozen.
bool Load_Into(Description_Text& text, Description_Source& source, const std::string& file,
               std::size_t longest_line) {
    try {
        std::optional<std::string> bytes = source.Read_File(file);
        if (!bytes) {
            return false;
        }
        text = Split_Lines(std::move(*bytes));
        return !text.Has_Line_Longer_Than(longest_line) && source.Room_To_Run_Left();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

const Description_Text& Program_Catalogue::Text_Of_File(std::string_view file) const {
    for (std::size_t f = 0; f < Description_Files.size(); ++f) {
        if (Description_Files[f] == file) {
            return texts_[f];
        }
    }
    throw std::invalid_argument("no description is read from " + std::string(file));
}

std::vector<std::string> Program_Catalogue::Load_Descriptions(Description_Source& source) {
    std::vector<std::string> failures;
    for (std::size_t f = 0; f < Description_Files.size(); ++f) {
        const std::string file(Description_Files[f]);
        Description_Text& text = texts_[f];
        if (!Load_Into(text, source, file, window_.Longest_Memo_Line())) {
            text = Description_Text();  // its memory too, for the files after it
            failures.push_back(Cannot_Open_File(file));
        }
    }
    return failures;
}

void Program_Catalogue::Choose_Program(int number) {
    window_.Clear_Memo();
    const std::string_view file = Catalogue_Row(number).description_file;
    window_.Fill_Memo(Text_Of_File(file), file);
    selected_program_ = number;
    if (!window_.Is_Visible(Control::Memo)) {
        window_.Set_Visible(Control::Memo, true);
    }
    if (!window_.Is_Visible(Control::Img_RunProgram)) {
        window_.Set_Visible(Control::Img_RunProgram, true);
    }
}

void Program_Catalogue::Launch_Selected() {
    if (selected_program_ == 0) {
        return;
    }
    const Catalogue_Entry& entry = Catalogue_Row(selected_program_);
    const char separator = starter_.Path_Separator();
    const std::string executable = Executable_Path(entry, separator);
    const auto cannot_start = [executable] {
        throw Launcher_Error("Cannot start program " + executable);
    };
    const Start_Result start =
        starter_.Start(executable, Working_Folder(entry, separator), cannot_start);
    if (!start.started) {
        throw Launcher_Error("Cannot start program " + executable +
                             (start.reason.empty() ? "" : ": " + start.reason));
    }
    window_.Minimise_Application();
}

}  // namespace quorvane
