# Group boxes of the VISTA scheme: one state of a 5 x 6 frame with margins 2, 2, 2, 3; a rim of
# key 10 with a white line inside it and a transparent inside.

STYLE GROUP_BOX_VISTA 1, 5, 6, 2, 2, 2, 3
    CALL SET_COLORS_GROUP_BOX_VISTA
    CALL DRAW_GROUP_BOX_VISTA
    END

STYLE GROUP_BOX_VISTA_BW 1, 5, 6, 2, 2, 2, 3
    CALL SET_COLORS_GROUP_BOX_VISTA_BW
    CALL DRAW_GROUP_BOX_VISTA
    END

SUB SET_COLORS_GROUP_BOX_VISTA
    SETCOLOR 0, key(10), 213, 223, 229, 255
    SETCOLOR 0, key(11), 255, 255, 255, 255
    END

SUB SET_COLORS_GROUP_BOX_VISTA_BW
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 48, 48, 48, 255
    END

SUB DRAW_GROUP_BOX_VISTA
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W-1, H-1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 2, 2, W-2, H-2
    TOSTRIP 0, 0xFFFF
    END
