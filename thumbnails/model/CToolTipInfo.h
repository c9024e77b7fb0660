#pragma once
// The one tool a study block keeps in its palette's tooltip control. A block shows a tooltip for
// one zone of itself at a time; each new tool takes a fresh identifier, so that the control never
// mixes up the text of a tool just removed with that of its successor.
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CToolTipCtrl;
class CWnd;
struct NMTTDISPINFOW;

namespace thumbnails {

class CToolTipInfo {
public:
    // The zones of a block, one bit each, so that one mask hides a family of them.
    static constexpr std::int32_t kStudyHeaderZone = 1;
    static constexpr std::int32_t kAnnotationsFilterZone = 2;
    static constexpr std::int32_t kSeriesGridStripZone = 4;
    static constexpr std::int32_t kKeyObjectGridStripZone = 8;
    static constexpr std::int32_t kSignaturesRowZone = 16;
    static constexpr std::int32_t kReportsRowZone = 32;
    static constexpr std::int32_t kHeaderZones = 51;
    static constexpr std::int32_t kGridStripZones = 12;

    // The longest text handed to the control.
    static constexpr std::size_t kLongestText = 255;
    // The identifier before the first tool's.
    static constexpr std::uint64_t kFirstLastId = 1000000;

    using TextProvider = std::function<std::wstring()>;

    // Either may be null: a block of a palette without a tooltip control shows no tools.
    CToolTipInfo(CToolTipCtrl* tooltipCtrl, CWnd* toolWnd);
    ~CToolTipInfo();
    CToolTipInfo(const CToolTipInfo&) = delete;
    CToolTipInfo& operator=(const CToolTipInfo&) = delete;

    // Replaces the current tool by one for `zone` over `rect` (the tool window's client
    // coordinates), whose text `provider` makes when the control asks for it.
    void Show(std::int32_t zone, const RECT& rect, TextProvider provider);
    // Removes the current tool when its zone has a bit of `mask`; 0 removes it whatever its zone.
    void Hide(std::int32_t mask);
    // Whether the tool of `zone` (0: any zone) lies over `rect`.
    bool IsShown(std::int32_t zone, const RECT& rect) const;
    // Answers the control's request for the text of the block's current tool (at most 255
    // characters); false when the request is not for it.
    bool GetText(NMTTDISPINFOW& request);

    CToolTipCtrl* m_tooltipCtrl; // The palette's control; the palette outlives its blocks.
    CWnd* m_toolWnd;             // The palette, which owns the tools.
    std::uint64_t m_toolId = 0;  // 0 while there is no tool.
    std::int32_t m_zone = 0;     // 0 while there is no tool.
    RECT m_rcTool{};
    std::wstring m_text; // The last text handed to the control.
    TextProvider m_textProvider;
    std::uint64_t m_lastId = kFirstLastId;
};

}
