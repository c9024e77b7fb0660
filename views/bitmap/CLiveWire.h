#pragma once
// The live-wire path of the contour tool: an active contour from the last point of the contour
// being drawn towards the mouse, pulled onto the edges of the displayed image. The view gives it
// the image once per contour and asks for the path on every mouse move.
#include "core/geometry/Point2.h"
#include "core/geometry/Polygon.h"

#include <cstdint>
#include <vector>

class CLiveWire {
public:
    CLiveWire();
    ~CLiveWire();
    CLiveWire(const CLiveWire&) = delete;
    CLiveWire& operator=(const CLiveWire&) = delete;

    // `rows`: height + 2 pointers to rows of width + 2 values, the image with a one-pixel border
    // the caller filled. A width or height below 1 keeps the previous grid. Smooths the image and
    // computes the edge force once, so that FindPath only samples it.
    void SetCostGrid(const double* const* rows, int width, int height);
    // The path to append to `contour` after its last point, towards `target`; with `closing` it
    // runs towards the contour's first point, which closes the outline and is not repeated.
    // Points in normalised image coordinates. Without a grid, or on an image without edges, the
    // straight line (the last point and the target).
    zolib::Polygon FindPath(const zolib::Point2& target, const zolib::Polygon& contour, bool closing);

    // The number of points the working arrays hold: 1000, or twice the longest straight distance
    // in pixels asked for so far. Never shrinks.
    int GetCapacity() const { return m_capacity; }
    // The largest absolute component of the edge force of the current grid; 0 without edges.
    double GetMaxForce() const { return m_maxForce; }

private:
    // What the relaxation of a run of points needs besides the points.
    struct Ends {
        bool hasBefore = false;     // the contour has a point before the path's start
        zolib::Point2 before;       // that point, in pixels
        double beforeSpacing = 0.0; // its distance to the path's start
        bool hasAfter = false;      // the run closes the contour: its end stays
        zolib::Point2 after;        // the contour's second point, the end's neighbour
        zolib::Point2 goal;         // where the free end is bound to stay near
    };

    void ResizeWorkingArrays(int capacity);
    // Pads the grid's border with copies of its outer inner cells.
    void Pad(std::vector<double>& grid) const;
    // |grad source| on the inner cells of `gradient`, padded.
    void ComputeGradient(const std::vector<double>& source, std::vector<double>& gradient) const;
    std::size_t CellOf(const zolib::Point2& point) const;
    zolib::Point2 ClampToGrid(zolib::Point2 point) const;
    // Moves points[0 .. last] (points[0] stays) until `settledNeeded` points settled or 200
    // iterations ran.
    void Relax(zolib::Point2* points, int last, const Ends& ends, int settledNeeded);
    zolib::Point2 Normalised(const zolib::Point2& pixel) const;

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    double m_maxForce = 0.0;
    double m_stepScale = 0.0;
    std::int32_t m_capacity = 0;
    // (height + 2) rows of (width + 2) cells, row by row; cell (r, c) holds pixel (c - 1, r - 1).
    std::vector<double> m_image;
    std::vector<double> m_gradient;
    std::vector<double> m_edgeMap;
    std::vector<double> m_forceX;
    std::vector<double> m_forceY;
    // Per point of a run, `m_capacity` entries each.
    std::vector<double> m_speed;
    std::vector<double> m_spacing; // one more: the spacing after the run's end
    std::vector<double> m_normalForce;
    std::vector<double> m_curvatureX;
    std::vector<double> m_curvatureY;
    std::vector<double> m_previousForce;
    std::vector<std::int32_t> m_settleCount;
    std::vector<zolib::Point2> m_positions;
    std::vector<zolib::Point2> m_path;
    std::vector<zolib::Point2> m_normals;
};
