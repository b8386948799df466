# The menu's design as the end-to-end tests and the screenshots expect to find it, written apart
# from the program it checks: its titles, its window's sizes and place, and where each control lies.
# Sizes and places are in window units, as designed; on a screen scaled by some factor, each is that
# many times larger (scaled()).

TITLE = "Quorvane vol. 3"
# The caption as designed: the title pushed to the middle by spaces.
CAPTION = " " * 51 + TITLE
# The application's title, which the taskbar entry and the error box have.
APPLICATION_TITLE = "Quorvane v. 3"

# The window: its left edge on the screen, frame included, and its height, frame included, when
# short; the client area the Linux menu's window gets of that height; and how much the window grows
# for each section: a step a tick.
DESIGNED_LEFT = 92
CLIENT_WIDTH = 646
SHORT_HEIGHT = 200
SHORT_CLIENT_HEIGHT = 174
STEP = 10
# The animation's tick, in seconds.
TICK = 0.075
PROGRAMS_STEPS, HISTORY_OR_ABOUT_STEPS = 27, 26
PROGRAMS_GROWTH = PROGRAMS_STEPS * STEP
HISTORY_OR_ABOUT_GROWTH = HISTORY_OR_ABOUT_STEPS * STEP
PROGRAMS_HEIGHT = SHORT_HEIGHT + PROGRAMS_GROWTH
SHORT_CLIENT = (CLIENT_WIDTH, SHORT_CLIENT_HEIGHT)
PROGRAMS_CLIENT = (CLIENT_WIDTH, SHORT_CLIENT_HEIGHT + PROGRAMS_GROWTH)
HISTORY_OR_ABOUT_CLIENT = (CLIENT_WIDTH, SHORT_CLIENT_HEIGHT + HISTORY_OR_ABOUT_GROWTH)

# Client rectangles (left, top, width, height) of the controls, once each shows its picture.
TITLE_ART = (304, 24, 320, 125)
PROGRAMS = (24, 16, 139, 50)
HISTORY = (24, 64, 114, 44)
ABOUT = (24, 112, 144, 44)
UP_ARROW = (0, 184, 38, 71)
LUMBO = (40, 184, 92, 41)
KETRIX = (40, 230, 91, 42)
OVU = (40, 282, 113, 41)
TOVEL = (40, 330, 139, 41)
BRELO = (40, 378, 120, 45)
RUN_PROGRAM = (456, 384, 174, 41)
# The description view with Programs open, the History text, and the picture of About.
MEMO = (208, 184, 433, 185)
HISTORY_TEXT = (32, 176, 609, 233)
ABOUT_PICTURE = (64, 184, 554, 248)
# What the opening of Programs shows, top to bottom.
PROGRAMS_PANE = {"the up arrow": UP_ARROW, "Lumbo": LUMBO, "Ketrix": KETRIX, "Ovu": OVU,
                 "Tovel": TOVEL, "Brelo": BRELO}


def centre(rectangle):
    """The middle of a rectangle: where a person presses the control."""
    left, top, width, height = rectangle
    return (left + width // 2, top + height // 2)


def scaled(figures, scale):
    """A place, size or rectangle in window units as pixels of a screen scaled by the factor."""
    return tuple(round(figure * scale) for figure in figures)
