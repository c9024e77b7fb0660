#pragma once
// The corner texts that identify the image and the moment of the frame on screen and summarise how
// it was acquired: the image number, the series label with the image number and the frame, the
// frame number or playback time of multi-frame images, the angulation and exposure of X-ray
// images, the MR timing values, the patient's age and sex and the acquisition date and time.
// Several change with the shown frame; the drawers ask for them on every paint.
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

class CBaseView;
class CImageView;

namespace odm {
class Image;
}

namespace views {

// The frame of image view `view` showing `image` as text: none for fewer than two frames; the
// playback time "m:ss.cc" of a video encoding with a frame time; else the 1-based frame number.
std::wstring GetFrameText(CImageView& view, const odm::Image& image);
// The frame text of `image` at 0-based frame `frameIndex`, as GetFrameText gives it for a view
// showing that frame. A playback time that is not finite or does not fit the minute count falls
// back to the frame number.
std::wstring FormatFrameText(const odm::Image& image, std::uint32_t frameIndex);
// The frame text in its resource line; empty where the frame text is.
std::wstring GetFrameLine(CImageView& view, const odm::Image& image);

// The formatters of "%image_number" (also "%image"), "%frame_number", "%image_identification",
// "%modality_specific", "%patient_age_and_sex" and "%acquisition_date_and_time".
std::wstring ImageNumberText(CBaseView* view);
std::wstring FrameNumberText(CBaseView* view);
std::wstring ImageIdentificationText(CBaseView* view);
std::wstring ModalitySpecificText(CBaseView* view);
std::wstring PatientAgeAndSexText(CBaseView* view);
std::wstring AcquisitionDateAndTimeText(CBaseView* view);

}
