# Push buttons of the METRO scheme: six states of a 5 x 23 frame with 2-pixel margins.
# Frames: 0 normal, 1 hot, 2 pressed, 3 disabled, 4 focused or default, 5 focused and hot.
# Key 0 is the surface behind the button; without it the normal and disabled states darken
# towards black.

STYLE BUTTON_METRO_BLUE 6, 5, 23, 2, 2, 2, 2
    CALL SET_COLORS_BUTTON_METRO_BLUE
    CALL DRAW_BUTTON_METRO
    END

STYLE BUTTON_METRO_BW 6, 5, 23, 2, 2, 2, 2
    CALL SET_COLORS_BUTTON_METRO_BW
    CALL DRAW_BUTTON_METRO
    END

STYLE BUTTON_METRO_ORANGE 6, 5, 23, 2, 2, 2, 2
    CALL SET_COLORS_BUTTON_METRO_ORANGE
    CALL DRAW_BUTTON_METRO
    END

# Palette 100 runs from a shadow of the surface (key 0 darkened to 39/255) at 36 to the surface
# itself at 240; the grey normal and disabled palettes are recoloured through it.
# Keys 10-12 hot, 20-22 pressed, 30-32 focus ring, 40-42 normal, 50-52 disabled: the face at
# its top, the face at its bottom, the rim.

SUB SET_COLORS_BUTTON_METRO_BLUE
    MIXCOLOR 1, key(0xFDFF), key(0), grey(0), 39, 216
    CLEARSTOPS
    STOP 36, key(0xFDFF)
    STOP 240, key(0)
    MAKEPALETTE 100, 0
    SETCOLOR 0, key(10), 236, 244, 252, 255
    SETCOLOR 0, key(11), 220, 236, 252, 255
    SETCOLOR 0, key(12), 126, 180, 234, 255
    SETCOLOR 0, key(20), 218, 236, 252, 255
    SETCOLOR 0, key(21), 196, 224, 248, 255
    SETCOLOR 0, key(22), 86, 157, 229, 255
    SETCOLOR 0, key(30), 86, 157, 229, 255
    SETCOLOR 0, key(31), 60, 127, 177, 255
    SETCOLOR 0, key(32), 51, 153, 255, 255
    SETCOLOR 0, key(40), 240, 240, 240, 255
    SETCOLOR 0, key(41), 229, 229, 229, 255
    SETCOLOR 0, key(42), 172, 172, 172, 255
    SETCOLOR 0, key(50), 244, 244, 244, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(52), 191, 191, 191, 255
    END

SUB SET_COLORS_BUTTON_METRO_BW
    MIXCOLOR 1, key(0xFDFF), key(0), grey(0), 39, 216
    CLEARSTOPS
    STOP 36, key(0xFDFF)
    STOP 240, key(0)
    MAKEPALETTE 100, 0
    SETCOLOR 0, key(10), 112, 112, 112, 255
    SETCOLOR 0, key(11), 96, 96, 96, 255
    SETCOLOR 0, key(12), 160, 160, 160, 255
    SETCOLOR 0, key(20), 84, 84, 84, 255
    SETCOLOR 0, key(21), 72, 72, 72, 255
    SETCOLOR 0, key(22), 192, 192, 192, 255
    SETCOLOR 0, key(30), 200, 200, 200, 255
    SETCOLOR 0, key(31), 170, 170, 170, 255
    SETCOLOR 0, key(32), 232, 232, 232, 255
    SETCOLOR 0, key(40), 240, 240, 240, 255
    SETCOLOR 0, key(41), 229, 229, 229, 255
    SETCOLOR 0, key(42), 172, 172, 172, 255
    SETCOLOR 0, key(50), 244, 244, 244, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(52), 191, 191, 191, 255
    END

SUB SET_COLORS_BUTTON_METRO_ORANGE
    MIXCOLOR 1, key(0xFDFF), key(0), grey(0), 39, 216
    CLEARSTOPS
    STOP 36, key(0xFDFF)
    STOP 240, key(0)
    MAKEPALETTE 100, 0
    SETCOLOR 0, key(10), 255, 240, 220, 255
    SETCOLOR 0, key(11), 255, 228, 196, 255
    SETCOLOR 0, key(12), 240, 150, 60, 255
    SETCOLOR 0, key(20), 255, 224, 180, 255
    SETCOLOR 0, key(21), 255, 208, 150, 255
    SETCOLOR 0, key(22), 230, 126, 34, 255
    SETCOLOR 0, key(30), 230, 126, 34, 255
    SETCOLOR 0, key(31), 200, 100, 20, 255
    SETCOLOR 0, key(32), 255, 140, 0, 255
    SETCOLOR 0, key(40), 240, 240, 240, 255
    SETCOLOR 0, key(41), 229, 229, 229, 255
    SETCOLOR 0, key(42), 172, 172, 172, 255
    SETCOLOR 0, key(50), 244, 244, 244, 255
    SETCOLOR 0, key(51), 244, 244, 244, 255
    SETCOLOR 0, key(52), 191, 191, 191, 255
    END

# The face is a grey picture (bitmap 10: a white rim inside a transparent edge, then a gradient
# from grey 199 at the top to grey 100 at the bottom) read through one palette per state, whose
# entries 100-199 are the face and 255 the rim. The focus ring is the same picture through the
# focus palette, kept only where the ring mask (bitmap 41) is opaque.
SUB DRAW_BUTTON_METRO
    CLEARSTOPS
    STOP 100, key(41)
    STOP 199, key(40)
    STOP 255, key(42)
    MAKEPALETTE 0, 0
    CLEARSTOPS
    STOP 100, key(11)
    STOP 199, key(10)
    STOP 255, key(12)
    MAKEPALETTE 1, 0
    CLEARSTOPS
    STOP 100, key(21)
    STOP 190, key(20)
    STOP 255, key(22)
    MAKEPALETTE 2, 0
    CLEARSTOPS
    STOP 100, key(51)
    STOP 199, key(50)
    STOP 255, key(52)
    MAKEPALETTE 3, 0
    CLEARSTOPS
    STOP 100, key(31)
    STOP 199, key(30)
    STOP 255, key(32)
    MAKEPALETTE 4, 0
    REMAPPALETTE 0, 0, 100
    REMAPPALETTE 3, 3, 100
    NEWBITMAPS 10, 0xFFFF, 0xFFFF, 1, 0, 1
    NEWBITMAPS 40, 0xFFFF, 0xFFFF, 1, 0, 1
    NEWBITMAPS 41, 0xFFFF, 0xFFFF, 1, 0, 1
    SHADE 10, 1, white(255), white(255), 1, 1, W-1, H-1
    SHADE 10, 1, grey(199), grey(100), 2, 2, W-2, H-2
    SHADE 40, 1, white(255), white(255), 1, 1, W-1, H-1
    SHADE 40, 1, grey(199), grey(100), 2, 2, W-2, H-2
    SHADE 41, 1, white(255), white(255), 1, 1, W-1, H-1
    SHADE 41, 1, white(0), white(0), 2, 2, W-2, H-2
    BLEND 0xFFFF, 0, 0, 10, 0, 256, 0, 0, W, H
    TOSTRIP 0, 0xFFFF
    BLEND 0xFFFF, 0, 0, 10, 1, 256, 0, 0, W, H
    TOSTRIP 1, 0xFFFF
    BLEND 0xFFFF, 0, 0, 10, 2, 256, 0, 0, W, H
    TOSTRIP 2, 0xFFFF
    BLEND 0xFFFF, 0, 0, 10, 3, 256, 0, 0, W, H
    TOSTRIP 3, 0xFFFF
    BLEND 0xFFFE, 0, 0, 40, 4, 256, 0, 0, W, H
    BLEND 0xFFFE, 0, 0, 41, 0xFFFF, 259, 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 10, 0, 256, 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 4, 0xFFFF
    BLEND 0xFFFF, 0, 0, 10, 1, 256, 0, 0, W, H
    BLEND 0xFFFF, 0, 0, 0xFFFE, 0xFFFF, 255, 0, 0, W, H
    TOSTRIP 5, 0xFFFF
    END
