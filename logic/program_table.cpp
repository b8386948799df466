// Paths of the catalogue's programs in the platform's separators.
#include "program_table.h"

namespace quorvane {

std::string Working_Folder(const Catalogue_Entry& entry, char separator) {
    std::string path = "..";
    path += separator;
    path += entry.folder;
    return path;
}

std::string Executable_Path(const Catalogue_Entry& entry, char separator) {
    std::string path = Working_Folder(entry, separator);
    path += separator;
    path += entry.folder;
    path += ".exe";
    return path;
}

}  // namespace quorvane
