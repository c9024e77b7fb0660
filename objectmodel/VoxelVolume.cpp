#include "objectmodel/VoxelVolume.h"

#include "core/geometry/Point2.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "imagedata/Normalized.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <utility>

namespace odm {
namespace {

// The frame of unit coordinates the cube wants for one slice: (0, 0) at the centre of the
// first pixel, (1, 0) at the centre of the last pixel of the first row, (0, 1) at the centre of
// the first pixel of the last row, and unit z one millimetre along the slice normal.
zolib::Transformation3 PixelCentreFrame(const ImagePlaneGeometry& geometry, int columns, int rows)
{
    const double a = columns;
    const double b = rows;
    const zolib::Point3 first = geometry.ImageToPatient({0.5 / a, 0.5 / b});
    const zolib::Point3 alongRow = geometry.ImageToPatient({(a - 0.5) / a, 0.5 / b}) - first;
    const zolib::Point3 alongColumn = geometry.ImageToPatient({0.5 / a, (b - 0.5) / b}) - first;
    const zolib::Point3 normal = zolib::Point3::Cross(alongRow, alongColumn).Normalized();
    const double values[16] = {alongRow.x, alongColumn.x,
                               normal.x,   first.x, //
                               alongRow.y, alongColumn.y,
                               normal.y,   first.y, //
                               alongRow.z, alongColumn.z,
                               normal.z,   first.z, //
                               0,          0,
                               0,          1};
    return zolib::Transformation3(values);
}

// Whether a lent frame holds exactly the rows x columns tightly packed samples the cube reads.
bool FitsCube(const ImageData::FrameData& frame, const ImageData::FrameGeometry& shape, int columns, int rows,
              int bytesPerSample)
{
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(bytesPerSample);
    return frame.IsValid() && frame.bitsPerPixel == 8 * bytesPerSample && shape.samplesPerPixel == 1 &&
           shape.width == static_cast<std::uint32_t>(columns) && shape.height == static_cast<std::uint32_t>(rows) &&
           shape.rowStride == rowBytes && frame.byteSize >= rowBytes * static_cast<std::uint64_t>(rows);
}

}

VoxelVolume::VoxelVolume(utility::intrusive_ptr<ImageList_C> images, NormalizedImageList& normalized)
    : m_images(std::move(images)), m_normalized(normalized)
{
    if (m_images) {
        for (const utility::intrusive_ptr<Image>& image : *m_images)
            if (image)
                m_slices.push_back(image);
    }
    if (m_slices.empty())
        return;
    // The frames bound later are the normalized list's, so its sample size decides the cube.
    const ImageData::Normalized* first = m_normalized.FindSlice(m_slices.front());
    const int bytes = first != nullptr ? static_cast<int>(first->GetBytesPerPixel()) : 0;
    if (bytes == 1 || bytes == 2)
        BuildCube(bytes);
}

VoxelVolume::~VoxelVolume() = default;

void VoxelVolume::BuildCube(int bytesPerSample)
{
    const int columns = m_slices.front()->GetColumns();
    const int rows = m_slices.front()->GetRows();
    if (columns < 1 || rows < 1)
        return;
    zolib::VolumeSliceList list;
    list.columns = columns;
    list.rows = rows;
    std::vector<zolib::Point3> firstPixels;
    for (const utility::intrusive_ptr<Image>& image : m_slices) {
        ImagePlaneGeometry geometry;
        if (image->GetColumns() != columns || image->GetRows() != rows || !image->CopyPlaneGeometry(geometry) ||
            !geometry.IsValid())
            return;
        list.slices.emplace_back(PixelCentreFrame(geometry, columns, rows));
        firstPixels.push_back(list.slices.back().unitToPatient.TransformPoint2({0, 0}));
        // Made now, so that sampling only looks the nodes up.
        if (m_normalized.FindSlice(image) == nullptr)
            return;
    }
    std::unique_ptr<zolib::CGenericVolumeCube> cube = zolib::CreateVolumeCube(8 * bytesPerSample);
    if (!cube || !cube->Prepare(list))
        return;
    // Prepare leaves the slices in their order or turns the whole list round; the buffers bound
    // later must follow the order it left.
    const std::size_t count = m_slices.size();
    if (list.slices.size() != count)
        return;
    const bool reversed = !(list.slices.front().unitToPatient.TransformPoint2({0, 0}) == firstPixels.front());
    std::vector<std::size_t> order(count);
    for (std::size_t k = 0; k < count; ++k) {
        order[k] = reversed ? count - 1 - k : k;
        if (!(list.slices[k].unitToPatient.TransformPoint2({0, 0}) == firstPixels[order[k]]))
            return;
    }
    m_cube = std::move(cube);
    m_cubeOrder = std::move(order);
    m_bytesPerSample = bytesPerSample;
}

zolib::Point3 VoxelVolume::GetCorner(int index) const
{
    return m_cube ? m_cube->GetCorner(index) : zolib::Point3();
}

utility::intrusive_ptr<Image> VoxelVolume::GetSlice(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_slices.size())
        return nullptr;
    return m_slices[static_cast<std::size_t>(index)];
}

int VoxelVolume::GetSliceCount() const
{
    return static_cast<int>(m_slices.size());
}

bool VoxelVolume::HasEvenSlices() const
{
    return m_cube && m_cube->IsRegular();
}

double VoxelVolume::GetSliceSpacing() const
{
    return m_cube ? m_cube->GetSliceSpacing() : 0.0;
}

std::int32_t VoxelVolume::GetMinStoredValue() const
{
    if (m_slices.empty())
        return 0xFFFF;
    std::lock_guard lock(m_sampleLock);
    return m_normalized.GetMinStoredValue(m_slices.front().get());
}

std::int32_t VoxelVolume::GetMaxStoredValue() const
{
    if (m_slices.empty())
        return 0;
    std::lock_guard lock(m_sampleLock);
    return m_normalized.GetMaxStoredValue(m_slices.front().get());
}

double VoxelVolume::GetRescaleSlope() const
{
    if (m_slices.empty())
        return 1.0;
    std::lock_guard lock(m_sampleLock);
    return m_normalized.GetSlope(m_slices.front().get());
}

double VoxelVolume::GetRescaleIntercept() const
{
    if (m_slices.empty())
        return 0.0;
    std::lock_guard lock(m_sampleLock);
    return m_normalized.GetIntercept(m_slices.front().get());
}

int VoxelVolume::GetBytesPerSample() const
{
    return m_cube ? m_bytesPerSample : 0;
}

bool VoxelVolume::SampleThroughTransform(int width, int height, void* buffer, int stride, std::uint8_t* mask,
                                         int maskStride, const zolib::Transformation3& imageToPatient) const
{
    if (!m_cube || buffer == nullptr || width < 1 || height < 1)
        return false;
    std::lock_guard lock(m_sampleLock);
    // The frames stay lent until the cube has let go of their pixels.
    std::vector<ImageData::FrameData> frames(m_cubeOrder.size());
    std::vector<const void*> pixels(m_cubeOrder.size());
    for (std::size_t k = 0; k < m_cubeOrder.size(); ++k) {
        ImageData::Normalized* node = m_normalized.FindSlice(m_slices[m_cubeOrder[k]]);
        if (node == nullptr)
            return false;
        frames[k] = node->GetFrame(0);
        if (!FitsCube(frames[k], node->geometry, m_cube->GetColumns(), m_cube->GetRows(), m_bytesPerSample))
            return false;
        pixels[k] = frames[k].pixels;
    }
    if (!m_cube->BindSliceBuffers(pixels.data()))
        return false;
    // The samples lie on the pixel centres of the width x height image that the transform maps
    // from unit coordinates (outer edge 0 to outer edge 1): the cube is handed the centres of the
    // first pixel, of the last pixel of the first row and of the last pixel of the first column.
    // A single column or row lies at 0.5.
    const double w = width;
    const double h = height;
    const double firstX = 0.5 / w;
    const double firstY = 0.5 / h;
    const zolib::Point3 origin = imageToPatient.TransformPoint2({firstX, firstY});
    const zolib::Point3 rowEnd = imageToPatient.TransformPoint2({(w - 0.5) / w, firstY});
    const zolib::Point3 columnEnd = imageToPatient.TransformPoint2({firstX, (h - 0.5) / h});
    const bool sampled = m_cube->Reslice(width, height, buffer, stride, mask, maskStride, rowEnd, columnEnd, origin);
    m_cube->UnbindSliceBuffers();
    return sampled;
}

}
