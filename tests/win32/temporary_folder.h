// A folder of its own under the system's temporary folder, removed with everything in it.
#pragma once

#include <string>

namespace win32_test {

class Temporary_Folder {
public:
    Temporary_Folder();
    ~Temporary_Folder();
    Temporary_Folder(const Temporary_Folder&) = delete;
    Temporary_Folder& operator=(const Temporary_Folder&) = delete;

    // Full Windows paths, with backslashes.
    const std::string& Path() const { return path_; }
    std::string Make_Folder(const std::string& name) const;
    std::string Write_File(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Runs the body with the current folder set to the given one, and sets it back.
class In_Folder {
public:
    explicit In_Folder(const std::string& folder);
    ~In_Folder();
    In_Folder(const In_Folder&) = delete;
    In_Folder& operator=(const In_Folder&) = delete;

private:
    std::string previous_;
};

}  // namespace win32_test
