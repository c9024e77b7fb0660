/*
 * Declares the types by name only, so that headers which merely pass pointers or references to
 * them need not include their definitions. Code that creates such an object or reaches its members
 * needs the full definition.
 */
#pragma once
// Types of the image data pipeline that other folders pass around.

namespace ManagedMemory {
class ManagedObject;
class Membership;
class Pool;
class Token;
// Without a stated underlying type this enum uses int, so it can be passed by value from this
// declaration alone.
enum class PoolReference;
}

namespace ImageData {
struct FrameGeometry;
class FrameData;
class FrameDataRefCounter;
class FrameDataRelease_Generic;
class ImageFrameRelease_Token;
class Data;
class Source;
class Processing;
class Graph;
class ViewDataProvider;
class GlobalSettingsProvider;
class DataProperties;
class ViewSettings;
class ImageProcessingType;
struct SubtractionItem;
class SubtractionMask;
class SubtractionMasksGroup;
class WindowLevelPreset;
}

namespace ImageDataLut {
class VoiLutData;
}
