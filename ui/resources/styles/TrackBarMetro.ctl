# The slider thumbs of the METRO scheme: five states of 11 x 21 with margins 2 (normal, hot or
# pressed, dragged, focused, disabled), a flat face with clear corner pixels in the accent of
# keys 10-14. Key 0 is the surface behind the slider (240 grey, or 50 grey in the dark look,
# when the window gives none). Palette 101 holds the channel's two shades: entry 214 its frame,
# a darkened surface, and entry 234 its inside, a lighter one.

STYLE TRACK_BAR_THUMB_METRO_BLUE 5, 11, 21, 2, 2, 2, 2
    CALL SET_COLORS_TRACK_BAR_THUMB_METRO_BLUE
    CALL DRAW_TRACK_BAR_THUMB_METRO
    END

STYLE TRACK_BAR_THUMB_METRO_BW 5, 11, 21, 2, 2, 2, 2
    CALL SET_COLORS_TRACK_BAR_THUMB_METRO_BW
    CALL DRAW_TRACK_BAR_THUMB_METRO
    END

STYLE TRACK_BAR_THUMB_METRO_ORANGE 5, 11, 21, 2, 2, 2, 2
    CALL SET_COLORS_TRACK_BAR_THUMB_METRO_ORANGE
    CALL DRAW_TRACK_BAR_THUMB_METRO
    END

SUB SET_COLORS_TRACK_BAR_THUMB_METRO_BLUE
    SETCOLOR 0, key(0), 240, 240, 240, 255
    SETCOLOR 1, key(10), 0, 120, 215, 255
    SETCOLOR 1, key(11), 40, 150, 230, 255
    SETCOLOR 1, key(12), 0, 84, 153, 255
    SETCOLOR 1, key(13), 0, 102, 190, 255
    SETCOLOR 1, key(14), 204, 204, 204, 255
    MIXCOLOR 1, key(20), key(0), grey(0), 200, 55
    MIXCOLOR 1, key(21), key(0), grey(0), 245, 10
    CALL MAKE_TRACK_BAR_CHANNEL_METRO
    END

SUB SET_COLORS_TRACK_BAR_THUMB_METRO_BW
    SETCOLOR 0, key(0), 50, 50, 50, 255
    SETCOLOR 1, key(10), 170, 170, 170, 255
    SETCOLOR 1, key(11), 210, 210, 210, 255
    SETCOLOR 1, key(12), 240, 240, 240, 255
    SETCOLOR 1, key(13), 190, 190, 190, 255
    SETCOLOR 1, key(14), 90, 90, 90, 255
    # In the dark look the channel is lighter than the surface.
    MIXCOLOR 1, key(20), key(0), grey(255), 180, 75
    MIXCOLOR 1, key(21), key(0), grey(255), 225, 30
    CALL MAKE_TRACK_BAR_CHANNEL_METRO
    END

SUB SET_COLORS_TRACK_BAR_THUMB_METRO_ORANGE
    SETCOLOR 0, key(0), 240, 240, 240, 255
    SETCOLOR 1, key(10), 230, 120, 20, 255
    SETCOLOR 1, key(11), 245, 150, 60, 255
    SETCOLOR 1, key(12), 180, 85, 0, 255
    SETCOLOR 1, key(13), 210, 100, 10, 255
    SETCOLOR 1, key(14), 204, 204, 204, 255
    MIXCOLOR 1, key(20), key(0), grey(0), 200, 55
    MIXCOLOR 1, key(21), key(0), grey(0), 245, 10
    CALL MAKE_TRACK_BAR_CHANNEL_METRO
    END

SUB MAKE_TRACK_BAR_CHANNEL_METRO
    CLEARSTOPS
    STOP 214, key(20)
    STOP 234, key(21)
    STOP 255, key(0)
    MAKEPALETTE 101, 0
    END

SUB DRAW_TRACK_BAR_THUMB_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 1, 0, W-1, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 1, W, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 0, W-1, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 1, W, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 1, 0, W-1, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 1, W, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 1, 0, W-1, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 1, W, H-1
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 1, 0, W-1, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 1, W, H-1
    TOSTRIP 4, 0xFFFF
    END
