/*
 * Static front to one metrics client that lives on a component in the game world. Initialize, the
 * two configuration calls and LogAdImpression first ask IsMainThread; on another thread they post
 * a copy of their own call to the captured dispatcher and return. On the main thread they find the
 * component through a cached handle or a search of the world, and all but UnwatchConfig create it
 * when absent. The main thread must have been captured, explicitly or by a first call there,
 * before other threads can post.
 */
#include "metrics_client/Kelvane.h"

#include <exception>

#include "engine/core/World.h"
#include "metrics_client/KelvaneClientComponent.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace KelvaneSdk {

namespace {

// The calling thread runs a main loop: its world, or the dispatcher bound to it.
Platform::MainThreadDispatcher* CallingThreadDispatcher() {
    if (Engine::World* world = Engine::World::Current())
        return &world->Dispatcher();
    Platform::MainThreadDispatcher* current = Platform::MainThreadDispatcher::Current();
    // A dispatcher that does not belong to the main thread counts as none, so a worker with its
    // own queue is not mistaken for the main loop.
    return current != nullptr && current->IsMainThread() ? current : nullptr;
}

}  // namespace

void Kelvane::Configure(KelvaneSettings settings) {
    _settings = std::move(settings);
}

const KelvaneSettings& Kelvane::Settings() {
    return _settings;
}

void Kelvane::InitializeMainThread() {
    _mainThreadContext = CallingThreadDispatcher();
    _mainThreadId = std::this_thread::get_id();
}

bool Kelvane::IsMainThread() {
    // Captures lazily: the first caller that has a main-loop dispatcher becomes the main thread. A
    // worker asking earlier gets false and captures nothing.
    if (!_mainThreadId && CallingThreadDispatcher() != nullptr)
        InitializeMainThread();
    return _mainThreadId && *_mainThreadId == std::this_thread::get_id();
}

void Kelvane::PostToMainThread(std::function<void()> action) {
    if (_mainThreadContext == nullptr) {
        Platform::Log::Error(
            "[Kelvane] Cannot dispatch to main thread: SynchronizationContext is null. Make sure "
            "Kelvane is initialized from the main thread.");
        return;
    }
    _mainThreadContext->Post([action = std::move(action)] {
        // By the time the action runs, its poster has returned, so an exception is logged here
        // rather than let out into the dispatcher's loop.
        try {
            action();
        } catch (const std::exception& error) {
            Platform::Log::Error(Platform::ShortTypeName(error) + ": " + error.what());
        } catch (...) {
            Platform::Log::Error("Exception");
        }
    });
}

void Kelvane::Initialize(std::string appId, std::string appSecret,
                         KelvaneClient::LogLevel logLevel) {
    if (!IsMainThread()) {
        PostToMainThread([appId = std::move(appId), appSecret = std::move(appSecret), logLevel] {
            Initialize(appId, appSecret, logLevel);
        });
        return;
    }
    KelvaneClient& client = GetOrCreateInstance();
    // Set before the client's Initialize so that the messages logged there already obey the chosen
    // level.
    client.CurrentLogLevel = logLevel;
    client.Initialize(std::move(appId), std::move(appSecret), _settings.BaseAddress);
}

void Kelvane::WatchConfig(ConfigCallback configChanged) {
    if (!IsMainThread()) {
        PostToMainThread(
            [configChanged = std::move(configChanged)] { WatchConfig(configChanged); });
        return;
    }
    GetOrCreateInstance().WatchConfig(configChanged);
}

void Kelvane::UnwatchConfig(ConfigCallback configChanged) {
    if (!IsMainThread()) {
        PostToMainThread(
            [configChanged = std::move(configChanged)] { UnwatchConfig(configChanged); });
        return;
    }
    // Uses GetInstance so that removing a listener does not create a client.
    if (KelvaneClient* client = GetInstance())
        client->UnwatchConfig(configChanged);
}

void Kelvane::LogAdImpression(std::string adPlatform, std::string adNetwork, std::string adFormat,
                              double revenueUsd) {
    if (!IsMainThread()) {
        PostToMainThread([adPlatform = std::move(adPlatform), adNetwork = std::move(adNetwork),
                          adFormat = std::move(adFormat), revenueUsd] {
            LogAdImpression(adPlatform, adNetwork, adFormat, revenueUsd);
        });
        return;
    }
    GetOrCreateInstance().LogAdImpression(adPlatform, adNetwork, adFormat, revenueUsd);
}

KelvaneClientComponent* Kelvane::FindComponent() {
    if (KelvaneClientComponent* live = Instance.Get())
        return live;
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return nullptr;
    KelvaneClientComponent* found = world->FindFirstObjectByType<KelvaneClientComponent>();
    // Caching the find spares later calls the search for as long as the handle yields a component.
    if (found != nullptr)
        Instance = found;
    return found;
}

KelvaneClient* Kelvane::GetInstance() {
    KelvaneClientComponent* component = FindComponent();
    return component != nullptr ? &component->Client() : nullptr;
}

KelvaneClient& Kelvane::GetOrCreateInstance() {
    if (KelvaneClient* client = GetInstance())
        return *client;
    // Reached only when no component was found. Without a world there is nothing to attach one to,
    // so this throws instead of returning null.
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        throw Platform::InvalidOperationError("Kelvane needs the runtime's world on this thread");
    Engine::GameObject& object = world->CreateObject("[Kelvane Client]");
    auto& component = object.AddComponent<KelvaneClientComponent>();
    world->DontDestroyOnLoad(object);
    Instance = &component;
    return component.Client();
}

}  // namespace KelvaneSdk
