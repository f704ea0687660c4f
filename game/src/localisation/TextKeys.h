#pragma once

#include <string>

// Every key of the text tables that the code names, named once. Scene and template labels
// (TextContent) carry keys of their own in their files.
namespace Gravlen::TextKeys {

// Garage.
inline constexpr const char* Choose = "wd4";             // action button on one owned
inline constexpr const char* Buy = "wd5";                // action button on one not owned
inline constexpr const char* NoTrailer = "wd7";          // price line without a trailer
inline constexpr const char* TrailerDoesNotFit = "wd8";  // price line for a wrong coupler
inline constexpr const char* QuitQuestion = "wd21";
inline constexpr const char* TrucksTitle = "ui_trucks";
inline constexpr const char* TrailersTitle = "ui_trailers";

// Upgrade names.
inline constexpr const char* EngineName = "ui_engine";
inline constexpr const char* GearboxName = "ui_gearbox";
inline constexpr const char* ChassisName = "ui_chassis";
inline constexpr const char* FuelTankName = "ui_fuel_tank";
inline constexpr const char* WheelsName = "ui_wheels";

// Map.
inline constexpr const char* GarageWithCargoQuestion = "wd14";
inline constexpr const char* QuickMoveQuestion = "wd33";

// The cab's refuel offer: the words before and after the amount, and the free refuel.
inline constexpr const char* RefuelBefore = "wd16";
inline constexpr const char* RefuelAfter = "wd36";
inline constexpr const char* FreeRefuel = "wd35";

// The tow button, while no tow runs and while towing.
inline constexpr const char* Tow = "wd18";
inline constexpr const char* Towing = "wd19";

// The task panel's double-reward offer: the words before and after the amount, and why
// it cannot be taken.
inline constexpr const char* DoubleRewardBefore = "wd39";
inline constexpr const char* DoubleRewardAfter = "wd40";
inline constexpr const char* OfferOver = "ui_offer_over";
inline constexpr const char* OfferNoAd = "ui_offer_no_ad";

// The fixed keys above, for checks that every table holds them.
inline constexpr const char* Fixed[] = {Choose,
                                        Buy,
                                        NoTrailer,
                                        TrailerDoesNotFit,
                                        QuitQuestion,
                                        TrucksTitle,
                                        TrailersTitle,
                                        EngineName,
                                        GearboxName,
                                        ChassisName,
                                        FuelTankName,
                                        WheelsName,
                                        GarageWithCargoQuestion,
                                        QuickMoveQuestion,
                                        RefuelBefore,
                                        RefuelAfter,
                                        FreeRefuel,
                                        Tow,
                                        Towing,
                                        DoubleRewardBefore,
                                        DoubleRewardAfter,
                                        OfferOver,
                                        OfferNoAd};

// Numbered families, and how many of each the tables hold.
inline constexpr int NodeCount = 6;
inline constexpr int StoryPageCount = 23;
inline constexpr int TipCount = 11;

inline std::string NodeName(int InNode) {
    return "nm" + std::to_string(InNode);
}
// The comment line of a node's task panel (node 0: the headquarters').
inline std::string NodeComment(int InNode) {
    return "ct" + std::to_string(InNode);
}
inline std::string StoryPage(int InPage) {
    return "sr" + std::to_string(InPage);
}
// A tip of the boat interlude.
inline std::string Tip(int InTip) {
    return "tp" + std::to_string(InTip);
}

}  // namespace Gravlen::TextKeys
