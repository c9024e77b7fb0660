#include "mpr/projection/CSourceMIP.h"

#include "objectmodel/Image.h"
#include "platform/threads/Synchronization.h"

CSourceMIP::CSimpleLock::CSimpleLock(std::atomic<std::int32_t>& lockWord) : m_lockWord(lockWord)
{
    while (m_lockWord.exchange(1) != 0)
        Sleep(1);
}

CSourceMIP::CSimpleLock::~CSimpleLock()
{
    m_lockWord.exchange(0);
}

CSourceMIP::~CSourceMIP() = default;

bool CSourceMIP::ComputeGeometry(CMIPInfo&, double, double, double, double, const ImagePlaneGeometry&,
                                 const ImagePlaneGeometry&)
{
    return false;
}

const ImagePlaneGeometry* CSourceMIP::GetPlane(std::int32_t)
{
    return nullptr;
}

std::int32_t CSourceMIP::GetImageCount()
{
    return 0;
}

std::int32_t CSourceMIP::GetSliceCount()
{
    return 0;
}

SourceReservedValue CSourceMIP::GetFirstReservedValue()
{
    return {};
}

SourceReservedValue CSourceMIP::GetSecondReservedValue()
{
    return {};
}

bool CSourceMIP::Prepare(CMIPInfo&, std::atomic<std::int32_t>*, StackMessages)
{
    return false;
}

std::int32_t CSourceMIP::GetMaxDimension()
{
    return 0;
}

bool CSourceMIP::IsTilted()
{
    return false;
}

std::int32_t CSourceMIP::GetColumns()
{
    return -1;
}

std::int32_t CSourceMIP::GetRows()
{
    return -1;
}

const std::vector<utility::intrusive_ptr<odm::Image>>* CSourceMIP::GetImages()
{
    return nullptr;
}

const std::vector<std::int32_t>* CSourceMIP::GetSliceIndexTable()
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> CSourceMIP::GetSliceImage(std::int32_t)
{
    return nullptr;
}

SourceSlice CSourceMIP::GetSlice(std::int32_t)
{
    return {};
}

void CSourceMIP::ReleaseSlice(std::int32_t) {}

odm::NormalizedImageList& CSourceMIP::GetNormalizedSlices()
{
    return m_normalizedSlices;
}

void CSourceMIP::FillImageInformation(CMIPInfo&, const utility::intrusive_ptr<odm::Image>&) {}
