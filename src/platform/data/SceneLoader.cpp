/*
 * Builds scene objects from JSON descriptions. Scenes and template checks go through buildObject,
 * which validates a description while creating its objects; instantiate does so for a template's
 * first copy, then replays an ObjectPlan through build. Each build has a LoadContext that gathers
 * "#id" names and deferred references, and its resolve must run once the objects exist and before
 * the context goes. The loader keeps templates, plans and assets between builds, while expanding_,
 * chain_ and depth_ stop templates that contain themselves or nest too deep, and are put back when
 * a build ends or throws.
 */
#include "platform/data/SceneLoader.hpp"

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/data/Binding.hpp"
#include "platform/data/DesktopContentFiles.hpp"
#include "platform/data/JsonText.hpp"
#include "platform/data/Registry.hpp"
#include "platform/data/TemplateData.hpp"

namespace platform {

using nlohmann::json;

namespace {

std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// A lone number fills all three axes: 2 gives (2, 2, 2). An array of two leaves `fill` in z, so a
// scale of [2, 3] with fill 1 is (2, 3, 1), where 0 would flatten the object.
glm::vec3 readVec3(const json& j, LoadContext& ctx, const std::string& path, float fill) {
    if (j.is_number()) return glm::vec3(detail::toFloat(j, ctx, path));
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.fail(path, "expected [x, y] or [x, y, z]");
    glm::vec3 v(fill);
    for (size_t i = 0; i < j.size(); ++i)
        v[static_cast<int>(i)] = detail::toFloat(j[i], ctx, path + "[" + std::to_string(i) + "]");
    return v;
}

// Writes only the keys that are present, so an object copied from a template keeps the template's
// values for the rest. makePlan depends on this too.
void applyPlacement(SceneObject& o, const json& j, LoadContext& ctx, const std::string& path) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) ctx.fail(join(path, "name"), "expected a text");
        o.name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.fail(join(path, "tag"), "expected a text");
        o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        const auto& l = j["layer"];
        if (l.is_string()) {
            const int layer = ctx.layers().find(l.get<std::string>());
            if (layer < 0) ctx.fail(join(path, "layer"), "unknown layer \"" + l.get<std::string>() + "\"");
            o.layer = layer;
        } else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32) {
            o.layer = static_cast<int>(l.get<int64_t>());
        } else {
            ctx.fail(join(path, "layer"), "expected a layer name");
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.fail(join(path, "active"), "expected true or false");
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) o.localPosition = readVec3(j["position"], ctx, join(path, "position"), 0.0f);
    if (j.contains("rotation")) {
        const auto& r = j["rotation"];
        // A lone number turns about z only, so it is caught before readVec3, which would spread it
        // over all axes: 90 means (0, 0, 90) degrees.
        glm::vec3 deg = r.is_number() ? glm::vec3(0.0f, 0.0f, detail::toFloat(r, ctx, join(path, "rotation")))
                                      : readVec3(r, ctx, join(path, "rotation"), 0.0f);
        const glm::vec3 rad = glm::radians(deg);
        // Z, then X, then Y, like SceneObject::setEulerAngles.
        o.localRotation = glm::angleAxis(rad.y, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(rad.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(rad.z, glm::vec3(0, 0, 1));
    }
    if (j.contains("scale")) o.localScale = readVec3(j["scale"], ctx, join(path, "scale"), 1.0f);
}

// buildObject refuses a key outside this set, so a misspelt one is an error and not a value
// silently left at its default. A new key must be added here as well as where it is read.
const std::unordered_set<std::string> kObjectKeys{"id",       "name",     "tag",        "layer",
                                                  "active",   "position", "rotation",   "scale",
                                                  "template", "children", "components", "comment"};

}  // namespace

// ---- LoadContext ----

void LoadContext::name(const std::string& id, SceneObject& object, const std::string& path) {
    // Ids are unique within one context only. Each template copy is built in its own, so two
    // copies may both hold an object with the same id.
    if (!ids_.emplace(id, &object).second) fail(path, "id \"" + id + "\" is used twice");
}

SceneObject& LoadContext::object(const std::string& id, const std::string& path) const {
    auto it = ids_.find(id);
    if (it == ids_.end()) fail(path, "\"#" + id + "\" refers to no object in this file");
    return *it->second;
}

// Takes "id/Type" without the leading "#". The dynamic type must equal the registered one, so a
// component of a derived type does not answer to its base's name; of several that match, the first
// is returned.
Component& LoadContext::component(const std::string& ref, const std::string& path) const {
    const auto slash = ref.find('/');
    SceneObject& o = object(ref.substr(0, slash), path);
    const std::string typeName = ref.substr(slash + 1);
    const ComponentType* type = registry().find(typeName);
    if (!type) fail(path, "unknown component type \"" + typeName + "\"");
    for (const auto& c : o.components()) {
        Component& component = *c;
        if (std::type_index(typeid(component)) == type->type) return component;
    }
    fail(path, "\"#" + ref.substr(0, slash) + "\" has no " + typeName);
}

// The fault lies in the template's file, but the author also needs to know who asked for it: the
// error is wrapped in one that names this file and path, once more for each reference in a chain.
Template LoadContext::findTemplate(const std::string& n, const std::string& path) {
    try {
        return loader_->findTemplate(n);
    } catch (const DataError& e) {
        fail(path, std::string("template \"@") + n + "\" is broken: " + e.what());
    }
}

// An empty text means no asset. A path found once comes from the cache, neither checked nor
// located again; a missing one is not remembered. The reference is checked before "assets/" is put
// in front, so it is judged relative to that folder.
AssetPath LoadContext::asset(const std::string& relative, const std::string& path) const {
    if (relative.empty()) return {};
    if (const AssetPath* known = loader_->knownAsset(relative)) return *known;
    std::string error;
    if (!ContentFiles::validReference(relative, error))
        fail(path, "asset path must stay inside assets/: " + error);
    const auto located = loader_->files().locate("assets/" + relative, error);
    if (!located) fail(path, "no asset \"" + relative + "\" (" + error + ")");
    return loader_->rememberAsset(AssetPath{relative, *located});
}

const LayerTable& LoadContext::layers() const {
    return loader_->layers();
}
const Registry& LoadContext::registry() const {
    return loader_->registry();
}

void LoadContext::resolve() {
    // Fixups may add fixups (a record inside a list); run until none are left.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        // Moved out before the call: a fixup that calls defer can make fixups_ grow and relocate
        // its elements, the running one among them. The loop uses an index and rereads size() for
        // the same reason.
        auto fn = std::move(fixups_[i]);
        fn();
    }
    fixups_.clear();
}

// ---- Field helpers used by codecs ----

void loadRecordFields(void* owner, const std::vector<FieldInfo>& fields, const json& j, LoadContext& ctx,
                      const std::string& path) {
    // Goes by the keys in the JSON, not by the field list: a field without a key keeps the value
    // it had, and a key without a field is refused, "comment" included. The library keeps object
    // keys sorted, so fields load in that order and not as written.
    if (!j.is_object()) ctx.fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (const auto& f : fields)
            if (f.name == it.key()) field = &f;
        if (!field) ctx.fail(join(path, it.key()), "unknown field");
        field->load(owner, it.value(), ctx, join(path, it.key()));
    }
}

// The operation and argument are settled at once, since they depend only on the type named after
// the slash. The target object may not be built yet, so finding it waits for resolve.
void loadBinding(Binding& b, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("op") ||
        !j["op"].is_string())
        ctx.fail(path, "expected { \"target\": \"#id/Type\", \"op\": \"Name\", \"arg\": value }");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "op" && it.key() != "arg")
            ctx.fail(join(path, it.key()), "unknown field");
    const std::string target = j["target"].get<std::string>();
    if (target.rfind('#', 0) != 0 || target.find('/') == std::string::npos)
        ctx.fail(join(path, "target"), "expected \"#id/Type\"");
    const std::string typeName = target.substr(target.find('/') + 1);
    const ComponentType* type = ctx.registry().find(typeName);
    if (!type) ctx.fail(join(path, "target"), "unknown component type \"" + typeName + "\"");
    const OpInfo* op = type->op(j["op"].get<std::string>());
    if (!op)
        ctx.fail(join(path, "op"), typeName + " has no operation \"" + j["op"].get<std::string>() + "\"");
    b.op = op;
    const json arg = j.contains("arg") ? j["arg"] : json();
    const std::string argPath = join(path, "arg");
    // Without "arg", an operation that takes a value gets it from its event (a slider's value).
    if (arg.is_null() && op->argKind != 0) {
        b.arg = std::monostate{};
    } else
        switch (op->argKind) {
            // Each case must store the OpArg alternative that argKind stands for, because the
            // stored call reads it with std::get and would throw on another. Numbers are judged as
            // written: 2.0 is refused for an int operation, while 2 passes for a float one.
            case 0:
                if (!arg.is_null()) ctx.fail(argPath, op->name + " takes no argument");
                b.arg = std::monostate{};
                break;
            case 1:
                if (!arg.is_number_integer()) ctx.fail(argPath, op->name + " takes a whole number");
                b.arg = detail::toInt32(arg, ctx, argPath);
                break;
            case 2:
                if (!arg.is_number()) ctx.fail(argPath, op->name + " takes a number");
                b.arg = detail::toFloat(arg, ctx, argPath);
                break;
            case 3:
                if (!arg.is_boolean()) ctx.fail(argPath, op->name + " takes true or false");
                b.arg = arg.get<bool>();
                break;
            case 4:
                if (!arg.is_string()) ctx.fail(argPath, op->name + " takes a text");
                b.arg = arg.get<std::string>();
                break;
        }
    const std::string ref = target.substr(1);
    const std::string targetPath = join(path, "target");
    // Holds the addresses of b and ctx, so the binding must not move before resolve has run.
    ctx.defer([&b, ref, targetPath, &ctx] { b.target.reset(&ctx.component(ref, targetPath)); });
}

// ---- SceneLoader ----

// One level deeper into objects and templates for as long as it lives. Templates nest through
// copies and through the fields that name them, each level a few stack frames: past the limit that
// JSON nesting has, the chain is refused, naming where it starts, before the stack runs out.
class SceneLoader::Deeper {
public:
    // `entering` is the name of a template being copied, or null for an object level. Both count
    // in depth_, so a template copy in buildObject uses two levels, one for the copy and one for
    // its root object; chain_ holds only names, for the message.
    Deeper(SceneLoader& loader, const std::string& file, const std::string& path, const std::string* entering)
        : loader_(loader), entering_(entering != nullptr) {
        if (entering_) loader_.chain_.push_back(*entering);
        if (++loader_.depth_ <= JsonText::maxDepth) return;
        // Copied before release, which may pop it from chain_. release is called by hand because a
        // constructor that throws gets no destructor call, and depth_ would stay one too high for
        // later builds.
        const std::string start = loader_.chain_.empty() ? std::string() : loader_.chain_.front();
        release();
        throw DataError(file, path,
                        start.empty()
                            ? "objects nested deeper than " + std::to_string(JsonText::maxDepth) + " levels"
                            : "templates nested deeper than " + std::to_string(JsonText::maxDepth) +
                                  " levels, in the chain that starts at @" + start);
    }
    ~Deeper() { release(); }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

private:
    void release() {
        if (done_) return;
        done_ = true;
        --loader_.depth_;
        if (entering_) loader_.chain_.pop_back();
    }
    SceneLoader& loader_;
    bool entering_;
    bool done_ = false;
};

SceneLoader::SceneLoader(const Registry& registry, const ContentFiles& files)
    : registry_(&registry), files_(&files) {}

LoadedFile SceneLoader::readFile(const std::filesystem::path& file) {
    std::string error;
    const auto text = DesktopContentFiles::anywhere().read(file.string(), error);
    if (!text) {
        LoadedFile out;
        out.file = file.string();
        out.error = error;
        return out;
    }
    return parseText(*text, file.string());
}

// Failing to locate and failing to read both come back as a LoadedFile with its error set, not as
// a throw. It uses no loader state, which lets the prefetch threads call it.
LoadedFile SceneLoader::readContent(const ContentFiles& files, const std::string& relative) {
    std::string error;
    const auto located = files.locate(relative, error);
    const auto text = located ? files.read(*located, error) : std::nullopt;
    if (!text) {
        LoadedFile out;
        out.file = located ? *located : relative;
        out.error = error;
        return out;
    }
    return parseText(*text, *located);
}

// Sets either json or error, never both; callers test error before they use the value.
LoadedFile SceneLoader::parseText(std::string_view text, std::string label) {
    LoadedFile out;
    out.file = std::move(label);
    std::string error;
    if (auto parsed = JsonText::parse(text, error, /*comments=*/true))
        out.json = std::make_shared<json>(std::move(*parsed));
    else
        out.error = out.file + ": " + error;
    return out;
}

// The template copy comes first, so the id, placement, components and children given here are laid
// over it. Components and children add to the template's own and do not replace them. The path
// starts empty for a template's root and grows with each level, for the error messages.
std::unique_ptr<SceneObject> SceneLoader::buildObject(const json& j, LoadContext& ctx,
                                                      const std::string& path) {
    if (!j.is_object()) ctx.fail(path, "expected an object description");
    const Deeper deeper(*this, ctx.file(), path, nullptr);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) ctx.fail(join(path, it.key()), "unknown key");

    std::unique_ptr<SceneObject> object;
    if (j.contains("template")) {
        const auto& t = j["template"];
        if (!t.is_string() || t.get<std::string>().rfind('@', 0) != 0)
            ctx.fail(join(path, "template"), "expected \"@name\"");
        const std::string name = t.get<std::string>().substr(1);
        // expanding_ lists the templates being copied around this object, outermost first. With a
        // and b in it, asking for a again fails with "@a -> @b -> @a" instead of recursing.
        if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
            std::string cycle;
            for (const auto& n : expanding_) cycle += "@" + n + " -> ";
            ctx.fail(join(path, "template"), "templates that contain themselves: " + cycle + "@" + name);
        }
        Template tpl = ctx.findTemplate(name, join(path, "template"));
        const Deeper into(*this, ctx.file(), join(path, "template"), &name);
        expanding_.push_back(name);
        try {
            // The copy's ids and references stay in a context of their own, resolved before it
            // goes away. So "#id" in a template cannot reach the objects around the copy, and they
            // cannot reach the ids inside it.
            LoadContext inner(*this, tpl.data().file);
            object = buildObject(tpl.data().object, inner, "");
            inner.resolve();
        } catch (...) {
            expanding_.pop_back();
            throw;
        }
        expanding_.pop_back();
    } else {
        object = std::make_unique<SceneObject>();
    }
    if (j.contains("id")) {
        if (!j["id"].is_string() || j["id"].get<std::string>().empty())
            ctx.fail(join(path, "id"), "expected a non-empty text");
        ctx.name(j["id"].get<std::string>(), *object, join(path, "id"));
    }
    applyPlacement(*object, j, ctx, path);

    if (j.contains("components")) {
        const auto& comps = j["components"];
        if (!comps.is_array()) ctx.fail(join(path, "components"), "expected an array");
        for (size_t i = 0; i < comps.size(); ++i) {
            const std::string cpath = join(path, "components[" + std::to_string(i) + "]");
            const auto& c = comps[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.fail(cpath, "expected { \"type\": \"Name\", ... }");
            const ComponentType* type = registry_->find(c["type"].get<std::string>());
            if (!type)
                ctx.fail(join(cpath, "type"),
                         "unknown component type \"" + c["type"].get<std::string>() + "\"");
            // Fields are filled before the component joins its object. Only the owning pointer
            // moves then, so fixups that hold addresses inside the component stay valid.
            std::unique_ptr<Component> component = type->make();
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "type" || it.key() == "comment") continue;
                const FieldInfo* field = type->field(it.key());
                if (!field)
                    ctx.fail(join(cpath, it.key()), type->name + " has no field \"" + it.key() + "\"");
                field->load(component.get(), it.value(), ctx, join(cpath, it.key()));
            }
            object->addComponent(std::move(component));
        }
    }
    if (j.contains("children")) {
        const auto& kids = j["children"];
        if (!kids.is_array()) ctx.fail(join(path, "children"), "expected an array");
        // Children share ctx, so an id is visible, and must be unique, across the whole
        // description at any depth.
        for (size_t i = 0; i < kids.size(); ++i)
            object->attachChild(buildObject(kids[i], ctx, join(path, "children[" + std::to_string(i) + "]")));
    }
    return object;
}

// Template files being read ahead, one shared future per name. Destroying a std::thread that was
// not joined ends the program, so the destructor waits for each, even if its file is no longer
// wanted.
struct SceneLoader::Prefetch {
    std::unordered_map<std::string, std::shared_future<LoadedFile>> files;
    std::vector<std::thread> threads;
    ~Prefetch() {
        for (auto& t : threads) t.join();
    }
};

namespace {

// Every "@name" text in `j`, wherever it is (a field that is not a template reference costs a
// file that is not found, and nothing else).
void templateReferences(const json& j, std::unordered_set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '@') out.insert(s.substr(1));
    } else if (j.is_structured()) {
        for (const auto& v : j) templateReferences(v, out);
    }
}

std::string templateFile(const std::string& name) {
    return "scenes/templates/" + name + ".json";
}

}  // namespace

// Only reads and parses ahead; checking and registering stay with findTemplate on the building
// thread. It sees the names in the scene itself, and templates named inside those templates are
// read when the build reaches them.
void SceneLoader::prefetchTemplates(const json& root) {
    std::unordered_set<std::string> named;
    templateReferences(root, named);
    std::vector<std::string> names;
    std::string error;
    for (const std::string& n : named)
        if (!templates_.contains(n) && ContentFiles::validReference(n, error)) names.push_back(n);
    constexpr size_t perThread = 8;  // a handful of small files is not worth a thread
    // One thread for each started group of eight files, up to eight threads and the hardware's
    // count: 20 names ask for (20 + 7) / 8 = 3. Up to 8 names give one, and findTemplate reads
    // them itself. hardware_concurrency may return 0 when it cannot tell, hence the 1.
    const size_t threads = std::min<size_t>(
        {(names.size() + perThread - 1) / perThread, std::max(1u, std::thread::hardware_concurrency()), 8});
    if (threads < 2) return;
    auto p = std::make_shared<Prefetch>();
    std::vector<std::vector<std::pair<std::string, std::promise<LoadedFile>>>> work(threads);
    for (size_t i = 0; i < names.size(); ++i) {
        std::promise<LoadedFile> promise;
        p->files.emplace(names[i], promise.get_future().share());
        work[i % threads].emplace_back(names[i], std::move(promise));
    }
    // A local copy, so the threads capture this pointer and nothing of the loader. They share the
    // content files, whose locate and read must therefore bear calls from several threads at once.
    const ContentFiles* files = files_;
    try {
        for (auto& w : work)
            p->threads.emplace_back([files, w = std::move(w)]() mutable {
                for (auto& [name, promise] : w) promise.set_value(readContent(*files, templateFile(name)));
            });
    } catch (const std::system_error&) {
        // No more threads: the files of those not started are read in turn, as without them
        // (their promises are broken).
    }
    prefetch_ = std::move(p);
}

// Objects join the scene only after all are built and every reference is resolved, so a fault in
// the description throws before anything is attached. Late resolving also lets an object refer to
// one further down the list.
void SceneLoader::buildScene(Scene& scene, const LoadedFile& file) {
    LoadContext ctx(*this, file.file);
    static const json none;
    const json& root = file.json ? *file.json : none;
    // However the build ends, the reading threads are waited for: nothing of them outlives it.
    struct EndPrefetch {
        std::shared_ptr<Prefetch>& p;
        ~EndPrefetch() { p.reset(); }
    } const endPrefetch{prefetch_};
    if (threads_) prefetchTemplates(root);
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
        ctx.fail("objects", "expected { \"objects\": [ ... ] }");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects" && it.key() != "comment") ctx.fail(it.key(), "unknown key");
    const auto& objects = root["objects"];
    std::vector<std::unique_ptr<SceneObject>> built;
    for (size_t i = 0; i < objects.size(); ++i)
        built.push_back(buildObject(objects[i], ctx, "objects[" + std::to_string(i) + "]"));
    ctx.resolve();
    for (auto& o : built) scene.attachRoot(std::move(o));
}

const AssetPath* SceneLoader::knownAsset(const std::string& relative) const {
    const auto it = assets_.find(relative);
    return it == assets_.end() ? nullptr : &it->second;
}

const AssetPath& SceneLoader::rememberAsset(AssetPath asset) {
    // Copied first, since the next call moves the asset and its path with it.
    const std::string key = asset.path;
    return assets_.insert_or_assign(key, std::move(asset)).first->second;
}

// Expects a description that buildObject has already accepted, and so looks up and converts
// without checking. The plan keeps pointers into j, which must be the template's own stored
// description and not a temporary.
ObjectPlan SceneLoader::makePlan(const json& j, LoadContext& ctx, const std::string& path) {
    const Deeper deeper(*this, ctx.file(), path, nullptr);
    ObjectPlan plan;
    if (j.contains("template")) plan.base = findTemplate(j["template"].get<std::string>().substr(1)).shared();
    if (j.contains("id")) {
        plan.id = j["id"].get<std::string>();
        plan.idPath = join(path, "id");
    }
    // A scratch object lets applyPlacement do the decoding. Only keys that were given are then
    // copied to the plan; taking the others too would make build overwrite the base template's
    // values with defaults.
    SceneObject decoded;
    applyPlacement(decoded, j, ctx, path);
    if (j.contains("name")) plan.name = decoded.name;
    if (j.contains("tag")) plan.tag = decoded.tag;
    if (j.contains("layer")) plan.layer = decoded.layer;
    if (j.contains("active")) plan.active = decoded.activeSelf();
    if (j.contains("position")) plan.position = decoded.localPosition;
    if (j.contains("rotation")) plan.rotation = decoded.localRotation;
    if (j.contains("scale")) plan.scale = decoded.localScale;
    if (j.contains("components")) {
        const auto& comps = j["components"];
        for (size_t i = 0; i < comps.size(); ++i) {
            const std::string cpath = join(path, "components[" + std::to_string(i) + "]");
            const auto& c = comps[i];
            ObjectPlan::ComponentPlan cp{registry_->find(c["type"].get<std::string>()), {}};
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type" && it.key() != "comment")
                    cp.fields.push_back({cp.type->field(it.key()), &it.value(), join(cpath, it.key())});
            plan.components.push_back(std::move(cp));
        }
    }
    if (j.contains("children")) {
        const auto& kids = j["children"];
        for (size_t i = 0; i < kids.size(); ++i)
            plan.children.push_back(
                makePlan(kids[i], ctx, join(path, "children[" + std::to_string(i) + "]")));
    }
    return plan;
}

const ObjectPlan& SceneLoader::planOf(const TemplateData& tpl) {
    // Made on the first request and kept under the address of the template's data. The plan of a
    // base template is made here when build first reaches it.
    auto& slot = plans_[&tpl];
    if (!slot) {
        LoadContext ctx(*this, tpl.file);
        slot = std::make_unique<ObjectPlan>(makePlan(tpl.object, ctx, ""));
    }
    return *slot;
}

// Repeats the steps of buildObject in the same order, so both give the same object; a change to
// one must be made in the other and in makePlan. It looks for no cycles, as buildObject refused
// those before the plan was made.
std::unique_ptr<SceneObject> SceneLoader::build(const ObjectPlan& plan, LoadContext& ctx) {
    const Deeper deeper(*this, ctx.file(), plan.idPath, nullptr);
    std::unique_ptr<SceneObject> object;
    if (plan.base) {
        LoadContext inner(*this, plan.base->file);
        object = build(planOf(*plan.base), inner);
        inner.resolve();
    } else {
        object = std::make_unique<SceneObject>();
    }
    if (plan.id) ctx.name(*plan.id, *object, plan.idPath);
    if (plan.name) object->name = *plan.name;
    if (plan.tag) object->tag = *plan.tag;
    if (plan.layer) object->layer = *plan.layer;
    if (plan.active) object->setActive(*plan.active);
    if (plan.position) object->localPosition = *plan.position;
    if (plan.rotation) object->localRotation = *plan.rotation;
    if (plan.scale) object->localScale = *plan.scale;
    for (const ObjectPlan::ComponentPlan& cp : plan.components) {
        std::unique_ptr<Component> component = cp.type->make();
        // Loads run again for each copy, because each component needs its own values and its own
        // deferred references.
        for (const ObjectPlan::FieldLoad& f : cp.fields)
            f.field->load(component.get(), *f.value, ctx, f.path);
        object->addComponent(std::move(component));
    }
    for (const ObjectPlan& child : plan.children) object->attachChild(build(child, ctx));
    return object;
}

// expanding_ holds only this template's name during the copy and is restored on success and on a
// throw, so a copy made in the middle of another build is not taken for a cycle.
std::unique_ptr<SceneObject> SceneLoader::instantiate(const Template& tpl) {
    if (!tpl.valid()) return std::make_unique<SceneObject>("(empty template)");
    // A copy made at run time starts a chain of its own, whatever is being built around it.
    std::vector<std::string> outer = std::exchange(expanding_, {tpl.data().name});
    std::unique_ptr<SceneObject> object;
    try {
        LoadContext ctx(*this, tpl.data().file);
        // The first copy is built (and so checked) from the description; later ones from its plan.
        const auto known = plans_.find(&tpl.data());
        object = known != plans_.end() ? build(*known->second, ctx) : buildObject(tpl.data().object, ctx, "");
        ctx.resolve();
        // Planned only once the build and its references have succeeded, because makePlan relies
        // on a checked description.
        if (known == plans_.end()) planOf(tpl.data());
    } catch (...) {
        expanding_ = std::move(outer);
        throw;
    }
    expanding_ = std::move(outer);
    return object;
}

// Loads a template once and checks it by building it. A name already in templates_ is returned at
// once, even while its own check is still running further up the stack, which is how two templates
// that name each other in fields come to an end.
Template SceneLoader::findTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return Template(it->second);
    const std::string relative = templateFile(name);
    std::string error;
    if (!ContentFiles::validReference(name, error))
        throw DataError(relative, "", "template name must stay inside scenes/templates/: " + error);
    LoadedFile loaded;
    bool read = false;
    if (prefetch_)
        if (const auto it = prefetch_->files.find(name); it != prefetch_->files.end()) {
            try {
                // Waits if a thread is still reading this file. If its promise was broken, get
                // throws, `read` stays false and the file is read here instead.
                loaded = it->second.get();
                read = true;
            } catch (const std::future_error&) {
                // Its thread never started.
            }
        }
    if (!read) loaded = readContent(*files_, relative);
    const std::string file = loaded.file;
    if (!loaded.error.empty()) throw DataError(file, "", loaded.error);
    auto data = std::make_shared<TemplateData>();
    data->name = name;
    data->file = file;
    data->object = std::move(*loaded.json);
    // Registered before the check, so templates that refer to each other terminate.
    templates_[name] = data;
    // A template named in a field is copied at run time, not here: its check starts a chain of its own.
    std::vector<std::string> outer = std::exchange(expanding_, {name});
    try {
        const Deeper into(*this, file, "", &name);
        LoadContext ctx(*this, file);
        // Built only to run the checks, references included, and dropped when the block ends.
        auto probe = buildObject(data->object, ctx, "");
        ctx.resolve();
    } catch (...) {
        // Takes back the early registration, so later calls do not get the broken template from
        // the cache.
        templates_.erase(name);
        expanding_ = std::move(outer);
        throw;
    }
    expanding_ = std::move(outer);
    return Template(data);
}

}  // namespace platform
