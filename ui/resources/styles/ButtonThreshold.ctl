# Push buttons of the THRESHOLD scheme: six states of a 7 x 7 frame with 3-pixel margins, a
# one-pixel rim with cut corners around a face shaded from its top colour to its bottom colour.
# Frames: 0 normal, 1 hot, 2 pressed, 3 disabled, 4 focused or default, 5 focused and hot.
# Keys 10-15 are the rims of the six frames, 20-25 the faces at the top, 30-35 at the bottom.
# Palette f holds the rim of frame f at entry 255: a split button draws its separator in it.

STYLE BUTTON_THRESHOLD_BLUE 6, 7, 7, 3, 3, 3, 3
    CALL SET_COLORS_BUTTON_THRESHOLD_BLUE
    CALL DRAW_BUTTON_THRESHOLD
    END

STYLE BUTTON_THRESHOLD_BW 6, 7, 7, 3, 3, 3, 3
    CALL SET_COLORS_BUTTON_THRESHOLD_BW
    CALL DRAW_BUTTON_THRESHOLD
    END

STYLE BUTTON_THRESHOLD_ORANGE 6, 7, 7, 3, 3, 3, 3
    CALL SET_COLORS_BUTTON_THRESHOLD_ORANGE
    CALL DRAW_BUTTON_THRESHOLD
    END

SUB SET_COLORS_BUTTON_THRESHOLD_BLUE
    SETCOLOR 0, key(10), 173, 173, 173, 255
    SETCOLOR 0, key(20), 240, 240, 240, 255
    SETCOLOR 0, key(30), 229, 229, 229, 255
    SETCOLOR 0, key(11), 0, 120, 215, 255
    SETCOLOR 0, key(21), 229, 241, 251, 255
    SETCOLOR 0, key(31), 219, 236, 250, 255
    SETCOLOR 0, key(12), 0, 84, 153, 255
    SETCOLOR 0, key(22), 204, 228, 247, 255
    SETCOLOR 0, key(32), 196, 224, 245, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(23), 244, 244, 244, 255
    SETCOLOR 0, key(33), 244, 244, 244, 255
    SETCOLOR 0, key(14), 0, 120, 215, 255
    SETCOLOR 0, key(24), 240, 240, 240, 255
    SETCOLOR 0, key(34), 229, 229, 229, 255
    SETCOLOR 0, key(15), 0, 120, 215, 255
    SETCOLOR 0, key(25), 229, 241, 251, 255
    SETCOLOR 0, key(35), 219, 236, 250, 255
    END

SUB SET_COLORS_BUTTON_THRESHOLD_BW
    SETCOLOR 0, key(10), 110, 110, 110, 255
    SETCOLOR 0, key(20), 72, 72, 72, 255
    SETCOLOR 0, key(30), 62, 62, 62, 255
    SETCOLOR 0, key(11), 160, 160, 160, 255
    SETCOLOR 0, key(21), 92, 92, 92, 255
    SETCOLOR 0, key(31), 82, 82, 82, 255
    SETCOLOR 0, key(12), 200, 200, 200, 255
    SETCOLOR 0, key(22), 52, 52, 52, 255
    SETCOLOR 0, key(32), 46, 46, 46, 255
    SETCOLOR 0, key(13), 80, 80, 80, 255
    SETCOLOR 0, key(23), 58, 58, 58, 255
    SETCOLOR 0, key(33), 58, 58, 58, 255
    SETCOLOR 0, key(14), 220, 220, 220, 255
    SETCOLOR 0, key(24), 72, 72, 72, 255
    SETCOLOR 0, key(34), 62, 62, 62, 255
    SETCOLOR 0, key(15), 220, 220, 220, 255
    SETCOLOR 0, key(25), 92, 92, 92, 255
    SETCOLOR 0, key(35), 82, 82, 82, 255
    END

SUB SET_COLORS_BUTTON_THRESHOLD_ORANGE
    SETCOLOR 0, key(10), 173, 173, 173, 255
    SETCOLOR 0, key(20), 240, 240, 240, 255
    SETCOLOR 0, key(30), 229, 229, 229, 255
    SETCOLOR 0, key(11), 230, 126, 34, 255
    SETCOLOR 0, key(21), 255, 240, 220, 255
    SETCOLOR 0, key(31), 255, 228, 196, 255
    SETCOLOR 0, key(12), 200, 100, 20, 255
    SETCOLOR 0, key(22), 255, 224, 180, 255
    SETCOLOR 0, key(32), 255, 208, 150, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(23), 244, 244, 244, 255
    SETCOLOR 0, key(33), 244, 244, 244, 255
    SETCOLOR 0, key(14), 230, 126, 34, 255
    SETCOLOR 0, key(24), 240, 240, 240, 255
    SETCOLOR 0, key(34), 229, 229, 229, 255
    SETCOLOR 0, key(15), 230, 126, 34, 255
    SETCOLOR 0, key(25), 255, 240, 220, 255
    SETCOLOR 0, key(35), 255, 228, 196, 255
    END

SUB DRAW_BUTTON_THRESHOLD
    CLEARSTOPS
    STOP 255, key(10)
    MAKEPALETTE 0, 0
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 1, key(20), key(30), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 0, 0xFFFF
    CLEARSTOPS
    STOP 255, key(11)
    MAKEPALETTE 1, 0
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 1, key(21), key(31), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 1, 0xFFFF
    CLEARSTOPS
    STOP 255, key(12)
    MAKEPALETTE 2, 0
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 1, key(22), key(32), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 2, 0xFFFF
    CLEARSTOPS
    STOP 255, key(13)
    MAKEPALETTE 3, 0
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 1, key(23), key(33), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 3, 0xFFFF
    CLEARSTOPS
    STOP 255, key(14)
    MAKEPALETTE 4, 0
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 1, key(24), key(34), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(14), key(14), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(14), key(14), 1, H-2, W-1, H-1
    SHADE 0xFFFF, 0, key(14), key(14), 1, 1, 2, H-1
    SHADE 0xFFFF, 0, key(14), key(14), W-2, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 4, 0xFFFF
    CLEARSTOPS
    STOP 255, key(15)
    MAKEPALETTE 5, 0
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 1, key(25), key(35), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(15), key(15), 1, H-2, W-1, H-1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 2, H-1
    SHADE 0xFFFF, 0, key(15), key(15), W-2, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    TOSTRIP 5, 0xFFFF
    END
