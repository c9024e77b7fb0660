# Check boxes of the VISTA scheme: twenty states, four each (normal, hot, pressed, disabled) for
# unchecked, checked, indeterminate, excluded (a cross) and implied (a grey check).

STYLE CHECK_BOX_VISTA_BLUE_13X13 20, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BLUE
    CALL DRAW_CHECK_BOX_VISTA_13X13
    END

STYLE CHECK_BOX_VISTA_BLUE_19X19 20, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BLUE
    CALL DRAW_CHECK_BOX_VISTA_19X19
    END

STYLE CHECK_BOX_VISTA_BLUE_25X25 20, 25, 25, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BLUE
    CALL DRAW_CHECK_BOX_VISTA_25X25
    END

STYLE CHECK_BOX_VISTA_BW_13X13 20, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BW
    CALL DRAW_CHECK_BOX_VISTA_13X13
    END

STYLE CHECK_BOX_VISTA_BW_19X19 20, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BW
    CALL DRAW_CHECK_BOX_VISTA_19X19
    END

STYLE CHECK_BOX_VISTA_BW_25X25 20, 25, 25, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_BW
    CALL DRAW_CHECK_BOX_VISTA_25X25
    END

STYLE CHECK_BOX_VISTA_ORANGE_13X13 20, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_ORANGE
    CALL DRAW_CHECK_BOX_VISTA_13X13
    END

STYLE CHECK_BOX_VISTA_ORANGE_19X19 20, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_ORANGE
    CALL DRAW_CHECK_BOX_VISTA_19X19
    END

STYLE CHECK_BOX_VISTA_ORANGE_25X25 20, 25, 25, 0, 0, 0, 0
    CALL SET_COLORS_CHECK_BOX_VISTA_ORANGE
    CALL DRAW_CHECK_BOX_VISTA_25X25
    END

SUB SET_COLORS_CHECK_BOX_VISTA_BLUE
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
    SETCOLOR 0, key(22), 81, 132, 183, 255
    SETCOLOR 0, key(52), 242, 242, 242, 255
    SETCOLOR 0, key(82), 222, 222, 222, 255
    SETCOLOR 0, key(23), 45, 137, 229, 255
    SETCOLOR 0, key(53), 224, 239, 255, 255
    SETCOLOR 0, key(83), 183, 219, 255, 255
    SETCOLOR 0, key(24), 35, 107, 178, 255
    SETCOLOR 0, key(54), 173, 214, 255, 255
    SETCOLOR 0, key(84), 132, 193, 255, 255
    SETCOLOR 0, key(25), 191, 191, 191, 255
    SETCOLOR 0, key(55), 244, 244, 244, 255
    SETCOLOR 0, key(85), 236, 236, 236, 255
    SETCOLOR 0, key(26), 81, 132, 183, 255
    SETCOLOR 0, key(56), 242, 242, 242, 255
    SETCOLOR 0, key(86), 222, 222, 222, 255
    SETCOLOR 0, key(27), 45, 137, 229, 255
    SETCOLOR 0, key(57), 224, 239, 255, 255
    SETCOLOR 0, key(87), 183, 219, 255, 255
    SETCOLOR 0, key(28), 35, 107, 178, 255
    SETCOLOR 0, key(58), 173, 214, 255, 255
    SETCOLOR 0, key(88), 132, 193, 255, 255
    SETCOLOR 0, key(29), 191, 191, 191, 255
    SETCOLOR 0, key(59), 244, 244, 244, 255
    SETCOLOR 0, key(89), 236, 236, 236, 255
    SETCOLOR 0, key(100), 30, 91, 153, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_CHECK_BOX_VISTA_BW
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
    SETCOLOR 0, key(22), 112, 112, 112, 255
    SETCOLOR 0, key(52), 242, 242, 242, 255
    SETCOLOR 0, key(82), 222, 222, 222, 255
    SETCOLOR 0, key(23), 115, 115, 115, 255
    SETCOLOR 0, key(53), 235, 235, 235, 255
    SETCOLOR 0, key(83), 210, 210, 210, 255
    SETCOLOR 0, key(24), 89, 89, 89, 255
    SETCOLOR 0, key(54), 204, 204, 204, 255
    SETCOLOR 0, key(84), 178, 178, 178, 255
    SETCOLOR 0, key(25), 191, 191, 191, 255
    SETCOLOR 0, key(55), 244, 244, 244, 255
    SETCOLOR 0, key(85), 236, 236, 236, 255
    SETCOLOR 0, key(26), 112, 112, 112, 255
    SETCOLOR 0, key(56), 242, 242, 242, 255
    SETCOLOR 0, key(86), 222, 222, 222, 255
    SETCOLOR 0, key(27), 115, 115, 115, 255
    SETCOLOR 0, key(57), 235, 235, 235, 255
    SETCOLOR 0, key(87), 210, 210, 210, 255
    SETCOLOR 0, key(28), 89, 89, 89, 255
    SETCOLOR 0, key(58), 204, 204, 204, 255
    SETCOLOR 0, key(88), 178, 178, 178, 255
    SETCOLOR 0, key(29), 191, 191, 191, 255
    SETCOLOR 0, key(59), 244, 244, 244, 255
    SETCOLOR 0, key(89), 236, 236, 236, 255
    SETCOLOR 0, key(100), 32, 32, 32, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_CHECK_BOX_VISTA_ORANGE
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
    SETCOLOR 0, key(22), 183, 126, 56, 255
    SETCOLOR 0, key(52), 242, 242, 242, 255
    SETCOLOR 0, key(82), 222, 222, 222, 255
    SETCOLOR 0, key(23), 229, 126, 0, 255
    SETCOLOR 0, key(53), 255, 237, 216, 255
    SETCOLOR 0, key(83), 255, 214, 165, 255
    SETCOLOR 0, key(24), 178, 98, 0, 255
    SETCOLOR 0, key(54), 255, 209, 153, 255
    SETCOLOR 0, key(84), 255, 186, 102, 255
    SETCOLOR 0, key(25), 191, 191, 191, 255
    SETCOLOR 0, key(55), 244, 244, 244, 255
    SETCOLOR 0, key(85), 236, 236, 236, 255
    SETCOLOR 0, key(26), 183, 126, 56, 255
    SETCOLOR 0, key(56), 242, 242, 242, 255
    SETCOLOR 0, key(86), 222, 222, 222, 255
    SETCOLOR 0, key(27), 229, 126, 0, 255
    SETCOLOR 0, key(57), 255, 237, 216, 255
    SETCOLOR 0, key(87), 255, 214, 165, 255
    SETCOLOR 0, key(28), 178, 98, 0, 255
    SETCOLOR 0, key(58), 255, 209, 153, 255
    SETCOLOR 0, key(88), 255, 186, 102, 255
    SETCOLOR 0, key(29), 191, 191, 191, 255
    SETCOLOR 0, key(59), 244, 244, 244, 255
    SETCOLOR 0, key(89), 236, 236, 236, 255
    SETCOLOR 0, key(100), 153, 84, 0, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB DRAW_CHECK_BOX_VISTA_13X13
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
    SHADE 202, 0, white(0), white(0), 0, 0, W, H
    SHADE 202, 0, key(100), key(100), 3, 3, 4, 4
    SHADE 202, 0, key(100), key(100), 9, 3, 10, 4
    SHADE 202, 0, key(100), key(100), 4, 4, 5, 5
    SHADE 202, 0, key(100), key(100), 8, 4, 9, 5
    SHADE 202, 0, key(100), key(100), 5, 5, 6, 6
    SHADE 202, 0, key(100), key(100), 7, 5, 8, 6
    SHADE 202, 0, key(100), key(100), 6, 6, 7, 7
    SHADE 202, 0, key(100), key(100), 6, 6, 7, 7
    SHADE 202, 0, key(100), key(100), 7, 7, 8, 8
    SHADE 202, 0, key(100), key(100), 5, 7, 6, 8
    SHADE 202, 0, key(100), key(100), 8, 8, 9, 9
    SHADE 202, 0, key(100), key(100), 4, 8, 5, 9
    SHADE 202, 0, key(100), key(100), 9, 9, 10, 10
    SHADE 202, 0, key(100), key(100), 3, 9, 4, 10
    SHADE 212, 0, white(0), white(0), 0, 0, W, H
    SHADE 212, 0, key(101), key(101), 3, 3, 4, 4
    SHADE 212, 0, key(101), key(101), 9, 3, 10, 4
    SHADE 212, 0, key(101), key(101), 4, 4, 5, 5
    SHADE 212, 0, key(101), key(101), 8, 4, 9, 5
    SHADE 212, 0, key(101), key(101), 5, 5, 6, 6
    SHADE 212, 0, key(101), key(101), 7, 5, 8, 6
    SHADE 212, 0, key(101), key(101), 6, 6, 7, 7
    SHADE 212, 0, key(101), key(101), 6, 6, 7, 7
    SHADE 212, 0, key(101), key(101), 7, 7, 8, 8
    SHADE 212, 0, key(101), key(101), 5, 7, 6, 8
    SHADE 212, 0, key(101), key(101), 8, 8, 9, 9
    SHADE 212, 0, key(101), key(101), 4, 8, 5, 9
    SHADE 212, 0, key(101), key(101), 9, 9, 10, 10
    SHADE 212, 0, key(101), key(101), 3, 9, 4, 10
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
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    SHADE 0xFFFF, 1, key(52), key(82), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 12, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    SHADE 0xFFFF, 1, key(53), key(83), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 13, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    SHADE 0xFFFF, 1, key(54), key(84), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 14, 0xFFFF
    SHADE 0xFFFF, 0, key(25), key(25), 0, 0, W, H
    SHADE 0xFFFF, 1, key(55), key(85), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 212, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 15, 0xFFFF
    SHADE 0xFFFF, 0, key(26), key(26), 0, 0, W, H
    SHADE 0xFFFF, 1, key(56), key(86), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 16, 0xFFFF
    SHADE 0xFFFF, 0, key(27), key(27), 0, 0, W, H
    SHADE 0xFFFF, 1, key(57), key(87), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 17, 0xFFFF
    SHADE 0xFFFF, 0, key(28), key(28), 0, 0, W, H
    SHADE 0xFFFF, 1, key(58), key(88), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 18, 0xFFFF
    SHADE 0xFFFF, 0, key(29), key(29), 0, 0, W, H
    SHADE 0xFFFF, 1, key(59), key(89), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 19, 0xFFFF
    END

SUB DRAW_CHECK_BOX_VISTA_19X19
    NEWBITMAPS 200, 0xFFFF, 0xFFFF, 3, 0, 0
    NEWBITMAPS 210, 0xFFFF, 0xFFFF, 3, 0, 0
    SHADE 200, 0, white(0), white(0), 0, 0, W, H
    SHADE 200, 0, key(100), key(100), 4, 9, 6, 11
    SHADE 200, 0, key(100), key(100), 4, 10, 6, 12
    SHADE 200, 0, key(100), key(100), 5, 10, 7, 12
    SHADE 200, 0, key(100), key(100), 5, 11, 7, 13
    SHADE 200, 0, key(100), key(100), 6, 11, 8, 13
    SHADE 200, 0, key(100), key(100), 6, 12, 8, 14
    SHADE 200, 0, key(100), key(100), 7, 12, 9, 14
    SHADE 200, 0, key(100), key(100), 7, 13, 9, 15
    SHADE 200, 0, key(100), key(100), 8, 12, 10, 14
    SHADE 200, 0, key(100), key(100), 8, 13, 10, 15
    SHADE 200, 0, key(100), key(100), 9, 11, 11, 13
    SHADE 200, 0, key(100), key(100), 9, 12, 11, 14
    SHADE 200, 0, key(100), key(100), 10, 10, 12, 12
    SHADE 200, 0, key(100), key(100), 10, 11, 12, 13
    SHADE 200, 0, key(100), key(100), 11, 8, 13, 10
    SHADE 200, 0, key(100), key(100), 11, 9, 13, 11
    SHADE 200, 0, key(100), key(100), 11, 10, 13, 12
    SHADE 200, 0, key(100), key(100), 12, 7, 14, 9
    SHADE 200, 0, key(100), key(100), 12, 8, 14, 10
    SHADE 200, 0, key(100), key(100), 13, 6, 15, 8
    SHADE 200, 0, key(100), key(100), 13, 7, 15, 9
    SHADE 200, 0, key(100), key(100), 14, 5, 16, 7
    SHADE 200, 0, key(100), key(100), 14, 6, 16, 8
    SHADE 200, 0, key(100), key(100), 15, 4, 17, 6
    SHADE 200, 0, key(100), key(100), 15, 5, 17, 7
    SHADE 210, 0, white(0), white(0), 0, 0, W, H
    SHADE 210, 0, key(101), key(101), 4, 9, 6, 11
    SHADE 210, 0, key(101), key(101), 4, 10, 6, 12
    SHADE 210, 0, key(101), key(101), 5, 10, 7, 12
    SHADE 210, 0, key(101), key(101), 5, 11, 7, 13
    SHADE 210, 0, key(101), key(101), 6, 11, 8, 13
    SHADE 210, 0, key(101), key(101), 6, 12, 8, 14
    SHADE 210, 0, key(101), key(101), 7, 12, 9, 14
    SHADE 210, 0, key(101), key(101), 7, 13, 9, 15
    SHADE 210, 0, key(101), key(101), 8, 12, 10, 14
    SHADE 210, 0, key(101), key(101), 8, 13, 10, 15
    SHADE 210, 0, key(101), key(101), 9, 11, 11, 13
    SHADE 210, 0, key(101), key(101), 9, 12, 11, 14
    SHADE 210, 0, key(101), key(101), 10, 10, 12, 12
    SHADE 210, 0, key(101), key(101), 10, 11, 12, 13
    SHADE 210, 0, key(101), key(101), 11, 8, 13, 10
    SHADE 210, 0, key(101), key(101), 11, 9, 13, 11
    SHADE 210, 0, key(101), key(101), 11, 10, 13, 12
    SHADE 210, 0, key(101), key(101), 12, 7, 14, 9
    SHADE 210, 0, key(101), key(101), 12, 8, 14, 10
    SHADE 210, 0, key(101), key(101), 13, 6, 15, 8
    SHADE 210, 0, key(101), key(101), 13, 7, 15, 9
    SHADE 210, 0, key(101), key(101), 14, 5, 16, 7
    SHADE 210, 0, key(101), key(101), 14, 6, 16, 8
    SHADE 210, 0, key(101), key(101), 15, 4, 17, 6
    SHADE 210, 0, key(101), key(101), 15, 5, 17, 7
    SHADE 202, 0, white(0), white(0), 0, 0, W, H
    SHADE 202, 0, key(100), key(100), 4, 4, 5, 5
    SHADE 202, 0, key(100), key(100), 14, 4, 15, 5
    SHADE 202, 0, key(100), key(100), 5, 5, 6, 6
    SHADE 202, 0, key(100), key(100), 13, 5, 14, 6
    SHADE 202, 0, key(100), key(100), 6, 6, 7, 7
    SHADE 202, 0, key(100), key(100), 12, 6, 13, 7
    SHADE 202, 0, key(100), key(100), 7, 7, 8, 8
    SHADE 202, 0, key(100), key(100), 11, 7, 12, 8
    SHADE 202, 0, key(100), key(100), 8, 8, 9, 9
    SHADE 202, 0, key(100), key(100), 10, 8, 11, 9
    SHADE 202, 0, key(100), key(100), 9, 9, 10, 10
    SHADE 202, 0, key(100), key(100), 9, 9, 10, 10
    SHADE 202, 0, key(100), key(100), 10, 10, 11, 11
    SHADE 202, 0, key(100), key(100), 8, 10, 9, 11
    SHADE 202, 0, key(100), key(100), 11, 11, 12, 12
    SHADE 202, 0, key(100), key(100), 7, 11, 8, 12
    SHADE 202, 0, key(100), key(100), 12, 12, 13, 13
    SHADE 202, 0, key(100), key(100), 6, 12, 7, 13
    SHADE 202, 0, key(100), key(100), 13, 13, 14, 14
    SHADE 202, 0, key(100), key(100), 5, 13, 6, 14
    SHADE 202, 0, key(100), key(100), 14, 14, 15, 15
    SHADE 202, 0, key(100), key(100), 4, 14, 5, 15
    SHADE 212, 0, white(0), white(0), 0, 0, W, H
    SHADE 212, 0, key(101), key(101), 4, 4, 5, 5
    SHADE 212, 0, key(101), key(101), 14, 4, 15, 5
    SHADE 212, 0, key(101), key(101), 5, 5, 6, 6
    SHADE 212, 0, key(101), key(101), 13, 5, 14, 6
    SHADE 212, 0, key(101), key(101), 6, 6, 7, 7
    SHADE 212, 0, key(101), key(101), 12, 6, 13, 7
    SHADE 212, 0, key(101), key(101), 7, 7, 8, 8
    SHADE 212, 0, key(101), key(101), 11, 7, 12, 8
    SHADE 212, 0, key(101), key(101), 8, 8, 9, 9
    SHADE 212, 0, key(101), key(101), 10, 8, 11, 9
    SHADE 212, 0, key(101), key(101), 9, 9, 10, 10
    SHADE 212, 0, key(101), key(101), 9, 9, 10, 10
    SHADE 212, 0, key(101), key(101), 10, 10, 11, 11
    SHADE 212, 0, key(101), key(101), 8, 10, 9, 11
    SHADE 212, 0, key(101), key(101), 11, 11, 12, 12
    SHADE 212, 0, key(101), key(101), 7, 11, 8, 12
    SHADE 212, 0, key(101), key(101), 12, 12, 13, 13
    SHADE 212, 0, key(101), key(101), 6, 12, 7, 13
    SHADE 212, 0, key(101), key(101), 13, 13, 14, 14
    SHADE 212, 0, key(101), key(101), 5, 13, 6, 14
    SHADE 212, 0, key(101), key(101), 14, 14, 15, 15
    SHADE 212, 0, key(101), key(101), 4, 14, 5, 15
    SHADE 201, 0, white(0), white(0), 0, 0, W, H
    SHADE 201, 0, key(100), key(100), 4, 4, 15, 15
    SHADE 211, 0, white(0), white(0), 0, 0, W, H
    SHADE 211, 0, key(101), key(101), 4, 4, 15, 15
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
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    SHADE 0xFFFF, 1, key(52), key(82), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 12, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    SHADE 0xFFFF, 1, key(53), key(83), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 13, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    SHADE 0xFFFF, 1, key(54), key(84), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 14, 0xFFFF
    SHADE 0xFFFF, 0, key(25), key(25), 0, 0, W, H
    SHADE 0xFFFF, 1, key(55), key(85), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 212, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 15, 0xFFFF
    SHADE 0xFFFF, 0, key(26), key(26), 0, 0, W, H
    SHADE 0xFFFF, 1, key(56), key(86), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 16, 0xFFFF
    SHADE 0xFFFF, 0, key(27), key(27), 0, 0, W, H
    SHADE 0xFFFF, 1, key(57), key(87), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 17, 0xFFFF
    SHADE 0xFFFF, 0, key(28), key(28), 0, 0, W, H
    SHADE 0xFFFF, 1, key(58), key(88), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 18, 0xFFFF
    SHADE 0xFFFF, 0, key(29), key(29), 0, 0, W, H
    SHADE 0xFFFF, 1, key(59), key(89), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 19, 0xFFFF
    END

SUB DRAW_CHECK_BOX_VISTA_25X25
    NEWBITMAPS 200, 0xFFFF, 0xFFFF, 3, 0, 0
    NEWBITMAPS 210, 0xFFFF, 0xFFFF, 3, 0, 0
    SHADE 200, 0, white(0), white(0), 0, 0, W, H
    SHADE 200, 0, key(100), key(100), 5, 12, 7, 14
    SHADE 200, 0, key(100), key(100), 6, 13, 8, 15
    SHADE 200, 0, key(100), key(100), 6, 14, 8, 16
    SHADE 200, 0, key(100), key(100), 7, 14, 9, 16
    SHADE 200, 0, key(100), key(100), 7, 15, 9, 17
    SHADE 200, 0, key(100), key(100), 8, 15, 10, 17
    SHADE 200, 0, key(100), key(100), 8, 16, 10, 18
    SHADE 200, 0, key(100), key(100), 9, 16, 11, 18
    SHADE 200, 0, key(100), key(100), 9, 17, 11, 19
    SHADE 200, 0, key(100), key(100), 10, 17, 12, 19
    SHADE 200, 0, key(100), key(100), 10, 18, 12, 20
    SHADE 200, 0, key(100), key(100), 11, 16, 13, 18
    SHADE 200, 0, key(100), key(100), 11, 17, 13, 19
    SHADE 200, 0, key(100), key(100), 12, 15, 14, 17
    SHADE 200, 0, key(100), key(100), 12, 16, 14, 18
    SHADE 200, 0, key(100), key(100), 13, 13, 15, 15
    SHADE 200, 0, key(100), key(100), 13, 14, 15, 16
    SHADE 200, 0, key(100), key(100), 14, 12, 16, 14
    SHADE 200, 0, key(100), key(100), 14, 13, 16, 15
    SHADE 200, 0, key(100), key(100), 15, 11, 17, 13
    SHADE 200, 0, key(100), key(100), 15, 12, 17, 14
    SHADE 200, 0, key(100), key(100), 16, 10, 18, 12
    SHADE 200, 0, key(100), key(100), 16, 11, 18, 13
    SHADE 200, 0, key(100), key(100), 17, 9, 19, 11
    SHADE 200, 0, key(100), key(100), 18, 7, 20, 9
    SHADE 200, 0, key(100), key(100), 18, 8, 20, 10
    SHADE 200, 0, key(100), key(100), 19, 6, 21, 8
    SHADE 200, 0, key(100), key(100), 19, 7, 21, 9
    SHADE 200, 0, key(100), key(100), 20, 6, 22, 8
    SHADE 210, 0, white(0), white(0), 0, 0, W, H
    SHADE 210, 0, key(101), key(101), 5, 12, 7, 14
    SHADE 210, 0, key(101), key(101), 6, 13, 8, 15
    SHADE 210, 0, key(101), key(101), 6, 14, 8, 16
    SHADE 210, 0, key(101), key(101), 7, 14, 9, 16
    SHADE 210, 0, key(101), key(101), 7, 15, 9, 17
    SHADE 210, 0, key(101), key(101), 8, 15, 10, 17
    SHADE 210, 0, key(101), key(101), 8, 16, 10, 18
    SHADE 210, 0, key(101), key(101), 9, 16, 11, 18
    SHADE 210, 0, key(101), key(101), 9, 17, 11, 19
    SHADE 210, 0, key(101), key(101), 10, 17, 12, 19
    SHADE 210, 0, key(101), key(101), 10, 18, 12, 20
    SHADE 210, 0, key(101), key(101), 11, 16, 13, 18
    SHADE 210, 0, key(101), key(101), 11, 17, 13, 19
    SHADE 210, 0, key(101), key(101), 12, 15, 14, 17
    SHADE 210, 0, key(101), key(101), 12, 16, 14, 18
    SHADE 210, 0, key(101), key(101), 13, 13, 15, 15
    SHADE 210, 0, key(101), key(101), 13, 14, 15, 16
    SHADE 210, 0, key(101), key(101), 14, 12, 16, 14
    SHADE 210, 0, key(101), key(101), 14, 13, 16, 15
    SHADE 210, 0, key(101), key(101), 15, 11, 17, 13
    SHADE 210, 0, key(101), key(101), 15, 12, 17, 14
    SHADE 210, 0, key(101), key(101), 16, 10, 18, 12
    SHADE 210, 0, key(101), key(101), 16, 11, 18, 13
    SHADE 210, 0, key(101), key(101), 17, 9, 19, 11
    SHADE 210, 0, key(101), key(101), 18, 7, 20, 9
    SHADE 210, 0, key(101), key(101), 18, 8, 20, 10
    SHADE 210, 0, key(101), key(101), 19, 6, 21, 8
    SHADE 210, 0, key(101), key(101), 19, 7, 21, 9
    SHADE 210, 0, key(101), key(101), 20, 6, 22, 8
    SHADE 202, 0, white(0), white(0), 0, 0, W, H
    SHADE 202, 0, key(100), key(100), 6, 6, 7, 7
    SHADE 202, 0, key(100), key(100), 18, 6, 19, 7
    SHADE 202, 0, key(100), key(100), 7, 7, 8, 8
    SHADE 202, 0, key(100), key(100), 17, 7, 18, 8
    SHADE 202, 0, key(100), key(100), 8, 8, 9, 9
    SHADE 202, 0, key(100), key(100), 16, 8, 17, 9
    SHADE 202, 0, key(100), key(100), 9, 9, 10, 10
    SHADE 202, 0, key(100), key(100), 15, 9, 16, 10
    SHADE 202, 0, key(100), key(100), 10, 10, 11, 11
    SHADE 202, 0, key(100), key(100), 14, 10, 15, 11
    SHADE 202, 0, key(100), key(100), 11, 11, 12, 12
    SHADE 202, 0, key(100), key(100), 13, 11, 14, 12
    SHADE 202, 0, key(100), key(100), 12, 12, 13, 13
    SHADE 202, 0, key(100), key(100), 12, 12, 13, 13
    SHADE 202, 0, key(100), key(100), 13, 13, 14, 14
    SHADE 202, 0, key(100), key(100), 11, 13, 12, 14
    SHADE 202, 0, key(100), key(100), 14, 14, 15, 15
    SHADE 202, 0, key(100), key(100), 10, 14, 11, 15
    SHADE 202, 0, key(100), key(100), 15, 15, 16, 16
    SHADE 202, 0, key(100), key(100), 9, 15, 10, 16
    SHADE 202, 0, key(100), key(100), 16, 16, 17, 17
    SHADE 202, 0, key(100), key(100), 8, 16, 9, 17
    SHADE 202, 0, key(100), key(100), 17, 17, 18, 18
    SHADE 202, 0, key(100), key(100), 7, 17, 8, 18
    SHADE 202, 0, key(100), key(100), 18, 18, 19, 19
    SHADE 202, 0, key(100), key(100), 6, 18, 7, 19
    SHADE 212, 0, white(0), white(0), 0, 0, W, H
    SHADE 212, 0, key(101), key(101), 6, 6, 7, 7
    SHADE 212, 0, key(101), key(101), 18, 6, 19, 7
    SHADE 212, 0, key(101), key(101), 7, 7, 8, 8
    SHADE 212, 0, key(101), key(101), 17, 7, 18, 8
    SHADE 212, 0, key(101), key(101), 8, 8, 9, 9
    SHADE 212, 0, key(101), key(101), 16, 8, 17, 9
    SHADE 212, 0, key(101), key(101), 9, 9, 10, 10
    SHADE 212, 0, key(101), key(101), 15, 9, 16, 10
    SHADE 212, 0, key(101), key(101), 10, 10, 11, 11
    SHADE 212, 0, key(101), key(101), 14, 10, 15, 11
    SHADE 212, 0, key(101), key(101), 11, 11, 12, 12
    SHADE 212, 0, key(101), key(101), 13, 11, 14, 12
    SHADE 212, 0, key(101), key(101), 12, 12, 13, 13
    SHADE 212, 0, key(101), key(101), 12, 12, 13, 13
    SHADE 212, 0, key(101), key(101), 13, 13, 14, 14
    SHADE 212, 0, key(101), key(101), 11, 13, 12, 14
    SHADE 212, 0, key(101), key(101), 14, 14, 15, 15
    SHADE 212, 0, key(101), key(101), 10, 14, 11, 15
    SHADE 212, 0, key(101), key(101), 15, 15, 16, 16
    SHADE 212, 0, key(101), key(101), 9, 15, 10, 16
    SHADE 212, 0, key(101), key(101), 16, 16, 17, 17
    SHADE 212, 0, key(101), key(101), 8, 16, 9, 17
    SHADE 212, 0, key(101), key(101), 17, 17, 18, 18
    SHADE 212, 0, key(101), key(101), 7, 17, 8, 18
    SHADE 212, 0, key(101), key(101), 18, 18, 19, 19
    SHADE 212, 0, key(101), key(101), 6, 18, 7, 19
    SHADE 201, 0, white(0), white(0), 0, 0, W, H
    SHADE 201, 0, key(100), key(100), 6, 6, 19, 19
    SHADE 211, 0, white(0), white(0), 0, 0, W, H
    SHADE 211, 0, key(101), key(101), 6, 6, 19, 19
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
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    SHADE 0xFFFF, 1, key(52), key(82), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 12, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    SHADE 0xFFFF, 1, key(53), key(83), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 13, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    SHADE 0xFFFF, 1, key(54), key(84), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 202, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 14, 0xFFFF
    SHADE 0xFFFF, 0, key(25), key(25), 0, 0, W, H
    SHADE 0xFFFF, 1, key(55), key(85), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 212, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 15, 0xFFFF
    SHADE 0xFFFF, 0, key(26), key(26), 0, 0, W, H
    SHADE 0xFFFF, 1, key(56), key(86), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 16, 0xFFFF
    SHADE 0xFFFF, 0, key(27), key(27), 0, 0, W, H
    SHADE 0xFFFF, 1, key(57), key(87), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 17, 0xFFFF
    SHADE 0xFFFF, 0, key(28), key(28), 0, 0, W, H
    SHADE 0xFFFF, 1, key(58), key(88), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 18, 0xFFFF
    SHADE 0xFFFF, 0, key(29), key(29), 0, 0, W, H
    SHADE 0xFFFF, 1, key(59), key(89), 1, 1, W-1, H-1
    BLEND 0xFFFF, 0, 0, 210, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 19, 0xFFFF
    END

# The empty boxes of the twenty states, for a size without its own marks.
SUB DRAW_CHECK_BOX_VISTA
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
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, H
    SHADE 0xFFFF, 1, key(52), key(82), 1, 1, W-1, H-1
    TOSTRIP 12, 0xFFFF
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, H
    SHADE 0xFFFF, 1, key(53), key(83), 1, 1, W-1, H-1
    TOSTRIP 13, 0xFFFF
    SHADE 0xFFFF, 0, key(24), key(24), 0, 0, W, H
    SHADE 0xFFFF, 1, key(54), key(84), 1, 1, W-1, H-1
    TOSTRIP 14, 0xFFFF
    SHADE 0xFFFF, 0, key(25), key(25), 0, 0, W, H
    SHADE 0xFFFF, 1, key(55), key(85), 1, 1, W-1, H-1
    TOSTRIP 15, 0xFFFF
    SHADE 0xFFFF, 0, key(26), key(26), 0, 0, W, H
    SHADE 0xFFFF, 1, key(56), key(86), 1, 1, W-1, H-1
    TOSTRIP 16, 0xFFFF
    SHADE 0xFFFF, 0, key(27), key(27), 0, 0, W, H
    SHADE 0xFFFF, 1, key(57), key(87), 1, 1, W-1, H-1
    TOSTRIP 17, 0xFFFF
    SHADE 0xFFFF, 0, key(28), key(28), 0, 0, W, H
    SHADE 0xFFFF, 1, key(58), key(88), 1, 1, W-1, H-1
    TOSTRIP 18, 0xFFFF
    SHADE 0xFFFF, 0, key(29), key(29), 0, 0, W, H
    SHADE 0xFFFF, 1, key(59), key(89), 1, 1, W-1, H-1
    TOSTRIP 19, 0xFFFF
    END
