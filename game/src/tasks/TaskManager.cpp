/*
 * Settles the delivered cargo at a map node, shows the outcome in the task panel, and may then
 * offer an ad that pays the same reward again. TaskCollect handles a task list and the player's
 * level, and NodeCollect a producer with up to two ingredient slots, each settled by
 * ImportCollect. Both add the cash, store the counts and only then empty GameData::Cargos, so the
 * same pieces are not paid twice. RewardAmount carries the sum to the offer, and _countdown holds
 * the routine that is waiting, counting down or showing a refusal.
 */
#include "game/src/tasks/TaskManager.h"

#include <optional>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/IntMath.h"
#include "game/src/state/SceneTable.h"
#include "game/src/story/Story.h"
#include "game/src/tasks/TaskRules.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

constexpr std::size_t Slots = 2;

// Slot k (below Slots) of a pair the scene gives.
template <class T>
T& Slot(const std::vector<Engine::Handle<T>>& InList, std::size_t k) {
    // The index is not checked here: ReadPair reports a list that does not hold exactly Slots
    // handles.
    return *InList[k];
}

void SetText(Engine::TextLabel& InLabel, const std::string& InText, Engine::Color InColor) {
    InLabel.SetText(InText);
    InLabel.Tint = InColor;
}

void Show(Engine::Component& InComponent, bool InShown) {
    InComponent.Object().SetActive(InShown);
}

// Shown at the place given, or hidden without one.
void Place(Engine::RectTransform& InPanel, const std::optional<Engine::Vector3>& InAt) {
    InPanel.Object().SetActive(InAt.has_value());
    if (InAt)
        InPanel.Object().SetLocalPosition(*InAt);
}

// The button of a slot panel.
void SetUsable(Engine::RectTransform& InPanel, bool InUsable) {
    if (auto* button = InPanel.GetComponent<Engine::Button>())
        button->Interactable = InUsable;
}

// What one piece of the cargo pays at the current level.
int UnitPay(const CargoData* InCargo) {
    return InCargo ? GameData::CargoReward(static_cast<float>(InCargo->Level)) : 0;
}

std::string Money(int InAmount) {
    return std::to_string(InAmount) + "$";
}

// The database entry of a node, or null (no economy, or no such node).
const CargoData* Entry(int InIndex) {
    auto* economy = EconomicManager::Instance;
    if (!economy || InIndex < 0 || InIndex >= static_cast<int>(economy->Databases.size()))
        return nullptr;
    return economy->Databases[static_cast<std::size_t>(InIndex)].get();
}

// Settling ends by emptying the delivered pieces; those of no known cargo are named first.
void DropDelivered() {
    for (int origin : GameData::Cargos)
        if (!Entry(origin))
            Platform::Log::Warning("[Cargo] a delivered piece from node " + std::to_string(origin) +
                                   " has no cargo entry: dropped");
    GameData::Cargos.clear();
}

template <class T>
void ReadPair(Engine::FieldReader& fields, const char* InKey,
              std::vector<Engine::Handle<T>>& InSlots) {
    fields.RequiredReferences(InKey, InSlots);
    if (InSlots.size() != Slots)
        fields.Fail(InKey, "expected two");
}

}  // namespace

void TaskManager::Read(Engine::FieldReader& fields) {
    fields.Required("TaskPanel", TaskPanel);
    fields.Required("BonusPanel", BonusPanel);
    fields.Required("CraftIcon", CraftIcon);
    fields.Required("CommentText", CommentText);
    fields.Required("BonusText", BonusText);
    fields.Required("LevelText", LevelText);
    fields.Required("LineImage", LineImage);
    fields.Required("StatusImage", StatusImage);
    fields.Required("CountdownImage", CountdownImage);
    // Left out, a level up shows no story pages.
    fields.Template("StoryTemplate", StoryTemplate);
    std::vector<std::string> sprites;
    if (fields.Field("StatusSprite", sprites)) {
        if (sprites.size() != Slots)
            fields.Fail("StatusSprite", "expected two sprites");
        StatusSprite.clear();
        for (const auto& name : sprites) {
            StatusSprite.push_back(GetWorld().Assets().Load<Engine::Sprite>(name));
            if (!StatusSprite.back())
                fields.Fail("StatusSprite", "no asset \"" + name + "\"");
        }
    }
    ReadPair(fields, "ImportPanels", ImportPanels);
    ReadPair(fields, "ImportCargoImages", ImportCargoImages);
    ReadPair(fields, "ImportNameTexts", ImportNameTexts);
    ReadPair(fields, "ImportCountTexts", ImportCountTexts);
    ReadPair(fields, "ImportRewardTexts", ImportRewardTexts);
    fields.Required("ExportPanel", ExportPanel);
    fields.Required("ExportCargoImage", ExportCargoImage);
    fields.Required("ExportNameText", ExportNameText);
    fields.Required("ExportCountText", ExportCountText);
    fields.Required("RefusalText", RefusalText);
}

void TaskManager::Start() {
    // The panel closes by back or by a tap beside it.
    if (auto* layer = TaskPanel->GetComponent<Engine::ModalLayer>())
        layer->OnBack = [this] { ClosePanel(); };
    // The offer is declined the same ways.
    if (auto* layer = BonusPanel->GetComponent<Engine::ModalLayer>())
        layer->OnBack = [this] { DeclineOffer(); };
    // The listener is added under this object's address and its lambda uses the object, so
    // Unsubscribe has to remove it before the object goes. With no economy, IsCallback is set
    // false and Unsubscribe returns at once.
    if (EconomicManager::Instance)
        EconomicManager::Instance->EconomicEvent.Add(this,
                                                     [this](int InIndex) { Callback(InIndex); });
    else
        IsCallback = false;
    // Set before anything settles, because TaskCollect takes CurrentLevel as the level a delivery
    // starts from.
    GameData::CurrentLevel = GameData::Level();
    LevelText->SetText(std::to_string(GameData::CurrentLevel));
    // The test holds for ExportVisit (3) and ImportVisit (4) and fails for Garage, Map and Drive
    // (0 to 2), so the panel opens by itself only for a visit, and only once the tutorial index is
    // above 0.
    if (GameData::PresceneIndex > SceneIndex::Drive && GameData::TutorialIndex() > 0) {
        if (GameData::NodeIndex == 0)
            TaskCollect(0);
        else
            NodeCollect(GameData::NodeIndex);
    }
}

void TaskManager::OnDestroy() {
    Unsubscribe();
}

void TaskManager::Unsubscribe() {
    if (!IsCallback)
        return;
    IsCallback = false;
    if (EconomicManager::Instance)
        EconomicManager::Instance->EconomicEvent.Remove(this);
}

// Economy events for another node, or while the panel is off screen, are ignored; the counts are
// read afresh when a node is next collected.
void TaskManager::Callback(int InIndex) {
    if (InIndex == NodeIndex && TaskPanel->ActiveInHierarchy())
        NodeCollect(InIndex);
}

void TaskManager::ShowIcon(Engine::Image& InImage, const std::string& InIcon) {
    InImage.Picture = GetWorld().Assets().Load<Engine::Sprite>(InIcon);
    if (InImage.Picture)
        InImage.SetNativeSize();
    else
        Platform::Log::Warning("[Cargo] no icon \"" + InIcon + "\"");
}

void TaskManager::TaskCollect(int InIndex) {
    const CargoData* headquarters = Entry(InIndex);
    // An empty list is turned away before the panel opens, since the code below reads a task from
    // the list without a further test.
    if (!headquarters || headquarters->Ingredients.empty()) {
        Platform::Log::Error("[Cargo] no task list for node " + std::to_string(InIndex));
        return;
    }
    const TaskList tasks(headquarters->Ingredients);
    TaskPanel->SetActive(true);
    NodeIndex = InIndex;
    Lay(TaskPanelLayout::Headquarters());

    const TaskProgress before{tasks.Clamp(GameData::GetProgressIndex(NodeIndex)),
                              GameData::GetTaskImportCount(NodeIndex), GameData::CurrentLevel};
    // The unit pay is read before any level up, so this delivery is paid for the task and level it
    // began with; the reward label further down is worked out again afterwards.
    const TaskDelivery delivery =
        tasks.Deliver(before, GameData::Cargos, UnitPay(tasks[before.Task].Cargo));
    if (delivery.Delivered > 0) {
        // RewardAmount is the extra the offer would pay, not the doubled sum: 120 earned is added
        // now, and the ad's reward adds another 120, for 240 in all.
        RewardAmount = delivery.Paid;
        GameData::AddCash(RewardAmount);
        if (GameData::TutorialIndex() > 0)
            GetDoubleReward();
    }
    const TaskProgress& after = delivery.After;
    if (delivery.LevelUp) {
        GameData::CurrentLevel = after.Level;
        GameData::Level(GameData::CurrentLevel);
        LevelText->SetText(std::to_string(GameData::CurrentLevel));
        if (StoryTemplate.IsSet())
            if (auto* story = Instantiate(StoryTemplate.Name).GetComponent<Story>()) {
                const LevelPages pages = StoryPagesOf(GameData::CurrentLevel);
                story->Show(pages.First, pages.Last);
            }
    }
    if (delivery.Complete)
        GameData::SetProgressIndex(NodeIndex, after.Task);
    const Ingredient& task = tasks[after.Task];
    CommentText->SetText(GameData::GetContent(TextKeys::NodeComment(0)));
    if (task.Cargo) {
        ShowIcon(Slot(ImportCargoImages, 0), task.Cargo->Icon);
        Slot(ImportNameTexts, 0)
            .SetText(GameData::GetContent(TextKeys::NodeName(task.Cargo->Index)));
    }
    SetText(Slot(ImportCountTexts, 0),
            std::to_string(after.Count) + "/" + std::to_string(task.Amount), CountColor);
    // What a unit pays at the level now reached.
    Slot(ImportRewardTexts, 0).SetText(Money(UnitPay(task.Cargo)));
    // NodeIndex is the node on the panel and GameData::NodeIndex the one the truck stands at; the
    // button works only where they match.
    SetUsable(Slot(ImportPanels, 0), NodeIndex == GameData::NodeIndex);
    GameData::SetTaskImportCount(NodeIndex, after.Count);
    DropDelivered();
}

void TaskManager::NodeCollect(int InIndex) {
    const CargoData* producer = Entry(InIndex);
    if (!producer) {
        Platform::Log::Error("[Cargo] no cargo entry for node " + std::to_string(InIndex));
        return;
    }
    TaskPanel->SetActive(true);
    NodeIndex = InIndex;
    // Set before the slots are settled: ImportCollect can clear it but not set it, so it stays
    // true unless a slot is short.
    IsCraft = true;
    // The two calls settle the slots as well as returning their pay. C++ does not fix which
    // argument is evaluated first, so neither slot may depend on the other having been settled.
    // The saturating sum keeps two large payments from overflowing an int.
    const int r = SaturatingAdd(ImportCollect(0), ImportCollect(1));
    if (r > 0) {
        RewardAmount = r;
        GameData::AddCash(r);
        if (GameData::TutorialIndex() > 0)
            GetDoubleReward();
    }
    CommentText->SetText(GameData::GetContent(TextKeys::NodeComment(NodeIndex)));
    Show(*ExportPanel, true);
    ShowIcon(*ExportCargoImage, producer->Icon);
    ExportNameText->SetText(GameData::GetContent(TextKeys::NodeName(NodeIndex)));
    const int stock = GameData::GetExportCount(NodeIndex);
    SetText(*ExportCountText, std::to_string(stock), stock <= 0 ? ShortColor : CountColor);
    Lay(TaskPanelLayout::Producer(producer->Ingredients.size()));
    // Export needs stock as well as the truck's presence: at 0 pieces the button is off and the
    // count above takes ShortColor.
    SetUsable(*ExportPanel, NodeIndex == GameData::NodeIndex && stock > 0);
    // The sprites may be left out of the scene: the status then keeps its picture.
    if (StatusSprite.size() == Slots)
        StatusImage->Picture = StatusSprite[IsCraft ? 0 : 1];
    CraftIcon->SetActive(IsCraft);
    DropDelivered();
}

// Settles one ingredient slot and returns the cash it earned, or 0 when the slot is not in use.
// Besides drawing the slot it stores the new count and clears IsCraft when the slot is short, so
// NodeCollect has to call it before reading IsCraft and before emptying Cargos.
int TaskManager::ImportCollect(int InIndex) {
    const CargoData* producer = Entry(NodeIndex);
    const auto k = static_cast<std::size_t>(InIndex);
    if (InIndex < 0 || k >= Slots)
        return 0;
    // A producer with one ingredient ends here for slot 1: the slot is hidden and adds 0 to the
    // pay.
    if (!producer || k >= producer->Ingredients.size()) {
        Show(Slot(ImportPanels, k), false);
        return 0;
    }
    const Ingredient& g = producer->Ingredients[k];
    if (!g.Cargo) {
        Show(Slot(ImportPanels, k), false);
        return 0;
    }
    Show(Slot(ImportPanels, k), true);
    ShowIcon(Slot(ImportCargoImages, k), g.Cargo->Icon);
    Slot(ImportNameTexts, k).SetText(GameData::GetContent(TextKeys::NodeName(g.Cargo->Index)));
    const int p = UnitPay(g.Cargo);
    const SlotDelivery slot =
        DeliverToSlot(g, GameData::GetImportCount(NodeIndex, InIndex), GameData::Cargos, p);
    GameData::SetImportCount(NodeIndex, InIndex, slot.Delivered);
    Slot(ImportRewardTexts, k).SetText(Money(p));
    SetText(Slot(ImportCountTexts, k), std::to_string(slot.Held) + "/" + std::to_string(g.Amount),
            slot.Short ? ShortColor : CountColor);
    if (slot.Short)
        IsCraft = false;
    SetUsable(Slot(ImportPanels, k), NodeIndex == GameData::NodeIndex);
    return slot.Paid;
}

void TaskManager::Lay(const TaskPanelLayout& InLayout) {
    Show(*LineImage, InLayout.LineSize.has_value());
    if (InLayout.LineSize)
        LineImage->SizeDelta = *InLayout.LineSize;
    for (std::size_t k = 0; k < Slots; ++k)
        Place(Slot(ImportPanels, k), InLayout.Imports[k]);
    Place(*ExportPanel, InLayout.Export);
}

void TaskManager::ClosePanel() {
    // Tested so that closing a panel already closed makes no click sound.
    if (TaskPanel->ActiveSelf()) {
        TaskPanel->SetActive(false);
        PlayUiSound(UiSound::Click);
    }
}

void TaskManager::DeclineOffer() {
    // The routine may be waiting, counting down or showing a refusal; left running, it would
    // change the panel again after the player has declined.
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    BonusPanel->SetActive(false);
    PlayUiSound(UiSound::Click);
}

// The task panel and the offer itself do not count as cover, and neither does having no layer open
// at all.
bool TaskManager::IsOfferCovered() const {
    const Engine::GameObject* top = GetWorld().Modals().Top();
    return top && top != TaskPanel.Get() && top != BonusPanel.Get();
}

void TaskManager::GetDoubleReward() {
    if (!Ads.IsReady())
        return;
    // A new delivery replaces the offer of the last one, whose amount has already been overwritten
    // in RewardAmount.
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    // One layer at a time: under a hint or a story the offer waits for it to close.
    if (IsOfferCovered())
        _countdown = StartRoutine(OfferWhenClear());
    else
        ShowOffer();
}

Engine::Routine TaskManager::OfferWhenClear() {
    while (IsOfferCovered())
        co_await Engine::NextFrame{};
    // Asked again because the ad may have stopped being ready while the offer waited.
    if (Ads.IsReady())
        ShowOffer();
}

void TaskManager::ShowOffer() {
    ShowReason(false);
    BonusPanel->SetActive(true);
    BonusText->SetText(GameData::GetContent(TextKeys::DoubleRewardBefore) + " +" +
                       std::to_string(RewardAmount) + "$ " +
                       GameData::GetContent(TextKeys::DoubleRewardAfter));
    // The value may still be 0 from an earlier refusal; setting it here means a press on Watch is
    // not taken for a late one.
    _offerLeft = OfferSeconds;
    // When OfferWhenClear calls ShowOffer, _countdown still names that routine. It ends as soon as
    // this returns, so its handle can be replaced without a stop.
    _countdown = StartRoutine(CountdownTick());
}

// The offer's text and a usable Watch, or the reason of a refusal and Watch greyed.
void TaskManager::ShowReason(bool InRefused) {
    Show(*BonusText, !InRefused);
    Show(*RefusalText, InRefused);
    if (auto* watch = BonusPanel->GetComponentInChildren<Engine::Button>(true))
        watch->Interactable = !InRefused;
}

Engine::Routine TaskManager::CountdownTick() {
    _offerLeft = OfferSeconds;
    while (true) {
        if (!Ads.IsReady())
            break;
        _offerLeft -= GetWorld().Time().DeltaTime();
        CountdownImage->SetFillAmount(static_cast<float>(_offerLeft / OfferBarSeconds));
        // The wait comes before the test, so the empty bar stays up for one frame. A press in that
        // frame finds _offerLeft at 0 or below, and DoubleReward answers that the offer is over.
        co_await Engine::NextFrame{};
        if (_offerLeft <= 0.0)
            break;
    }
    BonusPanel->SetActive(false);
}

// The reward callback holds its own copy of the amount and no pointer to this object, so a later
// delivery that changes RewardAmount does not alter what the ad pays.
void TaskManager::DoubleReward() {
    // Comes first because a countdown left running would close the panel while a refusal is still
    // being read.
    StopAllRoutines();
    // Pressed as the bar ran empty: the offer is over.
    if (_offerLeft <= 0.0) {
        _countdown = StartRoutine(Refuse(TextKeys::OfferOver));
        return;
    }
    // The amount is fixed now; the reward pays it even after the map is gone.
    if (!Ads.Show(GetWorld().Dispatcher(), "double_reward",
                  [amount = RewardAmount] { GameData::AddCash(amount); })) {
        _countdown = StartRoutine(Refuse(TextKeys::OfferNoAd));
        return;
    }
    BonusPanel->SetActive(false);
    PlayUiSound(UiSound::Click);
}

// No ad after all: the offer says why, with the refusal sound, and goes a moment later.
Engine::Routine TaskManager::Refuse(std::string InKey) {
    _offerLeft = 0.0;
    RefusalText->SetText(GameData::GetContent(InKey));
    ShowReason(true);
    PlayUiSound(UiSound::Refusal);
    co_await Engine::WaitForSeconds{RefusalSeconds};
    BonusPanel->SetActive(false);
}

// Import and Export load the same Loading scene; the recorded SceneIndex, 4 or 3, is what tells
// the two visits apart.
void TaskManager::Import() {
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::Loading, SceneIndex::ImportVisit);
}

void TaskManager::Export() {
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::Loading, SceneIndex::ExportVisit);
}

}  // namespace Gravlen
