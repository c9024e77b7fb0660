#pragma once
// One direction of a rotating intensity projection: every slice of a stack is collapsed along the
// direction onto a line (the largest or smallest sample per line position), the line is resampled
// to the slice's physical width seen from that direction and placed centred into the slice's row
// of the output image.
//
// With the slice's columns to the right (x) and its rows downward (y), an accumulator made with
// angle theta and case c stands for the direction phi: case 1 phi = theta, case 2 phi = 90 - theta,
// case 3 phi = 90 + theta, case 4 phi = 180 - theta. The line coordinate grows along
// (cos phi, sin phi); the samples collapsed into one line position lie along (-sin phi, cos phi).
//
// Threads: after Init the fields are read-only; AddSlice writes only row r of the image and the
// caller's line buffer, so tasks of different slices call it at the same time without a lock.
#include <cstddef>
#include <cstdint>
#include <memory>

// Whether a result is handed out as computed or each row reversed (the view from the opposite
// side).
enum class ResultMirror { No, Yes };

// The projection's combining rule by its mode number: 0 keeps the largest sample, 1 the smallest.
inline constexpr std::int32_t kMaximumProjection = 0;
inline constexpr std::int32_t kMinimumProjection = 1;

// The accumulator that holds nothing: every operation refuses or passes its input through.
class CEmptyMIP {
public:
    CEmptyMIP() = default;
    CEmptyMIP(const CEmptyMIP&) = delete;
    CEmptyMIP& operator=(const CEmptyMIP&) = delete;
    virtual ~CEmptyMIP();

    // Allocates a width x height image (not cleared) for one direction. `offsets` is the offset
    // line of `angle` (radians), borrowed from the job's table for the accumulator's life; sizes
    // in samples, spacings and the output pixel size in millimetres.
    [[nodiscard]] virtual bool Init(std::int32_t width, std::int32_t height, std::int32_t caseNumber,
                                    const std::int32_t* offsets, double angle, double outputPixelSize,
                                    std::int32_t sourceColumns, std::int32_t sourceRows, double columnSpacing,
                                    double rowSpacing);
    // Projects one slice into row `row`. The slice (null when unavailable) has sliceColumns x
    // sliceRows samples and lies at (columnOffset, rowOffset) within the sourceColumns x sourceRows
    // frame of the stack; the line buffer is the caller's scratch space of lineBufferBytes bytes.
    // False when the slice could not be projected; its row then holds the background value.
    [[nodiscard]] virtual bool AddSlice(std::int32_t sourceColumns, std::int32_t sourceRows, const void* samples,
                                        std::int32_t sliceColumns, std::int32_t sliceRows, std::int32_t columnOffset,
                                        std::int32_t rowOffset, std::int32_t row, void* lineBuffer,
                                        std::size_t lineBufferBytes, std::int32_t mode);
    // Copies width x height samples into `destination`.
    [[nodiscard]] virtual bool CopyResult(void* destination, ResultMirror mirror);
    virtual std::int32_t GetHeight() const;
    virtual std::int32_t GetWidth() const;
    virtual std::int32_t GetBytesPerSample() const;
    // Widens `largest` to the largest sample and `smallest` to the smallest non-zero sample.
    [[nodiscard]] virtual bool GetRange(std::uint32_t& largest, std::uint32_t& smallest) const;
    // Fills `count` samples; answers the buffer (null stays null).
    virtual void* FillNeutral(void* buffer, std::size_t count) const;
    virtual void* FillBackground(void* buffer, std::size_t count) const;
    virtual void FreeImage();
};

// T is the stored sample type: unsigned char or unsigned short.
template <typename T>
class CCalcMIP : public CEmptyMIP {
public:
    // neutral never wins the comparison (the smallest stored value for a maximum projection, the
    // largest for a minimum); background fills what no slice covers.
    CCalcMIP(T neutral, T background);
    ~CCalcMIP() override;

    bool Init(std::int32_t width, std::int32_t height, std::int32_t caseNumber, const std::int32_t* offsets,
              double angle, double outputPixelSize, std::int32_t sourceColumns, std::int32_t sourceRows,
              double columnSpacing, double rowSpacing) override;
    bool AddSlice(std::int32_t sourceColumns, std::int32_t sourceRows, const void* samples, std::int32_t sliceColumns,
                  std::int32_t sliceRows, std::int32_t columnOffset, std::int32_t rowOffset, std::int32_t row,
                  void* lineBuffer, std::size_t lineBufferBytes, std::int32_t mode) override;
    bool CopyResult(void* destination, ResultMirror mirror) override;
    std::int32_t GetHeight() const override;
    std::int32_t GetWidth() const override;
    std::int32_t GetBytesPerSample() const override;
    bool GetRange(std::uint32_t& largest, std::uint32_t& smallest) const override;
    void* FillNeutral(void* buffer, std::size_t count) const override;
    void* FillBackground(void* buffer, std::size_t count) const override;
    void FreeImage() override;

    // The length of a slice's line after resampling, in output pixels.
    std::int32_t GetProjectedWidth() const noexcept { return m_projectedWidth; }
    // The line buffer, in samples, that AddSlice needs for a slice of the stack: the larger of
    // the line before and after resampling. 0 before Init.
    std::size_t GetLineBufferSamples() const noexcept;
    // The image, row r for slice r; null before Init.
    const T* GetImage() const noexcept { return m_image.get(); }

private:
    // The line length before resampling.
    std::int32_t GetLineLength() const noexcept;
    bool ProjectToLine(const T* samples, std::int32_t sliceColumns, std::int32_t sliceRows, std::int32_t columnOffset,
                       std::int32_t rowOffset, T* line, std::size_t lineSamples, std::int32_t mode) const;
    void PlaceLine(const T* line, std::int32_t row);

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::unique_ptr<T[]> m_image; // m_width x m_height + 1 samples
    T m_neutral;
    T m_background;
    const std::int32_t* m_offsets = nullptr; // The job's offset table outlives its accumulators.
    std::int32_t m_case = 5;                 // 1 to 4 once initialised
    std::int32_t m_projectedWidth = 0;

    double m_angle = 0.0;
    double m_outputPixelSize = 0.0;
    std::int32_t m_sourceColumns = 0;
    std::int32_t m_sourceRows = 0;
    double m_columnSpacing = 0.0;
    double m_rowSpacing = 0.0;
};

extern template class CCalcMIP<unsigned char>;
extern template class CCalcMIP<unsigned short>;
