/*
 * Composes the two bystander trees from shared branches under one selector, listed by priority:
 * the "Finish" event comes first and plain standing last. The branches work together through tree
 * variables: Announced keeps the greeting to one run, Finished opens the stroll, and isSaved and
 * isSeeFather choose how the freed one follows. No SetVariable here writes isSaved or isSeeFather,
 * so they have to be set from outside the tree.
 */
#include "tools/chargen/Trees.h"

#include "tools/chargen/TreeParts.h"

#include <string>
#include <vector>

namespace qf::chargen {

using namespace tree;

namespace {

// The names must match the Var references in the branches below. The entity and character
// variables are declared without a value and have to be filled in before the tasks can use them.
Json BystanderVariables(bool freed) {
  Json v = Json::array({Variable("MyEntity", "SharedGameObject"), Variable("MyCharacter", "SharedCharacter"),
                        Variable("PlayerEntity", "SharedGameObject"), Variable("Announced", "SharedBool", false),
                        Variable("Finished", "SharedBool", false)});
  if (freed) {
    v.push_back(Variable("FatherEntity", "SharedGameObject"));
    v.push_back(Variable("FatherDistance", "SharedFloat", 0));
    v.push_back(Variable("isSaved", "SharedBool", false));
    v.push_back(Variable("isSeeFather", "SharedBool", false));
  }
  return v;
}

// Part over: the tree event "Finish".
Json Finish() {
  return Sequence("Finish",
                  Json::array({Task("HasReceivedEvent", Json{{"eventName", "Finish"}}), SetVariable("Finished", true)}),
                  "lowerPriority");
}
// The player is near: faced, and announced to the events once.
Json Announce() {
  // Announced is set before the broadcast, so the greeting is not repeated whatever the broadcast
  // returns. The radius is wider than the one in Stand: a player 6 away is greeted once, but not
  // faced continuously.
  return Sequence(
      "Announce",
      Json::array({Is("Announced", false),
                   Task("WithinDistance", Json{{"target", Var("PlayerEntity")}, {"distance", 7}}),
                   Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")}, {"targetEntity", Var("PlayerEntity")}}),
                   SetVariable("Announced", true),
                   Task("BroadcastDiscoveredPlayer", Json{{"MyCharacter", Var("MyCharacter")}})}),
      "lowerPriority");
}
// A few steps this way and back, now and then.
Json Stroll() {
  // Runs only once Finished is true. One pass takes 6 to 10 seconds: 2.5 to 5 waiting, 1 walking,
  // 1.5 to 3 standing, 1 walking back. Velocity returns to 0 after each walk.
  return Sequence("Stroll", Json::array({Is("Finished", true), WaitBetween(2.5, 5), SetFloat("Velocity", 1),
                                         Message("AnimationMove", "0.5,1.0,3"), Wait(1.0), SetFloat("Velocity", 0),
                                         WaitBetween(1.5, 3), SetFloat("Velocity", 1),
                                         Message("AnimationMove", "0.5,1.0,4"), Wait(1.0), SetFloat("Velocity", 0)}));
}
// Standing, turned to the player while he is near.
Json Stand() {
  // The last Wait is the fallback when the player is out of range; it lets the selector succeed
  // and spaces the checks half a second apart.
  return Selector(
      "Stand",
      Json::array({Sequence("FacePlayer",
                            Json::array({Task("WithinDistance", Json{{"target", Var("PlayerEntity")}, {"distance", 5}}),
                                         Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")},
                                                                  {"targetEntity", Var("PlayerEntity")}}),
                                         Wait(0.5)})),
                   Wait(0.5)}));
}
// ReturnSuccess keeps a failed chase from ending the sequence, so the step that puts Velocity back
// to 0 is still reached.
Json Follow(const std::string& name, double distance) {
  return Sequence(name,
                  Json::array({SetFloat("Velocity", 1),
                               Task("ReturnSuccess", Json::object(),
                                    Json::array({Task("FollowEntity", Json{{"targetEntity", Var("FatherEntity")},
                                                                           {"myChaaracter", Var("MyCharacter")},
                                                                           {"targetDistance", Var("FatherDistance")},
                                                                           {"chaseDistance", distance},
                                                                           {"vanishDistance", 400},
                                                                           {"SharedSpeed", 3}})})),
                               SetFloat("Velocity", 0), Wait(0.3)}));
}

}  // namespace

Json BystanderTree() {
  // Clearing Announced lets Announce fire a second time on a later pass. This "isSaved" is a tree
  // event, not the variable of that name in FreedTree.
  const Json again = Sequence(
      "Saved", Json::array({Task("HasReceivedEvent", Json{{"eventName", "isSaved"}}), SetVariable("Announced", false)}),
      "lowerPriority");
  // The selector completes as soon as one branch succeeds, so the tree must restart to choose
  // again.
  return Json{{"variables", BystanderVariables(false)},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({Finish(), again, Announce(), Stroll(), Stand()}))}};
}

Json FreedTree() {
  // Each starts the moment its condition holds and stops the moment it no longer does, whatever
  // the girl was doing.
  const Json toFather = Sequence(
      "ToFather", Json::array({Is("isSaved", true), Is("isSeeFather", false), Follow("GoToFather", 2.0)}), "both");
  // Does not ask for isSaved: seeing the father is enough. Once saved, a change of isSeeFather
  // from false to true moves the tree from ToFather to this branch.
  const Json withFather =
      Sequence("WithFather", Json::array({Is("isSeeFather", true), Follow("StayWithFather", 1.5)}), "both");
  return Json{{"variables", BystanderVariables(true)},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({Finish(), Announce(), toFather, withFather, Stand()}))}};
}

}  // namespace qf::chargen
