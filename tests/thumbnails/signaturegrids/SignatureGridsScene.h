#pragma once
// What the tests of signature mode share: the palette's blocks of loaded studies whose reports
// and waveforms the test fills, a main frame for the palette, and one signature of the signed
// study whose covered objects the test sets by SOP Instance UID.
#include "tests/thumbnails/HeldWaveforms.h"
#include "tests/thumbnails/layout/SignedStudyIndex.h"
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"

#include "frames/main/CMainFrame.h"
#include "objectmodel/ImageList_C.h"
#include "studies/StudyContainerFactory.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace signaturegridstest {

using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;
using GridPtr = CThmbStudyInfo::GridPtr;
using SignaturePtr = utility::intrusive_ptr<sig::Signature>;

// The reports of a study as the report model will hold them: what the test adds.
class HeldReports final : public IReportsContainer {
public:
    void Clear() override { m_reports.clear(); }
    bool IsChanged() override { return false; }
    ReportList GetReportList() override { return ReportList(std::vector<utility::intrusive_ptr<IReport>>(m_reports)); }
    utility::intrusive_ptr<IReport> FindReport(const std::string&) override { return nullptr; }
    void AddMammoCADReport(const utility::intrusive_ptr<IReport>&) override {}
    void AttachSeriesToMammoCADReports(Study_C&) override {}
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>&) override {}
    void AddReport(const utility::intrusive_ptr<IReport>& report, bool) override { m_reports.push_back(report); }

private:
    std::vector<utility::intrusive_ptr<IReport>> m_reports;
};

// What a grid shows, as the tests compare it.
struct GridShape {
    std::int32_t kind;
    std::int32_t subKind;
    SeriesPtr series;
    int items;
    friend bool operator==(const GridShape&, const GridShape&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const GridShape& shape)
{
    return out << "{kind " << shape.kind << ", sub-kind " << shape.subKind << ", series "
               << (shape.series != nullptr ? shape.series->GetSeriesNumber() : -1) << ", " << shape.items << " items}";
}

class SignatureScene : public paletteblockstest::PaletteBlocksScene {
protected:
    SignatureScene()
    {
        StudyContainerFactory factory;
        factory.reports = [](Study_C&) { return std::make_unique<HeldReports>(); };
        factory.waveforms = [](Study_C&) { return std::make_unique<thumbnailstest::HeldWaveforms>(); };
        StudyContainerFactory::Register(std::move(factory));
        palette->m_frame = &mainFrame;
    }
    ~SignatureScene() override
    {
        palette->m_frame = nullptr;
        StudyContainerFactory::Register({});
    }

    // A loaded study that the signature signs.
    StudyPtr SignedStudy(const std::string& suffix)
    {
        const StudyPtr made = LoadedStudy(suffix);
        index.signedStudy = made->GetStudyInstanceUID();
        return made;
    }
    // The study's block after the palette synchronised with it.
    CThmbStudyInfo* Synchronised(const StudyPtr& of)
    {
        palette->SyncBlocks(Listed({of}), false);
        CThmbStudyInfo* block = palette->FindBlock(of);
        EXPECT_NE(block, nullptr);
        return block;
    }

    // The loaded study's first object (its copy of CT_small), which is no image of a series.
    static std::string FirstObjectUid(const StudyPtr& of) { return of->GetStudyInstanceUID() + ".0.90"; }
    static studytest::ObjectPtr FirstObject(const StudyPtr& of)
    {
        studytest::ObjectPtr first = of->FindObject(FirstObjectUid(of));
        EXPECT_NE(first, nullptr);
        return first;
    }
    // A report of the study on the study's first object.
    utility::intrusive_ptr<IReport> AddReport(const StudyPtr& of)
    {
        const utility::intrusive_ptr<IReport> report(new itemstest::StandInReport(FirstObject(of)));
        of->GetReports().AddReport(report, true);
        return report;
    }
    utility::intrusive_ptr<IWaveform> AddWaveform(const StudyPtr& of, const std::string& sopSuffix)
    {
        studytest::CopySpec copy;
        copy.studyUid = of->GetStudyInstanceUID();
        copy.seriesUid = of->GetStudyInstanceUID() + ".70";
        copy.sopUid = copy.seriesUid + "." + sopSuffix;
        const utility::intrusive_ptr<IWaveform> waveform(new thumbnailstest::StoredWaveform(store.Add(copy)));
        of->GetWaveforms().AddWaveForm(waveform);
        return waveform;
    }
    // One more CT_small copy in the series.
    void AddImageTo(const StudyPtr& of, const SeriesPtr& series, const std::string& sopSuffix)
    {
        studytest::CopySpec copy;
        copy.studyUid = of->GetStudyInstanceUID();
        copy.seriesUid = series->GetSeriesUID();
        copy.sopUid = copy.seriesUid + ".8" + sopSuffix;
        studytest::SampleStore::AddImage(series, store.Add(copy));
    }

    // The signature gives every image of the series, or the object, this status.
    void Cover(const SeriesPtr& series, std::int32_t status)
    {
        for (const studytest::ImagePtr& image : *series->GetImageList())
            index.covered->statuses[image->GetDicomObject()->GetSOPInstanceUID()] = status;
    }
    void Cover(const std::string& sopUid, std::int32_t status) { index.covered->statuses[sopUid] = status; }
    // The registry's signatures changed.
    void Revise() { ++index.covered->revision; }

    static std::vector<GridShape> Shapes(const CThmbStudyInfo::GridList& grids)
    {
        std::vector<GridShape> shapes;
        for (const GridPtr& grid : grids) {
            const utility::intrusive_ptr<CThumbGridInfo>& record = grid->GetGridInfo();
            shapes.push_back({record->GetKind(), record->GetSubKind(), record->GetSeries(), grid->GetItemCount()});
        }
        return shapes;
    }
    static std::vector<HWND> Windows(const CThmbStudyInfo::GridList& grids)
    {
        std::vector<HWND> windows;
        for (const GridPtr& grid : grids)
            windows.push_back(grid->GetSafeHwnd());
        return windows;
    }
    // The texts of the block's tabs, in strip order.
    static std::vector<std::wstring> TabTexts(const CThmbStudyInfo& block)
    {
        std::vector<std::wstring> texts;
        for (const CThumbnailsTabCtrl::TabItem& tab : block.m_tabs.m_items)
            texts.push_back(tab.text);
        return texts;
    }
    static std::vector<int> TabParams(const CThmbStudyInfo& block)
    {
        std::vector<int> params;
        for (const CThumbnailsTabCtrl::TabItem& tab : block.m_tabs.m_items)
            params.push_back(tab.param);
        return params;
    }

    blocklayouttest::OneSignatureIndex index;
    app::ServiceOverride<sig::SignatureIndex> signatures = sig::OverrideSignatureIndex(index);
    CMainFrame mainFrame;
    const SignaturePtr& signature = index.signature;
};

}
