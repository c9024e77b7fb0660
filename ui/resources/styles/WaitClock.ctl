# The wait dialog's clock: eight dots on a circle of the clock size U1, each U7 across, at the
# corners and edge midpoints the dialog computes (U2 = 0, U3 the diagonal inset, U4 the middle,
# U5 and U6 the far inset and edge). Sixteen states: 0-7 light the dots one by one clockwise from
# the top, 8-15 turn a fading tail once around, so that 8-15 repeat without a jump. Keys 40 and
# 41 are the unlit and lit dot, 60-67 the tail from head to end, 50-57 the colours of the dots
# 0-7 in the state being drawn.

STYLE WAIT_CLOCK_ANIMATION 16, U1, U1, 0, 0, 0, 0
    CALL SET_WAIT_CLOCK_COLORMAP
    NEWBITMAPS 70, 0xFFFF, 0xFFFF, 1, 0, 1
    MIXCOLOR 1, key(50), key(40), key(40), 255, 0
    MIXCOLOR 1, key(51), key(40), key(40), 255, 0
    MIXCOLOR 1, key(52), key(40), key(40), 255, 0
    MIXCOLOR 1, key(53), key(40), key(40), 255, 0
    MIXCOLOR 1, key(54), key(40), key(40), 255, 0
    MIXCOLOR 1, key(55), key(40), key(40), 255, 0
    MIXCOLOR 1, key(56), key(40), key(40), 255, 0
    MIXCOLOR 1, key(57), key(40), key(40), 255, 0
    MIXCOLOR 1, key(50), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(51), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(52), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(53), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 3, 0xFFFF
    MIXCOLOR 1, key(54), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 4, 0xFFFF
    MIXCOLOR 1, key(55), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 5, 0xFFFF
    MIXCOLOR 1, key(56), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 6, 0xFFFF
    MIXCOLOR 1, key(57), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 7, 0xFFFF
    MIXCOLOR 1, key(50), key(60), key(60), 255, 0
    MIXCOLOR 1, key(51), key(67), key(67), 255, 0
    MIXCOLOR 1, key(52), key(66), key(66), 255, 0
    MIXCOLOR 1, key(53), key(65), key(65), 255, 0
    MIXCOLOR 1, key(54), key(64), key(64), 255, 0
    MIXCOLOR 1, key(55), key(63), key(63), 255, 0
    MIXCOLOR 1, key(56), key(62), key(62), 255, 0
    MIXCOLOR 1, key(57), key(61), key(61), 255, 0
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 8, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 9, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 10, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 11, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 12, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 13, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 14, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS
    CALL DRAW_WAIT_CLOCK
    TOSTRIP 15, 0xFFFF
    END

# The same clock with square dots, for flat surfaces.
STYLE WAIT_CLOCK_ANIMATION_FLAT 16, U1, U1, 0, 0, 0, 0
    CALL SET_WAIT_CLOCK_COLORMAP_FLAT
    NEWBITMAPS 70, 0xFFFF, 0xFFFF, 1, 0, 1
    MIXCOLOR 1, key(50), key(40), key(40), 255, 0
    MIXCOLOR 1, key(51), key(40), key(40), 255, 0
    MIXCOLOR 1, key(52), key(40), key(40), 255, 0
    MIXCOLOR 1, key(53), key(40), key(40), 255, 0
    MIXCOLOR 1, key(54), key(40), key(40), 255, 0
    MIXCOLOR 1, key(55), key(40), key(40), 255, 0
    MIXCOLOR 1, key(56), key(40), key(40), 255, 0
    MIXCOLOR 1, key(57), key(40), key(40), 255, 0
    MIXCOLOR 1, key(50), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(51), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(52), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(53), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 3, 0xFFFF
    MIXCOLOR 1, key(54), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 4, 0xFFFF
    MIXCOLOR 1, key(55), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 5, 0xFFFF
    MIXCOLOR 1, key(56), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 6, 0xFFFF
    MIXCOLOR 1, key(57), key(41), key(41), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 7, 0xFFFF
    MIXCOLOR 1, key(50), key(60), key(60), 255, 0
    MIXCOLOR 1, key(51), key(67), key(67), 255, 0
    MIXCOLOR 1, key(52), key(66), key(66), 255, 0
    MIXCOLOR 1, key(53), key(65), key(65), 255, 0
    MIXCOLOR 1, key(54), key(64), key(64), 255, 0
    MIXCOLOR 1, key(55), key(63), key(63), 255, 0
    MIXCOLOR 1, key(56), key(62), key(62), 255, 0
    MIXCOLOR 1, key(57), key(61), key(61), 255, 0
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 8, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 9, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 10, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 11, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 12, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 13, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 14, 0xFFFF
    CALL ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL DRAW_WAIT_CLOCK_FLAT
    TOSTRIP 15, 0xFFFF
    END

SUB SET_WAIT_CLOCK_COLORMAP
    SETCOLOR 0, key(40), 160, 160, 160, 110
    SETCOLOR 0, key(41), 38, 160, 218, 255
    CALL SET_WAIT_CLOCK_TAIL_COLORS
    END

SUB SET_WAIT_CLOCK_COLORMAP_FLAT
    SETCOLOR 0, key(40), 128, 128, 128, 90
    SETCOLOR 0, key(41), 0, 120, 215, 255
    CALL SET_WAIT_CLOCK_TAIL_COLORS
    END

# The tail from head (60) to end (67), from the lit dot (41) towards the unlit one (40).
SUB SET_WAIT_CLOCK_TAIL_COLORS
    MIXCOLOR 0, key(60), key(41), key(40), 255, 0
    MIXCOLOR 0, key(61), key(41), key(40), 223, 32
    MIXCOLOR 0, key(62), key(41), key(40), 191, 64
    MIXCOLOR 0, key(63), key(41), key(40), 159, 96
    MIXCOLOR 0, key(64), key(41), key(40), 127, 128
    MIXCOLOR 0, key(65), key(41), key(40), 95, 160
    MIXCOLOR 0, key(66), key(41), key(40), 63, 192
    MIXCOLOR 0, key(67), key(41), key(40), 31, 224
    END

SUB ROTATE_WAIT_CLOCK_COLORS
    MIXCOLOR 1, key(58), key(57), key(57), 255, 0
    MIXCOLOR 1, key(57), key(56), key(56), 255, 0
    MIXCOLOR 1, key(56), key(55), key(55), 255, 0
    MIXCOLOR 1, key(55), key(54), key(54), 255, 0
    MIXCOLOR 1, key(54), key(53), key(53), 255, 0
    MIXCOLOR 1, key(53), key(52), key(52), 255, 0
    MIXCOLOR 1, key(52), key(51), key(51), 255, 0
    MIXCOLOR 1, key(51), key(50), key(50), 255, 0
    MIXCOLOR 1, key(50), key(58), key(58), 255, 0
    END

# The flat clock turns its colours as the round one does.
SUB ROTATE_WAIT_CLOCK_COLORS_FLAT
    CALL ROTATE_WAIT_CLOCK_COLORS
    END

# Clears the frame and lays the eight round dots in the colours of keys 50-57.
SUB DRAW_WAIT_CLOCK
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(50), key(50), 0, 0, U7, U7
    BLEND 0xFFFF, U4, U2, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(51), key(51), 0, 0, U7, U7
    BLEND 0xFFFF, U5, U3, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(52), key(52), 0, 0, U7, U7
    BLEND 0xFFFF, U6, U4, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(53), key(53), 0, 0, U7, U7
    BLEND 0xFFFF, U5, U5, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(54), key(54), 0, 0, U7, U7
    BLEND 0xFFFF, U4, U6, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(55), key(55), 0, 0, U7, U7
    BLEND 0xFFFF, U3, U5, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(56), key(56), 0, 0, U7, U7
    BLEND 0xFFFF, U2, U4, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 3, key(57), key(57), 0, 0, U7, U7
    BLEND 0xFFFF, U3, U3, 70, 0xFFFF, 255, 0, 0, U7, U7
    END

# Clears the frame and lays the eight square dots in the colours of keys 50-57.
SUB DRAW_WAIT_CLOCK_FLAT
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(50), key(50), 0, 0, U7, U7
    BLEND 0xFFFF, U4, U2, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(51), key(51), 0, 0, U7, U7
    BLEND 0xFFFF, U5, U3, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(52), key(52), 0, 0, U7, U7
    BLEND 0xFFFF, U6, U4, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(53), key(53), 0, 0, U7, U7
    BLEND 0xFFFF, U5, U5, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(54), key(54), 0, 0, U7, U7
    BLEND 0xFFFF, U4, U6, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(55), key(55), 0, 0, U7, U7
    BLEND 0xFFFF, U3, U5, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(56), key(56), 0, 0, U7, U7
    BLEND 0xFFFF, U2, U4, 70, 0xFFFF, 255, 0, 0, U7, U7
    SHADE 70, 0, white(0), white(0), 0, 0, W, H
    SHADE 70, 0, key(57), key(57), 0, 0, U7, U7
    BLEND 0xFFFF, U3, U3, 70, 0xFFFF, 255, 0, 0, U7, U7
    END
