/*
 * Checks the arithmetic under the garage screens: how a carousel position wraps, is restored and
 * is drawn, and how an upgrade stage turns into a label and a price. The functions are called
 * directly with plain values, without a world or stored game state, so nearly all checks are
 * tables of inputs and expected results.
 */
#include "game/src/garage/UpgradeRules.h"

#include <gtest/gtest.h>

#include "game/src/garage/Carousel.h"

namespace Gravlen {
namespace {

// In C++ -1 % 5 is -1, so a bare remainder would not do for the step back from 0, which has to
// give 4.
TEST(Carousel, MovesWrapAtBothEndsAndAStepOfZeroStays) {
    const struct {
        int Position, Step, Count, Expected;
    } cases[] = {{0, -1, 5, 4}, {4, 1, 5, 0}, {2, 0, 5, 2}, {2, 1, 5, 3},
                 {0, 0, 1, 0},  {0, 1, 1, 0}, {0, -1, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Carousel::Move(c.Position, c.Step, c.Count), c.Expected)
            << c.Position << " + " << c.Step << " of " << c.Count;
}

// Valid positions run from 0 to Count - 1, so 9 of 10 is kept and 10 is not. The fallback is the
// first model, not the nearest: 25 of 4 gives 0, not 3.
TEST(Carousel, AStoredPositionOutsideTheCarouselStartsOnTheFirstModel) {
    const struct {
        int Stored, Count, Expected;
    } cases[] = {{3, 10, 3}, {9, 10, 9}, {10, 10, 0}, {-1, 10, 0}, {25, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Carousel::Restore(c.Stored, c.Count), c.Expected) << c.Stored;
}

TEST(Carousel, TheIndicatorStepsThirteenUnitsAndIsCentredOnItsBar) {
    // Five models have four steps: 4 * 13 + 18 = 70, and the marker runs from -26 to 26, half of
    // the 52 units to each side.
    EXPECT_EQ(Carousel::BarSize(5), Engine::Vector2(70.0f, 18.0f));
    EXPECT_FLOAT_EQ(Carousel::MarkerPosition(0, 5).x, -26.0f);
    EXPECT_FLOAT_EQ(Carousel::MarkerPosition(4, 5).x, 26.0f);
    EXPECT_EQ(Carousel::BarSize(1), Engine::Vector2(18.0f, 18.0f));
    EXPECT_FLOAT_EQ(Carousel::MarkerPosition(0, 1).x, 0.0f);
    // An even count has no model at the centre: 1 * 13 - 3 * 13 / 2 = -6.5.
    EXPECT_FLOAT_EQ(Carousel::MarkerPosition(1, 4).x, -6.5f);
}

// The tank and the masses have fractions on purpose, so that the labels show whether they are
// dropped or rounded.
TruckData Record() {
    TruckData truck;
    truck.ServicePrice = 1000;
    truck.Gearbox = 5;
    truck.Fuelbox = 100.5f;
    truck.TruckMass = 1200.4f;
    truck.WorkMass = 300.2f;  // 1500.6 together
    truck.ChassisName = {"frame0", "frame1", "frame2"};
    truck.TireName = {"tyre0", "tyre1", "tyre2"};
    return truck;
}

// The masses count as 1500, not 1500.6: 1500 * 4 = 6000, then 1.2 and 1.4 times that. The tank
// drops its fraction too, as 100.5 * 1.2 = 120.6 reads 120. The gearbox adds the stage to 5. The
// price is that of the next stage, 1000 * (stage + 1), and is empty at the top.
TEST(UpgradeRules, LabelsAndPricesOfEachStage) {
    const TruckData truck = Record();
    const struct {
        int Stage;
        const char *Engine, *Gearbox, *Fuelbox, *Chassis, *Wheels, *Price;
    } cases[] = {{0, "6000 KW", "SP 5", "100 L", "frame0", "tyre0", "1000$"},
                 {1, "7200 KW", "SP 6", "120 L", "frame1", "tyre1", "2000$"},
                 {2, "8400 KW", "SP 7", "140 L", "frame2", "tyre2", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Engine, truck, c.Stage), c.Engine) << c.Stage;
        EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Gearbox, truck, c.Stage), c.Gearbox) << c.Stage;
        EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Fuelbox, truck, c.Stage), c.Fuelbox) << c.Stage;
        EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Chassis, truck, c.Stage), c.Chassis) << c.Stage;
        EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Wheels, truck, c.Stage), c.Wheels) << c.Stage;
        EXPECT_EQ(UpgradePriceLabel(truck, c.Stage), c.Price) << c.Stage;
    }
    EXPECT_EQ(UpgradePrice(truck, 0) + UpgradePrice(truck, 1), 3000);

    // The second truck (12 + 5) at stage 1: 81.6, not the single-precision 81.60001.
    TruckData second = Record();
    second.TruckMass = 12.0f;
    second.WorkMass = 5.0f;
    // (12 + 5) * 4 * 1.2 = 81.6. Seven significant digits are enough to show a single-precision
    // error, so the factor has to be applied in double.
    EXPECT_EQ(UpgradeValueLabel(UpgradeKind::Engine, second, 1), "81.6 KW");
}

// 1234567 just fits in seven digits; 12345678 has eight, so it is rounded and written with an
// exponent.
TEST(UpgradeRules, TheGeneralFormatKeepsSevenSignificantDigitsAndNoTrailingZeros) {
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{100.0 * (0.2 * 1.0 + 1.0), "120"},
                 {7200.0f, "7200"},
                 {0.5f, "0.5"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568E+07"},
                 {3.14159265f, "3.141593"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.Value), c.Text) << c.Value;
}

}  // namespace
}  // namespace Gravlen
