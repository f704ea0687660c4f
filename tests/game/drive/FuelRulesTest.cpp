#include "game/src/drive/FuelRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/src/drive/RefuelOffer.h"

namespace Gravlen {
namespace {

TEST(FuelRulesTest, AStepTakesTheRateUntilTheTankIsDry) {
    const struct {
        float Fuel, Rate;
        FuelStep Expected;
    } cases[] = {
        {50.0f, 1.0f, {49.0f, false, false}},
        {20.5f, 0.5f, {20.0f, false, false}},  // exactly a fifth is not low yet
        {20.0f, 0.5f, {19.5f, false, true}},
        {1.0f, 1.0f, {0.0f, false, true}},  // down to nothing, not yet dry
        {0.5f, 1.0f, {0.0f, true, false}},  // dry: what was left is gone
        {0.0f, 0.5f, {0.0f, true, false}},
        {150.0f, 1.0f, {149.0f, false, false}},  // overfilled past the tank
    };
    for (const auto& c : cases)
        EXPECT_EQ(FuelRules::Use(c.Fuel, 100.0f, c.Rate), c.Expected) << c.Fuel;
}

TEST(FuelRulesTest, TheTankGrowsByStageAndDrivingTakesTwiceWhatIdlingDoes) {
    EXPECT_FLOAT_EQ(FuelRules::Capacity(100.0f, 0), 100.0f);
    EXPECT_FLOAT_EQ(FuelRules::Capacity(100.0f, 2), 140.0f);
    EXPECT_FLOAT_EQ(FuelRules::Rate(DriveOrder::Kind::Drive, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(FuelRules::Rate(DriveOrder::Kind::Brake, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(FuelRules::Rate(DriveOrder::Kind::Loose, 3.0f), 1.5f);
}

TEST(RefuelOfferTest, AStationFillsUpAtOnePerUnit) {
    const struct {
        float Fuel;
        int Count;
    } cases[] = {
        {37.5f, 62},  // 62.5: the half goes to even
        {38.5f, 62},  // 61.5 likewise
        {37.6f, 62},  // 62.4
        {0.0f, 100},  // a dry tank
        {100.0f, 0},  // full
        {120.0f, 0},  // overfilled by a roadside offer: nothing to sell, nothing paid back
    };
    for (const auto& c : cases) {
        const RefuelOffer offer = RefuelOffer::AtStation(100.0f, c.Fuel);
        EXPECT_EQ(offer, (RefuelOffer{RefuelOffer::Station, c.Count})) << c.Fuel;
        EXPECT_EQ(offer.Price(), c.Count);
        EXPECT_FALSE(offer.IsFree());
    }
}

TEST(RefuelOfferTest, AwayFromAStationFiftyUnitsAreFreeWithAnAdOrFourEach) {
    const RefuelOffer free = RefuelOffer::Away(true);
    EXPECT_EQ(free, (RefuelOffer{RefuelOffer::Free, 50}));
    EXPECT_TRUE(free.IsFree());
    EXPECT_EQ(free.Price(), 0);
    const RefuelOffer roadside = RefuelOffer::Away(false);
    EXPECT_EQ(roadside, (RefuelOffer{RefuelOffer::Roadside, 50}));
    EXPECT_EQ(roadside.Price(), 200);
}

TEST(RefuelOfferTest, AnOfferBeyondTheIntRangeCostsTheMostAnIntHolds) {
    constexpr int top = std::numeric_limits<int>::max();
    EXPECT_EQ(RefuelOffer::AtStation(1e12f, 0.0f).RefuelCount, top);  // a tank of edited data
    EXPECT_EQ((RefuelOffer{RefuelOffer::Roadside, top}).Price(), top);
}

}  // namespace
}  // namespace Gravlen
