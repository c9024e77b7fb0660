#pragma once
// Whether pinning or unpinning a view lays out and updates the views of its segment (and of the
// segments synchronised with it) at once, or leaves that to the caller.

enum class PinRedraw : bool {
    No = false,
    Yes = true,
};
