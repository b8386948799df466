// The texts the memo benchmarks show: many ordinary lines, 5 MiB of lines as long as the memo
// takes, and single lines of the sizes a damaged disk may hold, each longer than the memo takes.
#pragma once

#include <array>
#include <cstddef>

#include "memo.h"

namespace bench {

constexpr std::size_t Memo_Line_Count = 100'000;
constexpr std::size_t Memo_Longest_Line_Count = 5 * 1024 * 1024 / (toolkit::Memo::Longest_Line + 2);
constexpr std::array<std::size_t, 4> Memo_Single_Line_Mebibytes = {5, 16, 64, 256};

}  // namespace bench
