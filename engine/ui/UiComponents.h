#pragma once
// Registers the UI's component types with the registry, for object templates:
// RectTransform, Canvas, CanvasGroup, RectMask2D, Image, Text, Button, Toggle, ToggleGroup, Slider,
// GridLayoutGroup, EventTrigger, UiKeyBinding, UiStickBinding.

#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace qf
