// The two texts the memo benchmarks show: many ordinary lines, and one line of 5 MiB.
#pragma once

#include <cstddef>

namespace bench {

constexpr std::size_t Memo_Line_Count = 100'000;
constexpr std::size_t Memo_Single_Line_Bytes = 5 * 1024 * 1024;

}  // namespace bench
