#pragma once
// The rules of in-level events as a level bar sees them: which kinds a bar may draw, how one kind
// is drawn (the settlement events exclude one another; GetProp draws the prop it promises), what a
// bar says about its events, and what each kind awards when it is finished. The draws use the
// game's random generator, so a seed repeats them.
//
// GetProp is no event of its own: when a bar is taken, its GetProp becomes an event of another
// kind (a carrier, drawn from what the bar has left) that pays the prop and no merit.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/world/AwardData.h"
#include "game/world/GameEventKind.h"

namespace game {

// Kinds a level bar can draw, with what the draws so far have left and taken.
struct GameEventDraw {
  std::vector<GameEventKind> residue;  // kinds still available, in kind order
  std::vector<GameEventKind> drawn;    // kinds drawn, in drawing order
  std::optional<AwardInfo> prop;       // the prop a GetProp draw promised
};

// Whether an event of this kind can carry the prop of a GetProp draw: any kind that places
// characters (the shop kinds need the inn and pay nothing; GetProp itself is not an event).
bool CanCarryProp(GameEventKind kind);

// The kinds a bar starts with: with the inn ("客栈") every kind but none, with the smithy the kinds
// that place characters (SaveDoctor onwards), since the shop kinds change the inn's goods. Only
// kinds that `hasEventClass` accepts are offered; GetProp is offered when some kind that can carry
// its prop is.
std::vector<GameEventKind> InitialEventResidue(bool inn, const std::function<bool(GameEventKind)>& hasEventClass);

// One draw (RandomGameEventKind): nothing when the residue is empty; else a uniformly chosen kind
// of the residue is drawn, the kinds it excludes leave the residue (SaveDoctor, ShanZeiElite and
// protectVillage exclude one another), a GetProp draws its prop (id 30 to 36, count 1), and the
// kind itself leaves the residue. Returns the kind drawn.
std::optional<GameEventKind> RandomGameEventKind(GameEventDraw& draw);
// `count` draws in a row (AddRandomGameEventKind).
void AddRandomGameEventKind(GameEventDraw& draw, int count);

// What a bar says of one kind; the GetProp line ends with the prop's name.
std::string GameEventDescription(GameEventKind kind, const std::string& propName = {});
// The lines of the described kinds, one per line, in drawing order.
std::string DescribeGameEvents(const std::vector<GameEventKind>& kinds, const std::string& propName);

// A bar's events: one or two described draws, then, with probability 1/2, one more that the bar
// does not describe (a hidden event).
struct BarEventDraw {
  GameEventDraw draw;
  int describedCount = 0;
};
BarEventDraw DrawBarEvents(bool inn, const std::function<bool(GameEventKind)>& hasEventClass);

// The bar of a founding level: a great wave of bandits, and the elite bandits as its only event.
inline constexpr const char* kFoundingBarDescription = "一大波山贼入侵村庄\n村庄危在旦夕";
inline constexpr GameEventKind kFoundingBarEvent = GameEventKind::ShanZeiElite;

// The award of a finished event: merit and hit points restored.
struct GameEventAward {
  int contribution = 0;
  int HP = 0;
};
GameEventAward GameEventAwardFor(GameEventKind kind);
// The hit points an event restores when it carries a GetProp's prop (it then pays no merit).
int PropCarrierHP(GameEventKind kind);

// The carrier of a GetProp: the shop kinds and GetProp leave the residue and one more kind is
// drawn from it (with the exclusions); nothing when no kind is left.
std::optional<GameEventKind> DrawPropCarrier(std::vector<GameEventKind>& residue);

}  // namespace game
