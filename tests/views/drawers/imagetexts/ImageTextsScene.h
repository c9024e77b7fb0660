#pragma once
// The scene of the image and acquisition text tests: the corner-text scene's real image view,
// showing copies of pydicom's files edited with dcmodify and objects written with DCMTK at test
// time (X-ray angiography runs of frame phantoms, MPEG-2 video headers), each imported into the
// study model.
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/framelabels/FrameLabelScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "workspace/segments/ISegmentImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace imagetextstest {

// Values written into an object: the tag and its text as DCMTK puts it.
using TagValues = std::vector<std::pair<DcmTagKey, std::string>>;

// The text of a placeholder for the view; "(none)" for a name without formatter.
inline std::wstring TextOf(const wchar_t* name, CBaseView* view)
{
    const views::DynamicTextFormatter formatter = views::FindDynamicTextFormatter(name);
    return formatter != nullptr ? formatter(view) : L"(none)";
}

// The file at `path` with the values put in (replacing those it had), saved again in its own
// transfer syntax; false when a step failed.
inline bool PutValues(const std::string& path, const TagValues& values)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad() || file.loadAllDataIntoMemory().bad())
        return false;
    DcmDataset& data = *file.getDataset();
    for (const auto& [tag, value] : values) {
        if (data.putAndInsertString(tag, value.c_str()).bad())
            return false;
    }
    const E_TransferSyntax syntax = data.getOriginalXfer();
    return file.saveFile(path.c_str(), syntax, EET_UndefinedLength, EGL_recalcGL, EPD_noChange, 0, 0, EWM_updateMeta)
        .good();
}

class ImageTextsScene : public drawertest::CornerTextViewScene {
protected:
    void Show(const bridgetest::ImagePtr& image) { imageSide->ShowObject(image, PackedPosition{0, 0}, 0); }

    // A copy of the pydicom file, a study of its own unless the insertions name one, with
    // dcmodify's insertions and erasures, imported and shown in the view; its image, or null.
    bridgetest::ImagePtr ShowCopy(const std::string& name, const std::vector<std::string>& insertions,
                                  const std::vector<std::string>& erasures = {})
    {
        // dcmodify applies the insertions in order: the caller's come last and win.
        std::vector<std::string> all = drawertest::OwnUidInsertions();
        all.insert(all.end(), insertions.begin(), insertions.end());
        if (!ImportEditedCopy(name, all, erasures))
            return nullptr;
        // The study may hold other objects: the copy is the image of the last instance UID.
        bridgetest::ImagePtr image = FindImage(LastValue(all, "(0020,000D)="), LastValue(all, "(0008,0018)="));
        if (image)
            Show(image);
        return image;
    }

    // A written object with the values put in, imported and shown; its image, or null.
    bridgetest::ImagePtr ShowWritten(const std::string& path, const TagValues& values)
    {
        if (path.empty() || !PutValues(path, values))
            return nullptr;
        bridgetest::ImagePtr image = ImportPath(path);
        if (image)
            Show(image);
        return image;
    }

    // An X-ray angiography run of `frames` 8 x 8 frames (a study, series and object of its own,
    // series number 4, instance number 2) with the values put in, imported and shown.
    bridgetest::ImagePtr ShowRun(int frames, TagValues values)
    {
        framestest::PhantomSpec spec;
        spec.frames = frames;
        const std::string path = framestest::WritePhantom(raw, "run-" + std::to_string(++m_written) + ".dcm", spec);
        values.insert(values.begin(), {{DCM_SOPClassUID, UID_XRayAngiographicImageStorage},
                                       {DCM_Modality, "XA"},
                                       {DCM_SeriesNumber, "4"},
                                       {DCM_InstanceNumber, "2"}});
        return ShowWritten(path, values);
    }

    // An MPEG-2 video object of `frames` frames whose pixel data nothing here decodes (only its
    // encoding matters), with the values put in, imported and shown.
    bridgetest::ImagePtr ShowVideo(int frames, const TagValues& values)
    {
        const std::string path = raw.File("video-" + std::to_string(++m_written) + ".dcm");
        if (!framelabelstest::WriteVideoObject(path, frames))
            return nullptr;
        return ShowWritten(path, values);
    }

private:
    // The value of the last insertion of a tag ("(gggg,eeee)=").
    static std::string LastValue(const std::vector<std::string>& insertions, const std::string& tag)
    {
        std::string value;
        for (const std::string& insertion : insertions) {
            if (insertion.starts_with(tag))
                value = insertion.substr(tag.size());
        }
        return value;
    }
    // The image of the stored object among the open study's images; null when none is.
    static bridgetest::ImagePtr FindImage(const std::string& study, const std::string& sopInstance)
    {
        for (const bridgetest::ImagePtr& image : ImagesOf(study)) {
            if (image->GetDicomObject() && image->GetDicomObject()->GetSOPInstanceUID() == sopInstance)
                return image;
        }
        return nullptr;
    }

    int m_written = 0;
};

}
