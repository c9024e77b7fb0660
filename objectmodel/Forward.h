#pragma once

class ImagePlaneGeometry;
class PatientOrientation;

namespace odm {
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
}

namespace zolib {
class CGenericVolumeCube;
struct VolumeSlice;
struct VolumeSliceList;
}
