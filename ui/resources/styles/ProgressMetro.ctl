# Progress bars of the METRO scheme: a framed trough, a flat bar in four colours with a shine
# layer, and the soft segments that sweep along the bar (highlight) or run alone (marquee).
# Key 0 is the surface behind the bar; key 1 the colour of the sweeping segment.

# One state of 3 x 3 with 1-pixel margins: the frame, and the trough the bar fills.
STYLE PROGRESS_BACKGROUND_METRO 1, 3, 3, 1, 1, 1, 1
    SETCOLOR 0, key(10), 188, 188, 188, 255
    SETCOLOR 0, key(11), 230, 230, 230, 255
    SHADE 0xFFFF, 0, key(10), key(10), 0, 0, W, H
    SHADE 0xFFFF, 0, key(11), key(11), 1, 1, W-1, H-1
    TOSTRIP 0, 0xFFFF
    END

# Five states of 38 x 14, margins 1, 1, 1, 7: 0 green, 1 red, 2 yellow, 3 blue, 4 the shine.
# The bar is laid over the trough grown by the frame's pixel on every side, so its own 1-pixel
# edge is transparent: the frame stays visible and a bar of no length shows nothing. The upper
# rows are the flat colour (keys 10-13), the lower seven darken towards keys 20-23.
STYLE PROGRESS_BAR_METRO 5, 38, 14, 1, 1, 1, 7
    SETCOLOR 0, key(10), 6, 176, 37, 255
    SETCOLOR 0, key(11), 218, 38, 38, 255
    SETCOLOR 0, key(12), 218, 203, 38, 255
    SETCOLOR 0, key(13), 38, 160, 218, 255
    MIXCOLOR 0, key(20), key(10), grey(0), 200, 55
    MIXCOLOR 0, key(21), key(11), grey(0), 200, 55
    MIXCOLOR 0, key(22), key(12), grey(0), 200, 55
    MIXCOLOR 0, key(23), key(13), grey(0), 200, 55
    SHADE 0xFFFF, 1, key(10), key(10), 1, 1, W-1, 7
    SHADE 0xFFFF, 1, key(10), key(20), 1, 7, W-1, H-1
    TOSTRIP 0, 0xFFFF
    SHADE 0xFFFF, 1, key(11), key(11), 1, 1, W-1, 7
    SHADE 0xFFFF, 1, key(11), key(21), 1, 7, W-1, H-1
    TOSTRIP 1, 0xFFFF
    SHADE 0xFFFF, 1, key(12), key(12), 1, 1, W-1, 7
    SHADE 0xFFFF, 1, key(12), key(22), 1, 7, W-1, H-1
    TOSTRIP 2, 0xFFFF
    SHADE 0xFFFF, 1, key(13), key(13), 1, 1, W-1, 7
    SHADE 0xFFFF, 1, key(13), key(23), 1, 7, W-1, H-1
    TOSTRIP 3, 0xFFFF
    # The shine: white fading from the top edge to below the middle.
    SHADE 0xFFFE, 1, white(140), white(0), 1, 1, W-1, 9
    TOSTRIP 4, 0xFFFE
    END

# The sweeping highlight, 128 x 4, margins 4, 2, 4, 0: key 1 seen through a mask that rises to
# the middle and falls again. The bar lays the top two rows over its own top rows, where the
# first one is the trough's frame and stays clear, and the second a brighter line; the lower two
# are the glow it stretches over the rest of its height.
STYLE PROGRESS_HIGHLIGHT_METRO 1, 128, 4, 4, 2, 4, 0
    SETCOLOR 0, key(1), 180, 255, 170, 255
    NEWBITMAPS 10, 0xFFFF, 0xFFFF, 1, 0, 1
    SHADE 10, 0, white(0), white(220), 0, 1, V0, 2
    SHADE 10, 0, white(220), white(0), V0, 1, W, 2
    SHADE 10, 0, white(0), white(150), 0, 2, V0, H
    SHADE 10, 0, white(150), white(0), V0, 2, W, H
    SHADE 0xFFFF, 0, key(1), key(1), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 10, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    END

# The marquee segment, 128 x 4, margins 4, 2, 4, 0: key 1, opaque over the middle half and
# fading out over a quarter at each end; its first row, laid over the trough's frame, stays clear.
STYLE PROGRESS_BAR_MARQUEE 1, 128, 4, 4, 2, 4, 0
    SETCOLOR 0, key(1), 6, 176, 37, 255
    NEWBITMAPS 10, 0xFFFF, 0xFFFF, 1, 0, 1
    SHADE 10, 0, white(0), white(255), 0, 1, 32, H
    SHADE 10, 0, white(255), white(255), 32, 1, 96, H
    SHADE 10, 0, white(255), white(0), 96, 1, W, H
    SHADE 0xFFFF, 0, key(1), key(1), 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 10, 0xFFFF, 259, 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    END
