# Scroll bars of the METRO scheme: the track, the arrow buttons and the thumb of vertical and
# horizontal bars, and the arrow glyphs at three sizes. Key 0 is the surface the bar stands on
# (240 grey, or 50 grey in the dark look, when the window gives none); every shade is a mix of it
# or a fixed grey, so a bar on a coloured surface keeps its contrast.

STYLE SCROLL_BAR_BACKGROUND_VERT_METRO 2, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_BACKGROUND_METRO
    END

STYLE SCROLL_BAR_BUTTON_VERT_METRO 10, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_BUTTON_METRO
    END

STYLE SCROLL_BAR_THUMB_VERT_METRO 5, 8, 8, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_THUMB_VERT_METRO
    END

STYLE SCROLL_BAR_BACKGROUND_VERT_METRO_BW 2, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_BACKGROUND_METRO
    END

STYLE SCROLL_BAR_BUTTON_VERT_METRO_BW 10, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_BUTTON_METRO
    END

STYLE SCROLL_BAR_THUMB_VERT_METRO_BW 5, 8, 8, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_THUMB_VERT_METRO
    END

STYLE SCROLL_BAR_BACKGROUND_HORZ_METRO 2, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_BACKGROUND_METRO
    END

STYLE SCROLL_BAR_BUTTON_HORZ_METRO 10, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_BUTTON_METRO
    END

STYLE SCROLL_BAR_THUMB_HORZ_METRO 5, 8, 8, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_THUMB_HORZ_METRO
    END

STYLE SCROLL_BAR_BACKGROUND_HORZ_METRO_BW 2, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_BACKGROUND_METRO
    END

STYLE SCROLL_BAR_BUTTON_HORZ_METRO_BW 10, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_BUTTON_METRO
    END

STYLE SCROLL_BAR_THUMB_HORZ_METRO_BW 5, 8, 8, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_THUMB_HORZ_METRO
    END

# Keys 10-11 the track (normal, pressed), 20-24 the arrow button (normal, bar active, hot,
# pressed, disabled), 30-34 the thumb (normal, hot, dragged, disabled, bar active), 40-43 the
# glyph (normal, hot, pressed, disabled).
SUB SET_COLORS_SCROLL_BAR_METRO
    SETCOLOR 0, key(0), 240, 240, 240, 255
    MIXCOLOR 1, key(10), key(0), key(0), 255, 0
    MIXCOLOR 1, key(11), key(0), grey(0), 215, 40
    MIXCOLOR 1, key(20), key(0), grey(0), 255, 0
    MIXCOLOR 1, key(21), key(0), grey(0), 243, 12
    MIXCOLOR 1, key(22), key(0), grey(0), 218, 37
    MIXCOLOR 1, key(23), key(0), grey(0), 170, 85
    MIXCOLOR 1, key(24), key(0), grey(0), 255, 0
    SETCOLOR 1, key(30), 205, 205, 205, 255
    SETCOLOR 1, key(31), 166, 166, 166, 255
    SETCOLOR 1, key(32), 96, 96, 96, 255
    MIXCOLOR 1, key(33), key(0), key(0), 255, 0
    SETCOLOR 1, key(34), 192, 192, 192, 255
    SETCOLOR 1, key(40), 96, 96, 96, 255
    SETCOLOR 1, key(41), 0, 0, 0, 255
    SETCOLOR 1, key(42), 255, 255, 255, 255
    SETCOLOR 1, key(43), 191, 191, 191, 255
    END

SUB SET_COLORS_SCROLL_BAR_METRO_BW
    SETCOLOR 0, key(0), 50, 50, 50, 255
    MIXCOLOR 1, key(10), key(0), key(0), 255, 0
    MIXCOLOR 1, key(11), key(0), grey(255), 215, 40
    MIXCOLOR 1, key(20), key(0), grey(255), 255, 0
    MIXCOLOR 1, key(21), key(0), grey(255), 243, 12
    MIXCOLOR 1, key(22), key(0), grey(255), 218, 37
    MIXCOLOR 1, key(23), key(0), grey(255), 170, 85
    MIXCOLOR 1, key(24), key(0), grey(255), 255, 0
    SETCOLOR 1, key(30), 104, 104, 104, 255
    SETCOLOR 1, key(31), 140, 140, 140, 255
    SETCOLOR 1, key(32), 180, 180, 180, 255
    MIXCOLOR 1, key(33), key(0), key(0), 255, 0
    SETCOLOR 1, key(34), 120, 120, 120, 255
    SETCOLOR 1, key(40), 160, 160, 160, 255
    SETCOLOR 1, key(41), 220, 220, 220, 255
    SETCOLOR 1, key(42), 255, 255, 255, 255
    SETCOLOR 1, key(43), 90, 90, 90, 255
    END

SUB DRAW_SCROLL_BAR_BACKGROUND_METRO
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    END

# Both arrows of a state look alike: even states the first arrow, odd ones the second.
SUB DRAW_SCROLL_BAR_BUTTON_METRO
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    TOSTRIP 9, 0xFFFF
    END

# The thumb leaves two pixels of the surface on both long sides, so that it looks slimmer
# than the bar.
SUB DRAW_SCROLL_BAR_THUMB_VERT_METRO
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(30), key(30), 2, 0, W-2, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(31), key(31), 2, 0, W-2, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(32), key(32), 2, 0, W-2, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(33), key(33), 2, 0, W-2, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(34), key(34), 2, 0, W-2, H
    TOSTRIP 4, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_THUMB_HORZ_METRO
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(30), key(30), 0, 2, W, H-2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(31), key(31), 0, 2, W, H-2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(32), key(32), 0, 2, W, H-2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(33), key(33), 0, 2, W, H-2
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(34), key(34), 0, 2, W, H-2
    TOSTRIP 4, 0xFFFF
    END

# The glyphs: eight states of N x N, margins 0; states 0-3 point up (left), 4-7 down (right),
# each normal, hot, pressed, disabled. A solid triangle, its base N pixels wide and its height
# (N + 1) / 2, centred; what lies around it is clear.
STYLE SCROLL_BAR_ARROWS_VERT_METRO_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_7X7
    END

STYLE SCROLL_BAR_ARROWS_VERT_METRO_9X9 8, 9, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_9X9
    END

STYLE SCROLL_BAR_ARROWS_VERT_METRO_11X11 8, 11, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_11X11
    END

STYLE SCROLL_BAR_ARROWS_VERT_METRO_BW_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_7X7
    END

STYLE SCROLL_BAR_ARROWS_VERT_METRO_BW_9X9 8, 9, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_9X9
    END

STYLE SCROLL_BAR_ARROWS_VERT_METRO_BW_11X11 8, 11, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_METRO_11X11
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_7X7
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_9X9 8, 9, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_9X9
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_11X11 8, 11, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_11X11
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_BW_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_7X7
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_BW_9X9 8, 9, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_9X9
    END

STYLE SCROLL_BAR_ARROWS_HORZ_METRO_BW_11X11 8, 11, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_METRO_BW
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_11X11
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_METRO_7X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 3, 1, 4, 2
    SHADE 0xFFFF, 0, key(40), key(40), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(40), key(40), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(40), key(40), 0, 4, 7, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 3, 1, 4, 2
    SHADE 0xFFFF, 0, key(41), key(41), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(41), key(41), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(41), key(41), 0, 4, 7, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 3, 1, 4, 2
    SHADE 0xFFFF, 0, key(42), key(42), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(42), key(42), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(42), key(42), 0, 4, 7, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 3, 1, 4, 2
    SHADE 0xFFFF, 0, key(43), key(43), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(43), key(43), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(43), key(43), 0, 4, 7, 5
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 3, 4, 4, 5
    SHADE 0xFFFF, 0, key(40), key(40), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(40), key(40), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(40), key(40), 0, 1, 7, 2
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 3, 4, 4, 5
    SHADE 0xFFFF, 0, key(41), key(41), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(41), key(41), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(41), key(41), 0, 1, 7, 2
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 3, 4, 4, 5
    SHADE 0xFFFF, 0, key(42), key(42), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(42), key(42), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(42), key(42), 0, 1, 7, 2
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 3, 4, 4, 5
    SHADE 0xFFFF, 0, key(43), key(43), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(43), key(43), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(43), key(43), 0, 1, 7, 2
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_METRO_9X9
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 4, 2, 5, 3
    SHADE 0xFFFF, 0, key(40), key(40), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(40), key(40), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(40), key(40), 1, 5, 8, 6
    SHADE 0xFFFF, 0, key(40), key(40), 0, 6, 9, 7
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 4, 2, 5, 3
    SHADE 0xFFFF, 0, key(41), key(41), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(41), key(41), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(41), key(41), 1, 5, 8, 6
    SHADE 0xFFFF, 0, key(41), key(41), 0, 6, 9, 7
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 4, 2, 5, 3
    SHADE 0xFFFF, 0, key(42), key(42), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(42), key(42), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(42), key(42), 1, 5, 8, 6
    SHADE 0xFFFF, 0, key(42), key(42), 0, 6, 9, 7
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 4, 2, 5, 3
    SHADE 0xFFFF, 0, key(43), key(43), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(43), key(43), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(43), key(43), 1, 5, 8, 6
    SHADE 0xFFFF, 0, key(43), key(43), 0, 6, 9, 7
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 4, 6, 5, 7
    SHADE 0xFFFF, 0, key(40), key(40), 3, 5, 6, 6
    SHADE 0xFFFF, 0, key(40), key(40), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(40), key(40), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(40), key(40), 0, 2, 9, 3
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 4, 6, 5, 7
    SHADE 0xFFFF, 0, key(41), key(41), 3, 5, 6, 6
    SHADE 0xFFFF, 0, key(41), key(41), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(41), key(41), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(41), key(41), 0, 2, 9, 3
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 4, 6, 5, 7
    SHADE 0xFFFF, 0, key(42), key(42), 3, 5, 6, 6
    SHADE 0xFFFF, 0, key(42), key(42), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(42), key(42), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(42), key(42), 0, 2, 9, 3
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 4, 6, 5, 7
    SHADE 0xFFFF, 0, key(43), key(43), 3, 5, 6, 6
    SHADE 0xFFFF, 0, key(43), key(43), 2, 4, 7, 5
    SHADE 0xFFFF, 0, key(43), key(43), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(43), key(43), 0, 2, 9, 3
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_METRO_11X11
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 5, 2, 6, 3
    SHADE 0xFFFF, 0, key(40), key(40), 4, 3, 7, 4
    SHADE 0xFFFF, 0, key(40), key(40), 3, 4, 8, 5
    SHADE 0xFFFF, 0, key(40), key(40), 2, 5, 9, 6
    SHADE 0xFFFF, 0, key(40), key(40), 1, 6, 10, 7
    SHADE 0xFFFF, 0, key(40), key(40), 0, 7, 11, 8
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 5, 2, 6, 3
    SHADE 0xFFFF, 0, key(41), key(41), 4, 3, 7, 4
    SHADE 0xFFFF, 0, key(41), key(41), 3, 4, 8, 5
    SHADE 0xFFFF, 0, key(41), key(41), 2, 5, 9, 6
    SHADE 0xFFFF, 0, key(41), key(41), 1, 6, 10, 7
    SHADE 0xFFFF, 0, key(41), key(41), 0, 7, 11, 8
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 5, 2, 6, 3
    SHADE 0xFFFF, 0, key(42), key(42), 4, 3, 7, 4
    SHADE 0xFFFF, 0, key(42), key(42), 3, 4, 8, 5
    SHADE 0xFFFF, 0, key(42), key(42), 2, 5, 9, 6
    SHADE 0xFFFF, 0, key(42), key(42), 1, 6, 10, 7
    SHADE 0xFFFF, 0, key(42), key(42), 0, 7, 11, 8
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 5, 2, 6, 3
    SHADE 0xFFFF, 0, key(43), key(43), 4, 3, 7, 4
    SHADE 0xFFFF, 0, key(43), key(43), 3, 4, 8, 5
    SHADE 0xFFFF, 0, key(43), key(43), 2, 5, 9, 6
    SHADE 0xFFFF, 0, key(43), key(43), 1, 6, 10, 7
    SHADE 0xFFFF, 0, key(43), key(43), 0, 7, 11, 8
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 5, 7, 6, 8
    SHADE 0xFFFF, 0, key(40), key(40), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(40), key(40), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(40), key(40), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(40), key(40), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(40), key(40), 0, 2, 11, 3
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 5, 7, 6, 8
    SHADE 0xFFFF, 0, key(41), key(41), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(41), key(41), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(41), key(41), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(41), key(41), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(41), key(41), 0, 2, 11, 3
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 5, 7, 6, 8
    SHADE 0xFFFF, 0, key(42), key(42), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(42), key(42), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(42), key(42), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(42), key(42), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(42), key(42), 0, 2, 11, 3
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 5, 7, 6, 8
    SHADE 0xFFFF, 0, key(43), key(43), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(43), key(43), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(43), key(43), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(43), key(43), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(43), key(43), 0, 2, 11, 3
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_7X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 1, 3, 2, 4
    SHADE 0xFFFF, 0, key(40), key(40), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(40), key(40), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(40), key(40), 4, 0, 5, 7
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 1, 3, 2, 4
    SHADE 0xFFFF, 0, key(41), key(41), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(41), key(41), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(41), key(41), 4, 0, 5, 7
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 1, 3, 2, 4
    SHADE 0xFFFF, 0, key(42), key(42), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(42), key(42), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(42), key(42), 4, 0, 5, 7
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 1, 3, 2, 4
    SHADE 0xFFFF, 0, key(43), key(43), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(43), key(43), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(43), key(43), 4, 0, 5, 7
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 4, 3, 5, 4
    SHADE 0xFFFF, 0, key(40), key(40), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(40), key(40), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(40), key(40), 1, 0, 2, 7
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 4, 3, 5, 4
    SHADE 0xFFFF, 0, key(41), key(41), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(41), key(41), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(41), key(41), 1, 0, 2, 7
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 4, 3, 5, 4
    SHADE 0xFFFF, 0, key(42), key(42), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(42), key(42), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(42), key(42), 1, 0, 2, 7
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 4, 3, 5, 4
    SHADE 0xFFFF, 0, key(43), key(43), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(43), key(43), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(43), key(43), 1, 0, 2, 7
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_9X9
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 2, 4, 3, 5
    SHADE 0xFFFF, 0, key(40), key(40), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(40), key(40), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(40), key(40), 5, 1, 6, 8
    SHADE 0xFFFF, 0, key(40), key(40), 6, 0, 7, 9
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 2, 4, 3, 5
    SHADE 0xFFFF, 0, key(41), key(41), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(41), key(41), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(41), key(41), 5, 1, 6, 8
    SHADE 0xFFFF, 0, key(41), key(41), 6, 0, 7, 9
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 2, 4, 3, 5
    SHADE 0xFFFF, 0, key(42), key(42), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(42), key(42), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(42), key(42), 5, 1, 6, 8
    SHADE 0xFFFF, 0, key(42), key(42), 6, 0, 7, 9
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 2, 4, 3, 5
    SHADE 0xFFFF, 0, key(43), key(43), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(43), key(43), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(43), key(43), 5, 1, 6, 8
    SHADE 0xFFFF, 0, key(43), key(43), 6, 0, 7, 9
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 6, 4, 7, 5
    SHADE 0xFFFF, 0, key(40), key(40), 5, 3, 6, 6
    SHADE 0xFFFF, 0, key(40), key(40), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(40), key(40), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(40), key(40), 2, 0, 3, 9
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 6, 4, 7, 5
    SHADE 0xFFFF, 0, key(41), key(41), 5, 3, 6, 6
    SHADE 0xFFFF, 0, key(41), key(41), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(41), key(41), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(41), key(41), 2, 0, 3, 9
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 6, 4, 7, 5
    SHADE 0xFFFF, 0, key(42), key(42), 5, 3, 6, 6
    SHADE 0xFFFF, 0, key(42), key(42), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(42), key(42), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(42), key(42), 2, 0, 3, 9
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 6, 4, 7, 5
    SHADE 0xFFFF, 0, key(43), key(43), 5, 3, 6, 6
    SHADE 0xFFFF, 0, key(43), key(43), 4, 2, 5, 7
    SHADE 0xFFFF, 0, key(43), key(43), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(43), key(43), 2, 0, 3, 9
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_METRO_11X11
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 2, 5, 3, 6
    SHADE 0xFFFF, 0, key(40), key(40), 3, 4, 4, 7
    SHADE 0xFFFF, 0, key(40), key(40), 4, 3, 5, 8
    SHADE 0xFFFF, 0, key(40), key(40), 5, 2, 6, 9
    SHADE 0xFFFF, 0, key(40), key(40), 6, 1, 7, 10
    SHADE 0xFFFF, 0, key(40), key(40), 7, 0, 8, 11
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 2, 5, 3, 6
    SHADE 0xFFFF, 0, key(41), key(41), 3, 4, 4, 7
    SHADE 0xFFFF, 0, key(41), key(41), 4, 3, 5, 8
    SHADE 0xFFFF, 0, key(41), key(41), 5, 2, 6, 9
    SHADE 0xFFFF, 0, key(41), key(41), 6, 1, 7, 10
    SHADE 0xFFFF, 0, key(41), key(41), 7, 0, 8, 11
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 2, 5, 3, 6
    SHADE 0xFFFF, 0, key(42), key(42), 3, 4, 4, 7
    SHADE 0xFFFF, 0, key(42), key(42), 4, 3, 5, 8
    SHADE 0xFFFF, 0, key(42), key(42), 5, 2, 6, 9
    SHADE 0xFFFF, 0, key(42), key(42), 6, 1, 7, 10
    SHADE 0xFFFF, 0, key(42), key(42), 7, 0, 8, 11
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 2, 5, 3, 6
    SHADE 0xFFFF, 0, key(43), key(43), 3, 4, 4, 7
    SHADE 0xFFFF, 0, key(43), key(43), 4, 3, 5, 8
    SHADE 0xFFFF, 0, key(43), key(43), 5, 2, 6, 9
    SHADE 0xFFFF, 0, key(43), key(43), 6, 1, 7, 10
    SHADE 0xFFFF, 0, key(43), key(43), 7, 0, 8, 11
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 7, 5, 8, 6
    SHADE 0xFFFF, 0, key(40), key(40), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(40), key(40), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(40), key(40), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(40), key(40), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(40), key(40), 2, 0, 3, 11
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 7, 5, 8, 6
    SHADE 0xFFFF, 0, key(41), key(41), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(41), key(41), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(41), key(41), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(41), key(41), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(41), key(41), 2, 0, 3, 11
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 7, 5, 8, 6
    SHADE 0xFFFF, 0, key(42), key(42), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(42), key(42), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(42), key(42), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(42), key(42), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(42), key(42), 2, 0, 3, 11
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 7, 5, 8, 6
    SHADE 0xFFFF, 0, key(43), key(43), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(43), key(43), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(43), key(43), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(43), key(43), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(43), key(43), 2, 0, 3, 11
    TOSTRIP 7, 0xFFFF
    END
