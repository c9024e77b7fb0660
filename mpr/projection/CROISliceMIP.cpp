/*
 * Wraps another slice source and lends copies of its slices in which samples outside a region hold
 * the neutral value. Prepare must come first, as it takes the sample format, the structure and the
 * threshold. GetSlice then waits for the structure's field through AwaitField, masks the wrapped
 * source's slice with it and keeps the copy until ReleaseSlice. Worker threads share the copies
 * and the field under m_spinLock, which is not held while a thread waits for the field.
 */
#include "mpr/projection/CSourceMIP.h"

#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/ProjectionMessages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/threads/Synchronization.h"
#include "studies/StudyContainers.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Samples of one row outside the region become the neutral value. The field is sampled at every
// eighth pixel; in between only while the last checkpoint lay near the region, since far from
// it the field cannot cross the threshold within eight pixels.
template <typename T>
void MaskSlice(const T* source, T* target, std::int32_t columns, std::int32_t rows, const mpr::StructureField& field,
               const ImagePlaneGeometry& plane, bool sense, float threshold, T neutral)
{
    const auto at = [&plane](double x, double y) { return plane.ImageToPatient(zolib::Point2{x, y}); };
    // Plane coordinates run from 0 to 1 across the image, so one pixel is 1 / columns and pixel
    // centres lie at half steps: with 512 columns the first is at 0.5 / 512.
    const zolib::Point3 step = at(1.0 / columns, 0.0) - at(0.0, 0.0);
    const double farLimit = 8.0 * field.GetVoxelSize() + 4.0;
    for (std::int32_t r = 0; r < rows; ++r) {
        zolib::Point3 point = at(0.5 / columns, (r + 0.5) / rows);
        float value = mpr::kOutsideStructureField;
        bool far = false;
        const std::size_t rowStart = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        for (std::int32_t j = 0; j < columns; ++j) {
            if (j % 8 == 0) {
                value = field.Sample(point);
                far = std::fabs(value) > farLimit;
            } else if (!far) {
                value = field.Sample(point);
            }
            // A value equal to the threshold is kept in either sense.
            const bool keep = sense ? value <= threshold : value >= threshold;
            target[rowStart + j] = keep ? source[rowStart + j] : neutral;
            point += step;
        }
    }
}

}

CROISliceMIP::CROISliceMIP(std::unique_ptr<CSourceMIP> source, const std::atomic<bool>* cancel)
    : CSourceSourceMIP(std::move(source)), m_cancel(cancel)
{
}

CROISliceMIP::~CROISliceMIP()
{
    const CSimpleLock lock(m_spinLock);
    m_maskedSlices.clear();
}

bool CROISliceMIP::Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages)
{
    // The wrapped source has to go first: it fills info with the sample format that is taken
    // below.
    if (!m_source->Prepare(info, progress, messages))
        return false;
    TakeSampleFormat(info);
    m_structure = info.roiStructure;
    m_sense = info.roiSense;
    m_threshold = info.roiThreshold;
    // The mask is computed on each slice's plane; a source whose slices have none (the frames of
    // a multi-frame image) would make every slice unavailable and the result all background.
    bool anyPlane = false;
    for (std::int32_t slice = 0; slice < GetSliceCount() && !anyPlane; ++slice)
        anyPlane = m_source->GetPlane(slice) != nullptr;
    if (!anyPlane) {
        if (messages == StackMessages::Show)
            ShowProjectionError(IDS_MIP_IMPROPERSLICES);
        return false;
    }
    return true;
}

// Polls without the lock, so several threads may wait at once; the first to finish settles the
// field for all. A cancel or running out of polls settles it as null, and from then on slices not
// yet masked are unavailable without a further wait.
std::shared_ptr<const mpr::StructureField> CROISliceMIP::AwaitField()
{
    {
        const CSimpleLock lock(m_spinLock);
        if (m_fieldSettled || !m_structure)
            return m_field;
    }
    std::shared_ptr<const mpr::StructureField> field;
    mpr::StructureFieldState state = mpr::GetStructureServices().GetStructureField(*m_structure, field);
    for (std::int32_t polls = 0; state == mpr::StructureFieldState::Computing; ++polls) {
        if (polls >= kFieldPolls || (m_cancel && m_cancel->load()))
            break;
        Sleep(kFieldPollPause);
        state = mpr::GetStructureServices().GetStructureField(*m_structure, field);
    }
    const CSimpleLock lock(m_spinLock);
    if (!m_fieldSettled) {
        m_fieldSettled = true;
        if (state == mpr::StructureFieldState::Ready)
            m_field = std::move(field);
    }
    return m_field;
}

SourceSlice CROISliceMIP::GetSlice(std::int32_t sliceIndex)
{
    {
        const CSimpleLock lock(m_spinLock);
        if (const auto cached = m_maskedSlices.find(sliceIndex); cached != m_maskedSlices.end())
            return cached->second.shape;
    }
    const std::shared_ptr<const mpr::StructureField> field = AwaitField();
    if (!field)
        return {};
    const CSimpleLock lock(m_spinLock);
    // Another thread may have made this copy while the lock was open for the wait.
    if (const auto cached = m_maskedSlices.find(sliceIndex); cached != m_maskedSlices.end())
        return cached->second.shape;
    SourceSlice slice = m_source->GetSlice(sliceIndex);
    if (!slice.samples)
        return {};
    const ImagePlaneGeometry* plane = m_source->GetPlane(sliceIndex);
    std::unique_ptr<std::byte[]> copy;
    if (plane && (m_bytesPerSample == 1 || m_bytesPerSample == 2))
        copy = BuildMaskedCopy(slice, *plane, *field);
    // The wrapped source's slice goes back whether or not a copy was made; from here on only the
    // copy's samples are used.
    m_source->ReleaseSlice(sliceIndex);
    if (!copy)
        return {};
    // The address is taken before the move below, which leaves the buffer where it is. It stays
    // valid until one ReleaseSlice of this slice, however often GetSlice lent it.
    slice.samples = copy.get();
    m_maskedSlices.emplace(sliceIndex, OwnedSlice{std::move(copy), slice});
    return slice;
}

void CROISliceMIP::ReleaseSlice(std::int32_t sliceIndex)
{
    // Declared before the lock so that it is destroyed after it: the memory is freed once the spin
    // lock is open again.
    std::unique_ptr<std::byte[]> released;
    const CSimpleLock lock(m_spinLock);
    const auto cached = m_maskedSlices.find(sliceIndex);
    if (cached == m_maskedSlices.end())
        return;
    released = std::move(cached->second.samples);
    m_maskedSlices.erase(cached);
}

std::unique_ptr<std::byte[]> CROISliceMIP::BuildMaskedCopy(const SourceSlice& slice, const ImagePlaneGeometry& plane,
                                                           const mpr::StructureField& field)
{
    if (slice.columns <= 0 || slice.rows <= 0)
        return nullptr;
    const std::size_t samples = static_cast<std::size_t>(slice.columns) * static_cast<std::size_t>(slice.rows);
    // Without memory the result is null and GetSlice reports the slice as unavailable.
    std::unique_ptr<std::byte[]> copy(new (std::nothrow)
                                          std::byte[samples * static_cast<std::size_t>(m_bytesPerSample)]);
    if (!copy)
        return nullptr;
    const bool sense = m_sense != 0;
    // GetSlice lets only widths of 1 and 2 bytes through, so the other branch is the 16-bit one.
    if (m_bytesPerSample == 1)
        MaskSlice(static_cast<const std::uint8_t*>(slice.samples), reinterpret_cast<std::uint8_t*>(copy.get()),
                  slice.columns, slice.rows, field, plane, sense, m_threshold,
                  static_cast<std::uint8_t>(m_neutralValue));
    else
        MaskSlice(static_cast<const std::uint16_t*>(slice.samples), reinterpret_cast<std::uint16_t*>(copy.get()),
                  slice.columns, slice.rows, field, plane, sense, m_threshold, m_neutralValue);
    return copy;
}
