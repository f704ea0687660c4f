/*
 * Checks command line parsing, then drives whole headless runs from start to exit status. The
 * fixture gives each test its own folder; a test writes scripts or scenes there, runs a host on
 * them, and judges the run by its exit status, its captured log and the JSON dumps or screenshot
 * it leaves behind. One test keeps the host in its own hands instead, so that it can look at the
 * world between setup and the loop.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/AppHost.h"
#include "engine/app/CommandLine.h"
#include "engine/app/FramePacer.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DeviceSystem.h"
#include "engine/render/SdlHandles.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace Engine {
namespace {

TEST(CommandLine, ReadsOptionsAndRefusesBadOnes) {
    AppOptions options = ParseCommandLine(std::vector<std::string>{
        "--headless", "--seed",       "7",     "--script", "run.txt", "--frames",
        "90",         "--out",        "o",     "--scene",  "s.json",  "--dump",
        "d.json",     "--screenshot", "p.png", "--assets", "a",       "--debug-physics",
        "--screen",   "2520x1080"});
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.Seed, 7u);
    EXPECT_EQ(options.ScriptFile, "run.txt");
    EXPECT_EQ(options.FrameLimit, 90u);
    EXPECT_EQ(options.OutputFolder, "o");
    EXPECT_EQ(options.SceneFile, "s.json");
    EXPECT_EQ(options.DumpFile, "d.json");
    EXPECT_EQ(options.ScreenshotFile, "p.png");
    EXPECT_EQ(options.AssetsFolder, "a");
    EXPECT_TRUE(options.DebugPhysics);
    EXPECT_EQ(options.ScreenWidth, 2520);
    EXPECT_EQ(options.ScreenHeight, 1080);
    EXPECT_FALSE(ParseCommandLine(std::vector<std::string>{}).Headless);
    EXPECT_FALSE(ParseCommandLine(std::vector<std::string>{}).DebugPhysics);

    // Apart from the cases about a missing end or a bad frame count, each list has a valid
    // --headless --frames 5, so that only the fault named beside it can cause the refusal.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},                                            // runs forever
        {"--script", "run.txt"},                                   // scripts are headless
        {"--headless", "--frames"},                                // missing value
        {"--headless", "--frames", "ten"},                         // not a number
        {"--headless", "--frames", "-3"},                          // not a whole number
        {"--headless", "--frames", "5", "--fast"},                 // unknown
        {"--headless", "--frames", "5", "--screen", "1280"},       // no height
        {"--headless", "--frames", "5", "--screen", "0x720"},      // no width
        {"--headless", "--frames", "5", "--screen", "1280x720x2"}  // not a size
    };
    for (const auto& args : bad)
        EXPECT_THROW(ParseCommandLine(args), CommandLineError) << args.back();
}

// A headless run of a small scene file through the real systems.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this fixture in parallel.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(GRAVLEN_BINARY_DIR) / "app-host-test" / test->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    }
    // Builds a new host for each call and destroys it before returning, so runs within one test
    // share only the folder and the log. Relative scene names such as samples/Sample.json go with
    // the assets folder passed here.
    int Run(std::vector<std::string> args) {
        AppHost host(ParseCommandLine(args), GRAVLEN_ASSETS_DIR);
        return host.Run({});
    }
    nlohmann::json Read(const std::string& name) {
        return nlohmann::json::parse(Platform::Files::ReadAllText(folder / name));
    }
    std::filesystem::path folder;
};

TEST_F(HeadlessRun, RunsTheSampleSceneAndDumpsItsTree) {
    // The first dump is expected in frame 61: a one second wait takes 60 frames at the headless
    // rate of 60, and the dump falls in the next. The second wait gives the crate more time to
    // fall before the final dump.
    Write("run.txt", "wait 1\ndump early.json\nwait 1\nquit\n");
    int status =
        Run({"--headless", "--scene", "samples/Sample.json", "--script",
             (folder / "run.txt").string(), "--out", folder.string(), "--dump", "end.json"});
    EXPECT_EQ(status, 0);
    nlohmann::json early = Read("early.json");
    nlohmann::json end = Read("end.json");
    EXPECT_EQ(early["frame"], 61);
    EXPECT_EQ(end["activeScene"]["name"], "Sample");
    // A missing crate gives a huge height, so the check below fails instead of passing by
    // accident.
    auto findCrateY = [](const nlohmann::json& dump) {
        for (const auto& o : dump["scenes"][1]["objects"]) {
            if (o["name"] == "Crate")
                return o["position"][1].get<float>();
        }
        return 1e9f;
    };
    EXPECT_LT(findCrateY(end), 2.0f);  // it fell
    const auto& canvas = end["scenes"][1]["objects"][3];
    EXPECT_EQ(canvas["name"], "Canvas");
    EXPECT_EQ(canvas["children"][0]["components"][1]["Text"], "Gravlen");
}

TEST_F(HeadlessRun, FailuresGiveTheirExitStatus) {
    Write("bad.txt", "wait 1\nfly away\n");
    Write("broken.json", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})");
    Write("missing.txt", "tap Nowhere\n");
    Platform::LogCapture capture;
    EXPECT_EQ(Run({"--headless", "--scene", "samples/Sample.json", "--script",
                   (folder / "bad.txt").string()}),
              2);
    EXPECT_TRUE(capture.Contains("bad.txt:2: unknown command \"fly\""));
    EXPECT_EQ(Run({"--headless", "--frames", "3", "--scene", (folder / "broken.json").string()}),
              1);
    EXPECT_TRUE(capture.Contains("/objects/0/components/0/type: unknown component"));
    EXPECT_EQ(Run({"--headless", "--scene", "samples/Sample.json", "--script",
                   (folder / "missing.txt").string()}),
              1);
    EXPECT_TRUE(capture.Contains("missing.txt:1: no object \"Nowhere\""));
    // A script that reads without end (a device) is refused before the run starts.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.txt");
    EXPECT_EQ(Run({"--headless", "--scene", "samples/Sample.json", "--script",
                   (folder / "zero.txt").string()}),
              2);
    EXPECT_TRUE(capture.Contains("zero.txt: not a regular file"));
}

TEST_F(HeadlessRun, HasFixedDeviceFactsAndIgnoresTheTargetFrameRate) {
    // Setup and RunLoop are called separately here, since the device facts and the target rate
    // have to be reached after the world exists but before the first frame.
    AppHost host(ParseCommandLine(std::vector<std::string>{"--headless", "--frames", "5", "--scene",
                                                           "samples/Sample.json"}),
                 GRAVLEN_ASSETS_DIR);
    host.Setup({});
    World& world = host.GetWorld();
    auto* device = world.GetSystem<DeviceSystem>();
    ASSERT_NE(device, nullptr);
    IDeviceServices& services = device->Services();
    EXPECT_EQ(services.RefreshRate(), 60);
    EXPECT_EQ(services.ScreenWidth(), 1280);
    EXPECT_EQ(services.ScreenHeight(), 720);
    EXPECT_GT(services.ScreenDpi(), 0.0f);
    services.SetKeepAwake(true);
    EXPECT_TRUE(services.KeepAwake());
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));

    world.Time().SetTargetFrameRate(1);  // would take seconds if it were honoured
    EXPECT_EQ(host.RunLoop(), 0);
    // No pacer exists in a headless run, which is why a target of 1 frame per second cannot slow
    // the five frames down.
    EXPECT_EQ(host.Pacer(), nullptr);
    EXPECT_EQ(world.Time().FrameCount(), 5u);
}

// Pixels of the physics outline colour in a headless screenshot of the sample scene.
int PhysicsOutlinePixels(const std::filesystem::path& shot) {
    SurfacePtr loaded(IMG_Load(shot.string().c_str()));
    // An unreadable screenshot gives -1, which fails both the "none" and the "more than 200" check
    // of the caller.
    if (!loaded)
        return -1;
    // RGBA32 fixes the byte order in memory on any platform, so bytes 0, 1 and 2 of a pixel are
    // red, green and blue whatever format the file had.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    int count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w because of padding.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + 4 * x;
            if (p[0] == 80 && p[1] == 255 && p[2] == 120)
                ++count;
        }
    }
    return count;
}

// The run without the option is the control: a count of 0 shows that the scene itself has no pixel
// of exactly this colour, so those counted in the second run come from the outlines. Both runs
// write the same shot.png, and the status is asserted first so that a failed second run cannot be
// judged by the first one's picture.
TEST_F(HeadlessRun, DrawsPhysicsShapesOnlyWhenAskedTo) {
    for (bool debug : {false, true}) {
        std::vector<std::string> args = {
            "--headless",    "--frames",     "2",       "--scene", "samples/Sample.json", "--out",
            folder.string(), "--screenshot", "shot.png"};
        if (debug)
            args.push_back("--debug-physics");
        ASSERT_EQ(Run(args), 0);
        const int outline = PhysicsOutlinePixels(folder / "shot.png");
        if (debug)
            EXPECT_GT(outline, 200);  // the ground's and the crate's boxes
        else
            EXPECT_EQ(outline, 0);
    }
}

}  // namespace
}  // namespace Engine
