# The menu at a screen scale, as a person sees and uses it, whichever build shows it: its window
# in proportion, the animation's steps in proportion, presses at the scaled places, each section
# drawn where it belongs, and at 2x the title drawn from its own larger picture. Both the Linux
# test (QT_SCALE_FACTOR) and the Windows one under wine (LogPixels) run it on the X window of the
# menu's client area.
import os
import subprocess
import time
import zlib

import menu_design as design
from menu_design import (ABOUT, ABOUT_PICTURE, CLIENT_WIDTH, HISTORY, HISTORY_OR_ABOUT_STEPS, MEMO,
                         OVU, PROGRAMS, PROGRAMS_PANE, PROGRAMS_STEPS, RUN_PROGRAM, STEP,
                         TITLE_ART, UP_ARROW, centre)
from virtual_display import PATIENCE, Display_Error, read_ppm, wait_until

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BITMAPS = os.path.join(ROOT, "resources", "bitmaps")

# What a short window must show whole, and where the lower pane begins, in window units.
MENU_BOTTOM, PANE_TOP = 156, 176


def bitmap(path):
    """The picture of a .bmp file packed as a zlib stream."""
    with open(path, "rb") as file:
        data = zlib.decompress(file.read())
    return read_ppm(subprocess.run(["convert", "bmp:-", "-depth", "8", "ppm:-"], input=data,
                                   check=True, capture_output=True).stdout)


class Scaled_Menu:
    """The menu's client window on the display, at `scale` device pixels to each of its own:
    every size is the exact product, rounded, at every scale."""

    def __init__(self, display, window, scale):
        self.display, self.window, self.scale = display, window, scale
        self.short = None

    def device_rectangle(self, rectangle):
        return design.scaled(rectangle, self.scale)

    def size(self):
        return self.display.client_size(self.window)

    def click(self, own_x, own_y):
        """A click on the device pixel in the middle of the window's own pixel."""
        self.display.click(self.window, int((own_x + 0.5) * self.scale),
                           int((own_y + 0.5) * self.scale))

    def shows_something(self, rectangle):
        pixel = self.display.pixels(self.window)
        left, top, width, height = self.device_rectangle(rectangle)
        drawn = sum(pixel(x, y) != b"\xff\xff\xff" for x in range(left, left + width, 2)
                    for y in range(top, top + height, 2))
        return drawn > 10

    def near(self, got, own, what):
        if got != round(own * self.scale):
            raise Display_Error(f"{what} is {got} device pixels, not {own} x {self.scale}")

    def check_short(self):
        """The short window: as wide as designed and as tall as the menu needs, scaled."""
        def settled():
            size = self.size()
            time.sleep(0.3)
            return size if size == self.size() else None
        width, height = wait_until(settled, PATIENCE, "the short window to settle")
        self.near(width, CLIENT_WIDTH, "the client width")
        if not MENU_BOTTOM * self.scale <= height <= PANE_TOP * self.scale:
            raise Display_Error(f"the short client is {height} device pixels high: at "
                                f"{self.scale}x it must show rows {MENU_BOTTOM} to {PANE_TOP}")
        self.short = height
        for name, rectangle in (("Programy", PROGRAMS), ("Historia", HISTORY),
                                ("Od autora", ABOUT), ("the title", TITLE_ART)):
            wait_until(lambda: self.shows_something(rectangle), PATIENCE, f"{name} to be drawn")

    def animate_to(self, steps, what):
        """Follows the animation to its end, steps * 10 of the window's pixels below the short
        height; every height on the way is a whole number of steps, scaled."""
        target = self.short + steps * STEP * self.scale
        seen = set()

        def arrived():
            height = self.size()[1]
            seen.add(height)
            return height == target
        wait_until(arrived, PATIENCE,
                   f"{what}: {steps} steps of {STEP * self.scale} device pixels, "
                   f"to {target}", lambda: f"the heights {sorted(seen)}")
        time.sleep(0.5)
        self.near(self.size()[1] - self.short, steps * STEP, f"{what}: the opening")
        for height in seen:
            steps_in = (height - self.short) / (STEP * self.scale)
            if steps_in != round(steps_in):
                raise Display_Error(f"{what}: a height of {height} is no whole step of "
                                    f"{STEP * self.scale} from {self.short}")
        if len(seen) < 4:
            raise Display_Error(f"{what}: only the heights {sorted(seen)} were seen on the way")

    def check_title_drawn_at_2x(self):
        """The title is its larger picture, pixel for pixel, not the one-fold one enlarged."""
        _, _, larger = bitmap(os.path.join(BITMAPS, "2x", "QVNVOL3.bmp.zlib"))
        _, _, smaller = bitmap(os.path.join(BITMAPS, "QVNVOL3.bmp.zlib"))
        pixel = self.display.pixels(self.window)
        left, top, width, height = self.device_rectangle(TITLE_ART)
        differ = doubled = 0
        for y in range(height):
            for x in range(width):
                shown = pixel(left + x, top + y)
                differ += shown != larger(x, y)
                doubled += shown == smaller(x // 2, y // 2)
        if differ:
            raise Display_Error(f"{differ} pixels of the title differ from its 2x picture")
        if doubled > width * height * 0.95:
            raise Display_Error("the title looks like its 96-DPI picture doubled")


def run(menu):
    """The whole walk through the menu at one scale."""
    menu.check_short()
    if menu.scale == 2:
        menu.check_title_drawn_at_2x()

    menu.click(*centre(PROGRAMS))
    menu.animate_to(PROGRAMS_STEPS, "Programs opening")
    for name, rectangle in PROGRAMS_PANE.items():
        wait_until(lambda: menu.shows_something(rectangle), PATIENCE, f"{name} at its scaled place")
    menu.click(*centre(OVU))
    wait_until(lambda: menu.shows_something(RUN_PROGRAM), PATIENCE, "the run button after Ovu")
    wait_until(lambda: menu.shows_something(MEMO), PATIENCE, "Ovu's description")

    # The two rows where Programy and Historia overlap belong to Historia, also scaled.
    menu.click(50, 65)
    wait_until(lambda: menu.size()[1] < menu.short + 100 * menu.scale, PATIENCE,
               "Programs to close")
    menu.animate_to(HISTORY_OR_ABOUT_STEPS, "History opening")

    menu.click(*centre(ABOUT))
    wait_until(lambda: menu.size()[1] < menu.short + 100 * menu.scale, PATIENCE, "History to close")
    menu.animate_to(HISTORY_OR_ABOUT_STEPS, "About opening")
    wait_until(lambda: menu.shows_something(ABOUT_PICTURE), PATIENCE, "the About picture")

    menu.click(*centre(UP_ARROW))
    menu.animate_to(0, "About closing")
    # Each closing gave back the start's height exactly; a section opens to its height again.
    menu.click(*centre(PROGRAMS))
    menu.animate_to(PROGRAMS_STEPS, "Programs opening again")
