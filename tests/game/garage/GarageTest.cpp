/*
 * Plays whole visits to a garage built by GarageFixture: stepping through the truck and trailer
 * carousels, buying through the dialog, and choosing a pair, which loads a scene. Open puts stored
 * values in place before the first frame, Next moves the carousel, Tap presses the one button that
 * serves for choosing and buying, and the dialog's Confirm or Revert answers it. Results are read
 * from the manager, from what the fixture reports of the screen and sounds, and from the GameData
 * statics that hold cash, purchases and positions.
 */
#include "game/src/garage/GarageManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/garage/GarageFixture.h"

namespace Gravlen {
namespace {

using Testing::GarageFixture;
using Testing::TrailerEntry;
using Testing::TruckEntry;
using Models = std::vector<std::string>;
using Sounds = std::vector<int>;

// Truck 0 is granted; 1 and 2 cost 1500 and 3000; 2 takes coupler 1. Trailer 1 (coupler 0)
// costs 500, trailer 2 (coupler 1) 4000.
const std::vector<TruckEntry> ThreeTrucks = {
    {0, 0, true}, {1500, 0, false}, {3000, 1, false, 200, "sprites/trucks/wheel_medium"}};
// Entry 0 is the "No trailer" choice, so two trailers make a carousel of three, with a bar as wide
// as that of the three trucks.
const std::vector<TrailerEntry> TwoTrailers = {{0, 0}, {500, 0}, {4000, 1}};

// The garage is held by pointer so that one test can open several in turn, once per case or for a
// second visit.
class Garage : public ::testing::Test {
protected:
    // A fresh garage; before runs on its fresh game state, ahead of the first frame.
    void Open(const std::function<void()>& before = {},
              const std::vector<TruckEntry>& trucks = ThreeTrucks,
              const std::vector<TrailerEntry>& trailers = TwoTrailers) {
        // Assignment alone would build the new fixture before destroying the old one, and both
        // work on the same GameData statics; the reset makes the old one go first.
        garage.reset();
        garage = std::make_unique<GarageFixture>(trucks, trailers);
        if (before)
            before();
        garage->World.Frame();
        // Reading the sounds also empties the list, so nothing heard during start-up reaches a
        // test's first check.
        garage->Sounds();
    }
    GarageFixture& G() { return *garage; }
    GarageManager& M() { return *garage->Manager; }
    // Pays the truck or trailer on show through the dialog.
    void Buy() {
        G().Tap();
        // A failed ASSERT returns from Buy only: the Confirm is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(G().Dialog->IsOpen());
        G().Dialog->Confirm();
    }

    std::unique_ptr<GarageFixture> garage;
};

// With three entries the last valid position is 2, so 3 is the first to fall back to 0. Truck and
// trailer are checked separately: the case {40, 1} starts on truck 0 but keeps trailer 1.
TEST_F(Garage, StartsOnTheStoredPositionsOrTheFirstModelsWhenTheyAreOutOfRange) {
    const struct {
        int Vh, Tr, Truck, Trailer;
    } cases[] = {{2, 1, 2, 1}, {0, 2, 0, 2}, {3, 3, 0, 0}, {-1, -4, 0, 0}, {40, 1, 0, 1}};
    for (const auto& c : cases) {
        Open([&] {
            GameData::SetValue("vh", c.Vh);
            GameData::SetValue("tr", c.Tr);
        });
        EXPECT_EQ(M().VehicleIndex, c.Truck) << c.Vh;
        EXPECT_EQ(M().TrailerIndex, c.Trailer) << c.Tr;
        EXPECT_EQ(G().ShownModels(), Models({"Truck" + std::to_string(c.Truck)})) << c.Vh;
        EXPECT_EQ(GameData::TruckIndex, c.Truck);
        EXPECT_EQ(GameData::TruckInfo, M().TruckDatabase[static_cast<std::size_t>(c.Truck)]);
        // The bar takes 13 units for each step between models plus 18: (3 - 1) * 13 + 18 = 44.
        EXPECT_EQ(G().Bar(), Engine::Vector2(44.0f, 18.0f));
        // The marker is centred on the bar, so trucks 0, 1 and 2 put it at -13, 0 and 13.
        EXPECT_FLOAT_EQ(G().Marker(), c.Truck * 13.0f - 13.0f);
    }
}

TEST_F(Garage, TheArrowsWrapAroundTheTruckCarouselShowingOneModelAtATime) {
    Open();
    // Each step starts where the last one ended: from 0, -1 wraps to 2 and -1 goes on to 1, 0
    // stays, +1 reaches 2 and the last +1 wraps to 0.
    const struct { int Step, Position; } moves[] = {{-1, 2}, {-1, 1}, {0, 1}, {1, 2}, {1, 0}};
    for (const auto& move : moves) {
        M().Next(move.Step);
        EXPECT_EQ(M().VehicleIndex, move.Position);
        EXPECT_EQ(G().ShownModels(), Models({"Truck" + std::to_string(move.Position)}));
        EXPECT_EQ(GameData::TruckIndex, move.Position);
        EXPECT_FLOAT_EQ(G().Marker(), move.Position * 13.0f - 13.0f);
    }
}

TEST_F(Garage, OwnedGrantedAndUnownedTrucksShowTheirOwnState) {
    Open();
    GameData::SetValue("2bv", 1);  // bought earlier
    // No purchase is stored here for truck 0, whose grant is enough to own it; truck 2 is owned
    // through its stored 1.
    const struct {
        int Position;
        const char *Caption, *Price;
        bool Upgrades;
    } cases[] = {{0, "Choose", "", true}, {1, "Buy", "1500$", false}, {2, "Choose", "", true}};
    for (const auto& c : cases) {
        // Setting the index and then stepping by 0 redraws the page for that truck without passing
        // over the others.
        M().VehicleIndex = c.Position;
        M().Next(0);
        EXPECT_EQ(G().Caption(), c.Caption) << c.Position;
        EXPECT_EQ(G().Price(), c.Price) << c.Position;
        EXPECT_TRUE(G().Usable());
        EXPECT_EQ(G().UpgradeGroup().Interactable, c.Upgrades) << c.Position;
        EXPECT_EQ(G().UpgradeGroup().BlocksRaycasts, c.Upgrades) << c.Position;
        EXPECT_FLOAT_EQ(G().UpgradeGroup().Alpha, c.Upgrades ? 1.0f : 0.8f) << c.Position;
        // Each redraw has to replace the button's listener. If it added one instead, a single
        // press would run an earlier page's action as well.
        EXPECT_EQ(M().ChooseButton->OnClick().ListenerCount(), 1u);
        EXPECT_EQ(M().ChooseButton->GetComponent<Engine::Image>()->Picture, M().YellowButton);
        EXPECT_EQ(M().PricePanel->GetComponent<Engine::Image>()->Picture, M().WhitePanel);
        EXPECT_EQ(M().TitleText->Text(), "Trucks");
    }
}

TEST_F(Garage, BuyingATruckPaysItsPriceAtTheCashEdgeAndRefusesOneUnitLess) {
    const struct {
        int Cash;
        bool Bought;
    } cases[] = {{1500, true}, {1499, false}};
    for (const auto& c : cases) {
        Open([&] { GameData::SetValue(GameData::SecureKey, c.Cash); });
        M().Next(1);
        // Empties the list, so that the next reading holds only what the tap causes.
        G().Sounds();
        G().Tap();
        EXPECT_EQ(G().DialogText(), "-1500$");
        EXPECT_EQ(G().Sounds(), Sounds({0}));  // the dialog's own click
        G().Dialog->Confirm();
        EXPECT_EQ(GameData::Cash(), c.Bought ? 0 : c.Cash) << c.Cash;
        EXPECT_EQ(GameData::GetValue("1bv"), c.Bought ? 1 : 0) << c.Cash;
        // The dialog's click was read above, so a purchase that goes through adds nothing to the
        // list, and a refused one adds sound 1.
        EXPECT_EQ(G().Sounds(), c.Bought ? Sounds() : Sounds({1})) << c.Cash;
        EXPECT_EQ(G().Caption(), c.Bought ? "Choose" : "Buy");
        EXPECT_EQ(G().Price(), c.Bought ? "" : "1500$");
        EXPECT_EQ(G().UpgradeGroup().Interactable, c.Bought);
        EXPECT_EQ(M().VehicleIndex, 1);
    }
}

TEST_F(Garage, APurchaseConfirmedTwiceChargesOnce) {
    Open();
    GameData::SetValue(GameData::SecureKey, 10000);
    M().Next(1);
    Buy();
    // The first Confirm has taken 1500 from 10000. This one must find no action left to run, or
    // the cash would drop to 7000.
    G().Dialog->Confirm();  // a double click or a key repeat on the confirm button
    EXPECT_EQ(GameData::Cash(), 8500);

    G().Tap();  // now Choose: the trailer page
    // Trailer 1 has coupler 0, as truck 1 does, so it is on sale for 500: 8500 - 500 = 8000,
    // however often it is confirmed.
    M().Next(1);
    Buy();
    G().Dialog->Confirm();
    EXPECT_EQ(GameData::Cash(), 8000);
    EXPECT_EQ(GameData::GetValue("1bt"), 1);
}

TEST_F(Garage, TheTrailerPageOffersNoTrailerFittingTrailersAndNeverAMisfit) {
    Open();
    // More than the 4000 that trailer 2 costs, so lack of cash cannot be what stops the purchase
    // below.
    GameData::SetValue(GameData::SecureKey, 100000);
    GameData::SetValue("1bt", 1);
    G().Tap();  // truck 0, coupler 0
    EXPECT_TRUE(M().IsChoose);
    EXPECT_FALSE(M().UpgradePanel->ActiveSelf());
    EXPECT_TRUE(M().RevertButton->Interactable);
    EXPECT_EQ(M().TitleText->Text(), "Trailers");
    EXPECT_EQ(G().Bar(), Engine::Vector2(44.0f, 18.0f));
    // The steps are relative, so the cases must run in this order. Trailer 2 takes coupler 1 and
    // truck 0 has coupler 0: the button is disabled, and the price text gives the reason in place
    // of a price.
    const struct {
        int Step, Trailer;
        const char *Caption, *Price;
        bool Usable;
    } cases[] = {{0, 0, "Choose", "No trailer", true},
                 {1, 1, "Choose", "", true},
                 {1, 2, "Choose", "Does not fit", false}};
    for (const auto& c : cases) {
        M().Next(c.Step);
        EXPECT_EQ(G().ShownModels(), Models({"Trailer" + std::to_string(c.Trailer)}));
        EXPECT_EQ(GameData::TrailerIndex, c.Trailer);
        EXPECT_EQ(G().Caption(), c.Caption) << c.Trailer;
        EXPECT_EQ(G().Price(), c.Price) << c.Trailer;
        EXPECT_EQ(G().Usable(), c.Usable) << c.Trailer;
    }
    // The misfit can be neither bought nor taken, whatever the button still holds.
    M().BuyTrailer();
    M().GetTrailer();
    M().Complete();
    G().Tap();
    EXPECT_FALSE(G().Dialog->IsOpen());
    EXPECT_EQ(GameData::Cash(), 100000);
    EXPECT_EQ(GameData::GetValue("2bt"), 0);
    EXPECT_TRUE(G().LoadedScenes.empty());
}

TEST_F(Garage, TheNoTrailerEntryCanBeTakenWithAnyCoupler) {
    // Coupler 7 matches none of the entries, whose couplers are 0, 0 and 1, so entry 0 can be
    // taken only if it is exempt from the coupler check.
    Open({}, {{0, 7, true}}, TwoTrailers);
    G().Tap();
    EXPECT_EQ(G().Price(), "No trailer");
    G().Tap();
    // The first tap opened the trailer page and the second completed the choice, which loads scene
    // 2 while SceneIndex is left at 1.
    EXPECT_EQ(G().LoadedScenes, std::vector<int>({2}));
    EXPECT_EQ(GameData::SceneIndex, 1);
    EXPECT_EQ(GameData::TrailerIndex, 0);
}

TEST_F(Garage, BuyingATrailerAtTheCashEdgeMakesItTakeable) {
    const struct {
        int Cash;
        bool Bought;
    } cases[] = {{4000, true}, {3999, false}};
    for (const auto& c : cases) {
        Open([&] {
            GameData::SetValue("2bv", 1);
            GameData::SetValue(GameData::SecureKey, c.Cash);
        });
        M().Next(-1);  // truck 2, coupler 1
        G().Tap();
        // The trailer page opens on entry 0, so one step back wraps to trailer 2, whose coupler 1
        // matches truck 2.
        M().Next(-1);  // trailer 2
        EXPECT_EQ(G().Caption(), "Buy");
        EXPECT_EQ(G().Price(), "4000$");
        G().Sounds();
        Buy();
        EXPECT_EQ(GameData::Cash(), c.Bought ? 0 : c.Cash);
        EXPECT_EQ(GameData::GetValue("2bt"), c.Bought ? 1 : 0);
        // Sound 0 comes from the tap inside Buy that opens the dialog; a refusal adds sound 1
        // after the Confirm.
        EXPECT_EQ(G().Sounds(), c.Bought ? Sounds({0}) : Sounds({0, 1}));
        EXPECT_EQ(G().Caption(), c.Bought ? "Choose" : "Buy");
        EXPECT_EQ(G().Price(), c.Bought ? "" : "4000$");
        // An owned trailer is taken by this tap and a scene loads. After a refusal the button
        // still says Buy, so no scene may load.
        G().Tap();
        EXPECT_EQ(G().LoadedScenes.size(), c.Bought ? 1u : 0u);
    }
}

TEST_F(Garage, BothPositionsAreKeptAcrossPagesAndRestoredAfterATrip) {
    Open();
    GameData::SetValue("1bv", 1);
    M().Next(1);
    G().Tap();
    M().Next(1);
    EXPECT_FLOAT_EQ(G().Marker(), 0.0f);
    M().Revert();
    // One sound in all since Open, for two steps, the page change and the way back.
    EXPECT_EQ(G().Sounds(), Sounds({0}));
    EXPECT_EQ(G().ShownModels(), Models({"Truck1"}));
    EXPECT_TRUE(M().UpgradePanel->ActiveSelf());
    EXPECT_FALSE(M().RevertButton->Interactable);
    EXPECT_EQ(G().Caption(), "Choose");
    G().Tap();
    EXPECT_EQ(G().ShownModels(), Models({"Trailer1"}));
    GameData::SetValue("1bt", 1);
    M().Next(0);
    G().Tap();  // Complete
    G().Tap();  // pressed again before the scene switch
    // Completing the choice stores both positions, under the same keys that the start-up test
    // fills by hand.
    EXPECT_EQ(GameData::GetValue("vh"), 1);
    EXPECT_EQ(GameData::GetValue("tr"), 1);
    EXPECT_EQ(G().LoadedScenes, std::vector<int>({2}));
    EXPECT_EQ(G().Sounds(), Sounds({0}));

    // Open starts from a fresh game state, so the table is copied first and put back ahead of the
    // first frame, as a save would be.
    const IntTable saved = GameData::DataList;
    Open([&] { GameData::DataList = saved; });  // the next visit
    EXPECT_EQ(G().ShownModels(), Models({"Truck1"}));
    G().Tap();
    EXPECT_EQ(G().ShownModels(), Models({"Trailer1"}));
    EXPECT_EQ(GameData::TrailerIndex, 1);
}

TEST_F(Garage, AOneModelCarouselHasASquareBarAndACentredMarker) {
    Open({}, {{0, 0, true}}, {{0, 0}});
    // One model means no steps, so the bar is 0 * 13 + 18 = 18 wide, and a move in either
    // direction wraps back to position 0.
    EXPECT_EQ(G().Bar(), Engine::Vector2(18.0f, 18.0f));
    M().Next(1);
    EXPECT_EQ(M().VehicleIndex, 0);
    EXPECT_FLOAT_EQ(G().Marker(), 0.0f);
    G().Tap();
    M().Next(-1);
    EXPECT_EQ(G().Bar(), Engine::Vector2(18.0f, 18.0f));
    EXPECT_FLOAT_EQ(G().Marker(), 0.0f);
}

TEST_F(Garage, QuittingAsksFirstAndQuitsOnlyOnConfirmation) {
    Open();
    M().Quit();
    EXPECT_EQ(G().DialogText(), "Quit?");
    G().Dialog->Revert();
    EXPECT_FALSE(G().World.World.QuitRequested());
    // Revert has dropped the first request, so the question must be asked again before Confirm has
    // something to carry out.
    M().Quit();
    G().Dialog->Confirm();
    EXPECT_TRUE(G().World.World.QuitRequested());
}

TEST_F(Garage, AModelShownTheFirstTimeWearsItsStoredWheels) {
    Open([] {
        GameData::SetValue("2wl", 2);
        GameData::SetValue("1wl", 9);  // past the top stage: shown as the top
    });
    M().Next(1);
    // The sprite name is the truck's wheel path, an underscore and the stage. The stored 9 is
    // limited to the top stage, 2.
    EXPECT_EQ(G().WheelOf(1, true)->Name, "sprites/trucks/wheel_small_2");
    M().Next(1);
    EXPECT_EQ(G().WheelOf(2, false)->Name, "sprites/trucks/wheel_medium_2");
    // Truck 0 has no stored wheel stage and so wears stage 0.
    EXPECT_EQ(G().WheelOf(0, false)->Name, "sprites/trucks/wheel_small_0");
}

}  // namespace
}  // namespace Gravlen
