#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/Math.h"

namespace Gravlen {

// Where the task panel puts its slots (panel coordinates).
struct TaskPanelLayout {
    std::optional<Engine::Vector2> LineSize;                // the connector; none: hidden
    std::array<std::optional<Engine::Vector3>, 2> Imports;  // ingredient slots; none: hidden
    std::optional<Engine::Vector3> Export;                  // product slot; none: hidden

    // The headquarters shows its task in slot 0 alone, in the middle.
    static constexpr TaskPanelLayout Headquarters() {
        return {std::nullopt, {Engine::Vector3{0.0f, 0.0f, 0.0f}, std::nullopt}, std::nullopt};
    }

    // A producer by its number of ingredients: the ingredients on the left joined to the
    // product on the right, or the product alone in the middle.
    static constexpr TaskPanelLayout Producer(std::size_t InIngredients) {
        constexpr float importX = -228.0f, exportX = 228.0f, pairY = 110.0f;
        constexpr float lineWidth = 62.0f, lineThickness = 6.0f;
        if (InIngredients >= 2)  // the connector forks to both ingredients
            return {Engine::Vector2{lineWidth, 2.0f * pairY + lineThickness},
                    {Engine::Vector3{importX, pairY, 0.0f}, Engine::Vector3{importX, -pairY, 0.0f}},
                    Engine::Vector3{exportX, 0.0f, 0.0f}};
        if (InIngredients == 1)
            return {Engine::Vector2{lineWidth, lineThickness},
                    {Engine::Vector3{importX, 0.0f, 0.0f}, std::nullopt},
                    Engine::Vector3{exportX, 0.0f, 0.0f}};
        return {std::nullopt, {std::nullopt, std::nullopt}, Engine::Vector3{0.0f, 0.0f, 0.0f}};
    }
};

}  // namespace Gravlen
