#include "game/src/tasks/TaskManager.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/economy/EconomicManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/IntMath.h"
#include "game/src/state/SceneTable.h"
#include "game/src/story/Story.h"
#include "platform/Log.h"

namespace Gravlen {

namespace {

constexpr std::size_t Slots = 2;

template <class T>
T* Slot(const std::vector<Engine::Handle<T>>& list, std::size_t k) {
    return k < list.size() ? list[k].Get() : nullptr;
}

void SetText(Engine::TextLabel* label, const std::string& text) {
    if (label)
        label->SetText(text);
}

void SetText(Engine::TextLabel* label, const std::string& text, Engine::Color color) {
    if (label) {
        label->SetText(text);
        label->Tint = color;
    }
}

void Show(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void Show(Engine::Component* component, bool shown) {
    if (component)
        component->Object().SetActive(shown);
}

void Place(Engine::RectTransform* panel, Engine::Vector3 at) {
    if (panel) {
        panel->Object().SetActive(true);
        panel->Object().SetLocalPosition(at);
    }
}

// The button of a slot panel.
void SetUsable(Engine::RectTransform* panel, bool usable) {
    if (panel)
        if (auto* button = panel->GetComponent<Engine::Button>())
            button->Interactable = usable;
}

int Count(const std::vector<int>& pieces, int cargo) {
    return static_cast<int>(std::count(pieces.begin(), pieces.end(), cargo));
}

std::string Money(int amount) {
    return std::to_string(amount) + "$";
}

// The database entry of a node, or null (no economy, or no such node).
const CargoData* Entry(int index) {
    auto* economy = EconomicManager::Instance;
    if (!economy || index < 0 || index >= static_cast<int>(economy->Databases.size()))
        return nullptr;
    return economy->Databases[static_cast<std::size_t>(index)].get();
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
void ReadPair(Engine::FieldReader& fields, const char* key, std::vector<Engine::Handle<T>>& slots) {
    if (fields.References(key, slots) && slots.size() != Slots)
        fields.Fail(key, "expected two");
}

}  // namespace

void TaskManager::Read(Engine::FieldReader& fields) {
    fields.Reference("TaskPanel", TaskPanel);
    fields.Reference("BonusPanel", BonusPanel);
    fields.Reference("CraftIcon", CraftIcon);
    fields.Reference("CommentText", CommentText);
    fields.Reference("BonusText", BonusText);
    fields.Reference("LevelText", LevelText);
    fields.Reference("LineImage", LineImage);
    fields.Reference("StatusImage", StatusImage);
    fields.Reference("CountdownImage", CountdownImage);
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
    fields.Reference("ExportPanel", ExportPanel);
    fields.Reference("ExportCargoImage", ExportCargoImage);
    fields.Reference("ExportNameText", ExportNameText);
    fields.Reference("ExportCountText", ExportCountText);
    fields.Reference("RefusalText", RefusalText);
}

void TaskManager::Start() {
    // The panel closes by back or by a tap beside it.
    if (auto* layer = TaskPanel ? TaskPanel->GetComponent<Engine::ModalLayer>() : nullptr)
        layer->OnBack = [this] { ClosePanel(); };
    // The offer is declined the same ways.
    if (auto* layer = BonusPanel ? BonusPanel->GetComponent<Engine::ModalLayer>() : nullptr)
        layer->OnBack = [this] { DeclineOffer(); };
    if (EconomicManager::Instance)
        EconomicManager::Instance->EconomicEvent.Add(this,
                                                     [this](int InIndex) { Callback(InIndex); });
    else
        IsCallback = false;
    GameData::CurrentLevel = GameData::Level();
    SetText(LevelText.Get(), std::to_string(GameData::CurrentLevel));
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

void TaskManager::Callback(int InIndex) {
    if (InIndex == NodeIndex && TaskPanel && TaskPanel->ActiveInHierarchy())
        NodeCollect(InIndex);
}

void TaskManager::ShowIcon(Engine::Image* image, const std::string& icon) {
    if (!image)
        return;
    image->Picture = GetWorld().Assets().Load<Engine::Sprite>(icon);
    if (image->Picture)
        image->SetNativeSize();
    else
        Platform::Log::Warning("[Cargo] no icon \"" + icon + "\"");
}

void TaskManager::TaskCollect(int InIndex) {
    const CargoData* headquarters = Entry(InIndex);
    if (!headquarters || headquarters->Ingredients.empty()) {
        Platform::Log::Error("[Cargo] no task list for node " + std::to_string(InIndex));
        return;
    }
    const auto& tasks = headquarters->Ingredients;
    const int taskCount = static_cast<int>(tasks.size());
    Show(TaskPanel.Get(), true);
    NodeIndex = InIndex;
    Place(Slot(ImportPanels, 0), {0.0f, 0.0f, 0.0f});
    Show(Slot(ImportPanels, 1), false);
    Show(ExportPanel.Get(), false);
    Show(LineImage.Get(), false);

    // The stored index is saved data: keep it inside the list.
    int t = std::clamp(GameData::GetProgressIndex(NodeIndex), 0, taskCount - 1);
    const CargoData* cargo = tasks[static_cast<std::size_t>(t)].Cargo;
    const int i = cargo ? Count(GameData::Cargos, cargo->Index) : 0;
    int a = cargo ? GameData::CargoReward(static_cast<float>(cargo->Level)) : 0;
    int c = GameData::GetTaskImportCount(NodeIndex);
    if (i > 0) {
        RewardAmount = SaturatingMultiply(a, i);
        GameData::AddCash(RewardAmount);
        if (GameData::TutorialIndex() > 0)
            GetDoubleReward();
    }
    c = SaturatingAdd(c, i);
    if (c >= tasks[static_cast<std::size_t>(t)].Amount) {
        if (GameData::CurrentLevel < taskCount) {
            ++GameData::CurrentLevel;
            GameData::Level(GameData::CurrentLevel);
            SetText(LevelText.Get(), std::to_string(GameData::CurrentLevel));
            if (StoryTemplate.IsSet())
                if (auto* story = Instantiate(StoryTemplate.Name).GetComponent<Story>())
                    story->Show(2 * GameData::CurrentLevel + 9, 2 * GameData::CurrentLevel + 10);
        }
        t = t + 1 >= taskCount ? 0 : t + 1;
        cargo = tasks[static_cast<std::size_t>(t)].Cargo;
        a = cargo ? GameData::CargoReward(static_cast<float>(cargo->Level)) : 0;
        GameData::SetProgressIndex(NodeIndex, t);
        c = 0;
    }
    SetText(CommentText.Get(), GameData::GetContent(TextKeys::NodeComment(0)));
    if (cargo) {
        ShowIcon(Slot(ImportCargoImages, 0), cargo->Icon);
        SetText(Slot(ImportNameTexts, 0), GameData::GetContent(TextKeys::NodeName(cargo->Index)));
    }
    SetText(Slot(ImportCountTexts, 0),
            std::to_string(c) + "/" + std::to_string(tasks[static_cast<std::size_t>(t)].Amount),
            CountColor);
    SetText(Slot(ImportRewardTexts, 0), Money(a));
    SetUsable(Slot(ImportPanels, 0), NodeIndex == GameData::NodeIndex);
    GameData::SetTaskImportCount(NodeIndex, c);
    DropDelivered();
}

void TaskManager::NodeCollect(int InIndex) {
    const CargoData* producer = Entry(InIndex);
    if (!producer) {
        Platform::Log::Error("[Cargo] no cargo entry for node " + std::to_string(InIndex));
        return;
    }
    Show(TaskPanel.Get(), true);
    NodeIndex = InIndex;
    IsCraft = true;
    const int r = SaturatingAdd(ImportCollect(0), ImportCollect(1));
    if (r > 0) {
        RewardAmount = r;
        GameData::AddCash(r);
        if (GameData::TutorialIndex() > 0)
            GetDoubleReward();
    }
    SetText(CommentText.Get(), GameData::GetContent(TextKeys::NodeComment(NodeIndex)));
    Show(ExportPanel.Get(), true);
    ShowIcon(ExportCargoImage.Get(), producer->Icon);
    SetText(ExportNameText.Get(), GameData::GetContent(TextKeys::NodeName(NodeIndex)));
    const int stock = GameData::GetExportCount(NodeIndex);
    SetText(ExportCountText.Get(), std::to_string(stock), stock <= 0 ? ShortColor : CountColor);

    const std::size_t ingredients = producer->Ingredients.size();
    if (ingredients >= 2) {
        Show(LineImage.Get(), true);
        if (LineImage)
            LineImage->SizeDelta = {62.0f, 226.0f};
        Place(Slot(ImportPanels, 0), {-228.0f, 110.0f, 0.0f});
        Place(Slot(ImportPanels, 1), {-228.0f, -110.0f, 0.0f});
        Place(ExportPanel.Get(), {228.0f, 0.0f, 0.0f});
    } else if (ingredients == 1) {
        Show(LineImage.Get(), true);
        if (LineImage)
            LineImage->SizeDelta = {62.0f, 6.0f};
        Place(Slot(ImportPanels, 0), {-228.0f, 0.0f, 0.0f});
        Show(Slot(ImportPanels, 1), false);
        Place(ExportPanel.Get(), {228.0f, 0.0f, 0.0f});
    } else {
        Show(LineImage.Get(), false);
        Show(Slot(ImportPanels, 0), false);
        Show(Slot(ImportPanels, 1), false);
        Place(ExportPanel.Get(), {0.0f, 0.0f, 0.0f});
    }
    SetUsable(ExportPanel.Get(), NodeIndex == GameData::NodeIndex && stock > 0);
    if (StatusImage && StatusSprite.size() == Slots)
        StatusImage->Picture = StatusSprite[IsCraft ? 0 : 1];
    Show(CraftIcon.Get(), IsCraft);
    DropDelivered();
}

int TaskManager::ImportCollect(int InIndex) {
    const CargoData* producer = Entry(NodeIndex);
    const auto k = static_cast<std::size_t>(InIndex);
    if (!producer || InIndex < 0 || k >= producer->Ingredients.size()) {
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
    SetText(Slot(ImportNameTexts, k), GameData::GetContent(TextKeys::NodeName(g.Cargo->Index)));
    const int m = Count(GameData::Cargos, g.Cargo->Index);
    const int p = GameData::CargoReward(static_cast<float>(g.Cargo->Level));
    const int s = GameData::GetImportCount(NodeIndex, InIndex);
    GameData::SetImportCount(NodeIndex, InIndex, m);
    SetText(Slot(ImportRewardTexts, k), Money(p));
    const int held = SaturatingAdd(s, m);
    const bool shortOf = held < g.Amount;
    SetText(Slot(ImportCountTexts, k), std::to_string(held) + "/" + std::to_string(g.Amount),
            shortOf ? ShortColor : CountColor);
    if (shortOf)
        IsCraft = false;
    SetUsable(Slot(ImportPanels, k), NodeIndex == GameData::NodeIndex);
    return SaturatingMultiply(m, p);
}

void TaskManager::ClosePanel() {
    if (TaskPanel && TaskPanel->ActiveSelf()) {
        Show(TaskPanel.Get(), false);
        PlayUiSound(UiSound::Click);
    }
}

void TaskManager::DeclineOffer() {
    if (_countdown.IsRunning())
        StopRoutine(_countdown);
    Show(BonusPanel.Get(), false);
    PlayUiSound(UiSound::Click);
}

bool TaskManager::IsOfferCovered() const {
    const Engine::GameObject* top = GetWorld().Modals().Top();
    return top && top != TaskPanel.Get() && top != BonusPanel.Get();
}

void TaskManager::GetDoubleReward() {
    if (!IsRewardedAdReady(Ads))
        return;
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
    if (IsRewardedAdReady(Ads))
        ShowOffer();
}

void TaskManager::ShowOffer() {
    ShowReason(false);
    Show(BonusPanel.Get(), true);
    SetText(BonusText.Get(), GameData::GetContent(TextKeys::DoubleRewardBefore) + " +" +
                                 std::to_string(RewardAmount) + "$ " +
                                 GameData::GetContent(TextKeys::DoubleRewardAfter));
    _offerLeft = OfferSeconds;
    _countdown = StartRoutine(CountdownTick());
}

// The offer's text and a usable Watch, or the reason of a refusal and Watch greyed.
void TaskManager::ShowReason(bool refused) {
    Show(BonusText.Get(), !refused);
    Show(RefusalText.Get(), refused);
    if (auto* watch =
            BonusPanel ? BonusPanel->GetComponentInChildren<Engine::Button>(true) : nullptr)
        watch->Interactable = !refused;
}

Engine::Routine TaskManager::CountdownTick() {
    _offerLeft = OfferSeconds;
    while (true) {
        if (!IsRewardedAdReady(Ads))
            break;
        _offerLeft -= GetWorld().Time().DeltaTime();
        if (CountdownImage)
            CountdownImage->SetFillAmount(static_cast<float>(_offerLeft / OfferBarSeconds));
        co_await Engine::NextFrame{};
        if (_offerLeft <= 0.0)
            break;
    }
    Show(BonusPanel.Get(), false);
}

void TaskManager::DoubleReward() {
    StopAllRoutines();
    // Pressed as the bar ran empty: the offer is over.
    if (_offerLeft <= 0.0) {
        _countdown = StartRoutine(Refuse(TextKeys::OfferOver));
        return;
    }
    auto* ads = Ads ? Ads() : nullptr;
    // The amount is fixed now; the reward pays it once, even after the map is gone.
    auto paid = std::make_shared<bool>(false);
    if (!ads ||
        !ads->ShowRewarded("double_reward",
                           OnMainThread(GetWorld().Dispatcher(), [amount = RewardAmount, paid] {
                               if (!std::exchange(*paid, true))
                                   GameData::AddCash(amount);
                           }))) {
        _countdown = StartRoutine(Refuse(TextKeys::OfferNoAd));
        return;
    }
    Show(BonusPanel.Get(), false);
    PlayUiSound(UiSound::Click);
}

// No ad after all: the offer says why, with the refusal sound, and goes a moment later.
Engine::Routine TaskManager::Refuse(std::string key) {
    _offerLeft = 0.0;
    SetText(RefusalText.Get(), GameData::GetContent(key));
    ShowReason(true);
    PlayUiSound(UiSound::Refusal);
    co_await Engine::WaitForSeconds{RefusalSeconds};
    Show(BonusPanel.Get(), false);
}

void TaskManager::Import() {
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::Loading, SceneIndex::ImportVisit);
}

void TaskManager::Export() {
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::Loading, SceneIndex::ExportVisit);
}

}  // namespace Gravlen
