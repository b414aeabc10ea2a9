/*
 * Ties UI component classes to the names that object templates use for them, by registering each
 * class with the ComponentRegistry passed in.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFocusScope.h"
#include "engine/ui/UiKeyBinding.h"

namespace qf {

// The strings are the lookup keys, so changing one breaks templates that still use the old name. A
// new UI component needs its own line here, or another registration, before a template can create
// it by name.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<ToggleGroup>("ToggleGroup");
  registry.Register<Slider>("Slider");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<EventTrigger>("EventTrigger");
  registry.Register<UiKeyBinding>("UiKeyBinding");
  registry.Register<UiStickBinding>("UiStickBinding");
  registry.Register<UiFocusScope>("UiFocusScope");
}

}  // namespace qf
