# Expand glyphs of the skinned tree: four states of the glyph's size, no margins (0 collapsed,
# 1 collapsed and hot, 2 expanded, 3 expanded and hot). Each is a square box outlined in key 10
# (hot: key 12), clear inside, round a plus (collapsed) or minus (expanded) in key 11 (hot:
# key 13), centred in the glyph; the rest is clear so the tree's background shows.

STYLE TREE_GLYPH_METRO_15X15 4, 15, 15, 0, 0, 0, 0
    CALL SET_COLORS_TREE_GLYPH_METRO
    CALL DRAW_TREE_GLYPH_METRO_15X15
    END

STYLE TREE_GLYPH_METRO_19X19 4, 19, 19, 0, 0, 0, 0
    CALL SET_COLORS_TREE_GLYPH_METRO
    CALL DRAW_TREE_GLYPH_METRO_19X19
    END

STYLE TREE_GLYPH_METRO_23X23 4, 23, 23, 0, 0, 0, 0
    CALL SET_COLORS_TREE_GLYPH_METRO
    CALL DRAW_TREE_GLYPH_METRO_23X23
    END

SUB SET_COLORS_TREE_GLYPH_METRO
    SETCOLOR 0, key(10), 166, 166, 166, 255
    SETCOLOR 0, key(11), 89, 89, 89, 255
    SETCOLOR 0, key(12), 28, 151, 234, 255
    SETCOLOR 0, key(13), 28, 151, 234, 255
    END

# The box from 3 to 11, the sign's bars from 5 to 9 through pixel 7.
SUB DRAW_TREE_GLYPH_BOX_15X15
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 3, 3, 12, 12
    SHADE 0xFFFF, 0, white(0), white(0), 4, 4, 11, 11
    SHADE 0xFFFF, 0, key(20), key(20), 5, 7, 10, 8
    END

SUB DRAW_TREE_GLYPH_METRO_15X15
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_15X15
    SHADE 0xFFFF, 0, key(20), key(20), 7, 5, 8, 10
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_15X15
    SHADE 0xFFFF, 0, key(20), key(20), 7, 5, 8, 10
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_15X15
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_15X15
    TOSTRIP 3, 0xFFFF
    END

# The box from 4 to 14, the sign's bars from 6 to 12 through pixel 9.
SUB DRAW_TREE_GLYPH_BOX_19X19
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 4, 4, 15, 15
    SHADE 0xFFFF, 0, white(0), white(0), 5, 5, 14, 14
    SHADE 0xFFFF, 0, key(20), key(20), 6, 9, 13, 10
    END

SUB DRAW_TREE_GLYPH_METRO_19X19
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_19X19
    SHADE 0xFFFF, 0, key(20), key(20), 9, 6, 10, 13
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_19X19
    SHADE 0xFFFF, 0, key(20), key(20), 9, 6, 10, 13
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_19X19
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_19X19
    TOSTRIP 3, 0xFFFF
    END

# The box from 5 to 17, the sign's bars from 7 to 15 through pixel 11.
SUB DRAW_TREE_GLYPH_BOX_23X23
    SHADE 0xFFFF, 0, white(0), white(0), 0, 0, W, H
    SHADE 0xFFFF, 0, key(21), key(21), 5, 5, 18, 18
    SHADE 0xFFFF, 0, white(0), white(0), 6, 6, 17, 17
    SHADE 0xFFFF, 0, key(20), key(20), 7, 11, 16, 12
    END

SUB DRAW_TREE_GLYPH_METRO_23X23
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_23X23
    SHADE 0xFFFF, 0, key(20), key(20), 11, 7, 12, 16
    TOSTRIP 0, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_23X23
    SHADE 0xFFFF, 0, key(20), key(20), 11, 7, 12, 16
    TOSTRIP 1, 0xFFFF
    MIXCOLOR 1, key(21), key(10), key(10), 255, 0
    MIXCOLOR 1, key(20), key(11), key(11), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_23X23
    TOSTRIP 2, 0xFFFF
    MIXCOLOR 1, key(21), key(12), key(12), 255, 0
    MIXCOLOR 1, key(20), key(13), key(13), 255, 0
    CALL DRAW_TREE_GLYPH_BOX_23X23
    TOSTRIP 3, 0xFFFF
    END
