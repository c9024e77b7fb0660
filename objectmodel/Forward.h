#pragma once

class ImagePlaneGeometry;
class PatientOrientation;
class SeriesFrameOfReferenceMap;

namespace odm {
struct DateTimeRecord;
struct ImageReferenceKey;
struct MammographyView;
class Curve_C;
class CShutter;
class CShutterBase;
class COverlay;
class COverlayForEmbeddedImages;
class COverlayPRObject;
class OverlaySet;
class OverlayTile;
class OverlayTileContainer;
struct OverlayLayer;
struct OverlayPlane;
class Series;
class SeriesBaseInfo_C;
class SeriesBase_C;
struct SeriesSubset;
class VirtualImage_C;
class IStudy;
}

namespace zolib {
class CGenericVolumeCube;
struct VolumeSlice;
struct VolumeSliceList;
}
