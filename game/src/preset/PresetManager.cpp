/*
 * Leads the player from the first screen to the tutorial offer or the garage. Menu either finds a
 * text table for the system language or opens the language list; a table found this way goes
 * through Language, which loads it, stores the choice and moves on. The age keypad has no field of
 * its own: the label's text is its state, and InputAge and DeleteAge rewrite it.
 */
#include "game/src/preset/PresetManager.h"

#include <charconv>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/localisation/ContentTable.h"
#include "game/src/localisation/LanguageTable.h"
#include "game/src/preset/FrameRate.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SceneTable.h"
#include "platform/DeviceInfo.h"

namespace Gravlen {

void PresetManager::Read(Engine::FieldReader& fields) {
    fields.Required("LanguagePanel", LanguagePanel);
    fields.Required("TutorialPanel", TutorialPanel);
    fields.Required("VersionText", VersionText);
    fields.Required("UserAgeText", UserAgeText);
    fields.Required("AcceptButton", AcceptButton);
}

void PresetManager::Awake() {
    GetWorld().Time().SetTargetFrameRate(TargetFrameRate(ScreenRefreshRate(GetWorld())));
}

void PresetManager::Start() {
    VersionText->SetText(Platform::DeviceFacts::FromSystem().AppVersion);
}

const std::string& PresetManager::SystemLanguage() const {
    // The device is asked only while no language is held, so one given through SetSystemLanguage
    // beforehand takes its place.
    if (!_systemLanguage)
        _systemLanguage = Platform::DeviceFacts::FromSystem().SystemLanguage;
    return *_systemLanguage;
}

void PresetManager::Menu() {
    // -1 is handed in as the fallback, so getting it back means that no table fits.
    const int index = GetContentIndex(-1);
    if (index == -1)
        LanguagePanel->SetActive(true);
    else
        Language(index);
}

int PresetManager::GetContentIndex(int InValue) const {
    return Gravlen::GetContentIndex(SystemLanguage(), InValue);
}

void PresetManager::Language(int InValue) {
    LoadContent(GetWorld().Assets(), InValue, GameData::ContentList);
    if (auto* ui = GetWorld().GetSystem<Engine::UiSystem>())
        ui->SetTextLanguage(std::string(ContentLanguageTag(InValue)));
    if (auto* settings = GetWorld().Settings())
        settings->SetInt("Language", InValue);
    LanguagePanel->SetActive(false);
    if (GameData::TutorialIndex() != 0)
        GetWorld().Scenes().LoadScene(BuildIndex::Garage);
    else
        TutorialPanel->SetActive(true);
}

void PresetManager::InputAge(int InValue) {
    const std::string digit = std::to_string(InValue);
    // From "..." the keys 1, 8, 5 give "1", "18" and again "18": three characters start afresh,
    // one is extended, two are full. A lone "0" is replaced, so 0 then 7 gives "7".
    std::string text = UserAgeText->Text();
    if (text.size() > 2 || text == "0")
        text = digit;
    else if (text.size() <= 1)
        text += digit;
    UserAgeText->SetText(text);
    // A lone 0 is stored as an age but does not enable the button.
    if (text != "0")
        AcceptButton->Interactable = true;
    int age = 0;
    std::from_chars(text.data(), text.data() + text.size(), age);
    if (auto* settings = GetWorld().Settings())
        settings->SetInt("UserAge", age);
    PlayClick();
}

void PresetManager::DeleteAge() {
    UserAgeText->SetText(EmptyAge);
    AcceptButton->Interactable = false;
    PlayClick();
}

void PresetManager::StartTutorial() {
    PlayClick();
    GetWorld().Scenes().LoadScene(BuildIndex::Garage);
}

void PresetManager::SkipTutorial() {
    // A nonzero index makes Language go straight to the garage.
    GameData::TutorialIndex(1);
    PlayClick();
    GetWorld().Scenes().LoadScene(BuildIndex::Garage);
}

void PresetManager::Quit() {
    PlayClick();
    GetWorld().RequestQuit();
}

void PresetManager::PlayClick() const {
    PlayUiSound(UiSound::Click);
}

}  // namespace Gravlen
