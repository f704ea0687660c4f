/*
 * Ties the type names used in scene files to the UI component classes, one registry entry per
 * name; renaming a string here leaves scenes that use the old name unmatched.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<ClipRect>("ClipRect");
    registry.Register<Image>("Image");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Button>("Button");
    registry.Register<ModalLayer>("ModalLayer");
}

}  // namespace Engine
