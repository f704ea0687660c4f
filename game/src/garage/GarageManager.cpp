/*
 * Runs two carousels through one set of widgets, with IsChoose deciding which of them Next moves.
 * Awake fills the truck records and couplers from the catalogue, and Start needs the records
 * before it draws the first page. A redraw publishes the shown entry in GameData and, unless the
 * trailer does not fit, binds the action button to what a press means there: choose, buy or
 * complete. A purchase goes from the button to the confirm dialog, whose callback tests the
 * conditions again, stores the bought flag and redraws with Next(0).
 */
#include "game/src/garage/GarageManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "game/src/audio/SoundManager.h"
#include "game/src/garage/Carousel.h"
#include "game/src/garage/GarageVehicle.h"
#include "game/src/garage/UpgradeManager.h"
#include "game/src/localisation/TextKeys.h"
#include "game/src/state/GameData.h"
#include "game/src/state/SaveKeys.h"
#include "game/src/state/SceneTable.h"
#include "game/src/truck/TruckCatalogue.h"
#include "game/src/widgets/Confirmer.h"
#include "platform/Log.h"

namespace Gravlen {
namespace {

// Null for a position outside the list, so callers can ask for the shown model of an empty
// carousel.
template <class T>
T* At(const std::vector<Engine::Handle<T>>& InList, int InPosition) {
    if (InPosition < 0 || InPosition >= static_cast<int>(InList.size()))
        return nullptr;
    return InList[static_cast<std::size_t>(InPosition)].Get();
}

void SetShown(Engine::Component* InModel, bool InShown) {
    if (InModel)
        InModel->Object().SetActive(InShown);
}

std::string Cash(int InValue) {
    return std::to_string(InValue) + "$";
}

// A payment to confirm, "-{0}$".
std::string Payment(int InValue) {
    return "-" + Cash(InValue);
}

}  // namespace

void GarageManager::Read(Engine::FieldReader& fields) {
    fields.RequiredReferences("Trucks", Trucks);
    fields.RequiredReferences("Trailers", Trailers);
    fields.Required("UpgradeManagerScript", UpgradeManagerScript);
    fields.Required("ConfirmerScript", ConfirmerScript);
    fields.Required("UpgradePanel", UpgradePanel);
    fields.Required("PricePanel", PricePanel);
    fields.Required("RevertButton", RevertButton);
    fields.Required("ChooseButton", ChooseButton);
    fields.Required("ScrollImage", ScrollImage);
    fields.Required("ScrollLabel", ScrollLabel);
    fields.Required("ButtonText", ButtonText);
    fields.Required("PriceText", PriceText);
    fields.Required("TitleText", TitleText);
    fields.Asset("WhitePanel", WhitePanel);
    fields.Asset("YellowButton", YellowButton);
    fields.Text("TruckDatabase", _catalogue);
}

// With no catalogue, or one that fails to parse, TruckDatabase stays empty and Start stops there.
void GarageManager::Awake() {
    if (!_catalogue)
        return;
    try {
        // The catalogue is local to this block, so each record is put in a shared object of its
        // own that outlives it.
        const TruckCatalogue catalogue = TruckCatalogue::Parse(_catalogue->Text);
        TruckDatabase.clear();
        for (const TruckModel& model : catalogue.Trucks())
            TruckDatabase.push_back(std::make_shared<const TruckData>(model.Data));
        // Couplers and trailer prices have one home: the catalogue the drive builds from.
        for (const auto& truck : Trucks)
            truck->CouplerIndex = catalogue.Truck(truck->VehicleIndex).CouplerIndex;
        for (const auto& trailer : Trailers) {
            // A trailer the catalogue does not know keeps the price and coupler from its own
            // fields.
            if (const TrailerModel* model = catalogue.Trailer(trailer->TrailerIndex)) {
                trailer->TrailerPrice = model->TrailerPrice;
                trailer->CouplerIndex = model->CouplerIndex;
            }
        }
    } catch (const TruckCatalogueError& error) {
        Platform::Log::Error("[Garage] " + _catalogue->Name + ": " + error.what());
    }
}

void GarageManager::Start() {
    if (TruckDatabase.empty()) {
        Platform::Log::Error("[Garage] the garage has no truck records");
        return;
    }
    VehicleIndex =
        Carousel::Restore(GameData::GetValue(SaveKeys::Vehicle), static_cast<int>(Trucks.size()));
    TrailerIndex =
        Carousel::Restore(GameData::GetValue(SaveKeys::Trailer), static_cast<int>(Trailers.size()));
    SizeBar(static_cast<int>(Trucks.size()));
    Next(0);
}

void GarageManager::Next(int InValue) {
    if (IsChoose)
        NextTrailer(InValue);
    else
        NextTruck(InValue);
}

void GarageManager::NextTruck(int InValue) {
    const int count = static_cast<int>(Trucks.size());
    if (count == 0 || TruckDatabase.empty())
        return;
    // Hide the old model before VehicleIndex moves: ShownTruck goes by that position, and
    // afterwards the old model could no longer be reached through it.
    SetShown(ShownTruck(), false);
    VehicleIndex = Carousel::Move(Carousel::Restore(VehicleIndex, count), InValue, count);
    GarageTruck* model = ShownTruck();
    // The position in the list and the truck's own index are separate numbers: the model at
    // position 1 may have VehicleIndex 3, and price, ownership and upgrades go by the 3.
    const int truck = model ? model->VehicleIndex : 0;
    GameData::TruckIndex = truck;
    // An index outside the records takes the nearest one: with 4 records, index 6 reads record 3.
    GameData::TruckInfo = TruckDatabase[static_cast<std::size_t>(
        std::clamp(truck, 0, static_cast<int>(TruckDatabase.size()) - 1))];
    // Show the model only after TruckInfo is set: on first showing its Awake picks wheel sprites
    // from that record.
    SetShown(model, true);

    if (YellowButton) {
        if (auto* image = ChooseButton->GetComponent<Engine::Image>())
            image->Picture = YellowButton;
    }
    if (WhitePanel) {
        if (auto* image = PricePanel->GetComponent<Engine::Image>())
            image->Picture = WhitePanel;
    }
    const bool owned = IsTruckOwned(truck);
    SetPricePanel(!owned, owned ? std::string() : Cash(GameData::TruckInfo->Price));
    SetCaption(owned ? TextKeys::Choose : TextKeys::Buy);
    // Preset reads the stages of GameData::TruckIndex, so it has to follow the assignment above.
    UpgradeManagerScript->Preset(owned);
    ChooseButton->Interactable = true;
    SetAction(owned ? &GarageManager::Choose : &GarageManager::BuyVehicle);
    ShowTitle(TextKeys::TrucksTitle);
    PlaceMarker(VehicleIndex, count);
}

void GarageManager::NextTrailer(int InValue) {
    const int count = static_cast<int>(Trailers.size());
    if (count == 0)
        return;
    SetShown(ShownTrailer(), false);
    TrailerIndex = Carousel::Move(Carousel::Restore(TrailerIndex, count), InValue, count);
    GarageTrailer* trailer = ShownTrailer();
    SetShown(trailer, true);
    // GameData receives the model's own index, while the TrailerIndex member stays the carousel
    // position.
    GameData::TrailerIndex = trailer ? trailer->TrailerIndex : 0;
    ShowTitle(TextKeys::TrailersTitle);

    // The order of the cases matters. Position 0 is the no-trailer entry and needs neither coupler
    // nor purchase, and fit is tested before ownership: with truck coupler 1 and trailer coupler
    // 2, even an owned trailer cannot be taken.
    if (TrailerIndex == 0) {
        SetPricePanel(true, GameData::GetContent(TextKeys::NoTrailer));
        ChooseButton->Interactable = true;
        SetCaption(TextKeys::Choose);
        SetAction(&GarageManager::Complete);
    } else if (!TrailerFits()) {
        // Not takeable: the button is unusable, whatever listener it keeps.
        SetPricePanel(true, GameData::GetContent(TextKeys::TrailerDoesNotFit));
        ChooseButton->Interactable = false;
        SetCaption(TextKeys::Choose);
    } else if (IsTrailerOwned()) {
        ChooseButton->Interactable = true;
        SetPricePanel(false);
        SetCaption(TextKeys::Choose);
        SetAction(&GarageManager::Complete);
    } else {
        ChooseButton->Interactable = true;
        SetPricePanel(true, Cash(trailer->TrailerPrice));
        SetCaption(TextKeys::Buy);
        SetAction(&GarageManager::BuyTrailer);
    }
    PlaceMarker(TrailerIndex, count);
}

// Switches to the trailer page. IsChoose has to change before Next(0), which would otherwise
// redraw the trucks; VehicleIndex is kept, since TrailerFits still compares with that truck's
// coupler.
void GarageManager::Choose() {
    IsChoose = true;
    UpgradePanel->SetActive(false);
    SetShown(ShownTruck(), false);
    RevertButton->Interactable = true;
    SizeBar(static_cast<int>(Trailers.size()));
    Next(0);
    PlayUiSound(UiSound::Click);
}

// Goes back to the truck page, hiding the trailer while TrailerIndex still points at it. The
// position is kept, so choosing a truck again opens the same trailer entry.
void GarageManager::Revert() {
    IsChoose = false;
    SetShown(ShownTrailer(), false);
    UpgradePanel->SetActive(true);
    ChooseButton->Interactable = true;
    RevertButton->Interactable = false;
    SizeBar(static_cast<int>(Trucks.size()));
    Next(0);
    PlayUiSound(UiSound::Click);
}

void GarageManager::BuyVehicle() {
    if (!GameData::TruckInfo)
        return;
    // Nothing is paid yet: the dialog gets a callback, and its handle is tested because the answer
    // may come after this component is gone.
    ConfirmerScript->Panel(
        [self = Engine::Handle<GarageManager>(this)] {
            if (self)
                self->GetVehicle();
        },
        Payment(GameData::TruckInfo->Price));
}

void GarageManager::BuyTrailer() {
    GarageTrailer* trailer = ShownTrailer();
    if (!trailer || !TrailerFits())
        return;
    ConfirmerScript->Panel(
        [self = Engine::Handle<GarageManager>(this)] {
            if (self)
                self->GetTrailer();
        },
        Payment(trailer->TrailerPrice));
}

void GarageManager::GetVehicle() {
    // A second confirmation of the same purchase finds the truck owned and charges nothing.
    if (!GameData::TruckInfo || IsChoose || IsTruckOwned(GameData::TruckIndex))
        return;
    // The bought flag is stored only when CheckCash accepts the price; Next(0) then finds the
    // truck owned, offers Choose and unlocks the upgrade panel.
    if (GameData::CheckCash(GameData::TruckInfo->Price)) {
        GameData::SetValue(SaveKeys::TruckBought(GameData::TruckIndex), 1);
        Next(0);
    } else {
        PlayUiSound(UiSound::Refusal);
    }
}

void GarageManager::GetTrailer() {
    GarageTrailer* trailer = ShownTrailer();
    // The page may have changed while the dialog was open, so the conditions are tested again:
    // trailer page, a real trailer, a matching coupler, not yet owned.
    if (!IsChoose || !trailer || TrailerIndex == 0 || !TrailerFits() || IsTrailerOwned())
        return;
    if (GameData::CheckCash(trailer->TrailerPrice)) {
        GameData::SetValue(SaveKeys::TrailerBought(GameData::TrailerIndex), 1);
        Next(0);
    } else {
        PlayUiSound(UiSound::Refusal);
    }
}

void GarageManager::Complete() {
    // Only from the trailer page, with the no-trailer entry or an owned trailer that fits.
    if (_isLeaving || !IsChoose || (TrailerIndex != 0 && (!TrailerFits() || !IsTrailerOwned())))
        return;
    // The scene switch waits for the frame's end: a second press by then starts no second.
    _isLeaving = true;
    // Positions are stored, not the models' own indices, because Start restores them as positions.
    GameData::SetValue(SaveKeys::Vehicle, VehicleIndex);
    GameData::SetValue(SaveKeys::Trailer, TrailerIndex);
    PlayUiSound(UiSound::Click);
    GameData::LoadScene(BuildIndex::TripSetup, SceneIndex::Map);
}

void GarageManager::Quit() {
    ConfirmerScript->Panel(
        [self = Engine::Handle<GarageManager>(this)] {
            if (self)
                self->SetQuit();
        },
        GameData::GetContent(TextKeys::QuitQuestion));
}

void GarageManager::SetQuit() {
    PlayUiSound(UiSound::Click);
    GetWorld().RequestQuit();
}

GarageTruck* GarageManager::ShownTruck() const {
    return At(Trucks, VehicleIndex);
}

GarageTrailer* GarageManager::ShownTrailer() const {
    return At(Trailers, TrailerIndex);
}

// Needs a non-empty TruckDatabase, which IsTruckOwned checks before calling; otherwise the upper
// bound would be -1 and there would be nothing to return.
const TruckData& GarageManager::Record(int InTruckIndex) const {
    return *TruckDatabase[static_cast<std::size_t>(
        std::clamp(InTruckIndex, 0, static_cast<int>(TruckDatabase.size()) - 1))];
}

// Owned means bought in the save or granted by the record. The saved flag comes first, so it
// counts even without records.
bool GarageManager::IsTruckOwned(int InTruckIndex) const {
    if (GameData::GetValue(SaveKeys::TruckBought(InTruckIndex)) > 0)
        return true;
    return !TruckDatabase.empty() && Record(InTruckIndex).IsGranted;
}

bool GarageManager::IsTrailerOwned() const {
    const GarageTrailer* trailer = ShownTrailer();
    return trailer && GameData::GetValue(SaveKeys::TrailerBought(trailer->TrailerIndex)) > 0;
}

bool GarageManager::TrailerFits() const {
    if (TrailerIndex == 0)
        return true;
    const GarageTruck* truck = ShownTruck();
    const GarageTrailer* trailer = ShownTrailer();
    return truck && trailer && truck->CouplerIndex == trailer->CouplerIndex;
}

// Old listeners go first; otherwise a press after a purchase would run BuyVehicle as well as
// Choose.
void GarageManager::SetAction(void (GarageManager::*InAction)()) {
    ChooseButton->OnClick().RemoveAllListeners();
    ChooseButton->OnClick().AddListener([self = Engine::Handle<GarageManager>(this), InAction] {
        if (self)
            (self.Get()->*InAction)();
    });
}

void GarageManager::SetPricePanel(bool InShown, std::string InText) {
    PricePanel->SetActive(InShown);
    // Text passed along with a hidden panel is dropped.
    if (InShown)
        PriceText->SetText(std::move(InText));
}

void GarageManager::SetCaption(const char* InKey) {
    ButtonText->SetText(GameData::GetContent(InKey));
}

void GarageManager::ShowTitle(const char* InKey) {
    TitleText->SetText(GameData::GetContent(InKey));
}

void GarageManager::SizeBar(int InCount) {
    ScrollImage->SizeDelta = Carousel::BarSize(InCount);
}

void GarageManager::PlaceMarker(int InPosition, int InCount) {
    ScrollLabel->Object().SetLocalPosition(Carousel::MarkerPosition(InPosition, InCount));
}

}  // namespace Gravlen
