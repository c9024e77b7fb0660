# Edit frames of the METRO scheme: four states of 5 x 5 with 2-pixel margins (0 normal, 1 hot,
# 2 focused, 3 read-only). A one-pixel outline in the state's colour (keys 10-13) with its corner
# pixels clear, so the parent shows through the rounded corners; inside it the edit's
# background: key 1, or key 2 for the read-only state.

STYLE EDIT_EDGE_METRO 4, 5, 5, 2, 2, 2, 2
    CALL SET_COLORS_EDIT_EDGE_METRO
    CALL DRAW_EDIT_EDGE_METRO
    END

STYLE EDIT_EDGE_METRO_BW 4, 5, 5, 2, 2, 2, 2
    CALL SET_COLORS_EDIT_EDGE_METRO_BW
    CALL DRAW_EDIT_EDGE_METRO
    END

SUB SET_COLORS_EDIT_EDGE_METRO
    SETCOLOR 0, key(10), 171, 173, 179, 255
    SETCOLOR 0, key(11), 126, 180, 234, 255
    SETCOLOR 0, key(12), 0, 120, 215, 255
    SETCOLOR 0, key(13), 204, 204, 204, 255
    END

SUB SET_COLORS_EDIT_EDGE_METRO_BW
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 140, 140, 140, 255
    SETCOLOR 0, key(12), 0, 122, 204, 255
    SETCOLOR 0, key(13), 70, 70, 70, 255
    END

# The scratch bitmap in `key(20)`, outlined in `key(21)` with the corner pixels clear.
SUB DRAW_EDIT_EDGE_STATE
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, 1, 1
    SHADE 0xFFFF, 0, white(0), white(0), W-1, 0, W, 1
    SHADE 0xFFFF, 0, white(0), white(0), 0, H-1, 1, H
    SHADE 0xFFFF, 0, white(0), white(0), W-1, H-1, W, H
    END

SUB DRAW_EDIT_EDGE_METRO
    MIXCOLOR 1, key(20), key(1), key(1), 255, 0
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    CALL DRAW_EDIT_EDGE_STATE
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(11), key(11), 255, 0
    CALL DRAW_EDIT_EDGE_STATE
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    CALL DRAW_EDIT_EDGE_STATE
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(20), key(2), key(2), 255, 0
    MIXCOLOR 1, key(21), key(13), key(13), 255, 0
    CALL DRAW_EDIT_EDGE_STATE
    TOSTRIP 3, 0xFFFF
    END
