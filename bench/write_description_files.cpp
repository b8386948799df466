// Writes the description files of every benchmarked size into a folder.
//   write_description_files <folder>
#include <cstdio>
#include <fstream>

#include "description_files.h"
#include "text_samples.h"

// Builds each text whole in memory, writes it under the given folder, and stops with status 1 at
// the first file that fails, leaving the earlier ones in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_description_files <folder>\n");
        return 1;
    }
    for (const int size : bench::Description_Sizes_MiB) {
        const std::string name = bench::Description_File_Name(argv[1], size);
        const std::string text = bench::Description_Of_Size(size * bench::Mebibyte);
        std::ofstream file(name, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing here brings out a failed open or write while it can still be reported; the
        // destructor would swallow it.
        if (!file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
