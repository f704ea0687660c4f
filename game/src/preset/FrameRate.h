#pragma once

namespace Engine {
class World;
}

namespace Gravlen {

// The frame rate the game runs at on a screen of InRefreshRate Hz: the rate itself up to
// 100 Hz, half of it above (so 120 Hz and 144 Hz screens do not cost twice the power), and
// 60 when the screen reports nothing. The rate is first rounded, halves to even.
int TargetFrameRate(double InRefreshRate);

// Hz of the screen's current mode as the world's device services report it; 0 when unknown
// or when the world has no device services.
double ScreenRefreshRate(const Engine::World& InWorld);

}  // namespace Gravlen
