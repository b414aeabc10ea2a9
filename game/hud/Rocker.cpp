/*
 * Turns a finger on the left half of the screen into a joystick drag, and a second finger or the
 * mouse into camera turns. Update first claims or releases the joystick's finger, then has
 * InputPlugin read that finger's position. RockerMove takes the position from there, places the
 * knob, works out the direction, runs the given action and then turns the camera.
 */
#include "game/hud/Rocker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GM.h"
#include "game/hud/InputPlugin.h"

namespace game {

namespace {

constexpr float kRadToDeg = 57.29578f;
const qf::Vec2 kScreenUp{0.0f, 1.0f};
const qf::Vec2 kScreenRight{1.0f, 0.0f};

bool UiCoversBattle() {
  const GM* gm = GM::Existing();
  return gm && gm->isUI;
}

}  // namespace

void Rocker::Fields(qf::FieldVisitor& v) {
  Component::Fields(v);
  v("rockAxis", rockAxis);
  v("rockerRTransform", rockerRTransform);
  v("moveSpeed", moveSpeed);
}

void Rocker::Start() {
  Setup();
}

void Rocker::Setup() {
  if (qf::RectTransform* base = BaseRect()) {
    radius = base->rect().width() / 2.0f;
    rockAxisPos = base->screenPosition();
  }
  qf::Scene& scene = gameObject()->scene();
  if (qf::Camera* camera = qf::Camera::Main(scene)) targetCamera = camera->gameObject();
  if (qf::GameObject* rigNode = scene.Find(kCameraRigNodeName)) vcam = rigNode->GetComponent<qf::OrbitCameraRig>();
}

void Rocker::Update() {
  // TrackTouch comes first so that InputPlugin reads the finger chosen in this very frame.
  TrackTouch();
  InputPlugin::Instance().Update(qf::Input::Current());
}

void Rocker::TrackTouch() {
  const qf::Input& input = qf::Input::Current();
  InputPlugin& plugin = InputPlugin::Instance();
  if (!isRocking) {
    for (const qf::Touch& touch : input.touches()) {
      const bool leftHalf = touch.position.x <= static_cast<float>(input.screenWidth() / 2);
      // The touch must begin here: a finger sliding in from the right half takes nothing, while
      // one already held may cross over. At width 1920 the limit is x = 960, included.
      if (touch.phase == qf::TouchPhase::Began && leftHalf && !UiCoversBattle()) {
        isRocking = true;
        rockerID = touch.fingerId;
        plugin.currentTouchID(touch.fingerId);
      }
    }
    return;
  }
  const qf::Touch* touch = input.FindTouch(rockerID);
  const bool released = !touch || input.touchCount() == 0 || touch->phase == qf::TouchPhase::Ended ||
                        touch->phase == qf::TouchPhase::Canceled;
  if (released) {
    isRocking = false;
    // With -1 InputPlugin stops looking for the finger; the old id would be logged as missing
    // while other fingers stay down.
    plugin.currentTouchID(-1);
    return;
  }
  rockerID = touch->fingerId;
  plugin.currentTouchID(touch->fingerId);
}

qf::RectTransform* Rocker::BaseRect() const {
  return rockAxis ? rockAxis->GetComponent<qf::RectTransform>() : nullptr;
}

void Rocker::RockerMove(const std::function<void()>& action) {
  if (isRocking) {
    const InputPlugin& plugin = InputPlugin::Instance();
    rockerID = plugin.currentTouchID();
    // The drag in the base's own canvas units: the knob is placed in those units, so it follows
    // the finger one to one and stops on the drawn rim at every screen size. The base is read
    // afresh because a new screen size moves it.
    if (qf::RectTransform* base = BaseRect()) {
      const qf::UiPlacement placement = base->ScreenPlacement();
      rockAxisPos = placement.origin;
      rockerDir = placement.Inverse(plugin._pointPosition);
    } else {
      rockerDir = plugin._pointPosition - rockAxisPos;
    }
    // Normalizing a zero vector would divide by zero.
    if (rockerDir == qf::Vec2(0.0f)) {
      // A drag of no length: the knob stays centred and nothing moves in this step.
      if (rockerRTransform) rockerRTransform->SetAnchoredPosition(rockerDir);
      return;
    }
    const qf::Vec2 direction = glm::normalize(rockerDir);
    rocHorizontal = glm::dot(kScreenRight, direction) > 0.0f ? 1.0f : -1.0f;
    // The angle runs from 0 to 180 without a side, which rocHorizontal supplies: right gives 90
    // and 1, left 90 and -1. The clamp keeps rounding from pushing the dot product past 1, where
    // acos has no answer.
    angle = std::acos(glm::clamp(glm::dot(kScreenUp, direction), -1.0f, 1.0f)) * kRadToDeg;
    if (rockerRTransform) {
      // Past the rim the knob stays on it, in the finger's direction.
      rockerRTransform->SetAnchoredPosition(glm::length(rockerDir) > radius ? direction * radius : rockerDir);
    }
    // Runs after rockerDir, angle and rocHorizontal are set, so it can use this step's values.
    if (action) action();
  }
  if (isRotate) RotateCamera();
}

void Rocker::RotateCamera() {
  if (!vcam) return;
  const qf::Input& input = qf::Input::Current();
  if (!isRocking) {
    vcam->AddInput(input.GetAxis("Mouse X") * 0.5f, input.GetAxis("Mouse Y") * 0.5f);
    return;
  }
  if (rotateTouchID == -1 || rotateTouchID == rockerID) {
    // The drag finger is the joystick's own: the camera holds still.
    rotateTouchID = -1;
    return;
  }
  const qf::Touch* touch = input.FindTouch(rotateTouchID);
  if (!touch) return;
  rotateTouchDir = touch->position - lastRotateTouchPos;
  lastRotateTouchPos = touch->position;
  if (rotateTouchDir == qf::Vec2(0.0f)) return;
  const qf::Vec2 n = glm::normalize(rotateTouchDir);
  // The drag's direction counts, not its length: (3, 4) and (30, 40) both add 0.15 and 0.2, and
  // (-3, -4) adds -0.3 and -0.4.
  const float horizontal = rotateTouchDir.x >= 0.0f ? 0.25f * std::abs(n.x) : -0.5f * std::abs(n.x);
  const float vertical = rotateTouchDir.y >= 0.0f ? 0.25f * std::abs(n.y) : -0.5f * std::abs(n.y);
  vcam->AddInput(horizontal, vertical);
}

void Rocker::OnPonitDown(bool isPointDown) {
  isRotate = isPointDown;
  if (!isPointDown) {
    rotateTouchID = -1;
    return;
  }
  for (const qf::Touch& touch : qf::Input::Current().touches()) {
    if (touch.phase == qf::TouchPhase::Began) {
      rotateTouchID = touch.fingerId;
      // Stored with the id so the first turn is measured from this press, not from an earlier
      // drag. Of several touches beginning in one frame the last is kept.
      lastRotateTouchPos = touch.position;
    }
  }
}

}  // namespace game
