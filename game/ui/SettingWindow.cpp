#include "game/ui/SettingWindow.h"

#include "engine/core/Fields.h"

namespace game {

void SettingWindow::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("CloseBtn", CloseBtn);
  v("audioVolume", audioVolume);
  v("audioVolumeSlider", audioVolumeSlider);
  v("audioVolumeSliderText", audioVolumeSliderText);
}

}  // namespace game
