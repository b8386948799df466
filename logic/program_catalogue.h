// Loading the six descriptions, choosing a program and starting it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "description_text.h"
#include "program_table.h"
#include "window_operations.h"

namespace quorvane {

// Where description files come from: the platform opens them (read-only, not shared).
class Description_Source {
public:
    virtual ~Description_Source() = default;
    // The whole file as bytes, or nothing when it cannot be opened.
    virtual std::optional<std::string> Read_File(std::string_view name) = 0;
    // Whether the memory left, with the texts held so far, still leaves the platform what it
    // needs to run the menu.
    virtual bool Room_To_Run_Left() { return true; }
};

// Whether a program was started; when not, why, where the platform knows: words that follow the
// program's name in the message, empty otherwise.
struct Start_Result {
    bool started = false;
    std::string reason;
};

// Opens an executable in the given working folder with no parameters, shown normally, without
// waiting for it. The program is started directly, never through a command interpreter.
class Program_Starter {
public:
    virtual ~Program_Starter() = default;
    virtual char Path_Separator() const = 0;
    // Where the platform learns only afterwards that the program was given up, it brings the menu
    // back and calls gave_up, once, as an event.
    virtual Start_Result Start(const std::string& executable, const std::string& working_folder,
                               const std::function<void()>& gave_up) = 0;
};

class Program_Catalogue {
public:
    Program_Catalogue(Window_Operations& window, Program_Starter& starter)
        : window_(window), starter_(starter) {}

    // Reads every file, also after one failed, and returns one message per failure in reading
    // order; a file that failed leaves its text empty.
    std::vector<std::string> Load_Descriptions(Description_Source& source);

    void Choose_Program(int number);
    // Raises Launcher_Error when the program cannot be started; the menu then stays on screen. A
    // program given up after its start raises it from the platform's later call.
    void Launch_Selected();

    int Selected_Program() const { return selected_program_; }
    const Description_Text& History_Text() const { return Text_Of_File(History_File); }
    const Description_Text& Program_Text(int number) const {
        return Text_Of_File(Catalogue_Row(number).description_file);
    }
    // The text read from one of Description_Files.
    const Description_Text& Text_Of_File(std::string_view file) const;

private:
    Window_Operations& window_;
    Program_Starter& starter_;
    // In the order of Description_Files.
    std::array<Description_Text, Description_Files.size()> texts_;
    int selected_program_ = 0;
};

}  // namespace quorvane
