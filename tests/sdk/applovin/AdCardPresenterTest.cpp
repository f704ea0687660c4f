/*
 * Drives the card presenter frame by frame: a rewarded card pays only when it is closed after its
 * countdown, and a banner is a bar object found by name under the presenter's canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "sdk/applovin/AdCardPresenter.h"
#include "tests/integrator/integrations/Harness.h"

namespace Sdk {
namespace {

struct AdCardPresenterTest : ::testing::Test {
    AdCardPresenterTest() { Loop.World.AddSystem(std::make_unique<Engine::UiSystem>()); }
    Orvina::Integrator::Testing::MainLoop Loop;
    // Declared after Loop because it is built on Loop's world and has to be destroyed before it.
    AdCardPresenter Presenter{Loop.World, 5.0};
};

TEST_F(AdCardPresenterTest, CardCountsDownInRealTimeAndRewardsOnlyAfterTheCountdown) {
    struct Case {
        double ShownFor;
        bool Earned;
    };
    Loop.World.Time().SetTimeScale(0.0f);  // the game stops its time while an ad is up
    // With the fixture's countdown of 5.0 seconds, closing at 4.9 gives false and closing at
    // exactly 5.0 gives true, so the limit itself counts as watched.
    for (const Case c : {Case{4.9, false}, Case{5.0, true}}) {
        std::optional<bool> closed;
        Presenter.Present(AdFormat::Rewarded, "r", "refuel", [&](bool earned) { closed = earned; });
        Loop.Frame();
        Loop.Frame(c.ShownFor);
        ASSERT_NE(Presenter.OpenCard(), nullptr);
        Presenter.OpenCard()->Close();
        EXPECT_EQ(closed, c.Earned) << c.ShownFor;
        Loop.Frame();
        EXPECT_EQ(Presenter.OpenCard(), nullptr);  // taken off the screen
    }
}

TEST_F(AdCardPresenterTest, BannerIsABarAtTheBottomCentre) {
    Presenter.SetBannerVisible("b", true, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Presenter.IsBannerShown("b"));
    auto* bar = Loop.World.FindObject(std::string(AdCardPresenter::CanvasName) + "/Banner b");
    ASSERT_NE(bar, nullptr);
    auto* rect = bar->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin, (Engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(bar->GetComponent<Engine::Image>()->Tint, (Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    Presenter.SetBannerVisible("b", false, {});
    EXPECT_FALSE(Presenter.IsBannerShown("b"));
}

}  // namespace
}  // namespace Sdk
