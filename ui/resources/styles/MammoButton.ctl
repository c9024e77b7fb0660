# The mammography layout buttons: four states (normal, hot, pressed, disabled) of a 32 x 32
# frame with 2-pixel margins, a dark rim round a grey face.

STYLE MAMMO_BUTTON 4, 32, 32, 2, 2, 2, 2
    CALL SET_COLORS_MAMMO_BUTTON
    CALL DRAW_MAMMO_BUTTON
    END

SUB SET_COLORS_MAMMO_BUTTON
    SETCOLOR 0, key(10), 172, 172, 172, 255
    SETCOLOR 0, key(40), 242, 242, 242, 255
    SETCOLOR 0, key(70), 222, 222, 222, 255
    SETCOLOR 0, key(11), 81, 81, 81, 255
    SETCOLOR 0, key(41), 230, 230, 230, 255
    SETCOLOR 0, key(71), 197, 197, 197, 255
    SETCOLOR 0, key(12), 63, 63, 63, 255
    SETCOLOR 0, key(42), 189, 189, 189, 255
    SETCOLOR 0, key(72), 156, 156, 156, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(43), 244, 244, 244, 255
    SETCOLOR 0, key(73), 236, 236, 236, 255
    END

SUB DRAW_MAMMO_BUTTON
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 1, key(40), key(70), 2, 2, W-2, H-2
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 1, key(41), key(71), 2, 2, W-2, H-2
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 1, key(42), key(72), 2, 2, W-2, H-2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 1, key(43), key(73), 2, 2, W-2, H-2
    TOSTRIP 3, 0xFFFF
    END
