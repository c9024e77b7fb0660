# Drop-down arrows of the METRO scheme: eight states, four (normal, hot, pressed, disabled) for a
# combo box, then the same four for a button, each a filled triangle of key 10+s.

STYLE COMBOBOX_ARROW_DOWN_METRO_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_7X7
    END

STYLE COMBOBOX_ARROW_DOWN_METRO_9X8 8, 9, 8, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_9X8
    END

STYLE COMBOBOX_ARROW_DOWN_METRO_11X10 8, 11, 10, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_11X10
    END

STYLE COMBOBOX_ARROW_DOWN_METRO_BW_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_7X7
    END

STYLE COMBOBOX_ARROW_DOWN_METRO_BW_9X8 8, 9, 8, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_9X8
    END

STYLE COMBOBOX_ARROW_DOWN_METRO_BW_11X10 8, 11, 10, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_DOWN_METRO_11X10
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_7X7
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_8X9 8, 8, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_8X9
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_10X11 8, 10, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_10X11
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_BW_7X7 8, 7, 7, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_7X7
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_BW_8X9 8, 8, 9, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_8X9
    END

STYLE COMBOBOX_ARROW_RIGHT_METRO_BW_10X11 8, 10, 11, 0, 0, 0, 0
    CALL SET_COLORS_COMBOBOX_ARROW_METRO_BW
    CALL DRAW_COMBOBOX_ARROW_RIGHT_METRO_10X11
    END

SUB SET_COLORS_COMBOBOX_ARROW_METRO
    SETCOLOR 0, key(10), 28, 84, 140, 255
    SETCOLOR 0, key(11), 51, 153, 255, 255
    SETCOLOR 0, key(12), 35, 107, 178, 255
    SETCOLOR 0, key(13), 176, 176, 176, 255
    SETCOLOR 0, key(14), 28, 84, 140, 255
    SETCOLOR 0, key(15), 51, 153, 255, 255
    SETCOLOR 0, key(16), 35, 107, 178, 255
    SETCOLOR 0, key(17), 176, 176, 176, 255
    END

SUB SET_COLORS_COMBOBOX_ARROW_METRO_BW
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 48, 48, 48, 255
    SETCOLOR 0, key(12), 0, 0, 0, 255
    SETCOLOR 0, key(13), 176, 176, 176, 255
    SETCOLOR 0, key(14), 96, 96, 96, 255
    SETCOLOR 0, key(15), 48, 48, 48, 255
    SETCOLOR 0, key(16), 0, 0, 0, 255
    SETCOLOR 0, key(17), 176, 176, 176, 255
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_METRO_7X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 4, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 4, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 4, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 4, 5
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(14), key(14), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(14), key(14), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(14), key(14), 3, 4, 4, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(15), key(15), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(15), key(15), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(15), key(15), 3, 4, 4, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(16), key(16), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(16), key(16), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(16), key(16), 3, 4, 4, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(17), key(17), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(17), key(17), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(17), key(17), 3, 4, 4, 5
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_METRO_9X8
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 5, 5, 6
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 5, 5, 6
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 5, 5, 6
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 5, 5, 6
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(14), key(14), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(14), key(14), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(14), key(14), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(14), key(14), 4, 5, 5, 6
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(15), key(15), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(15), key(15), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(15), key(15), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(15), key(15), 4, 5, 5, 6
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(16), key(16), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(16), key(16), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(16), key(16), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(16), key(16), 4, 5, 5, 6
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 1, 9, 2
    SHADE 0xFFFF, 0, key(17), key(17), 1, 2, 8, 3
    SHADE 0xFFFF, 0, key(17), key(17), 2, 3, 7, 4
    SHADE 0xFFFF, 0, key(17), key(17), 3, 4, 6, 5
    SHADE 0xFFFF, 0, key(17), key(17), 4, 5, 5, 6
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_DOWN_METRO_11X10
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(10), key(10), 5, 7, 6, 8
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(11), key(11), 5, 7, 6, 8
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(12), key(12), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(12), key(12), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(12), key(12), 5, 7, 6, 8
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(13), key(13), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(13), key(13), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(13), key(13), 5, 7, 6, 8
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(14), key(14), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(14), key(14), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(14), key(14), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(14), key(14), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(14), key(14), 5, 7, 6, 8
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(15), key(15), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(15), key(15), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(15), key(15), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(15), key(15), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(15), key(15), 5, 7, 6, 8
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(16), key(16), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(16), key(16), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(16), key(16), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(16), key(16), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(16), key(16), 5, 7, 6, 8
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 2, 11, 3
    SHADE 0xFFFF, 0, key(17), key(17), 1, 3, 10, 4
    SHADE 0xFFFF, 0, key(17), key(17), 2, 4, 9, 5
    SHADE 0xFFFF, 0, key(17), key(17), 3, 5, 8, 6
    SHADE 0xFFFF, 0, key(17), key(17), 4, 6, 7, 7
    SHADE 0xFFFF, 0, key(17), key(17), 5, 7, 6, 8
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_METRO_7X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 3, 5, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(11), key(11), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 3, 5, 4
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(12), key(12), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(12), key(12), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 3, 5, 4
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(13), key(13), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(13), key(13), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 3, 5, 4
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(14), key(14), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(14), key(14), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(14), key(14), 4, 3, 5, 4
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(15), key(15), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(15), key(15), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(15), key(15), 4, 3, 5, 4
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(16), key(16), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(16), key(16), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(16), key(16), 4, 3, 5, 4
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(17), key(17), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(17), key(17), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(17), key(17), 4, 3, 5, 4
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_METRO_8X9
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(10), key(10), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(10), key(10), 5, 4, 6, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(11), key(11), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(11), key(11), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(11), key(11), 5, 4, 6, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(12), key(12), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(12), key(12), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(12), key(12), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(12), key(12), 5, 4, 6, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(13), key(13), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(13), key(13), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(13), key(13), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(13), key(13), 5, 4, 6, 5
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(14), key(14), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(14), key(14), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(14), key(14), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(14), key(14), 5, 4, 6, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(15), key(15), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(15), key(15), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(15), key(15), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(15), key(15), 5, 4, 6, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(16), key(16), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(16), key(16), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(16), key(16), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(16), key(16), 5, 4, 6, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 1, 0, 2, 9
    SHADE 0xFFFF, 0, key(17), key(17), 2, 1, 3, 8
    SHADE 0xFFFF, 0, key(17), key(17), 3, 2, 4, 7
    SHADE 0xFFFF, 0, key(17), key(17), 4, 3, 5, 6
    SHADE 0xFFFF, 0, key(17), key(17), 5, 4, 6, 5
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_METRO_10X11
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(10), key(10), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(10), key(10), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(10), key(10), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(10), key(10), 7, 5, 8, 6
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(11), key(11), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(11), key(11), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(11), key(11), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(11), key(11), 7, 5, 8, 6
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(12), key(12), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(12), key(12), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(12), key(12), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(12), key(12), 7, 5, 8, 6
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(13), key(13), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(13), key(13), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(13), key(13), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(13), key(13), 7, 5, 8, 6
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(14), key(14), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(14), key(14), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(14), key(14), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(14), key(14), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(14), key(14), 7, 5, 8, 6
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(15), key(15), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(15), key(15), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(15), key(15), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(15), key(15), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(15), key(15), 7, 5, 8, 6
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(16), key(16), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(16), key(16), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(16), key(16), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(16), key(16), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(16), key(16), 7, 5, 8, 6
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 2, 0, 3, 11
    SHADE 0xFFFF, 0, key(17), key(17), 3, 1, 4, 10
    SHADE 0xFFFF, 0, key(17), key(17), 4, 2, 5, 9
    SHADE 0xFFFF, 0, key(17), key(17), 5, 3, 6, 8
    SHADE 0xFFFF, 0, key(17), key(17), 6, 4, 7, 7
    SHADE 0xFFFF, 0, key(17), key(17), 7, 5, 8, 6
    TOSTRIP 7, 0xFFFF
    END

# The arrows at the smallest size, for a size without its own drawing.
SUB DRAW_COMBOBOX_ARROW_DOWN_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 4, 4, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 4, 4, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(12), key(12), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 4, 4, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(13), key(13), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 4, 4, 5
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(14), key(14), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(14), key(14), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(14), key(14), 3, 4, 4, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(15), key(15), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(15), key(15), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(15), key(15), 3, 4, 4, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(16), key(16), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(16), key(16), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(16), key(16), 3, 4, 4, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 1, 7, 2
    SHADE 0xFFFF, 0, key(17), key(17), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(17), key(17), 2, 3, 5, 4
    SHADE 0xFFFF, 0, key(17), key(17), 3, 4, 4, 5
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_COMBOBOX_ARROW_RIGHT_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(10), key(10), 4, 3, 5, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(11), key(11), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(11), key(11), 4, 3, 5, 4
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(12), key(12), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(12), key(12), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(12), key(12), 4, 3, 5, 4
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(13), key(13), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(13), key(13), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(13), key(13), 4, 3, 5, 4
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(14), key(14), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(14), key(14), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(14), key(14), 4, 3, 5, 4
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(15), key(15), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(15), key(15), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(15), key(15), 4, 3, 5, 4
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(16), key(16), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(16), key(16), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(16), key(16), 4, 3, 5, 4
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 1, 0, 2, 7
    SHADE 0xFFFF, 0, key(17), key(17), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(17), key(17), 3, 2, 4, 5
    SHADE 0xFFFF, 0, key(17), key(17), 4, 3, 5, 4
    TOSTRIP 7, 0xFFFF
    END
