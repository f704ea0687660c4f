#pragma once

namespace Engine {

class ComponentRegistry;

// Canvas, RectTransform, CanvasGroup, ClipRect, Image, TextLabel and Button, for scene files.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
