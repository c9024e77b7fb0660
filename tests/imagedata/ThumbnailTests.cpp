/*
 * Checks how a thumbnail stage chooses between a stored thumbnail and the full input frame, and
 * what geometry and cache state that choice leaves behind. A fake stored object serves thumbnails
 * from a map, and a chain struct puts the stage behind a small synthetic input whose view and zoom
 * come from a record. Requesting a frame makes the stage choose, so the tests call GetFrame,
 * directly or through a helper, before they look at the geometry, the cached thumbnail or the
 * computed flag. Tests change the outcome by editing the shared map or by calling the stage's
 * setters.
 */
#include "PhantomStage.h"
#include "TestViewProvider.h"
#include "dicom/DicomThumbnail.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DataProperties.h"
#include "imagedata/StageId.h"
#include "imagedata/Thumbnail.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::DataProperties;
using ImageData::FrameData;
using ImageData::Thumbnail;
using LocalStudies::DicomThumbnail;

// A stored object that holds thumbnails by (frame, kind) and nothing else.
class ThumbnailObject final : public LocalStudies::IDicomObject {
public:
    bool IsStoredObject() const override { return true; }
    void Reset() override {}
    void AdjustDatasetHold(bool) override {}
    // With no dataset to offer, the object can be asked for thumbnails only through the count and
    // the lookup below.
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override { return nullptr; }
    bool HasStoredStudy() override { return true; }
    void SetReplacement(utility::intrusive_ptr<LocalStudies::IDicomObject>) override {}
    std::string GetStudySourceGUID() override { return {}; }
    std::string GetAccessUri() override { return {}; }
    std::string GetTunnelTokenPath() override { return {}; }
    void SetStudySourceGUID(const std::string&) override {}
    void SetAccessUri(const std::string&) override {}
    void SetTunnelTokenPath(const std::string&) override {}

    std::uint32_t GetThumbnailCount() override { return static_cast<std::uint32_t>(thumbnails.size()); }
    utility::intrusive_ptr<DicomThumbnail> FindThumbnail(std::int32_t frame, std::int32_t kind) override
    {
        // Counts lookups, hits and misses alike, so a test can prove that no lookup took place.
        ++searches;
        const auto found = thumbnails.find({frame, kind});
        // A missing (frame, kind) pair gives null, which is how a frame without a thumbnail looks
        // to the caller.
        return found != thumbnails.end() ? found->second : nullptr;
    }

    std::map<std::pair<std::int32_t, std::int32_t>, utility::intrusive_ptr<DicomThumbnail>> thumbnails;
    int searches = 0;
};

// A thumbnail of `width` x `height` pixels whose every byte is `value`.
utility::intrusive_ptr<DicomThumbnail> MakeThumbnail(std::int32_t frame, std::int32_t width, std::int32_t height,
                                                     std::int32_t bitsPerPixel, std::uint8_t value, double slope = 1.0)
{
    utility::intrusive_ptr<DicomThumbnail> thumbnail(new DicomThumbnail(frame, 0, 255));
    // Rows are tightly packed: 5 pixels of 24 bits take 5 * 3 = 15 bytes, with no padding. The
    // division expects whole bytes per pixel; a depth below 8 would give rows of 0 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel / 8);
    const std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height), value);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(thumbnail->Fill(DicomThumbnail::kPlain, width, height, bitsPerPixel, 0, 0, slope, 0, 255,
                                pixels.data(), rowBytes));
    return thumbnail;
}

struct ThumbnailChain {
    ThumbnailChain(utility::intrusive_ptr<ThumbnailObject> stored, DataProperties::Rect view, double zoom)
        : object(std::move(stored)),
          input(Phantom::Make(8, 8, 1, 16, [](std::uint32_t x, std::uint32_t y, std::int32_t) { return x + y; })),
          thumbnail(nullptr, Record(object, view, zoom))
    {
        // The stage gets a raw pointer to a member, so the chain must stay where it was built; the
        // destructor detaches the input while both members still exist.
        thumbnail.SetInput(&input);
    }
    ~ThumbnailChain() { thumbnail.SetInput(nullptr); }

    // Static, so the constructor can call it in its initializer list while the chain is still
    // incomplete. Fields not set here, the chosen frame among them, keep the record's defaults.
    static DataProperties Record(const utility::intrusive_ptr<ThumbnailObject>& object, DataProperties::Rect view,
                                 double zoom)
    {
        DataProperties record;
        record.object = object;
        record.viewRect = view;
        record.zoom = zoom;
        return record;
    }
    // True when the output is the full input frame, false when it is a stored thumbnail.
    bool ShowsInput()
    {
        FrameData in;
        input.GetFrame(in);
        FrameData out;
        thumbnail.GetFrame(out);
        // Compares buffer addresses, not contents: the stage must pass on the input's own pixels.
        // An invalid output also gives false, so a false result alone does not prove that a
        // thumbnail is shown; the callers check the cached thumbnail as well.
        return out.IsValid() && out.pixels == in.pixels;
    }

    // Must stay declared before the stage: members are initialized in declaration order, and the
    // stage's initializer reads this pointer to build its record.
    utility::intrusive_ptr<ThumbnailObject> object;
    PhantomStage input;
    Thumbnail thumbnail;
};

class ThumbnailTest : public StageFixture {};

TEST_F(ThumbnailTest, MagnificationDecides)
{
    // One thumbnail size and slope against one view and zoom, with the expected magnification and
    // whether the thumbnail is then shown.
    struct Case {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        double slope;
        DataProperties::Rect view;
        double zoom;
        double magnification;
        bool used;
    };
    // Magnification is the smaller of view width / thumbnail width and view height / thumbnail
    // height, times the zoom. The view is left, top, right, bottom, so {10, 20, 410, 420} is 400 x
    // 400: for 200 x 100 that is min(2, 4) * 1 = 2. For 100 x 200 in 800 x 500 it is min(8, 2.5) =
    // 2.5. A magnification of exactly 2 is still accepted and 2.5 is not, so the cases pin the
    // limit from both sides.
    const Case cases[] = {
        {"256 x 256 in 512 x 512 at zoom 1: magnification 2", 256, 256, 1.0, {0, 0, 512, 512}, 1.0, 2.0, true},
        {"at zoom 1.5: magnification 3", 256, 256, 1.0, {0, 0, 512, 512}, 1.5, 3.0, false},
        {"rescale slope 2 is never used", 256, 256, 2.0, {0, 0, 512, 512}, 0.5, 1.0, false},
        {"fit mode (zoom 0) uses every thumbnail of slope 1", 16, 16, 1.0, {0, 0, 2048, 2048}, 0.0, 0.0, true},
        {"a wide thumbnail is limited by the view's width", 200, 100, 1.0, {10, 20, 410, 420}, 1.0, 2.0, true},
        {"a tall thumbnail is limited by the view's height", 100, 200, 1.0, {0, 0, 800, 500}, 1.0, 2.5, false},
        {"a view without height shows at magnification 0", 64, 64, 1.0, {0, 0, 300, 0}, 1.0, 0.0, true},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Thumbnail::Magnification(c.width, c.height, c.view, c.zoom), c.magnification) << c.name;
        // A new object and chain per case, so no cached thumbnail carries over from the case
        // before.
        utility::intrusive_ptr<ThumbnailObject> object(new ThumbnailObject);
        object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, c.width, c.height, 8, 77, c.slope);
        ThumbnailChain chain(object, c.view, c.zoom);
        // This call computes the frame; the checks after it read the state it leaves and must stay
        // below it.
        EXPECT_EQ(chain.ShowsInput(), !c.used) << c.name;
        // Holds for both outcomes: showing the input frame counts as a finished computation too.
        EXPECT_TRUE(chain.thumbnail.IsComputed()) << c.name;
        EXPECT_EQ(static_cast<bool>(chain.thumbnail.GetCachedThumbnail()), c.used) << c.name;
        if (c.used) {
            EXPECT_EQ(chain.thumbnail.geometry.width, static_cast<std::uint32_t>(c.width)) << c.name;
            EXPECT_EQ(chain.thumbnail.geometry.height, static_cast<std::uint32_t>(c.height)) << c.name;
        } else {
            // Full equality, since a rejected thumbnail must leave none of its shape in the output
            // geometry.
            EXPECT_EQ(chain.thumbnail.geometry, chain.input.geometry) << c.name;
        }
    }
}

// The output takes the thumbnail's shape: rows not rounded, photometric from the input.
TEST_F(ThumbnailTest, OutputGeometryFollowsTheThumbnail)
{
    struct Case {
        std::int32_t bitsPerPixel;
        std::int32_t samples;
        std::uint32_t bits;
        std::uint32_t stride;
    };
    // The strides follow from a width of 5: 5 * 1, 5 * 2, 5 * 3 and 5 * 6 bytes. The odd values 5
    // and 15 would expose rounding to an aligned row. Colour depths split into three samples, so
    // 48 bits per pixel means 16 bits allocated.
    const Case cases[] = {{8, 1, 8, 5}, {16, 1, 16, 10}, {24, 3, 8, 15}, {48, 3, 16, 30}};
    for (const Case& c : cases) {
        utility::intrusive_ptr<ThumbnailObject> object(new ThumbnailObject);
        object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, 5, 3, c.bitsPerPixel, 0x42);
        // A 10 x 6 view doubles the 5 x 3 thumbnail, which keeps it at the accepted limit of 2.
        ThumbnailChain chain(object, {0, 0, 10, 6}, 1.0);
        FrameData out;
        chain.thumbnail.GetFrame(out);
        // ASSERT, because the pixels are dereferenced below.
        ASSERT_TRUE(out.IsValid());
        const ImageData::FrameGeometry& g = chain.thumbnail.geometry;
        EXPECT_EQ(g.samplesPerPixel, c.samples) << c.bitsPerPixel;
        EXPECT_EQ(g.bitsAllocated, c.bits) << c.bitsPerPixel;
        EXPECT_EQ(g.highBit, static_cast<std::int32_t>(c.bits) - 1) << c.bitsPerPixel;
        EXPECT_EQ(g.rowStride, c.stride) << c.bitsPerPixel;
        EXPECT_EQ(g.photometric, chain.input.geometry.photometric) << c.bitsPerPixel;
        // Three rows of the unrounded stride, for example 15 * 3 = 45 bytes at 24 bits per pixel.
        EXPECT_EQ(out.byteSize, std::uint64_t{c.stride} * 3);
        const auto* bytes = static_cast<const std::uint8_t*>(out.pixels);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + out.byteSize), std::vector<std::uint8_t>(out.byteSize, 0x42));
    }
}

// The chosen frame picks the stored thumbnail; without a frame the first one is shown, and frames
// without thumbnails show the full frame.
TEST_F(ThumbnailTest, FramesAndSetters)
{
    utility::intrusive_ptr<ThumbnailObject> object(new ThumbnailObject);
    // Frames 0 and 2 get different fill bytes, so the first output byte tells which one is shown;
    // frame 1 is left without a thumbnail on purpose.
    object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, 4, 4, 8, 10);
    object->thumbnails[{2, DicomThumbnail::kPlain}] = MakeThumbnail(2, 4, 4, 8, 30);
    ThumbnailChain chain(object, {0, 0, 8, 8}, 1.0);
    EXPECT_EQ(chain.thumbnail.GetStageType(), static_cast<std::int32_t>(ImageData::kThumbnailStage));

    // Requests a frame on each call, so it also recomputes after an invalidation. An invalid frame
    // gives 0, which matches neither fill byte.
    const auto firstByte = [&chain] {
        FrameData out;
        chain.thumbnail.GetFrame(out);
        return out.IsValid() ? *static_cast<const std::uint8_t*>(out.pixels) : 0;
    };
    EXPECT_EQ(firstByte(), 10) << "no frame chosen: frame 0";
    // Nothing changes, as no frame has been chosen yet. The setters return true when they take a
    // new value and false when the value is the one already held.
    EXPECT_FALSE(chain.thumbnail.SetFrame(-1));
    EXPECT_TRUE(chain.thumbnail.SetFrame(2));
    // A changed value only invalidates; the new thumbnail is looked up at the next frame request,
    // in firstByte below.
    EXPECT_FALSE(chain.thumbnail.IsComputed());
    EXPECT_FALSE(chain.thumbnail.GetCachedThumbnail()) << "invalidation forgets the thumbnail";
    EXPECT_EQ(firstByte(), 30);
    EXPECT_FALSE(chain.thumbnail.SetFrame(2));
    EXPECT_TRUE(chain.thumbnail.SetFrame(1));
    // Also leaves the stage computed again, so the check after the zoom and view changes sees a
    // real invalidation.
    EXPECT_TRUE(chain.ShowsInput());

    EXPECT_FALSE(chain.thumbnail.SetZoom(1.0));
    EXPECT_TRUE(chain.thumbnail.SetZoom(1.5));
    EXPECT_FALSE(chain.thumbnail.SetViewRect({0, 0, 8, 8}));
    EXPECT_TRUE(chain.thumbnail.SetViewRect({0, 0, 16, 16}));
    EXPECT_FALSE(chain.thumbnail.IsComputed());

    DataProperties record;
    chain.thumbnail.SaveState(record);
    // Saving the state must not mark the thumbnail stage as present in the record.
    EXPECT_FALSE(record.HasStage(ImageData::kStageThumbnail));
}

// A thumbnail in use that stops being usable is dropped by the next search; the frame computed
// then still counts as computed, so that a later invalidation from an earlier stage reaches it.
TEST_F(ThumbnailTest, AThumbnailThatStopsBeingUsableIsDropped)
{
    utility::intrusive_ptr<ThumbnailObject> object(new ThumbnailObject);
    object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, 4, 4, 8, 10);
    ThumbnailChain chain(object, {0, 0, 8, 8}, 1.0);
    EXPECT_FALSE(chain.ShowsInput());
    ASSERT_TRUE(chain.thumbnail.GetCachedThumbnail());

    // The view grows without the stage being told through its setter (a record rebuilt
    // elsewhere): the stage's own frame is dropped and the next computation searches again.
    object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, 4, 4, 8, 10, 3.0);
    // The entry just stored has slope 3, which makes it unusable, but writing to the map notifies
    // nobody. Dropping the stage's frame makes the next request search again.
    chain.thumbnail.ReleaseCachedFrame();
    EXPECT_TRUE(chain.ShowsInput());
    EXPECT_FALSE(chain.thumbnail.GetCachedThumbnail());
    EXPECT_TRUE(chain.thumbnail.IsComputed());
    EXPECT_TRUE(chain.thumbnail.HasCachedFrame());

    // Geometry from no node forgets the thumbnail and takes the input's shape.
    object->thumbnails[{0, DicomThumbnail::kPlain}] = MakeThumbnail(0, 4, 4, 8, 10);
    // The usable thumbnail of slope 1 is back in the map; the invalidation lets the stage find it.
    chain.thumbnail.Invalidate();
    EXPECT_FALSE(chain.ShowsInput());
    // Makes sure there is a thumbnail to forget, or the check after CopyGeometry would prove
    // nothing.
    ASSERT_TRUE(chain.thumbnail.GetCachedThumbnail());
    chain.thumbnail.CopyGeometry(nullptr);
    EXPECT_FALSE(chain.thumbnail.GetCachedThumbnail());
    EXPECT_EQ(chain.thumbnail.geometry, chain.input.geometry);
}

TEST_F(ThumbnailTest, NothingStoredShowsTheFrame)
{
    // No object, an object without thumbnails, and a thumbnail without pixels.
    ThumbnailChain none(nullptr, {0, 0, 8, 8}, 1.0);
    EXPECT_TRUE(none.ShowsInput());

    utility::intrusive_ptr<ThumbnailObject> empty(new ThumbnailObject);
    ThumbnailChain withoutThumbnails(empty, {0, 0, 8, 8}, 1.0);
    EXPECT_TRUE(withoutThumbnails.ShowsInput());
    // A thumbnail count of 0 is enough to decide, so the lookup must not be called at all.
    EXPECT_EQ(empty->searches, 0);

    utility::intrusive_ptr<ThumbnailObject> unreadable(new ThumbnailObject);
    unreadable->thumbnails[{0, DicomThumbnail::kPlain}] =
        utility::intrusive_ptr<DicomThumbnail>(new DicomThumbnail(0, 0, 255));
    // The size is set by hand and Fill is never called. At 4 x 4 in an 8 x 8 view the
    // magnification is an acceptable 2, so the missing pixels are what rules this thumbnail out.
    unreadable->thumbnails[{0, DicomThumbnail::kPlain}]->width = 4;
    unreadable->thumbnails[{0, DicomThumbnail::kPlain}]->height = 4;
    unreadable->thumbnails[{0, DicomThumbnail::kPlain}]->bitsPerPixel = 8;
    ThumbnailChain withoutPixels(unreadable, {0, 0, 8, 8}, 1.0);
    EXPECT_TRUE(withoutPixels.ShowsInput());
    // The declared 4 x 4 size must not leak into the output when the thumbnail has no pixels to
    // show.
    EXPECT_EQ(withoutPixels.thumbnail.geometry, withoutPixels.input.geometry);

    // A stage without input computes nothing.
    Thumbnail alone(nullptr, DataProperties{});
    FrameData out;
    alone.GetFrame(out);
    EXPECT_FALSE(out.IsValid());

    // A bitmap view hands over its displayed image's stored object and reports no change.
    TestDisplayedImage image;
    image.dicomObject = empty;
    TestViewProvider view;
    view.image = &image;
    // False even though the stage was built without an object and the view's image carries one.
    EXPECT_FALSE(alone.UpdateFromProvider(view));
}

}
}
