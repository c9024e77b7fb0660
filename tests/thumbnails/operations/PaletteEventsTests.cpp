// The seven typed events the palette follows: subscribed when its window is made, the key-object
// event in every frame and the six signature events only under the main frame, each heard on the
// palette's own thread, and none heard once its window is gone.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/workspace/ThreadFrame.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "objectmodel/ObjectSelection.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace operationstest {
namespace {

using SignaturePtr = CThumbnailPaletteWnd::SignaturePtr;

class TestSelection final : public kos::ObjectSelection {};

// A container of the application state that knows no signature: only its events are used.
class EventsContainer final : public state::SignatureContainer {
public:
    std::uint32_t GetRevision() override { return 0; }
    std::uint32_t GetStudyStatuses(const std::string&, std::map<std::string, std::int32_t>&) override { return 0; }
    void Clear() override {}
    void RemoveStudy(Study_C&) override {}
};

// One event heard: the handler's work it reached, the signature it carried, and the thread.
struct Heard {
    std::string work;
    const void* payload = nullptr;
    std::thread::id thread;
};

// Writes down the handlers' work it is given; the added signature's work is the palette's own.
class RecordingPalette final : public CThumbnailPaletteWnd {
public:
    void OnSignatureFilter(const SignaturePtr& signature, bool) override { Record("filter", signature.get()); }
    void OnSignaturesDeleted(const sig::SignatureList& signatures) override
    {
        Record("deleted", signatures.empty() ? nullptr : signatures.front().get());
    }
    void OnSignatureMerged(const SignaturePtr& signature, const sig::SignatureList&) override
    {
        Record("merged", signature.get());
    }
    void OnSignatureChanged(const SignaturePtr& signature) override { Record("changed", signature.get()); }
    void OnKeyObjectLinksChanged(const std::vector<utility::intrusive_ptr<kos::ObjectSelection>>& selections) override
    {
        Record("key object", selections.empty() ? nullptr : selections.front().get());
    }

    std::vector<Heard> heard;

private:
    void Record(const char* work, const void* payload) { heard.push_back({work, payload, std::this_thread::get_id()}); }
};

// The application state made afresh with a signature container; the state goes with the test.
class PaletteEvents : public ::testing::Test {
protected:
    PaletteEvents()
    {
        Global_C::Destroy();
        state::MemberMaker<state::SignatureContainer>::Register(
            [] { return utility::intrusive_ptr<state::SignatureContainer>(new EventsContainer); });
        container = Global_C::Instance().GetSignatures();
        EXPECT_NE(container, nullptr);
        EXPECT_TRUE(
            parent.CreateEx(0, nullptr, L"Thumbnails", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 400}, nullptr, 0));
    }
    ~PaletteEvents() override
    {
        palette.reset();
        asMain.reset();
        frame.reset();
        parent.DestroyWindow();
        qvtest::DrainQueue();
        container = nullptr;
        Global_C::Destroy();
        state::MemberMaker<state::SignatureContainer>::Register(nullptr);
    }

    // The palette of `made`, made the thread's main window, with the palette's window made; the
    // frame outlives the palette.
    void MakePalette(std::unique_ptr<CWnd> made)
    {
        frame = std::move(made);
        asMain = std::make_unique<workspacetest::ThreadFrame>(frame.get());
        palette = std::make_unique<RecordingPalette>();
        ASSERT_TRUE(palette->Create(&parent));
        palette->heard.clear();
    }

    // Raises each of the seven events once, each with a payload of its own; what the palette
    // heard, in order.
    std::vector<std::pair<std::string, const void*>> RaiseAll()
    {
        palette->heard.clear();
        palette->m_layoutStale = false;
        palette->ValidateRect(nullptr);
        state::event_SignatureFilter.Emit(filter, true);
        container->event_SignatureAdded.Emit(added);
        const bool addedMarked = palette->m_layoutStale;
        container->event_SignatureDeleted.Emit({deleted});
        container->event_SignatureMerged.Emit(merged, {deleted});
        container->event_SignatureModified.Emit(modified);
        state::event_SignatureStateChanged.Emit(stateChanged);
        kos::ObjectSelection::event_KOSObjectLinkChanged.Emit(selection);
        std::vector<std::pair<std::string, const void*>> works;
        if (addedMarked)
            works.emplace_back("layout", added.get());
        for (const Heard& heard : palette->heard)
            works.emplace_back(heard.work, heard.payload);
        return works;
    }

    const gridtest::UnitScale scale;
    utility::intrusive_ptr<state::SignatureContainer> container;
    CWnd parent;
    std::unique_ptr<CWnd> frame;
    std::unique_ptr<workspacetest::ThreadFrame> asMain;
    std::unique_ptr<RecordingPalette> palette;
    const SignaturePtr filter{new thumbnailstest::FilterSignature};
    const SignaturePtr added{new thumbnailstest::FilterSignature};
    const SignaturePtr deleted{new thumbnailstest::FilterSignature};
    const SignaturePtr merged{new thumbnailstest::FilterSignature};
    const SignaturePtr modified{new thumbnailstest::FilterSignature};
    const SignaturePtr stateChanged{new thumbnailstest::FilterSignature};
    const utility::intrusive_ptr<kos::ObjectSelection> selection{new TestSelection};
};

TEST_F(PaletteEvents, UnderTheMainFrameAllSevenAreHeardAndNoneOnceTheWindowWent)
{
    MakePalette(std::make_unique<CMainFrame>());
    using Works = std::vector<std::pair<std::string, const void*>>;
    const Works expected = {
        {"layout", added.get()},         {"filter", filter.get()},    {"deleted", deleted.get()},
        {"merged", merged.get()},        {"changed", modified.get()}, {"changed", stateChanged.get()},
        {"key object", selection.get()},
    };
    EXPECT_EQ(RaiseAll(), expected);
    RECT update{};
    EXPECT_NE(::GetUpdateRect(palette->m_hWnd, &update, FALSE), FALSE) << "an added signature repaints";

    palette->DestroyWindow();
    EXPECT_EQ(RaiseAll(), Works{});
}

TEST_F(PaletteEvents, UnderThePrintFrameOnlyTheKeyObjectEventIsHeard)
{
    MakePalette(std::make_unique<workspacetest::KindFrame>(frames::kDicomPrintFrameKind));
    using Works = std::vector<std::pair<std::string, const void*>>;
    EXPECT_EQ(RaiseAll(), (Works{{"key object", selection.get()}}));
}

TEST_F(PaletteEvents, AKeyObjectEventOfAnotherThreadIsHeardOnThePalettesThread)
{
    MakePalette(std::make_unique<workspacetest::KindFrame>(frames::kDicomPrintFrameKind));
    std::thread loader([&] { kos::ObjectSelection::event_KOSObjectLinkChanged.Emit(selection); });
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !palette->heard.empty(); }));
    loader.join();
    ASSERT_EQ(palette->heard.size(), 1u);
    EXPECT_EQ(palette->heard.front().work, "key object");
    EXPECT_EQ(palette->heard.front().payload, selection.get());
    EXPECT_EQ(palette->heard.front().thread, std::this_thread::get_id());
}

}
}
