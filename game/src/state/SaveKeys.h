#pragma once

#include <string>
#include <string_view>

// Every key of the saved integer table (GameData's DataList), named once.
namespace Gravlen::SaveKeys {

inline constexpr const char* Cash = "mn";
inline constexpr const char* Level = "lv";
inline constexpr const char* Story = "sr";
inline constexpr const char* Tutorial = "tl";
inline constexpr const char* EventIndex = "ev";
inline constexpr const char* EventTime = "em";
inline constexpr const char* Node = "nd";     // the map node the truck stands at
inline constexpr const char* Mileage = "ml";  // the distance driven, in whole units
inline constexpr const char* Vehicle = "vh";  // the garage's truck, kept when a trip starts
inline constexpr const char* Trailer = "tr";  // and its trailer

// Upgrade stages are stored per truck: the truck's number, then one of these.
inline constexpr const char* EngineStage = "en";
inline constexpr const char* GearboxStage = "gx";
inline constexpr const char* ChassisStage = "cs";
inline constexpr const char* FuelboxStage = "fx";
inline constexpr const char* WheelsStage = "wl";

inline std::string Stage(int InTruck, std::string_view InSuffix) {
    return std::to_string(InTruck) + std::string(InSuffix);
}
inline std::string TruckBought(int InTruck) {
    return std::to_string(InTruck) + "bv";
}
inline std::string TrailerBought(int InTrailer) {
    return std::to_string(InTrailer) + "bt";
}

// An economy's (a producer's or the headquarters') stock, task progress and task deliveries.
inline std::string ExportCount(int InEconomy) {
    return std::to_string(InEconomy) + "et";
}
inline std::string ImportCount(int InEconomy, int InSlot) {
    return std::to_string(InEconomy) + "it" + std::to_string(InSlot);
}
inline std::string ProgressIndex(int InEconomy) {
    return std::to_string(InEconomy) + "ps";
}
inline std::string TaskImportCount(int InEconomy) {
    return std::to_string(InEconomy) + "it";
}

}  // namespace Gravlen::SaveKeys
