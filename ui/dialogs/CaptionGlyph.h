#pragma once
// The caption-button glyphs drawn with lines, for captions whose caption-button style does not
// load: the flat windows' own caption and the flat visual manager's draw them alike.
#include "platform/base/Types.h"

class CDC;
class CRect;

enum class CaptionGlyph : int { kClose, kMinimize, kMaximize, kRestore };

// The glyph in `colour`, a square of side trunc(scale x 10) centred in `rect` with lines
// trunc(scale) (at least 1) wide. The restore glyph's back square is drawn only where the front
// one leaves it visible, so nothing behind the glyph is painted over.
void DrawCaptionGlyph(CDC& dc, const CRect& rect, CaptionGlyph glyph, COLORREF colour, double scale);
