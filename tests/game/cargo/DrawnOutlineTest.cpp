#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteRenderer.h"
#include "game/src/truck/TruckCatalogue.h"
#include "game/testsupport/HeadlessTrip.h"
#include "platform/Files.h"
#include "tests/game/cargo/LoadingWorld.h"
#include "tests/support/PixelProbe.h"

namespace Gravlen {
namespace {

// One screen pixel at 1280 x 720 in the loading scene and the drive (camera size 6.4).
constexpr float ScreenPixel = 12.8f / 720.0f;
// Rasters are read at four times the sprite's own size.
constexpr int Scale = 4;

// A sprite's picture rasterised, addressed in the units of the object that draws it.
class Picture {
public:
    Picture(const Engine::SpriteRenderer& renderer, Engine::Vector2 centre) : _centre(centre) {
        const Engine::Sprite& sprite = *renderer.Picture;
        const std::string text = Platform::Files::ReadAllText(sprite.Path);
        Engine::RwPtr file(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
        Engine::SurfacePtr raster(
            IMG_LoadSizedSVG_RW(file.get(), sprite.PixelWidth * Scale, sprite.PixelHeight * Scale));
        _surface.reset(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_RGBA32, 0));
        _unit = sprite.PixelsPerUnit * Scale;
        _size = sprite.WorldSize();
    }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    int Column(float x) const {
        return static_cast<int>(std::floor((x - _centre.x + _size.x / 2) * _unit));
    }
    int Row(float y) const {
        return static_cast<int>(std::floor((_centre.y + _size.y / 2 - y) * _unit));
    }
    // The left or top edge of a column or row, in object units.
    float X(int column) const { return _centre.x - _size.x / 2 + column / _unit; }
    float Y(int row) const { return _centre.y + _size.y / 2 - row / _unit; }
    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < Width() && row < Height();
    }
    SDL_Color At(int column, int row) const {
        return Inside(column, row) ? ::Testing::PixelAt(_surface.get(), column, row) : SDL_Color{};
    }
    bool Drawn(int column, int row) const { return At(column, row).a > 127; }
    // Where the picture changes (drawn to clear, or one colour to a clearly other one).
    bool Edge(int column, int row, int nextColumn, int nextRow) const {
        const SDL_Color a = At(column, row);
        const SDL_Color b = At(nextColumn, nextRow);
        if ((a.a > 127) != (b.a > 127))
            return true;
        if (a.a <= 127)
            return false;
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90;
    }

private:
    Engine::SurfacePtr _surface;
    Engine::Vector2 _centre;
    Engine::Vector2 _size;
    float _unit = 1;
};

// Of the places where the picture changes along a column or a row through `from`, the one
// nearest to `target`, in object units (a very large distance when there is none).
float NearestEdgeY(const Picture& p, int column, float target) {
    float best = 1e6f;
    for (int row = 0; row + 1 < p.Height(); ++row)
        if (p.Edge(column, row, column, row + 1) &&
            std::abs(p.Y(row + 1) - target) < std::abs(best - target))
            best = p.Y(row + 1);
    return best;
}
float NearestEdgeX(const Picture& p, int row, float target) {
    float best = 1e6f;
    for (int column = 0; column + 1 < p.Width(); ++column)
        if (p.Edge(column, row, column + 1, row) &&
            std::abs(p.X(column + 1) - target) < std::abs(best - target))
            best = p.X(column + 1);
    return best;
}

Engine::Vector2 Local(const Engine::GameObject& object, const Engine::GameObject& root) {
    const Engine::Vector3 a = object.Position();
    const Engine::Vector3 b = root.Position();
    return {a.x - b.x, a.y - b.y};
}

// Every piece's picture covers exactly its box: the crane grabs and the bed carries what the
// player sees.
TEST(DrawnOutline, EveryCargoPieceIsDrawnAsItsCollider) {
    Testing::LoadingWorld w;
    for (const char* name :
         {"cargo/Grain", "cargo/Logs", "cargo/Stone", "cargo/Bread", "cargo/Materials"}) {
        Engine::GameObject& piece = w.World.Instantiate(name);
        const auto* box = piece.GetComponent<Engine::BoxCollider2D>();
        const auto* renderer = piece.GetComponent<Engine::SpriteRenderer>();
        ASSERT_TRUE(box && renderer && renderer->Picture) << name;
        const Picture picture(*renderer, {0.0f, 0.0f});
        int left = picture.Width(), right = -1, top = picture.Height(), bottom = -1;
        for (int row = 0; row < picture.Height(); ++row)
            for (int column = 0; column < picture.Width(); ++column)
                if (picture.Drawn(column, row)) {
                    left = std::min(left, column);
                    right = std::max(right, column + 1);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row + 1);
                }
        const Engine::Vector2 half{box->Size().x / 2, box->Size().y / 2};
        const Engine::Vector2 at = box->Offset();
        EXPECT_NEAR(picture.X(left), at.x - half.x, ScreenPixel) << name << " left";
        EXPECT_NEAR(picture.X(right), at.x + half.x, ScreenPixel) << name << " right";
        EXPECT_NEAR(picture.Y(top), at.y + half.y, ScreenPixel) << name << " top";
        EXPECT_NEAR(picture.Y(bottom), at.y - half.y, ScreenPixel) << name << " bottom";
        w.World.Destroy(piece);
    }
}

// The floor a bed's pieces rest on: the top of its deck collider over the bed's middle, and
// how far that top runs to each side.
struct Floor {
    float Top = 0, Left = 0, Right = 0;
};
Floor FloorOf(const Engine::GameObject& deck, float middle) {
    Floor floor;
    if (const auto* box = deck.GetComponent<Engine::BoxCollider2D>()) {
        floor.Top = box->Offset().y + box->Size().y / 2;
        floor.Left = box->Offset().x - box->Size().x / 2;
        floor.Right = box->Offset().x + box->Size().x / 2;
        return floor;
    }
    const auto* polygon = deck.GetComponent<Engine::PolygonCollider2D>();
    const auto& points = polygon->Points();
    floor.Top = -1e6f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Engine::Vector2 a = points[i];
        const Engine::Vector2 b = points[(i + 1) % points.size()];
        if (a.x == b.x || middle < std::min(a.x, b.x) || middle > std::max(a.x, b.x))
            continue;
        floor.Top = std::max(floor.Top, a.y + (b.y - a.y) * (middle - a.x) / (b.x - a.x));
    }
    floor.Left = 1e6f;
    floor.Right = -1e6f;
    for (const Engine::Vector2 p : points)
        if (std::abs(p.y - floor.Top) < 1e-4f) {
            floor.Left = std::min(floor.Left, p.x);
            floor.Right = std::max(floor.Right, p.x);
        }
    return floor;
}

// Every truck's and trailer's floor is drawn where its deck collider is: the line where the
// picture changes lies on the deck's top across the bed, and the floor's drawn ends are the
// deck's ends (a truck's front end is its headboard, drawn from the floor up).
TEST(DrawnOutline, EveryBedIsDrawnWhereItsDeckIs) {
    const TruckCatalogue catalogue = TruckCatalogue::Load(
        std::filesystem::path(GRAVLEN_ASSETS_DIR) / TruckCatalogue::DefaultPath);
    std::vector<std::string> templates;
    for (const TruckModel& truck : catalogue.Trucks())
        templates.push_back(truck.Template);
    for (const TrailerModel& trailer : catalogue.Trailers())
        templates.push_back(trailer.Template);
    Testing::LoadingWorld w;
    for (const std::string& name : templates) {
        Engine::GameObject& vehicle = w.World.Instantiate(name);
        Engine::GameObject* deck = vehicle.Find("Deck");
        Engine::GameObject* bed = vehicle.Find("Bed");
        Engine::GameObject* body = vehicle.Find("Body");
        ASSERT_TRUE(deck && bed && body) << name;
        const auto* renderer = body->GetComponent<Engine::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->Picture) << name;
        const Picture picture(*renderer, Local(*body, vehicle));
        const float middle = Local(*bed, vehicle).x;
        const Floor floor = FloorOf(*deck, middle);
        const bool trailer = vehicle.GetComponent<Truck>() == nullptr;

        // The floor line, column by column from end to end (its ends left out); the median
        // is taken, since a post or a rib may stand on the floor here and there.
        std::vector<float> offsets;
        for (int column = picture.Column(floor.Left + 0.05f);
             column <= picture.Column(floor.Right - 0.05f); column += Scale)
            offsets.push_back(NearestEdgeY(picture, column, floor.Top) - floor.Top);
        ASSERT_FALSE(offsets.empty()) << name;
        std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
        EXPECT_NEAR(offsets[offsets.size() / 2], 0.0f, ScreenPixel) << name << " floor";

        const int below = picture.Row(floor.Top - ScreenPixel);
        EXPECT_NEAR(NearestEdgeX(picture, below, floor.Left), floor.Left, ScreenPixel)
            << name << " rear end";
        const int level = trailer ? below : picture.Row(floor.Top + ScreenPixel);
        EXPECT_NEAR(NearestEdgeX(picture, level, floor.Right), floor.Right, ScreenPixel)
            << name << (trailer ? " front end" : " headboard");
        w.World.Destroy(vehicle);
    }
}

// The lowest corner of a piece's box, in world units.
float LowestPoint(const Engine::GameObject& piece) {
    const auto* box = piece.GetComponent<Engine::BoxCollider2D>();
    const float turn = piece.Rotation() * 3.14159265f / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    const Engine::Vector2 half{box->Size().x / 2, box->Size().y / 2};
    float lowest = 1e6f;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const float x = box->Offset().x + sx * half.x;
            const float y = box->Offset().y + sy * half.y;
            lowest = std::min(lowest, piece.Position().y + s * x + c * y);
        }
    return lowest;
}

// The height of a vehicle's floor at x: the bottom of its bed, as the vehicle leans.
float FloorAt(const Engine::GameObject& bed, float x) {
    const float lean = bed.Rotation() * 3.14159265f / 180.0f;
    const float half = bed.GetComponent<Engine::BoxCollider2D>()->Size().y / 2;
    const Engine::Vector2 base{bed.Position().x + half * std::sin(lean),
                               bed.Position().y - half * std::cos(lean)};
    return base.y + std::tan(lean) * (x - base.x);
}

// A piece dropped where truck and trailer meet, however it turns as it falls, comes to rest
// on a floor (the truck's, the trailer's or the ground): the gap between them holds nothing
// in the air.
TEST(DrawnOutline, NothingRestsBetweenTruckAndTrailer) {
    const struct { int Truck, Trailer; } pairs[] = {{0, 1}, {0, 2}, {0, 3}, {3, 1}, {6, 2}, {6, 3}};
    for (const auto& pair : pairs) {
        Testing::FreshGameState fresh;
        HeadlessTrip trip(GRAVLEN_ASSETS_DIR, false);
        GameData::TruckIndex = pair.Truck;
        GameData::TrailerIndex = pair.Trailer;
        GameData::TutorialIndex(2);
        GameData::LoadScene(2, 1);
        trip.Run(0.3);
        GameData::NodeIndex = 1;
        GameData::SetExportCount(1, 0);
        GameData::LoadScene(6, 3);  // the yard, its ground flat, nothing laid out
        trip.Run(1.0);
        Truck* truck = GameData::GetObject<Truck>();
        ASSERT_NE(truck, nullptr);
        Engine::GameObject& trailer = *truck->TrailerCache.Get();
        const float ground = -1.0f;
        const float hitch = trailer.Position().x;
        for (const float turn : {0.0f, 35.0f, 60.0f, 90.0f}) {
            for (const float behind : {0.15f, 0.4f, 0.65f, 0.9f}) {
                const char* name = "cargo/Grain";
                Engine::GameObject& piece = trip.World().Instantiate(
                    name, nullptr, {hitch - behind, truck->Object().Position().y + 1.2f, 0.0f});
                piece.SetRotation(turn);
                trip.Run(3.0);
                const float lowest = LowestPoint(piece);
                const float x = piece.Position().x;
                const float floor = std::min(FloorAt(*truck->Object().Find("Bed"), x),
                                             FloorAt(*trailer.Find("Bed"), x));
                EXPECT_TRUE(lowest < ground + 0.05f || lowest > floor - 0.05f)
                    << "truck " << pair.Truck << ", trailer " << pair.Trailer << ", " << name
                    << " turned " << turn << " dropped " << behind << " behind the hitch: rests at "
                    << lowest << ", the floor beneath at " << floor;
                trip.World().Destroy(piece);
                trip.Frame();
            }
        }
    }
}

}  // namespace
}  // namespace Gravlen
