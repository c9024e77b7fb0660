// A presentation state read while its object is still awaited may give two modules under one key
// (an image listed twice), the second replacing the first at once. The bitmap shutter shapes and
// overlay objects listed for linking must outlive that replacement.
#include "presentation/states/PresentationStatesContainer_C.h"

#include "objectmodel/OverlayTileContainer.h"
#include "tests/objectmodel/PlainShutterFactory.h"
#include "tests/presentation/imagestates/ImageStatesTestModules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace imagestatesreplacementtest {

using imagestatestest::kImageUid;
using imagestatestest::kSeriesUid;
using imagestatestest::Log;
using imagestatestest::Placement;
using imagestatestest::PutOverlayRow;
using Status = LocalStudies::OnDemandLoadStatus;

// A module of a kind class that logs its name whenever it is applied and acts once its image and
// object are loaded; the modules below add what they read from their object.
template <class Kind>
class Recorded : public Kind {
public:
    Recorded(Log& log, std::string name, const Placement& at)
        : Kind(at.object, at.imageUid, kSeriesUid, UID_GrayscaleSoftcopyPresentationStateStorage, at.frames,
               at.itemIndex),
          m_log(log),
          m_name(std::move(name))
    {
    }
    bool ApplyToImage(const PresentationState_C::ImagePtr& image, odm::NotificationSendCache_I* cache) override
    {
        m_log.push_back(m_name);
        if (!this->IsReadyToApply(image))
            return false;
        static_cast<void>(this->PresentationState_C::ApplyToImage(image, cache));
        return true;
    }

private:
    Log& m_log;
    std::string m_name;
};

// The modules made and not yet destroyed, by name, with the overlay object of each overlay module.
struct Made {
    std::map<std::string, odm::COverlayPRObject*> alive;
};

// A shutter module that reads its shutter from its object, as the real one does.
class ReadShutter final : public Recorded<CPresentationStateShutter> {
public:
    ReadShutter(Log& log, const std::string& name, const Placement& at, Made& made)
        : Recorded(log, name, at), m_name(name), m_made(made), m_shutter(std::make_unique<odm::CShutter>())
    {
        const utility::intrusive_ptr<LocalStudies::IDataset> dataset = at.object->GetDataset(true);
        EXPECT_TRUE(dataset != nullptr && m_shutter->CreateFromItem(*dataset->GetDcmDataset()));
        m_made.alive.emplace(m_name, nullptr);
    }
    ~ReadShutter() override { m_made.alive.erase(m_name); }
    bool HasShutter() const override { return !m_shutter->GetShapes().empty(); }
    odm::CShutter* GetShutter() const override { return m_shutter.get(); }

private:
    std::string m_name;
    Made& m_made;
    std::unique_ptr<odm::CShutter> m_shutter;
};

// An overlay module that loads the overlay groups of its object, as the real one does.
class ReadOverlay final : public Recorded<CPresentationStateOverlay> {
public:
    ReadOverlay(Log& log, const std::string& name, const Placement& at, Made& made)
        : Recorded(log, name, at),
          m_name(name),
          m_made(made),
          m_overlay(std::make_unique<odm::COverlayPRObject>(at.object))
    {
        EXPECT_TRUE(m_overlay->Load());
        m_made.alive.emplace(m_name, m_overlay.get());
    }
    ~ReadOverlay() override { m_made.alive.erase(m_name); }
    odm::COverlayPRObject* GetOverlayObject() const override { return m_overlay.get(); }
    bool HasBitmapShutter() const override { return false; }

private:
    std::string m_name;
    Made& m_made;
    std::unique_ptr<odm::COverlayPRObject> m_overlay;
};

// The rows the containers' tiles mark.
std::set<int> MarkedRows(const std::vector<const odm::OverlayTileContainer*>& containers)
{
    std::set<int> rows;
    for (const odm::OverlayTileContainer* container : containers)
        for (std::size_t t = 0; t < container->GetTileCount(); ++t) {
            const odm::OverlayTile& tile = container->GetTile(t);
            for (int y = 0; y < odm::OverlayTile::kSize; ++y)
                for (int x = 0; x < odm::OverlayTile::kSize; ++x)
                    if (tile.pixels[static_cast<std::size_t>(y * odm::OverlayTile::kSize + x)] != 0)
                        rows.insert(tile.y + y);
        }
    return rows;
}

class ImageStatesReplacement : public ::testing::Test {
protected:
    using Arguments = PresentationStatesContainer_C::ModuleArguments;

    void SetUp() override
    {
        odm::InstallShutterFactory(std::make_unique<shuttertest::PlainShutterFactory>());
        PresentationStatesContainer_C::RegisterModuleMaker(
            std::vector<DcmTagKey>{DCM_OverlayRows}, [this](const Arguments& a) {
                return PresentationStatesContainer_C::StatePtr(
                    new ReadOverlay(log, "overlay " + std::to_string(++overlays), At(a), made));
            });
        PresentationStatesContainer_C::RegisterModuleMaker(
            std::vector<DcmTagKey>{DCM_ShutterShape}, [this](const Arguments& a) {
                return PresentationStatesContainer_C::StatePtr(
                    new ReadShutter(log, "shutter " + std::to_string(++shutters), At(a), made));
            });
    }
    void TearDown() override
    {
        PresentationStatesContainer_C::ClearModuleMakers();
        odm::InstallShutterFactory(nullptr);
    }

    static Placement At(const Arguments& a) { return {a.object, a.frames, a.itemIndex, a.referencedImageUid}; }

    // A presentation state listing the image twice in its one series item (of `seriesUid`, none
    // when null), with overlay groups 6000 (row 0) and 6002 (row 1) and a bitmap shutter on
    // group 6002 in grey 0x8080.
    static PresentationStatesContainer_C::ObjectPtr MakeObject(Status status, const char* seriesUid = kSeriesUid)
    {
        DcmDataset data;
        DcmItem* series = nullptr;
        data.findOrCreateSequenceItem(DCM_ReferencedSeriesSequence, series, 0);
        if (seriesUid != nullptr)
            series->putAndInsertString(DCM_SeriesInstanceUID, seriesUid);
        for (int i = 0; i < 2; ++i) {
            DcmItem* image = nullptr;
            series->findOrCreateSequenceItem(DCM_ReferencedImageSequence, image, i);
            image->putAndInsertString(DCM_ReferencedSOPClassUID, UID_CTImageStorage);
            image->putAndInsertString(DCM_ReferencedSOPInstanceUID, kImageUid);
        }
        PutOverlayRow(data, 0x6000, 0);
        PutOverlayRow(data, 0x6002, 1);
        data.putAndInsertString(DCM_ShutterShape, "BITMAP");
        data.putAndInsertUint16(DCM_ShutterOverlayGroup, 0x6002);
        data.putAndInsertUint16(DCM_ShutterPresentationValue, 0x8080);
        return imagestatestest::MakeStateObject("1.5.9", "20240301", "101500", status, &data);
    }

    Log log;
    Made made;
    int overlays = 0;
    int shutters = 0;
    PresentationStatesContainer_C container;
};

// The second module of each kind replaces the first as it is filed, before the shapes are linked:
// the replaced ones are released only after the link, and the surviving overlay keeps the
// shutter's plane apart with the shutter's grey.
TEST_F(ImageStatesReplacement, ModulesReplacedWhileTheObjectIsAwaitedLiveUntilTheShuttersAreLinked)
{
    ASSERT_TRUE(container.AddPresentationState(MakeObject(Status::Waiting)));
    ASSERT_EQ(overlays, 2);
    ASSERT_EQ(shutters, 2);
    ASSERT_EQ(made.alive.size(), 2u);
    ASSERT_TRUE(made.alive.count("shutter 2"));
    ASSERT_TRUE(made.alive.count("overlay 2"));

    odm::COverlayPRObject& overlay = *made.alive.at("overlay 2");
    EXPECT_EQ(MarkedRows(overlay.GetTileContainers(0)), std::set<int>{0});
    const auto separate = overlay.GetSeparateTileContainers(0);
    ASSERT_EQ(separate.size(), 1u);
    EXPECT_EQ(MarkedRows(separate), std::set<int>{1});
    std::uint32_t grey = 0;
    ASSERT_TRUE(separate[0]->GetGrey(grey));
    EXPECT_EQ(grey, 0x808080u);
    EXPECT_TRUE(log.empty());
}

// An image is given modules only under the series that lists it: a series item whose Series
// Instance UID is empty or blank lists nothing, as one without it does.
TEST_F(ImageStatesReplacement, ASeriesItemWithoutAUsableUidGivesNoModules)
{
    struct Case {
        const char* name;
        const char* seriesUid;
        int modulesPerKind;
    };
    for (const Case& row :
         {Case{"named", kSeriesUid, 2}, Case{"empty", "", 0}, Case{"blank", "  ", 0}, Case{"absent", nullptr, 0}}) {
        SCOPED_TRACE(row.name);
        overlays = 0;
        shutters = 0;
        PresentationStatesContainer_C states;
        ASSERT_TRUE(states.AddPresentationState(MakeObject(Status::Waiting, row.seriesUid)));
        EXPECT_EQ(overlays, row.modulesPerKind);
        EXPECT_EQ(shutters, row.modulesPerKind);
        EXPECT_EQ(states.GetStatesForImage(imagestatestest::MakeImage(kImageUid)).empty(), row.modulesPerKind == 0);
    }
}

}
