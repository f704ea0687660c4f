#include "game/src/widgets/Scoreboard.h"

#include <gtest/gtest.h>

#include "engine/ui/UiComponents.h"
#include "game/src/state/GameData.h"
#include "tests/support/TestWorld.h"

namespace Gravlen {
namespace {

class ScoreboardTest : public ::testing::Test {
protected:
    void Start(int cash) {
        GameData::SetValue(GameData::SecureKey, cash);
        Engine::GameObject& object = world.World.CreateObject("Cash");
        label = &object.AddComponent<Engine::TextLabel>();
        board = &object.AddComponent<Scoreboard>();
        world.Frame();
    }
    void Shows(const std::string& text, Engine::Color color) const {
        EXPECT_EQ(label->Text(), text);
        EXPECT_EQ(label->Tint, color) << text;
    }

    Testing::TestWorld world;
    Engine::TextLabel* label = nullptr;
    Scoreboard* board = nullptr;
};

TEST_F(ScoreboardTest, EachChangeShowsForTwoSecondsThenThePlainAmount) {
    Start(1000);
    Shows("1000$", Scoreboard::PlainColor);
    GameData::AddCash(250);
    Shows("+250$", Scoreboard::GainColor);
    world.Run(1.9);
    Shows("+250$", Scoreboard::GainColor);
    world.Run(0.15);
    Shows("1250$", Scoreboard::PlainColor);
}

TEST_F(ScoreboardTest, TwoChangesWithinTwoSecondsShowTheirOwnDifference) {
    Start(1000);
    GameData::AddCash(200);
    world.Run(1.5);
    GameData::CheckCash(500);
    Shows("-500$", Scoreboard::LossColor);
    world.Run(1.9);  // 2 s after the second, not the first
    Shows("-500$", Scoreboard::LossColor);
    world.Run(0.15);
    Shows("700$", Scoreboard::PlainColor);
}

// A purchase the cash does not cover: the amount itself turns red for the same two seconds,
// so the refusal is seen as well as heard.
TEST_F(ScoreboardTest, ARefusedPaymentShowsTheCashInRed) {
    Start(652);
    EXPECT_FALSE(GameData::CheckCash(1500));
    Shows("652$", Scoreboard::LossColor);
    world.Run(1.9);
    Shows("652$", Scoreboard::LossColor);
    world.Run(0.15);
    Shows("652$", Scoreboard::PlainColor);
}

TEST_F(ScoreboardTest, AnUnchangedAmountShowsAsALossOfNothing) {
    Start(300);
    board->Callback(300);
    Shows("-0$", Scoreboard::LossColor);
    world.Run(2.05);
    Shows("300$", Scoreboard::PlainColor);
}

TEST_F(ScoreboardTest, ANegativeAmountKeepsItsSignInFront) {
    Start(-40);
    Shows("-40$", Scoreboard::PlainColor);
    GameData::AddCash(-60);  // towing and refuelling may go below zero
    Shows("-60$", Scoreboard::LossColor);
    world.Run(2.05);
    Shows("-100$", Scoreboard::PlainColor);
}

TEST_F(ScoreboardTest, AHiddenLabelStopsListeningAndStaysOnItsChange) {
    Start(100);
    GameData::AddCash(5);
    board->Object().SetActive(false);
    EXPECT_TRUE(GameData::CashEvent.Empty());
    world.Run(3.0);
    Shows("+5$", Scoreboard::GainColor);  // the pending return was cancelled
    GameData::AddCash(5);
    board->Object().SetActive(true);  // shown again: the amount as it is now
    Shows("110$", Scoreboard::PlainColor);
    EXPECT_EQ(GameData::CashEvent.Count(), 1u);
}

}  // namespace
}  // namespace Gravlen
