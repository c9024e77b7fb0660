#pragma once
// What the item-list tests of a study block share: the item scene's study in a temporary store,
// the registered measurement services, a plain palette window with a block of the study, and
// grids the test puts into the block in the order it wants. Images are CT_small copies with the
// instance numbers the test gives, so that the item orders have numbers to work on.
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "tests/workspace/ThreadFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace itemliststest {

using itemstest::ImagePtr;
using itemstest::MeasurementPtr;
using itemstest::SelectionPtr;
using itemstest::SeriesPtr;
using itemstest::VirtualImagePtr;
using GridPtr = CThmbStudyInfo::GridPtr;
using RecordPtr = CThmbStudyInfo::RecordPtr;
using ItemList = CThmbStudyInfo::ItemList;
using GroupEnds = CThmbStudyInfo::GroupEnds;

using workspacetest::KindFrame;

using thumbnailstest::BlockPtr;
using thumbnailstest::FilterSignature;

// `Palette` lets a test put a palette of its own (one that notes what it is asked) in the scene.
template <class Palette = CThumbnailPaletteWnd>
class ItemListSceneOf : public itemstest::ItemScene {
protected:
    ItemListSceneOf()
    {
        EXPECT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP, RECT{0, 0, 300, 600}, nullptr, 0));
        NewBlock();
    }
    // A new block of the study in place of the scene's block, with its annotations and all-images
    // grids only, showing its tooltips in `tooltipCtrl` when one is given. Tabbed stays Tabbed
    // whatever the single-mode setting says.
    void NewBlock(CToolTipCtrl* tooltipCtrl = nullptr)
    {
        block.reset(CThmbStudyInfo::CreateBlock(study, &palette, tooltipCtrl));
        block->m_singleImageSeries = false;
        block->m_singleSeries = false;
    }
    ~ItemListSceneOf() override
    {
        block.reset();
        palette.m_frame = nullptr;
        palette.DestroyWindow();
    }

    std::string SeriesUid(int number) const { return itemstest::kRoot + "5." + std::to_string(number); }

    // A series of the study, registered in its dictionary; the scene's own series is number 1.
    SeriesPtr Series(int number)
    {
        return number == 1 ? series : studytest::SampleStore::MakeSeries(study, SeriesUid(number), number);
    }

    // A CT_small copy with that instance number, added to the series with the number.
    ImagePtr Image(const SeriesPtr& into, int instanceNumber)
    {
        studytest::CopySpec copy;
        copy.studyUid = study->GetStudyInstanceUID();
        copy.seriesUid = into->GetUIDKey().GetUID();
        copy.sopUid = itemstest::kRoot + "6." + std::to_string(++m_images);
        copy.instanceNumber = instanceNumber;
        const studytest::ObjectPtr object = store.Add(copy);
        if (!object)
            return nullptr;
        ImagePtr image = studytest::SampleStore::AddImage(into, object);
        // The attributes come from the data set when the image is read; the copy is not read here.
        image->SetInstanceNumber(instanceNumber);
        return image;
    }

    // A pending placeholder of the series with that number, added to it.
    VirtualImagePtr Placeholder(const SeriesPtr& into, int number, const std::string& sopUid = {})
    {
        const std::string uid = sopUid.empty() ? itemstest::kRoot + "7." + std::to_string(++m_images) : sopUid;
        VirtualImagePtr placeholder(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, number, into, nullptr, nullptr));
        into->AddVirtualImage(placeholder);
        return placeholder;
    }

    // A grid of the record appended to the block's grids, whatever the grid order says.
    GridPtr Grid(std::int32_t kind, const SeriesPtr& of = nullptr, const SelectionPtr& selection = nullptr,
                 std::int32_t subKind = CThumbGridInfo::kNoSubKind)
    {
        const RecordPtr record(new CThumbGridInfo(study, kind, subKind));
        if (of != nullptr)
            record->SetSeries(of);
        if (selection != nullptr)
            record->SetKeyObjectSelection(selection);
        GridPtr grid = CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
        block->m_grids.push_back(grid);
        return grid;
    }
    GridPtr SeriesGrid(const SeriesPtr& of) { return Grid(CThumbGridInfo::kSeriesGrid, of); }

    // A linked measurement on the image, or (without one) on a plane through the series.
    MeasurementPtr Annotate(const ImagePtr& image, const zolib::Plane& plane = zolib::Plane(0.0, 0.0, 1.0, -5.0),
                            const SeriesPtr& onSeries = nullptr)
    {
        MeasurementPtr measurement = MakeSectionMeasurement(plane, image, onSeries);
        measurement->SetLinkState(kMeasurementLinked);
        if (image == nullptr)
            measurement->SetStorageMode(kStoredOnPlanes);
        registered.manager->AddMeasurement(measurement);
        return measurement;
    }

    // The items and group ends BuildItems gives for the grid, starting from a marker list that
    // shows whether it was touched.
    struct Built {
        ItemList items;
        GroupEnds groupEnds;
    };
    Built Build(const GridPtr& grid)
    {
        Built built;
        built.items.emplace_back(ThumbObject(VirtualImagePtr(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", "marker", 999, nullptr, nullptr, nullptr))));
        built.groupEnds = {7};
        block->BuildItems(grid, built.items, built.groupEnds);
        return built;
    }

    managertest::RegisteredMeasurements registered;
    Palette palette;
    BlockPtr block;

private:
    int m_images = 0;
};
using ItemListScene = ItemListSceneOf<>;

// What an item shows, as the tests compare it.
inline std::string Describe(const CThumbItemInfo& item)
{
    const ThumbObject& object = item.GetObject();
    switch (object.index()) {
    case ThumbObject::kImage:
        return "image " + std::to_string(object.GetImage()->GetInstanceNumber());
    case ThumbObject::kVirtualImage:
        return "virtual " + std::to_string(object.GetVirtualImage()->GetInstanceNumber());
    case ThumbObject::kMPRObject:
        return "mpr";
    case ThumbObject::kKeyObjectImage:
        return object.GetImage() != nullptr ? "kos image" : "kos closing";
    case ThumbObject::kKeyObjectVirtualImage:
        return "kos virtual " + std::to_string(object.GetVirtualImage()->GetInstanceNumber());
    case ThumbObject::kWaveform:
        return "waveform";
    default:
        return "other";
    }
}

inline std::vector<std::string> Describe(const ItemList& items)
{
    std::vector<std::string> texts;
    for (const CThumbItemInfo& item : items)
        texts.push_back(Describe(item));
    return texts;
}

}
