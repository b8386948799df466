// Description loading and showing: the menu's whole-file read, finding every line of a text as
// showing it does, and both together, beside a plain read of the same file, for each benchmarked
// size.
//   description_loading_bench <folder of write_description_files> [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>

#include "description_files.h"
#include "description_text.h"
#include "files.h"
#include "plain_read.h"

namespace {

std::string folder;

void Nothing_To_Prepare() {}

// The result is freed outside the timed part: the menu keeps its texts for the whole run. The
// next load's input, when it needs one of its own, is made there too.
template <typename Load, typename Prepare = void (*)()>
void Measure(benchmark::State& state, Load load, Prepare prepare = Nothing_To_Prepare) {
    const std::string name = bench::Description_File_Name(folder, static_cast<int>(state.range(0)));
    const std::size_t size = bench::Plain_Read(name).size();
    prepare();
    for (auto _ : state) {
        auto result = load(name);
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        { const auto freed = std::move(result); }
        prepare();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void Plain_Read(benchmark::State& state) {
    Measure(state, [](const std::string& name) { return bench::Plain_Read(name); });
}

void Read_File(benchmark::State& state) {
    Measure(state, [](const std::string& name) { return *toolkit::Read_File(name); });
}

// Finding the lines alone, as when the text is first shown: the text takes its bytes over, so
// each split is handed a fresh copy.
void Find_Lines(benchmark::State& state) {
    const std::string bytes =
        bench::Plain_Read(bench::Description_File_Name(folder, static_cast<int>(state.range(0))));
    std::string copy;
    Measure(
        state,
        [&copy](const std::string&) {
            quorvane::Description_Text text = quorvane::Split_Lines(std::move(copy));
            benchmark::DoNotOptimize(text.size());
            return text;
        },
        [&] { copy = bytes; });
}

// What showing a description costs before the memo takes it: the read, and every line found.
void Read_And_Find_Lines(benchmark::State& state) {
    Measure(state, [](const std::string& name) {
        quorvane::Description_Text text = quorvane::Split_Lines(*toolkit::Read_File(name));
        benchmark::DoNotOptimize(text.size());
        return text;
    });
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int size : bench::Description_Sizes_MiB) {
        benchmark->Arg(size);
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(Plain_Read)->Apply(Sizes);
BENCHMARK(Read_File)->Apply(Sizes);
BENCHMARK(Find_Lines)->Apply(Sizes);
BENCHMARK(Read_And_Find_Lines)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: description_loading_bench <folder> [benchmark flags]\n");
        return 1;
    }
    folder = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
