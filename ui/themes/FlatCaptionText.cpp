/*
 * Splits a window's text into the title and document parts of a flat caption by lengths alone: it
 * looks for the frame's title, then cuts title plus separator off the start or the end.
 */
#include "ui/themes/FlatCaptionText.h"

#include <algorithm>

namespace {

// The " - " a frame puts between its title and the document's.
constexpr std::size_t kSeparatorLength = 3;

}

FlatCaptionText SplitCaptionText(std::wstring_view windowText, std::wstring_view frameTitle, bool addToTitle,
                                 bool prefixTitle)
{
    FlatCaptionText text;
    if (!addToTitle) {
        text.title = windowText;
        return text;
    }
    if (frameTitle.empty()) {
        text.document = windowText;
        return text;
    }
    text.title = frameTitle;
    const std::size_t found = windowText.find(frameTitle);
    if (found == std::wstring_view::npos || frameTitle.size() >= windowText.size())
        return text;
    // The minimum keeps both cuts inside the text: "App1" with title "App" gives 4, not 6, and an
    // empty document.
    const std::size_t titleLength = std::min(windowText.size(), frameTitle.size() + kSeparatorLength);
    if (found == 0) {
        text.title = windowText.substr(0, titleLength);
        text.document = windowText.substr(titleLength);
    } else {
        // "a.txt - App" with title "App" gives " - App" and "a.txt".
        text.title = windowText.substr(windowText.size() - titleLength);
        text.document = windowText.substr(0, windowText.size() - titleLength);
        text.documentFirst = prefixTitle;
    }
    return text;
}
