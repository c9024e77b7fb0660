# Group boxes of the METRO scheme: one state of a 4 x 4 frame with margins 1, 1, 2, 2; a line of
# key 10 one pixel wide along the left and top edges and one pixel inside the right and bottom
# edges, the inside and the outer right and bottom pixels transparent.

STYLE GROUP_BOX_METRO 1, 4, 4, 1, 1, 2, 2
    CALL SET_COLORS_GROUP_BOX_METRO
    CALL DRAW_GROUP_BOX_METRO
    END

STYLE GROUP_BOX_METRO_BW 1, 4, 4, 1, 1, 2, 2
    CALL SET_COLORS_GROUP_BOX_METRO_BW
    CALL DRAW_GROUP_BOX_METRO
    END

SUB SET_COLORS_GROUP_BOX_METRO
    SETCOLOR 0, key(10), 204, 204, 204, 255
    END

SUB SET_COLORS_GROUP_BOX_METRO_BW
    SETCOLOR 0, key(10), 96, 96, 96, 255
    END

SUB DRAW_GROUP_BOX_METRO
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 1, 1, W-2, H-2
    TOSTRIP 0, 0xFFFF
    END
