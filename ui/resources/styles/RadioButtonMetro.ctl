# Radio buttons of the METRO scheme: eight states of a round glyph, four each (normal, hot,
# pressed, disabled) unchecked and checked. The ring is key 10+s over the face 40+s; the dot of a
# checked state is key 100 (101 disabled), drawn apart and laid over the face.

STYLE RADIO_BUTTON_METRO_BLUE_13X13 8, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_METRO_13X13
    END

STYLE RADIO_BUTTON_METRO_BLUE_16X16 8, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_METRO_16X16
    END

STYLE RADIO_BUTTON_METRO_BLUE_20X20 8, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BLUE
    CALL DRAW_RADIO_BUTTON_METRO_20X20
    END

STYLE RADIO_BUTTON_METRO_BW_13X13 8, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_METRO_13X13
    END

STYLE RADIO_BUTTON_METRO_BW_16X16 8, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_METRO_16X16
    END

STYLE RADIO_BUTTON_METRO_BW_20X20 8, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_BW
    CALL DRAW_RADIO_BUTTON_METRO_20X20
    END

STYLE RADIO_BUTTON_METRO_ORANGE_13X13 8, 13, 13, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_ORANGE
    CALL DRAW_RADIO_BUTTON_METRO_13X13
    END

STYLE RADIO_BUTTON_METRO_ORANGE_16X16 8, 16, 16, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_ORANGE
    CALL DRAW_RADIO_BUTTON_METRO_16X16
    END

STYLE RADIO_BUTTON_METRO_ORANGE_20X20 8, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_RADIO_BUTTON_METRO_ORANGE
    CALL DRAW_RADIO_BUTTON_METRO_20X20
    END

SUB SET_COLORS_RADIO_BUTTON_METRO_BLUE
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
    SETCOLOR 0, key(100), 30, 91, 153, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_RADIO_BUTTON_METRO_BW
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
    SETCOLOR 0, key(100), 32, 32, 32, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB SET_COLORS_RADIO_BUTTON_METRO_ORANGE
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
    SETCOLOR 0, key(100), 153, 84, 0, 255
    SETCOLOR 0, key(101), 160, 160, 160, 255
    END

SUB DRAW_RADIO_BUTTON_METRO_13X13
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(101), key(101), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_RADIO_BUTTON_METRO_16X16
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 4, 4, W-4, H-4
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 4, 4, W-4, H-4
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 4, 4, W-4, H-4
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(101), key(101), 4, 4, W-4, H-4
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

SUB DRAW_RADIO_BUTTON_METRO_20X20
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 6, 6, W-6, H-6
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 6, 6, W-6, H-6
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 6, 6, W-6, H-6
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(101), key(101), 6, 6, W-6, H-6
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

# The eight states at the header's size with a dot of a third of the glyph.
SUB DRAW_RADIO_BUTTON_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(10), key(40), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(11), key(41), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(12), key(42), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(13), key(43), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(14), key(44), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(15), key(45), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(16), key(46), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(100), key(100), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 3, key(17), key(47), 0, 0, W, H
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 3, key(101), key(101), 3, 3, W-3, H-3
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

# The threshold scheme's round glyphs drawn as the metro ones.
SUB DRAW_RADIO_BUTTON_THRESHOLD
    CALL DRAW_RADIO_BUTTON_METRO
    END
