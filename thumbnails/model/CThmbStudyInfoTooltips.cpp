// The block's one tooltip: over its header lines, annotations button, reports and signatures
// rows, and the header strips of its series and key-object grids. Each text is made when the
// control asks for it, from what the provider holds, so that it tells the state of that moment.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/core/LanguagePacks.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/LoadCountedWord.h"
#include "thumbnails/model/SeriesToolTipText.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>

namespace {

using Zone = CThmbStudyInfo::CToolTipInfo;

// A signature the index reports verified on demand.
constexpr int kVerifiedOnDemandState = 4;

// Shows `zone` over `rect` unless that very tool is shown already, so that moving within one
// rectangle keeps the tool and its identifier.
void ShowUnlessShown(CThmbStudyInfo::CToolTipInfo& toolTip, std::int32_t zone, const RECT& rect,
                     CThmbStudyInfo::CToolTipInfo::TextProvider provider)
{
    if (!toolTip.IsShown(zone, rect))
        toolTip.Show(zone, rect, std::move(provider));
}

std::wstring KeyObjectToolTipText(const CThumbGridInfo::SelectionPtr& selection)
{
    // Only key object selections carry a description, a date and an author.
    const auto keyObjects = kos::KeyObjectSelection::From(selection);
    if (keyObjects == nullptr)
        return {};
    std::wstring description;
    std::wstring written;
    {
        std::lock_guard guard(keyObjects->GetLock());
        description = keyObjects->GetDescription();
        written = keyObjects->GetDateTimeText() + L"   " + keyObjects->GetObserverName();
    }
    // The string comes from the language pack: only its inserts %1 and %2 are filled.
    return views::resourcetext::FormatMessageText(LoadResourceStringPart(IDS_KOS_X_AUTHOR_X_DT_X, -1),
                                                  {description, written});
}

// While a signature verified on demand still waits for its source, its state is not known yet
// and the row tells nothing about it.
bool WaitsForOnDemandSource(const sig::SignatureList& signatures)
{
    sig::SignatureIndex& index = sig::GetSignatureIndex();
    sig::SignatureList verifiedOnDemand;
    std::copy_if(signatures.begin(), signatures.end(), std::back_inserter(verifiedOnDemand),
                 [&index](const utility::intrusive_ptr<sig::Signature>& signature) {
                     return signature != nullptr && index.GetSignatureState(*signature) == kVerifiedOnDemandState;
                 });
    return sig::IsAnySourcePending(verifiedOnDemand);
}

}

void CThmbStudyInfo::UpdateTooltip(POINT point)
{
    bool overGridStrip = false;
    if (m_mouseInside) {
        for (const GridPtr& grid : BaseGrids()) {
            std::int32_t cut = 0;
            if (CRect(GetGridHeaderRect(grid, cut)).IsRectEmpty() || CRect(GetGridBodyRect(grid, cut)).IsRectEmpty())
                continue;
            const RECT strip = GetGridHeaderRectInPalette(grid, false);
            if (!CRect(strip).PtInRect(point))
                continue;
            const utility::intrusive_ptr<CThumbGridInfo>& record = grid->GetGridInfo();
            if (record == nullptr)
                continue;
            overGridStrip = true;
            if (IsGridOfKind(grid, CThumbGridInfo::kSeriesGrid)) {
                ShowUnlessShown(m_toolTip, Zone::kSeriesGridStripZone, strip,
                                [series = record->GetSeries()] { return thumbnails::SeriesToolTipText(series.get()); });
            } else if (IsGridOfKind(grid, CThumbGridInfo::kKeyObjectGrid)) {
                ShowUnlessShown(
                    m_toolTip, Zone::kKeyObjectGridStripZone, strip,
                    [selection = record->GetKeyObjectSelection()] { return KeyObjectToolTipText(selection); });
            }
            break;
        }
    }
    if (!overGridStrip)
        m_toolTip.Hide(Zone::kGridStripZones);

    if (!m_hotStudyHeader && !m_hotReportsHeader && !m_hotSignaturesHeader) {
        m_toolTip.Hide(Zone::kHeaderZones);
        return;
    }
    // The providers below hold the block by plain pointer: they live in the block's own tooltip
    // record, which the block outlives, and a counted reference would make the record an owner
    // of the block that its next Hide would delete.
    const bool annotations = HasAnnotations();
    const CRect box = annotations ? CRect(GetAnnotationsBoxRect(false)) : CRect();
    CRect studyLines = GetHeaderRectInPalette(false, true);
    if (annotations) {
        if (m_palette == nullptr || m_palette->m_vertical)
            studyLines.right = std::max(studyLines.left, box.left);
        else
            studyLines.top = std::min(studyLines.bottom, box.bottom);
    }
    const RECT signaturesRow = GetSignaturesRowInPalette(false, true);
    const RECT reportsRow = GetReportsRowInPalette(false, true);
    if (CRect(signaturesRow).PtInRect(point)) {
        // A pending source only keeps a new tool from showing; the shown one stays, so moves within
        // it ask the signature index nothing.
        if (m_study == nullptr || m_toolTip.IsShown(Zone::kSignaturesRowZone, signaturesRow))
            return;
        if (WaitsForOnDemandSource(sig::GetSignatureIndex().GetStudySignatures(m_study->GetStudyInstanceUID())))
            return;
        ShowUnlessShown(m_toolTip, Zone::kSignaturesRowZone, signaturesRow, [this] {
            const std::size_t count =
                m_study != nullptr ? sig::GetSignatureIndex().GetStudySignatures(m_study->GetStudyInstanceUID()).size()
                                   : 0;
            return thumbnails::CountedLine(count, IDS_SIGNATURES_PLURAL);
        });
    } else if (CRect(reportsRow).PtInRect(point)) {
        ShowUnlessShown(m_toolTip, Zone::kReportsRowZone, reportsRow,
                        [this] { return thumbnails::CountedLine(m_reportsCount, IDS_DCMPQ_REPORTS); });
    } else if (annotations && CRect(box).PtInRect(point)) {
        // The button tells what a click does: it turns the filter over.
        ShowUnlessShown(m_toolTip, Zone::kAnnotationsFilterZone, box, [this] {
            return LoadResourceStringPart(IsAnnotationsFilterOn() ? IDS_ANNOT_FILTER_OFF : IDS_ANNOT_FILTER_ON, -1);
        });
    } else if (CRect(studyLines).PtInRect(point)) {
        ShowUnlessShown(m_toolTip, Zone::kStudyHeaderZone, studyLines, [this] {
            return m_studyDateTime.empty() ? m_studyName : m_studyName + L"\n" + m_studyDateTime;
        });
    } else {
        m_toolTip.Hide(Zone::kHeaderZones);
    }
}
