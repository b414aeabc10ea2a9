#pragma once
// The scrolling report line: shows the window manager's queued lines one after the other.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class ScrollReportWindow : public qf::Component {
 public:
  // Set by the template.
  qf::Ref<qf::Text> Text;

  // Filled at run time.
  qf::RoutineHandle showRoutine;
  bool isShowing = false;

  // Set-up: Text is the second child's text, then the show routine starts.
  void Start() override;
  // A line was queued while the window exists: a running (or not yet started) show routine will
  // reach it; otherwise the window shows again and the routine restarts.
  void SetTextContent();

  void Fields(qf::FieldVisitor& v) override;

 private:
  qf::Routine Show();
  bool setUp_ = false;
};

}  // namespace game
