# Progress bars of the VISTA scheme: the trough (19 x 14, margins 9, 7, 9, 6), the bar's four
# states (normal, paused, error, indeterminate; 51 x 14, margins 25, 7, 25, 6) and the moving
# highlight (128 x 14, margins 4, 7, 4, 6), which fades out towards both ends.

STYLE PROGRESS_BACKGROUND_VISTA 1, 19, 14, 9, 7, 9, 6
    CALL SET_COLORS_PROGRESS_VISTA
    CALL DRAW_PROGRESS_BACKGROUND_VISTA
    END

STYLE PROGRESS_BAR_VISTA 4, 51, 14, 25, 7, 25, 6
    CALL SET_COLORS_PROGRESS_VISTA
    CALL DRAW_PROGRESS_BAR_VISTA
    END

STYLE PROGRESS_HIGHLIGHT_VISTA 1, 128, 14, 4, 7, 4, 6
    CALL DRAW_PROGRESS_HIGHLIGHT_VISTA
    END

SUB SET_COLORS_PROGRESS_VISTA
    SETCOLOR 0, key(9), 188, 188, 188, 255
    SETCOLOR 0, key(39), 230, 230, 230, 255
    SETCOLOR 0, key(69), 245, 245, 245, 255
    SETCOLOR 0, key(10), 60, 160, 60, 255
    SETCOLOR 0, key(40), 120, 220, 120, 255
    SETCOLOR 0, key(70), 6, 176, 37, 255
    SETCOLOR 0, key(11), 160, 160, 40, 255
    SETCOLOR 0, key(41), 240, 240, 120, 255
    SETCOLOR 0, key(71), 218, 203, 38, 255
    SETCOLOR 0, key(12), 160, 40, 40, 255
    SETCOLOR 0, key(42), 240, 120, 120, 255
    SETCOLOR 0, key(72), 218, 38, 38, 255
    SETCOLOR 0, key(13), 60, 160, 60, 255
    SETCOLOR 0, key(43), 160, 230, 160, 255
    SETCOLOR 0, key(73), 90, 200, 100, 255
    END

SUB DRAW_PROGRESS_BACKGROUND_VISTA
    SHADE 0xFFFF, 0, key(9), key(9), 0, 0, W, H
    SHADE 0xFFFF, 1, key(69), key(39), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    END

SUB DRAW_PROGRESS_BAR_VISTA
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 1, key(40), key(70), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 1, key(41), key(71), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 1, key(42), key(72), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 1, key(43), key(73), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_PROGRESS_HIGHLIGHT_VISTA
    SHADE 0xFFFF, 0, white(0), white(160), 0, 0, 64, H
    SHADE 0xFFFF, 0, white(160), white(0), 64, 0, W, H
    TOSTRIP 0, 0xFFFF
    END
