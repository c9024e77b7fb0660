# The item backgrounds of the button list's drop-down buttons: five states of 5 x 5 with 1-pixel
# margins, each a one-pixel outline (keys 10-14) round a top-to-bottom gradient (keys 15-19 to
# 25-29): 0 selected, 1 hot, 2 selected and hot (the pressed look of a button under the pointer),
# 3 selected without the focus, 4 focused only (no fill).

STYLE LIST_ITEM_BACKGROUND_VISTA 5, 5, 5, 1, 1, 1, 1
    CALL SET_COLORS_LIST_ITEM_VISTA
    CALL DRAW_LIST_ITEM_VISTA
    END

SUB SET_COLORS_LIST_ITEM_VISTA
    SETCOLOR 0, key(10), 132, 172, 221, 255
    SETCOLOR 0, key(11), 184, 214, 251, 255
    SETCOLOR 0, key(12), 125, 162, 206, 255
    SETCOLOR 0, key(13), 217, 217, 217, 255
    SETCOLOR 0, key(14), 125, 162, 206, 255
    SETCOLOR 0, key(15), 235, 244, 253, 255
    SETCOLOR 0, key(16), 250, 251, 253, 255
    SETCOLOR 0, key(17), 220, 235, 252, 255
    SETCOLOR 0, key(18), 248, 248, 248, 255
    SETCOLOR 0, key(19), 255, 255, 255, 0
    SETCOLOR 0, key(25), 214, 232, 253, 255
    SETCOLOR 0, key(26), 235, 243, 253, 255
    SETCOLOR 0, key(27), 193, 219, 252, 255
    SETCOLOR 0, key(28), 229, 229, 229, 255
    SETCOLOR 0, key(29), 255, 255, 255, 0
    END

# The frame bitmap outlined in `key(21)` round a gradient from `key(20)` to `key(22)`.
SUB DRAW_LIST_ITEM_VISTA_STATE
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 1, key(20), key(22), 1, 1, W-1, H-1
    END

SUB DRAW_LIST_ITEM_VISTA
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(15), key(15), 255, 0
    MIXCOLOR 1, key(22), key(25), key(25), 255, 0
    CALL DRAW_LIST_ITEM_VISTA_STATE
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(11), key(11), 255, 0
    MIXCOLOR 1, key(20), key(16), key(16), 255, 0
    MIXCOLOR 1, key(22), key(26), key(26), 255, 0
    CALL DRAW_LIST_ITEM_VISTA_STATE
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(17), key(17), 255, 0
    MIXCOLOR 1, key(22), key(27), key(27), 255, 0
    CALL DRAW_LIST_ITEM_VISTA_STATE
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(21), key(13), key(13), 255, 0
    MIXCOLOR 1, key(20), key(18), key(18), 255, 0
    MIXCOLOR 1, key(22), key(28), key(28), 255, 0
    CALL DRAW_LIST_ITEM_VISTA_STATE
    TOSTRIP 3, 0xFFFF
    MIXCOLOR 1, key(21), key(14), key(14), 255, 0
    MIXCOLOR 1, key(20), key(19), key(19), 255, 0
    MIXCOLOR 1, key(22), key(29), key(29), 255, 0
    CALL DRAW_LIST_ITEM_VISTA_STATE
    TOSTRIP 4, 0xFFFF
    END
