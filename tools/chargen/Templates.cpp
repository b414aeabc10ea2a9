/*
 * Builds the object templates of the fighters, bystanders, dog and coin in memory and gathers them
 * with their controllers and behaviour trees in one map from path to JSON. The tables Enemies,
 * Bosses and Bystanders give each character's colours, pieces and file paths, and FighterTemplate
 * and BystanderTemplate turn one row into a template. Attachment groups primitive pieces into a
 * named object, which a template then ties to a bone. Path strings hold the result together: a
 * controller or tree named in a row must match a key that CharacterFiles fills.
 */
#include "tools/chargen/Templates.h"

#include <vector>

#include "tools/chargen/Controllers.h"
#include "tools/chargen/EnemyTrees.h"
#include "tools/chargen/Trees.h"

namespace qf::chargen {

namespace {

struct Colour {
  double r, g, b;
};
// Alpha comes from Rgba's default of 1, so a colour that passes through here is opaque. Blood
// calls Rgba itself because its end colour needs alpha 0.
Json C(const Colour& c) {
  return Rgba(c.r, c.g, c.b);
}

// Ink, cinnabar, gold and the bandits' browns and greys.
const Colour kInk{0.118, 0.106, 0.094};
const Colour kCinnabar{0.722, 0.196, 0.165};
const Colour kGold{0.788, 0.604, 0.18};
const Colour kSteel{0.62, 0.63, 0.65};
const Colour kDarkSteel{0.32, 0.33, 0.35};
const Colour kWood{0.42, 0.3, 0.18};
const Colour kStraw{0.76, 0.66, 0.42};

// A piece of a figure: a child drawn as one primitive.
struct Piece {
  std::string name;
  std::string shape;  // Box, Sphere, Cylinder, Capsule
  // The tables fill this by shape: a box gives three sides, a cylinder its width and its length
  // along y with 0 in third place, a sphere its width alone. These are full widths, not radii: the
  // head is 0.24 across, so a band of 0.26 just clears it.
  Json size;
  Json position;
  Colour colour;
  // Angles in degrees about x, y and z. Null means no turn, and PieceObject then leaves the member
  // out of the template.
  Json rotation = nullptr;
};

Json PieceObject(const Piece& p) {
  Json o{{"name", p.name}, {"position", p.position}};
  if (!p.rotation.is_null()) o["rotation"] = p.rotation;
  // Json::array is spelled out because nlohmann reads a bare braced list as an object when each
  // element is a pair that starts with a string.
  o["components"] =
      Json::array({Json{{"type", "MeshRenderer"}, {"shape", p.shape}, {"size", p.size}, {"color", C(p.colour)}}});
  return o;
}

// An object hung on a bone of the figure, made of pieces.
Json Attachment(const std::string& name, const std::vector<Piece>& pieces, Json components = Json::array(),
                const std::string& tag = "") {
  Json o{{"name", name}};
  // Tag and components are written only when given, so a plain decoration such as a hat has just a
  // name and its children.
  if (!tag.empty()) o["tag"] = tag;
  if (!components.empty()) o["components"] = std::move(components);
  Json children = Json::array();
  for (const Piece& p : pieces) children.push_back(PieceObject(p));
  o["children"] = children;
  return o;
}

// A melee weapon on the sword bone (+z along the blade): its pieces and the trigger box that hits.
struct Weapon {
  std::vector<Piece> pieces;
  // The box lies in the same space as the pieces and reaches half of hitSize to either side of
  // hitCentre. For the saber, 1.0 centred on 0.55 covers z from 0.05 to 1.05, a little more than
  // the edge, which runs from 0.075 to 0.925.
  Json hitSize;
  Json hitCentre;
};

// The object is called Blade whatever the weapon is, because FighterTemplate points the
// character's weapon field at that name. The trigger box and the Weapon component sit on this
// parent; the pieces below it only draw.
Json WeaponObject(const Weapon& w) {
  return Attachment(
      "Blade", w.pieces,
      Json::array({Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", w.hitSize}, {"center", w.hitCentre}},
                   Json{{"type", "Weapon"}}}),
      "EnemyWeapons");
}

Weapon Saber() {
  return {{{"Edge", "Box", Vec(0.07, 0.02, 0.85), Vec(0, 0, 0.5), kSteel},
           {"Guard", "Box", Vec(0.16, 0.04, 0.03), Vec(0, 0, 0.07), kInk},
           {"Grip", "Box", Vec(0.035, 0.035, 0.16), Vec(0, 0, -0.03), kWood}},
          Vec(0.3, 0.3, 1.0),
          Vec(0, 0, 0.55)};
}
// A cylinder's length lies along y, so the shaft is turned 90 degrees about x to follow the blade
// axis: 2.0 centred on 0.4 runs from z -0.6 to 1.4. The hit box covers z 0.75 to 1.65, the front
// of the shaft and the head, and leaves out the part near the hand.
Weapon Spear(const Colour& tassel) {
  return {{{"Shaft", "Cylinder", Vec(0.045, 2.0, 0), Vec(0, 0, 0.4), kWood, Vec(90, 0, 0)},
           {"Head", "Box", Vec(0.06, 0.02, 0.3), Vec(0, 0, 1.5), kSteel},
           {"Tassel", "Sphere", Vec(0.1, 0, 0), Vec(0, 0, 1.33), tassel}},
          Vec(0.3, 0.3, 0.9),
          Vec(0, 0, 1.2)};
}
Weapon Axe(double head) {
  return {{{"Haft", "Cylinder", Vec(0.05, 1.0, 0), Vec(0, 0, 0.3), kWood, Vec(90, 0, 0)},
           {"Head", "Box", Vec(0.05, 0.3 * head, 0.28 * head), Vec(0, 0.1 * head, 0.72), kDarkSteel},
           {"Edge", "Box", Vec(0.052, 0.06, 0.3 * head), Vec(0, 0.26 * head, 0.72), kSteel}},
          Vec(0.35, 0.5 * head, 0.5),
          Vec(0, 0.1, 0.7)};
}
// The pole runs from z -0.65 to 1.25 with a cap at each end, but the hit box covers only 0.1 to
// 1.3, so the back cap never lies inside it.
Weapon Staff(const Colour& ends) {
  return {{{"Pole", "Cylinder", Vec(0.05, 1.9, 0), Vec(0, 0, 0.3), kWood, Vec(90, 0, 0)},
           {"FrontCap", "Cylinder", Vec(0.06, 0.12, 0), Vec(0, 0, 1.22), ends, Vec(90, 0, 0)},
           {"BackCap", "Cylinder", Vec(0.06, 0.12, 0), Vec(0, 0, -0.62), ends, Vec(90, 0, 0)}},
          Vec(0.3, 0.3, 1.2),
          Vec(0, 0, 0.7)};
}
Weapon BroadBlade() {
  // Back is offset to x -0.06 and is slightly thicker than Edge (0.03 against 0.025), so the blade
  // shows a dark spine along one side only.
  return {{{"Edge", "Box", Vec(0.13, 0.025, 1.0), Vec(0, 0, 0.58), kSteel},
           {"Back", "Box", Vec(0.03, 0.03, 1.0), Vec(-0.06, 0, 0.58), kDarkSteel},
           {"Guard", "Cylinder", Vec(0.16, 0.03, 0), Vec(0, 0, 0.07), kGold, Vec(90, 0, 0)},
           {"Grip", "Box", Vec(0.04, 0.04, 0.22), Vec(0, 0, -0.06), kInk}},
          Vec(0.35, 0.35, 1.15),
          Vec(0, 0, 0.62)};
}
// The hit box covers z 1.0 to 1.9, the head end of a shaft that starts at -0.65. Anything closer
// to the wielder than 1.0 along the shaft is outside it.
Weapon Halberd() {
  return {{{"Shaft", "Cylinder", Vec(0.05, 2.2, 0), Vec(0, 0, 0.45), kInk, Vec(90, 0, 0)},
           {"Point", "Box", Vec(0.05, 0.02, 0.35), Vec(0, 0, 1.7), kSteel},
           {"Crescent", "Box", Vec(0.04, 0.32, 0.16), Vec(0, 0.14, 1.45), kSteel},
           {"Crescent2", "Box", Vec(0.04, 0.2, 0.12), Vec(0, -0.1, 1.45), kSteel},
           {"Tassel", "Sphere", Vec(0.12, 0, 0), Vec(0, 0, 1.3), kCinnabar}},
          Vec(0.4, 0.5, 0.9),
          Vec(0, 0, 1.45)};
}
Weapon IronWhip() {
  std::vector<Piece> pieces = {{"Grip", "Box", Vec(0.045, 0.045, 0.2), Vec(0, 0, -0.02), kInk}};
  // Six knots taper from 0.075 to 0.045 in width. They sit 0.14 apart and are 0.13 long, which
  // leaves a gap of 0.01 between neighbours. The last one is centred on 0.85 and ends at 0.915,
  // inside the hit box, which ends at 1.025; more knots would need a longer box.
  for (int i = 0; i < 6; ++i) {
    pieces.push_back({"Knot" + std::to_string(i), "Cylinder", Vec(0.075 - 0.006 * i, 0.13, 0),
                      Vec(0, 0, 0.15 + 0.14 * i), kDarkSteel, Vec(90, 0, 0)});
  }
  return {pieces, Vec(0.3, 0.3, 0.95), Vec(0, 0, 0.55)};
}
Weapon GreatSword() {
  // Ridge is narrower than Edge but thicker, 0.03 against 0.025, so it stands out by 0.0025 on
  // both faces instead of being buried in the blade.
  return {{{"Edge", "Box", Vec(0.09, 0.025, 1.35), Vec(0, 0, 0.78), kSteel},
           {"Ridge", "Box", Vec(0.02, 0.03, 1.3), Vec(0, 0, 0.78), kDarkSteel},
           {"Guard", "Box", Vec(0.26, 0.05, 0.05), Vec(0, 0, 0.08), kInk},
           {"Grip", "Box", Vec(0.04, 0.04, 0.3), Vec(0, 0, -0.1), kCinnabar}},
          Vec(0.3, 0.3, 1.45),
          Vec(0, 0, 0.8)};
}
Weapon MonkStaff() {
  std::vector<Piece> pieces = {{"Pole", "Cylinder", Vec(0.05, 2.0, 0), Vec(0, 0, 0.45), kGold, Vec(90, 0, 0)},
                               {"Crown", "Cylinder", Vec(0.3, 0.03, 0), Vec(0, 0, 1.5), kGold}};
  // Even rings go to x 0.12 and odd ones to -0.12, and the integer division i / 2 moves each pair
  // on together: rings 0 and 1 sit at z 1.42, rings 2 and 3 at 1.47. Like the crown, they are not
  // turned, so the discs lie edge-on to the pole.
  for (int i = 0; i < 4; ++i) {
    pieces.push_back({"Ring" + std::to_string(i), "Cylinder", Vec(0.1, 0.015, 0),
                      Vec(i % 2 == 0 ? 0.12 : -0.12, 0, 1.42 + 0.05 * (i / 2)), kGold});
  }
  return {pieces, Vec(0.4, 0.4, 0.8), Vec(0, 0, 1.35)};
}

// Head pieces on the head bone (the head's sphere, radius 0.12, sits 0.15 above the bone).
std::vector<Piece> Headband(const Colour& c) {
  return {{"Band", "Cylinder", Vec(0.26, 0.04, 0), Vec(0, 0.18, 0), c}};
}
// Only the brim takes the width. The crown stays at 0.18 and starts at 0.24, below the top of the
// head at 0.27, so no gap shows between them.
std::vector<Piece> StrawHat(double width) {
  return {{"Brim", "Cylinder", Vec(width, 0.03, 0), Vec(0, 0.24, 0), kStraw},
          {"Crown", "Cylinder", Vec(0.18, 0.08, 0), Vec(0, 0.28, 0), kStraw}};
}
// The sphere is wider than the head but set back by 0.03. Its front reaches z 0.105 while the
// head's reaches about 0.12, which leaves the face showing; centred on z 0 it would swallow the
// whole head.
std::vector<Piece> Hood(const Colour& c) {
  return {{"Hood", "Sphere", Vec(0.27, 0, 0), Vec(0, 0.16, -0.03), c}};
}
std::vector<Piece> Scarf(const Colour& c) {
  return {{"Scarf", "Sphere", Vec(0.26, 0, 0), Vec(0, 0.19, -0.02), c},
          {"Knot", "Box", Vec(0.04, 0.14, 0.03), Vec(0.02, 0.1, -0.13), c}};
}
// The plume spans y 0.27 to 0.49 and the helmet's top is at 0.33, so its foot is sunk into the
// metal. Raising it by more than 0.06 would leave it floating.
std::vector<Piece> PlumedHelmet(const Colour& metal, const Colour& plume) {
  return {{"Helmet", "Sphere", Vec(0.28, 0, 0), Vec(0, 0.19, 0), metal},
          {"Rim", "Cylinder", Vec(0.3, 0.03, 0), Vec(0, 0.14, 0), metal},
          {"Plume", "Box", Vec(0.04, 0.22, 0.1), Vec(0, 0.38, -0.02), plume}};
}
// The horns mirror each other, in the sign of x and in the sign of the tilt about z. Change both
// together to keep the pair symmetric.
std::vector<Piece> Horns(const Colour& band, const Colour& horn) {
  return {{"Band", "Cylinder", Vec(0.27, 0.05, 0), Vec(0, 0.2, 0), band},
          {"LeftHorn", "Box", Vec(0.04, 0.2, 0.04), Vec(-0.13, 0.3, 0), horn, Vec(0, 0, 30)},
          {"RightHorn", "Box", Vec(0.04, 0.2, 0.04), Vec(0.13, 0.3, 0), horn, Vec(0, 0, -30)}};
}
std::vector<Piece> IronCap(const Colour& metal) {
  return {{"Cap", "Cylinder", Vec(0.27, 0.16, 0), Vec(0, 0.24, 0), metal},
          {"Top", "Sphere", Vec(0.08, 0, 0), Vec(0, 0.33, 0), kGold}};
}
// The veil spans y 0.02 to 0.24 and so meets the brim at the top and passes below the head, which
// starts at 0.03. Being opaque and 0.5 wide, it hides the face all round.
std::vector<Piece> VeiledHat(const Colour& c) {
  return {{"Brim", "Cylinder", Vec(0.62, 0.03, 0), Vec(0, 0.25, 0), c},
          {"Crown", "Cylinder", Vec(0.2, 0.14, 0), Vec(0, 0.32, 0), c},
          {"Veil", "Cylinder", Vec(0.5, 0.22, 0), Vec(0, 0.13, 0), Colour{0.2, 0.18, 0.2}}};
}
// The bun is always kInk and does not follow the row's hair colour, so the two match only for a
// figure whose hair is kInk as well. DoubleBuns works the same way.
std::vector<Piece> GoldCrown() {
  return {{"Bun", "Sphere", Vec(0.12, 0, 0), Vec(0, 0.29, -0.02), kInk},
          {"Crown", "Cylinder", Vec(0.1, 0.07, 0), Vec(0, 0.31, -0.02), kGold},
          {"Pin", "Box", Vec(0.2, 0.015, 0.015), Vec(0, 0.31, -0.02), kGold}};
}
std::vector<Piece> LongBandana(const Colour& c) {
  // The tails hang behind the head, where z is negative, and differ in length and tilt, so they do
  // not read as a mirrored pair.
  return {{"Band", "Cylinder", Vec(0.27, 0.06, 0), Vec(0, 0.19, 0), c},
          {"TailLeft", "Box", Vec(0.04, 0.35, 0.02), Vec(-0.05, 0.05, -0.14), c, Vec(20, 0, 10)},
          {"TailRight", "Box", Vec(0.04, 0.3, 0.02), Vec(0.05, 0.07, -0.14), c, Vec(25, 0, -10)}};
}
std::vector<Piece> MonkHat(const Colour& c) {
  return {{"Hat", "Cylinder", Vec(0.3, 0.12, 0), Vec(0, 0.25, 0), c},
          {"Flap", "Box", Vec(0.3, 0.1, 0.03), Vec(0, 0.2, -0.14), c}};
}
std::vector<Piece> DoubleBuns() {
  return {{"LeftBun", "Sphere", Vec(0.1, 0, 0), Vec(-0.09, 0.27, -0.02), kInk},
          {"RightBun", "Sphere", Vec(0.1, 0, 0), Vec(0.09, 0.27, -0.02), kInk},
          {"Ribbon", "Box", Vec(0.24, 0.02, 0.02), Vec(0, 0.26, -0.02), kCinnabar}};
}
std::vector<Piece> ScholarCap(const Colour& c) {
  return {{"Cap", "Box", Vec(0.2, 0.12, 0.2), Vec(0, 0.27, -0.01), c},
          {"Back", "Box", Vec(0.24, 0.05, 0.03), Vec(0, 0.26, -0.12), c}};
}
std::vector<Piece> RoundCap(const Colour& c) {
  // The cap's top is at 0.335 and the button reaches 0.355, so only its uppermost 0.02 shows above
  // the cap.
  return {{"Cap", "Sphere", Vec(0.25, 0, 0), Vec(0, 0.21, 0), c},
          {"Button", "Sphere", Vec(0.05, 0, 0), Vec(0, 0.33, 0), kGold}};
}

// Things carried on the back (on the spine bone, whose top is 0.55 up).
std::vector<Piece> Quiver() {
  // The tube leans, and the fletching is placed separately in the bone's space, not relative to
  // the tube. Moving or tilting one means working out the other's position again.
  return {{"Quiver", "Cylinder", Vec(0.12, 0.55, 0), Vec(0.08, 0.35, -0.16), kWood, Vec(-15, 0, -20)},
          {"Fletching", "Box", Vec(0.1, 0.08, 0.08), Vec(0.15, 0.63, -0.24), kInk}};
}
std::vector<Piece> Bundle(const Colour& c) {
  return {{"Bundle", "Sphere", Vec(0.32, 0, 0), Vec(0, 0.35, -0.2), c}};
}
std::vector<Piece> MedicineBox() {
  // The strap is slightly wider and deeper than the box, 0.32 by 0.17 against 0.3 by 0.16. With
  // equal sides the two surfaces would coincide and the strap would not stand out.
  return {{"Box", "Box", Vec(0.3, 0.36, 0.16), Vec(0, 0.32, -0.18), kWood},
          {"Strap", "Box", Vec(0.32, 0.04, 0.17), Vec(0, 0.42, -0.18), Colour{0.243, 0.49, 0.42}}};
}

// The leader's sash round the hips; level loading shows it on captains and named characters.
Json Sash(const Colour& c) {
  Json o = Attachment("Sash", {{"Band", "Box", Vec(0.38, 0.07, 0.24), Vec(0, 0.02, 0), c},
                               {"Tail", "Box", Vec(0.07, 0.3, 0.03), Vec(0.14, -0.14, 0.11), c}});
  // Every fighter gets a sash, but it is written inactive, so a plain template starts without one
  // on show.
  o["active"] = false;
  return o;
}

// The emitter is written idle, with emitting off and no burst at the start; the character holds it
// through its bloodParticle reference. The end colour has alpha 0, so particles fade out as well
// as shrink from 0.09 to 0.04.
Json Blood(double height) {
  return Json{{"name", "Blood"},
              {"position", Vec(0, height, 0)},
              {"components", Json::array({Json{{"type", "ParticleEmitter"},
                                               {"emitting", false},
                                               {"burstOnStart", 0},
                                               {"maxParticles", 120},
                                               {"spreadDegrees", 50},
                                               {"minSpeed", 1.5},
                                               {"maxSpeed", 3.5},
                                               {"minLifetime", 0.4},
                                               {"maxLifetime", 0.8},
                                               {"startColor", Rgba(0.722, 0.196, 0.165)},
                                               {"endColor", Rgba(0.45, 0.08, 0.06, 0)},
                                               {"startSize", 0.09},
                                               {"endSize", 0.04}}})}};
}

// One row of the enemy or boss table. The rows are filled by position, so a field that is added,
// removed or moved here has to be changed in all thirteen rows; two neighbours of the same type,
// such as scale and tempo, would swap without a compile error.
struct Fighter {
  std::string name;
  // Written as the type of the character component, and also picks the branch in FighterTemplate:
  // the archer and the torch man get their own weapon, and any other value gets the row's melee
  // weapon.
  std::string characterClass;  // EnemyO, EnemyArcher, EnemyTorchMan
  FightingStyle style;
  double scale = 1.0;
  // Not part of the template: CharacterFiles hands it to EnemyController together with the style.
  double tempo = 1.0;
  Colour robe, accent, hair;
  std::vector<Piece> head;
  std::vector<Piece> back;
  Colour sash = kCinnabar;
  Weapon weapon;      // melee weapons (the archer's bow and the torch are their own)
  bool kick = false;  // the low sweep's attack site on the right shin
  std::string tree;   // behaviour tree path
  // Used twice, as the Animator's controller and as the key under which CharacterFiles stores that
  // controller, so the two cannot drift apart.
  std::string controller;
};

// Turns one row into an object template. The hung objects are collected first, since the
// FighterFigure component lists them and the character component refers to them by name; the
// component list is put together at the end. The scale s goes into the body's mass and sizes, the
// blood's height and the figure, while the hung objects are written at their own size.
Json FighterTemplate(const Fighter& f) {
  const double s = f.scale;
  Json bones = Json::array();
  Json objects = Json::array();
  Json children = Json::array();
  // Keeps the two lists in step: entry i of attachBones is the bone for entry i of attachObjects.
  // The name is read before the child is moved into the children. Names have to be unique within a
  // template, because the references find the objects by them.
  const auto hang = [&](const std::string& bone, Json child) {
    bones.push_back(bone);
    objects.push_back(Ref(child["name"].get<std::string>()));
    children.push_back(std::move(child));
  };

  // Gathers its references in the branches below and goes in as the last component. A field that a
  // branch does not set is absent from the JSON, such as weapon for the archer.
  Json character{{"type", f.characterClass}, {"HP", 100}, {"attack", 10}, {"sumAttack", 10}, {"defense", 0}};
  if (f.characterClass == "EnemyArcher") {
    // The bow is centred on y -0.3, about where the hand points lie (-0.29 on the forearm bone).
    // The limbs mirror each other around it, 0.27 up and 0.27 down with opposite tilts.
    hang("LeftForearm",
         Attachment("Bow",
                    {{"Grip", "Box", Vec(0.04, 0.12, 0.04), Vec(0, -0.3, 0), kInk},
                     {"Upper", "Box", Vec(0.025, 0.55, 0.03), Vec(0, -0.03, 0.06), kWood, Vec(-12, 0, 0)},
                     {"Lower", "Box", Vec(0.025, 0.55, 0.03), Vec(0, -0.57, 0.06), kWood, Vec(12, 0, 0)},
                     {"String", "Box", Vec(0.006, 1.05, 0.006), Vec(0, -0.3, -0.02), Colour{0.9, 0.88, 0.8}}},
                    Json::array({Json{{"type", "BoxCollider"},
                                      {"isTrigger", true},
                                      {"size", Vec(0.3, 1.0, 0.3)},
                                      {"center", Vec(0, -0.3, 0)}},
                                 Json{{"type", "Weapon"}}}),
                    "EnemyWeapons"));
    // An object without components, which only marks a point on the forearm for the character's
    // handRObj reference.
    Json hand{{"name", "RightHand"}, {"position", Vec(0, -0.29, 0)}};
    hang("RightForearm", hand);
    character["handRObj"] = Ref("RightHand");
  } else if (f.characterClass == "EnemyTorchMan") {
    // Named Blade like the melee weapons, so the weapon reference below has the same form as in
    // the last branch.
    Json torch =
        Attachment("Blade",
                   {{"Stick", "Cylinder", Vec(0.05, 0.7, 0), Vec(0, 0, 0.3), kWood, Vec(90, 0, 0)},
                    {"Rag", "Cylinder", Vec(0.09, 0.14, 0), Vec(0, 0, 0.65), Colour{0.3, 0.22, 0.15}, Vec(90, 0, 0)}},
                   Json::array({Json{{"type", "BoxCollider"},
                                     {"isTrigger", true},
                                     {"size", Vec(0.3, 0.3, 0.8)},
                                     {"center", Vec(0, 0, 0.4)}},
                                Json{{"type", "Weapon"}}}),
                   "EnemyWeapons");
    // Added after Attachment because the flame is a nested template, not a primitive piece. It
    // sits at z 0.72, exactly the end of the rag, which is 0.14 long and centred on 0.65.
    torch["children"].push_back(Json{{"name", "Flame"},
                                     {"template", "Prefab/Effect/FireBasic"},
                                     {"position", Vec(0, 0, 0.72)},
                                     {"scale", Vec(0.5, 0.5, 0.5)}});
    hang("Sword", torch);
    character["weapon"] = Ref("Blade");
    hang("LeftForearm", Json{{"name", "LeftHand"}, {"position", Vec(0, -0.29, 0)}});
    character["leftHand"] = Ref("LeftHand");
  } else {
    hang("Sword", WeaponObject(f.weapon));
    character["weapon"] = Ref("Blade");
  }
  // An empty list means no such piece: without this test the template would carry an empty object
  // and a bone entry for it.
  if (!f.head.empty()) hang("Head", Attachment("HeadPiece", f.head));
  if (!f.back.empty()) hang("Spine", Attachment("BackPiece", f.back));
  hang("Hips", Sash(f.sash));
  if (f.kick) {
    // The site carries the same EnemyWeapons tag as the weapons and a trigger sphere, but an
    // AttackSite component in place of Weapon. The character reaches it through myAttackSites, a
    // list with this one entry.
    hang("RightShin",
         Json{{"name", "KickSite"},
              {"tag", "EnemyWeapons"},
              {"position", Vec(0, -0.42, 0.06)},
              {"components", Json::array({Json{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}},
                                          Json{{"type", "AttackSite"}}})}});
    character["myAttackSites"] = Json::array({Ref("KickSite")});
  }
  // The path "." names the template's own root, which carries the AudioSource component.
  character["audioSource"] = Ref(".");
  character["bloodParticle"] = Ref("Blood");
  // Goes straight into the children and not through hang, so it belongs to the root and has no
  // bone entry. For a boss its height is 1.2 * 1.15 = 1.38.
  children.push_back(Blood(1.2 * s));

  // The capsule's centre is half its height, which puts its lower end at the object's origin: a
  // boss has height 2.07 and centre 1.035. The agent's radius is a little larger than the
  // capsule's, 0.46 against 0.4025 for a boss, and the agent is written disabled.
  Json components = Json::array(
      {Json{{"type", "Rigidbody"}, {"mass", 70 * s}, {"freezeRotation", true}, {"drag", 0.8}},
       Json{{"type", "CapsuleCollider"}, {"radius", 0.35 * s}, {"height", 1.8 * s}, {"center", Vec(0, 0.9 * s, 0)}},
       Json{{"type", "Animator"}, {"controller", f.controller}},
       Json{{"type", "FighterFigure"},
            {"robe", C(f.robe)},
            {"accent", C(f.accent)},
            {"hair", C(f.hair)},
            {"scale", s},
            {"attachBones", bones},
            {"attachObjects", objects}},
       Json{{"type", "BoneFigure"}}, Json{{"type", "AudioSource"}, {"volume", 0.8}},
       Json{{"type", "BehaviorTree"}, {"tree", f.tree}},
       Json{{"type", "NavMeshAgent"},
            {"enabled", false},
            {"speed", 3.5},
            {"stoppingDistance", 1.5},
            {"radius", 0.4 * s},
            {"height", 1.8 * s}},
       character});
  return Json{{"name", f.name}, {"tag", "Enemy"}, {"components", components}, {"children", children}};
}

// The six enemies: bandits in browns and greys. Templates 4 and 6 fight at range.
std::vector<Fighter> Enemies() {
  // Shared by the four rows that fight hand to hand; the archer and the torch man name their own
  // trees.
  const std::string tree = "BehaviorTree/Bandit/Bandit";
  std::vector<Fighter> e;
  e.push_back({"Enemy1",
               "EnemyO",
               FightingStyle::bandit,
               1.0,
               1.0,
               {0.45, 0.36, 0.28},
               {0.36, 0.35, 0.33},
               {0.16, 0.13, 0.11},
               Headband({0.36, 0.2, 0.16}),
               {},
               kCinnabar,
               Saber(),
               false,
               tree,
               "Animation/Bandit/Enemy1"});
  e.push_back({"Enemy2",
               "EnemyO",
               FightingStyle::bandit,
               1.0,
               0.95,
               {0.5, 0.47, 0.42},
               {0.3, 0.27, 0.22},
               {0.14, 0.12, 0.1},
               StrawHat(0.5),
               {},
               kCinnabar,
               Spear({0.4, 0.32, 0.24}),
               false,
               tree,
               "Animation/Bandit/Enemy2"});
  // The first empty list leaves this one bareheaded, so the template has no HeadPiece at all.
  e.push_back({"Enemy3",
               "EnemyO",
               FightingStyle::bandit,
               1.06,
               0.85,
               {0.33, 0.25, 0.19},
               {0.47, 0.42, 0.36},
               {0.5, 0.4, 0.3},
               {},
               {},
               kCinnabar,
               Axe(1.0),
               false,
               tree,
               "Animation/Bandit/Enemy3"});
  // The weapon is left empty here and in Enemy6, because FighterTemplate builds the bow and the
  // torch itself and does not read the field for these classes.
  e.push_back({"Enemy4",
               "EnemyArcher",
               FightingStyle::archer,
               0.97,
               1.0,
               {0.42, 0.43, 0.34},
               {0.3, 0.28, 0.22},
               {0.15, 0.13, 0.1},
               Hood({0.35, 0.36, 0.3}),
               Quiver(),
               kCinnabar,
               {},
               false,
               "BehaviorTree/Bandit/Archer",
               "Animation/Bandit/Enemy4"});
  e.push_back({"Enemy5",
               "EnemyO",
               FightingStyle::bandit,
               1.0,
               0.95,
               {0.4, 0.4, 0.41},
               {0.5, 0.41, 0.3},
               {0.13, 0.12, 0.11},
               Scarf({0.3, 0.3, 0.32}),
               {},
               kCinnabar,
               Staff(kDarkSteel),
               false,
               tree,
               "Animation/Bandit/Enemy5"});
  e.push_back({"Enemy6",
               "EnemyTorchMan",
               FightingStyle::torch,
               1.0,
               1.0,
               {0.27, 0.23, 0.2},
               {0.48, 0.3, 0.18},
               {0.12, 0.1, 0.09},
               Scarf({0.45, 0.27, 0.16}),
               {},
               kCinnabar,
               {},
               false,
               "BehaviorTree/Bandit/TorchMan",
               "Animation/Bandit/Enemy6"});
  return e;
}

// The seven bosses: 1.15 times a bandit's size, each with its head piece, colours and weapon.
std::vector<Fighter> Bosses() {
  // Each boss fights in the style of its decision weights: the first as a swordsman, the second and
  // third as brutes, the rest as skirmishers (data/BehaviorTree/Boss, docs/ai.md).
  const auto treeOf = [](int number) -> std::string {
    // The tests run in order, so the second one catches only 2 and 3 once 1 has returned; bosses 4
    // to 7 fall through to the last line.
    if (number == 1) return "BehaviorTree/Boss/Swordsman";
    if (number <= 3) return "BehaviorTree/Boss/Brute";
    return "BehaviorTree/Boss/Skirmisher";
  };
  const double s = 1.15;
  std::vector<Fighter> b;
  // All boss rows have a gold sash and the kick site, where the bandits have a cinnabar sash and
  // no kick.
  b.push_back({"Boss1",
               "EnemyO",
               FightingStyle::boss,
               s,
               1.0,
               {0.16, 0.15, 0.15},
               kGold,
               kInk,
               PlumedHelmet(kDarkSteel, kCinnabar),
               {},
               kGold,
               BroadBlade(),
               true,
               treeOf(1),
               "Animation/Boss/Boss1"});
  b.push_back({"Boss2",
               "EnemyO",
               FightingStyle::boss,
               s,
               0.9,
               {0.45, 0.13, 0.11},
               {0.25, 0.2, 0.17},
               kInk,
               Horns(kInk, {0.9, 0.86, 0.75}),
               {},
               kGold,
               Halberd(),
               true,
               treeOf(2),
               "Animation/Boss/Boss2"});
  b.push_back({"Boss3",
               "EnemyO",
               FightingStyle::boss,
               s,
               0.95,
               {0.18, 0.24, 0.36},
               kSteel,
               kInk,
               IronCap(kDarkSteel),
               {},
               kGold,
               IronWhip(),
               true,
               treeOf(3),
               "Animation/Boss/Boss3"});
  b.push_back({"Boss4",
               "EnemyO",
               FightingStyle::boss,
               s,
               0.88,
               {0.33, 0.28, 0.36},
               {0.2, 0.18, 0.2},
               kInk,
               VeiledHat({0.22, 0.2, 0.18}),
               {},
               kGold,
               GreatSword(),
               true,
               treeOf(4),
               "Animation/Boss/Boss4"});
  b.push_back({"Boss5",
               "EnemyO",
               FightingStyle::boss,
               s,
               1.0,
               {0.16, 0.33, 0.3},
               kGold,
               kInk,
               GoldCrown(),
               {},
               kGold,
               Spear(kCinnabar),
               true,
               treeOf(5),
               "Animation/Boss/Boss5"});
  // The same axe as Enemy3's with its head half as large again; the haft keeps its length.
  b.push_back({"Boss6",
               "EnemyO",
               FightingStyle::boss,
               s,
               0.82,
               {0.4, 0.22, 0.14},
               {0.2, 0.16, 0.12},
               {0.25, 0.16, 0.1},
               LongBandana(kCinnabar),
               {},
               kGold,
               Axe(1.5),
               true,
               treeOf(6),
               "Animation/Boss/Boss6"});
  b.push_back({"Boss7",
               "EnemyO",
               FightingStyle::boss,
               s,
               0.9,
               {0.62, 0.38, 0.12},
               {0.35, 0.18, 0.1},
               {0.12, 0.1, 0.09},
               MonkHat({0.3, 0.16, 0.08}),
               {},
               kGold,
               MonkStaff(),
               true,
               treeOf(7),
               "Animation/Boss/Boss7"});
  return b;
}

// One row of the bystander table, filled by position like Fighter. It has no controller path: the
// villager flag chooses between two shared controllers.
struct Bystander {
  std::string name;
  std::string characterClass;  // NeutralityO, Girl, GirlFather
  double scale = 1.0;
  Colour robe, accent, hair;
  std::vector<Piece> head;
  std::vector<Piece> back;
  bool villager = false;
  std::string tree;
};

// A simpler counterpart of FighterTemplate: no weapon, blood, sash or sound, and the character
// component holds only its HP. The body is scaled in the same way, so Girl1 at 0.88 gets a capsule
// 1.584 high centred on 0.792.
Json BystanderTemplate(const Bystander& b) {
  const double s = b.scale;
  Json bones = Json::array();
  Json objects = Json::array();
  Json children = Json::array();
  // Adds to all three lists in one go, so that bones and objects stay paired by index. It takes
  // only pieces, since a bystander carries decoration and nothing that hits.
  const auto hang = [&](const std::string& bone, const std::string& name, const std::vector<Piece>& pieces) {
    bones.push_back(bone);
    objects.push_back(Ref(name));
    children.push_back(Attachment(name, pieces));
  };
  if (!b.head.empty()) hang("Head", "HeadPiece", b.head);
  if (!b.back.empty()) hang("Spine", "BackPiece", b.back);
  Json components = Json::array(
      {Json{{"type", "Rigidbody"}, {"mass", 60 * s}, {"freezeRotation", true}, {"drag", 0.8}},
       Json{{"type", "CapsuleCollider"}, {"radius", 0.33 * s}, {"height", 1.8 * s}, {"center", Vec(0, 0.9 * s, 0)}},
       Json{{"type", "Animator"},
            {"controller", b.villager ? "Animation/Bystander/Villager" : "Animation/Bystander/Bystander"}},
       Json{{"type", "FighterFigure"},
            {"robe", C(b.robe)},
            {"accent", C(b.accent)},
            {"hair", C(b.hair)},
            {"scale", s},
            {"attachBones", bones},
            {"attachObjects", objects}},
       Json{{"type", "BoneFigure"}}, Json{{"type", "BehaviorTree"}, {"tree", b.tree}},
       Json{{"type", "NavMeshAgent"},
            {"enabled", false},
            {"speed", 2.5},
            {"stoppingDistance", 1.0},
            {"radius", 0.35 * s},
            {"height", 1.8 * s}},
       Json{{"type", b.characterClass}, {"HP", 100}}});
  // The flag has two effects that belong together, the Villager controller above and this
  // component.
  if (b.villager) components.push_back(Json{{"type", "Villager"}});
  Json t{{"name", b.name}, {"tag", "Neutrality"}, {"components", components}};
  // The children are left out when nothing was hung, while attachBones and attachObjects are still
  // written as empty lists.
  if (!children.empty()) t["children"] = children;
  return t;
}

// Names become file names under Prefab/Character/, so they must differ from each other and from
// those of the fighters and the dog. VillageHead is the one row with the villager flag, and Girl1
// the one with the Freed tree.
std::vector<Bystander> Bystanders() {
  const std::string tree = "BehaviorTree/Bystander/Bystander";
  const std::string freed = "BehaviorTree/Bystander/Freed";
  const Colour white{0.86, 0.85, 0.82};
  const Colour jade{0.243, 0.49, 0.42};
  const Colour indigo{0.184, 0.29, 0.478};
  return {
      {"VillageHead",
       "NeutralityO",
       0.97,
       {0.3, 0.32, 0.38},
       {0.55, 0.5, 0.4},
       white,
       ScholarCap(kInk),
       {},
       true,
       tree},
      {"Girl1", "Girl", 0.88, {0.86, 0.55, 0.58}, {0.95, 0.9, 0.85}, kInk, DoubleBuns(), {}, false, freed},
      {"Father_Girl",
       "GirlFather",
       1.0,
       {0.4, 0.42, 0.3},
       {0.55, 0.48, 0.36},
       {0.3, 0.28, 0.26},
       Scarf({0.5, 0.45, 0.35}),
       {},
       false,
       tree},
      {"DogMaster", "GirlFather", 1.0, {0.36, 0.42, 0.5}, {0.6, 0.55, 0.45}, kInk, StrawHat(0.44), {}, false, tree},
      {"Passerby",
       "NeutralityO",
       1.0,
       {0.62, 0.52, 0.38},
       {0.45, 0.38, 0.3},
       kInk,
       Headband({0.5, 0.42, 0.3}),
       Bundle({0.55, 0.5, 0.38}),
       false,
       tree},
      {"Merchant", "NeutralityO", 1.02, {0.55, 0.16, 0.14}, kGold, kInk, RoundCap({0.25, 0.12, 0.1}), {}, false, tree},
      {"Doctor",
       "NeutralityO",
       1.0,
       {0.82, 0.8, 0.74},
       jade,
       {0.55, 0.55, 0.52},
       ScholarCap(jade),
       MedicineBox(),
       false,
       tree},
      {"SavedCharacter", "NeutralityO", 1.0, white, indigo, kInk, GoldCrown(), {}, false, tree},
  };
}

// The dog: the dog figure (game/combat/DogFigure), the freed one's class and tree.
Json DogTemplate() {
  // Written out with fixed numbers instead of going through BystanderTemplate, which would give it
  // a FighterFigure and a human's capsule. The capsule is 0.9 high and centred on 0.45, so it too
  // ends at the origin.
  Json components =
      Json::array({Json{{"type", "Rigidbody"}, {"mass", 20}, {"freezeRotation", true}, {"drag", 0.8}},
                   Json{{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 0.9}, {"center", Vec(0, 0.45, 0)}},
                   Json{{"type", "Animator"}, {"controller", "Animation/Dog/Dog"}},
                   Json{{"type", "DogFigure"}, {"coat", Rgba(0.62, 0.45, 0.27)}, {"patch", Rgba(0.93, 0.9, 0.84)}},
                   Json{{"type", "BehaviorTree"}, {"tree", "BehaviorTree/Bystander/Freed"}},
                   Json{{"type", "NavMeshAgent"},
                        {"enabled", false},
                        {"speed", 4.0},
                        {"stoppingDistance", 1.0},
                        {"radius", 0.3},
                        {"height", 0.9}},
                   Json{{"type", "Girl"}, {"HP", 40}}});
  return Json{{"name", "Dog"}, {"tag", "Neutrality"}, {"components", components}};
}

// The coin pick-up: a gold coin standing on its edge, turning slowly.
Json GoldTemplate() {
  // The trigger sphere is on the root and the visible coin is a child at the same height, 0.35.
  // With a width of 0.4 the upright coin's lower rim is 0.15 above the origin. The hole is a dark
  // box, not an opening: as a child it shares the coin's turn, so its 0.065 lies along the coin's
  // thickness of 0.06 and stands out by 0.0025 on each face.
  return Json{
      {"name", "Gold"},
      {"components",
       Json::array(
           {Json{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.4}, {"center", Vec(0, 0.35, 0)}}})},
      {"children",
       Json::array({Json{
           {"name", "Coin"},
           {"position", Vec(0, 0.35, 0)},
           {"rotation", Vec(90, 0, 0)},
           {"components",
            Json::array({Json{
                {"type", "MeshRenderer"}, {"shape", "Cylinder"}, {"size", Vec(0.4, 0.06, 0)}, {"color", C(kGold)}}})},
           {"children", Json::array({Json{{"name", "Hole"},
                                          {"position", Vec(0, 0.0, 0)},
                                          {"components", Json::array({Json{{"type", "MeshRenderer"},
                                                                           {"shape", "Box"},
                                                                           {"size", Vec(0.1, 0.065, 0.1)},
                                                                           {"color", C(kInk)}}})}}})}}})}};
}

}  // namespace

// Keys are paths relative to the data folder without the extension, which GenerateCharacters adds.
// Assignment through [] replaces an earlier entry, so two rows with the same name would silently
// leave only the later one.
std::map<std::string, Json> CharacterFiles() {
  std::map<std::string, Json> files;
  for (const Fighter& f : Enemies()) {
    files["Prefab/Character/" + f.name] = FighterTemplate(f);
    // Each fighter gets a controller file of its own, built from its name, style and tempo, so
    // changing one row's tempo leaves the others' controllers alone.
    files[f.controller] = EnemyController(f.name, f.style, f.tempo);
  }
  for (const Fighter& f : Bosses()) {
    files["Prefab/Character/" + f.name] = FighterTemplate(f);
    files[f.controller] = EnemyController(f.name, f.style, f.tempo);
  }
  for (const Bystander& b : Bystanders()) files["Prefab/Character/" + b.name] = BystanderTemplate(b);
  files["Prefab/Character/Dog"] = DogTemplate();
  files["Prefab/Gold"] = GoldTemplate();
  // These controllers are shared: the bystanders without the villager flag all use the first one.
  // The dog's is built by the same function but is given its own folder.
  files["Animation/Bystander/Bystander"] = BystanderController("Bystander", "Animation/Bystander/", false);
  files["Animation/Bystander/Villager"] = BystanderController("Villager", "Animation/Bystander/", true);
  files["Animation/Dog/Dog"] = BystanderController("Dog", "Animation/Dog/", false);
  // The keys from here on have to be spelled exactly like the tree paths in the tables, in treeOf
  // and in DogTemplate. They are plain strings, so the compiler does not notice a mismatch.
  files["BehaviorTree/Bandit/Bandit"] = BanditTree();
  files["BehaviorTree/Bandit/Captain"] = CaptainTree();
  files["BehaviorTree/Bandit/Elite"] = EliteTree();
  files["BehaviorTree/Bandit/Archer"] = ArcherTree();
  files["BehaviorTree/Bandit/TorchMan"] = TorchManTree();
  files["BehaviorTree/Boss/Swordsman"] = BossTree(BossStyle::swordsman);
  files["BehaviorTree/Boss/Brute"] = BossTree(BossStyle::brute);
  files["BehaviorTree/Boss/Skirmisher"] = BossTree(BossStyle::skirmisher);
  files["BehaviorTree/Bystander/Bystander"] = BystanderTree();
  files["BehaviorTree/Bystander/Freed"] = FreedTree();
  return files;
}

}  // namespace qf::chargen
