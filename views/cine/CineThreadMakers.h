#pragma once
// The image views' makers of the two cine threads, which the application calls on first use.

namespace views {

// Registers the makers: each thread on the tick count, the cine thread stepping each image view
// by the view's own cine tick.
void RegisterCineThreadMakersOfViews();

}
