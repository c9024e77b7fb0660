// The pane labels of the identify, link, remove and split modes: what a click would do.
#include "workspace/segments/CSegmentManager.h"

#include "settings/AnalysisSettings.h"
#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/panes/IdentifyPalette.h"
#include "workspace/segments/SegmentLetterName.h"
#include "workspace/segments/SegmentOfPane.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The largest number the draw takes from the C library: its 15 low bits, the range the label
// colours were laid out for (on this platform `rand` reaches 2^31 - 1).
constexpr int kLargestDraw = 32767;

std::wstring NumberText(std::size_t number)
{
    return std::to_wstring(number);
}

// The text of the k-th pane (from 1) of a segment with several panes: "%s.%u" of name and k.
std::wstring PaneOfSegmentText(const std::wstring& name, std::size_t paneNumber)
{
    return name + L"." + std::to_wstring(paneNumber);
}

std::vector<ISegmentPane*> PanesOf(const CSegment* segment)
{
    return segment != nullptr ? segment->GetPanes() : std::vector<ISegmentPane*>{};
}

}

std::vector<SyncPaneLabel> CSegmentManager::GetIdentifyLabels() const
{
    std::vector<SyncPaneLabel> labels;
    std::size_t number = 0;
    for (const std::unique_ptr<CSegment>& listed : m_segments) {
        const CSegment* segment = listed.get();
        const std::wstring name = SegmentLetterName(number++);
        const std::uint32_t colour = PickLabelColour();
        if (segment == nullptr)
            continue;
        // An MPR segment remembers the panes of the segment its view stands in without owning
        // them: only the owner names a pane.
        std::vector<ISegmentPane*> owned = segment->GetPanes();
        std::erase_if(owned,
                      [this, segment](const ISegmentPane* pane) { return SegmentOfPane(*this, pane) != segment; });
        std::vector<SyncPaneLabel> own = MakePaneLabels(owned, colour);
        if (own.size() == 1) {
            own.front().text = name;
        } else {
            std::size_t paneNumber = 0;
            for (SyncPaneLabel& label : own)
                label.text = PaneOfSegmentText(name, ++paneNumber);
        }
        labels.insert(labels.end(), own.begin(), own.end());
    }
    return labels;
}

// The order the panes would have after the click: the cursor segment's panes right after the
// chosen pane.
std::vector<SyncPaneLabel> CSegmentManager::GetLinkLabels(ISegmentPane* chosen, ISegmentPane* cursor) const
{
    const CSegment* chosenSegment = SegmentOfPane(*this, chosen);
    const CSegment* cursorSegment = SegmentOfPane(*this, cursor);
    std::vector<SyncPaneLabel> labels = MakePaneLabels(PanesOf(chosenSegment), Settings::GetSQselectionColorBASE());
    if (cursorSegment != nullptr && cursorSegment != chosenSegment) {
        const std::vector<SyncPaneLabel> joining =
            MakePaneLabels(cursorSegment->GetPanes(), Settings::GetSQselectionColorLINK());
        auto at = std::find_if(labels.begin(), labels.end(),
                               [chosen](const SyncPaneLabel& label) { return label.pane == chosen; });
        if (at != labels.end())
            ++at;
        labels.insert(at, joining.begin(), joining.end());
    }
    std::size_t number = 0;
    for (SyncPaneLabel& label : labels)
        label.text = NumberText(++number);
    return labels;
}

std::vector<SyncPaneLabel> CSegmentManager::GetRemoveLabels(ISegmentPane* cursor) const
{
    std::vector<SyncPaneLabel> labels = MakePaneLabels(PanesOf(SegmentOfPane(*this, cursor)), 0);
    const std::uint32_t base = Settings::GetSQselectionColorBASE();
    const std::uint32_t remove = Settings::GetSQselectionColorREMOVE();
    bool removedMet = false;
    std::size_t number = 0;
    for (SyncPaneLabel& label : labels) {
        if (!removedMet && label.pane == cursor) {
            removedMet = true;
            label.colour = remove;
            label.text = L"X";
        } else {
            label.colour = base;
            label.text = NumberText(++number);
        }
    }
    return labels;
}

// The panes before the cursor pane stay, the cursor pane and those after it form the new
// segment; each part is numbered on its own.
std::vector<SyncPaneLabel> CSegmentManager::GetSplitLabels(ISegmentPane* cursor) const
{
    std::vector<SyncPaneLabel> labels = MakePaneLabels(PanesOf(SegmentOfPane(*this, cursor)), 0);
    const std::uint32_t staying = Settings::GetSQselectionColorSPLIT1();
    const std::uint32_t leaving = Settings::GetSQselectionColorSPLIT2();
    bool cursorMet = false;
    std::size_t number = 0;
    for (SyncPaneLabel& label : labels) {
        if (!cursorMet && label.pane == cursor) {
            cursorMet = true;
            number = 0;
        }
        label.colour = cursorMet ? leaving : staying;
        label.text = NumberText(++number);
    }
    return labels;
}

std::vector<PaneMarker> CSegmentManager::GetIdentifySequenceMarkers() const
{
    return ToPaneMarkers(GetIdentifyLabels());
}

std::vector<PaneMarker> CSegmentManager::GetLinkSequenceMarkers(IFramePane* chosen, IFramePane* pane) const
{
    return ToPaneMarkers(GetLinkLabels(SegmentPaneOf(chosen), SegmentPaneOf(pane)));
}

std::vector<PaneMarker> CSegmentManager::GetRemoveSequenceMarkers(IFramePane* pane) const
{
    return ToPaneMarkers(GetRemoveLabels(SegmentPaneOf(pane)));
}

std::vector<PaneMarker> CSegmentManager::GetSplitSequenceMarkers(IFramePane* pane) const
{
    return ToPaneMarkers(GetSplitLabels(SegmentPaneOf(pane)));
}

// A null entry is no pane to paint and gets no label.
std::vector<SyncPaneLabel> CSegmentManager::MakePaneLabels(const std::vector<ISegmentPane*>& panes,
                                                           std::uint32_t colour)
{
    std::vector<SyncPaneLabel> labels;
    labels.reserve(panes.size());
    for (ISegmentPane* pane : panes)
        if (pane != nullptr)
            labels.push_back({pane, colour, {}});
    return labels;
}

std::uint32_t CSegmentManager::PickLabelColour()
{
    const int draw = std::rand() % (kLargestDraw + 1);
    const auto index = static_cast<std::size_t>(static_cast<double>(draw) / kLargestDraw * kIdentifyPaletteSize);
    return GetIdentifyPalette().at(std::min(index, kIdentifyPaletteSize - 1));
}
