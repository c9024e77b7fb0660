#pragma once
// Records of the drawing layer that other modules pass by pointer or reference.

struct LOGFONTW;
struct LOGPEN;
struct LOGBRUSH;
struct TEXTMETRICW;
struct BITMAP;
struct BLENDFUNCTION;
