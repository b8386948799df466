// Peak memory of loading one description file, in a fresh process so nothing else is counted:
// the growth of the peak resident set over the resident set before the load, with the result
// still held, as the menu holds its texts.
//   description_memory <file> plain|load
//   prints: <peak growth in KiB>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "description_text.h"
#include "files.h"
#include "plain_read.h"

namespace {

long Status_KiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

// Lets VmHWM start again from the present resident set.
bool Reset_Peak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "plain") != 0 && std::strcmp(argv[2], "load") != 0)) {
        std::fprintf(stderr, "usage: description_memory <file> plain|load\n");
        return 1;
    }
    const long before = Status_KiB("VmRSS:");
    if (!Reset_Peak()) {
        std::fprintf(stderr, "cannot reset the peak resident set\n");
        return 1;
    }
    std::size_t kept = 0;
    if (std::strcmp(argv[2], "plain") == 0) {
        const std::string bytes = bench::Plain_Read(argv[1]);
        kept = bytes.size();
    } else {
        // The bytes move into the text, as in the catalogue's loading.
        std::optional<std::string> bytes = toolkit::Read_File(argv[1]);
        if (!bytes) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        const quorvane::Description_Text text = quorvane::Split_Lines(std::move(*bytes));
        kept = text.size();
    }
    std::printf("%ld\n", Status_KiB("VmHWM:") - before);
    return kept == 0 ? 1 : 0;
}
