# Edit edges of the VISTA scheme: four states (normal, hot, focused, disabled) of a 5 x 5 frame
# with 2-pixel margins, a rim of key 10+s and a transparent inside; and the edit control's
# button, two states of a 3 x 3 frame.

STYLE EDIT_EDGE_VISTA 4, 5, 5, 2, 2, 2, 2
    CALL SET_COLORS_EDIT_EDGE_VISTA_LIGHT
    CALL DRAW_EDIT_EDGE_VISTA
    END

STYLE EDIT_EDGE_VISTA_BW 4, 5, 5, 2, 2, 2, 2
    CALL SET_COLORS_EDIT_EDGE_VISTA_DARK
    CALL DRAW_EDIT_EDGE_VISTA
    END

SUB SET_COLORS_EDIT_EDGE_VISTA_LIGHT
    SETCOLOR 0, key(10), 171, 173, 179, 255
    SETCOLOR 0, key(11), 126, 180, 234, 255
    SETCOLOR 0, key(12), 86, 157, 229, 255
    SETCOLOR 0, key(13), 217, 217, 217, 255
    END

SUB SET_COLORS_EDIT_EDGE_VISTA_DARK
    SETCOLOR 0, key(10), 96, 96, 96, 255
    SETCOLOR 0, key(11), 160, 160, 160, 255
    SETCOLOR 0, key(12), 200, 200, 200, 255
    SETCOLOR 0, key(13), 64, 64, 64, 255
    END

SUB DRAW_EDIT_EDGE_VISTA
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, white(0), white(0), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 0, white(0), white(0), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    SHADE 0xFFFF, 0, white(0), white(0), 1, 1, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    SHADE 0xFFFF, 0, white(0), white(0), 1, 1, W-1, H-1
    TOSTRIP 3, 0xFFFF
    END

STYLE EDITCONTROL_BUTTON 2, 3, 3, 1, 1, 1, 1
    CALL SET_COLORS_EDITCONTROL_BUTTON
    CALL DRAW_EDITCONTROL_BUTTON
    END

SUB SET_COLORS_EDITCONTROL_BUTTON
    SETCOLOR 0, key(10), 172, 172, 172, 255
    SETCOLOR 0, key(40), 242, 242, 242, 255
    SETCOLOR 0, key(70), 222, 222, 222, 255
    SETCOLOR 0, key(11), 45, 137, 229, 255
    SETCOLOR 0, key(41), 224, 239, 255, 255
    SETCOLOR 0, key(71), 183, 219, 255, 255
    END

SUB DRAW_EDITCONTROL_BUTTON
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 1, key(40), key(70), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    SHADE 0xFFFF, 1, key(41), key(71), 1, 1, W-1, H-1
    TOSTRIP 1, 0xFFFF
    END
