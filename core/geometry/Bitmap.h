#pragma once
#include <cstdint>
#include <memory>

namespace zolib {

class FreemanCode;
class FreemanCodeArray;
class Rectangle;

// An 8-bit mask, one byte per pixel row after row: 0 is background, anything else foreground.
// The outermost rows and columns (the border) are never set by the morphology and are treated
// apart by the distance maps.
class Bitmap {
public:
    // All zero when clear is set, otherwise not initialised.
    Bitmap(int width, int height, bool clear);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap&) = delete;
    virtual ~Bitmap();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::uint8_t* GetPixels() { return m_pixels.get(); }
    const std::uint8_t* GetPixels() const { return m_pixels.get(); }
    // No range checks.
    std::uint8_t GetAt(int index) const { return m_pixels[static_cast<std::size_t>(index)]; }
    std::uint8_t GetAt(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    void SetAt(int index, std::uint8_t value) { m_pixels[static_cast<std::size_t>(index)] = value; }

    void Fill(std::uint8_t value);
    // False (nothing copied) when the sizes differ.
    bool CopyFrom(const Bitmap& other);
    // Clears this mask and copies source with its (0, 0) at (x, y), clipped; offsets are not
    // negative.
    bool PasteAt(int x, int y, const Bitmap& source);
    // Foreground becomes value where other is foreground, 0 elsewhere; 0 when the sizes differ.
    int MaskWith(const Bitmap& other, std::uint8_t value);
    // Columns x .. x + w - 1, rows y .. y + h - 1. False, nothing written, unless x + w and
    // y + h stay below the width and height: the last column and row are never reached, and
    // callers size their rectangles with that in mind.
    bool FillRect(int x, int y, int w, int h, std::uint8_t value);
    // Keeps the foreground inside the rectangle (set to 255); upper bounds are exclusive.
    bool ClipToRectangle(const Rectangle& rectangle);

    int Dilate4(std::uint8_t value);
    int Dilate8(std::uint8_t value);
    int Erode4(std::uint8_t value);
    int Erode8(std::uint8_t value);
    int Close4(std::uint8_t value);
    int Open4(std::uint8_t value);

    // Signed distance to the outline into width x height values: 0 on boundary pixels,
    // positive inside, negative outside.
    int CityBlockDistance(std::int16_t* distances) const;
    int ChessboardDistance(std::int16_t* distances) const;
    // Weights 10 straight, 14 diagonal.
    int ChamferDistance(std::int16_t* distances) const;

    enum class DistanceKind { Chessboard = 1, CityBlock = 2, Chamfer = 3 };
    // The shape between a and b at fraction t (all three masks of one size).
    void Interpolate(const Bitmap& a, const Bitmap& b, double t, std::uint8_t value, DistanceKind kind);

    // Which pixels an outline encloses, comparing bytes as unsigned.
    enum class TraceMode { Equal = 1, AtLeast = 2, AtMost = 3 };
    // Morphology applied (with value 1) to the thresholded mask before tracing.
    enum class CleanUp { None = 0, Dilate4 = 1, Dilate8 = 2, Erode4 = 3, Erode8 = 4, Open4 = 5, Close4 = 6 };
    // Appends the outlines of the pixels selected by value and mode to array, border pixels
    // excluded; with traceHoles the inner outlines follow with the hole flag. Chains not longer
    // than minimumLength are dropped. True when the array holds a chain.
    bool TraceOutlines(FreemanCodeArray& array, std::uint8_t value, TraceMode mode, bool traceHoles,
                       int minimumLength, CleanUp cleanUp) const;
    // Paints the chain's region with value; false (nothing changed) for a chain one row or
    // column high or wide. Returns whether any pixel changed. The chain must lie inside.
    bool FillRegion(FreemanCode& chain, std::uint8_t value);
    // Closes and paints every chain of the array; holes get the byte of -value unless
    // holesSameValue. The chains must lie inside.
    bool PaintFreemanCodes(FreemanCodeArray& array, std::uint8_t value, bool clearFirst, bool holesSameValue);

private:
    template <typename Qualifies>
    int Morph(std::uint8_t value, Qualifies qualifies);
    void InitialiseDistances(std::int16_t* distances) const;
    void SignByForeground(std::int16_t* distances) const;

    std::int16_t m_width;
    std::int16_t m_height;
    std::unique_ptr<std::uint8_t[]> m_pixels;
};

// Two-pass 5 x 5 chamfer transform of a float image initialised by the caller (0 on features,
// large elsewhere); only pixels two or more away from the edge change; nothing below 7 x 7.
void ChamferTransform5x5(float* values, int width, int height, float unit);
void ChamferTransform5x5Weighted(float* values, float straight, float diagonal, float knight, int width, int height);

}
