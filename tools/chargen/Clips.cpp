/*
 * Describes the animation clips of the fighters, the bystanders and the dog, and turns them into
 * JSON. Constant poses give a rotation per bone; each clip function places them at times in
 * seconds, some add timed events, and AllClips passes the results through ClipJson. A pose may
 * name only some bones, so what a key means depends on the keys before it, unless With has laid it
 * over a full pose. The clips here all start from a pose that names every bone, which gives each
 * bone a value at each key.
 */
#include "tools/chargen/Clips.h"

namespace qf::chargen {

// Lays changes over a copy of pose. A named bone gets all three angles replaced, not added to:
// over kGuard, a Spine of {16, 0, 0} gives 16, not 26. Bones not named keep their angles, and a
// bone that pose lacks is added.
Pose With(const Pose& pose, const Pose& changes) {
  Pose out = pose;
  for (const auto& [bone, euler] : changes) out[bone] = euler;
  return out;
}

// The names must match those in the poses exactly: ClipJson looks bones up by this list, so a bone
// missing from it drops out of the JSON without an error. The static vector lives on, so callers
// may keep the reference.
const std::vector<std::string>& FighterBones() {
  static const std::vector<std::string> bones = {"Hips",        "Spine",    "Head",         "LeftArm",
                                                 "LeftForearm", "RightArm", "RightForearm", "Sword",
                                                 "LeftThigh",   "LeftShin", "RightThigh",   "RightShin"};
  return bones;
}

const std::vector<std::string>& DogBones() {
  static const std::vector<std::string> bones = {"Body",          "Head",        "Tail",        "FrontLeftLeg",
                                                 "FrontRightLeg", "HindLeftLeg", "HindRightLeg"};
  return bones;
}

// Turns the clip's pose per key into one track per bone. Nothing is sorted here: keys must already
// be in rising time, and events go out in the order they stand.
Json ClipJson(const Clip& clip, const std::vector<std::string>& boneOrder) {
  Json j;
  j["name"] = clip.name;
  j["length"] = clip.length;
  j["loop"] = clip.loop;
  Json events = Json::array();
  for (const ClipEvent& e : clip.events) {
    events.push_back(Json{{"time", e.time},
                          {"function", e.function},
                          {"int", e.intParameter},
                          {"float", e.floatParameter},
                          {"string", e.stringParameter}});
  }
  j["events"] = events;
  // Every key is a whole pose: a bone a key leaves out keeps the rotation of the key before.
  std::vector<Pose> filled;
  // With reads the last filled pose, so gaps carry through several keys. In ComboAttack kRaised
  // sets LeftThigh to -25, kMidCut doesn't name it and keeps -25, and kCutDown then makes it -40.
  for (const auto& [time, pose] : clip.keys) filled.push_back(filled.empty() ? pose : With(filled.back(), pose));
  Json bones = Json::object();
  for (const std::string& bone : boneOrder) {
    Json keys = Json::array();
    for (std::size_t i = 0; i < clip.keys.size(); ++i) {
      const auto it = filled[i].find(bone);
      // Happens only before the first key that names the bone; its track then starts at that key,
      // and a bone no key names gets no track.
      if (it == filled[i].end()) continue;
      keys.push_back(Json{{"time", clip.keys[i].first}, {"euler", Vec(it->second.x, it->second.y, it->second.z)}});
    }
    if (!keys.empty()) bones[bone] = keys;
  }
  j["bones"] = bones;
  return j;
}

namespace {

// ---- Fighters ----

// The bandits' guard: sword forward in the right hand, weight on the back foot.
const Pose kGuard = {
    {"Hips", {0, 0, 0}},          {"Spine", {10, 0, 0}},      {"Head", {-10, 0, 0}},         {"LeftArm", {-10, 0, -15}},
    {"LeftForearm", {-30, 0, 0}}, {"RightArm", {-25, 0, 15}}, {"RightForearm", {-50, 0, 0}}, {"Sword", {50, 0, 0}},
    {"LeftThigh", {-15, 0, -6}},  {"LeftShin", {20, 0, 0}},   {"RightThigh", {12, 0, 6}},    {"RightShin", {14, 0, 0}},
};

// The blade overhead, about to come down.
const Pose kRaised = {{"Spine", {-10, 15, 0}},      {"Head", {-8, -10, 0}},        {"LeftArm", {-40, 0, -30}},
                      {"RightArm", {-170, 10, 10}}, {"RightForearm", {-15, 0, 0}}, {"Sword", {75, 0, 0}},
                      {"LeftThigh", {-25, 0, -6}},  {"LeftShin", {25, 0, 0}}};
// Names the spine and the sword arm only; legs, head and left arm stay as kRaised left them. It
// takes RightArm through -95 on the way from -170 to -40.
const Pose kMidCut = {
    {"Spine", {12, 0, 0}}, {"RightArm", {-95, 0, 5}}, {"RightForearm", {-5, 0, 0}}, {"Sword", {90, 0, 0}}};
// Leaves out Sword and RightForearm, so it belongs after kMidCut, which has set them to 90 and -5.
// Straight after kRaised they would stay at 75 and -15.
const Pose kCutDown = {{"Spine", {28, -8, 0}},      {"LeftArm", {-20, 0, -40}}, {"RightArm", {-40, 0, 0}},
                       {"LeftThigh", {-40, 0, -6}}, {"LeftShin", {50, 0, 0}},   {"RightThigh", {22, 0, 6}}};
// A horizontal cut, wound out to the right, then across.
const Pose kWoundRight = {{"Spine", {0, 40, 0}},
                          {"RightArm", {-90, 60, 40}},
                          {"RightForearm", {-20, 0, 0}},
                          {"Sword", {80, 0, 0}},
                          {"LeftArm", {-50, 0, -40}}};
// Spine turns from kWoundRight's 40 to -40, which carries the cut. LeftArm isn't named and stays
// out at {-50, 0, -40}.
const Pose kAcross = {
    {"Spine", {12, -40, 0}}, {"RightArm", {-90, -40, 0}}, {"RightForearm", {-5, 0, 0}}, {"Sword", {90, 0, 0}}};
// Drawn back for a thrust, and the thrust.
const Pose kThrustDrawn = {{"Spine", {-8, 34, 0}},        {"LeftArm", {-70, -30, -20}}, {"RightArm", {-60, 50, 15}},
                           {"RightForearm", {-85, 0, 0}}, {"Sword", {0, 0, 0}},         {"LeftThigh", {-10, 0, -6}},
                           {"RightThigh", {25, 0, 6}},    {"RightShin", {30, 0, 0}}};
const Pose kThrust = {{"Spine", {22, -10, 0}},     {"Head", {-15, 0, 0}},        {"LeftArm", {-5, 0, -60}},
                      {"RightArm", {-92, -5, 0}},  {"RightForearm", {-2, 0, 0}}, {"Sword", {90, 0, 0}},
                      {"LeftThigh", {-60, 0, -6}}, {"LeftShin", {60, 0, 0}},     {"RightThigh", {32, 0, 6}},
                      {"RightShin", {5, 0, 0}}};
// Both hands over the head for a heavy blow, and the blow.
const Pose kHeavyRaised = {{"Spine", {-20, 0, 0}},       {"Head", {-15, 0, 0}},       {"LeftArm", {-170, -15, -5}},
                           {"LeftForearm", {-20, 0, 0}}, {"RightArm", {-175, 15, 5}}, {"RightForearm", {-20, 0, 0}},
                           {"Sword", {60, 0, 0}},        {"LeftThigh", {-25, 0, -8}}, {"RightThigh", {20, 0, 8}}};
// Names every bone but Hips. kHeavyRaised leaves the shins at the guard's 20 and 14; here they
// bend to 55 and 20 to go with the lunge.
const Pose kHeavyDown = {{"Spine", {40, 0, 0}},        {"Head", {-20, 0, 0}},       {"LeftArm", {-60, -15, -10}},
                         {"LeftForearm", {-10, 0, 0}}, {"RightArm", {-60, 15, 10}}, {"RightForearm", {-10, 0, 0}},
                         {"Sword", {100, 0, 0}},       {"LeftThigh", {-55, 0, -8}}, {"LeftShin", {55, 0, 0}},
                         {"RightThigh", {25, 0, 8}},   {"RightShin", {20, 0, 0}}};
// Crouched, gathering strength, the blade low behind.
const Pose kGathered = {{"Spine", {30, 25, 0}},        {"Head", {-25, -20, 0}},  {"RightArm", {-30, 70, 50}},
                        {"RightForearm", {-20, 0, 0}}, {"Sword", {40, 0, 0}},    {"LeftArm", {-60, 0, -40}},
                        {"LeftThigh", {-55, 0, -10}},  {"LeftShin", {75, 0, 0}}, {"RightThigh", {-10, 0, 10}},
                        {"RightShin", {70, 0, 0}}};
const Pose kSpinCut = {{"Spine", {5, -70, 0}},   {"RightArm", {-90, -60, 0}}, {"RightForearm", {-5, 0, 0}},
                       {"Sword", {90, 0, 0}},    {"LeftArm", {-40, 0, -70}},  {"LeftThigh", {-35, 0, -10}},
                       {"LeftShin", {40, 0, 0}}, {"RightThigh", {20, 0, 10}}, {"RightShin", {30, 0, 0}}};
// A low sweep of the right leg.
const Pose kCrouch = {{"Spine", {35, 0, 0}},        {"LeftThigh", {-60, 0, -10}}, {"LeftShin", {90, 0, 0}},
                      {"RightThigh", {-40, 0, 10}}, {"RightShin", {90, 0, 0}},    {"LeftArm", {-40, 0, -50}}};
const Pose kSweep = {{"Spine", {45, 20, 0}},       {"RightThigh", {-85, 0, 35}}, {"RightShin", {10, 0, 0}},
                     {"LeftThigh", {-60, 0, -10}}, {"LeftShin", {95, 0, 0}},     {"LeftArm", {-20, 0, -80}},
                     {"RightArm", {-30, 0, 60}}};
// Side steps while circling.
const Pose kStepLeft = {
    {"Spine", {16, 0, 0}}, {"LeftThigh", {-15, 0, -20}}, {"LeftShin", {25, 0, 0}}, {"RightThigh", {12, 0, 4}}};
const Pose kStepRight = {
    {"Spine", {16, 0, 0}}, {"LeftThigh", {-15, 0, -4}}, {"RightThigh", {12, 0, 20}}, {"RightShin", {25, 0, 0}}};
// The jump back: crouched, then in the air, arms back.
const Pose kAirborne = {{"Spine", {-10, 0, 0}},      {"LeftArm", {20, 0, -40}}, {"RightArm", {10, 0, 40}},
                        {"LeftThigh", {-30, 0, -8}}, {"LeftShin", {50, 0, 0}},  {"RightThigh", {-10, 0, 8}},
                        {"RightShin", {60, 0, 0}}};
// Down on one knee, catching breath.
const Pose kKneel = {{"Spine", {30, 0, 0}},        {"Head", {10, 0, 0}},       {"LeftArm", {-40, 0, -20}},
                     {"LeftForearm", {-60, 0, 0}}, {"RightArm", {-10, 0, 25}}, {"Sword", {90, 0, 0}},
                     {"LeftThigh", {-85, 0, -6}},  {"LeftShin", {85, 0, 0}},   {"RightThigh", {10, 0, 6}},
                     {"RightShin", {100, 0, 0}}};
// The sword raised at the player with a shout.
const Pose kMenace = {{"Spine", {-5, 0, 0}},         {"Head", {-25, 0, 0}}, {"RightArm", {-150, 0, 20}},
                      {"RightForearm", {-10, 0, 0}}, {"Sword", {30, 0, 0}}, {"LeftArm", {-20, 0, -50}}};
// A bow held out in the left hand, the right hand at the string.
const Pose kBowReady = {{"LeftArm", {-88, 0, -8}},      {"LeftForearm", {-5, 0, 0}}, {"RightArm", {-85, 25, 12}},
                        {"RightForearm", {-110, 0, 0}}, {"Spine", {8, 30, 0}},       {"Head", {-10, -30, 0}}};
// Laid over the ready pose: LeftArm isn't named, so the bow arm keeps its -88 while the right hand
// draws back.
const Pose kBowDrawn = {
    {"RightArm", {-92, -15, 45}}, {"RightForearm", {-135, 0, 0}}, {"Spine", {5, 40, 0}}, {"Head", {-8, -40, 0}}};
// Moves the right arm only. Laid over the ready pose it also brings Spine back from the draw's 40
// to 30.
const Pose kBowLoosed = {{"RightArm", {-80, -25, 60}}, {"RightForearm", {-70, 0, 0}}};
const Pose kBowBashDrawn = {{"Spine", {0, -35, 0}}, {"LeftArm", {-70, 60, -60}}, {"LeftForearm", {-30, 0, 0}}};
const Pose kBowBash = {{"Spine", {20, 25, 0}},
                       {"LeftArm", {-95, -30, -10}},
                       {"LeftForearm", {-5, 0, 0}},
                       {"LeftThigh", {-45, 0, -6}},
                       {"LeftShin", {45, 0, 0}}};
// A throw over the shoulder with the right hand (torch) or the left (pot).
const Pose kRightThrowBack = {{"Spine", {-15, 30, 0}},    {"RightArm", {-160, 0, 40}}, {"RightForearm", {-60, 0, 0}},
                              {"LeftArm", {-70, 0, -30}}, {"LeftThigh", {-30, 0, -8}}, {"RightThigh", {25, 0, 8}}};
// RightThigh isn't named. Laid over kGuard it goes back from 25 to 12; as a bare key it would keep
// the wind-up's 25.
const Pose kRightThrown = {{"Spine", {25, -20, 0}},    {"RightArm", {-70, 0, 10}},  {"RightForearm", {-5, 0, 0}},
                           {"LeftArm", {-20, 0, -40}}, {"LeftThigh", {-50, 0, -8}}, {"LeftShin", {50, 0, 0}}};
const Pose kLeftHolding = {{"LeftArm", {-60, 0, -20}}, {"LeftForearm", {-70, 0, 0}}};
const Pose kLeftThrowBack = {{"Spine", {-15, -30, 0}},
                             {"LeftArm", {-160, 0, -40}},
                             {"LeftForearm", {-60, 0, 0}},
                             {"RightThigh", {-30, 0, 8}},
                             {"LeftThigh", {25, 0, -8}}};
// Mirrors kRightThrown, with the y and z angles changing sign, except that the free arm isn't
// named and stays in guard.
const Pose kLeftThrown = {{"Spine", {25, 20, 0}},
                          {"LeftArm", {-70, 0, -10}},
                          {"LeftForearm", {-5, 0, 0}},
                          {"RightThigh", {-50, 0, 8}},
                          {"RightShin", {50, 0, 0}}};

// A blow's events: face the opponent, lunge, open the window with its sound, hit-stop, close.
void Blow(Clip& clip, double open, double close, double multiplier, const std::string& sound, double lunge) {
  // For the first cut of ComboAttack, open 0.52 and close 0.7 put StartAttack at 0.47, the
  // hit-stop at 0.6 and the closing at 0.7. close has to lie more than 0.08 after open, or the
  // hit-stop would fall outside the window.
  clip.events.push_back({open - 0.05, "StartAttack", 0, lunge, ""});
  // The int tells the two uses of this event apart: 1 opens, 0 closes. The float carries
  // multiplier here and lunge in StartAttack.
  clip.events.push_back({open, "DamageDetermineSwitch", 1, multiplier, sound});
  clip.events.push_back({open + 0.08, "FreezeAnimation", 0, 0, ""});
  clip.events.push_back({close, "DamageDetermineSwitch", 0, 0, ""});
}
// Appends rather than inserts, so a clip that calls this for late times before adding earlier
// events needs SortEvents afterwards.
void Face(Clip& clip, double time) {
  clip.events.push_back({time, "AnimationMove", 0, 0, "0,0.02,0"});
}
// Stable, so events with equal times keep the order they were added in. Clips that add their
// events in rising time can do without the call.
void SortEvents(Clip& clip) {
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

// Two downward cuts and a horizontal one. The second wind-up at 0.85 lays kRaised over kGuard,
// which takes RightThigh back from kCutDown's 22 to 12. kWoundRight and kAcross name no legs, so
// the lunge of the key at 1.08 holds until the guard returns at 2.4.
Clip ComboAttack() {
  Clip c{"ComboAttack", 2.4, false, {}, {}};
  c.keys = {{0, kGuard},    {0.4, kRaised},   {0.55, kMidCut},     {0.62, kCutDown}, {0.85, With(kGuard, kRaised)},
            {1.0, kMidCut}, {1.08, kCutDown}, {1.35, kWoundRight}, {1.52, kAcross},  {1.85, kAcross},
            {2.4, kGuard}};
  Face(c, 0);
  Face(c, 0.8);
  Face(c, 1.3);
  // Each window opens just ahead of the pose that strikes: 0.52 before kMidCut at 0.55, 0.95
  // before 1.0, and 1.45 before kAcross at 1.52. Moving a key means moving its Blow too.
  Blow(c, 0.52, 0.7, 0.8, "NormalAttack1", 0.2);
  Blow(c, 0.95, 1.14, 0.9, "NormalAttack1", 0.2);
  Blow(c, 1.45, 1.62, 1.2, "NormalAttack1", 0.3);
  SortEvents(c);
  return c;
}

// The thrust of a special attack, with a rush at the opponent: its first 0.83 s are the warning.
Clip SprintThrust() {
  Clip c{"SprintThrust", 1.8, false, {}, {}};
  c.keys = {{0, kGuard}, {0.5, kThrustDrawn}, {0.84, kThrustDrawn}, {0.98, kThrust}, {1.35, kThrust}, {1.8, kGuard}};
  Face(c, 0);
  Face(c, 0.5);
  Face(c, 0.8);
  // SprintAttack takes the place of Blow's StartAttack, so the events are written out. The
  // hit-stop still follows the opening by 0.08. They are added in rising time, so no sort is
  // needed.
  c.events.push_back({0.86, "SprintAttack", 0, 0.2, ""});
  c.events.push_back({0.92, "DamageDetermineSwitch", 1, 1.5, "SpecialAttack1"});
  c.events.push_back({1.0, "FreezeAnimation", 0, 0, ""});
  c.events.push_back({1.16, "DamageDetermineSwitch", 0, 0, ""});
  return c;
}

// A dash and a cut on arrival.
Clip DashCut() {
  Clip c{"DashCut", 1.4, false, {}, {}};
  const Pose leaning = With(kGuard, {{"Spine", {25, 0, 0}}, {"LeftThigh", {-40, 0, -6}}, {"LeftShin", {40, 0, 0}}});
  c.keys = {{0, leaning}, {0.25, kRaised}, {0.36, kMidCut}, {0.44, kCutDown}, {0.9, kCutDown}, {1.4, kGuard}};
  Face(c, 0);
  c.events.push_back({0.02, "SprintAttack", 0, 0.28, ""});
  // Lunge is 0.0 because the SprintAttack at 0.02 already carries the approach. StartAttack still
  // comes, at 0.29.
  Blow(c, 0.34, 0.52, 1.1, "NormalAttack1", 0.0);
  SortEvents(c);
  return c;
}

// The repeated kHeavyRaised holds the blade up from 0.6 to 0.92. The window opens at 1.0, between
// that hold and kHeavyDown at 1.06.
Clip BatiAttack() {
  Clip c{"BatiAttack", 2.0, false, {}, {}};
  c.keys = {{0, kGuard},        {0.6, kHeavyRaised}, {0.92, kHeavyRaised},
            {1.06, kHeavyDown}, {1.5, kHeavyDown},   {2.0, kGuard}};
  Face(c, 0);
  Face(c, 0.6);
  Blow(c, 1.0, 1.22, 1.8, "BatiAttack1", 0.4);
  SortEvents(c);
  return c;
}

Clip AccumulatorAttack() {
  Clip c{"AccumulatorAttack", 2.6, false, {}, {}};
  // Differs from kGathered by 2 and 3 in the spine only, so going there and back between 0.3 and
  // 1.42 gives a slight tremor while the crouch is held.
  const Pose trembling = With(kGathered, {{"Spine", {32, 22, 0}}});
  c.keys = {{0, kGuard},      {0.3, kGathered}, {0.9, trembling}, {1.42, kGathered},
            {1.62, kSpinCut}, {1.9, kSpinCut},  {2.6, kGuard}};
  Face(c, 0);
  Face(c, 1.3);
  Blow(c, 1.55, 1.85, 2.5, "AccumulatorAttack1", 0.6);
  SortEvents(c);
  return c;
}

Clip BelowAttack() {
  Clip c{"BelowAttack", 1.5, false, {}, {}};
  c.keys = {{0, kGuard}, {0.35, kCrouch}, {0.55, kSweep}, {0.9, kSweep}, {1.5, kGuard}};
  Face(c, 0);
  // Uses the AttackSite pair in place of Blow's switch. Both ends carry the same string, so change
  // them together.
  c.events.push_back({0.5, "OpenAttackSite", 1, 1.2, "Boss1BelowAttack1"});
  c.events.push_back({0.6, "FreezeAnimation", 0, 0, ""});
  c.events.push_back({0.75, "CloseAttackSite", 0, 0, "Boss1BelowAttack1"});
  return c;
}

Clip WalkAround() {
  Clip c{"WalkAround", 0.9, true, {}, {}};
  // Both steps are laid over kGuard so that neither leaks into the other. As bare keys,
  // kStepRight's RightShin of 25 would carry into the last key, while a first key in guard has 14,
  // and the loop would jump. The first and last keys match for the same reason.
  c.keys = {{0, With(kGuard, kStepLeft)}, {0.45, With(kGuard, kStepRight)}, {0.9, With(kGuard, kStepLeft)}};
  return c;
}

Clip BackJump() {
  Clip c{"BackJump", 0.6, false, {}, {}};
  c.keys = {{0, kGuard}, {0.1, With(kGuard, kCrouch)}, {0.3, With(kGuard, kAirborne)}, {0.6, kGuard}};
  return c;
}

Clip RecoverBalance() {
  Clip c{"RecoverBalance", 1.4, false, {}, {}};
  c.keys = {{0, kGuard}, {0.3, kKneel}, {1.0, With(kKneel, {{"Head", {0, 0, 0}}})}, {1.4, kGuard}};
  // Falls within the kneel, which lasts from 0.3 to 1.0 with only Head moving, from 10 to 0.
  c.events.push_back({0.6, "RecoverBalance", 0, 0, ""});
  return c;
}

Clip Menace() {
  Clip c{"Menace", 1.2, false, {}, {}};
  c.keys = {{0, kGuard}, {0.3, kMenace}, {0.8, With(kMenace, {{"Head", {-30, 0, 0}}})}, {1.2, kGuard}};
  return c;
}

// The archer.
Clip Shoot() {
  const Pose ready = With(kGuard, kBowReady);
  Clip c{"Shoot", 1.7, false, {}, {}};
  c.keys = {{0, ready},
            {0.3, With(ready, kBowDrawn)},
            {0.95, With(ready, kBowDrawn)},
            {1.05, With(ready, kBowLoosed)},
            {1.4, With(ready, kBowLoosed)},
            {1.7, ready}};
  Face(c, 0);
  c.events.push_back({0.3, "OnPrePareShoot", 0, 0, ""});
  Face(c, 0.7);
  Face(c, 0.95);
  // Lies between the end of the draw at 0.95 and kBowLoosed at 1.05, so the shot goes with the
  // release. OnPrePareShoot at 0.3 falls on the key where the full draw is reached.
  c.events.push_back({1.0, "OnShoot", 0, 0, ""});
  SortEvents(c);
  return c;
}

Clip BowBash() {
  const Pose ready = With(kGuard, kBowReady);
  Clip c{"BowBash", 1.3, false, {}, {}};
  c.keys = {{0, ready},
            {0.35, With(ready, kBowBashDrawn)},
            {0.5, With(ready, kBowBash)},
            {0.8, With(ready, kBowBash)},
            {1.3, ready}};
  Face(c, 0);
  Blow(c, 0.45, 0.62, 0.8, "", 0.25);
  SortEvents(c);
  return c;
}

// The torch man.
Clip ThrowTorch() {
  Clip c{"ThrowTorch", 1.5, false, {}, {}};
  c.keys = {{0, kGuard},
            {0.45, With(kGuard, kRightThrowBack)},
            {0.62, With(kGuard, kRightThrown)},
            {1.0, With(kGuard, kRightThrown)},
            {1.5, kGuard}};
  Face(c, 0);
  Face(c, 0.5);
  // Comes just ahead of the thrown pose at 0.62. The int is 0 here and 1 in ThrowPot's OnThrow.
  c.events.push_back({0.6, "OnThrow", 0, 0, ""});
  SortEvents(c);
  return c;
}

Clip ThrowPot() {
  const Pose holding = With(kGuard, kLeftHolding);
  Clip c{"ThrowPot", 2.0, false, {}, {}};
  c.keys = {{0, kGuard},
            {0.25, holding},
            {0.7, holding},
            {0.95, With(holding, kLeftThrowBack)},
            {1.12, With(holding, kLeftThrown)},
            {1.5, With(holding, kLeftThrown)},
            {2.0, kGuard}};
  Face(c, 0);
  // The events follow the arm: the pot is created at 0.2, just before the holding pose at 0.25,
  // and thrown at 1.1, just before kLeftThrown at 1.12. Shifting the keys means shifting these as
  // well.
  c.events.push_back({0.2, "CreateKerosenePot", 0, 0, ""});
  c.events.push_back({0.6, "OpeneKerosenePotFlame", 0, 0, ""});
  Face(c, 0.9);
  c.events.push_back({1.1, "OnThrow", 1, 0, ""});
  SortEvents(c);
  return c;
}

Clip TorchSwing() {
  Clip c{"TorchSwing", 1.2, false, {}, {}};
  // The same two poses as ComboAttack's last cut, but here they follow kGuard, so the legs stay in
  // guard instead of a lunge.
  c.keys = {{0, kGuard}, {0.32, kWoundRight}, {0.46, kAcross}, {0.75, kAcross}, {1.2, kGuard}};
  Face(c, 0);
  Blow(c, 0.42, 0.58, 0.9, "NormalAttack1", 0.2);
  SortEvents(c);
  return c;
}

// ---- Bystanders ----

// Standing at ease, arms at the sides.
const Pose kAtEase = {
    {"Hips", {0, 0, 0}},          {"Spine", {4, 0, 0}},     {"Head", {-4, 0, 0}},          {"LeftArm", {-4, 0, -8}},
    {"LeftForearm", {-12, 0, 0}}, {"RightArm", {-4, 0, 8}}, {"RightForearm", {-12, 0, 0}}, {"Sword", {60, 0, 0}},
    {"LeftThigh", {-4, 0, -3}},   {"LeftShin", {6, 0, 0}},  {"RightThigh", {2, 0, 3}},     {"RightShin", {5, 0, 0}},
};

Clip BystanderIdle() {
  Clip c{"Idle", 3.0, true, {}, {}};
  c.keys = {{0, kAtEase}, {1.5, With(kAtEase, {{"Spine", {6, 0, 0}}, {"Head", {-2, 8, 0}}})}, {3.0, kAtEase}};
  return c;
}

Clip BystanderWalk() {
  const Pose a = With(kAtEase, {{"LeftThigh", {-25, 0, -3}},
                                {"LeftShin", {10, 0, 0}},
                                {"RightThigh", {20, 0, 3}},
                                {"RightShin", {35, 0, 0}},
                                {"LeftArm", {15, 0, -8}},
                                {"RightArm", {-20, 0, 8}}});
  // Mirror of a: left and right swap their angles, with the sign of z turned. In both, the arm and
  // leg of one side swing opposite ways, such as LeftThigh -25 with LeftArm 15.
  const Pose b = With(kAtEase, {{"LeftThigh", {20, 0, -3}},
                                {"LeftShin", {35, 0, 0}},
                                {"RightThigh", {-25, 0, 3}},
                                {"RightShin", {10, 0, 0}},
                                {"LeftArm", {-20, 0, -8}},
                                {"RightArm", {15, 0, 8}}});
  Clip c{"Walk", 0.9, true, {}, {}};
  c.keys = {{0, a}, {0.45, b}, {0.9, a}};
  return c;
}

// Cowering: crouched, arms over the head.
Clip BystanderFear() {
  const Pose cower = With(kAtEase, {{"Spine", {40, 0, 0}},
                                    {"Head", {20, 0, 0}},
                                    {"LeftArm", {-150, 0, -20}},
                                    {"LeftForearm", {-100, 0, 0}},
                                    {"RightArm", {-150, 0, 20}},
                                    {"RightForearm", {-100, 0, 0}},
                                    {"LeftThigh", {-50, 0, -8}},
                                    {"LeftShin", {80, 0, 0}},
                                    {"RightThigh", {-45, 0, 8}},
                                    {"RightShin", {80, 0, 0}}});
  Clip c{"Fear", 1.2, true, {}, {}};
  c.keys = {{0, cower}, {0.6, With(cower, {{"Spine", {44, 4, 0}}})}, {1.2, cower}};
  return c;
}

// A bow of thanks, hands together.
Clip BystanderThank() {
  const Pose hands = With(kAtEase, {{"LeftArm", {-60, -30, -10}},
                                    {"LeftForearm", {-70, 0, 0}},
                                    {"RightArm", {-60, 30, 10}},
                                    {"RightForearm", {-70, 0, 0}}});
  Clip c{"Thank", 1.6, false, {}, {}};
  // Every key is a full pose, so the second hands brings Spine back from 45 to 4 before the arms
  // come down.
  c.keys = {{0, kAtEase},
            {0.3, hands},
            {0.7, With(hands, {{"Spine", {45, 0, 0}}, {"Head", {10, 0, 0}}})},
            {1.2, hands},
            {1.6, kAtEase}};
  return c;
}

Clip BystanderMenace() {
  const Pose fist = With(kAtEase, {{"RightArm", {-150, 0, 25}}, {"RightForearm", {-40, 0, 0}}, {"Head", {-20, 0, 0}}});
  Clip c{"Menace", 1.0, false, {}, {}};
  c.keys = {{0, kAtEase}, {0.25, fist}, {0.7, fist}, {1.0, kAtEase}};
  return c;
}

Clip BystanderEat() {
  const Pose mouth = With(kAtEase, {{"RightArm", {-70, 20, 10}}, {"RightForearm", {-120, 0, 0}}, {"Head", {6, 0, 0}}});
  Clip c{"Eat", 1.5, false, {}, {}};
  // Only RightForearm moves between 0.3 and 0.8, from -120 to -100 and back, which gives one dip
  // of the hand.
  c.keys = {{0, kAtEase}, {0.3, mouth}, {0.55, With(mouth, {{"RightForearm", {-100, 0, 0}}})},
            {0.8, mouth}, {1.2, mouth}, {1.5, kAtEase}};
  return c;
}

Clip BystanderSleep() {
  const Pose dozing = With(kAtEase, {{"Spine", {18, 0, 0}},
                                     {"Head", {35, 0, 10}},
                                     {"LeftArm", {-30, 0, -15}},
                                     {"RightArm", {-30, 0, 15}},
                                     {"LeftForearm", {-60, 0, 0}},
                                     {"RightForearm", {-60, 0, 0}}});
  Clip c{"Sleep", 1.5, false, {}, {}};
  c.keys = {{0, kAtEase}, {0.4, dozing}, {1.1, dozing}, {1.5, kAtEase}};
  return c;
}

// ---- The dog ----

const Pose kDogStand = {{"Body", {0, 0, 0}},         {"Head", {-10, 0, 0}},        {"Tail", {-40, 0, 0}},
                        {"FrontLeftLeg", {0, 0, 0}}, {"FrontRightLeg", {0, 0, 0}}, {"HindLeftLeg", {0, 0, 0}},
                        {"HindRightLeg", {0, 0, 0}}};

Clip DogIdle() {
  Clip c{"Idle", 0.8, true, {}, {}};
  // Tail swings between 25 and -25. The last key is laid over kDogStand again, so Head returns
  // from {-5, 5, 0} as well.
  c.keys = {{0, With(kDogStand, {{"Tail", {-40, 25, 0}}})},
            {0.4, With(kDogStand, {{"Tail", {-40, -25, 0}}, {"Head", {-5, 5, 0}}})},
            {0.8, With(kDogStand, {{"Tail", {-40, 25, 0}}})}};
  return c;
}

// Front and hind legs swing against each other, and left and right are 10 apart, so a pair doesn't
// move as one block. Pose a comes back at 0.4 to close the loop.
Clip DogRun() {
  const Pose a = With(kDogStand, {{"FrontLeftLeg", {-35, 0, 0}},
                                  {"FrontRightLeg", {-25, 0, 0}},
                                  {"HindLeftLeg", {30, 0, 0}},
                                  {"HindRightLeg", {20, 0, 0}},
                                  {"Body", {-4, 0, 0}},
                                  {"Tail", {-60, 0, 0}}});
  const Pose b = With(kDogStand, {{"FrontLeftLeg", {30, 0, 0}},
                                  {"FrontRightLeg", {20, 0, 0}},
                                  {"HindLeftLeg", {-35, 0, 0}},
                                  {"HindRightLeg", {-25, 0, 0}},
                                  {"Body", {4, 0, 0}},
                                  {"Tail", {-60, 0, 0}}});
  Clip c{"Run", 0.4, true, {}, {}};
  c.keys = {{0, a}, {0.2, b}, {0.4, a}};
  return c;
}

Clip DogFear() {
  const Pose crouched = With(kDogStand, {{"Body", {8, 0, 0}},
                                         {"Head", {20, 0, 0}},
                                         {"Tail", {30, 0, 0}},
                                         {"HindLeftLeg", {-30, 0, 0}},
                                         {"HindRightLeg", {-30, 0, 0}},
                                         {"FrontLeftLeg", {20, 0, 0}},
                                         {"FrontRightLeg", {20, 0, 0}}});
  Clip c{"Fear", 0.6, true, {}, {}};
  // A roll of 3 in Body at the middle key makes the shiver; everything else stays put.
  c.keys = {{0, crouched}, {0.3, With(crouched, {{"Body", {8, 0, 3}}})}, {0.6, crouched}};
  return c;
}

Clip DogThank() {
  const Pose up = With(kDogStand, {{"Body", {-25, 0, 0}},
                                   {"FrontLeftLeg", {-40, 0, 0}},
                                   {"FrontRightLeg", {-40, 0, 0}},
                                   {"HindLeftLeg", {25, 0, 0}},
                                   {"HindRightLeg", {25, 0, 0}},
                                   {"Tail", {-70, 30, 0}}});
  Clip c{"Thank", 1.0, false, {}, {}};
  c.keys = {{0, kDogStand}, {0.25, up}, {0.5, kDogStand}, {0.75, up}, {1.0, kDogStand}};
  return c;
}

}  // namespace

// The key is folder plus clip name, for example Animation/Dog/Run. Names must be unique within a
// folder, since a second clip of the same name would replace the first; across folders they may
// repeat, as Idle, Fear and Thank do. A new clip function has to join one of the lists here to
// reach the result.
std::map<std::string, Json> AllClips() {
  std::map<std::string, Json> clips;
  const auto add = [&clips](const std::string& folder, const Clip& clip, const std::vector<std::string>& bones) {
    clips[folder + clip.name] = ClipJson(clip, bones);
  };
  for (const Clip& clip :
       {ComboAttack(), SprintThrust(), DashCut(), BatiAttack(), AccumulatorAttack(), BelowAttack(), WalkAround(),
        BackJump(), RecoverBalance(), Menace(), Shoot(), BowBash(), ThrowTorch(), ThrowPot(), TorchSwing()}) {
    add("Animation/Bandit/", clip, FighterBones());
  }
  for (const Clip& clip : {BystanderIdle(), BystanderWalk(), BystanderFear(), BystanderThank(), BystanderMenace(),
                           BystanderEat(), BystanderSleep()}) {
    add("Animation/Bystander/", clip, FighterBones());
  }
  for (const Clip& clip : {DogIdle(), DogRun(), DogFear(), DogThank()}) add("Animation/Dog/", clip, DogBones());
  return clips;
}

}  // namespace qf::chargen
