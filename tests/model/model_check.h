// The randomized model check: many seeded random sessions, each failure shrunk to its shortest
// form and reported with what reproduces it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model_session.h"
#include "model_steps.h"

namespace quorvane::model {

struct Check_Size {
    int sequences = 0;
    int steps = 0;
};

struct Model_Failure {
    std::uint32_t seed = 0;
    int sequence = 0;
    std::vector<Step> shortest;
    // What the shortest sequence breaks.
    std::string broken;
};

// Sequence n draws its steps from a generator seeded with seed + n, so any sequence can be
// replayed alone. After its last step the timer is left to run out, which it must.
std::optional<Model_Failure> Check_Model(std::uint32_t seed, const Check_Size& size,
                                         const Window_Factory& make_window);

std::string Report(const Model_Failure& failure);

}  // namespace quorvane::model
