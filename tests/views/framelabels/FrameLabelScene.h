#pragma once
// What the frame-label tests share: the image-view scene (a pane without segment) with a view
// whose frame index the test sets, objects written at test time with DCMTK (a frame phantom, an
// MPEG-2 video object of any frame count) and imported into the study model.
#include "tests/views/frames/FramePhantom.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dctk.h>

#include <cstdint>
#include <string>
#include <vector>

namespace framelabelstest {

using imageviewtest::ImagePtr;

class LabelView final : public imageviewtest::ImageViewUnderTest {
public:
    // A video object counts one frame in the object model: its frame index is set here.
    void SetFrameIndexField(std::int32_t index) { m_frameIndex = index; }
};

// An MPEG-2 object of `frames` frames: an empty offset table and one item of made-up transport
// packets (sync bytes 188 apart after four junk bytes); nothing decodes it here.
inline bool WriteVideoObject(const std::string& path, int frames)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    char uid[100];
    const bool ok =
        data.putAndInsertString(DCM_SOPClassUID, UID_VideoEndoscopicImageStorage).good() &&
        data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_StudyInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_SeriesInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT)).good() &&
        data.putAndInsertString(DCM_PatientID, "VIDEO").good() && data.putAndInsertString(DCM_Modality, "ES").good() &&
        data.putAndInsertUint16(DCM_SamplesPerPixel, 3).good() &&
        data.putAndInsertString(DCM_PhotometricInterpretation, "YBR_PARTIAL_420").good() &&
        data.putAndInsertUint16(DCM_PlanarConfiguration, 0).good() &&
        data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str()).good() &&
        data.putAndInsertUint16(DCM_Rows, 48).good() && data.putAndInsertUint16(DCM_Columns, 64).good() &&
        data.putAndInsertUint16(DCM_BitsAllocated, 8).good() && data.putAndInsertUint16(DCM_BitsStored, 8).good() &&
        data.putAndInsertUint16(DCM_HighBit, 7).good() && data.putAndInsertUint16(DCM_PixelRepresentation, 0).good();
    if (!ok)
        return false;
    std::vector<std::uint8_t> bytes(20000, 0x11);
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

class FrameLabelScene : public imageviewtest::ImageViewScene {
protected:
    [[nodiscard]] bool MakeLabelView()
    {
        view = std::make_unique<LabelView>();
        if (pane == nullptr || !view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                             pane, CImageView::kImageViewControlId))
            return false;
        view->SetPane(pane);
        return true;
    }
    LabelView& Labels() { return static_cast<LabelView&>(*view); }

    // The file imported; its image, or null.
    ImagePtr ImportWritten(const std::string& path)
    {
        const auto object = raw.Add(path);
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }
    ImagePtr ImportVideo(int frames)
    {
        const std::string path = raw.File("video-" + std::to_string(++m_written) + ".dcm");
        return WriteVideoObject(path, frames) ? ImportWritten(path) : nullptr;
    }
    ImagePtr ImportFrames(int frames)
    {
        framestest::PhantomSpec spec;
        spec.frames = frames;
        return ImportWritten(framestest::WritePhantom(raw, "frames-" + std::to_string(++m_written) + ".dcm", spec));
    }

private:
    int m_written = 0;
};

}
