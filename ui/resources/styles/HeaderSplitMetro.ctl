# The drop-down glyph of the skinned header's split items: two states of 7 x 4, margins 0; state 0
# plain, state 1 for an item marked checked. A triangle pointing down in the colour of key 10 or 11.

STYLE HEADER_SPLIT_METRO 2, 7, 4, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SPLIT_METRO
    CALL DRAW_HEADER_SPLIT_METRO
    END

STYLE HEADER_SPLIT_METRO_BW 2, 7, 4, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SPLIT_METRO_BW
    CALL DRAW_HEADER_SPLIT_METRO
    END

SUB SET_COLORS_HEADER_SPLIT_METRO
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 0, 120, 215, 255
    END

SUB SET_COLORS_HEADER_SPLIT_METRO_BW
    SETCOLOR 0, key(10), 200, 200, 200, 255
    SETCOLOR 0, key(11), 255, 255, 255, 255
    END

SUB DRAW_HEADER_SPLIT_METRO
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
