#pragma once
// Types of the local study store that other folders pass around.

namespace LocalStudies {
class Studies;
class Study;
class DicomObject;
class OptionsProvider;
}
