# Item backgrounds of the skinned tree: the list's five states and colours (0 selected, 1 hot,
# 2 selected and hot or focused, 3 selected in a tree without the focus, 4 focused only), so that
# trees and lists of one page mark their items alike.

STYLE TREE_ITEM_BACKGROUND_METRO 5, 5, 5, 1, 1, 1, 1
    CALL SET_COLORS_LIST_ITEM_METRO
    CALL DRAW_LIST_ITEM_METRO
    END

STYLE TREE_ITEM_BACKGROUND_METRO_BW 5, 5, 5, 1, 1, 1, 1
    CALL SET_COLORS_LIST_ITEM_METRO_BW
    CALL DRAW_LIST_ITEM_METRO
    END
