#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class UiSystem;
struct UiDrawContext;

// The root of a UI tree, drawn over the cameras on the 1280 x 720 reference canvas.
class Canvas final : public Component {
public:
    int SortOrder = 0;  // higher canvases draw on top and take the pointer first
    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiSystem* _system = nullptr;
};

// A UI rectangle. Its pivot's offset from the anchor point is the object's local position;
// rotation and scale are the object's too.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};

    RectLayout Layout() const;
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Where it is now, worked out from its canvas down (the canvas fills the screen).
    PlacedRect Current() const;
    // The size in reference units.
    Vector2 Size() const { return Current().Size(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Where the latest layout put it; IsPlaced is false when the latest layout did not reach
    // it (hidden, or under no canvas).
    const PlacedRect& Placed() const { return _placed; }
    bool IsPlaced() const { return _isPlaced; }
    // Whether a screen point (pixels, y up) falls inside it now.
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* eventCamera = nullptr) const;

    void Read(FieldReader& fields) override;

private:
    friend class UiSystem;
    PlacedRect _placed;
    bool _isPlaced = false;
};

// Alpha, interactable and pointer blocking for a whole subtree; nested groups combine.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    void Read(FieldReader& fields) override;
};

// Clips the drawing and the pointer hits of its subtree to its rectangle (scroll areas).
class ClipRect final : public Component {};

// Something the UI draws; it takes the pointer when RaycastTarget is set.
class Graphic : public Component {
public:
    Color Tint;
    bool RaycastTarget = true;

    virtual void DrawUi(const UiDrawContext& context) = 0;
    // Tint times the look of a button on the same object.
    Color EffectiveColor() const;

protected:
    void ReadGraphic(FieldReader& fields);
};

// A sprite (or a flat colour without one), optionally filled part-way. A Cover image keeps
// its picture's proportions and fills its rectangle, cropping what lies outside; CoverAlign
// says which part stays in view (0.5, 0 keeps the bottom edge). A Fit image keeps them and
// lies whole inside it, centred. A sliced image (Slice above 0) is a nine-slice: a band of
// Slice picture pixels along each edge keeps its size in reference units (rounded corners stay
// round), the edges stretch along their length and the middle both ways.
class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> Picture;
    bool Cover = false;
    bool Fit = false;
    Vector2 CoverAlign{0.5f, 0.5f};
    float Slice = 0.0f;
    bool IsFilled = false;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount) { _fillAmount = ClampFillAmount(amount); }
    // Sizes the rectangle to the sprite's own pixel size (one reference unit per pixel).
    void SetNativeSize();

    void DrawUi(const UiDrawContext& context) override;
    void Read(FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

private:
    void DrawSliced(const UiDrawContext& context, SDL_Texture* texture, SDL_Color color) const;
    float _fillAmount = 1.0f;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or lines of UTF-8 text, in any of the game's scripts, kept inside its rectangle:
// wrapped to its width where its language allows (Wrap), and made smaller, down to
// MinFontSize, until it fits (BestFit).
class TextLabel final : public Graphic {
public:
    TextLabel() { RaycastTarget = false; }
    float FontSize = 32.0f;  // reference units
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Wrap = false;
    bool BestFit = true;
    float MinFontSize = 0.0f;  // reference units; 0: half of FontSize

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    // How a text is set in a box: its lines, size in points and pixel size.
    struct Fitted {
        std::string Lines;
        int Points = 0;
        int Width = 0, Height = 0;
        bool Fits = true;  // within the box
    };
    // The text set at FontSize times scale (pixels per reference unit) in a box of that many
    // pixels, wrapped and shrunk as the label's fields say.
    Fitted Fit(std::string_view text, const TextRasterizer& rasterizer, const LineBreaker& breaker,
               float scale, float boxWidth, float boxHeight) const;

    void DrawUi(const UiDrawContext& context) override;
    void Read(FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

private:
    std::string _text;
    // The last rendered picture, kept while text and size stay the same.
    TexturePtr _texture;
    SDL_Renderer* _textureOwner = nullptr;
    std::string _textureText;
    std::string _textureLanguage;
    int _texturePoints = 0;
    int _textureBoxWidth = 0, _textureBoxHeight = 0;
    int _textureWidth = 0, _textureHeight = 0;
};

// Click listeners, called in the order added; changes during a call apply from the next.
class ClickEvent {
public:
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    void Invoke();
    std::size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<std::function<void()>> _listeners;
};

// A tappable control: clicks while interactable, and looks pressed or disabled through the
// graphic on its object. Disabled it stays opaque: its DisabledSprite (greyed art) where it has
// one, else its graphic darkened by DisabledColor.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    bool Interactable = true;
    Color NormalColor;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.6f, 0.6f, 0.6f, 1.0f};
    std::shared_ptr<Sprite> PressedSprite;
    std::shared_ptr<Sprite> DisabledSprite;

    ClickEvent& OnClick() { return _onClick; }
    // Its own flag, and every enclosing group lets it be used.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Color CurrentColor() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void Read(FieldReader& fields) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    ClickEvent _onClick;
    bool _pressed = false;
};

// Makes its object a layer that owns the pointer and the keys while it is shown (a dialog,
// a panel): nothing outside it reacts until it goes (see ModalStack). Back (Escape) clicks
// BackButton, its close or No, or runs OnBack when code sets one; with neither, back does
// nothing while it is up. BackOnOutsidePress: a press outside the layer (and not on Beside)
// counts as back.
class ModalLayer final : public Component {
public:
    Handle<Button> BackButton;
    bool BackOnOutsidePress = false;
    // Outside the layer, yet live beside it.
    std::vector<Handle<GameObject>> Beside;
    std::function<void()> OnBack;

    void Back();
    void Read(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
