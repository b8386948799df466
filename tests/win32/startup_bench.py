# Start-up of the Windows menu under wine beside a bare Win32 window: the median of ten runs of
# each, from starting the program to its first painted window, on one virtual display and one
# wine server kept running throughout, so that wine's own start does not dominate. It takes the
# build's wine prefix to itself: run it alone, not beside the tests.
# Usage: startup_bench.py --build BUILD_DIR [--runs N]
import argparse
import os
import statistics
import subprocess
import sys

from under_wine import ensure_prefix, start_virtual_display, wine_environment


def timed_runs(env, timer, program, folder, runs):
    times = []
    for _ in range(runs + 2):  # the first two fill wine's caches
        result = subprocess.run(["wine", timer, program, folder], env=env, capture_output=True,
                                text=True, timeout=60, check=True)
        milliseconds, how = result.stdout.split()
        times.append((float(milliseconds), how))
    return times[2:]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the win32 build folder")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    prefix = os.path.join(build, "wine-prefix")
    env = wine_environment(prefix)
    ensure_prefix(prefix, env)
    server, display = start_virtual_display()
    env["DISPLAY"] = display
    tools = os.path.join(build, "tests", "win32")
    timer = os.path.join(tools, "first_frame_timer.exe")
    subprocess.run(["wineserver", "-w"], env=env, timeout=60)
    subprocess.run(["wineserver", "-p"], env=env, check=True)
    keeper = subprocess.Popen(["wine", os.path.join(tools, "desktop_keeper.exe")], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        keeper.stdout.readline()
        programs = {
            "bare window": (os.path.join(tools, "bare_window.exe"), tools),
            "menu": (os.path.join(build, "app", "quorvane.exe"), os.path.join(build, "disk", "menu")),
        }
        for name, (program, folder) in programs.items():
            times = timed_runs(env, timer, program, folder, args.runs)
            median = statistics.median(t for t, _ in times)
            ends = sorted({how for _, how in times})
            print(f"{name}: median {median:.1f} ms of {args.runs} runs "
                  f"(min {min(t for t, _ in times):.1f}, max {max(t for t, _ in times):.1f}; "
                  f"timed to its {' or '.join(ends)})")
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        keeper.wait()
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
