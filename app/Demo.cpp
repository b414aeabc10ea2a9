/*
 * Builds a small showcase scene entirely in code and keeps it moving with one director component.
 * The world part creates the fighter, target, fire, camera and lights and hands the director the
 * objects it drives; the optional panel then wires its controls to the same animator and camera
 * rig and hands back a gauge. From there the director's LateUpdate runs on the game's clock: it
 * derives a swing phase from the time and lets pose, trigger, burst and gauge follow it. Fog is
 * shared through the renderer's settings, which the world part sets first and the panel's toggles
 * change later.
 */
#include "app/Demo.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/BoneFigure.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SwordTrail.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace app {

using namespace qf;

namespace {

// The palette of ink and paper.
const Vec4 kPaper{0.937f, 0.902f, 0.824f, 1.0f};      // #EFE6D2
const Vec4 kPaperDark{0.851f, 0.796f, 0.682f, 1.0f};  // #D9CBAE
const Vec4 kInk{0.118f, 0.106f, 0.094f, 1.0f};        // #1E1B18
const Vec4 kCinnabar{0.722f, 0.196f, 0.165f, 1.0f};   // #B8322A
const Vec4 kJade{0.243f, 0.490f, 0.420f, 1.0f};       // #3E7D6B
const Vec4 kIndigo{0.184f, 0.290f, 0.478f, 1.0f};     // #2F4A7A
const Vec4 kGold{0.788f, 0.604f, 0.180f, 1.0f};       // #C99A2E
const Vec4 kStone{0.56f, 0.53f, 0.48f, 1.0f};

// Takes the colour by value, so the palette constants passed in stay as they are.
Vec4 WithAlpha(Vec4 c, float a) {
  c.a = a;
  return c;
}

// Drives the demo each frame: copies the animator's pose into the figure (or poses it by a small
// procedural loop when the animator has no pose), strikes the target at the height of each swing,
// turns the camera with the mouse or a finger dragged over the scene, and keeps the gauge filled
// with the swing's progress.
class DemoDirector : public Component {
 public:
  // These references are filled after the component is added, so LateUpdate tests each before use.
  // The gauge stays empty when the scene is built without its panel.
  Ref<BoneFigure> figure;
  Ref<Animator> animator;
  Ref<OrbitCameraRig> rig;
  Ref<ParticleEmitter> blood;
  Ref<qf::Image> gauge;
  // Set at the first frame without a pose, so that the message is logged once and not every frame.
  bool usedProcedural = false;

  void LateUpdate() override {
    const float t = Time::time();
    if (figure) {
      // Without an animator the pose is an empty map, which takes the same fallback as an animator
      // that samples nothing.
      const auto pose = animator ? animator->SampledPose() : std::map<std::string, Quat>{};
      if (!pose.empty()) {
        figure->SetPose(pose);
      } else {
        if (!usedProcedural) log::Info("the demo animator gives no pose: the fighter follows a procedural loop");
        usedProcedural = true;
        ProceduralPose(t);
      }
    }
    // A swing every 2 s, the first a third of a second in; the blade meets the target about 0.6 s
    // after the trigger, in the clip as in the procedural loop.
    const float phase = std::fmod(std::max(0.0f, t - kFirstSwing), kSwingPeriod) / kSwingPeriod;
    // A phase lower than the last one means the period has wrapped, which starts a new swing. The
    // first swing has no wrap before it, so `swung_` lets it through: the triggers come at about
    // 0.35 s, 2.35 s, 4.35 s.
    if (t >= kFirstSwing && (lastPhase_ > phase || !swung_)) {
      if (animator) animator->SetTrigger("Attack");
      swung_ = true;
    }
    // The hit as a share of the period: 0.6 / 2 = 0.3, so the first burst comes at about 0.35 +
    // 0.6 = 0.95 s.
    const float strike = 0.6f / kSwingPeriod;
    // Needs the phase to cross the mark between two frames, which gives one burst per swing
    // whatever the frame rate. A test on `phase` alone would emit in every frame after the hit.
    if (blood && swung_ && lastPhase_ < strike && phase >= strike) blood->Emit(40);
    // Stored only after both comparisons above, which need the previous frame's value.
    lastPhase_ = phase;
    if (gauge) gauge->SetFillAmount(phase);

    if (rig) {
      Input& input = Input::Current();
      const Touch* finger = input.FindTouch(0);
      UiSystem* ui = UiSystem::Find();
      const bool overUi = finger && ui && ui->Raycast(finger->position);
      // Decided once, when the finger lands, and kept until it lifts: a drag begun on the scene
      // goes on turning the camera over the panel, and one begun on the slider does not turn it.
      if (finger && finger->phase == TouchPhase::Began) dragging_ = !overUi;
      if (!finger) dragging_ = false;
      if (dragging_) {
        rig->AddInput(input.GetAxis("Mouse X"), -input.GetAxis("Mouse Y"));
      } else {
        // Dividing by the rig's speed gives a faster rig a smaller input: at speed 4 and a frame
        // of 0.1 s it is 0.1 * 12 / 4 = 0.3. The floor of 1e-3 prevents a division by zero.
        rig->AddInput(Time::deltaTime() * 12.0f / std::max(rig->horizontalSpeed, 1e-3f), 0.0f);  // a slow drift
      }
    }
  }

 private:
  // Poses the bones from one sine wave; the left arm and the legs hold fixed angles. The caller
  // has already checked `figure`.
  void ProceduralPose(float t) {
    // Half a turn per second makes a full wave last 2 s, the same as `kSwingPeriod`, so the two
    // must change together. At t = 0.85 s the sine is 1 and the right arm stands at -150 degrees;
    // at 1.85 s it is -1 and the arm is at -30.
    const float s = std::sin((t - kFirstSwing) * 3.1416f);
    auto euler = [](float x, float y, float z) { return EulerDegrees(x, y, z); };
    figure->SetBoneRotation("Hips", euler(0, 20 * s, 0));
    figure->SetBoneRotation("Spine", euler(6, 15 * s, 0));
    figure->SetBoneRotation("RightArm", euler(-90 - 60 * s, 0, 10));
    figure->SetBoneRotation("RightForearm", euler(-30, 0, 0));
    figure->SetBoneRotation("Sword", euler(-40 + 30 * s, 0, 0));
    figure->SetBoneRotation("LeftArm", euler(-20, 0, -15));
    figure->SetBoneRotation("LeftThigh", euler(-15, 0, -4));
    figure->SetBoneRotation("LeftShin", euler(20, 0, 0));
    figure->SetBoneRotation("RightThigh", euler(12, 0, 4));
    figure->SetBoneRotation("RightShin", euler(10, 0, 0));
  }
  // Until this time the phase is held at 0 and no trigger is set.
  static constexpr float kFirstSwing = 0.35f;
  static constexpr float kSwingPeriod = 2.0f;
  // The phase of the previous frame, from 0 up to but not including 1; wrap and hit are both found
  // by comparing with it.
  float lastPhase_ = 0.0f;
  bool swung_ = false;
  bool dragging_ = false;
};

// Gives every shape a material of its own made from the colour. Callers that stand a shape on the
// floor pass half its height as y: the wall is 1.6 high and sits at 0.8.
GameObject* AddShape(Scene& scene, const std::string& name, MeshPtr mesh, const Vec4& color, const Vec3& position,
                     const Vec3& euler = Vec3(0.0f)) {
  GameObject* g = scene.CreateObject(name);
  g->transform().SetPosition(position);
  g->transform().SetEulerAngles(euler);
  g->AddComponent<MeshRenderer>(std::move(mesh), MakeMaterial(color));
  return g;
}

GameObject* AddLabel(Scene& scene, const std::string& name, const std::string& text, const Vec4& color,
                     const Vec3& position, float size) {
  GameObject* g = scene.CreateObject(name);
  g->transform().SetPosition(position);
  auto* t = g->AddComponent<TextMesh>();
  t->text = text;
  t->color = color;
  t->characterSize = size;
  return g;
}

void BuildWorld(Engine& engine, DemoDirector& director) {
  Scene& scene = engine.scene();
  RenderSettings& settings = engine.Service<Renderer>().settings();
  settings.ambient = Vec3(0.47f, 0.46f, 0.44f);
  // The same paper colour as the camera's background below, so distant shapes fade into the
  // backdrop instead of standing out against it.
  settings.fogColor = Vec3(kPaper);
  settings.fogStart = 14.0f;
  // Equal to the middle entry of the panel's fog choices, which starts selected; change both
  // together.
  settings.fogEnd = 55.0f;

  GameObject* sun = scene.CreateObject("Directional Light");
  sun->transform().SetEulerAngles(Vec3(48.0f, -38.0f, 0.0f));
  auto* light = sun->AddComponent<DirectionalLight>();
  light->color = Vec3(1.0f, 0.97f, 0.92f);
  light->intensity = 0.7f;
  light->shadowDistance = 14.0f;
  light->shadowStrength = 0.55f;

  AddShape(scene, "Floor", meshes::Plane(Vec2(120.0f), 24), Vec4(0.86f, 0.83f, 0.76f, 1.0f), Vec3(0.0f));
  // Stones and a wall of ink-grey boxes; pillars in jade and indigo.
  AddShape(scene, "Wall", meshes::Box(Vec3(7.0f, 1.6f, 0.8f)), kStone, Vec3(-1.5f, 0.8f, -5.5f));
  AddShape(scene, "Crate", meshes::Box(Vec3(1.2f)), Vec4(0.42f, 0.38f, 0.33f, 1), Vec3(-3.4f, 0.6f, -2.2f),
           Vec3(0, 25, 0));
  // Rests on the larger crate: its 1.2 of height plus half of 0.7 gives 1.55.
  AddShape(scene, "Crate Small", meshes::Box(Vec3(0.7f)), Vec4(0.30f, 0.28f, 0.25f, 1), Vec3(-3.5f, 1.55f, -2.1f),
           Vec3(0, 50, 0));
  AddShape(scene, "Stone", meshes::Box(Vec3(1.6f, 0.5f, 1.0f)), kStone, Vec3(-3.8f, 0.25f, 0.2f), Vec3(0, -15, 0));
  AddShape(scene, "Pillar Jade", meshes::Capsule(0.35f, 2.6f), kJade, Vec3(-5.0f, 1.3f, -4.0f));
  AddShape(scene, "Pillar Indigo", meshes::Capsule(0.35f, 2.2f), kIndigo, Vec3(4.6f, 1.1f, -4.2f));
  AddShape(scene, "Ball", meshes::Sphere(0.4f), kGold, Vec3(2.6f, 0.4f, -0.8f));
  // A small map plate: a cube whose top shows a grid of land colours.
  std::vector<Vec4> cells;
  // Fills 36 cells row by row, and the jade test wins over the cinnabar one. Row 1, column 1 has
  // sum 2 and product 1, so it is cinnabar; row 1, column 5 also has a product that leaves 1, but
  // its sum 6 makes it jade.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) cells.push_back((r + c) % 3 == 0 ? kJade : ((r * c) % 4 == 1 ? kCinnabar : kPaper));
  // Lies on the stone, with the same turn of -15 degrees: the stone's top is at 0.5, and half the
  // plate's 0.2 brings the centre to 0.6.
  AddShape(scene, "Map Plate", meshes::CellCube(6, 6, cells, Vec3(1.4f, 0.2f, 1.4f), kInk), Vec4(1.0f),
           Vec3(-3.8f, 0.6f, 0.2f), Vec3(0, -15, 0));

  // The straw target the fighter strikes, with the burst it gives.
  GameObject* target =
      AddShape(scene, "Target", meshes::Cylinder(0.22f, 1.7f), Vec4(0.70f, 0.58f, 0.36f, 1), Vec3(0.0f, 0.85f, 1.35f));
  // A child of the target, so its position is relative: 0.85 + 0.45 puts it at height 1.3, and
  // -0.2 moves it toward the fighter, who stands at the origin. The direction's negative z sends
  // the burst the same way.
  GameObject* burst = scene.CreateObject("Blood", &target->transform());
  burst->transform().SetLocalPosition(Vec3(0.0f, 0.45f, -0.2f));
  auto* blood = burst->AddComponent<ParticleEmitter>();
  blood->direction = Vec3(0.0f, 0.6f, -1.0f);
  blood->spreadDegrees = 45.0f;
  blood->minSpeed = 1.5f;
  blood->maxSpeed = 3.5f;
  blood->minLifetime = 0.4f;
  blood->maxLifetime = 0.8f;
  blood->startColor = kCinnabar;
  blood->endColor = WithAlpha(Vec4(0.45f, 0.08f, 0.06f, 1.0f), 0.0f);
  blood->startSize = 0.09f;
  blood->endSize = 0.04f;
  // The director decides when this emitter bursts.
  director.blood = blood;

  // A brazier with fire: additive, rising, from cinnabar to gold.
  AddShape(scene, "Brazier", meshes::Cylinder(0.35f, 0.6f), kInk, Vec3(1.1f, 0.3f, -3.0f));
  GameObject* fireObject = scene.CreateObject("Fire");
  fireObject->transform().SetPosition(Vec3(1.1f, 0.65f, -3.0f));
  auto* fire = fireObject->AddComponent<ParticleEmitter>();
  fire->rate = 90.0f;
  fire->shapeRadius = 0.12f;
  fire->spreadDegrees = 12.0f;
  fire->minSpeed = 0.6f;
  fire->maxSpeed = 1.4f;
  // Points upward, so the flames speed up as they rise.
  fire->gravity = Vec3(0.0f, 0.8f, 0.0f);
  fire->minLifetime = 0.35f;
  fire->maxLifetime = 0.7f;
  fire->startColor = Vec4(0.95f, 0.45f, 0.15f, 0.9f);
  fire->endColor = WithAlpha(kGold, 0.0f);
  fire->startSize = 0.28f;
  fire->endSize = 0.06f;
  fire->material->SetAdditive();
  // Gives the fire a body at once, before the rate of 90 per second has built one up.
  fire->Emit(30);

  // The fighter: white and cinnabar, sword in hand, posed by the demo clip.
  GameObject* fighter = scene.CreateObject("Fighter");
  fighter->transform().SetEulerAngles(Vec3(0.0f, 0.0f, 0.0f));
  auto* figure = fighter->AddComponent<BoneFigure>();
  figure->Build(FigureStyle{});
  auto* animator = fighter->AddComponent<Animator>();
  // Awake has run already (the object is active): hand the controller over directly.
  animator->controllerPath = "Animation/Demo/DemoFigure";
  animator->SetController(AnimatorController::Load(animator->controllerPath));
  // The panel takes its animator from the director too, so this must be set before the panel is
  // built.
  director.figure = figure;
  director.animator = animator;
  // Looked up after `Build`, which sets the figure up. A figure without this bone simply gets no
  // trail.
  if (Transform* sword = figure->Bone("Sword")) {
    auto* trail = sword->gameObject()->AddComponent<SwordTrail>();
    // The two offsets lie along the bone's z axis, so the trail is a strip 0.7 wide, from 0.25 to
    // 0.95, that moves with the sword.
    trail->baseOffset = Vec3(0.0f, 0.0f, 0.25f);
    trail->tipOffset = Vec3(0.0f, 0.0f, 0.95f);
    trail->lifetime = 0.22f;
    trail->headColor = WithAlpha(kInk, 0.55f);
    trail->tailColor = WithAlpha(kInk, 0.0f);
  }

  AddLabel(scene, "Name", "青锋", kInk, Vec3(0.0f, 2.25f, 0.0f), 0.45f);
  AddLabel(scene, "Tell", "刺", kCinnabar, Vec3(0.0f, 2.0f, 1.35f), 0.5f);
  AddLabel(scene, "Sign", "剑气如霜", kIndigo, Vec3(-1.5f, 2.3f, -5.5f), 0.7f);

  GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = kPaper;
  camera->fieldOfView = 50.0f;
  auto* rig = cameraObject->AddComponent<OrbitCameraRig>();
  rig->followTarget = fighter;
  rig->targetOffset = Vec3(0.0f, 1.1f, 0.0f);
  rig->distance = 6.5f;
  rig->yaw = 205.0f;
  rig->pitch = 16.0f;
  // Comes after the target, offset, distance and angles, so that it works from these values and
  // not from the rig's defaults.
  rig->Snap();
  director.rig = rig;
}

// A node of the UI with its rectangle.
GameObject* UiNode(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                   Vec2 position, Vec2 size) {
  // A null parent puts the node at the root of the scene.
  GameObject* g = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
  RectTransform& r = RectOf(*g);
  r.SetAnchors(anchorMin, anchorMax);
  r.SetAnchoredPosition(position);
  // With both anchors at one point this is the node's own size. With anchors spread from 0 to 1 it
  // is added to the parent's size: zero fills the parent, and -10 leaves a margin of 5 on each
  // side.
  r.SetSizeDelta(size);
  return g;
}

qf::Image* AddImage(GameObject* g, const Vec4& color) {
  auto* image = g->AddComponent<qf::Image>();
  image->color = color;
  return image;
}

qf::Text* AddText(Scene& scene, GameObject* parent, const std::string& text, int size, const Vec4& color,
                  TextAnchor alignment = TextAnchor::MiddleCenter) {
  // The label spans its whole parent, so the alignment places the text within the parent's
  // rectangle.
  GameObject* g = UiNode(scene, "Text", parent, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
  auto* t = g->AddComponent<qf::Text>();
  t->SetText(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  // A press on the label must reach the button or toggle image behind it.
  t->raycastTarget = false;
  return t;
}

// Reads the animator and the rig from the director, and gives it the gauge in return.
void BuildPanel(Engine& engine, DemoDirector& director) {
  Scene& scene = engine.scene();
  GameObject* canvasObject = scene.CreateObject("Canvas");
  RectOf(*canvasObject);
  canvasObject->AddComponent<Canvas>();

  // Paper panel at the top left, with an ink border and a red seal in its corner.
  const Vec2 topLeft(0.0f, 1.0f);
  GameObject* border = UiNode(scene, "Panel Border", canvasObject, topLeft, topLeft, Vec2(290, -330), Vec2(508, 588));
  AddImage(border, kInk);
  // Centred in the border and 12 smaller each way, which leaves 6 of ink showing on every side.
  GameObject* panel = UiNode(scene, "Panel", border, Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(496, 576));
  AddImage(panel, kPaper);
  GameObject* seal = UiNode(scene, "Seal", panel, Vec2(1.0f), Vec2(1.0f), Vec2(-46, -46), Vec2(64, 64));
  AddImage(seal, kCinnabar);
  AddText(scene, seal, "印", 40, kPaper);
  GameObject* title = UiNode(scene, "Title", panel, topLeft, topLeft, Vec2(190, -50), Vec2(340, 70));
  AddText(scene, title, "青锋 · 引擎演示", 40, kInk, TextAnchor::MiddleLeft);

  // A button that makes the fighter swing at once.
  GameObject* buttonObject = UiNode(scene, "Swing Button", panel, topLeft, topLeft, Vec2(130, -140), Vec2(200, 76));
  AddImage(buttonObject, kInk);
  auto* button = buttonObject->AddComponent<Button>();
  AddText(scene, buttonObject, "出剑", 36, kPaper);
  // The callback keeps its own reference and tests it at each click, so it does nothing once the
  // animator is gone. It sets the trigger only: burst and gauge stay on the director's clock.
  Ref<Animator> animator = director.animator;
  button->onClick.AddListener([animator] {
    if (animator) animator->SetTrigger("Attack");
  });

  // A toggle group choosing the fog.
  GameObject* fogLabel = UiNode(scene, "Fog Label", panel, topLeft, topLeft, Vec2(70, -230), Vec2(100, 50));
  AddText(scene, fogLabel, "雾", 32, kInk);
  // One group shared by the three toggles, so that they act as a single choice.
  auto* group = panel->AddComponent<ToggleGroup>();
  Renderer* renderer = &engine.Service<Renderer>();
  const char* names[] = {"无", "薄", "浓"};
  const float fogEnds[] = {400.0f, 55.0f, 22.0f};
  for (int i = 0; i < 3; ++i) {
    GameObject* t = UiNode(scene, std::string("Fog ") + names[i], panel, topLeft, topLeft,
                           Vec2(170.0f + 110.0f * static_cast<float>(i), -230), Vec2(90, 56));
    AddImage(t, kPaperDark);
    GameObject* check = UiNode(scene, "Checkmark", t, Vec2(0.0f), Vec2(1.0f), Vec2(0), Vec2(-10, -10));
    auto* mark = AddImage(check, kJade);
    // The toggle's own image takes the press, not the mark lying over it.
    mark->raycastTarget = false;
    AddText(scene, t, names[i], 30, kInk);
    auto* toggle = t->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(mark);
    toggle->SetGroup(group);
    // Selects the middle entry without running the listeners; the world part has already set the
    // matching fog end of 55.
    toggle->SetIsOnWithoutNotify(i == 1);
    // A copy for each pass of the loop, so every callback keeps its own distance.
    const float fogEnd = fogEnds[i];
    toggle->onValueChanged.AddListener([renderer, fogEnd](bool on) {
      // A toggle switching off must not write its distance over the one just chosen.
      if (on) renderer->settings().fogEnd = fogEnd;
    });
  }

  // A slider for the camera distance.
  GameObject* distanceLabel = UiNode(scene, "Distance Label", panel, topLeft, topLeft, Vec2(70, -320), Vec2(100, 50));
  AddText(scene, distanceLabel, "远近", 32, kInk);
  GameObject* sliderObject = UiNode(scene, "Distance", panel, topLeft, topLeft, Vec2(300, -320), Vec2(300, 28));
  AddImage(sliderObject, kPaperDark);
  // The anchors here are only a starting layout; the slider receives this rectangle as its fill.
  GameObject* fillArea = UiNode(scene, "Fill", sliderObject, Vec2(0.0f), Vec2(0.5f, 1.0f), Vec2(0), Vec2(0));
  AddImage(fillArea, kIndigo)->raycastTarget = false;
  GameObject* handle = UiNode(scene, "Handle", sliderObject, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0), Vec2(26, 48));
  AddImage(handle, kInk)->raycastTarget = false;
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->fillRect = &RectOf(*fillArea);
  slider->handleRect = &RectOf(*handle);
  slider->minValue = 3.0f;
  slider->maxValue = 12.0f;
  Ref<OrbitCameraRig> rig = director.rig;
  // Set after the limits, so that the value is placed in the range 3 to 12: 6.5 lies (6.5 - 3) /
  // 9, about 0.39 of the way along. Without notifying, because the rig already has this distance.
  slider->SetValueWithoutNotify(rig ? rig->distance : 6.5f);
  slider->onValueChanged.AddListener([rig](float v) {
    if (rig) rig->distance = v;
  });

  // A filled gauge following the swing, horizontal, and a radial one beside it.
  GameObject* gaugeLabel = UiNode(scene, "Gauge Label", panel, topLeft, topLeft, Vec2(70, -410), Vec2(100, 50));
  AddText(scene, gaugeLabel, "真气", 32, kInk);
  GameObject* gaugeBack = UiNode(scene, "Gauge", panel, topLeft, topLeft, Vec2(300, -410), Vec2(300, 30));
  AddImage(gaugeBack, kPaperDark);
  GameObject* gaugeFill = UiNode(scene, "Gauge Fill", gaugeBack, Vec2(0.0f), Vec2(1.0f), Vec2(0), Vec2(0));
  auto* fill = AddImage(gaugeFill, kIndigo);
  // The image must be of the filled kind for the amount the director sets each frame to show.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->raycastTarget = false;
  director.gauge = fill;
  GameObject* disc = UiNode(scene, "Cooldown", panel, topLeft, topLeft, Vec2(120, -510), Vec2(90, 90));
  auto* radial = AddImage(disc, kCinnabar);
  radial->type = ImageType::Filled;
  radial->fillMethod = FillMethod::Radial360;
  // Set once: the director receives only the horizontal gauge.
  radial->SetFillAmount(0.7f);
  GameObject* hint = UiNode(scene, "Hint", panel, topLeft, topLeft, Vec2(330, -510), Vec2(300, 60));
  AddText(scene, hint, "拖动画面转动镜头", 26, kInk, TextAnchor::MiddleLeft);

  // Hands over a pointer to the UI system's own list, so that system must live as long as the
  // renderer uses it.
  engine.Service<Renderer>().SetUiDrawList(&engine.Service<UiSystem>().drawList());
}

}  // namespace

void BuildDemoScene(Engine& engine, const DemoOptions& options) {
  Scene& scene = engine.scene();
  GameObject* directorObject = scene.CreateObject("Demo");
  auto* director = directorObject->AddComponent<DemoDirector>();
  // Must come before the panel. In the other order the panel would copy empty references: the
  // button and the slider would do nothing, and the slider would start from its fallback of 6.5.
  BuildWorld(engine, *director);
  if (options.ui) BuildPanel(engine, *director);
}

}  // namespace app
