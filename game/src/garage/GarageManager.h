#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "game/src/truck/TruckData.h"

namespace Gravlen {

class Confirmer;
class GarageTrailer;
class GarageTruck;
class UpgradeManager;

// The garage screen: the truck carousel, then, once an owned truck is chosen, the trailer
// carousel; buying trucks and trailers; starting the trip or quitting. Both carousels share
// the action button, the price panel and the position indicator. Leaves the choice in
// GameData (TruckIndex, TruckInfo, TrailerIndex); the carousel positions are stored as "vh"
// and "tr" when the trip starts.
class GarageManager : public Engine::Component {
public:
    std::vector<Engine::Handle<GarageTruck>> Trucks;
    std::vector<Engine::Handle<GarageTrailer>> Trailers;
    Engine::Handle<UpgradeManager> UpgradeManagerScript;
    Engine::Handle<Confirmer> ConfirmerScript;
    Engine::Handle<Engine::GameObject> UpgradePanel;
    Engine::Handle<Engine::GameObject> PricePanel;
    Engine::Handle<Engine::Button> RevertButton;
    Engine::Handle<Engine::Button> ChooseButton;
    Engine::Handle<Engine::RectTransform> ScrollImage;
    Engine::Handle<Engine::RectTransform> ScrollLabel;
    Engine::Handle<Engine::TextLabel> ButtonText;
    Engine::Handle<Engine::TextLabel> PriceText;
    // The page's title: TextKeys::TrucksTitle or TrailersTitle.
    Engine::Handle<Engine::TextLabel> TitleText;
    std::shared_ptr<Engine::Sprite> WhitePanel;
    std::shared_ptr<Engine::Sprite> YellowButton;
    // Every truck's record by truck index, from the truck catalogue.
    std::vector<std::shared_ptr<const TruckData>> TruckDatabase;

    int VehicleIndex = 0;
    int TrailerIndex = 0;
    bool IsChoose = false;

    // Moves the current carousel by InValue and redraws the page (0 only redraws).
    void Next(int InValue);
    void Choose();
    void Revert();
    void BuyVehicle();
    void BuyTrailer();
    void GetVehicle();
    void GetTrailer();
    void Complete();
    void Quit();
    void SetQuit();

    // The truck model at the current truck position, if any.
    GarageTruck* ShownTruck() const;
    bool IsTruckOwned(int InTruckIndex) const;
    // The no-trailer entry, or a trailer whose coupler matches the shown truck's.
    bool TrailerFits() const;

    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void NextTruck(int InValue);
    void NextTrailer(int InValue);
    GarageTrailer* ShownTrailer() const;
    const TruckData& Record(int InTruckIndex) const;
    bool IsTrailerOwned() const;
    void SetAction(void (GarageManager::*InAction)());
    void SetPricePanel(bool InShown, std::string InText = {});
    void SetCaption(const char* InKey);
    void PlaceMarker(int InPosition, int InCount);
    void SizeBar(int InCount);
    void ShowTitle(const char* InKey);

    std::shared_ptr<const Engine::TextAsset> _catalogue;
    bool _isLeaving = false;
};

}  // namespace Gravlen
