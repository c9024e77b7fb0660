/*
 * Names the geometry types without defining them, which is enough for headers that handle them
 * only by pointer or reference; creating one needs its definition.
 */
#pragma once

namespace zolib {
struct Point2;
struct Point3;
class Line2;
class Line3;
class Plane;
class Matrix;
class Vector;
class Polygon;
class Polygon3;
class Envelope2;
class Envelope3;
class Transformation2;
class Transformation3;
class PlaneMapping;
class Rectangle;
class Ellipse;
class CGradient;
class Bitmap;
class FreemanCode;
class FreemanCodeArray;
class RegionGrowing_C;
class PolygonAlgebraGL;
class Triangulation;
struct Triangle3;
struct MeshTriangle;
namespace trafo {
class CGenericTransformation;
}
}
