# Check boxes of the METRO scheme: twelve states of a square glyph, four each (normal, hot,
# pressed, disabled) for unchecked, checked and indeterminate. Keys 10-21 are the rims, 40-51 and
# 70-81 the face from top to bottom, 100 the mark and 101 the disabled mark.

STYLE CHECK_BOX_METRO_BLUE_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BLUE
    CALL DRAW_CHECK_BOX_METRO_13X13
    END

STYLE CHECK_BOX_METRO_BLUE_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BLUE
    CALL DRAW_CHECK_BOX_METRO_16X16
    END

STYLE CHECK_BOX_METRO_BLUE_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BLUE
    CALL DRAW_CHECK_BOX_METRO_20X20
    END

STYLE CHECK_BOX_METRO_BW_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BW
    CALL DRAW_CHECK_BOX_METRO_13X13
    END

STYLE CHECK_BOX_METRO_BW_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BW
    CALL DRAW_CHECK_BOX_METRO_16X16
    END

STYLE CHECK_BOX_METRO_BW_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_BW
    CALL DRAW_CHECK_BOX_METRO_20X20
    END

STYLE CHECK_BOX_METRO_ORANGE_13X13 12, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_ORANGE
    CALL DRAW_CHECK_BOX_METRO_13X13
    END

STYLE CHECK_BOX_METRO_ORANGE_16X16 12, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_ORANGE
    CALL DRAW_CHECK_BOX_METRO_16X16
    END

STYLE CHECK_BOX_METRO_ORANGE_20X20 12, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_METRO_ORANGE
    CALL DRAW_CHECK_BOX_METRO_20X20
    END

SUB SET_COLORS_CHECK_BOX_METRO_BLUE
    SETCOLOR 0, key(10), 81, 132, 183, 255
    SETCOLOR 0, key(40), 242, 242, 242, 255
    SETCOLOR 0, key(70), 222, 222, 222, 255
    SETCOLOR 0, key(11), 45, 137, 229, 255
    SETCOLOR 0, key(41), 224, 239, 255, 255
    SETCOLOR 0, key(71), 183, 219, 255, 255
    SETCOLOR 0, key(12), 35, 107, 178, 255
    SETCOLOR 0, key(42), 173, 214, 255, 255
    SETCOLOR 0, key(72), 132, 193, 255, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(43), 244, 244, 244, 255
    SETCOLOR 0, key(73), 236, 236, 236, 255
    SETCOLOR 0, key(14), 81, 132, 183, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 45, 137, 229, 255
    SETCOLOR 0, key(45), 224, 239, 255, 255
    SETCOLOR 0, key(75), 183, 219, 255, 255
    SETCOLOR 0, key(16), 35, 107, 178, 255
    SETCOLOR 0, key(46), 173, 214, 255, 255
    SETCOLOR 0, key(76), 132, 193, 255, 255
    SETCOLOR 0, key(17), 191, 191, 191, 255
    SETCOLOR 0, key(47), 244, 244, 244, 255
    SETCOLOR 0, key(77), 236, 236, 236, 255
    SETCOLOR 0, key(18), 81, 132, 183, 255
    SETCOLOR 0, key(48), 242, 242, 242, 255
    SETCOLOR 0, key(78), 222, 222, 222, 255
    SETCOLOR 0, key(19), 45, 137, 229, 255
    SETCOLOR 0, key(49), 224, 239, 255, 255
    SETCOLOR 0, key(79), 183, 219, 255, 255
    SETCOLOR 0, key(20), 35, 107, 178, 255
    SETCOLOR 0, key(50), 173, 214, 255, 255
    SETCOLOR 0, key(80), 132, 193, 255, 255
    SETCOLOR 0, key(21), 191, 191, 191, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(81), 236, 236, 236, 255
    SETCOLOR 0, key(100), 30, 91, 153, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_CHECK_BOX_METRO_BW
    SETCOLOR 0, key(10), 112, 112, 112, 255
    SETCOLOR 0, key(40), 242, 242, 242, 255
    SETCOLOR 0, key(70), 222, 222, 222, 255
    SETCOLOR 0, key(11), 115, 115, 115, 255
    SETCOLOR 0, key(41), 235, 235, 235, 255
    SETCOLOR 0, key(71), 210, 210, 210, 255
    SETCOLOR 0, key(12), 89, 89, 89, 255
    SETCOLOR 0, key(42), 204, 204, 204, 255
    SETCOLOR 0, key(72), 178, 178, 178, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(43), 244, 244, 244, 255
    SETCOLOR 0, key(73), 236, 236, 236, 255
    SETCOLOR 0, key(14), 112, 112, 112, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 115, 115, 115, 255
    SETCOLOR 0, key(45), 235, 235, 235, 255
    SETCOLOR 0, key(75), 210, 210, 210, 255
    SETCOLOR 0, key(16), 89, 89, 89, 255
    SETCOLOR 0, key(46), 204, 204, 204, 255
    SETCOLOR 0, key(76), 178, 178, 178, 255
    SETCOLOR 0, key(17), 191, 191, 191, 255
    SETCOLOR 0, key(47), 244, 244, 244, 255
    SETCOLOR 0, key(77), 236, 236, 236, 255
    SETCOLOR 0, key(18), 112, 112, 112, 255
    SETCOLOR 0, key(48), 242, 242, 242, 255
    SETCOLOR 0, key(78), 222, 222, 222, 255
    SETCOLOR 0, key(19), 115, 115, 115, 255
    SETCOLOR 0, key(49), 235, 235, 235, 255
    SETCOLOR 0, key(79), 210, 210, 210, 255
    SETCOLOR 0, key(20), 89, 89, 89, 255
    SETCOLOR 0, key(50), 204, 204, 204, 255
    SETCOLOR 0, key(80), 178, 178, 178, 255
    SETCOLOR 0, key(21), 191, 191, 191, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(81), 236, 236, 236, 255
    SETCOLOR 0, key(100), 32, 32, 32, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_CHECK_BOX_METRO_ORANGE
    SETCOLOR 0, key(10), 183, 126, 56, 255
    SETCOLOR 0, key(40), 242, 242, 242, 255
    SETCOLOR 0, key(70), 222, 222, 222, 255
    SETCOLOR 0, key(11), 229, 126, 0, 255
    SETCOLOR 0, key(41), 255, 237, 216, 255
    SETCOLOR 0, key(71), 255, 214, 165, 255
    SETCOLOR 0, key(12), 178, 98, 0, 255
    SETCOLOR 0, key(42), 255, 209, 153, 255
    SETCOLOR 0, key(72), 255, 186, 102, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(43), 244, 244, 244, 255
    SETCOLOR 0, key(73), 236, 236, 236, 255
    SETCOLOR 0, key(14), 183, 126, 56, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 229, 126, 0, 255
    SETCOLOR 0, key(45), 255, 237, 216, 255
    SETCOLOR 0, key(75), 255, 214, 165, 255
    SETCOLOR 0, key(16), 178, 98, 0, 255
    SETCOLOR 0, key(46), 255, 209, 153, 255
    SETCOLOR 0, key(76), 255, 186, 102, 255
    SETCOLOR 0, key(17), 191, 191, 191, 255
    SETCOLOR 0, key(47), 244, 244, 244, 255
    SETCOLOR 0, key(77), 236, 236, 236, 255
    SETCOLOR 0, key(18), 183, 126, 56, 255
    SETCOLOR 0, key(48), 242, 242, 242, 255
    SETCOLOR 0, key(78), 222, 222, 222, 255
    SETCOLOR 0, key(19), 229, 126, 0, 255
    SETCOLOR 0, key(49), 255, 237, 216, 255
    SETCOLOR 0, key(79), 255, 214, 165, 255
    SETCOLOR 0, key(20), 178, 98, 0, 255
    SETCOLOR 0, key(50), 255, 209, 153, 255
    SETCOLOR 0, key(80), 255, 186, 102, 255
    SETCOLOR 0, key(21), 191, 191, 191, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(81), 236, 236, 236, 255
    SETCOLOR 0, key(100), 153, 84, 0, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB DRAW_CHECK_BOX_METRO_13X13
    NEWBITMAPS 200, 0xFFFF, 0xFFFF, 3, 0, 0
    NEWBITMAPS 210, 0xFFFF, 0xFFFF, 3, 0, 0
    SHADE 200, 0, white(0), white(0), 0, 0, W, H
    SHADE 200, 0, key(100), key(100), 2, 6, 3, 7
    SHADE 200, 0, key(100), key(100), 3, 6, 4, 7
    SHADE 200, 0, key(100), key(100), 3, 7, 4, 8
    SHADE 200, 0, key(100), key(100), 4, 7, 5, 8
    SHADE 200, 0, key(100), key(100), 4, 8, 5, 9
    SHADE 200, 0, key(100), key(100), 5, 8, 6, 9
    SHADE 200, 0, key(100), key(100), 5, 9, 6, 10
    SHADE 200, 0, key(100), key(100), 6, 7, 7, 8
    SHADE 200, 0, key(100), key(100), 6, 8, 7, 9
    SHADE 200, 0, key(100), key(100), 7, 6, 8, 7
    SHADE 200, 0, key(100), key(100), 7, 7, 8, 8
    SHADE 200, 0, key(100), key(100), 8, 5, 9, 6
    SHADE 200, 0, key(100), key(100), 8, 6, 9, 7
    SHADE 200, 0, key(100), key(100), 9, 4, 10, 5
    SHADE 200, 0, key(100), key(100), 10, 3, 11, 4
    SHADE 210, 0, white(0), white(0), 0, 0, W, H
    SHADE 210, 0, key(101), key(101), 2, 6, 3, 7
    SHADE 210, 0, key(101), key(101), 3, 6, 4, 7
    SHADE 210, 0, key(101), key(101), 3, 7, 4, 8
    SHADE 210, 0, key(101), key(101), 4, 7, 5, 8
    SHADE 210, 0, key(101), key(101), 4, 8, 5, 9
    SHADE 210, 0, key(101), key(101), 5, 8, 6, 9
    SHADE 210, 0, key(101), key(101), 5, 9, 6, 10
    SHADE 210, 0, key(101), key(101), 6, 7, 7, 8
    SHADE 210, 0, key(101), key(101), 6, 8, 7, 9
    SHADE 210, 0, key(101), key(101), 7, 6, 8, 7
    SHADE 210, 0, key(101), key(101), 7, 7, 8, 8
    SHADE 210, 0, key(101), key(101), 8, 5, 9, 6
    SHADE 210, 0, key(101), key(101), 8, 6, 9, 7
    SHADE 210, 0, key(101), key(101), 9, 4, 10, 5
    SHADE 210, 0, key(101), key(101), 10, 3, 11, 4
    SHADE 201, 0, white(0), white(0), 0, 0, W, H
    SHADE 201, 0, key(100), key(100), 3, 3, 10, 10
    SHADE 211, 0, white(0), white(0), 0, 0, W, H
    SHADE 211, 0, key(101), key(101), 3, 3, 10, 10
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
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 1, key(44), key(74), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 1, key(45), key(75), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 1, key(46), key(76), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 1, key(47), key(77), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 1, key(48), key(78), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 1, key(49), key(79), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    SHADE 0xFFFF, 1, key(50), key(80), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 1, key(51), key(81), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 211, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 11, 0xFFFF
    END

SUB DRAW_CHECK_BOX_METRO_16X16
    NEWBITMAPS 200, 0xFFFF, 0xFFFF, 3, 0, 0
    NEWBITMAPS 210, 0xFFFF, 0xFFFF, 3, 0, 0
    SHADE 200, 0, white(0), white(0), 0, 0, W, H
    SHADE 200, 0, key(100), key(100), 3, 8, 5, 10
    SHADE 200, 0, key(100), key(100), 4, 8, 6, 10
    SHADE 200, 0, key(100), key(100), 4, 9, 6, 11
    SHADE 200, 0, key(100), key(100), 5, 9, 7, 11
    SHADE 200, 0, key(100), key(100), 5, 10, 7, 12
    SHADE 200, 0, key(100), key(100), 6, 10, 8, 12
    SHADE 200, 0, key(100), key(100), 6, 11, 8, 13
    SHADE 200, 0, key(100), key(100), 7, 10, 9, 12
    SHADE 200, 0, key(100), key(100), 7, 11, 9, 13
    SHADE 200, 0, key(100), key(100), 8, 8, 10, 10
    SHADE 200, 0, key(100), key(100), 8, 9, 10, 11
    SHADE 200, 0, key(100), key(100), 9, 7, 11, 9
    SHADE 200, 0, key(100), key(100), 9, 8, 11, 10
    SHADE 200, 0, key(100), key(100), 10, 6, 12, 8
    SHADE 200, 0, key(100), key(100), 10, 7, 12, 9
    SHADE 200, 0, key(100), key(100), 11, 5, 13, 7
    SHADE 200, 0, key(100), key(100), 11, 6, 13, 8
    SHADE 200, 0, key(100), key(100), 12, 4, 14, 6
    SHADE 200, 0, key(100), key(100), 12, 5, 14, 7
    SHADE 210, 0, white(0), white(0), 0, 0, W, H
    SHADE 210, 0, key(101), key(101), 3, 8, 5, 10
    SHADE 210, 0, key(101), key(101), 4, 8, 6, 10
    SHADE 210, 0, key(101), key(101), 4, 9, 6, 11
    SHADE 210, 0, key(101), key(101), 5, 9, 7, 11
    SHADE 210, 0, key(101), key(101), 5, 10, 7, 12
    SHADE 210, 0, key(101), key(101), 6, 10, 8, 12
    SHADE 210, 0, key(101), key(101), 6, 11, 8, 13
    SHADE 210, 0, key(101), key(101), 7, 10, 9, 12
    SHADE 210, 0, key(101), key(101), 7, 11, 9, 13
    SHADE 210, 0, key(101), key(101), 8, 8, 10, 10
    SHADE 210, 0, key(101), key(101), 8, 9, 10, 11
    SHADE 210, 0, key(101), key(101), 9, 7, 11, 9
    SHADE 210, 0, key(101), key(101), 9, 8, 11, 10
    SHADE 210, 0, key(101), key(101), 10, 6, 12, 8
    SHADE 210, 0, key(101), key(101), 10, 7, 12, 9
    SHADE 210, 0, key(101), key(101), 11, 5, 13, 7
    SHADE 210, 0, key(101), key(101), 11, 6, 13, 8
    SHADE 210, 0, key(101), key(101), 12, 4, 14, 6
    SHADE 210, 0, key(101), key(101), 12, 5, 14, 7
    SHADE 201, 0, white(0), white(0), 0, 0, W, H
    SHADE 201, 0, key(100), key(100), 4, 4, 12, 12
    SHADE 211, 0, white(0), white(0), 0, 0, W, H
    SHADE 211, 0, key(101), key(101), 4, 4, 12, 12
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
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 1, key(44), key(74), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 1, key(45), key(75), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 1, key(46), key(76), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 1, key(47), key(77), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 1, key(48), key(78), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 1, key(49), key(79), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    SHADE 0xFFFF, 1, key(50), key(80), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 1, key(51), key(81), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 211, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 11, 0xFFFF
    END

SUB DRAW_CHECK_BOX_METRO_20X20
    NEWBITMAPS 200, 0xFFFF, 0xFFFF, 3, 0, 0
    NEWBITMAPS 210, 0xFFFF, 0xFFFF, 3, 0, 0
    SHADE 200, 0, white(0), white(0), 0, 0, W, H
    SHADE 200, 0, key(100), key(100), 4, 10, 6, 12
    SHADE 200, 0, key(100), key(100), 5, 10, 7, 12
    SHADE 200, 0, key(100), key(100), 5, 11, 7, 13
    SHADE 200, 0, key(100), key(100), 6, 11, 8, 13
    SHADE 200, 0, key(100), key(100), 6, 12, 8, 14
    SHADE 200, 0, key(100), key(100), 7, 12, 9, 14
    SHADE 200, 0, key(100), key(100), 7, 13, 9, 15
    SHADE 200, 0, key(100), key(100), 8, 13, 10, 15
    SHADE 200, 0, key(100), key(100), 8, 14, 10, 16
    SHADE 200, 0, key(100), key(100), 9, 12, 11, 14
    SHADE 200, 0, key(100), key(100), 9, 13, 11, 15
    SHADE 200, 0, key(100), key(100), 10, 11, 12, 13
    SHADE 200, 0, key(100), key(100), 10, 12, 12, 14
    SHADE 200, 0, key(100), key(100), 11, 10, 13, 12
    SHADE 200, 0, key(100), key(100), 11, 11, 13, 13
    SHADE 200, 0, key(100), key(100), 12, 8, 14, 10
    SHADE 200, 0, key(100), key(100), 12, 9, 14, 11
    SHADE 200, 0, key(100), key(100), 12, 10, 14, 12
    SHADE 200, 0, key(100), key(100), 13, 7, 15, 9
    SHADE 200, 0, key(100), key(100), 13, 8, 15, 10
    SHADE 200, 0, key(100), key(100), 14, 6, 16, 8
    SHADE 200, 0, key(100), key(100), 14, 7, 16, 9
    SHADE 200, 0, key(100), key(100), 15, 5, 17, 7
    SHADE 200, 0, key(100), key(100), 15, 6, 17, 8
    SHADE 200, 0, key(100), key(100), 16, 5, 18, 7
    SHADE 210, 0, white(0), white(0), 0, 0, W, H
    SHADE 210, 0, key(101), key(101), 4, 10, 6, 12
    SHADE 210, 0, key(101), key(101), 5, 10, 7, 12
    SHADE 210, 0, key(101), key(101), 5, 11, 7, 13
    SHADE 210, 0, key(101), key(101), 6, 11, 8, 13
    SHADE 210, 0, key(101), key(101), 6, 12, 8, 14
    SHADE 210, 0, key(101), key(101), 7, 12, 9, 14
    SHADE 210, 0, key(101), key(101), 7, 13, 9, 15
    SHADE 210, 0, key(101), key(101), 8, 13, 10, 15
    SHADE 210, 0, key(101), key(101), 8, 14, 10, 16
    SHADE 210, 0, key(101), key(101), 9, 12, 11, 14
    SHADE 210, 0, key(101), key(101), 9, 13, 11, 15
    SHADE 210, 0, key(101), key(101), 10, 11, 12, 13
    SHADE 210, 0, key(101), key(101), 10, 12, 12, 14
    SHADE 210, 0, key(101), key(101), 11, 10, 13, 12
    SHADE 210, 0, key(101), key(101), 11, 11, 13, 13
    SHADE 210, 0, key(101), key(101), 12, 8, 14, 10
    SHADE 210, 0, key(101), key(101), 12, 9, 14, 11
    SHADE 210, 0, key(101), key(101), 12, 10, 14, 12
    SHADE 210, 0, key(101), key(101), 13, 7, 15, 9
    SHADE 210, 0, key(101), key(101), 13, 8, 15, 10
    SHADE 210, 0, key(101), key(101), 14, 6, 16, 8
    SHADE 210, 0, key(101), key(101), 14, 7, 16, 9
    SHADE 210, 0, key(101), key(101), 15, 5, 17, 7
    SHADE 210, 0, key(101), key(101), 15, 6, 17, 8
    SHADE 210, 0, key(101), key(101), 16, 5, 18, 7
    SHADE 201, 0, white(0), white(0), 0, 0, W, H
    SHADE 201, 0, key(100), key(100), 5, 5, 15, 15
    SHADE 211, 0, white(0), white(0), 0, 0, W, H
    SHADE 211, 0, key(101), key(101), 5, 5, 15, 15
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
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 1, key(44), key(74), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 1, key(45), key(75), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 1, key(46), key(76), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 200, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 1, key(47), key(77), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 1, key(48), key(78), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 1, key(49), key(79), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    SHADE 0xFFFF, 1, key(50), key(80), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 201, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 1, key(51), key(81), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 211, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 11, 0xFFFF
    END

# The empty boxes of the twelve states, for a size without its own marks.
SUB DRAW_CHECK_BOX_METRO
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
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 1, key(44), key(74), 1, 1, W-1, H-1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 1, key(45), key(75), 1, 1, W-1, H-1
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 1, key(46), key(76), 1, 1, W-1, H-1
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 1, key(47), key(77), 1, 1, W-1, H-1
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 1, key(48), key(78), 1, 1, W-1, H-1
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 1, key(49), key(79), 1, 1, W-1, H-1
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    SHADE 0xFFFF, 1, key(50), key(80), 1, 1, W-1, H-1
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 1, key(51), key(81), 1, 1, W-1, H-1
    TOSTRIP 11, 0xFFFF
    END

# The raised look of a box: a light line inside the top and left of the rim.
SUB DRAW_CHECK_BOX_BUMP
    SHADE 0xFFFF, 0, white(160), white(160), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, white(160), white(160), 1, 1, 2, H-1
    END

# The threshold scheme's boxes drawn with the metro marks, for sizes the threshold scheme does not
# draw itself.
SUB DRAW_CHECK_BOX_THRESHOLD
    CALL DRAW_CHECK_BOX_METRO
    END
