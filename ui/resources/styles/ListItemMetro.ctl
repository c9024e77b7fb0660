# Item backgrounds of the skinned list: five states of 5 x 5 with 1-pixel margins, each a
# one-pixel outline (keys 10-14) round a fill (keys 15-19): 0 selected, 1 hot, 2 selected and
# hot or focused, 3 selected in a list without the focus, 4 focused only (no fill, so the column
# backgrounds show through).

STYLE LIST_ITEM_BACKGROUND_METRO 5, 5, 5, 1, 1, 1, 1
    CALL SET_COLORS_LIST_ITEM_METRO
    CALL DRAW_LIST_ITEM_METRO
    END

STYLE LIST_ITEM_BACKGROUND_METRO_BW 5, 5, 5, 1, 1, 1, 1
    CALL SET_COLORS_LIST_ITEM_METRO_BW
    CALL DRAW_LIST_ITEM_METRO
    END

SUB SET_COLORS_LIST_ITEM_METRO
    SETCOLOR 0, key(10), 204, 232, 255, 255
    SETCOLOR 0, key(11), 229, 243, 255, 255
    SETCOLOR 0, key(12), 153, 209, 255, 255
    SETCOLOR 0, key(13), 217, 217, 217, 255
    SETCOLOR 0, key(14), 153, 209, 255, 255
    SETCOLOR 0, key(15), 204, 232, 255, 255
    SETCOLOR 0, key(16), 229, 243, 255, 255
    SETCOLOR 0, key(17), 204, 232, 255, 255
    SETCOLOR 0, key(18), 217, 217, 217, 255
    SETCOLOR 0, key(19), 255, 255, 255, 0
    END

SUB SET_COLORS_LIST_ITEM_METRO_BW
    SETCOLOR 0, key(10), 0, 84, 153, 255
    SETCOLOR 0, key(11), 62, 62, 64, 255
    SETCOLOR 0, key(12), 0, 122, 204, 255
    SETCOLOR 0, key(13), 80, 80, 80, 255
    SETCOLOR 0, key(14), 0, 122, 204, 255
    SETCOLOR 0, key(15), 0, 84, 153, 255
    SETCOLOR 0, key(16), 62, 62, 64, 255
    SETCOLOR 0, key(17), 0, 84, 153, 255
    SETCOLOR 0, key(18), 80, 80, 80, 255
    SETCOLOR 0, key(19), 0, 0, 0, 0
    END

# The frame bitmap outlined in `key(21)` round a fill of `key(20)`.
SUB DRAW_LIST_ITEM_STATE
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    END

SUB DRAW_LIST_ITEM_METRO
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(15), key(15), 255, 0
    CALL DRAW_LIST_ITEM_STATE
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(11), key(11), 255, 0
    MIXCOLOR 1, key(20), key(16), key(16), 255, 0
    CALL DRAW_LIST_ITEM_STATE
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(17), key(17), 255, 0
    CALL DRAW_LIST_ITEM_STATE
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(21), key(13), key(13), 255, 0
    MIXCOLOR 1, key(20), key(18), key(18), 255, 0
    CALL DRAW_LIST_ITEM_STATE
    TOSTRIP 3, 0xFFFF
    MIXCOLOR 1, key(21), key(14), key(14), 255, 0
    MIXCOLOR 1, key(20), key(19), key(19), 255, 0
    CALL DRAW_LIST_ITEM_STATE
    TOSTRIP 4, 0xFFFF
    END
