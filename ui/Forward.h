#pragma once
// Forward declarations of the interface library's types, for headers that only pass them on.

class CSkinnedControlRenderer;
class CSkinnedControlColors;
