// Showing a description: the menu's fill of its memo when a program is chosen (the Windows-1250
// lines converted and set as the view's text), beside one plain setPlainText call of the same
// text on the same view. Both are timed until the view has painted it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>
#include <functional>

#include "memo_texts.h"
#include "menu_with_texts.h"
#include "text_samples.h"

namespace {

using bench::Text;

bench::Menu_With_Texts* menu = nullptr;

// The lines and the empty block after the last break.
int Blocks(Text text) {
    return static_cast<int>(text == Text::Many_Lines ? bench::Memo_Line_Count
                                                     : bench::Memo_Longest_Line_Count) +
           1;
}

// Every run replaces a short text, as a user's next choice replaces the last one. The menu takes
// a long text in from the event loop, so the run lasts until the whole text is in.
void Measure(benchmark::State& state, Text text, const std::function<void()>& fill) {
    QPlainTextEdit& view = menu->View();
    for (auto _ : state) {
        fill();
        while (view.document()->blockCount() != Blocks(text)) {
            QCoreApplication::processEvents();
        }
        view.viewport()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        menu->Choose(Text::Short);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void Menu_Fill(benchmark::State& state, Text text) {
    Measure(state, text, [text] { menu->Choose(text); });
}

// The very text the menu shows, taken from the view after its own fill.
void Plain_Set(benchmark::State& state, Text text) {
    menu->Choose(text);
    while (menu->View().document()->blockCount() != Blocks(text)) {
        QCoreApplication::processEvents();
    }
    const QString shown = menu->View().toPlainText();
    Measure(state, text, [&shown] { menu->View().setPlainText(shown); });
}

void Options(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(Menu_Fill, lines, Text::Many_Lines)->Apply(Options);
BENCHMARK_CAPTURE(Plain_Set, lines, Text::Many_Lines)->Apply(Options);
BENCHMARK_CAPTURE(Menu_Fill, longest_lines, Text::Long_Text)->Apply(Options);
BENCHMARK_CAPTURE(Plain_Set, longest_lines, Text::Long_Text)->Apply(Options);

}  // namespace

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    application.Set_Title("Quorvane v. 3");
    benchmark::Initialize(&argc, argv);
    bench::Menu_With_Texts shown(
        application, bench::Description_Of_Lines(bench::Memo_Line_Count),
        bench::Description_Of_Lines(bench::Memo_Longest_Line_Count, toolkit::Memo::Longest_Line));
    menu = &shown;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
