# Shared steps of the scroll bars: the metro drawings by orientation, and the black-and-white
# look, whose PREDRAW_ steps darken the colours the scheme set before the parts are drawn and
# whose DRAW_ steps draw flat parts without gradient.

SUB DRAW_SCROLL_BAR_ARROWS_HORZ_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 4, 0, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 2, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 4, 0, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 2, 4
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 4, 0, 5, 7
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 2, 4
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 4, 0, 5, 7
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 4, 6
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 2, 4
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

SUB DRAW_SCROLL_BAR_BACKGROUND_HORZ_METRO
    SHADE 0xFFFF, 1, key(40), key(70), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 1, key(41), key(71), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_BUTTONS_HORZ_METRO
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

SUB PREDRAW_SCROLL_BAR_HORZ_BKG_BW
    MIXCOLOR 1, key(40), key(40), grey(0), 128, 127
    MIXCOLOR 1, key(41), key(41), grey(0), 128, 127
    END

SUB PREDRAW_SCROLL_BAR_HORZ_BTN_BW
    MIXCOLOR 1, key(10), key(10), grey(0), 128, 127
    MIXCOLOR 1, key(11), key(11), grey(0), 128, 127
    MIXCOLOR 1, key(12), key(12), grey(0), 128, 127
    MIXCOLOR 1, key(13), key(13), grey(0), 128, 127
    MIXCOLOR 1, key(14), key(14), grey(0), 128, 127
    MIXCOLOR 1, key(15), key(15), grey(0), 128, 127
    MIXCOLOR 1, key(16), key(16), grey(0), 128, 127
    MIXCOLOR 1, key(17), key(17), grey(0), 128, 127
    MIXCOLOR 1, key(18), key(18), grey(0), 128, 127
    MIXCOLOR 1, key(19), key(19), grey(0), 128, 127
    END

SUB DRAW_SCROLL_BAR_ARROWS_VERT_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 4, 2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 4, 2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 4, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 4, 2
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

SUB DRAW_SCROLL_BAR_BACKGROUND_VERT_METRO
    SHADE 0xFFFF, 0, key(40), key(70), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(41), key(71), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_BUTTONS_VERT_METRO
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

SUB PREDRAW_SCROLL_BAR_VERT_BKG_BW
    MIXCOLOR 1, key(40), key(40), grey(0), 128, 127
    MIXCOLOR 1, key(41), key(41), grey(0), 128, 127
    END

SUB PREDRAW_SCROLL_BAR_VERT_BTN_BW
    MIXCOLOR 1, key(10), key(10), grey(0), 128, 127
    MIXCOLOR 1, key(11), key(11), grey(0), 128, 127
    MIXCOLOR 1, key(12), key(12), grey(0), 128, 127
    MIXCOLOR 1, key(13), key(13), grey(0), 128, 127
    MIXCOLOR 1, key(14), key(14), grey(0), 128, 127
    MIXCOLOR 1, key(15), key(15), grey(0), 128, 127
    MIXCOLOR 1, key(16), key(16), grey(0), 128, 127
    MIXCOLOR 1, key(17), key(17), grey(0), 128, 127
    MIXCOLOR 1, key(18), key(18), grey(0), 128, 127
    MIXCOLOR 1, key(19), key(19), grey(0), 128, 127
    END

SUB DRAW_SCROLL_BAR_ARROWS_BW
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 3, 1, 4, 2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 3, 1, 4, 2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(12), key(12), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(12), key(12), 3, 1, 4, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 4, 7, 5
    SHADE 0xFFFF, 0, key(13), key(13), 1, 3, 6, 4
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(13), key(13), 3, 1, 4, 2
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

SUB DRAW_SCROLL_BAR_BUTTONS_BW
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 0, key(44), key(44), 1, 1, W-1, H-1
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 0, key(45), key(45), 1, 1, W-1, H-1
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 0, key(46), key(46), 1, 1, W-1, H-1
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 0, key(47), key(47), 1, 1, W-1, H-1
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 0, key(48), key(48), 1, 1, W-1, H-1
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 0, key(49), key(49), 1, 1, W-1, H-1
    TOSTRIP 9, 0xFFFF
    END

SUB DRAW_SCROLL_BAR_THUMB_BW
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(42), key(42), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(43), key(43), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 0, key(44), key(44), 1, 1, W-1, H-1
    TOSTRIP 4, 0xFFFF
    END
