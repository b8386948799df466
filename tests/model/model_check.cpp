// Running, replaying and shrinking the random sessions.
#include "model_check.h"

#include "section_controller.h"
#include "shrink.h"

namespace quorvane::model {
namespace {

// Closing the tallest section and then opening another takes this many ticks at most.
constexpr int Most_Ticks_To_Rest = 2 * (Section_Controller::Open_Steps(Section::Programs) + 1);

// ran holds the steps really applied, the timer's closing ticks included, and its last entry is
// the one that broke a rule. An empty broken means that every rule held.
struct Run {
    std::vector<Step> ran;
    std::string broken;
};

// Appends ticks while the timer runs, as the real timer would deliver them.
void Run_Out_The_Timer(Model_Session& session, Run& run) {
    // The limit is 2 * (27 + 1) = 56 ticks. A timer that can still tick after that many is
    // reported as a broken rule of its own, so a runaway animation fails instead of hanging.
    for (int tick = 0; run.broken.empty() && session.Possible({Step_Kind::Tick, 0}); ++tick) {
        if (tick == Most_Ticks_To_Rest) {
            run.broken = "the timer still runs after " + std::to_string(tick) + " ticks";
            return;
        }
        run.ran.push_back({Step_Kind::Tick, 0});
        run.broken = session.Apply(run.ran.back());
    }
}

Run Replay(const std::vector<Step>& steps, const Window_Factory& make_window) {
    Model_Session session(make_window);
    Run run;
    for (const Step& step : steps) {
        // Removing steps while shrinking can make later ones impossible, such as a launch whose
        // choice is gone. They are skipped, and left out of ran.
        if (!session.Possible(step)) {
            continue;
        }
        run.ran.push_back(step);
        run.broken = session.Apply(step);
        if (!run.broken.empty()) {
            return run;
        }
    }
    Run_Out_The_Timer(session, run);
    return run;
}

Run Random_Run(std::uint32_t seed, int steps, const Window_Factory& make_window) {
    // The same seed gives the same sequence with the same standard library; the distributions used
    // in Draw_Step may differ between libraries.
    std::mt19937 random(seed);
    Model_Session session(make_window);
    Run run;
    for (int i = 0; i < steps && run.broken.empty(); ++i) {
        run.ran.push_back(session.Draw_Step(random));
        run.broken = session.Apply(run.ran.back());
    }
    Run_Out_The_Timer(session, run);
    return run;
}

}  // namespace

std::optional<Model_Failure> Check_Model(std::uint32_t seed, const Check_Size& size,
                                         const Window_Factory& make_window) {
    for (int sequence = 0; sequence < size.sequences; ++sequence) {
        // Unsigned addition wraps, so a seed near the maximum is fine.
        const std::uint32_t sequence_seed = seed + static_cast<std::uint32_t>(sequence);
        const Run failed = Random_Run(sequence_seed, size.steps, make_window);
        if (failed.broken.empty()) {
            continue;
        }
        const Replay_Failing<Step> replay_failing =
            [&](const std::vector<Step>& candidate) -> std::optional<std::vector<Step>> {
            Run run = Replay(candidate, make_window);
            // Hands back the steps that ran rather than the candidate, so skipped steps drop out
            // and needed ticks are included. Any broken rule counts as failing, not just the
            // original one.
            return run.broken.empty() ? std::nullopt : std::optional(std::move(run.ran));
        };
        const std::vector<Step> shortest = Shrink(failed.ran, replay_failing);
        // Replayed once more because the shortened steps may break a different rule from the one
        // first found.
        return Model_Failure{seed, sequence, shortest, Replay(shortest, make_window).broken};
    }
    return std::nullopt;
}

// The sum lets one sequence be rerun alone: sequence 7 of seed 100 is sequence 0 of seed 107.
std::string Report(const Model_Failure& failure) {
    return "Sequence " + std::to_string(failure.sequence) + " of seed " +
           std::to_string(failure.seed) + " (its generator seeded with " +
           std::to_string(failure.seed + static_cast<std::uint32_t>(failure.sequence)) +
           ") fails. Shortest form, " + std::to_string(failure.shortest.size()) +
           " steps: " + Describe(failure.shortest) + "\nIt breaks: " + failure.broken;
}

}  // namespace quorvane::model
