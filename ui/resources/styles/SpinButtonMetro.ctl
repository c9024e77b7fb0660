# Up-down controls of the METRO scheme.
#
# The half-buttons: four states of 3 x 3 with 1-pixel margins (0 normal, 1 hot, 2 pressed,
# 3 disabled), flat: the normal and disabled halves are clear, so the field's background shows;
# hot and pressed fill the half in the accent's light and stronger tint (keys 11 and 12).

STYLE SPIN_BUTTON_METRO_BLUE 4, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(11), 229, 241, 251, 255
    SETCOLOR 0, key(12), 204, 228, 247, 255
    CALL DRAW_SPIN_BUTTON_METRO
    END

STYLE SPIN_BUTTON_METRO_ORANGE 4, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(11), 255, 236, 214, 255
    SETCOLOR 0, key(12), 255, 214, 166, 255
    CALL DRAW_SPIN_BUTTON_METRO
    END

STYLE SPIN_BUTTON_METRO_BW 4, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(11), 80, 80, 80, 255
    SETCOLOR 0, key(12), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_METRO
    END

SUB DRAW_SPIN_BUTTON_METRO
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    END

# The arrow glyphs: four states of the glyph's size, no margins. Vertical: 0 up, 1 up disabled,
# 2 down, 3 down disabled; horizontal: 0 left, 1 left disabled, 2 right, 3 right disabled. Each
# glyph is a solid triangle one pixel wider (or higher) per row (column) on each side, in key 10
# and, disabled, key 11; the rest is clear.

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_5X3 4, 5, 3, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_5X3
    END

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_7X4 4, 7, 4, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_7X4
    END

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_11X6 4, 11, 6, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_11X6
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_3X5 4, 3, 5, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_3X5
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_4X7 4, 4, 7, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_4X7
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_6X11 4, 6, 11, 0, 0, 0, 0
    SETCOLOR 0, key(10), 68, 68, 68, 255
    SETCOLOR 0, key(11), 170, 170, 170, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_6X11
    END

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_BW_5X3 4, 5, 3, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_5X3
    END

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_BW_7X4 4, 7, 4, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_7X4
    END

STYLE SPIN_BUTTON_VERT_ARROWS_METRO_BW_11X6 4, 11, 6, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_11X6
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_BW_3X5 4, 3, 5, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_3X5
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_BW_4X7 4, 4, 7, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_4X7
    END

STYLE SPIN_BUTTON_HORZ_ARROWS_METRO_BW_6X11 4, 6, 11, 0, 0, 0, 0
    SETCOLOR 0, key(10), 220, 220, 220, 255
    SETCOLOR 0, key(11), 110, 110, 110, 255
    CALL DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_6X11
    END

# The glyphs of each size, drawn in the colours the light and the dark style set.
SUB DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_5X3
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 2, 0, 3, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(10), key(10), 0, 2, 5, 3
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 2, 0, 3, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(11), key(11), 0, 2, 5, 3
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 5, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 4, 2
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 5, 1
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_7X4
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 3, 0, 4, 1
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 5, 2
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(10), key(10), 0, 3, 7, 4
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 3, 0, 4, 1
    SHADE 0xFFFF, 0, key(11), key(11), 2, 1, 5, 2
    SHADE 0xFFFF, 0, key(11), key(11), 1, 2, 6, 3
    SHADE 0xFFFF, 0, key(11), key(11), 0, 3, 7, 4
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 7, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 5, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 6, 2
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 7, 1
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_SPIN_BUTTON_VERT_ARROWS_METRO_11X6
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 5, 0, 6, 1
    SHADE 0xFFFF, 0, key(10), key(10), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(10), key(10), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(10), key(10), 0, 5, 11, 6
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 5, 0, 6, 1
    SHADE 0xFFFF, 0, key(11), key(11), 4, 1, 7, 2
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 8, 3
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 9, 4
    SHADE 0xFFFF, 0, key(11), key(11), 1, 4, 10, 5
    SHADE 0xFFFF, 0, key(11), key(11), 0, 5, 11, 6
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 11, 1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 7, 5
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 8, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 9, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 10, 2
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 11, 1
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_3X5
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 2, 1, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 0, 3, 5
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 2, 1, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 0, 3, 5
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 3
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 5
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 3
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 4
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 5
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_4X7
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 3, 1, 4
    SHADE 0xFFFF, 0, key(10), key(10), 1, 2, 2, 5
    SHADE 0xFFFF, 0, key(10), key(10), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(10), key(10), 3, 0, 4, 7
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 3, 1, 4
    SHADE 0xFFFF, 0, key(11), key(11), 1, 2, 2, 5
    SHADE 0xFFFF, 0, key(11), key(11), 2, 1, 3, 6
    SHADE 0xFFFF, 0, key(11), key(11), 3, 0, 4, 7
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 4
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 6
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 7
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 4
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 5
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 6
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 7
    TOSTRIP 3, 0xFFFF
    END

SUB DRAW_SPIN_BUTTON_HORZ_ARROWS_METRO_6X11
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 5, 1, 6
    SHADE 0xFFFF, 0, key(10), key(10), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(10), key(10), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(10), key(10), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(10), key(10), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(10), key(10), 5, 0, 6, 11
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 5, 1, 6
    SHADE 0xFFFF, 0, key(11), key(11), 1, 4, 2, 7
    SHADE 0xFFFF, 0, key(11), key(11), 2, 3, 3, 8
    SHADE 0xFFFF, 0, key(11), key(11), 3, 2, 4, 9
    SHADE 0xFFFF, 0, key(11), key(11), 4, 1, 5, 10
    SHADE 0xFFFF, 0, key(11), key(11), 5, 0, 6, 11
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 5, 5, 6, 6
    SHADE 0xFFFF, 0, key(10), key(10), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(10), key(10), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, 1, 11
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 5, 5, 6, 6
    SHADE 0xFFFF, 0, key(11), key(11), 4, 4, 5, 7
    SHADE 0xFFFF, 0, key(11), key(11), 3, 3, 4, 8
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, 3, 9
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, 2, 10
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, 1, 11
    TOSTRIP 3, 0xFFFF
    END
