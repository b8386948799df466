# What the image's tests look for on the screen of either menu, in the design the end-to-end tests
# of the builds share; imported first, it puts their folders on the module path.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in (("..", "..", "scripts"), ("..", "e2e"), ("..", "win32")):
    sys.path.insert(0, os.path.join(HERE, *folder))
from menu_design import MEMO, OVU, PROGRAMS, RUN_PROGRAM, centre  # noqa: E402
from virtual_display import wait_until  # noqa: E402


def dark_pixels(display, window, rectangle, work):
    """How many pixels of the client rectangle are dark: text, or the artwork's letters."""
    left, top, width, height = rectangle
    raw = os.path.join(work, "area.rgb")
    display.run("import", "-window", window, "-crop", f"{width}x{height}+{left}+{top}",
                "-depth", "8", f"rgb:{raw}")
    with open(raw, "rb") as file:
        data = file.read()
    return sum(1 for i in range(0, len(data) - 2, 3) if sum(data[i:i + 3]) < 3 * 160)


def open_programs_and_run_ovu(display, window, programs_size, work):
    """Opens Programs, chooses Ovu, waits for its description and presses the run button."""
    display.click(window, *centre(PROGRAMS))
    wait_until(lambda: display.client_size(window) == programs_size, 15,
               f"the window with Programs open {programs_size}")
    # The program buttons appear on the tick after the last step.
    wait_until(lambda: dark_pixels(display, window, OVU, work) > 50, 10, "Ovu's button")
    display.click(window, *centre(OVU))
    # Ovu's description is many lines of dark text on the memo's light ground.
    wait_until(lambda: dark_pixels(display, window, MEMO, work) > 500, 10,
               "Ovu's description in the memo")
    wait_until(lambda: dark_pixels(display, window, RUN_PROGRAM, work) > 50, 10,
               "the run button")
    display.click(window, *centre(RUN_PROGRAM))
