# Scroll bars of the VISTA scheme. Arrows: ten states, five (normal, hot, pressed, disabled,
# hot bar) for each direction. Backgrounds: two states (normal, pressed) of a 1-pixel strip 17
# long. Buttons: ten states of 17 x 17 with 3-pixel margins, five for each end. Thumbs: five
# states (normal, hot, pressed, disabled, hot bar) of 17 x 17.

STYLE SCROLL_BAR_ARROWS_HORZ_VISTA_6X9 10, 6, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_6X9
    END

STYLE SCROLL_BAR_ARROWS_HORZ_VISTA_7X11 10, 7, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_7X11
    END

STYLE SCROLL_BAR_ARROWS_VERT_VISTA_9X6 10, 9, 6, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_9X6
    END

STYLE SCROLL_BAR_ARROWS_VERT_VISTA_11X7 10, 11, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_11X7
    END

STYLE SCROLL_BAR_ARROWS_HORZ_VISTA_BW_6X9 10, 6, 9, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_6X9
    END

STYLE SCROLL_BAR_ARROWS_HORZ_VISTA_BW_7X11 10, 7, 11, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_7X11
    END

STYLE SCROLL_BAR_ARROWS_VERT_VISTA_BW_9X6 10, 9, 6, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_9X6
    END

STYLE SCROLL_BAR_ARROWS_VERT_VISTA_BW_11X7 10, 11, 7, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_11X7
    END

STYLE SCROLL_BAR_BACKGROUND_HORZ_VISTA 2, 1, 17, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_BACKGROUND_HORZ_VISTA
    END

STYLE SCROLL_BAR_BACKGROUND_VERT_VISTA 2, 17, 1, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_BACKGROUND_VERT_VISTA
    END

STYLE SCROLL_BAR_BACKGROUND_HORZ_VISTA_BW 2, 1, 17, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL PREDRAW_SCROLL_BAR_HORZ_BKG_BW
    CALL DRAW_SCROLL_BAR_BACKGROUND_HORZ_VISTA
    END

STYLE SCROLL_BAR_BACKGROUND_VERT_VISTA_BW 2, 17, 1, 0, 0, 0, 0
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL PREDRAW_SCROLL_BAR_VERT_BKG_BW
    CALL DRAW_SCROLL_BAR_BACKGROUND_VERT_VISTA
    END

STYLE SCROLL_BAR_BUTTON_HORZ_VISTA_BLUE 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_BUTTONS_HORZ_VISTA
    END

STYLE SCROLL_BAR_BUTTON_VERT_VISTA_BLUE 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_BUTTONS_VERT_VISTA
    END

STYLE SCROLL_BAR_THUMB_HORZ_VISTA_BLUE 5, 17, 17, 5, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_THUMB_HORZ_VISTA
    END

STYLE SCROLL_BAR_THUMB_VERT_VISTA_BLUE 5, 17, 17, 3, 5, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BLUE
    CALL DRAW_SCROLL_BAR_THUMB_VERT_VISTA
    END

STYLE SCROLL_BAR_BUTTON_HORZ_VISTA_BW 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL PREDRAW_SCROLL_BAR_HORZ_BTN_BW
    CALL DRAW_SCROLL_BAR_BUTTONS_HORZ_VISTA
    END

STYLE SCROLL_BAR_BUTTON_VERT_VISTA_BW 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL PREDRAW_SCROLL_BAR_VERT_BTN_BW
    CALL DRAW_SCROLL_BAR_BUTTONS_VERT_VISTA
    END

STYLE SCROLL_BAR_THUMB_HORZ_VISTA_BW 5, 17, 17, 5, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_THUMB_HORZ_VISTA
    END

STYLE SCROLL_BAR_THUMB_VERT_VISTA_BW 5, 17, 17, 3, 5, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_BW
    CALL DRAW_SCROLL_BAR_THUMB_VERT_VISTA
    END

STYLE SCROLL_BAR_BUTTON_HORZ_VISTA_ORANGE 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_ORANGE
    CALL DRAW_SCROLL_BAR_BUTTONS_HORZ_VISTA
    END

STYLE SCROLL_BAR_BUTTON_VERT_VISTA_ORANGE 10, 17, 17, 3, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_ORANGE
    CALL DRAW_SCROLL_BAR_BUTTONS_VERT_VISTA
    END

STYLE SCROLL_BAR_THUMB_HORZ_VISTA_ORANGE 5, 17, 17, 5, 3, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_ORANGE
    CALL DRAW_SCROLL_BAR_THUMB_HORZ_VISTA
    END

STYLE SCROLL_BAR_THUMB_VERT_VISTA_ORANGE 5, 17, 17, 3, 5, 3, 3
    CALL SET_COLORS_SCROLL_BAR_VISTA_ORANGE
    CALL DRAW_SCROLL_BAR_THUMB_VERT_VISTA
    END

SUB SET_COLORS_SCROLL_BAR_VISTA_BLUE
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
    SETCOLOR 0, key(14), 51, 153, 255, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 172, 172, 172, 255
    SETCOLOR 0, key(45), 242, 242, 242, 255
    SETCOLOR 0, key(75), 222, 222, 222, 255
    SETCOLOR 0, key(16), 45, 137, 229, 255
    SETCOLOR 0, key(46), 224, 239, 255, 255
    SETCOLOR 0, key(76), 183, 219, 255, 255
    SETCOLOR 0, key(17), 35, 107, 178, 255
    SETCOLOR 0, key(47), 173, 214, 255, 255
    SETCOLOR 0, key(77), 132, 193, 255, 255
    SETCOLOR 0, key(18), 191, 191, 191, 255
    SETCOLOR 0, key(48), 244, 244, 244, 255
    SETCOLOR 0, key(78), 236, 236, 236, 255
    SETCOLOR 0, key(19), 51, 153, 255, 255
    SETCOLOR 0, key(49), 242, 242, 242, 255
    SETCOLOR 0, key(79), 222, 222, 222, 255
    END

SUB SET_COLORS_SCROLL_BAR_VISTA_BW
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
    SETCOLOR 0, key(14), 128, 128, 128, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 83, 83, 83, 255
    SETCOLOR 0, key(45), 242, 242, 242, 255
    SETCOLOR 0, key(75), 222, 222, 222, 255
    SETCOLOR 0, key(16), 115, 115, 115, 255
    SETCOLOR 0, key(46), 235, 235, 235, 255
    SETCOLOR 0, key(76), 210, 210, 210, 255
    SETCOLOR 0, key(17), 89, 89, 89, 255
    SETCOLOR 0, key(47), 204, 204, 204, 255
    SETCOLOR 0, key(77), 178, 178, 178, 255
    SETCOLOR 0, key(18), 191, 191, 191, 255
    SETCOLOR 0, key(48), 244, 244, 244, 255
    SETCOLOR 0, key(78), 236, 236, 236, 255
    SETCOLOR 0, key(19), 128, 128, 128, 255
    SETCOLOR 0, key(49), 242, 242, 242, 255
    SETCOLOR 0, key(79), 222, 222, 222, 255
    END

SUB SET_COLORS_SCROLL_BAR_VISTA_ORANGE
    SETCOLOR 0, key(10), 172, 172, 172, 255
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
    SETCOLOR 0, key(14), 255, 140, 0, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    SETCOLOR 0, key(15), 172, 172, 172, 255
    SETCOLOR 0, key(45), 242, 242, 242, 255
    SETCOLOR 0, key(75), 222, 222, 222, 255
    SETCOLOR 0, key(16), 229, 126, 0, 255
    SETCOLOR 0, key(46), 255, 237, 216, 255
    SETCOLOR 0, key(76), 255, 214, 165, 255
    SETCOLOR 0, key(17), 178, 98, 0, 255
    SETCOLOR 0, key(47), 255, 209, 153, 255
    SETCOLOR 0, key(77), 255, 186, 102, 255
    SETCOLOR 0, key(18), 191, 191, 191, 255
    SETCOLOR 0, key(48), 244, 244, 244, 255
    SETCOLOR 0, key(78), 236, 236, 236, 255
    SETCOLOR 0, key(19), 255, 140, 0, 255
    SETCOLOR 0, key(49), 242, 242, 242, 255
    SETCOLOR 0, key(79), 222, 222, 222, 255
    END

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_6X9
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 4, 0, 5, 9
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 2, 6
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 1, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 4, 0, 5, 9
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 2, 6
    SHADE 0xFFFF, 0, key(11), key(11), 0, 4, 1, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 4, 0, 5, 9
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 2, 6
    SHADE 0xFFFF, 0, key(12), key(12), 0, 4, 1, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 4, 0, 5, 9
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 2, 6
    SHADE 0xFFFF, 0, key(13), key(13), 0, 4, 1, 5
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 4, 0, 5, 9
    SHADE 0xFFFF, 0, key(14), key(14), 3, 1, 4, 8
    SHADE 0xFFFF, 0, key(14), key(14), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(14), key(14), 1, 3, 2, 6
    SHADE 0xFFFF, 0, key(14), key(14), 0, 4, 1, 5
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, 1, 9
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 2, 8
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(15), key(15), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(15), key(15), 4, 4, 5, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, 1, 9
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, 2, 8
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(16), key(16), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(16), key(16), 4, 4, 5, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, 1, 9
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, 2, 8
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(17), key(17), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(17), key(17), 4, 4, 5, 5
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, 1, 9
    SHADE 0xFFFF, 0, key(18), key(18), 1, 1, 2, 8
    SHADE 0xFFFF, 0, key(18), key(18), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(18), key(18), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(18), key(18), 4, 4, 5, 5
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, 1, 9
    SHADE 0xFFFF, 0, key(19), key(19), 1, 1, 2, 8
    SHADE 0xFFFF, 0, key(19), key(19), 2, 2, 3, 7
    SHADE 0xFFFF, 0, key(19), key(19), 3, 3, 4, 6
    SHADE 0xFFFF, 0, key(19), key(19), 4, 4, 5, 5
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_VISTA_7X11
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 5, 0, 6, 11
    SHADE 0xFFFF, 0, key(10), key(10), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(10), key(10), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(10), key(10), 0, 5, 1, 6
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 5, 0, 6, 11
    SHADE 0xFFFF, 0, key(11), key(11), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(11), key(11), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(11), key(11), 0, 5, 1, 6
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 5, 0, 6, 11
    SHADE 0xFFFF, 0, key(12), key(12), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(12), key(12), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(12), key(12), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(12), key(12), 0, 5, 1, 6
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 5, 0, 6, 11
    SHADE 0xFFFF, 0, key(13), key(13), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(13), key(13), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(13), key(13), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(13), key(13), 0, 5, 1, 6
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 5, 0, 6, 11
    SHADE 0xFFFF, 0, key(14), key(14), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(14), key(14), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(14), key(14), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(14), key(14), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(14), key(14), 0, 5, 1, 6
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, 1, 11
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(15), key(15), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(15), key(15), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(15), key(15), 5, 5, 6, 6
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, 1, 11
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(16), key(16), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(16), key(16), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(16), key(16), 5, 5, 6, 6
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, 1, 11
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(17), key(17), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(17), key(17), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(17), key(17), 5, 5, 6, 6
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, 1, 11
    SHADE 0xFFFF, 0, key(18), key(18), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(18), key(18), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(18), key(18), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(18), key(18), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(18), key(18), 5, 5, 6, 6
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, 1, 11
    SHADE 0xFFFF, 0, key(19), key(19), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(19), key(19), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(19), key(19), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(19), key(19), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(19), key(19), 5, 5, 6, 6
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_9X6
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 4, 0, 5, 1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(11), key(11), 4, 0, 5, 1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(12), key(12), 4, 0, 5, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(13), key(13), 4, 0, 5, 1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(14), key(14), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(14), key(14), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(14), key(14), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(14), key(14), 4, 0, 5, 1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(15), key(15), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(15), key(15), 4, 4, 5, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(16), key(16), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(16), key(16), 4, 4, 5, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(17), key(17), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(17), key(17), 4, 4, 5, 5
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(18), key(18), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(18), key(18), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(18), key(18), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(18), key(18), 4, 4, 5, 5
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(19), key(19), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(19), key(19), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(19), key(19), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(19), key(19), 4, 4, 5, 5
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_VISTA_11X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 5, 11, 6
    SHADE 0xFFFF, 0, key(10), key(10), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(10), key(10), 5, 0, 6, 1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 5, 11, 6
    SHADE 0xFFFF, 0, key(11), key(11), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(11), key(11), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(11), key(11), 5, 0, 6, 1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 5, 11, 6
    SHADE 0xFFFF, 0, key(12), key(12), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(12), key(12), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(12), key(12), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(12), key(12), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(12), key(12), 5, 0, 6, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 5, 11, 6
    SHADE 0xFFFF, 0, key(13), key(13), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(13), key(13), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(13), key(13), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(13), key(13), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(13), key(13), 5, 0, 6, 1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 5, 11, 6
    SHADE 0xFFFF, 0, key(14), key(14), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(14), key(14), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(14), key(14), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(14), key(14), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(14), key(14), 5, 0, 6, 1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(15), key(15), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(15), key(15), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(15), key(15), 5, 5, 6, 6
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(16), key(16), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(16), key(16), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(16), key(16), 5, 5, 6, 6
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(17), key(17), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(17), key(17), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(17), key(17), 5, 5, 6, 6
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(18), key(18), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(18), key(18), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(18), key(18), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(18), key(18), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(18), key(18), 5, 5, 6, 6
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, 11, 1
    SHADE 0xFFFF, 0, key(19), key(19), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(19), key(19), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(19), key(19), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(19), key(19), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(19), key(19), 5, 5, 6, 6
    TOSTRIP 9, 0xFFFF
    END

# The arrows at the smaller vertical size, for a size without its own drawing.
SUB DRAW_SCROLL_BAR_ARROWS_VISTA
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 4, 0, 5, 1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(11), key(11), 4, 0, 5, 1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(12), key(12), 4, 0, 5, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(13), key(13), 4, 0, 5, 1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 4, 9, 5
    SHADE 0xFFFF, 0, key(14), key(14), 1, 3, 8, 4
    SHADE 0xFFFF, 0, key(14), key(14), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(14), key(14), 3, 1, 6, 2
    SHADE 0xFFFF, 0, key(14), key(14), 4, 0, 5, 1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(15), key(15), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(15), key(15), 4, 4, 5, 5
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(16), key(16), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(16), key(16), 4, 4, 5, 5
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(17), key(17), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(17), key(17), 4, 4, 5, 5
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(18), key(18), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(18), key(18), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(18), key(18), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(18), key(18), 4, 4, 5, 5
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, 9, 1
    SHADE 0xFFFF, 0, key(19), key(19), 1, 1, 8, 2
    SHADE 0xFFFF, 0, key(19), key(19), 2, 2, 7, 3
    SHADE 0xFFFF, 0, key(19), key(19), 3, 3, 6, 4
    SHADE 0xFFFF, 0, key(19), key(19), 4, 4, 5, 5
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_BACKGROUND_HORZ_VISTA
    SHADE 0xFFFF, 1, key(40), key(70), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 1, key(42), key(72), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_BUTTONS_HORZ_VISTA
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
    END

SUB DRAW_SCROLL_BAR_THUMB_HORZ_VISTA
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
    END

SUB DRAW_SCROLL_BAR_BACKGROUND_VERT_VISTA
    SHADE 0xFFFF, 0, key(40), key(70), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(42), key(72), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_BUTTONS_VERT_VISTA
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(70), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(71), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(72), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(73), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 0, key(44), key(74), 1, 1, W-1, H-1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 0, key(45), key(75), 1, 1, W-1, H-1
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 0, key(46), key(76), 1, 1, W-1, H-1
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 0, key(47), key(77), 1, 1, W-1, H-1
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 0, key(48), key(78), 1, 1, W-1, H-1
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 0, key(49), key(79), 1, 1, W-1, H-1
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_THUMB_VERT_VISTA
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(70), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(71), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(72), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(73), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 0, key(44), key(74), 1, 1, W-1, H-1
    TOSTRIP 4, 0xFFFF
    END
