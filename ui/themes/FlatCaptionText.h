#pragma once
// What a flat caption shows: the title, and for a frame that adds its document to the title the
// document part, drawn in its own colour before or after the title.
#include "platform/base/Types.h"

#include <string>
#include <string_view>

struct FlatCaptionText {
    std::wstring title;
    std::wstring document;
    // The document part is drawn first (the frame puts its title after the document).
    bool documentFirst = false;

    bool operator==(const FlatCaptionText&) const = default;
};

// Splits `windowText` of a window. Without `addToTitle` the whole text is the title. With it, the
// title is `frameTitle` (the frame's own title), and an empty one leaves the whole text to the
// document part. A frame title found in the text and shorter than it splits the text: found at
// the start, the title is its first title-length + 3 characters (the title and " - ") and the
// document the rest; found further right, the title is the text's last title-length + 3
// characters and the document what comes before, drawn first when `prefixTitle`.
FlatCaptionText SplitCaptionText(std::wstring_view windowText, std::wstring_view frameTitle, bool addToTitle,
                                 bool prefixTitle);
