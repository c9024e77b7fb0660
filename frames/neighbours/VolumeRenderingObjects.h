#pragma once
// The renderer objects of a 3D view whose parameters the main frame sets when a volume-rendering
// parameter changes. The renderer reads them when it binds its program: the fields here become
// the program's uniforms and macros; what they mean for the picture is the renderer's business.
#include <array>
#include <cstdint>

// The first volume's texture as the renderer binds it.
struct VlmRndVolumeTexture {
    // The program the texture was last bound with; -1 makes the renderer bind again.
    int boundProgram = 0;
    // Sampling planes through the volume (the shader steps 1.732 / planes).
    int samplingPlanes = 0;
    // How the shading step "sh" follows from the volume's dimensions (1, 2 or 3).
    int shadingStepMode = 0;
};

// One term of the light: its colour and intensity; a term that is off reaches the shader with
// intensity 0.
struct VlmRndLightTerm {
    std::array<float, 3> colour{1.0F, 1.0F, 1.0F};
    float intensity = 0.0F;
    bool enabled = true;
};

struct VlmRndLightRecord {
    VlmRndLightTerm ambient;
    VlmRndLightTerm diffuse;
    VlmRndLightTerm specular;
    float shininess = 1.0F;
};

// The ray-casting program: a change to a macro switch, an option bit or an isosurface count
// takes effect only once the renderer context has built the program again.
struct VlmRndShaderProgram {
    // Enabled isosurfaces of the first and second look-up table.
    std::array<int, 2> isoSurfaces{0, 0};
    bool fog = false;
    bool fogMacro = false;
    bool simpleFog = false;
    bool shadedFog = false;
    float shadeThreshold = 0.0F;
    float fogCoef = 0.0F;
    std::array<float, 3> centerResolution{0.0F, 0.0F, 0.0F};
    // Bits 1, 2, 4, 8 and 16: the program's option macros.
    std::uint32_t options = 0;
    float brightness = 1.0F;
    float saturation = 1.0F;
    float shadeInsideCoef = 0.0F;
};
