// Scene data: references, templates, records and lists load; broken data is refused with the
// file, the JSON path and the reason, never a crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.hpp"
#include "platform/data/Binding.hpp"
#include "support/TestGame.hpp"

using testing_support::TempDir;
using testing_support::TestGame;

namespace {

// Runs the scene loader on a small content folder that the fixture writes to a temporary
// directory, with a game started on it. Entry and Holder give the loader fields of many kinds to
// fill, so what a scene says in JSON can be compared with plain members. A test either loads JSON
// text and looks at the objects built, or hands it to refused() and searches the message that
// comes back. Templates are files in that folder, so a test that needs more of them writes them
// before the load that names them.
struct Entry {
    std::string name;
    int id = 0;
    // A list inside a record that is itself in a list: references have to be resolved two levels
    // down.
    std::vector<platform::Template> maps;
    // The strings are the keys a record may hold. Any other key is refused with its full path, so
    // "nmae" in the first entry is reported at entries[0].nmae.
    static void fields(platform::Fields<Entry>& f) {
        f("name", &Entry::name);
        f("id", &Entry::id);
        f("maps", &Entry::maps);
    }
};

// The component under test. Its initial values differ from what the scenes set, so a field the
// loader skipped shows up as a failed comparison.
struct Holder : platform::Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    glm::vec3 point{0.0f};
    // Written "#id" in JSON and resolved to an object; an id that no object has is an error at
    // load.
    platform::Ref<platform::SceneObject> target;
    // Written "#id/Holder": the part after the slash picks the component on that object.
    platform::Ref<Holder> peer;
    // Holds a template to copy later. Naming one makes no copy, which is why a template may name
    // itself here but not under "template".
    platform::Template spawnMe;
    std::vector<Entry> entries;
    std::array<platform::Ref<platform::SceneObject>, 2> pair;
    // Written as layer names and kept as one bit for each, at the layer's index in scenes.json.
    platform::LayerMask mask;
    platform::Key key = platform::Key::None;
    std::vector<platform::Binding> onClick;
    // No test passes -1 to Take, so this value means that Take was not called.
    int received = -1;
    std::string receivedText;
    // Fields and operations are matched by these strings, not by the member names, so renaming a
    // string breaks the scenes and the expected messages below. A key that is not listed is
    // refused.
    static void fields(platform::Fields<Holder>& f) {
        f("count", &Holder::count);
        f("speed", &Holder::speed);
        f("flag", &Holder::flag);
        f("text", &Holder::text);
        f("point", &Holder::point);
        f("target", &Holder::target);
        f("peer", &Holder::peer);
        f("spawnMe", &Holder::spawnMe);
        f("entries", &Holder::entries);
        f("pair", &Holder::pair);
        f("mask", &Holder::mask);
        f("key", &Holder::key);
        f("onClick", &Holder::onClick);
        // The parameter type of the operation decides which "arg" a binding may carry: Take
        // accepts 7 but refuses "7" while loading, before anything is called.
        f.op("Take", &Holder::Take);
        f.op("Say", &Holder::Say);
    }
    void Take(int v) { received = v; }
    void Say(std::string s) { receivedText = std::move(s); }
};

// gtest builds a new fixture for each test, so files written and scenes loaded in one test are not
// seen by another.
class LoaderTest : public ::testing::Test {
protected:
    // Fills the folder first, then starts the game on it, and registers Holder before any test
    // loads a scene or template that names it.
    LoaderTest() {
        // The order of the layers matters: Default is 0, Ground 1 and Player 2, and the tests
        // compare against these indices.
        content.write("scenes/scenes.json", R"({ "scenes": [ { "name": "Only", "file": "only.json" } ],
                                                "layers": [ "Default", "Ground", "Player" ] })");
        // "Kept" marks this scene: while an object of that name can be found, a refused load has
        // not replaced it.
        content.write("scenes/only.json", R"({ "objects": [ { "name": "Kept" } ] })");
        // The "#inner" reference is to a child inside the template, so each copy has to resolve it
        // to its own child.
        content.write("scenes/templates/piece.json", R"({ "name": "Piece", "position": [1, 2, 0],
            "components": [ { "type": "Holder", "target": "#inner" } ],
            "children": [ { "id": "inner", "name": "Inner", "position": [0, 1, 0] } ] })");
        content.write("scenes/templates/loop.json", R"({ "name": "Loop",
            "components": [ { "type": "Holder", "spawnMe": "@loop" } ] })");
        // Templates that copy themselves: directly, through another, through a child.
        content.write("scenes/templates/self.json", R"({ "template": "@self" })");
        content.write("scenes/templates/ping.json", R"({ "template": "@pong" })");
        content.write("scenes/templates/pong.json", R"({ "name": "Pong", "template": "@ping" })");
        // The cycle closes two children down, so looking only at a template's root would not find
        // it.
        content.write("scenes/templates/nest.json",
                      R"({ "children": [ { "children": [ { "template": "@nest" } ] } ] })");
        // Not a cycle: a copy of @piece inside, and a field that names the template that holds it.
        content.write("scenes/templates/spawner.json",
                      R"({ "name": "Spawner", "children": [ { "template": "@piece" } ],
            "components": [ { "type": "Holder", "spawnMe": "@wrap" } ] })");
        // Wrap copies spawner, and spawner's field names wrap. The way back goes through a field,
        // not a copy, so building it comes to an end.
        content.write("scenes/templates/wrap.json", R"({ "template": "@spawner" })");
        game = std::make_unique<TestGame>(content.path());
        game->registry.add<Holder>("Holder");
    }
    // Loads data that must fail and returns the message. It uses EXPECT because gtest's ASSERT
    // macros return without a value and cannot be used in a function that returns a string.
    std::string refused(const std::string& json) {
        EXPECT_FALSE(game->loadJson(json));
        return game->lastError();
    }
    // Declared before the game so that it is destroyed after it: the folder exists for as long as
    // the game does.
    TempDir content;
    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST_F(LoaderTest, FieldsReferencesRecordsAndListsLoad) {
    // Object A refers to "#b", which comes later in the list, so references have to work
    // regardless of the order of objects.
    ASSERT_TRUE(game->loadJson(R"({ "objects": [
      { "id": "a", "name": "A", "layer": "Player", "rotation": 90, "components": [ { "type": "Holder",
          "count": -3, "speed": 2.5, "flag": true, "text": "Счёт", "point": [1, 2, 3],
          "target": "#b", "peer": "#b/Holder", "spawnMe": "@piece", "pair": ["#a", "#b"],
          "entries": [ { "name": "first", "id": 4, "maps": ["@piece", "@piece"] } ],
          "mask": ["Ground", "Player"], "key": "Space",
          "onClick": [ { "target": "#b/Holder", "op": "Take", "arg": 7 },
                       { "target": "#b/Holder", "op": "Say", "arg": "hi" } ] } ] },
      { "id": "b", "name": "B", "components": [ { "type": "Holder" } ] } ] })"))
        << game->lastError();
    auto& a = *game->object("A").get<Holder>();
    auto& b = *game->object("B").get<Holder>();
    EXPECT_EQ(a.count, -3);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.text, "Счёт");
    EXPECT_EQ(a.point, glm::vec3(1, 2, 3));
    // Addresses are compared, since the reference must lead to the very object in the scene, not
    // to an equal one.
    EXPECT_EQ(a.target.get(), &game->object("B"));
    EXPECT_EQ(a.peer.get(), &b);
    EXPECT_EQ(a.pair[0].get(), &game->object("A"));
    ASSERT_EQ(a.entries.size(), 1u);
    EXPECT_EQ(a.entries[0].id, 4);
    EXPECT_EQ(a.entries[0].maps.size(), 2u);
    // Ground at index 1 gives 0b010 and Player at index 2 gives 0b100, together 0b110.
    EXPECT_EQ(a.mask.bits, 0b110u);
    EXPECT_EQ(a.key, platform::Key::Space);
    EXPECT_EQ(game->object("A").layer, 2);
    // A single number for rotation is an angle in degrees about z.
    EXPECT_NEAR(game->object("A").eulerAngles().z, 90.0f, 1e-3f);
    // Calls the bindings directly, with no click needed. Both aim at B, so the results are read
    // from b and not from a.
    for (const auto& binding : a.onClick) binding.call();
    EXPECT_EQ(b.received, 7);
    EXPECT_EQ(b.receivedText, "hi");
}

TEST_F(LoaderTest, TemplateCopiesAreFreshAndReferToTheirOwnObjects) {
    ASSERT_TRUE(game->loadJson(
        R"({ "objects": [ { "name": "Root", "components": [ { "type": "Holder", "spawnMe": "@piece" } ] } ] })"));
    // A reference into Root's component, and the copies below are references too: none may be used
    // after the next loadJson, which replaces the scene they belong to.
    const auto& tpl = game->object("Root").get<Holder>()->spawnMe;
    auto& one = game->scene().spawn(tpl);
    auto& two = game->scene().spawn(tpl, glm::vec3(5, 5, 0));
    EXPECT_EQ(one.position(), glm::vec3(1, 2, 0));  // its stored placement
    EXPECT_EQ(two.position(), glm::vec3(5, 5, 0));
    // Each copy's target must be its own first child. If the reference were resolved once for the
    // template, both copies would point at the same object.
    EXPECT_EQ(one.get<Holder>()->target.get(), one.child(0));
    EXPECT_EQ(two.get<Holder>()->target.get(), two.child(0));
    // Copies after the first are built from what the first one looked up: the same again.
    auto& three = game->scene().spawn(tpl);
    EXPECT_EQ(three.position(), one.position());
    EXPECT_EQ(three.name, one.name);
    EXPECT_EQ(three.layer, one.layer);
    // ASSERT, because the next line takes child 0 and needs it to be there.
    ASSERT_EQ(three.children().size(), one.children().size());
    EXPECT_EQ(three.get<Holder>()->target.get(), three.child(0));
    // A template that names itself loads; a copy is made only when asked.
    EXPECT_TRUE(
        game->loadJson(R"({ "objects": [ { "template": "@loop", "name": "L", "position": [3, 0, 0] } ] })"))
        << game->lastError();
    // The position given beside "template" in the scene wins over what the template has.
    EXPECT_EQ(game->object("L").position().x, 3.0f);
    EXPECT_TRUE(game->loadJson(R"({ "objects": [ { "template": "@wrap" } ] })")) << game->lastError();
    // The scene's object came from @wrap, which sets no name, so it carries the name from
    // @spawner. Copying its spawnMe, again @wrap, gives one more Spawner.
    auto& copy = game->scene().spawn(game->object("Spawner").get<Holder>()->spawnMe);
    EXPECT_EQ(copy.name, "Spawner");
    EXPECT_EQ(game->scene().spawn(game->object("Spawner").get<Holder>()->spawnMe).name, "Spawner");
}

TEST_F(LoaderTest, NestingBeyondTheLimitIsAnErrorNotAStackOverflow) {
    ASSERT_TRUE(game->loadScene(0));
    // Each level opens an object and an array, so nested(n) is 2 + 2n + 1 brackets deep: 203 for
    // 100 levels, under the limit of 256, and 40003 for 20000.
    const auto nested = [](int levels) {
        std::string text = R"({ "objects": [ )";
        for (int i = 0; i < levels; ++i) text += R"({ "children": [ )";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += " ] }";
        return text + " ] }";
    };
    EXPECT_TRUE(game->loadJson(nested(100))) << game->lastError();
    const std::string error = refused(nested(20000));
    EXPECT_NE(error.find(".json: nested deeper than 256 levels"), std::string::npos) << error;
    // Deep values inside a field are held to the same limit.
    EXPECT_NE(
        refused(R"({ "objects": [ { "comment": )" + std::string(300, '[') + std::string(300, ']') + " } ] }")
            .find("nested deeper"),
        std::string::npos);
}

TEST_F(LoaderTest, ALongChainOfTemplatesIsRefusedNamingItsStartNotAStackOverflow) {
    ASSERT_TRUE(game->loadScene(0));
    // Through copies ("template") and through the fields that name templates, each link a file.
    const struct {
        const char* prefix;
        // The text of one file in the chain. The %s is replaced by hand with the name of the next
        // file; it is not a printf format.
        const char* link;
    } chains[] = {{"copy", R"({ "template": "@%s" })"},
                  {"field", R"({ "components": [ { "type": "Holder", "spawnMe": "@%s" } ] })"}};
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.prefix);
        // Templates are read once: the short chain and the long one are files of their own.
        std::string prefix;
        // Captures prefix by reference, so it gives names in the chain that write() made last.
        const auto name = [&](int i) { return prefix + std::to_string(i); };
        // Writes length linking files and one that ends the chain, then returns a scene that
        // copies the first. For "copy" and 100, copy100_0 names copy100_1 and so on up to
        // copy100_100, which is empty.
        const auto write = [&](int length) {
            prefix = std::string(chain.prefix) + std::to_string(length) + "_";
            for (int i = 0; i < length; ++i) {
                std::string text = chain.link;
                text.replace(text.find("%s"), 2, name(i + 1));
                content.write("scenes/templates/" + name(i) + ".json", text);
            }
            // Without this last file the chain would end in a missing template and be refused for
            // that reason instead of its length.
            content.write("scenes/templates/" + name(length) + ".json", "{}");
            return R"({ "objects": [ { "template": "@)" + name(0) + R"(" } ] })";
        };
        EXPECT_TRUE(game->loadJson(write(100))) << game->lastError();
        // write() has to run before name(0) is used in the check below: it switches the prefix, so
        // the expected start is copy7000_0 or field7000_0.
        const std::string error = refused(write(7000));
        EXPECT_NE(
            error.find("templates nested deeper than 256 levels, in the chain that starts at @" + name(0)),
            std::string::npos)
            << error.substr(0, 300);
    }
}

// A scene naming many templates has them read on other threads while it builds: it builds the
// same as one read in turn, and a broken or missing one among them is refused in the same words.
TEST_F(LoaderTest, TemplatesReadAheadBuildAsTheyDoReadInTurn) {
    constexpr int count = 30;
    std::string scene = R"({ "objects": [)";
    for (int i = 0; i < count; ++i) {
        // Each template's name carries its number, so the objects built show which file each one
        // came from.
        content.write("scenes/templates/many" + std::to_string(i) + ".json",
                      R"({ "name": "Many)" + std::to_string(i) + R"(" })");
        scene += std::string(i ? "," : "") + R"({ "template": "@many)" + std::to_string(i) + R"(" })";
    }
    scene += "] }";
    const struct {
        const char* name;
        const char* file;  // written over one of the templates, or removed when null
        // For the good case, two neighbouring names in scene order; for the others, the file that
        // the message must name.
        const char* says;  // found in the outcome
    } cases[] = {{"all good", R"({ "name": "Many17" })", "Many17 Many18"},
                 {"broken", R"({ "name": )", "many17.json"},
                 {"missing", nullptr, "many17.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string changed = "scenes/templates/many17.json";
        if (c.file)
            content.write(changed, c.file);
        else
            std::filesystem::remove(content.path() / changed);
        // Indexed by the bool below: 0 is read in turn, 1 is read on threads.
        std::string outcome[2];
        for (const bool threads : {true, false}) {
            // A new game for each run, since a game reads a template once and would otherwise
            // answer from the earlier run. It has no Holder registered, and these templates need
            // none.
            TestGame fresh(content.path());
            fresh.engine->loader().setThreads(threads);
            std::string& o = outcome[threads];
            // Success and failure both become a string, the names in order or the message, so one
            // comparison also catches a run that loads where the other refuses.
            if (fresh.loadJson(scene))
                for (int i = 0; i < count; ++i) o += fresh.object("Many" + std::to_string(i)).name + " ";
            else
                o = fresh.lastError();
        }
        EXPECT_EQ(outcome[true], outcome[false]);
        // Equal outcomes alone could both be wrong in the same way; this ties them to what the
        // case should give.
        EXPECT_NE(outcome[true].find(c.says), std::string::npos) << outcome[true];
    }
}

TEST_F(LoaderTest, BrokenDataIsRefusedWithFilePathAndReasonAndTheOldSceneStays) {
    // Puts "Kept" into the running scene, which the last check in the loop looks for after each
    // refusal.
    ASSERT_TRUE(game->loadScene(0));
    struct Case {
        const char* json;
        // Part of the message, not all of it, so a case may leave out the start of the path.
        const char* expected;
    } cases[] = {
        {R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })",
         "objects[0].components[0].type: unknown component type \"Nope\""},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "cuont": 1 } ] } ] })",
         "objects[0].components[0].cuont: Holder has no field"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "count": "three" } ] } ] })",
         "objects[0].components[0].count: expected a whole number"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "count": 1.5 } ] } ] })",
         "count: expected a whole number"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "target": "#ghost" } ] } ] })",
         "target: \"#ghost\" refers to no object"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "spawnMe": "@missing" } ] } ] })",
         "spawnMe: template \"@missing\" is broken"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "spawnMe": "@../../etc/passwd" } ] } ] })",
         "spawnMe: template"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "mask": ["Sky"] } ] } ] })",
         "mask[0]: unknown layer \"Sky\""},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "key": "NoSuchKey" } ] } ] })",
         "key: unknown key"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "entries": [ { "nmae": "x" } ] } ] } ] })",
         "entries[0].nmae: unknown field"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "onClick": [ { "target": "#x/Holder", "op": "Fly" } ] } ] } ] })",
         "onClick[0].op: Holder has no operation \"Fly\""},
        {R"({ "objects": [ { "id": "x", "components": [ { "type": "Holder", "onClick": [ { "target": "#x/Holder", "op": "Take", "arg": "7" } ] } ] } ] })",
         "onClick[0].arg: Take takes a whole number"},
        {R"({ "objects": [ { "id": "d" }, { "id": "d" } ] })", "objects[1].id: id \"d\" is used twice"},
        {R"({ "objects": [ { "naem": "typo" } ] })", "objects[0].naem: unknown key"},
        {R"({ "objects": [ { "position": [1] } ] })", "objects[0].position: expected"},
        {R"({ "objects": [ )", "not valid JSON"},
        {R"([1, 2])", "objects: expected"},
        // Numbers beyond a double, a float or 32 bits are errors, not infinity or a cut value.
        {R"({ "objects": [ { "position": [0, 1e999] } ] })", "line 1, column 34: number out of range"},
        {R"({ "objects": [ { "position": [0, 1e300] } ] })", "objects[0].position[1]: number out of range"},
        {R"({ "objects": [ { "rotation": -1e39 } ] })", "objects[0].rotation: number out of range"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "speed": 1e39 } ] } ] })",
         "speed: number out of range"},
        {R"({ "objects": [ { "components": [ { "type": "Holder", "count": 18446744073709551615 } ] } ] })",
         "count: number out of 32-bit range"},
        {R"({ "objects": [ { "id": "x", "components": [ { "type": "Holder", "onClick": [ { "target": "#x/Holder", "op": "Take", "arg": 4294967296 } ] } ] } ] })",
         "arg: number out of 32-bit range"},
        // Values no scene can mean.
        {R"({ "objects": [ { "components": [ { "type": "Text", "fontSize": 0 } ] } ] })",
         "fontSize: must be above 0"},
        {R"({ "objects": [ { "components": [ { "type": "Text", "fontSize": -12 } ] } ] })",
         "fontSize: must be above 0"},
        {R"({ "objects": [ { "components": [ { "type": "SpriteRenderer", "size": [1, -2] } ] } ] })",
         "size: must not be negative"},
        // A name an enum does not have, or no name at all, says which names it has.
        {R"({ "objects": [ { "components": [ { "type": "Text", "alignment": "middle" } ] } ] })",
         "alignment: expected \"left\", \"center\" or \"right\", got \"middle\""},
        {R"({ "objects": [ { "components": [ { "type": "ScrollBar", "direction": 1 } ] } ] })",
         "direction: expected \"horizontal\" or \"vertical\", got 1"},
        // Templates that contain themselves: the chain is named.
        {R"({ "objects": [ { "template": "@self" } ] })",
         "templates that contain themselves: @self -> @self"},
        {R"({ "objects": [ { "template": "@ping" } ] })", "@pong -> @ping -> @pong"},
        {R"({ "objects": [ { "children": [ { "template": "@nest" } ] } ] })", "@nest -> @nest"},
    };
    // The cases share one game, so each one also shows that the refusals before it left the loader
    // working.
    for (const auto& c : cases) {
        const std::string error = refused(c.json);
        // The message must name a file before the path; the expected texts do not include that
        // part.
        EXPECT_NE(error.find(".json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        EXPECT_NE(game->scene().find("Kept"), nullptr) << "the running scene must stay";
    }
}
