// The clock both memo responsiveness benchmarks read, and how late the menu's own ticks come.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The menu's animation timer.
constexpr double Tick_Ms = 75;

inline double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// How far the latest of the menu's ticks up to `done` came behind its schedule, counted from the
// request that started the timer.
inline double Latest_Tick_Lateness(const std::vector<Clock::time_point>& ticks,
                                   Clock::time_point requested, Clock::time_point done) {
    double latest = 0;
    for (std::size_t k = 0; k < ticks.size() && ticks[k] <= done; ++k) {
        const double due = (static_cast<double>(k) + 1) * Tick_Ms;
        latest = std::max(latest, Milliseconds(ticks[k] - requested) - due);
    }
    return latest;
}

}  // namespace bench
