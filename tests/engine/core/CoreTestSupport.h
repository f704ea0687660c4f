#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "platform/Clock.h"

namespace Engine::Testing {

using Log = std::vector<std::string>;

// A file that must fail to load, and where and how the error must say it did.
struct LoadFaultCase {
    const char* Name;
    const char* Objects;
    const char* File;
    const char* Path;
    const char* Message;
    std::vector<std::string> Placements;  // "file: path", innermost first
};

// Runs load on the case's objects and checks the SceneLoadError it throws: file, JSON path,
// message and the instance entries that placed the fault, in its fields and in what().
inline void ExpectLoadFault(const LoadFaultCase& c,
                            const std::function<void(const std::string&)>& load) {
    SCOPED_TRACE(c.Name);
    try {
        load(c.Objects);
        ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& error) {
        EXPECT_EQ(error.File(), c.File);
        EXPECT_EQ(error.JsonPath(), c.Path);
        EXPECT_NE(error.Message().find(c.Message), std::string::npos) << error.what();
        std::vector<std::string> placements;
        for (const auto& site : error.Placements())
            placements.push_back(site.File + ": " + site.JsonPath);
        EXPECT_EQ(placements, c.Placements);
        for (const auto& site : c.Placements)
            EXPECT_NE(std::string(error.what()).find("placed at " + site), std::string::npos)
                << error.what();
    }
}

// Writes "<name>.<Callback>" for every callback it receives.
class Recorder : public Component {
public:
    Recorder(Log* log, std::string name) : _log(log), _name(std::move(name)) {}
    const std::string& Label() const { return _name; }

protected:
    void Note(const std::string& what) { _log->push_back(_name + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnCollisionEnter(const ContactInfo&) override { Note("CollisionEnter"); }
    void OnTriggerEnter(const ContactInfo&) override { Note("TriggerEnter"); }

    Log* _log;
    std::string _name;
};

// A world on a manual clock that moves 1/60 s per frame.
class WorldFixture {
public:
    explicit WorldFixture(std::filesystem::path assets = {}) {
        WorldOptions options;
        options.Clock = &Clock;
        options.AssetsRoot = std::move(assets);
        TheWorld = std::make_unique<World>(options);
    }
    World& W() { return *TheWorld; }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            Clock.AdvanceSeconds(dt);
            TheWorld->Frame();
        }
    }

    Platform::ManualClock Clock;
    std::unique_ptr<World> TheWorld;
};

inline Log Only(const Log& log, const std::string& fragment) {
    Log out;
    for (const auto& line : log) {
        if (line.find(fragment) != std::string::npos)
            out.push_back(line);
    }
    return out;
}

}  // namespace Engine::Testing
