# The highlight behind the pictures of a graphic choice's popup entries: one state of 5 x 5 with
# 1-pixel margins, a one-pixel outline (key 10) round a fill (key 11), in the blue of the flat
# look or in its alternative orange accent.

STYLE CHOICE_ITEM_BACKGROUND_METRO_BLUE 1, 5, 5, 1, 1, 1, 1
    SETCOLOR 0, key(10), 0, 120, 215, 255
    SETCOLOR 0, key(11), 204, 228, 247, 255
    CALL DRAW_CHOICE_ITEM_METRO
    END

STYLE CHOICE_ITEM_BACKGROUND_METRO_ORANGE 1, 5, 5, 1, 1, 1, 1
    SETCOLOR 0, key(10), 230, 126, 34, 255
    SETCOLOR 0, key(11), 253, 232, 208, 255
    CALL DRAW_CHOICE_ITEM_METRO
    END

SUB DRAW_CHOICE_ITEM_METRO
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    END
