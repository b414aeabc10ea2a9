/*
 * Checks the static event bus, which keeps an ordered list of typed listeners for an event and
 * calls them on a broadcast with the same argument types. Recorders append labels to the fixture's
 * list of calls, so one comparison shows who ran, in what order and how often. The bus outlives
 * each test, so a test has to remove the listeners it adds, and the fixture's destructor verifies
 * that nothing stayed behind. Removal finds a listener by equality, which has its own test, as do
 * the numbers and names of the events.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/EventCenter.h"
#include "tests/game_core/BusTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// A small class pair with a real base-to-derived relation, so the tests can tell an exact type
// match from a pointer conversion that C++ itself would allow.
struct Fighter {
  virtual ~Fighter() = default;
};
struct SwordPlayer : Fighter {};

// Records every call with a label, so order and multiplicity can be asserted.
struct Recorder {
  // Not owned. The listeners hold the recorder's address too, so a recorder has to stay alive
  // until its listeners are removed.
  std::vector<std::string>* calls;
  std::string label;
  void OnEvent() { calls->push_back(label); }
  void OnInt(int v) { calls->push_back(label + std::to_string(v)); }
  void OnFighter(Fighter*) { calls->push_back(label + ":fighter"); }
  void OnPlayer(SwordPlayer*) { calls->push_back(label + ":player"); }
};

class EventCenterTest : public qf::test::EngineFixture {
 protected:
  // Runs after the test body, when its local recorders are already gone; a listener still on the
  // bus would point at a dead one and could be called by a later test.
  ~EventCenterTest() override { test::ExpectBusEmpty(); }
  std::vector<std::string> calls;
};

TEST_F(EventCenterTest, BroadcastWithoutListenersIsSilent) {
  EventCenter::Broadcast(EventName::win);
  EventCenter::Broadcast(EventName::recoverHP, 5);
  EXPECT_TRUE(logs.lines().empty());
}

// The static type of the argument decides, not the object behind it: the same player is delivered
// as SwordPlayer* and refused as Fighter*. Callers therefore have to broadcast with precisely the
// pointer type the listeners were added with.
TEST_F(EventCenterTest, SignatureIsTheExactArgumentTypes) {
  Recorder r{&calls, "r"};
  const CallBack<SwordPlayer*> listener(&r, &Recorder::OnPlayer);
  EventCenter::AddListener(EventName::LoadGameFinish, listener);

  SwordPlayer player;
  EventCenter::Broadcast(EventName::LoadGameFinish, &player);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:player"}));

  Fighter* asFighter = &player;
  try {
    EventCenter::Broadcast(EventName::LoadGameFinish, asFighter);
    ADD_FAILURE() << "a Fighter* broadcast must not reach SwordPlayer* listeners";
  } catch (const EventBroadcastError& e) {
    EXPECT_STREQ(e.what(), "广播事件错误：事件LoadGameFinish对应委托具有不同的类型");
  }
  // Leaving the argument out counts as a different signature too.
  EXPECT_THROW(EventCenter::Broadcast(EventName::LoadGameFinish), EventBroadcastError);
  EXPECT_EQ(calls.size(), 1u) << "no listener runs on a mismatched broadcast";

  EventCenter::RemoveListener(EventName::LoadGameFinish, listener);
}

// The first listener fixes the signature of an event. A later one of another type is reported
// twice, by a warning naming both signatures and by an exception, and the existing listener goes
// on working.
TEST_F(EventCenterTest, AddingAnotherSignatureWarnsThrowsAndKeepsTheEntry) {
  Recorder r{&calls, "r"};
  const CallBack<Fighter*> existing(&r, &Recorder::OnFighter);
  EventCenter::AddListener(EventName::killed, existing);

  EXPECT_THROW(EventCenter::AddListener(EventName::killed, CallBack<int>(&r, &Recorder::OnInt)), EventSignatureError);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning,
                            "尝试为事件killed添加不同类型的委托，当前事件所对应的委托是CallBack<Fighter*>，"
                            "要添加的委托类型为CallBack<int>"));
  EXPECT_EQ(EventCenter::ListenerCount(EventName::killed), 1u);

  Fighter f;
  EventCenter::Broadcast(EventName::killed, &f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:fighter"}));
  EventCenter::RemoveListener(EventName::killed, existing);
}

TEST_F(EventCenterTest, SameListenerTwiceRunsTwiceAndOneRemovalLeavesOne) {
  Recorder r{&calls, "r"};
  EventCenter::AddListener(EventName::recoverHP, CallBack<int>(&r, &Recorder::OnInt));
  // Wrapping the same receiver and method again gives an equal CallBack, yet the bus does not
  // merge duplicates. The removal below can likewise use a fresh wrapping and takes away one
  // entry, not both.
  EventCenter::AddListener(EventName::recoverHP, CallBack<int>(&r, &Recorder::OnInt));
  EventCenter::Broadcast(EventName::recoverHP, 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"r7", "r7"}));

  EventCenter::RemoveListener(EventName::recoverHP, CallBack<int>(&r, &Recorder::OnInt));
  calls.clear();
  EventCenter::Broadcast(EventName::recoverHP, 8);
  EXPECT_EQ(calls, (std::vector<std::string>{"r8"}));
  EventCenter::RemoveListener(EventName::recoverHP, CallBack<int>(&r, &Recorder::OnInt));
}

TEST_F(EventCenterTest, RemovalTakesTheLastOccurrenceAndKeepsOrder) {
  Recorder a{&calls, "a"};
  Recorder b{&calls, "b"};
  const CallBack<> la(&a, &Recorder::OnEvent);
  const CallBack<> lb(&b, &Recorder::OnEvent);
  EventCenter::AddListener(EventName::jump, la);
  EventCenter::AddListener(EventName::jump, lb);
  EventCenter::AddListener(EventName::jump, la);
  // The list is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a, which
  // the order of the calls would reveal.
  EventCenter::RemoveListener(EventName::jump, la);
  EventCenter::Broadcast(EventName::jump);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  EventCenter::RemoveListener(EventName::jump, la);
  EventCenter::RemoveListener(EventName::jump, lb);
}

TEST_F(EventCenterTest, BroadcastDeliversTheListAsItStoodWhenItBegan) {
  Recorder late{&calls, "late"};
  const CallBack<> lateListener(&late, &Recorder::OnEvent);
  // Declared before it is given its closure, so that the closure can refer to the very CallBack it
  // has to remove.
  CallBack<> selfRemoving;
  selfRemoving = CallBack<>([&] {
    calls.push_back("self");
    EventCenter::RemoveListener(EventName::dodge, selfRemoving);
    EventCenter::AddListener(EventName::dodge, lateListener);
  });
  Recorder other{&calls, "other"};
  const CallBack<> otherListener(&other, &Recorder::OnEvent);
  EventCenter::AddListener(EventName::dodge, selfRemoving);
  EventCenter::AddListener(EventName::dodge, otherListener);

  // The broadcast works on the list self, other. While it runs, self removes itself and adds late,
  // which leaves other, late for the next broadcast.
  EventCenter::Broadcast(EventName::dodge);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"})) << "the added listener waits for the next broadcast";

  calls.clear();
  EventCenter::Broadcast(EventName::dodge);
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "late"})) << "the removed listener is gone";

  EventCenter::RemoveListener(EventName::dodge, otherListener);
  EventCenter::RemoveListener(EventName::dodge, lateListener);
}

// The other side of the same rule: removal does not withdraw a call from a broadcast already under
// way. Code that removes another listener has to expect one more call to it.
TEST_F(EventCenterTest, ListenerRemovedByAnEarlierOneStillRunsInThatBroadcast) {
  Recorder victim{&calls, "victim"};
  const CallBack<> victimListener(&victim, &Recorder::OnEvent);
  const CallBack<> first([&] {
    calls.push_back("first");
    EventCenter::RemoveListener(EventName::resurgence, victimListener);
  });
  EventCenter::AddListener(EventName::resurgence, first);
  EventCenter::AddListener(EventName::resurgence, victimListener);
  EventCenter::Broadcast(EventName::resurgence);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "victim"}));
  // The victim was already removed during the broadcast, so only this listener is left to take
  // off.
  EventCenter::RemoveListener(EventName::resurgence, first);
}

TEST_F(EventCenterTest, RemovingTheLastListenerDeletesTheEntry) {
  Recorder r{&calls, "r"};
  const CallBack<Fighter*> listener(&r, &Recorder::OnFighter);
  EventCenter::AddListener(EventName::killed, listener);
  EventCenter::RemoveListener(EventName::killed, listener);
  // ExpectBusEmpty asks for entries, not listener counts, so an empty entry left in the table
  // would fail every test that cleans up properly.
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  EXPECT_TRUE(logs.lines().empty());

  // A second removal finds no entry at all; that is worth a warning but does not throw.
  EventCenter::RemoveListener(EventName::killed, listener);
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].level, qf::LogLevel::Warning);
  EXPECT_EQ(logs.lines()[0].text, "移除监听错误：没有事件码killed");
}

// A wrong signature only warns on removal, whereas AddListener also throws. In the message a
// signature without arguments is written as plain CallBack, with no angle brackets.
TEST_F(EventCenterTest, RemovingWithAnotherSignatureWarnsAndChangesNothing) {
  Recorder r{&calls, "r"};
  const CallBack<int> listener(&r, &Recorder::OnInt);
  EventCenter::AddListener(EventName::ChangeSkillPoints, listener);
  EventCenter::RemoveListener(EventName::ChangeSkillPoints, CallBack<>(&r, &Recorder::OnEvent));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning,
                            "移除监听错误：尝试为事件ChangeSkillPoints移除不同类型的委托，当前委托类型为CallBack<int>，"
                            "要移除的委托类型为CallBack"));
  EXPECT_EQ(EventCenter::ListenerCount(EventName::ChangeSkillPoints), 1u);
  EventCenter::RemoveListener(EventName::ChangeSkillPoints, listener);
}

// With the entry present and the signature right, a listener that is not in the list is ignored
// without a log line, unlike a missing entry or a wrong type.
TEST_F(EventCenterTest, RemovingAnUnregisteredListenerIsQuiet) {
  Recorder a{&calls, "a"};
  Recorder b{&calls, "b"};
  const CallBack<int> la(&a, &Recorder::OnInt);
  EventCenter::AddListener(EventName::recoverHP, la);
  EventCenter::RemoveListener(EventName::recoverHP, CallBack<int>(&b, &Recorder::OnInt));
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_EQ(EventCenter::ListenerCount(EventName::recoverHP), 1u);
  EventCenter::RemoveListener(EventName::recoverHP, la);
}

TEST_F(EventCenterTest, AnExceptionStopsTheBroadcastAndReachesTheBroadcaster) {
  Recorder after{&calls, "after"};
  const CallBack<int> thrower([](int) { throw std::runtime_error("listener failed"); });
  const CallBack<int> afterListener(&after, &Recorder::OnInt);
  EventCenter::AddListener(EventName::recoverHP, thrower);
  EventCenter::AddListener(EventName::recoverHP, afterListener);
  // The exception arrives with its own type, not wrapped in a bus error, and the listener behind
  // the thrower is never reached. Both remain registered and still have to be removed.
  EXPECT_THROW(EventCenter::Broadcast(EventName::recoverHP, 1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  EventCenter::RemoveListener(EventName::recoverHP, thrower);
  EventCenter::RemoveListener(EventName::recoverHP, afterListener);
}

// Two functions with the same signature, so that only their addresses can make the callbacks
// differ.
void FreeHandler(int) {}
void OtherFreeHandler(int) {}

TEST(CallBackEquality, ReceiverAndFunctionBothDecide) {
  std::vector<std::string> calls;
  Recorder a{&calls, "a"};
  Recorder b{&calls, "b"};
  EXPECT_EQ(CallBack<int>(&a, &Recorder::OnInt), CallBack<int>(&a, &Recorder::OnInt));
  EXPECT_FALSE(CallBack<int>(&a, &Recorder::OnInt) == CallBack<int>(&b, &Recorder::OnInt));
  // A bound method and a closure do not match even with the same signature.
  EXPECT_FALSE(CallBack<>(&a, &Recorder::OnEvent) == CallBack<>([] {}));
  EXPECT_EQ(CallBack<int>(&FreeHandler), CallBack<int>(&FreeHandler));
  EXPECT_FALSE(CallBack<int>(&FreeHandler) == CallBack<int>(&OtherFreeHandler));

  auto lambda = [](int) {};
  const CallBack<int> wrapped(lambda);
  // Copies keep the identity of the closure they were made from. To remove a lambda listener, keep
  // the CallBack that was added, or a copy of it; wrapping the lambda again gives one that matches
  // nothing on the bus.
  const CallBack<int> copy = wrapped;
  EXPECT_EQ(wrapped, copy);
  EXPECT_FALSE(wrapped == CallBack<int>(lambda)) << "each wrapping of a closure is its own listener";
}

// A component, unlike Recorder, belongs to a scene object and can be destroyed while the bus still
// refers to it.
struct Listening : qf::Component {
  int heard = 0;
  void OnWin() { ++heard; }
};

TEST_F(EventCenterTest, DestroyedReceiverIsSkippedWithAWarning) {
  qf::GameObject* g = scene().CreateObject("listener");
  auto* component = g->AddComponent<Listening>();
  const CallBack<> listener(component, &Listening::OnWin);
  EventCenter::AddListener(EventName::win, listener);
  EventCenter::Broadcast(EventName::win);
  EXPECT_EQ(component->heard, 1);

  scene().Destroy(g);
  // The frame lets the destruction requested above take effect before the next broadcast.
  StepFrames(1);
  EventCenter::Broadcast(EventName::win);
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning,
                            "event win: skipped a listener whose receiver was destroyed without removing it"));
  // Removal needs no live receiver, so the listener can still be taken off afterwards, as the
  // fixture's final check requires.
  EventCenter::RemoveListener(EventName::win, listener);
}

TEST_F(EventCenterTest, DebugDicWritesEveryEntry) {
  Recorder r{&calls, "r"};
  // Added first but listed second below: the dump does not follow the order of adding.
  const CallBack<int, std::string> contribution([](int, std::string) {});
  const CallBack<int> recover(&r, &Recorder::OnInt);
  EventCenter::AddListener(EventName::getContribution, contribution);
  EventCenter::AddListener(EventName::recoverHP, recover);
  EventCenter::DebugDic();
  std::vector<std::string> texts;
  for (const auto& line : logs.lines()) texts.push_back(line.text);
  // A header with the number of entries comes first, then a line per entry with its signature and
  // listener count; std::string is written as string.
  EXPECT_EQ(texts, (std::vector<std::string>{"m_EventTable键值对数量：2",
                                             "m_EventTable:  Key: recoverHP  Value: CallBack<int> x1",
                                             "m_EventTable:  Key: getContribution  Value: CallBack<int, string> x1"}));
  EventCenter::RemoveListener(EventName::getContribution, contribution);
  EventCenter::RemoveListener(EventName::recoverHP, recover);
}

TEST(EventNameTest, MembersKeepTheirNumbersAndNames) {
  struct Case {
    EventName name;
    int value;
    const char* text;
  };
  // A sample spread over the whole enum, first and last members included, so inserting or moving a
  // member shifts at least one checked number. The spellings are compared exactly as they stand,
  // because the log messages print them.
  const Case cases[] = {
      {EventName::kill, 0, "kill"},
      {EventName::killed, 9, "killed"},
      {EventName::characterCutAnimatorState, 12, "characterCutAnimatorState"},
      {EventName::CharacteMixHPIncrease, 19, "CharacteMixHPIncrease"},
      {EventName::createLevelCharacterIData, 22, "createLevelCharacterIData"},
      {EventName::ChangeSkillPoints, 31, "ChangeSkillPoints"},
      {EventName::OverAnimationWindow, 35, "OverAnimationWindow"},
      {EventName::Attck1BtnDown, 42, "Attck1BtnDown"},
      {EventName::SpasticityEnd, 48, "SpasticityEnd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.name), c.value) << c.text;
    EXPECT_EQ(EventNameText(c.name), c.text);
  }
  // The last member is 48 and numbering starts at 0, which gives 49. ExpectBusEmpty loops up to
  // this constant, so a smaller one would leave the last events unchecked.
  EXPECT_EQ(kEventNameCount, 49u);
}

}  // namespace
}  // namespace game
