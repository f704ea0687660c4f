/*
 * Tidies the object tree under this component on every Update and logs size and reward figures
 * when enabled. Update applies its switches in a fixed order, positions before whole-unit
 * rectangles, so a later step works on what an earlier one left. OnEnable feeds the ingredients of
 * the first database entry to SetReward, which prices each ingredient through CalculateReward.
 * Those two share LevelValue, which OnEnable raises as it goes, so the order of the tasks affects
 * the sums.
 */
#include "game/src/layout/Tmp.h"

#include <cmath>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/src/economy/CargoData.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/layout/LayoutRounding.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

template <class T>
std::vector<T*> InSubTree(Engine::GameObject& InRoot) {
    std::vector<T*> found;
    InRoot.GetComponentsInChildren(found, true);
    return found;
}

// Acts on the root first and then on each child's sub-tree, depth first.
void ForEachObject(Engine::GameObject& InRoot, const auto& InAction) {
    InAction(InRoot);
    for (std::size_t i = 0; i < InRoot.ChildCount(); ++i)
        ForEachObject(InRoot.Child(i), InAction);
}

}  // namespace

void Tmp::Read(Engine::FieldReader& fields) {
    fields.Field("IsCorrectPosition", IsCorrectPosition);
    fields.Field("IsCorrectRectPosition", IsCorrectRectPosition);
    fields.Field("IsCorrectPolygon", IsCorrectPolygon);
    fields.Field("IsCorrectTextSize", IsCorrectTextSize);
    fields.Field("FontSize", FontSize);
    fields.Field("IsCorrectTextColor", IsCorrectTextColor);
    fields.Field("TextColor", TextColor);
    fields.Field("IsCorrectName", IsCorrectName);
    fields.Field("ObjectName", ObjectName);
    fields.Field("IsCalculateReward", IsCalculateReward);
    fields.Field("LevelValue", LevelValue);
    fields.References("Cargo", Cargo);
}

// With LevelValue 1, an InValue of 10 gives (80 + 80) * 1.4 = 224; with LevelValue 0 it gives 160.
int Tmp::CalculateReward(float InValue) const {
    const float reward = (InValue * 8.0f + 80.0f) * std::pow(1.4f, static_cast<float>(LevelValue));
    return static_cast<int>(std::nearbyint(reward));
}

// Walks the ingredient tree level by level, starting from the cargo itself, whose own level adds
// nothing to the sum. An ingredient reached by two paths is counted twice.
long long Tmp::SetReward(const CargoData& CargoIndex, int CargoAmount) {
    const std::size_t entries =
        EconomicManager::Instance ? EconomicManager::Instance->Databases.size() : 0;
    // A path deeper than there are entries repeats a cargo: the data has a cycle.
    const std::size_t depthLimit = entries + 1;
    // Kept wider than int because many int rewards are added up and then multiplied by the amount.
    long long sum = 0;
    std::vector<const CargoData*> level{&CargoIndex};
    for (std::size_t depth = 0; !level.empty(); ++depth) {
        // This check is what ends the loop on cyclic data, where the level would never become
        // empty. With 3 entries the limit is 4, so depths 0 to 4 are expanded. What was summed
        // until then is still multiplied, logged and returned.
        if (depth > depthLimit) {
            Platform::Log::Error("[Tmp] cargo " + std::to_string(CargoIndex.Index) +
                                 " has an ingredient cycle; its sum stops here");
            break;
        }
        std::vector<const CargoData*> next;
        for (const CargoData* cargo : level) {
            for (const Ingredient& ingredient : cargo->Ingredients) {
                if (!ingredient.Cargo)
                    continue;
                // Level times amount is the input: level 2 and amount 3 give 6, so 128 at
                // LevelValue 0. The amount is the ingredient's own and is not multiplied by those
                // of the cargo above it.
                sum += CalculateReward(static_cast<float>(ingredient.Cargo->Level) *
                                       static_cast<float>(ingredient.Amount));
                Platform::Log::Info("Cargo: " + std::to_string(CargoIndex.Index) +
                                    " Ingredients: " + std::to_string(ingredient.Cargo->Index));
                next.push_back(ingredient.Cargo);
            }
        }
        level = std::move(next);
    }
    const long long total = sum * CargoAmount;
    Platform::Log::Info("Cargo: " + std::to_string(CargoIndex.Index) +
                        " total reward: " + std::to_string(total));
    return total;
}

void Tmp::OnEnable() {
    Platform::Log::Info("TMP!");
    if (IsCalculateReward && EconomicManager::Instance &&
        !EconomicManager::Instance->Databases.empty() && EconomicManager::Instance->Databases[0]) {
        const CargoData& headquarters = *EconomicManager::Instance->Databases[0];
        // Starts at 1, so the first ingredient is left out. SetReward is called for its log lines,
        // and its result is not used.
        for (std::size_t task = 1; task < headquarters.Ingredients.size(); ++task) {
            const Ingredient& ingredient = headquarters.Ingredients[task];
            if (ingredient.Cargo)
                SetReward(*ingredient.Cargo, ingredient.Amount);
            // Raised for an entry without cargo too, so a task's level follows its place in the
            // list: from 0, tasks 1, 2 and 3 are priced at levels 0, 1 and 2. The member keeps the
            // raised value afterwards.
            ++LevelValue;
        }
    }
    for (const auto& handle : Cargo) {
        Engine::GameObject* object = handle.Get();
        if (!object)
            continue;
        Engine::Vector2 min, max;
        auto* sprite = object->GetComponent<Engine::SpriteRenderer>();
        if (sprite && sprite->Picture && sprite->Bounds(min, max)) {
            // The area of the bounding box, width times height, not of the visible shape.
            const float area = (max.x - min.x) * (max.y - min.y);
            Platform::Log::Info(object->Name() + " size: " + Layout::ShortestText(area));
        } else {
            Platform::Log::Warning("[Tmp] " + object->Name() + " has no sprite");
        }
    }
}

void Tmp::Update() {
    Engine::GameObject& root = Object();
    if (IsCorrectPosition) {
        ForEachObject(root, [](Engine::GameObject& InObject) {
            Engine::Vector3 p = InObject.LocalPosition();
            p.x = Layout::RoundToHundredths(p.x);
            p.y = Layout::RoundToHundredths(p.y);
            InObject.SetLocalPosition(p);
        });
    }
    // Runs after the rounding to hundredths and reads its result, so with both switches on 1.499
    // ends as 2 rather than 1. The depth is set to 0 here, while the step above keeps it.
    if (IsCorrectRectPosition) {
        for (auto* rect : InSubTree<Engine::RectTransform>(root)) {
            Engine::GameObject& object = rect->Object();
            Engine::Vector3 p = object.LocalPosition();
            object.SetLocalPosition({Layout::RoundToWhole(p.x), Layout::RoundToWhole(p.y), 0.0f});
        }
    }
    if (IsCorrectPolygon) {
        for (auto* polygon : InSubTree<Engine::PolygonCollider2D>(root)) {
            std::vector<Engine::Vector2> points = polygon->Points();
            for (auto& point : points)
                point = {Layout::RoundToHundredths(point.x), Layout::RoundToHundredths(point.y)};
            // Points that are already rounded are not set again, so a settled polygon is left
            // alone on later frames.
            if (points != polygon->Points())
                polygon->SetPoints(std::move(points));
        }
    }
    const auto labels = InSubTree<Engine::TextLabel>(root);
    if (IsCorrectName) {
        // The number is the label's place among all those found, so a label on the root takes up
        // its number although its object is not renamed.
        for (std::size_t n = 0; n < labels.size(); ++n) {
            if (&labels[n]->Object() != &root)
                labels[n]->Object().SetName(ObjectName + " (" + std::to_string(n) + ")");
        }
    }
    if (IsCorrectTextColor) {
        // Dividing by a float matters: in whole numbers any byte below 255 would give 0.
        for (auto* label : labels)
            label->Tint = Engine::Color{TextColor[0] / 255.0f, TextColor[1] / 255.0f,
                                        TextColor[2] / 255.0f, TextColor[3] / 255.0f};
    }
    if (IsCorrectTextSize) {
        for (auto* label : labels) {
            label->FontSize = static_cast<float>(FontSize);
            label->RaycastTarget = false;
        }
    }
}

}  // namespace Gravlen
