// Video objects play through the video player: the view makes the player for the object's
// source, runs it from the frame due, takes each decoded frame as the next cine frame and gives
// the one it no longer shows back; without a player the frames are computed as for any image.
#include "imagedata/DICOM.h"
#include "tests/views/cine/CineScene.h"
#include "views/image/CVideoPlayer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cinetest {
namespace {

// A 25-frame MPEG-2 transport-stream object: an empty offset table and one item of made-up
// packets (sync bytes 188 apart after four junk bytes).
bool WriteVideoObject(const std::string& path)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    bool ok =
        data.putAndInsertString(DCM_SOPClassUID, UID_VideoEndoscopicImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_PatientID, "VIDEO").good() && data.putAndInsertString(DCM_Modality, "ES").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 3).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "YBR_PARTIAL_420").good() &&
        data.putAndInsertUint16(DCM_PlanarConfiguration, 0).good() &&
        data.putAndInsertString(DCM_NumberOfFrames, "25").good() && data.putAndInsertUint16(DCM_Rows, 48).good() &&
        data.putAndInsertUint16(DCM_Columns, 64).good() && data.putAndInsertUint16(DCM_BitsAllocated, 8).good() &&
        data.putAndInsertUint16(DCM_BitsStored, 8).good() && data.putAndInsertUint16(DCM_HighBit, 7).good() &&
        data.putAndInsertUint16(DCM_PixelRepresentation, 0).good();
    if (!ok)
        return false;
    std::vector<std::uint8_t> bytes(200000, 0x11);
    for (std::size_t at = 4; at < bytes.size(); at += 188)
        bytes[at] = 0x47;
    auto* pixelData = new DcmPixelData(DCM_PixelData);
    auto* sequence = new DcmPixelSequence(DCM_PixelSequenceTag);
    sequence->insert(new DcmPixelItem(DcmTag(DCM_Item, EVR_OB)));
    auto* item = new DcmPixelItem(DcmTag(DCM_Item, EVR_OB));
    item->putUint8Array(bytes.data(), static_cast<Uint32>(bytes.size()));
    sequence->insert(item);
    pixelData->putOriginalRepresentation(EXS_MPEG2MainProfileAtMainLevel, nullptr, sequence);
    if (data.insert(pixelData).bad()) {
        delete pixelData;
        return false;
    }
    return file.saveFile(path.c_str(), EXS_MPEG2MainProfileAtMainLevel).good();
}

// A player that decodes nothing itself: the test hands it frames, and it records what the view
// asked of it.
class StandInPlayer final : public CVideoPlayer {
public:
    StandInPlayer(const ImageData::DICOM* source, FrameCallback onFrame) : m_source(source), deliver(std::move(onFrame))
    {
    }
    const ImageData::DICOM* GetSource() const override { return m_source; }
    bool IsReady() override { return true; }
    int GetState() override { return state; }
    void Pause() override { state = kPaused; }
    void Run() override { state = kRunning; }
    void Seek(std::int32_t frameNumber) override { seeks.push_back(frameNumber); }
    std::int32_t GetFrameCount() override { return 25; }
    bool IsAtEnd() override { return false; }
    void GiveBackFrame(std::int32_t frameNumber) override { givenBack.push_back(frameNumber); }

    const ImageData::DICOM* m_source;
    FrameCallback deliver;
    int state = kStopped;
    std::vector<std::int32_t> seeks;
    std::vector<std::int32_t> givenBack;
};

class CineVideo : public CineScene {
protected:
    CineVideo()
    {
        CVideoPlayer::SetMaker([this](const utility::intrusive_ptr<ImageData::DICOM>& source,
                                      CVideoPlayer::FrameCallback onFrame) -> std::shared_ptr<CVideoPlayer> {
            if (!makes)
                return nullptr;
            auto made = std::make_shared<StandInPlayer>(source.get(), std::move(onFrame));
            player = made.get();
            return made;
        });
    }
    ~CineVideo() override
    {
        if (view)
            view->StopCine(false);
        CVideoPlayer::SetMaker(nullptr);
    }

    // The video object shown and playing forward at its own frame time of 40 ms from clock 0.
    [[nodiscard]] bool PlayVideo()
    {
        if (!MakeView())
            return false;
        const std::string path = raw.File("video.dcm");
        if (!WriteVideoObject(path))
            return false;
        const auto object = raw.Add(path);
        if (!object)
            return false;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        video.image = images.empty() ? nullptr : images.front();
        if (!video.image || !CImageView::HasVideoStream(video.image)) {
            ADD_FAILURE() << "no video object with a stream";
            return false;
        }
        video.image->SetFrameTime(40);
        view->ShowObject(At(video.image), 0, false, false);
        view->SetupCine(true);
        // The object model counts one frame for a video until its player tells the count; the
        // view plays the stream's frames.
        WithCine([](CImageView::CineState& cine) {
            cine.frameSource = 0;
            cine.frameCount = 25;
            cine.framePeriod = 40;
        });
        g_clock = 0;
        view->PlayCineForward(false);
        return view->IsCineRunning() && view->GetCineState().framePeriod == 40.0;
    }

    // A decoded frame of the test's own bytes (no owner).
    ImageData::FrameData Decoded() { return ImageData::FrameData(nullptr, pixels.data(), pixels.size(), 32, nullptr); }

    bool makes = true;
    StandInPlayer* player = nullptr;
    framestest::PhantomImage video;
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(64 * 48 * 4, 0x80);
};

TEST_F(CineVideo, DecodedFramesBecomeTheCineFramesAndAreGivenBack)
{
    ASSERT_TRUE(PlayVideo());
    CImageView::CineState& cine = view->GetCineState();

    g_clock = 40;
    view->OnCineTick();
    ASSERT_NE(player, nullptr) << "the view makes the player for the object's source";
    EXPECT_EQ(player->GetSource(), video.image->GetFrameSource().get());
    EXPECT_EQ(player->state, CVideoPlayer::kRunning);
    ASSERT_FALSE(player->seeks.empty());
    EXPECT_EQ(player->seeks.back(), 1) << "from the frame due";
    EXPECT_EQ(cine.preparedFrame.load(), nullptr) << "nothing decoded yet";
    EXPECT_EQ(cine.frameCount, 25u);

    player->deliver(5, Decoded());
    EXPECT_EQ(cine.startFrame, 5);
    g_clock = 50;
    view->OnCineTick();
    PreparedCineFrame* prepared = cine.preparedFrame.load();
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->frameNumber, 5);
    EXPECT_EQ(prepared->bitmap.pixels, pixels.data());
    EXPECT_TRUE(player->givenBack.empty());
    view->OnCineFrameMessage(0, 0);
    EXPECT_EQ(view->GetCineFrame(), 5);

    player->deliver(6, Decoded());
    g_clock = 90;
    view->OnCineTick();
    ASSERT_NE(cine.preparedFrame.load(), nullptr);
    EXPECT_EQ(cine.preparedFrame.load()->frameNumber, 6);
    EXPECT_EQ(player->givenBack, std::vector<std::int32_t>{5}) << "the frame no longer shown goes back";

    // Stopping pauses the player.
    view->StopCine(false);
    EXPECT_EQ(player->state, CVideoPlayer::kPaused);
}

TEST_F(CineVideo, WithoutAPlayerTheFramesAreComputed)
{
    makes = false;
    ASSERT_TRUE(PlayVideo());
    PreparedCineFrame record;
    record.image = video.image;
    record.frameNumber = 2;
    view->PrepareCineFrame(record);
    EXPECT_EQ(player, nullptr);
    EXPECT_TRUE(record.graph) << "the computed path built its graph";
}

}
}
