#pragma once
// The kit's own process-wide defaults, set once at start-up.

namespace kit {

// Sets the default for kinetic (drag) scrolling of grids and returns the previous default
// (on at start). The grid class reads the default once, when the first grid of the run is made;
// later grids copy the class setting, so a change after that reaches no grid.
bool SETKINETIC(bool on);

// The default as it stands now.
[[nodiscard]] bool kineticDefault();

} // namespace kit
