#!/usr/bin/python3
"""Turns the raw results of scripts/bench into the table of figures, and writes it into
docs/performance.md between the two marker lines that fence off the part this script owns; the
rest of that file is written by hand."""

import json
import math
import re
import statistics
import sys
import textwrap
from pathlib import Path

BEGIN = "<!-- From here to the closing marker, written by scripts/bench (bench/report.py). -->"
END = "<!-- End of what scripts/bench writes. -->"

CONFIDENCE = 0.95
TICK_MS = 75.0
# The longest the window may leave an event waiting while a description comes in.
RESPONSE_MS = 100.0
# The single lines the memo benchmarks show, each longer than the memo takes.
SINGLE_LINE_MIB = (5, 16, 64, 256)
# Ticks until the finishing tick: 27 that grow the window and the one that ends the opening; the
# switch closes History (26 + 1) and then opens About (26 + 1).
NOMINAL_TICKS = {"programs_open": 28, "history_to_about": 54}
ANIMATION_NAMES = {"programs_open": "Programs opening", "history_to_about": "History to About"}
LINE_BYTES = 72  # 70 characters and CR LF
SIZES_MIB = (1, 16, 128)
# The plain read is not linear itself, so showing counts as linear when its time per MiB grows
# no more than a quarter faster than the plain read's.
LINEAR_SLACK = 1.25
EXE_GOAL_KIB = 600
# The Linux menu against a bare Qt window; the Windows menu against the bare program that makes
# and shows the same two windows it must (the owner that keeps the taskbar button, then the form).
LINUX_STARTUP_GOAL = 1.08
WINE_STARTUP_GOAL = 1.03
MEMO_FILL_GOAL = 1.15
# Below this size a read comes from the page cache in a few hundredths of a millisecond, and the
# ratio to it swings with the machine's load: reported only.
SHOWING_GOAL_FROM_MIB = 16


def median(values):
    return statistics.median(values)


def percentile(values, fraction):
    """Nearest rank: the smallest value with at least that fraction of the values at or below it."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]


def median_interval(values):
    """The median and a distribution-free interval for it: the order statistics x(l) and
    x(n+1-l), l the largest rank for which a Binomial(n, 1/2) count falls below l with a
    probability of at most half of 1 - CONFIDENCE. None for the interval when n is too small."""
    ordered = sorted(values)
    n = len(ordered)
    cumulative, rank = 0.0, 0
    for k in range(n + 1):
        cumulative += math.comb(n, k) / 2**n
        if cumulative > (1 - CONFIDENCE) / 2:
            break
        rank = k + 1
    interval = (ordered[rank - 1], ordered[n - rank]) if rank > 0 else None
    return median(ordered), interval


def rows_of(path):
    return [line.split() for line in path.read_text().splitlines() if line.strip()]


def facts_and_rounds(path):
    """A results file of "<key> <value...>" facts and "<round> <label> <values...>" runs."""
    facts, rounds = {}, {}
    for row in rows_of(path):
        if row[0].isdigit():
            rounds.setdefault(int(row[0]), {})[row[1]] = [float(v) for v in row[2:]]
        else:
            facts[row[0]] = " ".join(row[1:])
    return facts, rounds


def comparison(rounds, subject, baseline, field=0):
    """Per-round ratios of subject to baseline, with both sides' medians: each round ran both
    under the same load, in an order of its own."""
    pairs = [(runs[subject][field], runs[baseline][field]) for runs in rounds.values()
             if subject in runs and baseline in runs]
    if not pairs:
        sys.exit(f"report: no round ran both {subject} and {baseline}")
    ratio, interval = median_interval([s / b for s, b in pairs])
    return {"subject": median(s for s, _ in pairs), "baseline": median(b for _, b in pairs),
            "ratio": ratio, "interval": interval, "rounds": len(pairs),
            "baseline_spread": (percentile([b for _, b in pairs], 0.1),
                                percentile([b for _, b in pairs], 0.9))}


def machine(results):
    facts = {}
    for line in (results / "machine.txt").read_text().splitlines():
        key, _, value = line.partition(" ")
        facts[key] = value
    return facts


def benchmark_medians(path):
    """Median real time in milliseconds of every benchmark of a Google Benchmark JSON file."""
    times = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") == "iteration":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
            times.setdefault(run["run_name"], []).append(run["real_time"] * scale)
    return {name: median(values) for name, values in times.items()}


def at_twice_the_scale(rounds):
    """The menu started on a screen of 200 % against the same menu at 100 %, when it was."""
    if not any("menu_2x" in runs for runs in rounds.values()):
        return None
    return comparison(rounds, "menu_2x", "menu")


def startup(results):
    _, rounds = facts_and_rounds(results / "startup.txt")
    return {"time": comparison(rounds, "menu", "bare"),
            "memory": comparison(rounds, "menu", "bare", field=1),
            "time_2x": at_twice_the_scale(rounds)}


def animation(results):
    ticks = {}
    for name, round_number, tick, after_ms in rows_of(results / "animation.txt"):
        ticks.setdefault(name, {}).setdefault(int(round_number), []).append(
            (int(tick), float(after_ms)))
    figures = {}
    for name, rounds in ticks.items():
        intervals, lateness, totals = [], [], []
        for stamps in rounds.values():
            stamps.sort()
            if len(stamps) != NOMINAL_TICKS[name]:
                sys.exit(f"report: {name} took {len(stamps)} ticks, not {NOMINAL_TICKS[name]}")
            previous = 0.0
            for tick, after in stamps:
                intervals.append(after - previous)
                lateness.append(after - tick * TICK_MS)
                previous = after
            totals.append(stamps[-1][1])
        nominal = NOMINAL_TICKS[name] * TICK_MS
        figures[name] = {
            "nominal": nominal,
            "total": median(totals),
            "worst_deviation": max(abs(total - nominal) for total in totals) / nominal,
            "interval_median": median(intervals),
            "interval_p99": percentile(intervals, 0.99),
            "latest": max(lateness),
            "rounds": len(rounds),
        }
    return figures


def loading(results):
    times = benchmark_medians(results / "loading.json")
    memory = {}
    for size, mode, kib in rows_of(results / "memory.txt"):
        memory[(int(size), mode)] = int(kib)
    figures = {}
    for size in SIZES_MIB:
        lines = size * 1024 * 1024 // LINE_BYTES
        figures[size] = {
            name: times[f"{name}/{size}/real_time"]
            for name in ("Plain_Read", "Read_File", "Find_Lines", "Read_And_Find_Lines")
        }
        # Growth of the peak resident set over the file's own size.
        figures[size]["memory_load"] = memory[(size, "load")] / (lines * LINE_BYTES / 1024)
        figures[size]["memory_plain"] = memory[(size, "plain")] / (lines * LINE_BYTES / 1024)
    return figures


def responsiveness(path):
    """Runs of a memo_responsiveness file by round: first screen, whole text, longest wait and
    latest tick behind its schedule, in milliseconds."""
    rounds = {}
    if not path.exists():
        return rounds
    for name, first, whole, wait, tick in rows_of(path):
        rounds.setdefault(name, []).append(
            {"first": float(first), "whole": float(whole), "wait": float(wait),
             "tick": float(tick)})
    return rounds


def memo(results):
    times = benchmark_medians(results / "memo.json")
    figures = {}
    for text, suffix in (("lines", "lines/real_time"),
                         ("longest_lines", "longest_lines/real_time")):
        figures[text] = {"menu": times[f"Menu_Fill/{suffix}"],
                         "plain": times[f"Plain_Set/{suffix}"]}
    figures["builds"] = {"Linux": responsiveness(results / "responsiveness.txt"),
                         "Windows": responsiveness(results / "responsiveness_win32.txt")}
    return figures


def measured_startup(path, scaled_path=None):
    """A start-up results file of another build: its status, its byte counts and the menu against
    its bare window, or the status alone when it was not measured; the menu at a larger scale
    from the rounds of scaled_path when they were run apart."""
    if not path.exists():
        return {"status": "not measured"}
    facts, rounds = facts_and_rounds(path)
    figures = {"status": facts.get("status", "not measured")}
    if figures["status"] != "measured":
        return figures
    figures.update({key: int(value) for key, value in facts.items() if key.endswith("bytes")})
    figures["parts"] = [(int(row[1]), " ".join(row[2:])) for row in rows_of(path)
                        if row[0] == "part"]
    figures["time"] = comparison(rounds, "menu", "bare")
    if scaled_path is not None and scaled_path.exists():
        figures["time_2x"] = at_twice_the_scale(facts_and_rounds(scaled_path)[1])
    else:
        figures["time_2x"] = at_twice_the_scale(rounds)
    if any("owned" in runs for runs in rounds.values()):
        figures["over_owned"] = comparison(rounds, "menu", "owned")
        figures["owned"] = comparison(rounds, "owned", "bare")
    return figures


class Table:
    """The rows of the report: each has a goal it can miss, or says it is reported only."""

    def __init__(self):
        self.rows = []
        self.missed = []

    def add(self, figure, measured, baseline, ratio, goal=None, met=None):
        if goal is None:
            self.rows.append((figure, measured, baseline, ratio, "reported only", "-"))
            return
        self.rows.append((figure, measured, baseline, ratio, goal, "yes" if met else "**no**"))
        if not met:
            self.missed.append(figure)

    def add_startup(self, figure, compared, baseline_name, goal=None, digits=0):
        """A start-up figure from rounds: met when the whole interval is within the goal, or
        reported only without one."""
        low, high = compared["interval"]
        cells = (figure, f"{compared['subject']:.{digits}f} ms",
                 f"{compared['baseline']:.{digits}f} ms ({baseline_name})",
                 f"{compared['ratio']:.3f}x ({low:.3f}–{high:.3f})")
        if goal is None:
            self.add(*cells)
        else:
            self.add(*cells, f"at most {goal}x, the whole interval", high <= goal)

    def add_scaled_startup(self, figure, compared, baseline_name, digits=0):
        """The start-up at a larger scale beside the one at 100 %: reported only."""
        if compared is None:
            self.add(figure, "not measured", "-", "-")
            return
        low, high = compared["interval"]
        self.add(figure, f"{compared['subject']:.{digits}f} ms",
                 f"{compared['baseline']:.{digits}f} ms ({baseline_name})",
                 f"{compared['ratio']:.3f}x ({low:.3f}–{high:.3f})")

    def markdown(self):
        header = ("Figure", "Measured", "Baseline", "Ratio", "Goal", "Met")
        lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def scaling(load, name):
    """Time per MiB at the largest size over time per MiB at the smallest."""
    small, large = SIZES_MIB[0], SIZES_MIB[-1]
    return (load[large][name] / large) / (load[small][name] / small)


def add_windows_rows(table, windows):
    """The rows of the Windows build: its start-up under Wine and its size."""
    if windows["status"] != "measured":
        table.add("6. Windows build under Wine", windows["status"], "-", "-")
        return
    if "over_owned" in windows:
        table.add_startup("6. Windows build under Wine: start-up", windows["over_owned"],
                          "bare owner and form", WINE_STARTUP_GOAL)
        table.add_startup("6. Bare owner and form under Wine: start-up", windows["owned"],
                          "bare Win32 window")
    table.add_startup("6. Windows build under Wine: start-up against one window",
                      windows["time"], "bare Win32 window")
    table.add_scaled_startup("6. Windows build under Wine at 192 DPI: start-up",
                             windows["time_2x"], "the menu at 96 DPI")
    size_kib = windows["exe_bytes"] / 1024
    table.add("6. Windows build: quorvane.exe size", f"{size_kib:.0f} KiB",
              f"{windows['bare_exe_bytes'] / 1024:.0f} KiB (bare window, static)",
              f"{windows['exe_bytes'] / windows['bare_exe_bytes']:.2f}x",
              f"at most {EXE_GOAL_KIB} KiB", size_kib <= EXE_GOAL_KIB)


def windows_sentences(windows):
    """The sentences on the Windows build's start-up rounds, when they were measured."""
    if windows["status"] != "measured":
        return []
    lines = []
    if "over_owned" in windows:
        lines += [startup_sentence("Windows build under Wine, against the bare owner and form",
                                   windows["over_owned"], WINE_STARTUP_GOAL,
                                   "the bare owner and form"),
                  startup_sentence("The bare owner and form under Wine, against the bare window",
                                   windows["owned"])]
    lines.append(startup_sentence("Windows build under Wine, against the bare window",
                                  windows["time"]))
    return lines


def fill_table(start, moves, load, show, windows, disk):
    table = Table()
    table.add_startup("1. Start-up to first painted frame", start["time"], "bare Qt window",
                      LINUX_STARTUP_GOAL, digits=1)
    table.add_scaled_startup("1. Start-up at 200 % (QT_SCALE_FACTOR=2)", start["time_2x"],
                             "the menu at 100 %", digits=1)
    memory = start["memory"]
    low, high = memory["interval"]
    table.add("2. Peak memory of those runs", f"{memory['subject'] / 1024:.1f} MiB",
              f"{memory['baseline'] / 1024:.1f} MiB", f"{memory['ratio']:.3f}x "
              f"({low:.3f}–{high:.3f})", "at most 1.2x, the whole interval", high <= 1.2)

    for name in ("programs_open", "history_to_about"):
        figure = moves[name]
        table.add(f"3. {ANIMATION_NAMES[name]}: finishing tick", f"{figure['total']:.1f} ms",
                  f"{figure['nominal']:.0f} ms nominal",
                  f"{1 + figure['worst_deviation']:.4f}x worst", "within 1 %",
                  figure["worst_deviation"] <= 0.01)
        table.add(f"3. {ANIMATION_NAMES[name]}: tick interval median / 99th pct. / latest tick",
                  f"{figure['interval_median']:.2f} / {figure['interval_p99']:.2f} / "
                  f"{figure['latest']:.2f} ms late", f"{TICK_MS:.0f} ms",
                  f"{figure['interval_p99'] / TICK_MS:.3f}x (99th)",
                  "no tick over 10 ms late", figure["latest"] <= 10.0)

    for size in SIZES_MIB:
        figure = load[size]
        table.add(f"4. Read_File, {size} MiB", f"{figure['Read_File']:.2f} ms",
                  f"{figure['Plain_Read']:.2f} ms (plain read)",
                  f"{figure['Read_File'] / figure['Plain_Read']:.2f}x")
    for size in SIZES_MIB:
        figure = load[size]
        table.add(f"4. Finding every line alone, {size} MiB", f"{figure['Find_Lines']:.2f} ms",
                  f"{figure['Plain_Read']:.2f} ms (plain read)",
                  f"{figure['Find_Lines'] / figure['Plain_Read']:.2f}x")
    for size in SIZES_MIB:
        figure = load[size]
        ratio = figure["Read_And_Find_Lines"] / figure["Plain_Read"]
        cells = (f"4. Read and find every line, as a shown description, {size} MiB",
                 f"{figure['Read_And_Find_Lines']:.2f} ms",
                 f"{figure['Plain_Read']:.2f} ms (plain read)", f"{ratio:.2f}x")
        if size < SHOWING_GOAL_FROM_MIB:
            table.add(*cells)
        else:
            table.add(*cells, "at most 2x", ratio <= 2.0)
    growth = scaling(load, "Read_And_Find_Lines")
    plain_growth = scaling(load, "Plain_Read")
    table.add(f"4. Read and find every line: time per MiB, {SIZES_MIB[-1]} MiB over "
              f"{SIZES_MIB[0]} MiB", f"{growth:.2f}x", f"{plain_growth:.2f}x (plain read)",
              f"{growth / plain_growth:.2f}x", f"linear: at most {LINEAR_SLACK}x the plain "
              "read's growth", growth <= plain_growth * LINEAR_SLACK)
    for size in SIZES_MIB:
        figure = load[size]
        table.add(f"4. Peak memory growth of a shown description, {size} MiB",
                  f"{figure['memory_load']:.2f}x file",
                  f"{figure['memory_plain']:.2f}x (plain read)", f"{figure['memory_load']:.2f}x",
                  "at most 3x", figure["memory_load"] <= 3.0)

    figure = show["lines"]
    ratio = figure["menu"] / figure["plain"]
    table.add("5. Memo fill to the whole text, 100 000 lines", f"{figure['menu']:.0f} ms",
              f"{figure['plain']:.0f} ms (setPlainText)", f"{ratio:.2f}x",
              f"at most {MEMO_FILL_GOAL}x", ratio <= MEMO_FILL_GOAL)
    figure = show["longest_lines"]
    table.add("5. Memo fill to the whole text, 5 MiB of the longest lines",
              f"{figure['menu']:.0f} ms", f"{figure['plain']:.0f} ms (setPlainText)",
              f"{figure['menu'] / figure['plain']:.2f}x")
    goal = f"at most {RESPONSE_MS:.0f} ms, the median"
    for build, rounds in show["builds"].items():
        if not rounds:
            table.add(f"5. {build}: showing 100 000 lines", "not measured", "-", "-")
            continue

        def add_wait(figure, values):
            """The median of a figure's runs, against the goal, with the worst beside it."""
            middle = median(values)
            table.add(f"5. {build}: {figure} ({len(values)} runs)",
                      f"{middle:.0f} ms median, {max(values):.0f} ms worst", "-", "-", goal,
                      middle <= RESPONSE_MS)

        lines = rounds["lines"] + rounds["lines_animating"]
        add_wait("first screen after the press, 100 000 lines", [run["first"] for run in lines])
        add_wait("longest wait between two events while 100 000 lines come in",
                 [run["wait"] for run in lines])
        add_wait("latest 75 ms tick behind its schedule, animating while they come in",
                 [run["tick"] for run in rounds["lines_animating"]])
        add_wait("longest wait while 5 MiB of the longest lines come in",
                 [run["wait"] for run in rounds["longest_lines"]])
        for mebibytes in SINGLE_LINE_MIB:
            add_wait(f"one line of {mebibytes} MiB, reported, its program chosen: longest wait",
                     [run["wait"] for run in rounds[f"single_line_{mebibytes}"]])

    add_windows_rows(table, windows)
    if disk["status"] == "measured":
        table.add_startup("7. Started from the mounted disk image: start-up", disk["time"],
                          "bare Qt window, same libraries", LINUX_STARTUP_GOAL)
        table.add("7. Disk image size", f"{disk['image_bytes'] / 2**20:.1f} MiB", "-", "-")
    else:
        table.add("7. Started from the disk image", disk["status"], "-", "-")
    return table


def startup_sentence(name, compared, goal=None, baseline="the bare window"):
    low, high = compared["interval"]
    spread_low, spread_high = compared["baseline_spread"]
    if goal is None:
        verdict = "reported only"
    else:
        verdict = f"{'within' if high <= goal else 'not within'} the goal of {goal}x"
    return (f"- {name}: {compared['rounds']} rounds. The median of the rounds' ratios is "
            f"{compared['ratio']:.3f}x, and its {CONFIDENCE * 100:.0f} % interval "
            f"{low:.3f}–{high:.3f}x is {verdict}. Medians: "
            f"{compared['subject']:.1f} ms against {compared['baseline']:.1f} ms; "
            f"{baseline}'s own runs spread from {spread_low:.1f} to {spread_high:.1f} ms (10th "
            f"to 90th percentile).")


def generated_part(facts, table, start, windows, disk):
    startup_lines = [startup_sentence("Linux, from the build tree", start["time"],
                                      LINUX_STARTUP_GOAL)]
    startup_lines += windows_sentences(windows)
    if disk["status"] == "measured":
        startup_lines.append(startup_sentence("Linux, from the mounted disk image", disk["time"],
                                              LINUX_STARTUP_GOAL))
        parts = [(size, path) for size, path in disk["parts"] if path not in (".", "")]
        listed = ", ".join(f"`{path}` {size / 2**20:.1f} MiB" for size, path in parts[:8])
        startup_lines.append(f"- The disk image is {disk['image_bytes'] / 2**20:.1f} MiB; its "
                             f"largest entries: {listed}.")
    missed = ("Every goal is met." if not table.missed else
              "Goals missed: " + "; ".join(table.missed) + ".")
    startup_text = "\n".join(startup_lines)
    return f"""{BEGIN}

- Command: `{facts['command']}`
- Date: {facts['date']}
- Machine: {facts['nproc']} processors (`nproc`), {facts['cpu']}; Linux {facts['kernel']};
  Qt {facts['qt']}; a private Xvfb display with openbox
- Load average (1, 5, 15 min) before: {facts['load_before']}; after: {facts['load_after']}

{table.markdown()}

{missed}

Start-up, each program started once a round in an order shuffled for each round; a ratio is
one program's time over its baseline's of the same round:

{startup_text}

{END}"""


def reflow(text, width=100):
    """Wraps paragraphs and list items to the width; headings, tables, markers and blank lines
    stay."""
    out = []
    for block in text.split("\n\n"):
        if block.startswith(("#", "|", "<!--")):
            out.append(block)
            continue
        items, current = [], []
        for line in block.splitlines():
            if re.match(r"(- |\d+\. )", line) and current:
                items.append(current)
                current = []
            current.append(line.strip())
        items.append(current)
        wrapped = []
        for item in items:
            words = " ".join(item)
            marker = re.match(r"(- |\d+\. )", words)
            indent = " " * len(marker.group(1)) if marker else ""
            # A number stays on the line of its unit.
            words = re.sub(r"(\d) (MiB|KiB|ms|ns|%)", "\\1\u00a0\\2", words)
            wrapped.append(textwrap.fill(words, width, subsequent_indent=indent,
                                         break_long_words=False,
                                         break_on_hyphens=False).replace("\u00a0", " "))
        out.append("\n".join(wrapped))
    return "\n\n".join(out)


def windows_startup_only(results):
    """Prints the Windows build's rows and sentences of a run of its start-up alone, with the
    machine's load; the report is left as it is."""
    facts = machine(results)
    table = Table()
    windows = measured_startup(results / "wine.txt", results / "wine_192dpi.txt")
    add_windows_rows(table, windows)
    print(table.markdown())
    print(f"\nLoad average (1, 5, 15 min) before: {facts['load_before']}; after: "
          f"{facts.get('load_after', '-')}\n")
    print(reflow("\n".join(windows_sentences(windows))))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--wine-startup":
        windows_startup_only(Path(sys.argv[2]))
        return
    if len(sys.argv) != 3:
        sys.exit("usage: report.py <results folder> <performance.md>\n"
                 "       report.py --wine-startup <results folder>")
    results, document = Path(sys.argv[1]), Path(sys.argv[2])
    text = document.read_text()
    if text.count(BEGIN) != 1 or text.count(END) != 1:
        sys.exit(f"report: {document} must hold each marker line once:\n{BEGIN}\n{END}")
    start = startup(results)
    windows = measured_startup(results / "wine.txt", results / "wine_192dpi.txt")
    disk = measured_startup(results / "image.txt")
    table = fill_table(start, animation(results), loading(results), memo(results), windows, disk)
    print(table.markdown())
    before, rest = text.split(BEGIN)
    _, after = rest.split(END)
    document.write_text(before + reflow(generated_part(machine(results), table, start, windows,
                                                       disk)) + after)
    print(f"\nWritten to {document}")


if __name__ == "__main__":
    main()
