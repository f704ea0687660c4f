/*
 * Scales its object each frame by a triangle wave of real time. Start turns the rectangle's size
 * into ratios, so the shrink is the same number of units at any size.
 */
#include "game/src/widgets/PulseEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"

namespace Gravlen {

namespace {
// 100 / size, 0 for a rectangle with no size.
float Ratio(float InSize) {
    return InSize > 0.0f ? 100.0f / InSize : 0.0f;
}
}  // namespace

float PulseEffect::PulseAt(double InSeconds) {
    const double u = 0.1 * InSeconds;
    // At 0.25 s, u and phase are 0.025 and the result is 0.025, half the peak. The clamp absorbs
    // rounding at the wrap.
    const double phase = std::clamp(u - std::floor(u / 0.1) * 0.1, 0.0, 0.1);
    return static_cast<float>(0.05 - std::abs(phase - 0.05));
}

void PulseEffect::Start() {
    ImageTransform = Engine::Handle<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
    if (ImageTransform) {
        WidthRatio = Ratio(ImageTransform->Width());
        HeightRatio = Ratio(ImageTransform->Height());
    }
    ImageSize = Object().LocalScale();
}

void PulseEffect::Update() {
    SizeRatio = PulseAt(GetWorld().Time().RealtimeSinceStartup());
    // A width of 200 has ratio 0.5, so the peak of 0.05 gives scale 0.975, which is 5 units less.
    ImageSize = {1.0f - WidthRatio * SizeRatio, 1.0f - HeightRatio * SizeRatio};
    Object().SetLocalScale(ImageSize);
}

}  // namespace Gravlen
