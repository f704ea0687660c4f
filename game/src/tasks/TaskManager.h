#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TemplateRef.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/startup/RewardedAds.h"
#include "game/src/tasks/TaskPanelLayout.h"

namespace Gravlen {

// The map's task panel. For the headquarters (node 0) it shows the current level task:
// its cargo, the units in against the units asked, the pay per unit; a complete task
// raises the level (with its story pages) and the next task starts. For a producer it
// shows its one or two ingredient slots and its product with their stocks. Opening a panel
// settles the pieces of the last unloading visit (GameData::Cargos): pieces the node asks
// for are paid and counted, all others are dropped. After a paid delivery a rewarded ad
// can pay it once more. The slots' buttons lead into the loading scene.
class TaskManager : public Engine::Component {
public:
    static constexpr Engine::Color CountColor = Engine::Color::FromBytes(50, 50, 50);
    static constexpr Engine::Color ShortColor = Engine::Color::FromBytes(200, 50, 0);
    static constexpr double OfferSeconds = 14.0;
    static constexpr double OfferBarSeconds = 10.0;
    // How long a refused offer stays up saying why (game seconds).
    static constexpr double RefusalSeconds = 3.0;

    Engine::Handle<Engine::GameObject> TaskPanel;
    Engine::Handle<Engine::GameObject> BonusPanel;
    Engine::Handle<Engine::GameObject> CraftIcon;
    Engine::Handle<Engine::TextLabel> CommentText;
    Engine::Handle<Engine::TextLabel> BonusText;
    Engine::Handle<Engine::TextLabel> LevelText;
    Engine::Handle<Engine::RectTransform> LineImage;
    Engine::Handle<Engine::Image> StatusImage;
    Engine::Handle<Engine::Image> CountdownImage;
    Engine::TemplateRef StoryTemplate;
    // Two of each: [0] ingredients suffice / slot 0, [1] ingredients missing / slot 1.
    std::vector<std::shared_ptr<Engine::Sprite>> StatusSprite;
    std::vector<Engine::Handle<Engine::RectTransform>> ImportPanels;
    std::vector<Engine::Handle<Engine::Image>> ImportCargoImages;
    std::vector<Engine::Handle<Engine::TextLabel>> ImportNameTexts;
    std::vector<Engine::Handle<Engine::TextLabel>> ImportCountTexts;
    std::vector<Engine::Handle<Engine::TextLabel>> ImportRewardTexts;
    Engine::Handle<Engine::RectTransform> ExportPanel;
    Engine::Handle<Engine::Image> ExportCargoImage;
    Engine::Handle<Engine::TextLabel> ExportNameText;
    Engine::Handle<Engine::TextLabel> ExportCountText;
    // On the offer, in place of its text: why Watch was refused.
    Engine::Handle<Engine::TextLabel> RefusalText;
    int NodeIndex = 0;
    int RewardAmount = 0;
    bool IsCraft = false;
    bool IsCallback = true;
    RewardedAds Ads;

    void Callback(int InIndex);
    void TaskCollect(int InIndex);
    void NodeCollect(int InIndex);
    int ImportCollect(int InIndex);
    // Hides the panel (back, or a tap beside it).
    void ClosePanel();
    // Hides the double-reward offer unanswered.
    void DeclineOffer();
    void GetDoubleReward();
    Engine::Routine CountdownTick();
    void DoubleReward();
    void Import();
    void Export();

    void Read(Engine::FieldReader& fields) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Lay(const TaskPanelLayout& InLayout);
    void ShowIcon(Engine::Image& InImage, const std::string& InIcon);
    bool IsOfferCovered() const;
    Engine::Routine OfferWhenClear();
    void ShowOffer();
    void ShowReason(bool InRefused);
    Engine::Routine Refuse(std::string InKey);
    void Unsubscribe();

    Engine::RoutineHandle _countdown;
    // Game seconds left of the offer on show; 0 or less once it has run out.
    double _offerLeft = 0.0;
};

}  // namespace Gravlen
