/*
 * Implements a wrapper that passes each call to the source it owns, so that a derived wrapper
 * overrides only the steps it changes. The calls go through virtual methods, so wrappers can be
 * nested and each layer sees the results of the one inside. Prepare must succeed before the sample
 * format kept here means anything. The forwarding methods take no lock of their own; locking is
 * left to the inner source.
 */
#include "mpr/projection/CSourceMIP.h"

#include "mpr/projection/CMIPInfo.h"
#include "objectmodel/Image.h"

// Takes ownership of the source, which must not be null: the methods use it without a check.
CSourceSourceMIP::CSourceSourceMIP(std::unique_ptr<CSourceMIP> source) : m_source(std::move(source)) {}

CSourceSourceMIP::~CSourceSourceMIP() = default;

bool CSourceSourceMIP::ComputeGeometry(CMIPInfo& info, double x0, double y0, double x1, double y1,
                                       const ImagePlaneGeometry& firstPlane, const ImagePlaneGeometry& lastPlane)
{
    return m_source->ComputeGeometry(info, x0, y0, x1, y1, firstPlane, lastPlane);
}

const ImagePlaneGeometry* CSourceSourceMIP::GetPlane(std::int32_t sliceIndex)
{
    return m_source->GetPlane(sliceIndex);
}

std::int32_t CSourceSourceMIP::GetImageCount()
{
    return m_source->GetImageCount();
}

std::int32_t CSourceSourceMIP::GetSliceCount()
{
    return m_source->GetSliceCount();
}

SourceReservedValue CSourceSourceMIP::GetFirstReservedValue()
{
    return m_source->GetFirstReservedValue();
}

SourceReservedValue CSourceSourceMIP::GetSecondReservedValue()
{
    return m_source->GetSecondReservedValue();
}

bool CSourceSourceMIP::Prepare(CMIPInfo& info, std::atomic<std::int32_t>* progress, StackMessages messages)
{
    // The inner source goes first because it fills the info that TakeSampleFormat reads. If it
    // refuses, the format kept here stays as it was.
    if (!m_source->Prepare(info, progress, messages))
        return false;
    TakeSampleFormat(info);
    return true;
}

std::int32_t CSourceSourceMIP::GetMaxDimension()
{
    return m_source->GetMaxDimension();
}

bool CSourceSourceMIP::IsTilted()
{
    return m_source->IsTilted();
}

std::int32_t CSourceSourceMIP::GetColumns()
{
    return m_source->GetColumns();
}

std::int32_t CSourceSourceMIP::GetRows()
{
    return m_source->GetRows();
}

const std::vector<utility::intrusive_ptr<odm::Image>>* CSourceSourceMIP::GetImages()
{
    return m_source->GetImages();
}

const std::vector<std::int32_t>* CSourceSourceMIP::GetSliceIndexTable()
{
    return m_source->GetSliceIndexTable();
}

utility::intrusive_ptr<odm::Image> CSourceSourceMIP::GetSliceImage(std::int32_t sliceIndex)
{
    return m_source->GetSliceImage(sliceIndex);
}

SourceSlice CSourceSourceMIP::GetSlice(std::int32_t sliceIndex)
{
    return m_source->GetSlice(sliceIndex);
}

// The release has to reach the same source that lent the slice, under the same index, because the
// loan is kept there.
void CSourceSourceMIP::ReleaseSlice(std::int32_t sliceIndex)
{
    m_source->ReleaseSlice(sliceIndex);
}

// Answers with the inner source's list, not the m_normalizedSlices this object inherits.
odm::NormalizedImageList& CSourceSourceMIP::GetNormalizedSlices()
{
    return m_source->GetNormalizedSlices();
}

// Copies the values, so later changes to the info are not seen. A derived Prepare that calls the
// inner source directly has to call this itself, as CTiltedSliceMIP does.
void CSourceSourceMIP::TakeSampleFormat(const CMIPInfo& info)
{
    m_bytesPerSample = info.bytesPerSample;
    m_neutralValue = NeutralValue(info);
}
