#pragma once

namespace Gravlen {

// The frame rate the game runs at on a screen of InRefreshRate Hz: the rate itself up to
// 100 Hz, half of it above (so 120 Hz and 144 Hz screens do not cost twice the power), and
// 60 when the screen reports nothing. The rate is first rounded, halves to even.
int TargetFrameRate(double InRefreshRate);

// Hz of the current display mode, 0 when there is no display (headless runs).
double ScreenRefreshRate();

}  // namespace Gravlen
