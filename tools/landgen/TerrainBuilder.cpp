/*
 * Turns a Land's grid of one-character cell codes into JSON templates for the engine, and builds
 * the treasury building, which is the same for every land. The work for a land is split in two:
 * one template holds the ground, its patches, the growth on open cells, the far surroundings and
 * the atmosphere, and the other holds what stands on or is laid over the cells. Both create a
 * Builder, let the shape functions append pieces to it while reading neighbouring codes and the
 * land's style, and take the finished list at the end. Variation comes from random sources keyed
 * by land, cell and purpose, so changing one cell's draws leaves the other cells as they were.
 * Flat layers are told apart by small height steps, which have to be kept in order when a
 * thickness changes.
 */
#include "tools/landgen/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/landgen/Pieces.h"

namespace qf::landgen {

namespace {

// Side of a cell in world units. Cells are centred on multiples of L, so cell 0 spans -L/2 to L/2.
constexpr float L = kGridLength;
constexpr float kPi = 3.14159265358979f;
const Rgb kWood{0.42f, 0.31f, 0.21f};
const Rgb kDarkWood{0.26f, 0.19f, 0.14f};
const Rgb kCinnabar{0.722f, 0.196f, 0.165f};
const Rgb kSnow{0.95f, 0.96f, 0.97f};

float CellX(int column) {
  return static_cast<float>(column) * L;
}
// Rows count southward while +z is north, hence the minus: row 0 is the northern edge, and the
// neighbour at r - 1 lies on the +z side. Code that turns a row step into a z offset has to flip
// the sign in the same way.
float CellZ(int row) {
  return -static_cast<float>(row) * L;
}

// A template under construction: its pieces, each named after what and where it is.
class Builder {
 public:
  // Keeps a reference, so the land must outlive the builder.
  Builder(const Land& land) : land_(land) {}

  // The running number at the end keeps names distinct when one cell gets several pieces of a
  // kind, as in "Rock 3_4.17". It counts over the whole template, so adding or reordering pieces
  // renames those that come after.
  void Add(const std::string& what, int column, int row, Piece piece) {
    piece.name = what + " " + std::to_string(column) + "_" + std::to_string(row) + "." + std::to_string(++count_);
    children_.push_back(PieceObject(piece));
  }
  void AddObject(nlohmann::ordered_json object) { children_.push_back(std::move(object)); }
  // Moves the list out, so it is to be called once, after the last piece has been added.
  nlohmann::ordered_json Children() { return nlohmann::ordered_json(std::move(children_)); }

  const Land& land() const { return land_; }
  const LandStyle& style() const { return land_.style; }
  char At(int c, int r) const { return land_.At(c, r); }
  // Each call starts the same sequence again for the same cell and purpose. A function therefore
  // takes one source and passes it on by reference; a second one with the same purpose would
  // repeat the first one's numbers.
  LandRng Rng(int c, int r, const char* purpose) const { return LandRng::For(land_.id, c, r, purpose); }

 private:
  const Land& land_;
  std::vector<nlohmann::ordered_json> children_;
  int count_ = 0;
};

// The position is the centre of the box, so a box of height h stands on the ground at y = h / 2;
// callers subtract a little to sink it.
Piece Box(Vec3f size, Vec3f position, Rgb colour, Vec3f rotation = {}) {
  Piece p;
  p.shape = "Box";
  p.size = size;
  p.position = position;
  p.colour = colour;
  p.rotation = rotation;
  return p;
}

// The scale comes before the rotation here, so a caller that only wants to tilt a shape must still
// pass {1, 1, 1}. A sphere is flattened through its y scale, since its diameter and height are
// given alike.
Piece Round(const char* shape, float diameter, float height, Vec3f position, Rgb colour, Vec3f scale = {1, 1, 1},
            Vec3f rotation = {}) {
  Piece p;
  p.shape = shape;
  p.size = {diameter, height, diameter};
  p.position = position;
  p.colour = colour;
  p.scale = scale;
  p.rotation = rotation;
  return p;
}

// Cells on the outermost ring. The natural walls and groves build these with fewer, and in the
// case of rocks larger, pieces than the inner cells.
bool IsBorder(int c, int r) {
  return c == 0 || r == 0 || c == kGridCount - 1 || r == kGridCount - 1;
}

// ---------------------------------------------------------------- natural walls

void SnowCap(Builder& b, int c, int r, const Piece& under) {
  if (!b.style().snow) return;
  // The cap's centre lies 0.1 above the top face and it is 0.6 thick, so it sinks 0.2 into the
  // piece below and shows 0.4 above it. It takes over that piece's rotation to lie flat on a
  // tilted top, and is a little narrower so that the sides stay bare.
  Piece cap =
      Box({under.size.x * 0.92f, 0.6f, under.size.z * 0.92f},
          {under.position.x, under.position.y + under.size.y * 0.5f + 0.1f, under.position.z}, kSnow, under.rotation);
  b.Add("Snow", c, r, cap);
}

void Rock(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "rock");
  const LandStyle& s = b.style();
  const bool border = IsBorder(c, r);
  // A sphere centred on the ground and squashed to 0.3 of its height: it rises 16.5 * 0.5 * 0.3 =
  // 2.5 units, and being wider than a cell it runs into the mounds next to it, which closes the
  // gaps between boulders.
  b.Add("Mound", c, r, Round("Sphere", 16.5f, 16.5f, {CellX(c), 0.0f, CellZ(r)}, Shade(s.rock, 0.88f), {1, 0.3f, 1}));
  const int boulders = border ? 1 : 2 + rng.Below(2);
  for (int i = 0; i < boulders; ++i) {
    const float w = border ? rng.Range(10, 14) : rng.Range(5, 9);
    const float h = border ? rng.Range(7, 12) : rng.Range(3, 7.5f);
    const float d = border ? rng.Range(10, 14) : rng.Range(5, 9);
    const float spread = border ? 1.5f : 3.5f;
    // Sunk by 0.4 so that the tilt of up to 7 degrees doesn't lift the lower edge clear of the
    // mound.
    Piece boulder =
        Box({w, h, d}, {CellX(c) + rng.Signed() * spread, h * 0.5f - 0.4f, CellZ(r) + rng.Signed() * spread},
            Vary(s.rock, rng, 0.08f), {rng.Signed() * 7, rng.Range(0, 90), rng.Signed() * 7});
    b.Add("Rock", c, r, boulder);
    SnowCap(b, c, r, boulder);
  }
}

void Dune(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "dune");
  const LandStyle& s = b.style();
  // Wider than the cell even at its smallest, so that neighbouring dunes merge into one ridge.
  const float d = rng.Range(18, 22);
  b.Add(
      "Dune", c, r,
      Round("Sphere", d, d, {CellX(c) + rng.Signed() * 1.5f, 0.0f, CellZ(r) + rng.Signed() * 1.5f},
            Vary(s.rock, rng, 0.04f), {1, rng.Range(0.3f, 0.42f), rng.Range(0.8f, 1.05f)}, {0, rng.Range(0, 180), 0}));
  // An inner cell gets the second, smaller dune every time; a border cell gets it on about half
  // the draws. The test stops early for inner cells, so they don't use up that draw.
  if (!IsBorder(c, r) || rng.Unit() < 0.5f) {
    const float e = rng.Range(9, 12);
    b.Add("Dune", c, r,
          Round("Sphere", e, e, {CellX(c) + rng.Signed() * 4, 0.0f, CellZ(r) + rng.Signed() * 4},
                Shade(s.rock, rng.Range(1.02f, 1.08f)), {1, rng.Range(0.35f, 0.5f), 1}));
  }
}

// The centre is passed separately from the cell because Scatter plants small clumps away from the
// cell's centre; c and r serve only to name the pieces. The caller's random source is carried on,
// so successive clumps differ.
void Reeds(Builder& b, int c, int r, int stalks, float spread, float cellX, float cellZ, LandRng& rng) {
  for (int i = 0; i < stalks; ++i) {
    const float h = rng.Range(3, 4.8f);
    Piece stalk = Round("Cylinder", 0.22f, h, {cellX + rng.Signed() * spread, h * 0.5f, cellZ + rng.Signed() * spread},
                        Vary(b.style().scatterColour, rng, 0.12f), {1, 1, 1}, {rng.Signed() * 9, 0, rng.Signed() * 9});
    stalk.castShadows = false;
    b.Add("Reed", c, r, stalk);
  }
}

void ReedBank(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "reeds");
  b.Add("Bank", c, r,
        Round("Sphere", 16, 16, {CellX(c), 0.0f, CellZ(r)}, Vary(b.style().rock, rng, 0.05f), {1, 0.24f, 1}));
  Reeds(b, c, r, IsBorder(c, r) ? 3 : 9, 5.5f, CellX(c), CellZ(r), rng);
}

// Two or three blocks stacked in steps, each narrower than the one below and set into its top.
// With baseH = 10 the base spans -0.5 to 9.5 and the middle block starts at 8.8; this overlap
// hides the gaps that tilting and shifting would open. Snow goes on the highest block alone.
void Cliff(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "cliff");
  const LandStyle& s = b.style();
  const float baseH = rng.Range(9, 14);
  Piece base = Box({rng.Range(14, 15.5f), baseH, rng.Range(14, 15.5f)}, {CellX(c), baseH * 0.5f - 0.5f, CellZ(r)},
                   Vary(s.cliff, rng, 0.05f), {0, rng.Signed() * 6, 0});
  b.Add("Cliff", c, r, base);
  const float midH = rng.Range(5, 8.5f);
  Piece mid = Box({rng.Range(9, 11.5f), midH, rng.Range(9, 11.5f)},
                  {CellX(c) + rng.Signed() * 1.5f, baseH - 1.2f + midH * 0.5f, CellZ(r) + rng.Signed() * 1.5f},
                  Shade(s.cliff, 1.06f), {rng.Signed() * 4, rng.Range(10, 45), rng.Signed() * 4});
  b.Add("Cliff", c, r, mid);
  if (rng.Unit() < 0.6f) {
    const float topH = rng.Range(3, 6);
    // Placed from the middle block's own position, not the cell's centre, so that it follows that
    // block's random shift, with its foot 0.6 below the block's top.
    Piece top = Box({rng.Range(4.5f, 7), topH, rng.Range(4.5f, 7)},
                    {mid.position.x + rng.Signed() * 1.5f, mid.position.y + midH * 0.5f - 0.6f + topH * 0.5f,
                     mid.position.z + rng.Signed() * 1.5f},
                    Shade(s.cliff, 1.12f), {0, rng.Range(0, 90), 0});
    b.Add("Cliff", c, r, top);
    SnowCap(b, c, r, top);
  } else {
    SnowCap(b, c, r, mid);
  }
}

// ---------------------------------------------------------------- groves

void Tree(Builder& b, int c, int r, float x, float z, LandRng& rng, float size) {
  const LandStyle& s = b.style();
  // Drawn before the kind is looked at, so this draw is used up whatever the grove is. A kind that
  // matches no branch below adds no pieces.
  const Rgb leaf = Vary(s.foliage, rng, 0.1f);
  if (s.grove == "pine") {
    // The heights overlap so that no gap shows. At size 1 the trunk ends at 3.6, the lower tier
    // spans 3.0 to 6.2, the upper 5.9 to 8.7, and the snow begins at 8.65. All of them scale with
    // size, so a change to one height needs its neighbours checked.
    b.Add("Trunk", c, r, Round("Cylinder", 0.7f * size, 3.6f * size, {x, 1.8f * size, z}, s.trunk));
    b.Add("Pine", c, r, Round("Cylinder", 5.6f * size, 3.2f * size, {x, 4.6f * size, z}, leaf));
    b.Add("Pine", c, r, Round("Cylinder", 3.4f * size, 2.8f * size, {x, 7.3f * size, z}, Shade(leaf, 1.08f)));
    if (s.snow) b.Add("Snow", c, r, Round("Cylinder", 2.4f * size, 0.5f * size, {x, 8.9f * size, z}, kSnow));
  } else if (s.grove == "maple") {
    b.Add("Trunk", c, r, Round("Cylinder", 0.7f * size, 4.0f * size, {x, 2.0f * size, z}, s.trunk));
    b.Add("Crown", c, r, Round("Sphere", 6.2f * size, 6.2f * size, {x, 5.4f * size, z}, leaf, {1, 0.8f, 1}));
    b.Add("Crown", c, r,
          Round("Sphere", 4.2f * size, 4.2f * size, {x + rng.Signed() * 1.2f, 7.2f * size, z + rng.Signed() * 1.2f},
                Shade(leaf, 1.1f), {1, 0.85f, 1}));
  } else if (s.grove == "willow") {
    b.Add("Trunk", c, r, Round("Cylinder", 0.8f * size, 4.2f * size, {x, 2.1f * size, z}, s.trunk));
    b.Add("Willow", c, r, Round("Sphere", 7.2f * size, 7.2f * size, {x, 4.6f * size, z}, leaf, {1, 0.95f, 1}));
  } else if (s.grove == "palm") {
    const float lean = rng.Signed() * 10;
    const float h = 6.5f * size;
    b.Add("Palm", c, r, Round("Cylinder", 0.6f, h, {x, h * 0.5f, z}, s.trunk, {1, 1, 1}, {lean, 0, 0}));
    // The trunk turns about its middle, so its top moves by the sine of the lean times half its
    // height. With a lean of 10 degrees and h = 6.5 that is 0.174 * 3.25, about 0.56 units along
    // z, and the fronds are centred there instead of above the foot.
    const float topZ = z + std::sin(lean * kPi / 180.0f) * h * 0.5f;
    for (int k = 0; k < 5; ++k) {
      // Five fronds 72 degrees apart. The jitter of less than 30 degrees is smaller than that
      // spacing, so they stay spread round the trunk.
      Piece frond = Box({4.8f * size, 0.2f, 1.2f}, {x, h - 0.2f, topZ}, leaf, {0, k * 72.0f + rng.Range(0, 30), -22});
      b.Add("Frond", c, r, frond);
    }
  } else if (s.grove == "dead") {
    const float h = rng.Range(5, 6.8f) * size;
    b.Add("Dead", c, r, Round("Cylinder", 0.6f, h, {x, h * 0.5f, z}, s.trunk, {1, 1, 1}, {rng.Signed() * 6, 0, 0}));
    for (int k = 0; k < 2; ++k) {
      const float yaw = rng.Range(0, 360);
      b.Add(
          "Branch", c, r,
          Round("Cylinder", 0.28f, 2.8f, {x + std::cos(yaw) * 0.8f, h * (0.62f + 0.15f * k), z + std::sin(yaw) * 0.8f},
                s.trunk, {1, 1, 1}, {0, yaw, k == 0 ? 42.0f : -38.0f}));
    }
  }
}

// Bamboo fills the cell with thin stalks under a shared canopy instead of placing single trees,
// which is why Grove hands the whole cell over. The three flattened leaf spheres hang at 8 to
// 10.5, around the upper part of stalks 9 to 12.5 high.
void Bamboo(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "bamboo");
  const LandStyle& s = b.style();
  const int stalks = IsBorder(c, r) ? 5 : 8;
  for (int i = 0; i < stalks; ++i) {
    const float h = rng.Range(9, 12.5f);
    b.Add("Bamboo", c, r,
          Round("Cylinder", rng.Range(0.26f, 0.36f), h,
                {CellX(c) + rng.Signed() * 5.5f, h * 0.5f, CellZ(r) + rng.Signed() * 5.5f}, Vary(s.trunk, rng, 0.1f),
                {1, 1, 1}, {rng.Signed() * 5, 0, rng.Signed() * 5}));
  }
  for (int i = 0; i < 3; ++i) {
    b.Add("Leaves", c, r,
          Round("Sphere", rng.Range(4, 6), 4,
                {CellX(c) + rng.Signed() * 4.5f, rng.Range(8, 10.5f), CellZ(r) + rng.Signed() * 4.5f},
                Vary(s.foliage, rng, 0.1f), {1, 0.45f, 1}));
  }
}

void Grove(Builder& b, int c, int r) {
  if (b.style().grove == "bamboo") {
    Bamboo(b, c, r);
    return;
  }
  LandRng rng = b.Rng(c, r, "grove");
  const int trees = IsBorder(c, r) ? 2 : 3;
  // One tree in each of three sectors of the cell, so that they never stand in one another.
  const float turn = rng.Range(0, 2 * kPi);
  // Three trees stand 120 degrees apart and a border cell's two stand opposite each other. At the
  // least distance of 2.5 from the centre, three trunks are still 2.5 * 1.73, about 4.3 units,
  // from one another.
  for (int i = 0; i < trees; ++i) {
    const float a = turn + static_cast<float>(i) * 2 * kPi / static_cast<float>(trees);
    const float d = rng.Range(2.5f, 4.5f);
    Tree(b, c, r, CellX(c) + std::cos(a) * d, CellZ(r) + std::sin(a) * d, rng, rng.Range(0.85f, 1.25f));
  }
}

// ---------------------------------------------------------------- water and bridges

void Water(Builder& b, int c, int r) {
  // Its top a little above the ground's patches, roads and paving, so nothing shows through it.
  Piece water = Box({L, 0.3f, L}, {CellX(c), -0.03f, CellZ(r)}, b.style().water);
  water.castShadows = false;
  b.Add("Water", c, r, water);
}

// The bridge cell is filled with water first, so the stream passes unbroken under the deck.
void Bridge(Builder& b, int c, int r) {
  Water(b, c, r);
  // The deck runs across the water: along z when the water lies east and west of it.
  const bool alongZ = b.At(c - 1, r) == '~' && b.At(c + 1, r) == '~';
  // Longer than the cell by 0.6, so the deck reaches 0.3 over the ground at either end.
  const Vec3f deck = alongZ ? Vec3f{5.5f, 0.35f, L + 0.6f} : Vec3f{L + 0.6f, 0.35f, 5.5f};
  b.Add("Deck", c, r, Box(deck, {CellX(c), 0.18f, CellZ(r)}, kWood));
  for (float side : {-2.6f, 2.6f}) {
    const Vec3f rail = alongZ ? Vec3f{0.25f, 0.45f, L + 0.6f} : Vec3f{L + 0.6f, 0.45f, 0.25f};
    const Vec3f at = alongZ ? Vec3f{CellX(c) + side, 0.85f, CellZ(r)} : Vec3f{CellX(c), 0.85f, CellZ(r) + side};
    b.Add("Rail", c, r, Box(rail, at, kDarkWood));
  }
}

// ---------------------------------------------------------------- cities

bool IsWallLine(char code) {
  // Gates count as part of the line, so a wall beside a gate keeps its direction and puts no
  // merlons on the side that touches it.
  return code == 'H' || code == '+' || code == '!';
}

void CityWall(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "wall");
  const LandStyle& s = b.style();
  // These look at neighbours outside the grid when the cell is on its edge, so Land::At has to
  // accept indices one step beyond it.
  const bool eastWest = IsWallLine(b.At(c - 1, r)) || IsWallLine(b.At(c + 1, r));
  const bool northSouth = IsWallLine(b.At(c, r - 1)) || IsWallLine(b.At(c, r + 1));
  // A cell with wall neighbours on both axes is a corner, and so is one where walls meet in a T or
  // a cross; outside ruined cities all of these become towers.
  const bool corner = eastWest && northSouth;
  const float x = CellX(c), z = CellZ(r);
  if (s.cityWall == "ruined") {
    // A ruined wall keeps a low continuous base over the full cell, so the line stays closed, and
    // taller chunks break its outline. Towers, coping and merlons belong to the other wall kinds,
    // hence the early return.
    const float low = rng.Range(1.5f, 3);
    b.Add("Wall", c, r, Box({L, low, L}, {x, low * 0.5f, z}, Vary(s.wall, rng, 0.05f)));
    const int chunks = 1 + rng.Below(2);
    for (int i = 0; i < chunks; ++i) {
      const float h = rng.Range(3, 6.5f);
      b.Add("Wall", c, r,
            Box({rng.Range(4, 8), h, rng.Range(4, 8)}, {x + rng.Signed() * 4, h * 0.5f, z + rng.Signed() * 4},
                Vary(s.wall, rng, 0.07f), {rng.Signed() * 4, rng.Signed() * 5, rng.Signed() * 4}));
    }
    for (int i = 0; i < 3; ++i) {
      const float e = rng.Range(0.9f, 1.9f);
      // The centre is at 0.3 of e and half the height is 0.35 of e, so the block sits slightly in
      // the ground before it is tilted.
      Piece rubble = Box({e, e * 0.7f, e}, {x + rng.Signed() * 6.5f, e * 0.3f, z + rng.Signed() * 6.5f},
                         Vary(s.wall, rng, 0.1f), {rng.Range(0, 30), rng.Range(0, 90), rng.Range(0, 30)});
      rubble.castShadows = false;
      b.Add("Rubble", c, r, rubble);
    }
    return;
  }
  const bool stone = s.cityWall == "stone";
  // Towers rise above the walls they join: 8.5 against 6 in stone, 7 against 5 otherwise.
  const float height = corner ? (stone ? 8.5f : 7.0f) : (stone ? 6.0f : 5.0f);
  b.Add(corner ? "Tower" : "Wall", c, r, Box({L, height, L}, {x, height * 0.5f, z}, Vary(s.wall, rng, 0.03f)));
  if (corner) {
    // The two roof slabs meet exactly: the wide one spans height to height + 0.8, and the narrow
    // one goes on from there to height + 2.4.
    b.Add("Roof", c, r, Box({L + 1.6f, 0.8f, L + 1.6f}, {x, height + 0.4f, z}, s.roof));
    b.Add("Roof", c, r, Box({8.5f, 1.6f, 8.5f}, {x, height + 1.6f, z}, Shade(s.roof, 1.12f)));
    return;
  }
  if (!stone) {
    b.Add("Coping", c, r, Box({L - 1.4f, 1.0f, L - 1.4f}, {x, height + 0.5f, z}, Shade(s.wall, 0.9f)));
    return;
  }
  // Merlons along the sides that face away from the wall's line.
  const struct { int dc, dr; } sides[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  for (const auto& side : sides) {
    if (IsWallLine(b.At(c + side.dc, r + side.dr))) continue;
    for (int k = 0; k < 4; ++k) {
      // Four merlons at about -5.6, -1.9, 1.9 and 5.6, evenly spaced and centred on the cell.
      const float along = -5.6f + static_cast<float>(k) * 3.73f;
      // A merlon is 1.2 thick, so pulling its centre in by 0.6 puts its outer face flush with the
      // wall's.
      const float edge = L * 0.5f - 0.6f;
      // The row step is subtracted because north, dr = -1, is +z; the column step is added as it
      // is.
      const Vec3f at = side.dr != 0 ? Vec3f{x + along, height + 0.7f, z - static_cast<float>(side.dr) * edge}
                                    : Vec3f{x + static_cast<float>(side.dc) * edge, height + 0.7f, z + along};
      const Vec3f size = side.dr != 0 ? Vec3f{2.2f, 1.4f, 1.2f} : Vec3f{1.2f, 1.4f, 2.2f};
      b.Add("Merlon", c, r, Box(size, at, Shade(s.wall, 0.94f)));
    }
  }
}

void Gate(Builder& b, int c, int r) {
  const LandStyle& s = b.style();
  const float x = CellX(c), z = CellZ(r);
  // '+' stands in a wall running east and west: its passage runs north and south.
  const bool passageAlongZ = b.At(c, r) == '+';
  const float pillarH = s.cityWall == "ruined" ? 5.5f : 7.5f;
  // The posts are 3 wide and centred 6 from the middle. They fill the cell out to its edges, where
  // they meet the wall, and leave a passage 9 units wide.
  for (float side : {-6.0f, 6.0f}) {
    const Vec3f size = passageAlongZ ? Vec3f{3, pillarH, L} : Vec3f{L, pillarH, 3};
    const Vec3f at = passageAlongZ ? Vec3f{x + side, pillarH * 0.5f, z} : Vec3f{x, pillarH * 0.5f, z + side};
    b.Add("Gatepost", c, r, Box(size, at, s.wall));
  }
  b.Add("Paving", c, r, Box({L, 0.1f, L}, {x, 0.05f, z}, s.pave));
  // A ruined gate is two shorter posts and the paving, open to the sky.
  if (s.cityWall == "ruined") return;
  b.Add("Lintel", c, r, Box({L, 2.2f, L}, {x, pillarH + 1.1f, z}, Shade(s.wall, 0.95f)));
  b.Add("Roof", c, r, Box({L + 1.8f, 0.8f, L + 1.8f}, {x, pillarH + 2.6f, z}, s.roof));
  b.Add("Roof", c, r, Box({9.5f, 1.6f, 9.5f}, {x, pillarH + 3.6f, z}, Shade(s.roof, 1.12f)));
  for (float face : {-1.0f, 1.0f}) {
    const Vec3f size = passageAlongZ ? Vec3f{3.6f, 1.3f, 0.3f} : Vec3f{0.3f, 1.3f, 3.6f};
    // Half the plaque's 0.3 thickness is added to the half cell, so its back lies against the
    // lintel's face, one plaque at each mouth of the passage.
    const Vec3f at = passageAlongZ ? Vec3f{x, pillarH + 1.1f, z + face * (L * 0.5f + 0.15f)}
                                   : Vec3f{x + face * (L * 0.5f + 0.15f), pillarH + 1.1f, z};
    b.Add("Plaque", c, r, Box(size, at, kCinnabar));
  }
}

// Rotates a local offset (x, z) by a yaw in degrees: a yaw of 90 turns +z into +x.
Vec3f Turned(float x, float y, float z, float yawDegrees) {
  const float a = yawDegrees * kPi / 180.0f;
  // The height passes through unchanged. House's door offset (0, 1.5, 5.05) at a yaw of 90 becomes
  // (5.05, 1.5, 0), which is the east side.
  return {x * std::cos(a) + z * std::sin(a), y, -x * std::sin(a) + z * std::cos(a)};
}

void House(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "house");
  const LandStyle& s = b.style();
  const float x = CellX(c), z = CellZ(r);
  // The door faces the first open side: north (+z), east, south, west.
  float yaw = 0;
  const struct {
    int dc, dr;
    float yaw;
  } fronts[] = {{0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, 270}};
  for (const auto& f : fronts) {
    if (!IsWallCode(b.At(c + f.dc, r + f.dr))) {
      yaw = f.yaw;
      break;
    }
  }
  const Rgb plaster = Vary(s.plaster, rng, 0.05f);
  b.Add("House", c, r, Box({11, 4.6f, 10}, {x, 2.3f, z}, plaster, {0, yaw, 0}));
  // Eaves, roof and ridge are stacked on the 4.6 high body: eaves from 4.6 to 5.2, roof up to
  // 6.65, ridge up to 7.15. They share the body's yaw, which is what keeps them aligned with the
  // door.
  b.Add("Eaves", c, r, Box({13.4f, 0.6f, 12.4f}, {x, 4.9f, z}, s.roof, {0, yaw, 0}));
  b.Add("Roof", c, r, Box({9.5f, 1.5f, 7.6f}, {x, 5.9f, z}, Shade(s.roof, 1.1f), {0, yaw, 0}));
  b.Add("Ridge", c, r, Box({11.2f, 0.5f, 1.2f}, {x, 6.9f, z}, Shade(s.roof, 0.8f), {0, yaw, 0}));
  // The body is 10 deep, so its front is at 5. The door is 0.2 thick and centred at 5.05, which
  // lets it stand 0.15 proud of the plaster.
  const Vec3f door = Turned(0, 1.5f, 5.05f, yaw);
  b.Add("Door", c, r, Box({2.0f, 3.0f, 0.2f}, {x + door.x, door.y, z + door.z}, kDarkWood, {0, yaw, 0}));
}

void Ruin(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "ruin");
  const LandStyle& s = b.style();
  const float x = CellX(c), z = CellZ(r);
  // Along x or along z, a few degrees off true.
  const float yaw = static_cast<float>(rng.Below(2)) * 90 + rng.Signed() * 8;
  const float low = rng.Range(1.2f, 2.4f);
  b.Add("Ruin", c, r,
        Box({rng.Range(10, 14), low, rng.Range(2.5f, 4)}, {x, low * 0.5f, z}, Vary(s.rock, rng, 0.06f), {0, yaw, 0}));
  const int chunks = 1 + rng.Below(2);
  for (int i = 0; i < chunks; ++i) {
    const float h = rng.Range(3, 6.5f);
    // Offsets are drawn in the wall's own frame, up to 4.5 along it and 0.8 across, and then
    // turned by its yaw. The tall chunks thus rise out of the low wall whichever way it runs.
    const Vec3f at = Turned(rng.Signed() * 4.5f, h * 0.5f, rng.Signed() * 0.8f, yaw);
    b.Add("Ruin", c, r,
          Box({rng.Range(2.5f, 5), h, rng.Range(2, 3.2f)}, {x + at.x, at.y, z + at.z}, Vary(s.rock, rng, 0.08f),
              {rng.Signed() * 5, yaw, rng.Signed() * 6}));
  }
  for (int i = 0; i < 3; ++i) {
    const float e = rng.Range(0.8f, 1.8f);
    Piece rubble = Box({e, e * 0.7f, e}, {x + rng.Signed() * 6, e * 0.3f, z + rng.Signed() * 6},
                       Vary(s.rock, rng, 0.1f), {rng.Range(0, 30), rng.Range(0, 90), rng.Range(0, 30)});
    rubble.castShadows = false;
    b.Add("Rubble", c, r, rubble);
  }
}

// ---------------------------------------------------------------- open features

// Paving under each city: one slab over the rectangle of its interior cells.
void CityPaving(Builder& b) {
  // The cells hold the column in x and the row in y. The bounds start inverted, so a city needs at
  // least one cell for them to mean anything. The slab covers the whole bounding rectangle,
  // including any cell inside it that the list leaves out.
  for (const game::MapCityData& city : CitiesOf(b.land())) {
    float minC = 1e9f, maxC = -1e9f, minR = 1e9f, maxR = -1e9f;
    for (const glm::vec2& cell : city.grayGrid) {
      minC = std::min(minC, cell.x);
      maxC = std::max(maxC, cell.x);
      minR = std::min(minR, cell.y);
      maxR = std::max(maxR, cell.y);
    }
    // One is added because the bounds are cell centres. Columns 3 to 5 with cells of 15 give a
    // width of 45 centred at x = 60, which is 37.5 to 82.5, the outer edges of those cells.
    Piece slab = Box({(maxC - minC + 1) * L, 0.1f, (maxR - minR + 1) * L},
                     {(minC + maxC) * 0.5f * L, 0.05f, -(minR + maxR) * 0.5f * L}, b.style().pave);
    slab.castShadows = false;
    b.Add("Paving", static_cast<int>(minC), static_cast<int>(minR), slab);
  }
}

// The codes a road may run up to: the road itself, gates, bridges, ':' cells, plazas and treasury
// sites. Beside anything else a strip stops within its last cell.
bool RoadEnds(char code) {
  return code == ',' || code == '+' || code == '!' || code == '=' || code == ':' || code == 'K' ||
         std::string_view("NSEW").find(code) != std::string_view::npos;
}

// Roads as straight strips over runs of road cells, reaching into the gate, bridge or square at
// either end; a road cell alone is a small square.
void Roads(Builder& b) {
  const Rgb colour = b.style().road;
  constexpr float kWidth = 5.0f;
  // Indexed by row, then column. It marks the cells covered by a run of two or more, so that the
  // last pass finds the ones left alone.
  std::vector<std::vector<bool>> inRun(kGridCount, std::vector<bool>(kGridCount, false));
  // Draws one strip from cell `from` to cell `to`, along x in row `fixed` or along z in column
  // `fixed`.
  auto strip = [&](bool alongX, int fixed, int from, int to) {
    float start = static_cast<float>(from) * L, end = static_cast<float>(to) * L;
    const char before = alongX ? b.At(from - 1, fixed) : b.At(fixed, from - 1);
    const char after = alongX ? b.At(to + 1, fixed) : b.At(fixed, to + 1);
    if (RoadEnds(before) && before != ',') start -= L * 0.5f;
    if (RoadEnds(after) && after != ',') end += L * 0.5f;
    // The added width lets each end run half a width past its last centre, so strips meeting at a
    // bend fill the corner. Cells 2 to 4 of 15 units give 30 to 60, drawn as 27.5 to 62.5. With a
    // gate at cell 1 the start moves to 22.5 and the strip begins at 20, 2.5 inside the gate's
    // cell.
    const float length = end - start + kWidth;
    const float middle = (start + end) * 0.5f;
    // Along z the middle is negated, since rows run toward -z; the length needs no sign.
    Piece road = alongX ? Box({length, 0.08f, kWidth}, {middle, 0.04f, CellZ(fixed)}, colour)
                        : Box({kWidth, 0.08f, length}, {CellX(fixed), 0.04f, -middle}, colour);
    road.castShadows = false;
    b.Add("Road", alongX ? from : fixed, alongX ? fixed : from, road);
  };
  // Runs of at least two cells are found first along the rows, then along the columns. A cell
  // where a road bends or crosses belongs to both and gets both strips. The scan for a run's end
  // relies on Land::At returning something other than ',' outside the grid.
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount;) {
      if (b.At(c, r) != ',') {
        ++c;
        continue;
      }
      int end = c;
      while (b.At(end + 1, r) == ',') ++end;
      if (end > c) {
        strip(true, r, c, end);
        for (int k = c; k <= end; ++k) inRun[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = true;
      }
      // Steps past the cell that ended the run, which is already known not to be road.
      c = end + 1;
    }
  }
  for (int c = 0; c < kGridCount; ++c) {
    for (int r = 0; r < kGridCount;) {
      if (b.At(c, r) != ',') {
        ++r;
        continue;
      }
      int end = r;
      while (b.At(c, end + 1) == ',') ++end;
      if (end > r) {
        strip(false, c, r, end);
        for (int k = r; k <= end; ++k) inRun[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = true;
      }
      r = end + 1;
    }
  }
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      if (b.At(c, r) != ',' || inRun[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) continue;
      // A lone cell becomes a strip along x if it has something to join to the west or east, and
      // otherwise along z, where it reaches north or south in the same way. With nothing to join
      // it stays a square of the road's width.
      const bool alongX = RoadEnds(b.At(c - 1, r)) || RoadEnds(b.At(c + 1, r));
      strip(alongX, alongX ? r : c, alongX ? c : r, alongX ? c : r);
    }
  }
}

void Plaza(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "plaza");
  const LandStyle& s = b.style();
  const float x = CellX(c), z = CellZ(r);
  // The floor's top is at 0.14, above the city paving at 0.1. The foot heights of the stele and
  // lanterns below are worked out from this top, so they have to move with it.
  Piece floor = Box({13.5f, 0.14f, 13.5f}, {x, 0.07f, z}, Shade(s.pave, 1.06f));
  floor.castShadows = false;
  b.Add("Plaza", c, r, floor);
  // One stele per plaza: on its north-west cell.
  if (b.At(c - 1, r) != 'K' && b.At(c, r - 1) != 'K') {
    b.Add("Stele", c, r, Box({1.4f, 3.4f, 0.6f}, {x, 1.84f, z}, Shade(s.rock, 0.8f), {0, rng.Range(-20, 20), 0}));
    b.Add("Stele", c, r, Box({2.2f, 0.5f, 1.2f}, {x, 0.39f, z}, Shade(s.rock, 0.7f)));
  }
  // Every plaza cell has its own four lanterns, so a plaza of several cells carries a regular
  // pattern of them.
  for (float dx : {-5.2f, 5.2f}) {
    for (float dz : {-5.2f, 5.2f}) {
      b.Add("Lantern", c, r, Round("Cylinder", 0.5f, 1.5f, {x + dx, 0.89f, z + dz}, Shade(s.wall, 0.7f)));
      b.Add("Lantern", c, r, Box({0.9f, 0.45f, 0.9f}, {x + dx, 1.86f, z + dz}, kCinnabar));
    }
  }
}

// Lays the base for a treasury on its cell: a plinth and four corner blocks. The building itself
// is a separate template.
void TreasurySite(Builder& b, int c, int r) {
  const LandStyle& s = b.style();
  const float x = CellX(c), z = CellZ(r);
  Piece plinth = Box({14, 0.16f, 14}, {x, 0.08f, z}, Shade(s.pave, 0.94f));
  plinth.castShadows = false;
  b.Add("Plinth", c, r, plinth);
  for (float dx : {-6.3f, 6.3f}) {
    for (float dz : {-6.3f, 6.3f})
      b.Add("Cornerstone", c, r, Box({1, 0.8f, 1}, {x + dx, 0.4f, z + dz}, Shade(s.rock, 0.9f)));
  }
}

// ---------------------------------------------------------------- the ground

void Scatter(Builder& b, int c, int r) {
  LandRng rng = b.Rng(c, r, "scatter");
  const LandStyle& s = b.style();
  // Adding 0.5 before the cast rounds to the nearest whole number. A density of 1 gives 1 to 4
  // growths, for example 3 when Unit returns 0.5, and a density of 0 gives none.
  const int n = static_cast<int>(s.scatterDensity * 3.0f * (0.4f + rng.Unit()) + 0.5f);
  for (int i = 0; i < n; ++i) {
    const float x = CellX(c) + rng.Signed() * 6.5f, z = CellZ(r) + rng.Signed() * 6.5f;
    const Rgb colour = Vary(s.scatterColour, rng, 0.12f);
    Piece p;
    if (s.scatter == "grass" || s.scatter == "ferns") {
      const float d = s.scatter == "grass" ? rng.Range(0.8f, 1.6f) : rng.Range(1.2f, 2.4f);
      p = Round("Sphere", d, d, {x, 0.08f, z}, colour, {1, 0.45f, 1});
    } else if (s.scatter == "stones" || s.scatter == "rubble") {
      p = Box({rng.Range(0.5f, 1.4f), rng.Range(0.3f, 0.8f), rng.Range(0.5f, 1.2f)}, {x, 0.12f, z}, colour,
              {rng.Range(0, 20), rng.Range(0, 90), rng.Range(0, 20)});
    } else if (s.scatter == "thorns") {
      const float d = rng.Range(0.7f, 1.3f);
      p = Round("Sphere", d, d, {x, d * 0.25f, z}, colour, {1, 0.7f, 1});
    } else if (s.scatter == "snow") {
      const float d = rng.Range(1.5f, 3.5f);
      p = Round("Sphere", d, d, {x, 0.0f, z}, colour, {1, 0.25f, 1});
    } else if (s.scatter == "flowers") {
      const float d = rng.Range(0.9f, 1.5f);
      // The tuft takes a darker shade of the ground, so the scatter colour shows in the blossom
      // alone. The blossom is left in p and added at the end of the loop like other growth.
      Piece tuft = Round("Sphere", d, d, {x, 0.08f, z}, Shade(s.ground, 0.8f), {1, 0.45f, 1});
      tuft.castShadows = false;
      b.Add("Tuft", c, r, tuft);
      p = Round("Sphere", 0.45f, 0.45f, {x + rng.Signed() * 0.3f, 0.42f, z + rng.Signed() * 0.3f}, colour);
    } else {  // reeds
      // Also reached by a scatter name that matches none of the above. Reeds adds its own pieces,
      // so the rest of the loop, which would add p, is skipped.
      Reeds(b, c, r, 3, 0.5f, x, z, rng);
      continue;
    }
    p.castShadows = false;
    b.Add("Growth", c, r, p);
  }
}

void Patches(Builder& b) {
  // The patches belong to the whole land, not a cell, so the source is keyed with -1, -1, which is
  // no cell of the grid.
  LandRng rng = LandRng::For(b.land().id, -1, -1, "patches");
  for (int i = 0; i < 16; ++i) {
    Piece patch;
    patch.shape = "Plane";
    patch.size = {rng.Range(25, 70), 1, rng.Range(25, 70)};
    // Each patch lies 0.002 above the one before, from 0.02 to 0.05, so overlapping patches don't
    // flicker against each other or the ground, and all stay below the roads. The reach of 285 is
    // a plain number that doesn't follow kGridCount.
    patch.position = {rng.Range(0, 285), 0.02f + 0.002f * static_cast<float>(i), -rng.Range(0, 285)};
    patch.rotation = {0, rng.Range(0, 90), 0};
    patch.colour = Vary(b.style().patch, rng, 0.04f);
    patch.castShadows = false;
    b.Add("Patch", 0, 0, patch);
  }
}

// What lies beyond the grid, fading into the fog: two rings of the land's hills, mountains,
// forest, dunes or marsh.
void Surroundings(Builder& b) {
  const LandStyle& s = b.style();
  LandRng rng = LandRng::For(b.land().id, -1, -1, "surroundings");
  // The outer edges of the grid, half a cell beyond the centres of the first and last cells.
  const float lo = -L * 0.5f, hi = static_cast<float>(kGridCount) * L - L * 0.5f;
  for (int ring = 0; ring < 2; ++ring) {
    const float step = ring == 0 ? 22.0f : 34.0f;
    // Walks clockwise round the grid's edge, with t as the distance covered. Were a side 300 long,
    // t = 660 would be 60 units into side 2, the south.
    for (float t = 0; t < 4 * (hi - lo); t += step) {
      const int side = static_cast<int>(t / (hi - lo));
      const float u = t - static_cast<float>(side) * (hi - lo);
      // Each shape is sized first, then set back from the grid's edge so that it reaches at most
      // into the outer ring of cells (which are walls on every land).
      float size = 0, height = 0;
      if (s.surroundings == "mountains") {
        size = rng.Range(28, 46);
        // The outer ring is taller, so that its peaks show above the inner ones.
        height = rng.Range(24, 58) * (ring == 0 ? 0.8f : 1.25f);
      } else if (s.surroundings == "forest") {
        size = rng.Range(14, 24);
      } else if (s.surroundings == "marsh") {
        size = rng.Range(24, 40);
      } else {
        size = rng.Range(40, 80);
      }
      // In the first ring the near side, taken as half the size, ends 3 to 9 units inside the
      // grid: with size 40 the centre is 11 to 17 outside and the half size is 20. In the second
      // ring the same shape is centred 43 to 49 outside, which leaves its near side at least 23
      // beyond the edge.
      const float back = size * 0.5f - 9.0f + (ring == 0 ? 0.0f : size * 0.5f + 12.0f) + rng.Range(0, 6);
      const float along = lo + u + rng.Signed() * 5;
      float x = 0, z = 0;
      if (side == 0) {
        // Rows are negated here as in CellZ: lo, the edge of row 0, becomes the northern side at
        // positive z, and hi the southern.
        x = along, z = -(lo - back);  // north
      } else if (side == 1) {
        x = hi + back, z = -along;  // east
      } else if (side == 2) {
        x = hi - u, z = -(hi + back);  // south
      } else {
        x = lo - back, z = -(hi - u);  // west
      }
      // Distance and ring stand in for column and row in the piece's name, as in "Peak 68_1"; they
      // are no cell of the grid.
      const int cell = static_cast<int>(t);
      if (s.surroundings == "mountains") {
        // The foot lies 2 below the ground to cover the edge that tilting raises.
        Piece peak = Box({size, height, size * rng.Range(0.8f, 1.2f)}, {x, height * 0.5f - 2, z},
                         Vary(s.cliff, rng, 0.08f), {rng.Signed() * 5, rng.Range(0, 90), rng.Signed() * 5});
        b.Add("Peak", cell, ring, peak);
        SnowCap(b, cell, ring, peak);
      } else if (s.surroundings == "forest") {
        b.Add("Forest", cell, ring,
              Round("Sphere", size, size, {x, size * 0.35f, z}, Shade(Vary(s.foliage, rng, 0.1f), 0.85f),
                    {1, rng.Range(0.9f, 1.3f), 1}));
      } else if (s.surroundings == "marsh") {
        b.Add("Bank", cell, ring, Round("Sphere", size, size, {x, 0, z}, Vary(s.rock, rng, 0.06f), {1, 0.22f, 1}));
      } else {  // hills, dunes
        const Rgb colour =
            s.surroundings == "dunes" ? Vary(s.rock, rng, 0.04f) : Vary(Blend(s.rock, s.ground, 0.45f), rng, 0.06f);
        b.Add("Hill", cell, ring,
              Round("Sphere", size, size, {x, 0, z}, colour, {1, rng.Range(0.25f, 0.45f), rng.Range(0.7f, 1.2f)},
                    {0, rng.Range(0, 180), 0}));
      }
    }
  }
}

// Writes the style's light, fog and sky as a component of the terrain's root. Ambient and fog are
// plain arrays of three numbers, while the sky goes through ColourJson with its default alpha.
nlohmann::ordered_json Atmosphere(const LandStyle& s) {
  nlohmann::ordered_json a;
  a["type"] = "Atmosphere";
  a["ambient"] = nlohmann::json::array({s.ambient.r, s.ambient.g, s.ambient.b});
  a["fogColor"] = nlohmann::json::array({s.fog.r, s.fog.g, s.fog.b});
  a["fogStart"] = s.fogStart;
  a["fogEnd"] = s.fogEnd;
  a["sky"] = ColourJson(s.sky);
  return a;
}

}  // namespace

nlohmann::ordered_json TerrainTemplate(const Land& land) {
  Builder b(land);
  // Centre of the grid: halfway between the first cell's centre at 0 and the last one's at
  // (kGridCount - 1) * L. It is negated for z.
  const float middle = (static_cast<float>(kGridCount) - 1) * L * 0.5f;
  Piece ground;
  ground.shape = "Plane";
  // Far larger than the grid, so that the surroundings stand on it too.
  ground.size = {900, 1, 900};
  ground.position = {middle, 0, -middle};
  ground.colour = land.style.ground;
  ground.castShadows = false;
  b.Add("Ground", 0, 0, ground);
  Patches(b);
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      // Growth is limited to open cells; cells with other codes are left to the other template.
      if (land.At(c, r) == '.') Scatter(b, c, r);
    }
  }
  Surroundings(b);

  nlohmann::ordered_json root;
  root["name"] = "Terrain" + std::to_string(land.id);
  nlohmann::ordered_json trigger;
  trigger["type"] = "BoxCollider";
  trigger["isTrigger"] = true;
  trigger["size"] = nlohmann::json::array({kGridCount * L, 1.0, kGridCount * L});
  // The trigger is 1 high and centred at -0.45, so its top is 0.05 above the ground. In plan it
  // covers exactly the grid, not the ground plane that extends past it.
  trigger["center"] = nlohmann::json::array({middle, -0.45, -middle});
  root["components"] = nlohmann::ordered_json::array({Atmosphere(land.style), trigger});
  // Taken last, because this empties the builder.
  root["children"] = b.Children();
  return root;
}

// Paving and roads are laid first, as they span several cells, and then each cell is built by its
// code. The pieces are placed independently of one another, so the order affects nothing but the
// running numbers in their names.
nlohmann::ordered_json TerrainMapTemplate(const Land& land) {
  Builder b(land);
  CityPaving(b);
  Roads(b);
  for (int r = 0; r < kGridCount; ++r) {
    for (int c = 0; c < kGridCount; ++c) {
      switch (land.At(c, r)) {
        case '#':
          if (land.style.natural == "dune") {
            Dune(b, c, r);
          } else if (land.style.natural == "reeds") {
            ReedBank(b, c, r);
          } else {
            // The fallback for any natural style other than dunes and reeds.
            Rock(b, c, r);
          }
          break;
        case '^':
          Cliff(b, c, r);
          break;
        case 'T':
          Grove(b, c, r);
          break;
        case '~':
          Water(b, c, r);
          break;
        case '=':
          Bridge(b, c, r);
          break;
        case 'H':
          CityWall(b, c, r);
          break;
        case '+':
        case '!':
          Gate(b, c, r);
          break;
        case 'h':
          House(b, c, r);
          break;
        case 'X':
          Ruin(b, c, r);
          break;
        case 'K':
          Plaza(b, c, r);
          break;
        case 'N':
        case 'S':
        case 'E':
        case 'W':
          TreasurySite(b, c, r);
          break;
        // Open ground, roads and ':' cells have nothing standing on them. Roads are already drawn
        // by then, and open ground gets its growth in TerrainTemplate.
        default:
          break;
      }
    }
  }
  nlohmann::ordered_json root;
  root["name"] = "TerrainMap" + std::to_string(land.id);
  root["children"] = b.Children();
  return root;
}

// Door, boxes and walls get colliders, while the trim is there to be seen only. Names are fixed
// words here, without the Builder's cell and running number.
nlohmann::ordered_json TreasuryTemplate() {
  // Built about its own centre, half a cell above the ground: the game places it at the height
  // of half a cell, so its floor is at -7.5. The door faces north (+z) before the building turns.
  const float floor = -L * 0.5f;
  const Rgb plaster{0.82f, 0.76f, 0.64f}, roof{0.22f, 0.2f, 0.2f}, stone{0.6f, 0.58f, 0.55f};
  const Rgb door{0.45f, 0.16f, 0.12f}, chest{0.55f, 0.38f, 0.16f}, gold{0.788f, 0.604f, 0.18f};
  // Gives a piece a collider that matches its mesh. The collider is taken from the size alone, so
  // it fits only pieces whose scale is left at 1.
  auto solid = [](Piece piece) {
    nlohmann::ordered_json object = PieceObject(piece);
    nlohmann::ordered_json collider;
    collider["type"] = "BoxCollider";
    collider["size"] = nlohmann::json::array({piece.size.x, piece.size.y, piece.size.z});
    object["components"].push_back(collider);
    return object;
  };
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  // Fills the opening in the north wall: 3.6 wide like `gap`, centred at z = 5 like `half`, and
  // 5.2 high, where the lintel begins. These numbers are written out separately and have to change
  // together.
  Piece doorPiece = Box({3.6f, 5.2f, 0.5f}, {0, floor + 2.6f, 5.0f}, door);
  doorPiece.name = "Door";
  children.push_back(solid(doorPiece));
  int index = 0;
  // Two rows of four, numbered from the south: 1 to 4 on the west side and 5 to 8 on the east.
  for (float x : {-3.4f, 3.4f}) {
    for (float z : {-3.4f, -1.4f, 0.6f, 2.6f}) {
      // Turned a quarter so that both rows face the middle aisle. Each box then takes up 1.6 along
      // z, which leaves 0.4 between boxes placed 2 apart. Its foot is at floor + 0.1, the top of
      // the floor slab.
      Piece box = Box({1.6f, 1.0f, 1.1f}, {x, floor + 0.6f, z}, chest, {0, x < 0 ? 90.0f : -90.0f, 0});
      box.name = "TreasureBox" + std::to_string(++index);
      nlohmann::ordered_json object = PieceObject(box);
      nlohmann::ordered_json trigger;
      trigger["type"] = "BoxCollider";
      trigger["isTrigger"] = true;
      // The same dimensions as the box above, repeated as numbers.
      trigger["size"] = nlohmann::json::array({1.6, 1.0, 1.1});
      object["components"].push_back(trigger);
      nlohmann::ordered_json payer;
      payer["type"] = "TreasureBox";
      object["components"].push_back(payer);
      // A child of the box, so its position is relative to the box's centre and it turns along
      // with it. It spans 0.475 to 0.725, just closing over the box's top at 0.5.
      Piece lid = Box({1.7f, 0.25f, 1.2f}, {0, 0.6f, 0}, gold);
      lid.name = "Lid";
      object["children"] = nlohmann::ordered_json::array({PieceObject(lid)});
      children.push_back(object);
    }
  }
  const float half = 5.0f, wallH = 6.0f, gap = 3.6f;
  // What remains of the 11 unit wide front on each side of the opening: (11 - 3.6) / 2 = 3.7. The
  // two pieces are centred at 3.65 either way and so cover 1.8 to 5.5.
  const float sideWidth = (2 * half + 1 - gap) * 0.5f;
  struct Wall {
    const char* name;
    Vec3f size, at;
  };
  // The walls are centred on the lines at 5 units and are 1 thick, so their outer faces are at
  // 5.5. The extra unit of length makes them overlap at the corners instead of leaving a notch.
  const Wall walls[] = {
      {"WallSouth", {2 * half + 1, wallH, 1}, {0, floor + wallH * 0.5f, -half}},
      {"WallWest", {1, wallH, 2 * half + 1}, {-half, floor + wallH * 0.5f, 0}},
      {"WallEast", {1, wallH, 2 * half + 1}, {half, floor + wallH * 0.5f, 0}},
      {"WallNorthWest", {sideWidth, wallH, 1}, {-(gap + sideWidth) * 0.5f, floor + wallH * 0.5f, half}},
      {"WallNorthEast", {sideWidth, wallH, 1}, {(gap + sideWidth) * 0.5f, floor + wallH * 0.5f, half}},
  };
  for (const Wall& w : walls) {
    Piece piece = Box(w.size, w.at, plaster);
    piece.name = w.name;
    children.push_back(solid(piece));
  }
  const struct {
    const char* name;
    Vec3f size, at;
    Rgb colour;
  } trims[] = {
      {"Lintel", {gap, 0.8f, 1}, {0, floor + 5.6f, half}, plaster},
      {"Plaque", {2.4f, 1.0f, 0.2f}, {0, floor + 5.5f, half + 0.6f}, kCinnabar},
      {"Floor", {2 * half, 0.1f, 2 * half}, {0, floor + 0.05f, 0}, stone},
      {"Roof", {12.6f, 0.8f, 12.6f}, {0, floor + wallH + 0.4f, 0}, roof},
      {"RoofTop", {8, 1.6f, 8}, {0, floor + wallH + 1.6f, 0}, Shade(roof, 1.15f)},
      {"Ridge", {9, 0.6f, 1.4f}, {0, floor + wallH + 2.7f, 0}, Shade(roof, 0.8f)},
  };
  // Added without colliders. The lintel fills the wall from the door's top at 5.2 to its full 6,
  // the plaque rests against the outer face at 5.5, and the roof parts stack without gaps at 6,
  // 6.8 and 8.4 above the floor.
  for (const auto& t : trims) {
    Piece piece = Box(t.size, t.at, t.colour);
    piece.name = t.name;
    children.push_back(PieceObject(piece));
  }
  nlohmann::ordered_json root;
  root["name"] = "Treasury";
  nlohmann::ordered_json behaviour;
  behaviour["type"] = "Treasury";
  root["components"] = nlohmann::ordered_json::array({behaviour});
  root["children"] = children;
  return root;
}

}  // namespace qf::landgen
