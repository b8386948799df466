// Shortens a failing sequence by removing steps while it still fails: chunks first, halving their
// size down to single steps, until no single step can go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane::model {

// The replay answers with the steps it really ran when the candidate still fails; a replay may
// skip steps that became impossible, so its answer can be shorter than the candidate.
template <typename Step>
using Replay_Failing = std::function<std::optional<std::vector<Step>>(const std::vector<Step>&)>;

template <typename Step>
std::vector<Step> Shrink(std::vector<Step> failing, const Replay_Failing<Step>& replay_failing) {
    std::size_t chunk = std::max<std::size_t>(failing.size() / 2, 1);
    for (;;) {
        bool removed = false;
        for (std::size_t at = 0; at < failing.size();) {
            std::vector<Step> candidate(failing.begin(), failing.begin() + at);
            candidate.insert(candidate.end(),
                             failing.begin() + std::min(at + chunk, failing.size()), failing.end());
            const std::optional<std::vector<Step>> ran = replay_failing(candidate);
            // Only a strictly shorter run counts, or a replay that adds steps back never ends.
            if (ran && ran->size() < failing.size()) {
                failing = *ran;
                removed = true;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1 && !removed) {
            return failing;
        }
        chunk = std::max<std::size_t>(chunk / 2, 1);
    }
}

}  // namespace quorvane::model
