#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace zolib {

class Bitmap;
class Polygon;

// Direction codes 0..7: east, north-east, north, north-west, west, south-west, south,
// south-east, with y growing downwards. Bytes of 8 or more give -100.
int FreemanDX(std::uint8_t code);
int FreemanDY(std::uint8_t code);
// Sideways offset (-0.15 dy, 0.15 dx) of the offset polygon; -100 for bytes of 8 or more.
double FreemanNormalX(std::uint8_t code);
double FreemanNormalY(std::uint8_t code);

// The outline of a pixel region as a start pixel and steps to 8-connected neighbours. The points
// are P0 = start and P(k+1) = P(k) + step(code k); the chain is closed when Pn = P0.
class FreemanCode {
public:
    FreemanCode() = default;
    // Copies start, codes and hole flag; the bounds are recomputed on the next query.
    FreemanCode(const FreemanCode& other);
    FreemanCode& operator=(const FreemanCode& other);
    virtual ~FreemanCode();

    int GetLength() const { return static_cast<int>(m_codes.size()); }
    // No range checks.
    std::uint8_t GetCode(int i) const { return m_codes[static_cast<std::size_t>(i)]; }
    // Modulo the length; negative indices count from the end.
    std::uint8_t GetCodeWrapped(int i) const;
    void SetCode(int i, std::uint8_t code);
    // Replaces the codes by n unset ones and sets the hole flag; the bounds flag is left alone.
    void Resize(int n, bool hole);
    const std::vector<std::uint8_t>& GetCodes() const { return m_codes; }
    void AppendCode(std::uint8_t code)
    {
        m_codes.push_back(code);
        m_boundsValid = false;
    }

    void GetStart(int& x, int& y) const { x = m_startX; y = m_startY; }
    double GetStartX() const { return m_startX; }
    double GetStartY() const { return m_startY; }
    void SetStart(int x, int y);
    int StepX(int x, int i) const { return x + FreemanDX(GetCode(i)); }
    int StepY(int y, int i) const { return y + FreemanDY(GetCode(i)); }
    // Moves the start and the bounds; the bounds flag is kept.
    void Offset(int dx, int dy);
    bool IsHole() const { return m_hole != 0; }
    void SetHole(int flag) { m_hole = static_cast<std::uint8_t>(flag); }

    void GetBounds(int& minX, int& minY, int& maxX, int& maxY);
    int GetWidth();
    int GetHeight();

    // Positive for outlines running clockwise on screen; traced outlines are negative.
    double SignedArea() const;
    // Appends the straight segment from the end back to the start; false when empty or closed.
    bool Close();

    // Fills the chain's region into a mask of GetWidth() x GetHeight(), relative to the bounds'
    // minimum: spans of crossings paired per row (100), oriented left/right ends (100), or a
    // crossing parity (1). Chains one pixel wide or high set only their step points, to 1.
    void Rasterize(Bitmap& mask);
    void RasterizeOriented(Bitmap& mask);
    void RasterizeParity(Bitmap& mask);

    // Points at pixel centres; the polygon takes the hole flag.
    void ToCornerPolygon(Polygon& polygon, bool addEnd) const;
    void ToPolygon(Polygon& polygon, double tolerance) const;
    void ToOffsetPolygon(Polygon& polygon) const;
    // The outline between a and b at fraction t in [0, 1]; false, this chain empty, otherwise
    // or when nothing could be traced.
    bool Interpolate(const FreemanCode& a, const FreemanCode& b, double t);

private:
    void RecomputeBounds();
    std::vector<std::pair<int, int>> Points() const;
    bool FillDegenerate(Bitmap& mask);

    int m_startX = -1;
    int m_startY = -1;
    std::vector<std::uint8_t> m_codes;
    int m_minX = 0;
    int m_minY = 0;
    int m_maxX = 0;
    int m_maxY = 0;
    bool m_boundsValid = false;
    std::uint8_t m_hole = 0;
};

// An owned list of chains with the size of the image they lie on.
class FreemanCodeArray {
public:
    FreemanCodeArray() = default;
    FreemanCodeArray(const FreemanCodeArray&) = delete;
    FreemanCodeArray& operator=(const FreemanCodeArray&) = delete;
    virtual ~FreemanCodeArray();

    void Add(std::unique_ptr<FreemanCode> chain) { m_chains.push_back(std::move(chain)); }
    FreemanCode* GetAt(int i) const { return m_chains[static_cast<std::size_t>(i)].get(); }
    int GetSize() const { return static_cast<int>(m_chains.size()); }
    // Union of the chains' bounds; all 0 when empty.
    void GetBounds(int& minX, int& minY, int& maxX, int& maxY) const;
    void Clear() { m_chains.clear(); }
    void Offset(int dx, int dy);
    void AppendCopies(const FreemanCodeArray& other);
    void RemoveAt(int i);
    void RemoveHoles();
    void SetImageSize(int width, int height) { m_width = width; m_height = height; }
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }

private:
    std::vector<std::unique_ptr<FreemanCode>> m_chains;
    int m_width = 0;
    int m_height = 0;
};

// Number of non-zero 8-neighbours of the pixel at index in a mask of the given width.
int CountNeighbours8(const std::uint8_t* pixels, int width, int index);
// Follows the outline of the region holding the pixel at (x, y) into chain (start set by the
// caller); the pixel must have a non-zero neighbour and the mask a zero border.
void TraceOutline(const std::uint8_t* pixels, int width, int x, int y, FreemanCode& chain);

}
