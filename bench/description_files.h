// The description files the loading benchmarks read: one per size, written once per run.
#pragma once

#include <array>
#include <string>

namespace bench {

constexpr std::array<int, 3> Description_Sizes_MiB = {1, 16, 128};

std::string Description_File_Name(const std::string& folder, int size_mib);

}  // namespace bench
