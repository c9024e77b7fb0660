# Track bar thumbs of the VISTA scheme: five states (normal, hot, pressed, disabled, focused) of a
# 7 x 19 frame with 3-pixel margins. The black-and-white thumb asks for a channel step that is not
# shipped: it never loads and the track bar draws its plain thumb.

STYLE TRACK_BAR_THUMB_VISTA_BLUE 5, 7, 19, 3, 3, 3, 3
    CALL SET_COLORS_TRACK_BAR_THUMB_VISTA_BLUE
    CALL DRAW_TRACK_BAR_THUMB_VISTA
    END

STYLE TRACK_BAR_THUMB_VISTA_BW 5, 7, 19, 3, 3, 3, 3
    CALL SET_COLORS_TRACK_BAR_THUMB_VISTA_BW
    CALL MAKE_TRACK_BAR_CHANNEL_VISTA
    CALL DRAW_TRACK_BAR_THUMB_VISTA_BW
    END

STYLE TRACK_BAR_THUMB_VISTA_ORANGE 5, 7, 19, 3, 3, 3, 3
    CALL SET_COLORS_TRACK_BAR_THUMB_VISTA_ORANGE
    CALL DRAW_TRACK_BAR_THUMB_VISTA
    END

SUB SET_COLORS_TRACK_BAR_THUMB_VISTA_BLUE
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
    END

SUB SET_COLORS_TRACK_BAR_THUMB_VISTA_BW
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
    END

SUB SET_COLORS_TRACK_BAR_THUMB_VISTA_ORANGE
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
    END

SUB DRAW_TRACK_BAR_THUMB_VISTA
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

SUB DRAW_TRACK_BAR_THUMB_VISTA_BW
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
