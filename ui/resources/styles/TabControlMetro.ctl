# The skinned tab control's styles of the METRO scheme. Tabs: four states of a 5 x 5 frame,
# 0 normal, 1 hot, 2 selected, 3 disabled; the tab's outer edges carry a 1-pixel line, the
# selected tab a 2-pixel accent on its outer edge instead, and the edge towards the pages stays
# open so that the selected tab runs into the pane. Key 0 is the surface the control stands on:
# the normal and disabled faces are that surface (transparent without it).
# Keys 11 and 12 are the hot and selected faces, 20-23 the lines of the four states (22 the
# selected tab's accent), 30 the pane's line.
# The pane: one state of 3 x 3 with 1-pixel margins, a line around the page face; entry 255 of
# palette 100 is the page face, the colour the pages and the static texts on them take.

STYLE TAB_CONTROL_METRO_TOP_BLUE 4, 5, 5, 1, 2, 1, 0
    CALL SET_COLORS_TAB_CONTROL_METRO_BLUE
    CALL DRAW_TAB_CONTROL_METRO_TOP
    END

STYLE TAB_CONTROL_METRO_TOP_ORANGE 4, 5, 5, 1, 2, 1, 0
    CALL SET_COLORS_TAB_CONTROL_METRO_ORANGE
    CALL DRAW_TAB_CONTROL_METRO_TOP
    END

STYLE TAB_CONTROL_METRO_BOTTOM_BLUE 4, 5, 5, 1, 0, 1, 2
    CALL SET_COLORS_TAB_CONTROL_METRO_BLUE
    CALL DRAW_TAB_CONTROL_METRO_BOTTOM
    END

STYLE TAB_CONTROL_METRO_BOTTOM_ORANGE 4, 5, 5, 1, 0, 1, 2
    CALL SET_COLORS_TAB_CONTROL_METRO_ORANGE
    CALL DRAW_TAB_CONTROL_METRO_BOTTOM
    END

STYLE TAB_CONTROL_METRO_LEFT_BLUE 4, 5, 5, 2, 1, 0, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_BLUE
    CALL DRAW_TAB_CONTROL_METRO_LEFT
    END

STYLE TAB_CONTROL_METRO_LEFT_ORANGE 4, 5, 5, 2, 1, 0, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_ORANGE
    CALL DRAW_TAB_CONTROL_METRO_LEFT
    END

STYLE TAB_CONTROL_METRO_RIGHT_BLUE 4, 5, 5, 0, 1, 2, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_BLUE
    CALL DRAW_TAB_CONTROL_METRO_RIGHT
    END

STYLE TAB_CONTROL_METRO_RIGHT_ORANGE 4, 5, 5, 0, 1, 2, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_ORANGE
    CALL DRAW_TAB_CONTROL_METRO_RIGHT
    END

STYLE TAB_CONTROL_METRO_PANE_BLUE 1, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_BLUE
    CALL DRAW_TAB_CONTROL_METRO_PANE
    END

STYLE TAB_CONTROL_METRO_PANE_ORANGE 1, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_TAB_CONTROL_METRO_ORANGE
    CALL DRAW_TAB_CONTROL_METRO_PANE
    END

SUB SET_COLORS_TAB_CONTROL_METRO_BLUE
    SETCOLOR 0, key(11), 229, 241, 251, 255
    SETCOLOR 0, key(12), 255, 255, 255, 255
    SETCOLOR 0, key(20), 217, 217, 217, 255
    SETCOLOR 0, key(21), 126, 180, 234, 255
    SETCOLOR 0, key(22), 0, 120, 215, 255
    SETCOLOR 0, key(23), 230, 230, 230, 255
    SETCOLOR 0, key(30), 217, 217, 217, 255
    END

SUB SET_COLORS_TAB_CONTROL_METRO_ORANGE
    SETCOLOR 0, key(11), 253, 240, 224, 255
    SETCOLOR 0, key(12), 255, 255, 255, 255
    SETCOLOR 0, key(20), 217, 217, 217, 255
    SETCOLOR 0, key(21), 240, 168, 96, 255
    SETCOLOR 0, key(22), 232, 125, 30, 255
    SETCOLOR 0, key(23), 230, 230, 230, 255
    SETCOLOR 0, key(30), 217, 217, 217, 255
    END

# Normal and disabled faces are key 0, the surface; the selected face is the page face (key 12).

SUB DRAW_TAB_CONTROL_METRO_TOP
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(20), key(20), W-1, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(21), key(21), W-1, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(20), key(20), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, W, 2
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(23), key(23), W-1, 0, W, H
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_TAB_CONTROL_METRO_BOTTOM
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(20), key(20), W-1, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(21), key(21), W-1, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(20), key(20), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 0, H-2, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(23), key(23), W-1, 0, W, H
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_TAB_CONTROL_METRO_LEFT
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(20), key(20), 0, H-1, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(21), key(21), 0, H-1, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(20), key(20), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(22), key(22), 0, 0, 2, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(23), key(23), 0, H-1, W, H
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_TAB_CONTROL_METRO_RIGHT
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(20), key(20), 0, H-1, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(21), key(21), 0, H-1, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(20), key(20), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(22), key(22), W-2, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), W-1, 0, W, H
    SHADE 0xFFFF, 0, key(23), key(23), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(23), key(23), 0, H-1, W, H
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_TAB_CONTROL_METRO_PANE
    CLEARSTOPS
    STOP 255, key(12)
    MAKEPALETTE 100, 0
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, key(30), key(30), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(30), key(30), 0, H-1, W, H
    SHADE 0xFFFF, 0, key(30), key(30), 0, 0, 1, H
    SHADE 0xFFFF, 0, key(30), key(30), W-1, 0, W, H
    TOSTRIP 0, 0xFFFF
    END
