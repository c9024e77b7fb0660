# List items of the VISTA scheme on dark surfaces: five states of a 7 x 40 frame with 3-pixel
# margins (hot, chosen, chosen and hot, chosen without focus, focused), a rim over a gradient.

STYLE LIST_ITEM_BACKGROUND_VISTA_BW 5, 7, 40, 3, 3, 3, 3
    CALL SET_COLORS_LIST_ITEM_VISTA_BW
    CALL DRAW_LIST_ITEM_VISTA_BW
    END

SUB SET_COLORS_LIST_ITEM_VISTA_BW
    SETCOLOR 0, key(10), 135, 135, 135, 255
    SETCOLOR 0, key(40), 239, 239, 239, 255
    SETCOLOR 0, key(70), 218, 218, 218, 255
    SETCOLOR 0, key(11), 105, 105, 105, 255
    SETCOLOR 0, key(41), 213, 213, 213, 255
    SETCOLOR 0, key(71), 192, 192, 192, 255
    SETCOLOR 0, key(12), 150, 150, 150, 255
    SETCOLOR 0, key(42), 239, 239, 239, 255
    SETCOLOR 0, key(72), 218, 218, 218, 255
    SETCOLOR 0, key(13), 191, 191, 191, 255
    SETCOLOR 0, key(43), 244, 244, 244, 255
    SETCOLOR 0, key(73), 236, 236, 236, 255
    SETCOLOR 0, key(14), 150, 150, 150, 255
    SETCOLOR 0, key(44), 242, 242, 242, 255
    SETCOLOR 0, key(74), 222, 222, 222, 255
    END

SUB DRAW_LIST_ITEM_VISTA_BW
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
