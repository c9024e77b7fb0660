#pragma once
// The renderers of the calling thread, one per style name and colour parameter set, made on
// first request and kept until the thread ends.
#include "platform/base/Types.h"
#include "ui/controls/CSkinnedControlRenderer.h"

// The renderer of style `name` with the colours `parameters` stored into its colour table, or
// null when the style does not load; a failure is not kept, so the next request tries again.
// The renderer belongs to the calling thread's cache: callers keep plain pointers, use them on
// this thread only and never delete them.
CSkinnedControlRenderer* GetSkinnedControlRenderer(LPCWSTR name, const SkinnedParameterSet& parameters);
