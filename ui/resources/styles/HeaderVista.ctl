# Header controls of the VISTA scheme and the sort marks of the METRO and VISTA schemes. The
# background has twelve states of a 6 x 24 frame with 2-pixel margins (normal, hot, pressed,
# disabled, for a plain, a sorted and a chosen column); a sort mark has two states of 7 x 5, up
# and down; the black-and-white splitter reuses the light one's drawing.

STYLE HEADER_BACKGROUND_VISTA_BLUE 12, 6, 24, 2, 2, 2, 2
    CALL SET_COLORS_HEADER_BACKGROUND_VISTA_BLUE
    CALL DRAW_HEADER_BACKGROUND_VISTA
    END

STYLE HEADER_BACKGROUND_VISTA_BW 12, 6, 24, 2, 2, 2, 2
    CALL SET_COLORS_HEADER_BACKGROUND_VISTA_BW
    CALL DRAW_HEADER_BACKGROUND_VISTA
    END

SUB SET_COLORS_HEADER_BACKGROUND_VISTA_BLUE
    SETCOLOR 0, key(10), 172, 172, 172, 255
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
    SETCOLOR 0, key(14), 172, 172, 172, 255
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
    SETCOLOR 0, key(18), 172, 172, 172, 255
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
    END

SUB SET_COLORS_HEADER_BACKGROUND_VISTA_BW
    SETCOLOR 0, key(10), 83, 83, 83, 255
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
    SETCOLOR 0, key(14), 83, 83, 83, 255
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
    SETCOLOR 0, key(18), 83, 83, 83, 255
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
    END

SUB DRAW_HEADER_BACKGROUND_VISTA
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

STYLE HEADER_SORT_METRO_BLUE 2, 7, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_BLUE
    CALL DRAW_HEADER_SORT_7X5
    END

STYLE HEADER_SORT_METRO_BW 2, 7, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_BW
    CALL DRAW_HEADER_SORT_7X5
    END

STYLE HEADER_SORT_VISTA_BLUE 2, 7, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_BLUE
    CALL DRAW_HEADER_SORT_7X5
    END

STYLE HEADER_SORT_VISTA_BW 2, 7, 5, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SORT_BW
    CALL DRAW_HEADER_SORT_7X5
    END

SUB SET_COLORS_HEADER_SORT_BLUE
    SETCOLOR 0, key(10), 86, 157, 229, 255
    SETCOLOR 0, key(11), 86, 157, 229, 255
    END

SUB SET_COLORS_HEADER_SORT_BW
    SETCOLOR 0, key(10), 160, 160, 160, 255
    SETCOLOR 0, key(11), 160, 160, 160, 255
    END

SUB DRAW_HEADER_SORT_7X5
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 3, 7, 4
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 5, 2
    SHADE 0xFFFF, 0, key(10), key(10), 3, 0, 4, 1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 7, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 4
    TOSTRIP 1, 0xFFFF
    END

STYLE HEADER_SPLIT_VISTA_BW 2, 9, 9, 0, 0, 0, 0
    CALL SET_COLORS_HEADER_SPLIT_VISTA_BW
    CALL DRAW_HEADER_SPLIT_VISTA
    END

SUB SET_COLORS_HEADER_SPLIT_VISTA_BW
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 48, 48, 48, 255
    SETCOLOR 0, key(12), 128, 128, 128, 255
    SETCOLOR 0, key(13), 64, 64, 64, 255
    END
