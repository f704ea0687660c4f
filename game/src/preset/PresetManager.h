#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiComponents.h"

namespace Gravlen {

// The first screen: frame rate, version line, the age keypad, the choice of the text table
// (by the system language, or from the language list when it has no table) and then the
// tutorial offer or straight on to the garage.
class PresetManager : public Engine::Component {
public:
    static constexpr const char* EmptyAge = "...";

    Engine::Handle<Engine::GameObject> LanguagePanel;
    Engine::Handle<Engine::GameObject> TutorialPanel;
    Engine::Handle<Engine::TextLabel> VersionText;
    Engine::Handle<Engine::TextLabel> UserAgeText;
    Engine::Handle<Engine::Button> AcceptButton;

    void Menu();
    int GetContentIndex(int InValue) const;
    void Language(int InValue);
    void InputAge(int InValue);
    void DeleteAge();
    void StartTutorial();
    void SkipTutorial();
    void Quit();

    // The device's language by its English name ("German"), read once.
    const std::string& SystemLanguage() const;
    void SetSystemLanguage(std::string InLanguage) { _systemLanguage = std::move(InLanguage); }

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayClick() const;

    mutable std::optional<std::string> _systemLanguage;
};

}  // namespace Gravlen
