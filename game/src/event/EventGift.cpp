/*
 * Runs the gift offer from showing the panel to paying the reward. Show counts the offer in
 * GameData::EventIndex, Gift opens the store page and notes the time, and the resume call of
 * OnApplicationPause compares that time with the present.
 */
#include "game/src/event/EventGift.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/DeviceSystem.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/state/GameData.h"
#include "platform/Log.h"

#ifndef GRAVLEN_STORE_URL
#define GRAVLEN_STORE_URL ""
#endif

namespace Gravlen {

std::string EventGift::BuildStoreUrl() {
    return GRAVLEN_STORE_URL;
}

void EventGift::Read(Engine::FieldReader& fields) {
    fields.Required("SafeArea", SafeArea);
    fields.Required("StoreButton", StoreButton);
}

void EventGift::Awake() {
    // Set before Start, which reads it to decide whether the button can be used.
    StoreUrl = BuildStoreUrl();
    SafeArea->SetActive(false);
}

void EventGift::Start() {
    // With no store page to open, the button shows that it can't be used.
    StoreButton->Interactable = !StoreUrl.empty();
    Show();
}

void EventGift::Show() {
    SafeArea->SetActive(true);
    GameData::EventIndex(GameData::EventIndex() + 1);
    PlayUiSound(UiSound::Click);
}

void EventGift::Gift() {
    if (StoreUrl.empty())
        return;
    IsGift = true;
    PlayUiSound(UiSound::Click);
    auto* device = GetWorld().GetSystem<Engine::DeviceSystem>();
    if (!device || !device->Services().OpenUrl(StoreUrl))
        Platform::Log::Warning("[Event] could not open the store page " + StoreUrl);
    PauseStartTime = Now();
}

void EventGift::Hide() {
    PlayUiSound(UiSound::Click);
    Destroy(Object());
}

void EventGift::OnApplicationPause(bool InPaused) {
    if (InPaused)
        return;
    if (IsGift) {
        // A clock set back gives a negative time away, which never counts as away.
        const double away = std::chrono::duration<double>(Now() - PauseStartTime).count();
        if (away >= AwaySeconds) {
            GameData::AddCash(GiftCash);
            // EventManager offers only while this is at most 1, so 2 ends the offers once the
            // reward is paid.
            GameData::EventIndex(2);
            Destroy(Object());
        }
    }
    // Cleared on any resume: after a return within 3 s, the player must press the button again.
    IsGift = false;
}

}  // namespace Gravlen
