# Shared steps of the THRESHOLD arrows and sort marks: the PREPARE_ steps give the triangle's
# width and height for a display scale in user variables 1 and 2; the FINALIZE_ steps draw the
# eight (arrows) or two (sort marks) states, each a triangle of three rows, narrowing by one pixel
# on each side per row.

SUB PREPARE_COMBOBOX_ARROW_DOWN_THRESHOLD_100
    SETVAR 1, 10
    SETVAR 2, 7
    END

SUB PREPARE_COMBOBOX_ARROW_DOWN_THRESHOLD_125
    SETVAR 1, 9
    SETVAR 2, 6
    END

SUB PREPARE_COMBOBOX_ARROW_DOWN_THRESHOLD_150
    SETVAR 1, 11
    SETVAR 2, 7
    END

SUB PREPARE_COMBOBOX_ARROW_DOWN_THRESHOLD_200
    SETVAR 1, 14
    SETVAR 2, 9
    END

SUB PREPARE_COMBOBOX_ARROW_RIGHT_THRESHOLD_100
    SETVAR 1, 6
    SETVAR 2, 11
    END

SUB PREPARE_COMBOBOX_ARROW_RIGHT_THRESHOLD_125
    SETVAR 1, 6
    SETVAR 2, 9
    END

SUB PREPARE_COMBOBOX_ARROW_RIGHT_THRESHOLD_150
    SETVAR 1, 7
    SETVAR 2, 11
    END

SUB PREPARE_COMBOBOX_ARROW_RIGHT_THRESHOLD_200
    SETVAR 1, 9
    SETVAR 2, 14
    END

SUB PREPARE_HEADER_SORT_THRESHOLD_100
    SETVAR 1, 9
    SETVAR 2, 5
    END

SUB PREPARE_HEADER_SORT_THRESHOLD_125
    SETVAR 1, 9
    SETVAR 2, 6
    END

SUB PREPARE_HEADER_SORT_THRESHOLD_150
    SETVAR 1, 11
    SETVAR 2, 8
    END

SUB PREPARE_HEADER_SORT_THRESHOLD_200
    SETVAR 1, 13
    SETVAR 2, 9
    END

SUB FINALIZE_COMBOBOX_ARROW_THRESHOLD
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, W-2, 3
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, W-2, 3
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(12), key(12), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(12), key(12), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(12), key(12), 2, 2, W-2, 3
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(13), key(13), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(13), key(13), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(13), key(13), 2, 2, W-2, 3
    TOSTRIP 3, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(14), key(14), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(14), key(14), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(14), key(14), 2, 2, W-2, 3
    TOSTRIP 4, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(15), key(15), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(15), key(15), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(15), key(15), 2, 2, W-2, 3
    TOSTRIP 5, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(16), key(16), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(16), key(16), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(16), key(16), 2, 2, W-2, 3
    TOSTRIP 6, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(17), key(17), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(17), key(17), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(17), key(17), 2, 2, W-2, 3
    TOSTRIP 7, 0xFFFF
    END

SUB FINALIZE_HEADER_SORT_THRESHOLD
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(10), key(10), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(10), key(10), 2, 2, W-2, 3
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 0, 0, W, 1
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, W-1, 2
    SHADE 0xFFFF, 0, key(11), key(11), 2, 2, W-2, 3
    TOSTRIP 1, 0xFFFF
    END
