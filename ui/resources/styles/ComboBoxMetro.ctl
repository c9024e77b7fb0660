# Combo boxes of the METRO scheme.
#
# The edge around a drop-down box with an edit part: four states of 5 x 5 with 2-pixel margins
# (0 normal, 1 hot, 2 focused, 3 disabled). A one-pixel outline in the state's colour (keys
# 10-13) with its corner pixels clear, so the surface shows through the rounded corners; inside
# it the edit's background: key 1, or key 2 (the static background) when disabled.

STYLE COMBOBOX_EDGE_METRO 4, 5, 5, 2, 2, 2, 2
    CALL SET_BACKGROUNDS_COMBOBOX_EDGE_METRO
    CALL SET_COLORS_EDIT_EDGE_METRO
    CALL DRAW_EDIT_EDGE_METRO
    END

STYLE COMBOBOX_EDGE_METRO_BW 4, 5, 5, 2, 2, 2, 2
    CALL SET_BACKGROUNDS_COMBOBOX_EDGE_METRO
    CALL SET_COLORS_EDIT_EDGE_METRO_BW
    CALL DRAW_EDIT_EDGE_METRO
    END

# The edge is the edit frame's, so that a box reads like the edits beside it; its backgrounds
# are white where the box names none.
SUB SET_BACKGROUNDS_COMBOBOX_EDGE_METRO
    SETCOLOR 0, key(1), 255, 255, 255, 255
    SETCOLOR 0, key(2), 255, 255, 255, 255
    END

# The drop-down button: twelve states of 3 x 3 with 1-pixel margins, a face (keys 30-37) inside
# a one-pixel rim (keys 40-47). States 0-3 serve boxes with an edit part, where the button shows
# only while hot (1) or dropped (2): states 0 and 3 stay clear over the edge. States 8-11 cover a
# whole drop-down list: normal, hot, dropped, disabled. States 4-7 are not used.

STYLE COMBOBOX_DROPDOWNBUTTON_METRO_BLUE 12, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(31), 229, 241, 251, 255
    SETCOLOR 0, key(41), 126, 180, 234, 255
    SETCOLOR 0, key(32), 204, 228, 247, 255
    SETCOLOR 0, key(42), 86, 157, 229, 255
    CALL SET_COLORS_COMBOBOX_DROPDOWNBUTTON_METRO_LIST
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_METRO
    END

STYLE COMBOBOX_DROPDOWNBUTTON_METRO_ORANGE 12, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(31), 255, 240, 220, 255
    SETCOLOR 0, key(41), 240, 150, 60, 255
    SETCOLOR 0, key(32), 255, 228, 196, 255
    SETCOLOR 0, key(42), 230, 120, 30, 255
    CALL SET_COLORS_COMBOBOX_DROPDOWNBUTTON_METRO_LIST
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_METRO
    END

STYLE COMBOBOX_DROPDOWNBUTTON_METRO_BW 12, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(31), 96, 96, 96, 255
    SETCOLOR 0, key(41), 160, 160, 160, 255
    SETCOLOR 0, key(32), 72, 72, 72, 255
    SETCOLOR 0, key(42), 192, 192, 192, 255
    SETCOLOR 0, key(30), 64, 64, 64, 255
    SETCOLOR 0, key(40), 112, 112, 112, 255
    SETCOLOR 0, key(33), 56, 56, 56, 255
    SETCOLOR 0, key(43), 80, 80, 80, 255
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_METRO
    END

# The normal and disabled faces of a drop-down list in the light looks.
SUB SET_COLORS_COMBOBOX_DROPDOWNBUTTON_METRO_LIST
    SETCOLOR 0, key(30), 240, 240, 240, 255
    SETCOLOR 0, key(40), 172, 172, 172, 255
    SETCOLOR 0, key(33), 244, 244, 244, 255
    SETCOLOR 0, key(43), 191, 191, 191, 255
    END

# The work bitmap as a face of key 20 inside a rim of key 21.
SUB DRAW_COMBOBOX_DROPDOWNBUTTON_STATE
    SHADE 0xFFFF, 0, key(21), key(21), 0, 0, W, H
    SHADE 0xFFFF, 0, key(20), key(20), 1, 1, W-1, H-1
    END

SUB DRAW_COMBOBOX_DROPDOWNBUTTON_METRO
    MIXCOLOR 1, key(20), key(31), key(31), 255, 0
    MIXCOLOR 1, key(21), key(41), key(41), 255, 0
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_STATE
    TOSTRIP 1, 0xFFFF
    TOSTRIP 9, 0xFFFF
    MIXCOLOR 1, key(20), key(32), key(32), 255, 0
    MIXCOLOR 1, key(21), key(42), key(42), 255, 0
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_STATE
    TOSTRIP 2, 0xFFFF
    TOSTRIP 10, 0xFFFF
    MIXCOLOR 1, key(20), key(30), key(30), 255, 0
    MIXCOLOR 1, key(21), key(40), key(40), 255, 0
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_STATE
    TOSTRIP 8, 0xFFFF
    MIXCOLOR 1, key(20), key(33), key(33), 255, 0
    MIXCOLOR 1, key(21), key(43), key(43), 255, 0
    CALL DRAW_COMBOBOX_DROPDOWNBUTTON_STATE
    TOSTRIP 11, 0xFFFF
    END
