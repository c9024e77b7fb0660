# The glyphs of a flat window's caption buttons: 16 states of the glyph square, no margins.
# Images 0-3 close, 4-7 minimise, 8-11 maximise, 12-15 restore, each normal, hot, pressed and
# disabled; image i is its glyph in colour key(i) on clear ground, so the button's face shows
# around it. A window passes the normal glyph colour as key 0 and the disabled one as key 15;
# the other normal and disabled images follow those two unless their own keys are passed too.
# Close hot and pressed are white (over the red face), the other hot and pressed glyphs black.
#
# PREPARE_<GLYPH>_CAPTION_BUTTON_<SCALE> draws the glyph's shape for the scale into the second
# work bitmap as an opaque mask; FINALIZE_<GLYPH>_CAPTION_BUTTON colours it into the four states.
# The shapes are those a window draws with lines when no style loads: a square of side
# 10, 12, 15 or 20 with lines 1 (2 at 200 %) wide; the restore glyph's squares are offset by a
# fifth of the side. An outline is its square filled, then cleared inside; the restore glyph's
# front square is drawn over the back one, so that it hides what lies behind it. The crosses'
# diagonals have no such shortcut and are set row by row.

STYLE CAPTION_BUTTON_100 16, 10, 10, 0, 0, 0, 0
    CALL SET_COLORS_CAPTION_BUTTON
    CALL PREPARE_CLOSE_CAPTION_BUTTON_100
    CALL FINALIZE_CLOSE_CAPTION_BUTTON
    CALL PREPARE_MINIMIZE_CAPTION_BUTTON_100
    CALL FINALIZE_MINIMIZE_CAPTION_BUTTON
    CALL PREPARE_MAXIMIZE_CAPTION_BUTTON_100
    CALL FINALIZE_MAXIMIZE_CAPTION_BUTTON
    CALL PREPARE_RESTORE_CAPTION_BUTTON_100
    CALL FINALIZE_RESTORE_CAPTION_BUTTON
    END

STYLE CAPTION_BUTTON_125 16, 12, 12, 0, 0, 0, 0
    CALL SET_COLORS_CAPTION_BUTTON
    CALL PREPARE_CLOSE_CAPTION_BUTTON_125
    CALL FINALIZE_CLOSE_CAPTION_BUTTON
    CALL PREPARE_MINIMIZE_CAPTION_BUTTON_125
    CALL FINALIZE_MINIMIZE_CAPTION_BUTTON
    CALL PREPARE_MAXIMIZE_CAPTION_BUTTON_125
    CALL FINALIZE_MAXIMIZE_CAPTION_BUTTON
    CALL PREPARE_RESTORE_CAPTION_BUTTON_125
    CALL FINALIZE_RESTORE_CAPTION_BUTTON
    END

STYLE CAPTION_BUTTON_150 16, 15, 15, 0, 0, 0, 0
    CALL SET_COLORS_CAPTION_BUTTON
    CALL PREPARE_CLOSE_CAPTION_BUTTON_150
    CALL FINALIZE_CLOSE_CAPTION_BUTTON
    CALL PREPARE_MINIMIZE_CAPTION_BUTTON_150
    CALL FINALIZE_MINIMIZE_CAPTION_BUTTON
    CALL PREPARE_MAXIMIZE_CAPTION_BUTTON_150
    CALL FINALIZE_MAXIMIZE_CAPTION_BUTTON
    CALL PREPARE_RESTORE_CAPTION_BUTTON_150
    CALL FINALIZE_RESTORE_CAPTION_BUTTON
    END

STYLE CAPTION_BUTTON_200 16, 20, 20, 0, 0, 0, 0
    CALL SET_COLORS_CAPTION_BUTTON
    CALL PREPARE_CLOSE_CAPTION_BUTTON_200
    CALL FINALIZE_CLOSE_CAPTION_BUTTON
    CALL PREPARE_MINIMIZE_CAPTION_BUTTON_200
    CALL FINALIZE_MINIMIZE_CAPTION_BUTTON
    CALL PREPARE_MAXIMIZE_CAPTION_BUTTON_200
    CALL FINALIZE_MAXIMIZE_CAPTION_BUTTON
    CALL PREPARE_RESTORE_CAPTION_BUTTON_200
    CALL FINALIZE_RESTORE_CAPTION_BUTTON
    END

SUB SET_COLORS_CAPTION_BUTTON
    SETCOLOR 0, key(0), 0, 0, 0, 255
    SETCOLOR 0, key(15), 169, 169, 169, 255
    SETCOLOR 0, key(1), 255, 255, 255, 255
    SETCOLOR 0, key(2), 255, 255, 255, 255
    SETCOLOR 0, key(5), 0, 0, 0, 255
    SETCOLOR 0, key(6), 0, 0, 0, 255
    SETCOLOR 0, key(9), 0, 0, 0, 255
    SETCOLOR 0, key(10), 0, 0, 0, 255
    SETCOLOR 0, key(13), 0, 0, 0, 255
    SETCOLOR 0, key(14), 0, 0, 0, 255
    MIXCOLOR 0, key(4), key(0), key(0), 255, 0
    MIXCOLOR 0, key(8), key(0), key(0), 255, 0
    MIXCOLOR 0, key(12), key(0), key(0), 255, 0
    MIXCOLOR 0, key(3), key(15), key(15), 255, 0
    MIXCOLOR 0, key(7), key(15), key(15), 255, 0
    MIXCOLOR 0, key(11), key(15), key(15), 255, 0
    END

SUB FINALIZE_CLOSE_CAPTION_BUTTON
    SHADE 0xFFFF, 0, key(0), key(0), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, key(1), key(1), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, key(2), key(2), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, key(3), key(3), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    END

SUB FINALIZE_MINIMIZE_CAPTION_BUTTON
    SHADE 0xFFFF, 0, key(4), key(4), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, key(5), key(5), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, key(6), key(6), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, key(7), key(7), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 7, 0xFFFF
    END

SUB FINALIZE_MAXIMIZE_CAPTION_BUTTON
    SHADE 0xFFFF, 0, key(8), key(8), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 8, 0xFFFF
    SHADE 0xFFFF, 0, key(9), key(9), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 9, 0xFFFF
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 10, 0xFFFF
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 11, 0xFFFF
    END

SUB FINALIZE_RESTORE_CAPTION_BUTTON
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 12, 0xFFFF
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 13, 0xFFFF
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 14, 0xFFFF
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 15, 0xFFFF
    END

SUB PREPARE_CLOSE_CAPTION_BUTTON_100
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 1, 1
    SHADE 0xFFFE, 0, white(255), white(255), 9, 0, 10, 1
    SHADE 0xFFFE, 0, white(255), white(255), 1, 1, 2, 2
    SHADE 0xFFFE, 0, white(255), white(255), 8, 1, 9, 2
    SHADE 0xFFFE, 0, white(255), white(255), 2, 2, 3, 3
    SHADE 0xFFFE, 0, white(255), white(255), 7, 2, 8, 3
    SHADE 0xFFFE, 0, white(255), white(255), 3, 3, 4, 4
    SHADE 0xFFFE, 0, white(255), white(255), 6, 3, 7, 4
    SHADE 0xFFFE, 0, white(255), white(255), 4, 4, 6, 5
    SHADE 0xFFFE, 0, white(255), white(255), 4, 5, 6, 6
    SHADE 0xFFFE, 0, white(255), white(255), 3, 6, 4, 7
    SHADE 0xFFFE, 0, white(255), white(255), 6, 6, 7, 7
    SHADE 0xFFFE, 0, white(255), white(255), 2, 7, 3, 8
    SHADE 0xFFFE, 0, white(255), white(255), 7, 7, 8, 8
    SHADE 0xFFFE, 0, white(255), white(255), 1, 8, 2, 9
    SHADE 0xFFFE, 0, white(255), white(255), 8, 8, 9, 9
    SHADE 0xFFFE, 0, white(255), white(255), 0, 9, 1, 10
    SHADE 0xFFFE, 0, white(255), white(255), 9, 9, 10, 10
    END

SUB PREPARE_MINIMIZE_CAPTION_BUTTON_100
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 5, 10, 6
    END

SUB PREPARE_MAXIMIZE_CAPTION_BUTTON_100
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 10, 10
    SHADE 0xFFFE, 0, white(0), white(0), 1, 1, 9, 9
    END

SUB PREPARE_RESTORE_CAPTION_BUTTON_100
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 2, 0, 10, 8
    SHADE 0xFFFE, 0, white(0), white(0), 3, 1, 9, 7
    SHADE 0xFFFE, 0, white(255), white(255), 0, 2, 8, 10
    SHADE 0xFFFE, 0, white(0), white(0), 1, 3, 7, 9
    END

SUB PREPARE_CLOSE_CAPTION_BUTTON_125
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 1, 1
    SHADE 0xFFFE, 0, white(255), white(255), 11, 0, 12, 1
    SHADE 0xFFFE, 0, white(255), white(255), 1, 1, 2, 2
    SHADE 0xFFFE, 0, white(255), white(255), 10, 1, 11, 2
    SHADE 0xFFFE, 0, white(255), white(255), 2, 2, 3, 3
    SHADE 0xFFFE, 0, white(255), white(255), 9, 2, 10, 3
    SHADE 0xFFFE, 0, white(255), white(255), 3, 3, 4, 4
    SHADE 0xFFFE, 0, white(255), white(255), 8, 3, 9, 4
    SHADE 0xFFFE, 0, white(255), white(255), 4, 4, 5, 5
    SHADE 0xFFFE, 0, white(255), white(255), 7, 4, 8, 5
    SHADE 0xFFFE, 0, white(255), white(255), 5, 5, 7, 6
    SHADE 0xFFFE, 0, white(255), white(255), 5, 6, 7, 7
    SHADE 0xFFFE, 0, white(255), white(255), 4, 7, 5, 8
    SHADE 0xFFFE, 0, white(255), white(255), 7, 7, 8, 8
    SHADE 0xFFFE, 0, white(255), white(255), 3, 8, 4, 9
    SHADE 0xFFFE, 0, white(255), white(255), 8, 8, 9, 9
    SHADE 0xFFFE, 0, white(255), white(255), 2, 9, 3, 10
    SHADE 0xFFFE, 0, white(255), white(255), 9, 9, 10, 10
    SHADE 0xFFFE, 0, white(255), white(255), 1, 10, 2, 11
    SHADE 0xFFFE, 0, white(255), white(255), 10, 10, 11, 11
    SHADE 0xFFFE, 0, white(255), white(255), 0, 11, 1, 12
    SHADE 0xFFFE, 0, white(255), white(255), 11, 11, 12, 12
    END

SUB PREPARE_MINIMIZE_CAPTION_BUTTON_125
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 6, 12, 7
    END

SUB PREPARE_MAXIMIZE_CAPTION_BUTTON_125
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 12, 12
    SHADE 0xFFFE, 0, white(0), white(0), 1, 1, 11, 11
    END

SUB PREPARE_RESTORE_CAPTION_BUTTON_125
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 2, 0, 12, 10
    SHADE 0xFFFE, 0, white(0), white(0), 3, 1, 11, 9
    SHADE 0xFFFE, 0, white(255), white(255), 0, 2, 10, 12
    SHADE 0xFFFE, 0, white(0), white(0), 1, 3, 9, 11
    END

SUB PREPARE_CLOSE_CAPTION_BUTTON_150
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 1, 1
    SHADE 0xFFFE, 0, white(255), white(255), 14, 0, 15, 1
    SHADE 0xFFFE, 0, white(255), white(255), 1, 1, 2, 2
    SHADE 0xFFFE, 0, white(255), white(255), 13, 1, 14, 2
    SHADE 0xFFFE, 0, white(255), white(255), 2, 2, 3, 3
    SHADE 0xFFFE, 0, white(255), white(255), 12, 2, 13, 3
    SHADE 0xFFFE, 0, white(255), white(255), 3, 3, 4, 4
    SHADE 0xFFFE, 0, white(255), white(255), 11, 3, 12, 4
    SHADE 0xFFFE, 0, white(255), white(255), 4, 4, 5, 5
    SHADE 0xFFFE, 0, white(255), white(255), 10, 4, 11, 5
    SHADE 0xFFFE, 0, white(255), white(255), 5, 5, 6, 6
    SHADE 0xFFFE, 0, white(255), white(255), 9, 5, 10, 6
    SHADE 0xFFFE, 0, white(255), white(255), 6, 6, 7, 7
    SHADE 0xFFFE, 0, white(255), white(255), 8, 6, 9, 7
    SHADE 0xFFFE, 0, white(255), white(255), 7, 7, 8, 8
    SHADE 0xFFFE, 0, white(255), white(255), 6, 8, 7, 9
    SHADE 0xFFFE, 0, white(255), white(255), 8, 8, 9, 9
    SHADE 0xFFFE, 0, white(255), white(255), 5, 9, 6, 10
    SHADE 0xFFFE, 0, white(255), white(255), 9, 9, 10, 10
    SHADE 0xFFFE, 0, white(255), white(255), 4, 10, 5, 11
    SHADE 0xFFFE, 0, white(255), white(255), 10, 10, 11, 11
    SHADE 0xFFFE, 0, white(255), white(255), 3, 11, 4, 12
    SHADE 0xFFFE, 0, white(255), white(255), 11, 11, 12, 12
    SHADE 0xFFFE, 0, white(255), white(255), 2, 12, 3, 13
    SHADE 0xFFFE, 0, white(255), white(255), 12, 12, 13, 13
    SHADE 0xFFFE, 0, white(255), white(255), 1, 13, 2, 14
    SHADE 0xFFFE, 0, white(255), white(255), 13, 13, 14, 14
    SHADE 0xFFFE, 0, white(255), white(255), 0, 14, 1, 15
    SHADE 0xFFFE, 0, white(255), white(255), 14, 14, 15, 15
    END

SUB PREPARE_MINIMIZE_CAPTION_BUTTON_150
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 7, 15, 8
    END

SUB PREPARE_MAXIMIZE_CAPTION_BUTTON_150
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 15, 15
    SHADE 0xFFFE, 0, white(0), white(0), 1, 1, 14, 14
    END

SUB PREPARE_RESTORE_CAPTION_BUTTON_150
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 3, 0, 15, 12
    SHADE 0xFFFE, 0, white(0), white(0), 4, 1, 14, 11
    SHADE 0xFFFE, 0, white(255), white(255), 0, 3, 12, 15
    SHADE 0xFFFE, 0, white(0), white(0), 1, 4, 11, 14
    END

SUB PREPARE_CLOSE_CAPTION_BUTTON_200
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 2, 1
    SHADE 0xFFFE, 0, white(255), white(255), 18, 0, 20, 1
    SHADE 0xFFFE, 0, white(255), white(255), 1, 1, 3, 2
    SHADE 0xFFFE, 0, white(255), white(255), 17, 1, 19, 2
    SHADE 0xFFFE, 0, white(255), white(255), 2, 2, 4, 3
    SHADE 0xFFFE, 0, white(255), white(255), 16, 2, 18, 3
    SHADE 0xFFFE, 0, white(255), white(255), 3, 3, 5, 4
    SHADE 0xFFFE, 0, white(255), white(255), 15, 3, 17, 4
    SHADE 0xFFFE, 0, white(255), white(255), 4, 4, 6, 5
    SHADE 0xFFFE, 0, white(255), white(255), 14, 4, 16, 5
    SHADE 0xFFFE, 0, white(255), white(255), 5, 5, 7, 6
    SHADE 0xFFFE, 0, white(255), white(255), 13, 5, 15, 6
    SHADE 0xFFFE, 0, white(255), white(255), 6, 6, 8, 7
    SHADE 0xFFFE, 0, white(255), white(255), 12, 6, 14, 7
    SHADE 0xFFFE, 0, white(255), white(255), 7, 7, 9, 8
    SHADE 0xFFFE, 0, white(255), white(255), 11, 7, 13, 8
    SHADE 0xFFFE, 0, white(255), white(255), 8, 8, 12, 9
    SHADE 0xFFFE, 0, white(255), white(255), 9, 9, 11, 10
    SHADE 0xFFFE, 0, white(255), white(255), 8, 10, 12, 11
    SHADE 0xFFFE, 0, white(255), white(255), 7, 11, 9, 12
    SHADE 0xFFFE, 0, white(255), white(255), 11, 11, 13, 12
    SHADE 0xFFFE, 0, white(255), white(255), 6, 12, 8, 13
    SHADE 0xFFFE, 0, white(255), white(255), 12, 12, 14, 13
    SHADE 0xFFFE, 0, white(255), white(255), 5, 13, 7, 14
    SHADE 0xFFFE, 0, white(255), white(255), 13, 13, 15, 14
    SHADE 0xFFFE, 0, white(255), white(255), 4, 14, 6, 15
    SHADE 0xFFFE, 0, white(255), white(255), 14, 14, 16, 15
    SHADE 0xFFFE, 0, white(255), white(255), 3, 15, 5, 16
    SHADE 0xFFFE, 0, white(255), white(255), 15, 15, 17, 16
    SHADE 0xFFFE, 0, white(255), white(255), 2, 16, 4, 17
    SHADE 0xFFFE, 0, white(255), white(255), 16, 16, 18, 17
    SHADE 0xFFFE, 0, white(255), white(255), 1, 17, 3, 18
    SHADE 0xFFFE, 0, white(255), white(255), 17, 17, 19, 18
    SHADE 0xFFFE, 0, white(255), white(255), 0, 18, 2, 19
    SHADE 0xFFFE, 0, white(255), white(255), 18, 18, 20, 19
    SHADE 0xFFFE, 0, white(255), white(255), 0, 19, 1, 20
    SHADE 0xFFFE, 0, white(255), white(255), 19, 19, 20, 20
    END

SUB PREPARE_MINIMIZE_CAPTION_BUTTON_200
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 0, 9, 20, 11
    END

SUB PREPARE_MAXIMIZE_CAPTION_BUTTON_200
    SHADE 0xFFFE, 0, white(255), white(255), 0, 0, 20, 20
    SHADE 0xFFFE, 0, white(0), white(0), 2, 2, 18, 18
    END

SUB PREPARE_RESTORE_CAPTION_BUTTON_200
    SHADE 0xFFFE, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFE, 0, white(255), white(255), 4, 0, 20, 16
    SHADE 0xFFFE, 0, white(0), white(0), 6, 2, 18, 14
    SHADE 0xFFFE, 0, white(255), white(255), 0, 4, 16, 20
    SHADE 0xFFFE, 0, white(0), white(0), 2, 6, 14, 18
    END
