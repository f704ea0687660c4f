#pragma once

#include "engine/core/Math.h"

namespace Gravlen {

// The position rules of a garage carousel of InCount models and its position indicator.
struct Carousel {
    static constexpr float Step = 13.0f;
    static constexpr float MarkerSize = 18.0f;

    // InPosition moved by InStep: below 0 lands on the last model, past the last on the first.
    static int Move(int InPosition, int InStep, int InCount) {
        const int position = InPosition + InStep;
        if (position < 0)
            return InCount - 1;
        return position >= InCount ? 0 : position;
    }
    // A stored position outside the carousel (an edited save, or a build with more models)
    // starts on the first model.
    static int Restore(int InStored, int InCount) {
        return InStored >= 0 && InStored < InCount ? InStored : 0;
    }
    // The indicator bar: one step per model beyond the first, plus the marker.
    static Engine::Vector2 BarSize(int InCount) {
        return {static_cast<float>(InCount - 1) * Step + MarkerSize, MarkerSize};
    }
    // The marker's place on the bar, centred.
    static Engine::Vector3 MarkerPosition(int InPosition, int InCount) {
        return {static_cast<float>(InPosition) * Step - static_cast<float>(InCount - 1) * 6.5f,
                0.0f, 0.0f};
    }
};

}  // namespace Gravlen
