# Radio buttons of the VISTA scheme: eight states, a ring over a face with a lit ball as the dot
# of the checked states. One colour set each for the light and the black-and-white look.

STYLE RADIO_BUTTON_VISTA_13X13 8, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_VISTA
    END

STYLE RADIO_BUTTON_VISTA_19X19 8, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_VISTA
    END

STYLE RADIO_BUTTON_VISTA_25X25 8, 25, 25, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_VISTA
    END

STYLE RADIO_BUTTON_VISTA_BW_13X13 8, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_VISTA_BW
    END

STYLE RADIO_BUTTON_VISTA_BW_19X19 8, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_VISTA_BW
    END

STYLE RADIO_BUTTON_VISTA_BW_25X25 8, 25, 25, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_VISTA_BW
    END

# The glassy sheen laid over every face, into bitmap 0xFFFD: a faint white dome lit from the top
# left.
SUB DRAW_RADIO_BUTTON_VISTA_BACKGROUND
    SHADE 0xFFFD, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFD, 2, key(102), white(255), 1, 1, W-1, H-1
    END

# The lit ball of the checked states, into bitmap 0xFFFE: a dome lit from the top left.
SUB DRAW_RADIO_BUTTON_VISTA_BALL
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 2, key(102), key(100), 3, 3, W-3, H-3
    END

SUB DRAW_RADIO_BUTTON_VISTA
    SETCOLOR 0, key(102), 96, 96, 255, 200
    CALL DRAW_RADIO_BUTTON_VISTA_BACKGROUND
    CALL DRAW_RADIO_BUTTON_VISTA_BALL
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFD, 0xFFFF, 60, 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFD, 0xFFFF, 60, 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFD, 0xFFFF, 60, 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFD, 0xFFFF, 60, 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 128, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

# The black-and-white look: the same glyph with a flat dot.
SUB DRAW_RADIO_BUTTON_VISTA_BW
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(101), key(101), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END
