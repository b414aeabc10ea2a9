// The interface pictures under Texture/UI/: paper panels, ink buttons, bars, toggles, the joystick.
// Bars and panels keep their decoration inside the corners so that they can be drawn 9-sliced.

#include <cmath>
#include <numbers>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Brush.h"
#include "tools/artgen/Rng.h"

namespace qf::artgen {

namespace {
constexpr char32_t kSealCharacter = U'风';

// The name supplies both the random seed and the file name, so renaming a panel also changes its
// paper grain and brush strokes. Sizes vary, but the margins are fixed in pixels, which keeps the
// corners alike from one panel size to another.
void PaperPanel(ArtContext& context, const std::string& name, int w, int h) {
  const std::uint64_t seed = HashName(name);
  Canvas canvas(w, h);
  Mask paper(w, h);
  RoundedRect(paper, 4, 4, static_cast<float>(w - 8), static_cast<float>(h - 8), 10);
  PaintPaper(canvas, paper, seed);
  Mask border(w, h);
  // Measured from the canvas edge; the paper itself starts at 4, so the border runs 18 px inside
  // it.
  const float inset = 22;
  BrushFrame(border, inset, inset, static_cast<float>(w) - 2 * inset, static_cast<float>(h) - 2 * inset, 5, seed);
  // Taking away everything outside the paper leaves only the border strokes that lie on it, so no
  // ink floats on the transparent margin.
  border.Subtract(paper.Inverted());
  canvas.Paint(border, [seed](int x, int y) { return InkAt(palette::kInk.WithAlpha(0.9f), x, y, seed); });
  // Placed from the right and bottom edges, so the seal keeps its distance from that corner: on a
  // 256 by 256 panel it lands at (210, 210).
  PaintSeal(canvas, context.glyphs, static_cast<float>(w) - 46, static_cast<float>(h) - 46, 34, kSealCharacter, seed);
  context.Save("Texture/UI/" + name, canvas);
}

// The ink colour is the caller's choice, while the pale rim is the same for each button. The
// disc's radius of 116 in a half-width of 128 leaves 12 px for its uneven edge.
void InkDiscButton(ArtContext& context, const std::string& name, const Colour& ink) {
  const std::uint64_t seed = HashName(name);
  Canvas canvas(256, 256);
  Mask disc(256, 256);
  InkDisc(disc, 128, 128, 116, seed, 0.035f);
  canvas.Paint(disc, [&](int x, int y) { return InkAt(ink, x, y, seed); });
  // A pale dry-brush ring just inside the edge gives the disc a rim that reads on dark scenes.
  Mask rim(256, 256);
  // Radius 100 puts the ring 16 px inside the disc's edge. It is painted after the disc, which
  // would otherwise cover it.
  BrushRing(rim, 128, 128, 100, 5, seed + 1, 0.9f);
  canvas.Paint(rim, palette::kPaperLight.WithAlpha(0.28f));
  context.Save("Texture/UI/" + name, canvas);
}

void ScrollButton(ArtContext& context) {
  const std::uint64_t seed = HashName("ScrollButton");
  constexpr int w = 480, h = 144;
  Canvas canvas(w, h);
  Mask paper(w, h);
  // The paper spans x 34 to 446 and y 22 to 122. The rods, 24 px wide and centred at 24 and 456,
  // reach to 36 and from 444, so they overlap the paper by 2 px and hide its cut ends. They must
  // be painted after it.
  RoundedRect(paper, 34, 22, w - 68, h - 44, 4);
  PaintPaper(canvas, paper, seed);
  Mask lines(w, h);
  BrushLine(lines, {{44, 32}, {w * 0.5f, 31}, {w - 44, 33}}, 3, seed + 1, 0.1f);
  BrushLine(lines, {{44, h - 32}, {w * 0.5f, h - 33}, {w - 44, h - 31}}, 3, seed + 2, 0.1f);
  canvas.Paint(lines, palette::kInk.WithAlpha(0.75f));
  // The rolled ends: dark wooden rods with knobs.
  for (float x : {24.0f, static_cast<float>(w) - 24.0f}) {
    Mask rod(w, h);
    RoundedRect(rod, x - 12, 10, 24, h - 20, 10);
    // Rod and knobs share one mask, so where they overlap they still get a single coat of ink. The
    // upper knob reaches down to 17, past the rod's top at 10, which leaves no gap between them.
    rod.Disc(x, 8, 9);
    rod.Disc(x, h - 8, 9);
    canvas.Paint(rod,
                 [&](int px, int py) { return InkAt(Mix(palette::kInk, palette::kCinnabar, 0.25f), px, py, seed); });
  }
  context.Save("Texture/UI/ScrollButton", canvas);
}

// A paper disc with an inked edge, left empty in the middle. The ring at radius 70 follows the
// disc's edge at 72, so the ink covers the line where the paper ends.
void RoundIconButton(ArtContext& context) {
  const std::uint64_t seed = HashName("IconButton");
  Canvas canvas(160, 160);
  Mask disc(160, 160);
  InkDisc(disc, 80, 80, 72, seed, 0.02f);
  PaintPaper(canvas, disc, seed);
  Mask ring(160, 160);
  BrushRing(ring, 80, 80, 70, 9, seed + 1, 0.3f);
  canvas.Paint(ring, [seed](int x, int y) { return InkAt(palette::kInk, x, y, seed); });
  context.Save("Texture/UI/IconButton", canvas);
}

// Makes two separate pictures, the wide base and the smaller knob, each on its own canvas. Both
// derive their strokes from one seed with different offsets.
void Joystick(ArtContext& context) {
  const std::uint64_t seed = HashName("Joystick");
  {
    Canvas canvas(384, 384);
    Mask wash(384, 384);
    InkDisc(wash, 192, 192, 182, seed, 0.02f);
    // The wash is faint so that the scene stays visible through the base; the ring and ticks
    // painted later are much stronger.
    canvas.Paint(wash, palette::kInk.WithAlpha(0.22f));
    Mask ring(384, 384);
    BrushRing(ring, 192, 192, 172, 10, seed + 1, 0.25f);
    // Four ticks at quarter turns, from radius 128 to 150, just inside the ring at 172. For i = 1
    // the tick runs from (192, 320) to (192, 342), the bottom one, since y grows downwards.
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> * 0.5f;
      const float c = std::cos(a), s = std::sin(a);
      BrushLine(ring, {{192 + c * 128, 192 + s * 128}, {192 + c * 150, 192 + s * 150}}, 8,
                seed + 2 + static_cast<std::uint64_t>(i));
    }
    canvas.Paint(ring, palette::kInk.WithAlpha(0.8f));
    context.Save("Texture/UI/JoystickBase", canvas);
  }
  {
    Canvas canvas(192, 192);
    Mask disc(192, 192);
    InkDisc(disc, 96, 96, 86, seed + 3, 0.03f);
    canvas.Paint(disc, [seed](int x, int y) { return InkAt(palette::kInk.WithAlpha(0.92f), x, y, seed); });
    Mask ring(192, 192);
    BrushRing(ring, 96, 96, 58, 4, seed + 4, 0.6f);
    canvas.Paint(ring, palette::kPaperLight.WithAlpha(0.35f));
    context.Save("Texture/UI/JoystickKnob", canvas);
  }
}

// A bar's frame: an ink outline around a dark translucent groove.
void BarFrame(ArtContext& context, const std::string& name, int w, int h) {
  const std::uint64_t seed = HashName(name);
  Canvas canvas(w, h);
  Mask groove(w, h);
  // The groove starts 3 px in, while BarFill starts 8 px in, so 5 px of dark groove stay visible
  // around a full bar. Change the two insets together.
  RoundedRect(groove, 3, 3, static_cast<float>(w - 6), static_cast<float>(h - 6), static_cast<float>(h) * 0.3f);
  canvas.Paint(groove, palette::kInk.WithAlpha(0.45f));
  Mask outline(w, h);
  const float mid = static_cast<float>(h) * 0.5f, right = static_cast<float>(w) - 5;
  // The middle point sits half a pixel further out than the ends, so the long edges bow slightly;
  // the bottom edge mirrors this.
  BrushLine(outline, {{5, 4}, {static_cast<float>(w) * 0.5f, 3.5f}, {right, 4}}, 4, seed + 1, 0.05f);
  BrushLine(outline,
            {{5, static_cast<float>(h) - 4},
             {static_cast<float>(w) * 0.5f, static_cast<float>(h) - 4.5f},
             {right, static_cast<float>(h) - 4}},
            4, seed + 2, 0.05f);
  // The short ends bow outwards by 1 px at mid height. They begin at y = 5 beside the long
  // strokes' ends, so the strokes meet at the corners.
  BrushLine(outline, {{4, 5}, {3, mid}, {4, static_cast<float>(h) - 5}}, 4, seed + 3, 0.1f);
  BrushLine(outline, {{right + 1, 5}, {right + 2, mid}, {right + 1, static_cast<float>(h) - 5}}, 4, seed + 4, 0.1f);
  canvas.Paint(outline, [seed](int x, int y) { return InkAt(palette::kInk, x, y, seed); });
  context.Save("Texture/UI/" + name, canvas);
}

// A bar's fill: the same size as the frame, so it lies in its groove when both are stretched alike.
void BarFill(ArtContext& context, const std::string& name, int w, int h, const Colour& colour) {
  const std::uint64_t seed = HashName(name);
  Canvas canvas(w, h);
  Mask fill(w, h);
  // With a height of 48 the fill covers y 8 to 40 with a corner radius of 9.6, tighter than the
  // frame's 14.4 to suit its deeper inset.
  RoundedRect(fill, 8, 8, static_cast<float>(w - 16), static_cast<float>(h - 16), static_cast<float>(h) * 0.2f);
  canvas.Paint(fill, [&](int x, int y) {
    // Lighter along the top: a wet brush stroke catching light.
    const float top = 1.0f - static_cast<float>(y - 8) / static_cast<float>(h - 16);
    // top is 1 at the fill's first row and falls towards 0 at its last. Squaring it gathers the
    // light near the top: the colour is scaled by 1.22 there, about 1.0 halfway down and 0.92 at
    // the bottom.
    return InkAt(Scale(colour, 0.92f + 0.3f * top * top), x, y, seed);
  });
  context.Save("Texture/UI/" + name, canvas);
}

// Both states share one geometry, so swapping the pictures moves only the knob, from x = 32 to x =
// 96, and changes the colours. The name differs per state, and with it the seed.
void Toggles(ArtContext& context) {
  for (bool on : {false, true}) {
    const std::string name = on ? "ToggleOn" : "ToggleOff";
    const std::uint64_t seed = HashName(name);
    Canvas canvas(128, 64);
    Mask track(128, 64);
    RoundedRect(track, 4, 10, 120, 44, 22);
    if (on)
      canvas.Paint(track, [seed](int x, int y) { return InkAt(palette::kJade, x, y, seed); });
    else
      PaintPaper(canvas, track, seed);
    Mask outline(128, 64);
    RoundedRect(outline, 4, 10, 120, 44, 22);
    Mask inner(128, 64);
    // Inset by 4 px on each side with the radius cut from 22 to 18, so the outline left after
    // subtraction is 4 px thick along the straights and round the ends.
    RoundedRect(inner, 8, 14, 112, 36, 18);
    outline.Subtract(inner);
    canvas.Paint(outline, palette::kInk.WithAlpha(0.85f));
    Mask knob(128, 64);
    InkDisc(knob, on ? 96.0f : 32.0f, 32, 25, seed + 1, 0.03f);
    Mask knobRim(128, 64);
    // The rim uses the knob's centre and seed with a radius 2 px larger, so a thin ink edge shows
    // round the knob. It has to be painted first, or it would cover the knob.
    InkDisc(knobRim, on ? 96.0f : 32.0f, 32, 27, seed + 1, 0.03f);
    canvas.Paint(knobRim, palette::kInk);
    canvas.Paint(knob, on ? palette::kPaperLight : Mix(palette::kInk, palette::kPaperDark, 0.15f));
    context.Save("Texture/UI/" + name, canvas);
  }
}

// Makes three pictures: the track, the fill and the handle. Track and fill share a canvas size and
// end points, so they line up when laid over each other.
void Slider(ArtContext& context) {
  const std::uint64_t seed = HashName("Slider");
  for (bool filled : {false, true}) {
    Canvas canvas(512, 32);
    Mask track(512, 32);
    // The fill's stroke is 14 against the track's 10, so the filled part covers the track beneath
    // it instead of leaving dark edges.
    BrushLine(track, {{10, 16}, {256, 15.5f}, {502, 16}}, filled ? 14.0f : 10.0f, seed + (filled ? 1 : 0), 0.04f);
    if (filled)
      canvas.Paint(track, [seed](int x, int y) { return InkAt(palette::kCinnabar, x, y, seed); });
    else
      canvas.Paint(track, palette::kInk.WithAlpha(0.55f));
    context.Save(filled ? "Texture/UI/SliderFill" : "Texture/UI/SliderTrack", canvas);
  }
  Canvas canvas(64, 64);
  Mask knob(64, 64);
  InkDisc(knob, 32, 32, 28, seed + 2, 0.04f);
  canvas.Paint(knob, [seed](int x, int y) { return InkAt(palette::kInk, x, y, seed); });
  Mask dot(64, 64);
  InkDisc(dot, 32, 32, 9, seed + 3, 0.08f);
  canvas.Paint(dot, palette::kCinnabar);
  context.Save("Texture/UI/SliderHandle", canvas);
}

void CloseButton(ArtContext& context) {
  const std::uint64_t seed = HashName("CloseButton");
  Canvas canvas(128, 128);
  Mask disc(128, 128);
  InkDisc(disc, 64, 64, 58, seed, 0.04f);
  canvas.Paint(disc, [seed](int x, int y) { return InkAt(palette::kCinnabar, x, y, seed); });
  Mask cross(128, 128);
  // The two strokes miss the exact diagonals by a pixel or so and use different seeds, which makes
  // the cross look drawn by hand. Sharing a mask, they are not painted twice where they cross.
  BrushLine(cross, {{40, 38}, {64, 63}, {89, 90}}, 12, seed + 1, 0.3f);
  BrushLine(cross, {{88, 39}, {64, 64}, {39, 89}}, 12, seed + 2, 0.3f);
  canvas.Paint(cross, palette::kPaperLight);
  context.Save("Texture/UI/CloseButton", canvas);
}

void TitleBanner(ArtContext& context) {
  const std::uint64_t seed = HashName("TitleBanner");
  constexpr int w = 1024, h = 256;
  Canvas canvas(w, h);
  // Forked cinnabar ribbon ends behind the paper band.
  for (int side = 0; side < 2; ++side) {
    // dir points outwards, so one set of formulas serves both sides. On the left the ribbon runs
    // from edge 120 to tip 16, on the right from 904 to 1008.
    const float dir = side == 0 ? -1.0f : 1.0f, edge = side == 0 ? 120.0f : static_cast<float>(w) - 120.0f;
    const float tip = edge + dir * 104.0f;
    Mask ribbon(w, h);
    // The fork is the middle point, 36 px back from the tip at half height: x = 52 on the left,
    // between corners at x = 16.
    ribbon.Polygon({edge, 70, tip, 70, tip - dir * 36, 128, tip, 186, edge, 186});
    canvas.Paint(ribbon, [seed](int x, int y) { return InkAt(Scale(palette::kCinnabar, 0.85f), x, y, seed); });
  }
  Mask band(w, h);
  // The band covers x 96 to 928, so it hides the inner 24 px of each ribbon. Painting it before
  // the ribbons would put their straight inner ends on top.
  RoundedRect(band, 96, 44, w - 192, h - 88, 6);
  PaintPaper(canvas, band, seed);
  Mask lines(w, h);
  BrushLine(lines, {{104, 58}, {w * 0.5f, 56}, {w - 104.0f, 59}}, 6, seed + 1, 0.06f);
  BrushLine(lines, {{104, h - 58.0f}, {w * 0.5f, h - 56.0f}, {w - 104.0f, h - 59.0f}}, 6, seed + 2, 0.06f);
  canvas.Paint(lines, [seed](int x, int y) { return InkAt(palette::kInk, x, y, seed); });
  context.Save("Texture/UI/TitleBanner", canvas);
}

// The tells shown over an enemy about to thrust ("刺") or to strike in super armour ("霸"): a red
// brush glyph with an ink rim so that it reads over bright and dark ground alike.
void Tell(ArtContext& context, const std::string& name, char32_t character) {
  const std::uint64_t seed = HashName(name);
  Canvas canvas(128, 128);
  Mask rim(128, 128), glyph(128, 128);
  // Both masks draw the same character at the same place, size and seed; only the 0.06 and 0.01
  // differ, which is what lets the ink show as a rim. The ink goes down first so that the red
  // stays clear on top.
  context.glyphs.Draw(rim, character, 64, 64, 104, 0.06f, seed);
  context.glyphs.Draw(glyph, character, 64, 64, 104, 0.01f, seed);
  canvas.Paint(rim, palette::kInk.WithAlpha(0.85f));
  canvas.Paint(glyph, palette::kCinnabar);
  context.Save("Texture/UI/" + name, canvas);
}

// The mark of the control that keyboard or gamepad focus is on: a cinnabar brush frame with an ink
// edge, empty inside, its corners within 48 px so it can be drawn 9-sliced round any control.
void FocusRing(ArtContext& context) {
  const std::uint64_t seed = HashName("FocusRing");
  constexpr int size = 192;
  Canvas canvas(size, size);
  Mask outer(size, size), inner(size, size);
  // Outer edge at 6, inner edge at 20, so the ring is 14 px wide. The inner corner curve ends at
  // 20 + 18 = 38, inside the 48 px slice; a larger inset or radius must keep to that limit.
  RoundedRect(outer, 6, 6, size - 12, size - 12, 30);
  RoundedRect(inner, 20, 20, size - 40, size - 40, 18);
  Mask edge = outer;
  edge.Subtract(inner);
  canvas.Paint(edge, palette::kInk.WithAlpha(0.8f));
  Mask band(size, size);
  // The frame at 13 runs midway between the edges at 6 and 20, leaving ink visible on both sides.
  // Clipping keeps stray bristles out of the empty middle and off the outside.
  BrushFrame(band, 13, 13, size - 26, size - 26, 7, seed);
  band.Clip(edge);
  canvas.Paint(band, [seed](int x, int y) { return InkAt(palette::kCinnabar, x, y, seed); });
  context.Save("Texture/UI/FocusRing", canvas);
}

// One even, translucent ink tone with no texture and no seed, so it can be stretched to any size
// without visible distortion.
void Overlay(ArtContext& context) {
  Canvas canvas(64, 64);
  Mask all(64, 64);
  RoundedRect(all, 0, 0, 64, 64, 0);
  canvas.Paint(all, palette::kInk.WithAlpha(0.62f));
  context.Save("Texture/UI/Overlay", canvas);
}
}  // namespace

// Each call paints on fresh canvases and saves under its own names, so the order is free. What
// must match is the size passed for a frame and its fills, such as 512 by 48 for the life bar,
// because their insets are meant to line up.
void PaintUiPictures(ArtContext& context) {
  PaperPanel(context, "PaperPanel", 512, 512);
  PaperPanel(context, "PaperPanelSmall", 256, 256);
  PaperPanel(context, "PaperPanelWide", 1024, 576);
  InkDiscButton(context, "InkButton", palette::kInk);
  InkDiscButton(context, "InkButtonCinnabar", palette::kCinnabar);
  ScrollButton(context);
  RoundIconButton(context);
  Joystick(context);
  BarFrame(context, "GaugeFrame", 512, 64);
  BarFill(context, "GaugeFill", 512, 64, palette::kPaperLight);
  BarFrame(context, "LifebarFrame", 512, 48);
  BarFill(context, "LifebarFillHP", 512, 48, palette::kCinnabar);
  BarFill(context, "LifebarFillEnergy", 512, 48, palette::kIndigo);
  BarFill(context, "LifebarFillBalance", 512, 48, palette::kGold);
  Toggles(context);
  Slider(context);
  CloseButton(context);
  TitleBanner(context);
  Tell(context, "TellThrust", U'刺');
  Tell(context, "TellSuperArmour", U'霸');
  FocusRing(context);
  Overlay(context);
}

// Not part of PaintUiPictures, and saved directly under Texture/ instead of Texture/UI/. The paper
// fills the canvas to its square corners, with a brush frame 16 px in.
void PaintTestSprite(ArtContext& context) {
  const std::uint64_t seed = HashName("TestSprite");
  Canvas canvas(256, 256);
  Mask paper(256, 256);
  RoundedRect(paper, 0, 0, 256, 256, 0);
  PaintPaper(canvas, paper, seed);
  Mask frame(256, 256);
  BrushFrame(frame, 16, 16, 224, 224, 4, seed);
  canvas.Paint(frame, palette::kInk.WithAlpha(0.6f));
  context.Save("Texture/TestSprite", canvas);
}

}  // namespace qf::artgen
