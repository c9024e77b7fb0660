# Check boxes of the THRESHOLD scheme in three sizes: twelve states, margins 0. Frames 0-3 are
# unchecked, 4-7 checked, 8-11 indeterminate, each normal, hot, pressed, disabled: a rim, a fill
# and the mark. Keys 10-13 are the rims of the four looks, 20-23 the fills, 30-33 the marks.

STYLE CHECK_BOX_THRESHOLD_BLUE_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BLUE
    CALL DRAW_CHECK_BOX_THRESHOLD_13X13
    END

STYLE CHECK_BOX_THRESHOLD_BLUE_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BLUE
    CALL DRAW_CHECK_BOX_THRESHOLD_16X16
    END

STYLE CHECK_BOX_THRESHOLD_BLUE_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BLUE
    CALL DRAW_CHECK_BOX_THRESHOLD_20X20
    END

STYLE CHECK_BOX_THRESHOLD_BW_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BW
    CALL DRAW_CHECK_BOX_THRESHOLD_13X13
    END

STYLE CHECK_BOX_THRESHOLD_BW_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BW
    CALL DRAW_CHECK_BOX_THRESHOLD_16X16
    END

STYLE CHECK_BOX_THRESHOLD_BW_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_BW
    CALL DRAW_CHECK_BOX_THRESHOLD_20X20
    END

STYLE CHECK_BOX_THRESHOLD_ORANGE_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_ORANGE
    CALL DRAW_CHECK_BOX_THRESHOLD_13X13
    END

STYLE CHECK_BOX_THRESHOLD_ORANGE_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_ORANGE
    CALL DRAW_CHECK_BOX_THRESHOLD_16X16
    END

STYLE CHECK_BOX_THRESHOLD_ORANGE_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_THRESHOLD_ORANGE
    CALL DRAW_CHECK_BOX_THRESHOLD_20X20
    END

SUB SET_COLORS_CHECK_BOX_THRESHOLD_BLUE
    SETCOLOR 0, key(10), 51, 51, 51, 255
    SETCOLOR 0, key(20), 255, 255, 255, 255
    SETCOLOR 0, key(30), 51, 51, 51, 255
    SETCOLOR 0, key(11), 0, 120, 215, 255
    SETCOLOR 0, key(21), 255, 255, 255, 255
    SETCOLOR 0, key(31), 0, 120, 215, 255
    SETCOLOR 0, key(12), 0, 84, 153, 255
    SETCOLOR 0, key(22), 204, 228, 247, 255
    SETCOLOR 0, key(32), 0, 84, 153, 255
    SETCOLOR 0, key(13), 188, 188, 188, 255
    SETCOLOR 0, key(23), 244, 244, 244, 255
    SETCOLOR 0, key(33), 188, 188, 188, 255
    END

SUB SET_COLORS_CHECK_BOX_THRESHOLD_BW
    SETCOLOR 0, key(10), 170, 170, 170, 255
    SETCOLOR 0, key(20), 40, 40, 40, 255
    SETCOLOR 0, key(30), 230, 230, 230, 255
    SETCOLOR 0, key(11), 220, 220, 220, 255
    SETCOLOR 0, key(21), 56, 56, 56, 255
    SETCOLOR 0, key(31), 255, 255, 255, 255
    SETCOLOR 0, key(12), 240, 240, 240, 255
    SETCOLOR 0, key(22), 72, 72, 72, 255
    SETCOLOR 0, key(32), 255, 255, 255, 255
    SETCOLOR 0, key(13), 90, 90, 90, 255
    SETCOLOR 0, key(23), 48, 48, 48, 255
    SETCOLOR 0, key(33), 110, 110, 110, 255
    END

SUB SET_COLORS_CHECK_BOX_THRESHOLD_ORANGE
    SETCOLOR 0, key(10), 51, 51, 51, 255
    SETCOLOR 0, key(20), 255, 255, 255, 255
    SETCOLOR 0, key(30), 51, 51, 51, 255
    SETCOLOR 0, key(11), 230, 126, 34, 255
    SETCOLOR 0, key(21), 255, 255, 255, 255
    SETCOLOR 0, key(31), 230, 126, 34, 255
    SETCOLOR 0, key(12), 200, 100, 20, 255
    SETCOLOR 0, key(22), 255, 224, 180, 255
    SETCOLOR 0, key(32), 200, 100, 20, 255
    SETCOLOR 0, key(13), 188, 188, 188, 255
    SETCOLOR 0, key(23), 244, 244, 244, 255
    SETCOLOR 0, key(33), 188, 188, 188, 255
    END

SUB DRAW_CHECK_BOX_THRESHOLD_13X13
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 3, 6, 4, 8
    SHADE 0xFFFF, 0, key(30), key(30), 4, 7, 5, 9
    SHADE 0xFFFF, 0, key(30), key(30), 5, 8, 6, 10
    SHADE 0xFFFF, 0, key(30), key(30), 6, 6, 7, 8
    SHADE 0xFFFF, 0, key(30), key(30), 7, 5, 8, 7
    SHADE 0xFFFF, 0, key(30), key(30), 8, 4, 9, 6
    SHADE 0xFFFF, 0, key(30), key(30), 9, 3, 10, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 3, 6, 4, 8
    SHADE 0xFFFF, 0, key(31), key(31), 4, 7, 5, 9
    SHADE 0xFFFF, 0, key(31), key(31), 5, 8, 6, 10
    SHADE 0xFFFF, 0, key(31), key(31), 6, 6, 7, 8
    SHADE 0xFFFF, 0, key(31), key(31), 7, 5, 8, 7
    SHADE 0xFFFF, 0, key(31), key(31), 8, 4, 9, 6
    SHADE 0xFFFF, 0, key(31), key(31), 9, 3, 10, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 3, 6, 4, 8
    SHADE 0xFFFF, 0, key(32), key(32), 4, 7, 5, 9
    SHADE 0xFFFF, 0, key(32), key(32), 5, 8, 6, 10
    SHADE 0xFFFF, 0, key(32), key(32), 6, 6, 7, 8
    SHADE 0xFFFF, 0, key(32), key(32), 7, 5, 8, 7
    SHADE 0xFFFF, 0, key(32), key(32), 8, 4, 9, 6
    SHADE 0xFFFF, 0, key(32), key(32), 9, 3, 10, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 3, 6, 4, 8
    SHADE 0xFFFF, 0, key(33), key(33), 4, 7, 5, 9
    SHADE 0xFFFF, 0, key(33), key(33), 5, 8, 6, 10
    SHADE 0xFFFF, 0, key(33), key(33), 6, 6, 7, 8
    SHADE 0xFFFF, 0, key(33), key(33), 7, 5, 8, 7
    SHADE 0xFFFF, 0, key(33), key(33), 8, 4, 9, 6
    SHADE 0xFFFF, 0, key(33), key(33), 9, 3, 10, 5
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 3, 3, W-3, H-3
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 3, 3, W-3, H-3
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 3, 3, W-3, H-3
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 3, 3, W-3, H-3
    TOSTRIP 11, 0xFFFF
    END

SUB DRAW_CHECK_BOX_THRESHOLD_16X16
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 3, 7, 4, 9
    SHADE 0xFFFF, 0, key(30), key(30), 4, 8, 5, 10
    SHADE 0xFFFF, 0, key(30), key(30), 5, 9, 6, 11
    SHADE 0xFFFF, 0, key(30), key(30), 6, 10, 7, 12
    SHADE 0xFFFF, 0, key(30), key(30), 7, 9, 8, 11
    SHADE 0xFFFF, 0, key(30), key(30), 8, 8, 9, 10
    SHADE 0xFFFF, 0, key(30), key(30), 9, 7, 10, 9
    SHADE 0xFFFF, 0, key(30), key(30), 10, 6, 11, 8
    SHADE 0xFFFF, 0, key(30), key(30), 11, 5, 12, 7
    SHADE 0xFFFF, 0, key(30), key(30), 12, 3, 13, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 3, 7, 4, 9
    SHADE 0xFFFF, 0, key(31), key(31), 4, 8, 5, 10
    SHADE 0xFFFF, 0, key(31), key(31), 5, 9, 6, 11
    SHADE 0xFFFF, 0, key(31), key(31), 6, 10, 7, 12
    SHADE 0xFFFF, 0, key(31), key(31), 7, 9, 8, 11
    SHADE 0xFFFF, 0, key(31), key(31), 8, 8, 9, 10
    SHADE 0xFFFF, 0, key(31), key(31), 9, 7, 10, 9
    SHADE 0xFFFF, 0, key(31), key(31), 10, 6, 11, 8
    SHADE 0xFFFF, 0, key(31), key(31), 11, 5, 12, 7
    SHADE 0xFFFF, 0, key(31), key(31), 12, 3, 13, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 3, 7, 4, 9
    SHADE 0xFFFF, 0, key(32), key(32), 4, 8, 5, 10
    SHADE 0xFFFF, 0, key(32), key(32), 5, 9, 6, 11
    SHADE 0xFFFF, 0, key(32), key(32), 6, 10, 7, 12
    SHADE 0xFFFF, 0, key(32), key(32), 7, 9, 8, 11
    SHADE 0xFFFF, 0, key(32), key(32), 8, 8, 9, 10
    SHADE 0xFFFF, 0, key(32), key(32), 9, 7, 10, 9
    SHADE 0xFFFF, 0, key(32), key(32), 10, 6, 11, 8
    SHADE 0xFFFF, 0, key(32), key(32), 11, 5, 12, 7
    SHADE 0xFFFF, 0, key(32), key(32), 12, 3, 13, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 3, 7, 4, 9
    SHADE 0xFFFF, 0, key(33), key(33), 4, 8, 5, 10
    SHADE 0xFFFF, 0, key(33), key(33), 5, 9, 6, 11
    SHADE 0xFFFF, 0, key(33), key(33), 6, 10, 7, 12
    SHADE 0xFFFF, 0, key(33), key(33), 7, 9, 8, 11
    SHADE 0xFFFF, 0, key(33), key(33), 8, 8, 9, 10
    SHADE 0xFFFF, 0, key(33), key(33), 9, 7, 10, 9
    SHADE 0xFFFF, 0, key(33), key(33), 10, 6, 11, 8
    SHADE 0xFFFF, 0, key(33), key(33), 11, 5, 12, 7
    SHADE 0xFFFF, 0, key(33), key(33), 12, 3, 13, 5
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 4, 4, W-4, H-4
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 4, 4, W-4, H-4
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 4, 4, W-4, H-4
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 4, 4, W-4, H-4
    TOSTRIP 11, 0xFFFF
    END

SUB DRAW_CHECK_BOX_THRESHOLD_20X20
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 4, 9, 5, 12
    SHADE 0xFFFF, 0, key(30), key(30), 5, 10, 6, 13
    SHADE 0xFFFF, 0, key(30), key(30), 6, 11, 7, 14
    SHADE 0xFFFF, 0, key(30), key(30), 7, 12, 8, 15
    SHADE 0xFFFF, 0, key(30), key(30), 8, 12, 9, 15
    SHADE 0xFFFF, 0, key(30), key(30), 9, 11, 10, 14
    SHADE 0xFFFF, 0, key(30), key(30), 10, 9, 11, 12
    SHADE 0xFFFF, 0, key(30), key(30), 11, 8, 12, 11
    SHADE 0xFFFF, 0, key(30), key(30), 12, 7, 13, 10
    SHADE 0xFFFF, 0, key(30), key(30), 13, 6, 14, 9
    SHADE 0xFFFF, 0, key(30), key(30), 14, 5, 15, 8
    SHADE 0xFFFF, 0, key(30), key(30), 15, 4, 16, 7
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 4, 9, 5, 12
    SHADE 0xFFFF, 0, key(31), key(31), 5, 10, 6, 13
    SHADE 0xFFFF, 0, key(31), key(31), 6, 11, 7, 14
    SHADE 0xFFFF, 0, key(31), key(31), 7, 12, 8, 15
    SHADE 0xFFFF, 0, key(31), key(31), 8, 12, 9, 15
    SHADE 0xFFFF, 0, key(31), key(31), 9, 11, 10, 14
    SHADE 0xFFFF, 0, key(31), key(31), 10, 9, 11, 12
    SHADE 0xFFFF, 0, key(31), key(31), 11, 8, 12, 11
    SHADE 0xFFFF, 0, key(31), key(31), 12, 7, 13, 10
    SHADE 0xFFFF, 0, key(31), key(31), 13, 6, 14, 9
    SHADE 0xFFFF, 0, key(31), key(31), 14, 5, 15, 8
    SHADE 0xFFFF, 0, key(31), key(31), 15, 4, 16, 7
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 4, 9, 5, 12
    SHADE 0xFFFF, 0, key(32), key(32), 5, 10, 6, 13
    SHADE 0xFFFF, 0, key(32), key(32), 6, 11, 7, 14
    SHADE 0xFFFF, 0, key(32), key(32), 7, 12, 8, 15
    SHADE 0xFFFF, 0, key(32), key(32), 8, 12, 9, 15
    SHADE 0xFFFF, 0, key(32), key(32), 9, 11, 10, 14
    SHADE 0xFFFF, 0, key(32), key(32), 10, 9, 11, 12
    SHADE 0xFFFF, 0, key(32), key(32), 11, 8, 12, 11
    SHADE 0xFFFF, 0, key(32), key(32), 12, 7, 13, 10
    SHADE 0xFFFF, 0, key(32), key(32), 13, 6, 14, 9
    SHADE 0xFFFF, 0, key(32), key(32), 14, 5, 15, 8
    SHADE 0xFFFF, 0, key(32), key(32), 15, 4, 16, 7
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 4, 9, 5, 12
    SHADE 0xFFFF, 0, key(33), key(33), 5, 10, 6, 13
    SHADE 0xFFFF, 0, key(33), key(33), 6, 11, 7, 14
    SHADE 0xFFFF, 0, key(33), key(33), 7, 12, 8, 15
    SHADE 0xFFFF, 0, key(33), key(33), 8, 12, 9, 15
    SHADE 0xFFFF, 0, key(33), key(33), 9, 11, 10, 14
    SHADE 0xFFFF, 0, key(33), key(33), 10, 9, 11, 12
    SHADE 0xFFFF, 0, key(33), key(33), 11, 8, 12, 11
    SHADE 0xFFFF, 0, key(33), key(33), 12, 7, 13, 10
    SHADE 0xFFFF, 0, key(33), key(33), 13, 6, 14, 9
    SHADE 0xFFFF, 0, key(33), key(33), 14, 5, 15, 8
    SHADE 0xFFFF, 0, key(33), key(33), 15, 4, 16, 7
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(30), key(30), 5, 5, W-5, H-5
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(31), key(31), 5, 5, W-5, H-5
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(32), key(32), 5, 5, W-5, H-5
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, key(33), key(33), 5, 5, W-5, H-5
    TOSTRIP 11, 0xFFFF
    END
