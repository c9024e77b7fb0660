# The drop-down arrows of the THRESHOLD scheme at four interface scales: eight states, margins 0;
# frames 0-3 serve combo boxes and 4-7 buttons, each normal, hot, pressed, disabled. A chevron of
# one-pixel columns (rows for the right arrow) in the colour of keys 10-13.

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_100 8, 10, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_100
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_125 8, 9, 6, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_125
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_150 8, 11, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_150
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_200 8, 14, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_200
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_BW_100 8, 10, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_100
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_BW_125 8, 9, 6, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_125
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_BW_150 8, 11, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_150
    END

STYLE COMBOBOX_ARROW_DOWN_THRESHOLD_BW_200 8, 14, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_200
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_100 8, 6, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_100
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_125 8, 6, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_125
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_150 8, 7, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_150
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_200 8, 9, 14, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_200
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_BW_100 8, 6, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_100
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_BW_125 8, 6, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_125
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_BW_150 8, 7, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_150
    END

STYLE COMBOBOX_ARROW_RIGHT_THRESHOLD_BW_200 8, 9, 14, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_200
    END

SUB SET_COLORS_COMBOBOX_ARROW_THRESHOLD
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 0, 120, 215, 255
    SETCOLOR 0, key(12), 0, 84, 153, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    END

SUB SET_COLORS_COMBOBOX_ARROW_THRESHOLD_BW
    SETCOLOR 0, key(10), 200, 200, 200, 255
    SETCOLOR 0, key(11), 255, 255, 255, 255
    SETCOLOR 0, key(12), 160, 160, 160, 255
    SETCOLOR 0, key(13), 100, 100, 100, 255
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_100
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(10), key(10), 9, 0, 10, 2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(11), key(11), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(11), key(11), 9, 0, 10, 2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(12), key(12), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(12), key(12), 9, 0, 10, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(13), key(13), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(13), key(13), 9, 0, 10, 2
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(10), key(10), 9, 0, 10, 2
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(11), key(11), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(11), key(11), 9, 0, 10, 2
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(12), key(12), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(12), key(12), 9, 0, 10, 2
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 4, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 5, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 7, 2, 8, 4
    SHADE 0xFFFF, 0, key(13), key(13), 8, 1, 9, 3
    SHADE 0xFFFF, 0, key(13), key(13), 9, 0, 10, 2
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_125
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(10), key(10), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 8, 0, 9, 2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(11), key(11), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(11), key(11), 8, 0, 9, 2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(12), key(12), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(12), key(12), 8, 0, 9, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(13), key(13), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(13), key(13), 8, 0, 9, 2
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(10), key(10), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 8, 0, 9, 2
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(11), key(11), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(11), key(11), 8, 0, 9, 2
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(12), key(12), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(12), key(12), 8, 0, 9, 2
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 5, 3, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 6, 2, 7, 4
    SHADE 0xFFFF, 0, key(13), key(13), 7, 1, 8, 3
    SHADE 0xFFFF, 0, key(13), key(13), 8, 0, 9, 2
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_150
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(10), key(10), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(10), key(10), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(10), key(10), 10, 0, 11, 2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(11), key(11), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(11), key(11), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(11), key(11), 10, 0, 11, 2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(12), key(12), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(12), key(12), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(12), key(12), 10, 0, 11, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(13), key(13), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(13), key(13), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(13), key(13), 10, 0, 11, 2
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(10), key(10), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(10), key(10), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(10), key(10), 10, 0, 11, 2
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(11), key(11), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(11), key(11), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(11), key(11), 10, 0, 11, 2
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(12), key(12), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(12), key(12), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(12), key(12), 10, 0, 11, 2
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 4, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 7, 3, 8, 5
    SHADE 0xFFFF, 0, key(13), key(13), 8, 2, 9, 4
    SHADE 0xFFFF, 0, key(13), key(13), 9, 1, 10, 3
    SHADE 0xFFFF, 0, key(13), key(13), 10, 0, 11, 2
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_THRESHOLD_200
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(10), key(10), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(10), key(10), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(10), key(10), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(10), key(10), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(10), key(10), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(10), key(10), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(10), key(10), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(10), key(10), 13, 0, 14, 3
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(11), key(11), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(11), key(11), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(11), key(11), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(11), key(11), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(11), key(11), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(11), key(11), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(11), key(11), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(11), key(11), 13, 0, 14, 3
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(12), key(12), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(12), key(12), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(12), key(12), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(12), key(12), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(12), key(12), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(12), key(12), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(12), key(12), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(12), key(12), 13, 0, 14, 3
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(13), key(13), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(13), key(13), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(13), key(13), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(13), key(13), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(13), key(13), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(13), key(13), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(13), key(13), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(13), key(13), 13, 0, 14, 3
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(10), key(10), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(10), key(10), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(10), key(10), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(10), key(10), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(10), key(10), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(10), key(10), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(10), key(10), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(10), key(10), 13, 0, 14, 3
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(11), key(11), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(11), key(11), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(11), key(11), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(11), key(11), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(11), key(11), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(11), key(11), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(11), key(11), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(11), key(11), 13, 0, 14, 3
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(12), key(12), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(12), key(12), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(12), key(12), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(12), key(12), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(12), key(12), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(12), key(12), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(12), key(12), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(12), key(12), 13, 0, 14, 3
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 1, 3
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 6, 8
    SHADE 0xFFFF, 0, key(13), key(13), 6, 6, 7, 9
    SHADE 0xFFFF, 0, key(13), key(13), 7, 6, 8, 9
    SHADE 0xFFFF, 0, key(13), key(13), 8, 5, 9, 8
    SHADE 0xFFFF, 0, key(13), key(13), 9, 4, 10, 7
    SHADE 0xFFFF, 0, key(13), key(13), 10, 3, 11, 6
    SHADE 0xFFFF, 0, key(13), key(13), 11, 2, 12, 5
    SHADE 0xFFFF, 0, key(13), key(13), 12, 1, 13, 4
    SHADE 0xFFFF, 0, key(13), key(13), 13, 0, 14, 3
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_100
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(10), key(10), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(10), key(10), 0, 10, 2, 11
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(11), key(11), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(11), key(11), 0, 10, 2, 11
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(12), key(12), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(12), key(12), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(12), key(12), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(12), key(12), 0, 10, 2, 11
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(13), key(13), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(13), key(13), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(13), key(13), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(13), key(13), 0, 10, 2, 11
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(10), key(10), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(10), key(10), 0, 10, 2, 11
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(11), key(11), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(11), key(11), 0, 10, 2, 11
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(12), key(12), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(12), key(12), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(12), key(12), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(12), key(12), 0, 10, 2, 11
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 4, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 5, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 5, 6, 6
    SHADE 0xFFFF, 0, key(13), key(13), 3, 6, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 2, 7, 4, 8
    SHADE 0xFFFF, 0, key(13), key(13), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(13), key(13), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(13), key(13), 0, 10, 2, 11
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_125
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(10), key(10), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(10), key(10), 0, 8, 2, 9
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(11), key(11), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(11), key(11), 0, 8, 2, 9
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(12), key(12), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(12), key(12), 0, 8, 2, 9
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(13), key(13), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(13), key(13), 0, 8, 2, 9
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(10), key(10), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(10), key(10), 0, 8, 2, 9
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(11), key(11), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(11), key(11), 0, 8, 2, 9
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(12), key(12), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(12), key(12), 0, 8, 2, 9
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 3, 5, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 2, 6, 4, 7
    SHADE 0xFFFF, 0, key(13), key(13), 1, 7, 3, 8
    SHADE 0xFFFF, 0, key(13), key(13), 0, 8, 2, 9
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_150
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(10), key(10), 0, 10, 2, 11
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(11), key(11), 0, 10, 2, 11
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(12), key(12), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(12), key(12), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(12), key(12), 0, 10, 2, 11
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(13), key(13), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(13), key(13), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(13), key(13), 0, 10, 2, 11
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(10), key(10), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(10), key(10), 0, 10, 2, 11
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(11), key(11), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(11), key(11), 0, 10, 2, 11
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(12), key(12), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(12), key(12), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(12), key(12), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(12), key(12), 0, 10, 2, 11
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 2, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 3, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 4, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 7, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 6, 6, 7
    SHADE 0xFFFF, 0, key(13), key(13), 3, 7, 5, 8
    SHADE 0xFFFF, 0, key(13), key(13), 2, 8, 4, 9
    SHADE 0xFFFF, 0, key(13), key(13), 1, 9, 3, 10
    SHADE 0xFFFF, 0, key(13), key(13), 0, 10, 2, 11
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_THRESHOLD_200
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(10), key(10), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(10), key(10), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(10), key(10), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(10), key(10), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(10), key(10), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(10), key(10), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(10), key(10), 0, 13, 3, 14
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(11), key(11), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(11), key(11), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(11), key(11), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(11), key(11), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(11), key(11), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(11), key(11), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(11), key(11), 0, 13, 3, 14
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(12), key(12), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(12), key(12), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(12), key(12), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(12), key(12), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(12), key(12), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(12), key(12), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(12), key(12), 0, 13, 3, 14
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(13), key(13), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(13), key(13), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(13), key(13), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(13), key(13), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(13), key(13), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(13), key(13), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(13), key(13), 0, 13, 3, 14
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(10), key(10), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(10), key(10), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(10), key(10), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(10), key(10), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(10), key(10), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(10), key(10), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(10), key(10), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(10), key(10), 0, 13, 3, 14
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(11), key(11), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(11), key(11), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(11), key(11), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(11), key(11), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(11), key(11), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(11), key(11), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(11), key(11), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(11), key(11), 0, 13, 3, 14
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(12), key(12), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(12), key(12), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(12), key(12), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(12), key(12), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(12), key(12), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(12), key(12), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(12), key(12), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(12), key(12), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(12), key(12), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(12), key(12), 0, 13, 3, 14
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, 3, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(13), key(13), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(13), key(13), 5, 5, 8, 6
    SHADE 0xFFFF, 0, key(13), key(13), 6, 6, 9, 7
    SHADE 0xFFFF, 0, key(13), key(13), 6, 7, 9, 8
    SHADE 0xFFFF, 0, key(13), key(13), 5, 8, 8, 9
    SHADE 0xFFFF, 0, key(13), key(13), 4, 9, 7, 10
    SHADE 0xFFFF, 0, key(13), key(13), 3, 10, 6, 11
    SHADE 0xFFFF, 0, key(13), key(13), 2, 11, 5, 12
    SHADE 0xFFFF, 0, key(13), key(13), 1, 12, 4, 13
    SHADE 0xFFFF, 0, key(13), key(13), 0, 13, 3, 14
    TOSTRIP 7, 0xFFFF
    END
