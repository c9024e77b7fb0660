#include "ui/themes/FlatCaptionText.h"

FlatCaptionText SplitCaptionText(std::wstring_view windowText, std::wstring_view /*frameTitle*/, bool /*addToTitle*/,
                                 bool /*prefixTitle*/)
{
    FlatCaptionText text;
    text.title = windowText;
    return text;
}
