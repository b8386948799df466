// File names by size, shared by the writer and the readers.
#include "description_files.h"

namespace bench {

std::string Description_File_Name(const std::string& folder, int size_mib) {
    return folder + "/description_" + std::to_string(size_mib) + "MiB.txt";
}

}  // namespace bench
