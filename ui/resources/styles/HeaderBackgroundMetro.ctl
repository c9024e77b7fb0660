# The skinned header's item backgrounds of the METRO scheme: twelve states of 3 x 3 with a right
# and bottom margin of 1, the face filling the rest and a divider line along the right and bottom
# edges. States 0-2 are normal, hot and pressed, 3-5 the same of the sorted column, 6-8 the
# drop-down zone normal, hot and pressed, 9-11 the zone of the sorted column. Keys 10-21 are the
# faces of the twelve states, 30-41 their lines.

STYLE HEADER_BACKGROUND_METRO_BLUE 12, 3, 3, 0, 0, 1, 1
    CALL SET_COLORS_HEADER_BACKGROUND_METRO_BLUE
    CALL DRAW_HEADER_BACKGROUND_METRO
    END

STYLE HEADER_BACKGROUND_METRO_BW 12, 3, 3, 0, 0, 1, 1
    CALL SET_COLORS_HEADER_BACKGROUND_METRO_BW
    CALL DRAW_HEADER_BACKGROUND_METRO
    END

SUB SET_COLORS_HEADER_BACKGROUND_METRO_BLUE
    SETCOLOR 0, key(10), 255, 255, 255, 255
    SETCOLOR 0, key(11), 217, 235, 249, 255
    SETCOLOR 0, key(12), 188, 220, 244, 255
    SETCOLOR 0, key(13), 245, 249, 253, 255
    SETCOLOR 0, key(14), 209, 229, 246, 255
    SETCOLOR 0, key(15), 182, 214, 240, 255
    SETCOLOR 0, key(16), 255, 255, 255, 255
    SETCOLOR 0, key(17), 217, 235, 249, 255
    SETCOLOR 0, key(18), 188, 220, 244, 255
    SETCOLOR 0, key(19), 245, 249, 253, 255
    SETCOLOR 0, key(20), 209, 229, 246, 255
    SETCOLOR 0, key(21), 182, 214, 240, 255
    SETCOLOR 0, key(30), 229, 229, 229, 255
    SETCOLOR 0, key(31), 190, 220, 240, 255
    SETCOLOR 0, key(32), 150, 195, 230, 255
    SETCOLOR 0, key(33), 220, 226, 232, 255
    SETCOLOR 0, key(34), 180, 212, 236, 255
    SETCOLOR 0, key(35), 140, 188, 226, 255
    SETCOLOR 0, key(36), 229, 229, 229, 255
    SETCOLOR 0, key(37), 190, 220, 240, 255
    SETCOLOR 0, key(38), 150, 195, 230, 255
    SETCOLOR 0, key(39), 220, 226, 232, 255
    SETCOLOR 0, key(40), 180, 212, 236, 255
    SETCOLOR 0, key(41), 140, 188, 226, 255
    END

SUB SET_COLORS_HEADER_BACKGROUND_METRO_BW
    SETCOLOR 0, key(10), 45, 45, 48, 255
    SETCOLOR 0, key(11), 62, 62, 66, 255
    SETCOLOR 0, key(12), 80, 80, 84, 255
    SETCOLOR 0, key(13), 52, 52, 56, 255
    SETCOLOR 0, key(14), 68, 68, 72, 255
    SETCOLOR 0, key(15), 86, 86, 90, 255
    SETCOLOR 0, key(16), 45, 45, 48, 255
    SETCOLOR 0, key(17), 62, 62, 66, 255
    SETCOLOR 0, key(18), 80, 80, 84, 255
    SETCOLOR 0, key(19), 52, 52, 56, 255
    SETCOLOR 0, key(20), 68, 68, 72, 255
    SETCOLOR 0, key(21), 86, 86, 90, 255
    SETCOLOR 0, key(30), 70, 70, 74, 255
    SETCOLOR 0, key(31), 96, 96, 100, 255
    SETCOLOR 0, key(32), 120, 120, 124, 255
    SETCOLOR 0, key(33), 78, 78, 82, 255
    SETCOLOR 0, key(34), 100, 100, 104, 255
    SETCOLOR 0, key(35), 126, 126, 130, 255
    SETCOLOR 0, key(36), 70, 70, 74, 255
    SETCOLOR 0, key(37), 96, 96, 100, 255
    SETCOLOR 0, key(38), 120, 120, 124, 255
    SETCOLOR 0, key(39), 78, 78, 82, 255
    SETCOLOR 0, key(40), 100, 100, 104, 255
    SETCOLOR 0, key(41), 126, 126, 130, 255
    END

SUB DRAW_HEADER_BACKGROUND_METRO
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(30), key(30), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(30), key(30), 0, H-1, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(31), key(31), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(31), key(31), 0, H-1, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(32), key(32), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(32), key(32), 0, H-1, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, key(33), key(33), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(33), key(33), 0, H-1, W, H
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    SHADE 0xFFFF, 0, key(34), key(34), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(34), key(34), 0, H-1, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    SHADE 0xFFFF, 0, key(35), key(35), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(35), key(35), 0, H-1, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, H
    SHADE 0xFFFF, 0, key(36), key(36), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(36), key(36), 0, H-1, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, H
    SHADE 0xFFFF, 0, key(37), key(37), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(37), key(37), 0, H-1, W, H
    TOSTRIP 7, 0xFFFF
    SHADE 0xFFFF, 0, key(18), key(18), 0, 0, W, H
    SHADE 0xFFFF, 0, key(38), key(38), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(38), key(38), 0, H-1, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(19), key(19), 0, 0, W, H
    SHADE 0xFFFF, 0, key(39), key(39), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(39), key(39), 0, H-1, W, H
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(40), key(40), 0, H-1, W, H
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(41), key(41), 0, H-1, W, H
    TOSTRIP 11, 0xFFFF
    END
