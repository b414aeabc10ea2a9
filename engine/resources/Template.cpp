/*
 * Builds trees of game objects from JSON descriptions and writes live trees back as JSON.
 * Instantiation has two passes inside one BeginInstantiate/EndInstantiate pair: BuildObject
 * creates the objects and components and queues a PendingBind for each component, then a Binder
 * fills their fields. The split lets a field refer to an object that comes later in the
 * description. Copying a live object joins both directions: DescribeObject writes it out and
 * InstantiateWith builds the copy. Failures throw TemplateError after the partly built tree is
 * destroyed.
 */
#include "engine/resources/Template.h"

#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

using nlohmann::json;

namespace {

// Keys of a component description that are not fields.
bool IsReservedKey(const std::string& key) {
  // BuildObject reads these two itself, so WarnUnknown must not report them.
  return key == "type" || key == "enabled";
}

// A component waiting for its field values. The description is a pointer into the JSON, which must
// stay alive until the binding loop has run; root is the object its "ref" paths start from.
struct PendingBind {
  Component* component;
  const json* description;
  GameObject* root;
};

// The state of one instantiation, shared by all its recursive calls. externals maps instance ids
// to objects outside a copied tree and is empty when building from plain JSON.
struct Build {
  std::string source;
  std::vector<PendingBind> binds;
  std::unordered_map<std::uint64_t, GameObject*> externals;
  GameObject* first = nullptr;  // the top object, once created
  int objectDepth = 0;          // objects open on the way down from the top one
};

// An integer is taken as it is and a string must name a known layer. A value of another type gives
// layer 0.
int ParseLayer(const json& j, const std::string& source) {
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_string()) {
    const int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) throw TemplateError("unknown layer '" + j.get<std::string>() + "' in template '" + source + "'");
    return layer;
  }
  return 0;
}

GameObject* BuildObject(const json& d, Transform* parent, Build& build, GameObject* root, int depth);

// Only keys that are present change anything, so an entry that uses a nested template keeps that
// template's name, tag and placement unless it gives its own.
void ApplyPlacement(const json& d, GameObject& g) {
  if (auto it = d.find("name"); it != d.end()) g.name = it->get<std::string>();
  if (auto it = d.find("tag"); it != d.end()) g.tag = it->get<std::string>();
  Transform& t = g.transform();
  if (auto it = d.find("position"); it != d.end()) t.SetLocalPosition(it->get<Vec3>());
  if (auto it = d.find("rotation"); it != d.end()) t.SetLocalEulerAngles(it->get<Vec3>());
  if (auto it = d.find("scale"); it != d.end()) t.SetLocalScale(it->get<Vec3>());
}

// depth counts nested templates only, so children pass it on unchanged; objectDepth counts the
// open calls. An entry that uses a template takes two levels while the inner tree is built, one
// for itself and one for the inner top object. A null root means that this object starts a new
// scope for "ref" paths.
GameObject* BuildObject(const json& d, Transform* parent, Build& build, GameObject* root, int depth) {
  // Also stops a template that includes itself, directly or through others.
  if (depth > 32) throw TemplateError("template '" + build.source + "' nests templates too deeply");
  if (++build.objectDepth > kMaxTemplateObjectDepth)
    throw TemplateError("template '" + build.source + "' nests objects deeper than " +
                        std::to_string(kMaxTemplateObjectDepth) + " levels");
  if (!d.is_object()) throw TemplateError("template '" + build.source + "' has an object that is not a JSON object");
  Scene& scene = Engine::Current().scene();
  GameObject* g = nullptr;
  if (auto inner = d.find("template"); inner != d.end()) {
    // A nested template: its own tree, then this entry's placement and extra parts on top.
    const std::string innerPath = inner->get<std::string>();
    // The queued binds point into this description after desc has gone out of scope. The store's
    // cache keeps it alive, so the cache must not be cleared before binding is done.
    auto desc = ResourceStore::Instance().LoadJsonCached(innerPath);
    if (!desc) throw TemplateError("template '" + build.source + "' uses missing template '" + innerPath + "'");
    const std::string outer = build.source;
    build.source = innerPath;
    // The null root makes references inside the nested template start at its own top object.
    // Components added by this entry use the outer root instead.
    g = BuildObject(*desc, parent, build, nullptr, depth + 1);
    // Not reached when the inner build throws, so the handler in InstantiateWith then names the
    // inner template, where the trouble is.
    build.source = outer;
  } else {
    g = scene.CreateObject("GameObject", parent);
  }
  // A nested build has already set this, to the same object. It is what the error path destroys.
  if (!build.first) build.first = g;
  if (!root) root = g;
  ApplyPlacement(d, *g);
  if (auto it = d.find("layer"); it != d.end()) g->layer = ParseLayer(*it, build.source);
  if (auto it = d.find("components"); it != d.end()) {
    for (const json& c : *it) {
      const std::string type = c.value("type", std::string());
      std::unique_ptr<Component> comp = ComponentRegistry::Instance().Create(type);
      if (!comp) throw TemplateError("unknown component type '" + type + "' in template '" + build.source + "'");
      if (auto en = c.find("enabled"); en != c.end()) comp->SetEnabled(en->get<bool>());
      Component* added = g->AddComponent(std::move(comp));
      // Fields wait until the whole tree exists, as they may refer to children or siblings not yet
      // created.
      build.binds.push_back(PendingBind{added, &c, root});
    }
  }
  if (auto it = d.find("children"); it != d.end())
    for (const json& child : *it) BuildObject(child, &g->transform(), build, root, depth);
  if (auto it = d.find("active"); it != d.end()) g->SetActive(it->get<bool>());
  --build.objectDepth;
  return g;
}

// Accepts null, {"ref": path} and {"object": id}. A path that finds nothing throws, while an id
// missing from externals gives null, so "object" references in plain JSON come out null.
GameObject* ResolveRef(const json& j, GameObject* root, const Build& build, const std::string& field) {
  if (j.is_null()) return nullptr;
  if (j.is_object()) {
    if (auto it = j.find("ref"); it != j.end()) {
      const std::string path = it->get<std::string>();
      // "." stands for the root itself and is looked up as an empty path.
      Transform* t = root->transform().Find(path == "." ? "" : path);
      if (!t)
        throw TemplateError("field '" + field + "' of template '" + build.source + "' refers to missing object '" +
                            path + "'");
      return t->gameObject();
    }
    if (auto it = j.find("object"); it != j.end()) {
      auto found = build.externals.find(it->get<std::uint64_t>());
      return found == build.externals.end() ? nullptr : found->second;
    }
  }
  throw TemplateError("field '" + field + "' of template '" + build.source + "' is not a reference {\"ref\": path}");
}

// Fills one component from its description as the component's Fields names each field. A field
// absent from the JSON is left alone and keeps its default.
class Binder : public FieldVisitor {
 public:
  Binder(const json& d, GameObject* root, const Build& build, const std::string& type)
      : d_(d), root_(root), build_(build), type_(type) {}

  void Value(std::string_view name, const std::function<json()>&,
             const std::function<void(const json&)>& set) override {
    auto it = Find(name);
    if (it == d_.end()) return;
    try {
      set(*it);
    } catch (const json::exception& e) {
      throw TemplateError("field '" + std::string(name) + "' of component '" + type_ + "' in template '" +
                          build_.source + "' cannot take its value: " + e.what());
    }
  }
  void Reference(std::string_view name, const std::function<GameObject*()>&,
                 const std::function<void(GameObject*)>& set) override {
    auto it = Find(name);
    if (it == d_.end()) return;
    set(ResolveRef(*it, root_, build_, std::string(name)));
  }
  void ReferenceList(std::string_view name, const std::function<std::vector<GameObject*>()>&,
                     const std::function<void(const std::vector<GameObject*>&)>& set) override {
    auto it = Find(name);
    if (it == d_.end()) return;
    std::vector<GameObject*> objs;
    // Null entries are kept as null pointers, so positions in the list match the JSON.
    for (const json& r : *it) objs.push_back(ResolveRef(r, root_, build_, std::string(name)));
    set(objs);
  }

  // Call it after Fields: until then seen_ is empty and every field would be reported.
  void WarnUnknown() const {
    for (auto it = d_.begin(); it != d_.end(); ++it)
      if (!IsReservedKey(it.key()) && !seen_.count(it.key()))
        log::Warning("template '" + build_.source + "': component '" + type_ + "' has no field '" + it.key() + "'");
  }

 private:
  json::const_iterator Find(std::string_view name) {
    // Recorded even when the key is absent; seen_ holds what the component asked for, not what the
    // JSON supplied.
    seen_.insert(std::string(name));
    return d_.find(std::string(name));
  }
  const json& d_;
  GameObject* root_;
  const Build& build_;
  const std::string& type_;
  std::set<std::string> seen_;
};

// Both error paths destroy the tree before EndInstantiate, and each path out calls EndInstantiate
// exactly once, to match BeginInstantiate.
GameObject* InstantiateWith(const json& description, Transform* parent, Build& build) {
  Scene& scene = Engine::Current().scene();
  scene.BeginInstantiate();
  GameObject* root = nullptr;
  try {
    root = BuildObject(description, parent, build, nullptr, 0);
    // By now build.source is the outermost name again, so binding errors and warnings name that
    // template even for components of a nested one.
    for (const PendingBind& b : build.binds) {
      const std::string type = b.description->value("type", std::string());
      Binder binder(*b.description, b.root, build, type);
      b.component->Fields(binder);
      binder.WarnUnknown();
    }
  } catch (const json::exception& e) {
    // A part of the wrong JSON type ("children": "x"): the library's message names no file.
    if (build.first) scene.DestroyImmediate(build.first);
    scene.EndInstantiate();
    throw TemplateError("template '" + build.source + "' has a part of the wrong type: " + e.what());
  } catch (...) {
    // Drop the half-built tree; nothing of it has been awoken yet.
    if (build.first) scene.DestroyImmediate(build.first);
    scene.EndInstantiate();
    throw;
  }
  scene.EndInstantiate();
  return root;
}

}  // namespace

GameObject* InstantiateJson(const json& description, Transform* parent, std::string_view sourceName) {
  Build build;
  build.source = std::string(sourceName);
  return InstantiateWith(description, parent, build);
}

// A missing top template is only a warning and a null result, while a missing nested one throws
// from BuildObject. The local desc keeps the JSON alive for the whole call.
GameObject* Instantiate(std::string_view templatePath, Transform* parent) {
  auto desc = ResourceStore::Instance().LoadJsonCached(templatePath);
  if (!desc) {
    log::Warning("template '" + std::string(templatePath) + "' does not exist");
    return nullptr;
  }
  return InstantiateJson(*desc, parent, templatePath);
}

namespace {

// The counterpart of Binder: it calls the getters and writes each field under its name. With a
// null root, no reference is written relative to a tree.
class Describer : public FieldVisitor {
 public:
  Describer(json& out, GameObject* root, std::unordered_map<std::uint64_t, GameObject*>* externals)
      : out_(out), root_(root), externals_(externals) {}

  void Value(std::string_view name, const std::function<json()>& get,
             const std::function<void(const json&)>&) override {
    out_[std::string(name)] = get();
  }
  void Reference(std::string_view name, const std::function<GameObject*()>& get,
                 const std::function<void(GameObject*)>&) override {
    out_[std::string(name)] = RefJson(get());
  }
  void ReferenceList(std::string_view name, const std::function<std::vector<GameObject*>()>& get,
                     const std::function<void(const std::vector<GameObject*>&)>&) override {
    json list = json::array();
    for (GameObject* g : get()) list.push_back(RefJson(g));
    out_[std::string(name)] = list;
  }

 private:
  json RefJson(GameObject* g) const {
    if (!g) return nullptr;
    if (root_ && g->transform().IsChildOf(root_->transform())) {
      std::string rel;
      // Walks up from the target and puts each name in front, leaving out the root's own. For
      // Panel/Body/Icon with root Panel, rel goes from "Icon" to "Body/Icon".
      for (const Transform* t = &g->transform(); t != &root_->transform(); t = t->parent())
        rel = rel.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + rel;
      return json{{"ref", rel}};
    }
    // The object is noted under its id, so that ResolveRef can find the same live object again
    // while the copy is being bound.
    if (externals_) {
      (*externals_)[g->InstanceId()] = g;
      return json{{"object", g->InstanceId()}};
    }
    // DescribeTree and InspectFields pass no map, so they get the full path as plain text.
    return g->transform().Path();
  }
  json& out_;
  GameObject* root_;
  std::unordered_map<std::uint64_t, GameObject*>* externals_;
};

// Recurses through the children while root stays the top object, so references are relative to the
// top of the tree at any depth. A component without a registered name throws, since it could not
// be created again.
json DescribeObject(GameObject& g, GameObject& root, std::unordered_map<std::uint64_t, GameObject*>* externals) {
  json d;
  d["name"] = g.name;
  d["tag"] = g.tag;
  d["layer"] = g.layer;
  d["active"] = g.activeSelf();
  d["position"] = g.transform().localPosition();
  d["rotation"] = g.transform().localEulerAngles();
  d["scale"] = g.transform().localScale();
  json comps = json::array();
  for (auto& c : g.components()) {
    const std::string type = ComponentRegistry::Instance().NameOf(*c);
    if (type.empty()) throw TemplateError("component of '" + g.transform().Path() + "' has no registered type");
    json cd;
    Describer describer(cd, &root, externals);
    c->Fields(describer);
    // Written after the fields so that a field called "type" cannot replace the registered name.
    cd["type"] = type;
    if (!c->enabled()) cd["enabled"] = false;
    comps.push_back(std::move(cd));
  }
  d["components"] = std::move(comps);
  json children = json::array();
  for (Transform* child : g.transform().children())
    children.push_back(DescribeObject(*child->gameObject(), root, externals));
  d["children"] = std::move(children);
  return d;
}

}  // namespace

json DescribeTree(GameObject& root) {
  return DescribeObject(root, root, nullptr);
}

// References within the original lead to the matching objects in the copy, while those leading
// outside still point to the same objects. The description is complete before anything is created,
// so the copy cannot include itself even when parent lies inside the original.
GameObject* Instantiate(GameObject& original, Transform* parent) {
  Build build;
  build.source = "copy of " + original.transform().Path();
  const json description = DescribeObject(original, original, &build.externals);
  return InstantiateWith(description, parent, build);
}

json InspectFields(Component& component) {
  // Starting from an object makes a component without fields give {} rather than null.
  json out = json::object();
  Describer describer(out, nullptr, nullptr);
  component.Fields(describer);
  return out;
}

}  // namespace qf
