#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Gravlen {

struct CargoData;

// A developer's helper placed on an object while a scene is laid out: each frame it tidies
// its own sub-tree as its switches say (rounded positions and polygon points, renamed and
// restyled labels); when enabled it logs sprite sizes and the reward sums of the
// headquarters' task cargo. The game never depends on it. Our text labels are of one kind,
// so the "styled" and "plain" label switches both act on TextLabel.
class Tmp : public Engine::Component {
public:
    bool IsCorrectPosition = false;
    bool IsCorrectRectPosition = false;
    bool IsCorrectPolygon = false;
    bool IsCorrectTextSize = false;
    int FontSize = 32;
    bool IsCorrectTextColor = false;
    std::array<int, 4> TextColor{255, 255, 255, 255};
    bool IsCorrectName = false;
    std::string ObjectName;
    bool IsCalculateReward = false;
    int LevelValue = 0;
    std::vector<Engine::Handle<Engine::GameObject>> Cargo;

    // The estimate the tool logs: (InValue * 8 + 80) * 1.4 ^ LevelValue, halves to even.
    int CalculateReward(float InValue) const;
    // Logs the reward sum of CargoAmount units of the cargo over its whole ingredient tree;
    // returns the logged total.
    long long SetReward(const CargoData& CargoIndex, int CargoAmount);

    void Read(Engine::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Gravlen
