# The monitor pictures of the display settings: two states (normal, chosen) of a 124 x 99 frame
# with 5-pixel margins, a dark bezel round a screen that runs from blue to a darker blue. The
# disabled variant is all grey.

STYLE MONITOR_FRAME 2, 124, 99, 5, 5, 5, 5
    CALL SET_COLORS_MONITOR_FRAME
    CALL DRAW_MONITOR_FRAME
    END

STYLE MONITOR_FRAME_DISABLED 2, 124, 99, 5, 5, 5, 5
    CALL SET_COLORS_MONITOR_FRAME_DISABLED
    CALL DRAW_MONITOR_FRAME
    END

SUB SET_COLORS_MONITOR_FRAME
    SETCOLOR 0, key(10), 64, 64, 64, 255
    SETCOLOR 0, key(11), 51, 153, 255, 255
    SETCOLOR 0, key(40), 58, 110, 165, 255
    SETCOLOR 0, key(41), 70, 130, 200, 255
    SETCOLOR 0, key(70), 20, 50, 90, 255
    SETCOLOR 0, key(71), 30, 70, 130, 255
    END

SUB SET_COLORS_MONITOR_FRAME_DISABLED
    SETCOLOR 0, key(10), 150, 150, 150, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    SETCOLOR 0, key(40), 200, 200, 200, 255
    SETCOLOR 0, key(41), 210, 210, 210, 255
    SETCOLOR 0, key(70), 180, 180, 180, 255
    SETCOLOR 0, key(71), 190, 190, 190, 255
    END

SUB DRAW_MONITOR_FRAME
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 1, key(40), key(70), 5, 5, W-5, H-5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 1, key(41), key(71), 5, 5, W-5, H-5
    TOSTRIP 1, 0xFFFF
    END
