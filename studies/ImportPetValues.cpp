// PET values at import (the radiopharmaceutical, the decay reference and the units) and the
// projection objects the program writes itself.
#include "studies/ImportReaderParts.h"

#include "core/dicomtext/DicomDateTime.h"
#include "dicom/PrivateTags.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "settings/BehaviourSettings.h"
#include "studies/DatasetValues.h"
#include "studies/PatientCoordinates.h"
#include "studies/Study_C.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <cmath>
#include <cstdio>

namespace ImportReaders {
namespace {

// Compared with the whole SOP Class UID, so ReadProjectionObject leaves an object of any other
// class untouched.
constexpr char kProjectionClass[] = "1.3.6.1.4.1.32473.1.14";

// A Julian day number and a time of day in ten-thousandths of a second, each -1 while unset.
// 01:00:00 is 36,000,000, and a full day of 864,000,000 still fits the 32-bit field.
struct DayAndTime {
    std::int32_t day = -1;
    std::int32_t time = -1;
};

// Splits seconds since Julian day 0 into the pair; a negative input gives the unset pair. For
// example 176400.5 is day 2 with 3600.5 seconds left, which becomes the time 36,005,000.
DayAndTime SplitDateTime(double dateTime)
{
    if (dateTime < 0)
        return {};
    const double day = std::floor(dateTime / 86400.0);
    return {static_cast<std::int32_t>(day), static_cast<std::int32_t>(std::llround((dateTime - day * 86400.0) * 10000.0))};
}

// Seconds since Julian day 0; -1 when either part is unset.
double Seconds(std::int32_t day, std::int32_t time)
{
    // The result -1 is a sentinel that BqmlReference compares exactly; real values start at 0.
    if (day < 0 || time < 0)
        return -1;
    return day * 86400.0 + time / 10000.0;
}

// Builds the key of a private element from its creator's key, whose low byte is the block number.
// A creator at element 0x0010 with element 0x21 gives 0x1021 in the same group.
DcmTagKey PrivateElement(const DcmTagKey& block, std::uint8_t element)
{
    return {block.getGroup(), static_cast<Uint16>((block.getElement() << 8) | element)};
}

// Copies injection time, dose and half-life into the image's SUV converter. A value the item lacks
// leaves the converter's own value as it was.
void ReadRadiopharmaceutical(ImageReadContext& context)
{
    const DcmItem* item = DatasetValues::Item(context.values.data, DCM_RadiopharmaceuticalInformationSequence);
    if (item == nullptr)
        return;
    odm::SuvConverter& suv = context.image.GetSuvConverter();
    // The full date and time wins over the bare start time, which is read only when the former is
    // absent.
    if (const auto start = DatasetValues::ReadTextValue(item, DCM_RadiopharmaceuticalStartDateTime)) {
        const DayAndTime parsed = SplitDateTime(DicomDateTime::ParseDT(start->c_str()));
        suv.SetInjectionDate(parsed.day);
        suv.SetInjectionTime(parsed.time);
    } else if (const auto time = DatasetValues::ReadTextValue(item, DCM_RadiopharmaceuticalStartTime)) {
        // The start time alone names no day, so the date is explicitly unset rather than left
        // paired with a time it does not belong to.
        suv.SetInjectionDate(-1);
        suv.SetInjectionTime(DicomDateTime::ParseTM(time->c_str()));
    }
    if (const auto dose = DatasetValues::ReadNumber(item, DCM_RadionuclideTotalDose))
        suv.SetTotalDose(*dose);
    // BqmlReference takes the half-life back from the converter, so this must have run before the
    // decay reference is worked out.
    if (const auto halfLife = DatasetValues::ReadNumber(item, DCM_RadionuclideHalfLife))
        suv.SetHalfLife(*halfLife);
}

// The time to which a BQML image's activity was decay-corrected.
DayAndTime BqmlReference(ImageReadContext& context)
{
    const auto& series = context.provisional;
    const DayAndTime seriesAt{odm::DayFromDateRecord(series.GetSeriesDate()), odm::TimeFromTimeRecord(series.GetSeriesTime())};
    const DayAndTime acquiredAt{context.image.GetAcquisitionDate(), context.image.GetAcquisitionTime()};
    const double seriesSeconds = Seconds(seriesAt.day, seriesAt.time);
    const double acquiredSeconds = Seconds(acquiredAt.day, acquiredAt.time);
    // The series time serves when it is not later than the acquisition, or when the acquisition
    // time is unknown. With an acquisition at 10:05, a series time of 10:00 is taken, while 10:30
    // leads on to the other sources.
    if (seriesSeconds > -1 && (acquiredSeconds == -1 || seriesSeconds <= acquiredSeconds))
        return seriesAt;
    // The setting forces the series time even when it lies after the acquisition. The pair may
    // then be unset, which ReadDecayReference checks for.
    if (Settings::GetGetPetAcquisitionTimeFromSeriesTime())
        return seriesAt;
    DcmItem* data = context.values.data;
    DcmTagKey block;
    if (PrivateTags::FindBlockInDataset(*data, block, "GEMS_PETD_01", 0x0009)) {
        if (const auto text = DatasetValues::ReadTextValue(data, PrivateElement(block, 0x0D)))
            return SplitDateTime(DicomDateTime::ParseDT(text->c_str()));
    }
    // From the frame's timing: the reference lies where the mean activity of the frame equals
    // the activity at its reference time. Without a usable half-life there is none.
    const double referenceTime = DatasetValues::ReadNumber(data, DCM_FrameReferenceTime).value_or(0) / 1000.0;
    const double duration = DatasetValues::ReadNumber(data, DCM_ActualFrameDuration).value_or(0) / 1000.0;
    const double halfLife = context.image.GetSuvConverter().GetHalfLife();
    // The test is written as a negation so that a half-life that is not a number is refused too.
    // Missing timing values were read as 0 above and end here as well.
    if (referenceTime <= 0 || duration <= 0 || !(halfLife > 0) || acquiredAt.time < 0)
        return {};
    const double lambda = std::log(2.0) / halfLife;
    // The logarithm term is how far into the frame its mean activity is reached, and the rest is
    // the time from the reference to the frame's start. With a half-life of 6000 s, a duration of
    // 600 s and a reference time of 900 s, the term is about 298.3 s and the offset 601.7 s, so an
    // acquisition at 10:20:00 gives a reference near 10:09:58.3.
    const double offset = (referenceTime - std::log(lambda * duration / (1.0 - std::exp(-lambda * duration))) / lambda);
    return {acquiredAt.day, static_cast<std::int32_t>(acquiredAt.time - offset * 10000.0)};
}

// Each early return leaves the image's units unset as well as its reference, because the units are
// stored only at the end, after attenuation and decay correction, the START reference and the
// units have been confirmed.
void ReadDecayReference(ImageReadContext& context)
{
    DcmItem* data = context.values.data;
    // The added backslashes make each search match a whole value, also the first and the last:
    // DECY\ATTN becomes \DECY\ATTN\, and a longer word that merely contains ATTN does not count.
    const std::string corrected = "\\" + DatasetValues::ReadText(data, DCM_CorrectedImage).value_or("") + "\\";
    if (corrected.find("\\ATTN\\") == std::string::npos ||
        (corrected.find("\\DECAY\\") == std::string::npos && corrected.find("\\DECY\\") == std::string::npos))
        return;
    if (DatasetValues::ReadTextValue(data, DCM_DecayCorrection).value_or("") != "START")
        return;
    const auto units = DatasetValues::ReadTextValue(data, DCM_Units);
    if (!units)
        return;
    if (*units == "BQML") {
        const DayAndTime reference = BqmlReference(context);
        // Date and time are stored together or not at all, so the converter never gets half a
        // reference from here.
        if (reference.day >= 0 && reference.time >= 0) {
            context.image.GetSuvConverter().SetReferenceDate(reference.day);
            context.image.GetSuvConverter().SetReferenceTime(reference.time);
        }
    } else if (*units == "CNTS") {
        DcmTagKey block;
        if (PrivateTags::FindBlockInDataset(*data, block, "Philips PET Private Group", 0x7053)) {
            if (const auto factor = DatasetValues::ReadNumber(data, PrivateElement(block, 0x00)))
                context.image.SetSuvFactor(*factor, false);
        }
    }
    // Reached for units other than BQML and CNTS too, and also when no reference or factor was
    // found.
    context.image.SetUnits(*units);
}

// Adds one source reference per listed frame, or a single one with frame -1 when the item lists no
// frames. An item without both UIDs adds nothing.
void AddReferences(Slice_C& image, const DcmItem* item)
{
    const auto sopClass = DatasetValues::ReadTextValue(item, DCM_ReferencedSOPClassUID);
    const auto sopInstance = DatasetValues::ReadTextValue(item, DCM_ReferencedSOPInstanceUID);
    if (!sopClass || !sopInstance)
        return;
    const auto frames = DatasetValues::ReadText(item, DCM_ReferencedFrameNumber);
    if (!frames) {
        image.AddSourceReference({*sopClass, *sopInstance, -1});
        return;
    }
    for (const std::string& value : DatasetValues::SplitValues(*frames)) {
        int frame = 0;
        // The first value that is not a number ends the list; the frames before it stay added.
        if (std::sscanf(value.c_str(), "%d", &frame) != 1)
            break;
        image.AddSourceReference({*sopClass, *sopInstance, frame});
    }
}

// Gives the image one plane per item of the Per-frame Functional Groups Sequence. Columns, rows
// and spacings must already be set on the image, since each plane is built from them.
void ReadFramePlanes(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    const DcmTagKey perFrame(0x5200, 0x9230);
    const unsigned long count = DatasetValues::ItemCount(data, perFrame);
    if (count == 0)
        return;
    auto& image = context.image;
    // Starts with a null plane for every frame. A frame that is skipped below keeps its null, so
    // the index still equals the frame's position.
    std::vector<std::unique_ptr<ImagePlaneGeometry>> planes(count);
    for (unsigned long index = 0; index < count; ++index) {
        const DcmItem* item = DatasetValues::Item(data, perFrame, index);
        if (DatasetValues::ItemCount(item, DCM_PlanePositionSequence) != 1 ||
            DatasetValues::ItemCount(item, DCM_PlaneOrientationSequence) != 1)
            continue;
        const auto position = DatasetValues::ReadText(DatasetValues::Item(item, DCM_PlanePositionSequence), DCM_ImagePositionPatient);
        const auto orientation = DatasetValues::ReadText(DatasetValues::Item(item, DCM_PlaneOrientationSequence), DCM_ImageOrientationPatient);
        zolib::Point3 origin;
        double d[6];
        if (!position || !orientation ||
            std::sscanf(position->c_str(), "%lf \\ %lf \\ %lf", &origin.x, &origin.y, &origin.z) != 3 ||
            std::sscanf(orientation->c_str(), "%lf \\ %lf \\ %lf \\ %lf \\ %lf \\ %lf", &d[0], &d[1], &d[2], &d[3], &d[4],
                        &d[5]) != 6)
            continue;
        // The program writes these planes in DICOM's patient coordinates.
        auto plane = std::make_unique<ImagePlaneGeometry>();
        if (plane->SetFromPositionAndOrientation(image.GetColumns(), image.GetRows(), image.GetHorizontalSpacing(),
                                                 image.GetVerticalSpacing(), DicomToProgramPatient(origin),
                                                 DicomToProgramPatient({d[0], d[1], d[2]}),
                                                 DicomToProgramPatient({d[3], d[4], d[5]})))
            planes[index] = std::move(plane);
    }
    image.SetFramePlaneGeometries(std::move(planes));
}

}

// The radiopharmaceutical comes first because the decay reference may need its half-life.
void ReadPetValues(ImageReadContext& context)
{
    ReadRadiopharmaceutical(context);
    ReadDecayReference(context);
}

void ReadProjectionObject(ImageReadContext& context)
{
    if (context.values.sopClassUid != kProjectionClass)
        return;
    DcmItem* data = context.values.data;
    auto& image = context.image;
    DcmTagKey block;
    if (PrivateTags::FindBlockInDataset(*data, block, "ZODTK", 0x7EFF)) {
        const DcmTagKey sequence = PrivateElement(block, 0x21);
        const unsigned long count = DatasetValues::ItemCount(data, sequence);
        // Returns the key of the item's value and hands back the item and its name. Both keys are
        // built from the same block, since an item may reserve another block number than the data
        // set does.
        const auto nameAndValue = [&](unsigned long index, std::string& name, const DcmItem*& item) {
            item = DatasetValues::Item(data, sequence, index);
            // An item names its own block when it holds a creator; else the data set's applies.
            DcmTagKey itemBlock = block;
            DcmTagKey found;
            if (item != nullptr && PrivateTags::FindBlockInDataset(*const_cast<DcmItem*>(item), found, "ZODTK", 0x7EFF))
                itemBlock = found;
            name = DatasetValues::ReadTextValue(item, PrivateElement(itemBlock, 0x2E)).value_or("");
            return PrivateElement(itemBlock, 0x27);
        };
        for (unsigned long index = 0; index < count; ++index) {
            std::string name;
            const DcmItem* item = nullptr;
            const DcmTagKey value = nameAndValue(index, name, item);
            if (name == "SUV SCALE FACTOR") {
                if (const auto factor = DatasetValues::ReadNumber(item, value))
                    image.SetSuvFactor(*factor, false);
            }
        }
        auto& mip = image.GetMipDescription();
        for (unsigned long index = 0; index < count; ++index) {
            std::string name;
            const DcmItem* item = nullptr;
            const DcmTagKey value = nameAndValue(index, name, item);
            // A missing or unreadable number keeps the description's present value, whereas MIP
            // ROI counts by its name alone.
            if (name == "MIP MODE")
                mip.mode = DatasetValues::ReadInteger(item, value).value_or(mip.mode);
            else if (name == "MIP VERSION")
                mip.version = DatasetValues::ReadInteger(item, value).value_or(mip.version);
            else if (name == "MIP ROI")
                mip.roi = true;
        }
        // The version decides where the source images are listed: version 2 has them directly in
        // the data set, version 3 one level down, grouped by series. Other versions add no
        // references.
        if (mip.version == 2) {
            const unsigned long references = DatasetValues::ItemCount(data, DCM_ReferencedSOPSequence);
            for (unsigned long index = 0; index < references; ++index)
                AddReferences(image, DatasetValues::Item(data, DCM_ReferencedSOPSequence, index));
        } else if (mip.version == 3) {
            const unsigned long seriesCount = DatasetValues::ItemCount(data, DCM_ReferencedSeriesSequence);
            for (unsigned long s = 0; s < seriesCount; ++s) {
                const DcmItem* series = DatasetValues::Item(data, DCM_ReferencedSeriesSequence, s);
                const unsigned long instances = DatasetValues::ItemCount(series, DCM_ReferencedImageSequence);
                for (unsigned long index = 0; index < instances; ++index)
                    AddReferences(image, DatasetValues::Item(series, DCM_ReferencedImageSequence, index));
            }
        }
        // Done after the references are added, so the study receives an image that already knows
        // its sources.
        if ((mip.version == 2 || mip.version == 3) && context.values.study)
            context.values.study->AddDerivedImage(utility::intrusive_ptr<odm::Image>(&image));
    }
    // Runs for every projection object, whether or not the private block was found.
    ReadFramePlanes(context);
}

}
