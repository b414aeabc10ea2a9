/*
 * Turns calls into behaviour-tree nodes held as Json: the helpers for composites, waits, shared
 * variables and animation messages fill in a task's name and fields, and Task alone decides how a
 * node is laid out. Nothing is kept between calls, so a tree is built by nesting them, and
 * children stay in the order of the array passed in. Values that change while a tree runs are
 * given as Var references by name, so the tree has to declare those names among its variables.
 */
#pragma once
// The pieces the generated behaviour trees are written with: tasks, composites, the animation
// parameters they set, waits, the tree's variables (format in docs/formats.md, tasks in docs/ai.md).

#include <string>

#include "tools/chargen/Json.h"

namespace qf::chargen::tree {

// Empty parts are left out altogether: Wait(0.5) gives a node with just "task" and "fields",
// without name, abort type or children.
inline Json Task(const std::string& task, Json fields = Json::object(), Json children = Json::array(),
                 const std::string& name = "", const std::string& abortType = "") {
  Json t{{"task", task}};
  if (!name.empty()) t["name"] = name;
  if (!abortType.empty()) t["abortType"] = abortType;
  if (!fields.empty()) t["fields"] = std::move(fields);
  if (!children.empty()) t["children"] = std::move(children);
  return t;
}
inline Json Sequence(const std::string& name, Json children, const std::string& abortType = "") {
  return Task("Sequence", Json::object(), std::move(children), name, abortType);
}
inline Json Selector(const std::string& name, Json children) {
  return Task("Selector", Json::object(), std::move(children), name);
}
// A zero number is not written, so SetBool("x", false) carries only the operation and the name;
// the reader has to take an absent number as 0.
inline Json Message(const std::string& operation, const std::string& text, int i = 0, double f = 0) {
  Json fields{{"operation", operation}, {"stringParameter", text}};
  if (i != 0) fields["intParameter"] = i;
  if (f != 0) fields["floatParameter"] = f;
  return Task("SendMessage", fields);
}
inline Json SetTrigger(const std::string& name) {
  return Message("SetTrigger", name);
}
inline Json SetBool(const std::string& name, bool value) {
  return Message("SetBool", name, value ? 1 : 0);
}
inline Json SetInt(const std::string& name, int value) {
  return Message("SetInteger", name, value);
}
inline Json SetFloat(const std::string& name, double value) {
  return Message("SetFloat", name, 0, value);
}
inline Json Wait(double seconds) {
  return Task("Wait", Json{{"waitTime", seconds}});
}
inline Json WaitBetween(double low, double high) {
  return Task("Wait", Json{{"randomWait", true}, {"randomWaitMin", low}, {"randomWaitMax", high}});
}
inline Json SetVariable(const std::string& variable, bool value) {
  return Task("SetSharedVariable", Json{{"variable", Var(variable)}, {"value", value}});
}
inline Json Is(const std::string& variable, bool value) {
  return Task("CompareSharedVariable", Json{{"variable", Var(variable)}, {"value", value}});
}
inline Json Distance(const std::string& operation, double limit) {
  return Task("FloatComparison2", Json{{"operation", operation}, {"float1", Var("TargetDistance")}, {"float2", limit}});
}
inline Json FaceTarget() {
  return Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")}, {"targetEntity", Var("TargetEntity")}});
}
// The weights are the name of a tree variable, not numbers; they match the children by position,
// so reordering the children shifts their chances.
inline Json Weighted(const std::string& name, const std::string& weights, Json children) {
  return Task("RandomSelectorSequence", Json{{"childProbabilities", Var(weights)}}, std::move(children), name);
}

inline Json Variable(const std::string& name, const std::string& type) {
  return Json{{"name", name}, {"type", type}};
}
// The value keeps the type it is passed with: 0 is written as an integer and false as a boolean,
// whatever the type text says.
template <class T>
inline Json Variable(const std::string& name, const std::string& type, T value) {
  return Json{{"name", name}, {"type", type}, {"value", value}};
}

}  // namespace qf::chargen::tree
