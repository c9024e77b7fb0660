# The drop-down arrow of the button list's buttons: two states of 7 x 4, margins 0; state 0
# plain, state 1 for a checked item. A triangle pointing down in the colour of key 10 or 11.

STYLE HEADER_SPLIT_VISTA 2, 7, 4, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SPLIT_VISTA
    CALL DRAW_HEADER_SPLIT_VISTA
    END

SUB SET_COLORS_HEADER_SPLIT_VISTA
    SETCOLOR 0, key(10), 76, 96, 122, 255
    SETCOLOR 0, key(11), 30, 57, 91, 255
    END

SUB DRAW_HEADER_SPLIT_VISTA
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 7, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 7, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 4
    TOSTRIP 1, 0xFFFF
    END
