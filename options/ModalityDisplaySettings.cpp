#include "options/ModalityDisplaySettings.h"

bool ModalityWLPreset::operator==(const ModalityWLPreset& other) const
{
    return name == other.name && window == other.window && level == other.level && shape == other.shape &&
           type == other.type && functionKey == other.functionKey;
}

bool ModalityDisplaySettings::operator==(const ModalityDisplaySettings& other) const
{
    return defaultColorMap.map == other.defaultColorMap.map &&
           defaultColorMap.inverted == other.defaultColorMap.inverted && useImageFrameRate == other.useImageFrameRate &&
           defaultFrameRate == other.defaultFrameRate && grayScaleType == other.grayScaleType &&
           defaultShapeValue == other.defaultShapeValue && interpolationMode == other.interpolationMode &&
           supersampling == other.supersampling && adjustGrayScale == other.adjustGrayScale &&
           presets == other.presets && airSuppression == other.airSuppression && smartInvert == other.smartInvert;
}
