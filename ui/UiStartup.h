#pragma once
// The interface library's start-up: its answers to the interfaces the application core declares
// (dialog framework, interface font, program tooltips) and its neighbour services. The program's
// entry calls it once before the application object exists; calling it again changes nothing.

void RegisterUserInterface();
