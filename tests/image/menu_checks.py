# What the image's tests look for on the screen of either menu, in the design the end-to-end tests
# of the builds share; imported first, it puts their folders on the module path.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for folder in (("..", "..", "scripts"), ("..", "e2e"), ("..", "win32")):
    sys.path.insert(0, os.path.join(HERE, *folder))
from menu_design import MEMO, OVU, PROGRAMS, RUN_PROGRAM, centre  # noqa: E402
from virtual_display import PATIENCE, wait_until  # noqa: E402


def dark_pixels(display, window, rectangle):
    """How many pixels of the client rectangle are dark: text, or the artwork's letters."""
    pixel = display.pixels(window)
    left, top, width, height = rectangle
    return sum(1 for x in range(left, left + width) for y in range(top, top + height)
               if sum(pixel(x, y)) < 3 * 160)


def open_programs_and_run_ovu(display, window, programs_size):
    """Opens Programs, chooses Ovu, waits for its description and presses the run button."""
    display.click(window, *centre(PROGRAMS))
    wait_until(lambda: display.client_size(window) == programs_size, PATIENCE,
               f"the window with Programs open {programs_size}")
    # The program buttons appear on the tick after the last step.
    wait_until(lambda: dark_pixels(display, window, OVU) > 50, PATIENCE, "Ovu's button")
    display.click(window, *centre(OVU))
    # Ovu's description is many lines of dark text on the memo's light ground.
    wait_until(lambda: dark_pixels(display, window, MEMO) > 500, PATIENCE,
               "Ovu's description in the memo")
    wait_until(lambda: dark_pixels(display, window, RUN_PROGRAM) > 50, PATIENCE,
               "the run button")
    display.click(window, *centre(RUN_PROGRAM))
