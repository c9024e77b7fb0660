# The sort arrows of the skinned header at four interface scales: two states, margins 0; state 0
# points up (ascending), state 1 down. A triangle of one-pixel rows, (w + 1) / 2 rows high, in the
# colour of key 10.

STYLE HEADER_SORT_THRESHOLD_100 2, 7, 4, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD
    CALL DRAW_HEADER_SORT_THRESHOLD_100
    END

STYLE HEADER_SORT_THRESHOLD_125 2, 9, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD
    CALL DRAW_HEADER_SORT_THRESHOLD_125
    END

STYLE HEADER_SORT_THRESHOLD_150 2, 11, 6, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD
    CALL DRAW_HEADER_SORT_THRESHOLD_150
    END

STYLE HEADER_SORT_THRESHOLD_200 2, 13, 7, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD
    CALL DRAW_HEADER_SORT_THRESHOLD_200
    END

STYLE HEADER_SORT_THRESHOLD_BW_100 2, 7, 4, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD_BW
    CALL DRAW_HEADER_SORT_THRESHOLD_100
    END

STYLE HEADER_SORT_THRESHOLD_BW_125 2, 9, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD_BW
    CALL DRAW_HEADER_SORT_THRESHOLD_125
    END

STYLE HEADER_SORT_THRESHOLD_BW_150 2, 11, 6, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD_BW
    CALL DRAW_HEADER_SORT_THRESHOLD_150
    END

STYLE HEADER_SORT_THRESHOLD_BW_200 2, 13, 7, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_THRESHOLD_BW
    CALL DRAW_HEADER_SORT_THRESHOLD_200
    END

SUB SET_COLORS_HEADER_SORT_THRESHOLD
    SETCOLOR 0, key(10), 151, 151, 151, 255
    END

SUB SET_COLORS_HEADER_SORT_THRESHOLD_BW
    SETCOLOR 0, key(10), 190, 190, 190, 255
    END

SUB DRAW_HEADER_SORT_THRESHOLD_100
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 3, 0, 4, 1
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 5, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(10), key(10), 0, 3, 7, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 7, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 4
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_HEADER_SORT_THRESHOLD_125
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 4, 0, 5, 1
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 9, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 5
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_HEADER_SORT_THRESHOLD_150
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 5, 0, 6, 1
    SHADE 0xFFFF, 0, key(10), key(10), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(10), key(10), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(10), key(10), 0, 5, 11, 6
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 6
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_HEADER_SORT_THRESHOLD_200
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 6, 0, 7, 1
    SHADE 0xFFFF, 0, key(10), key(10), 5, 1, 8, 2
    SHADE 0xFFFF, 0, key(10), key(10), 4, 2, 9, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 10, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 4, 11, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 5, 12, 6
    SHADE 0xFFFF, 0, key(10), key(10), 0, 6, 13, 7
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 13, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 12, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 11, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 10, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 9, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(10), key(10), 6, 6, 7, 7
    TOSTRIP 1, 0xFFFF
    END
