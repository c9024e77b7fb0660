#pragma once
// The check of what an empty palette paints: "No images loaded", too wide for one line at 80 % of
// the palette's width, wrapped within it and centred both ways.
#include "tests/thumbnails/ScreenInk.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace thumbnailstest {

// `palette` was painted at `width` x `height` with no block.
inline void ExpectNoImagesTextWrappedAndCentred(CWnd& palette, int width, int height)
{
    const COLORREF face = GetGlobalData().clrBarFace;
    const InkBox ink =
        InkWhere(palette.m_hWnd, RECT{0, 0, width, height}, [&](COLORREF pixel) { return pixel != face; });

    // One line of the interface font, measured as the palette draws it.
    CClientDC dc(&palette);
    dc.SelectObject(&GetGlobalData().fontRegular);
    CRect line(0, 0, 1000, 0);
    const std::wstring text = L"No images loaded";
    dc.DrawText(text, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ASSERT_GT(line.Width(), width * 8 / 10) << "the text must be too wide for one line";

    ASSERT_GT(ink.count, 0);
    const CRect box(ink.box);
    EXPECT_LE(box.Width(), width * 8 / 10) << "wrapped within 80 % of the width";
    EXPECT_GT(box.Height(), line.Height()) << "on more than one line";
    EXPECT_LE(std::abs(box.left - (width - box.right)), 2) << "centred across";
    EXPECT_LE(std::abs(box.top - (height - box.bottom)), line.Height()) << "centred along";
}

}
