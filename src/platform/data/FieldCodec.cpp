/*
 * Turns JSON values into typed fields. Each loader checks the kind of value first and reports a
 * mismatch through the context together with the JSON path, which grows an index such as "[1]" for
 * array elements. The code after a failure call relies on that call not returning, since it
 * converts the value without checking again. Most values are stored at once, but references to
 * scene objects are resolved in a deferred step.
 */
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/data/Registry.hpp"

namespace platform {

using nlohmann::json;

namespace detail {

std::string kindOf(const json& j) {
    return j.type_name();
}

// Null means no reference and gives nothing; any other value must be a text starting with the
// prefix, which is cut off: "#door" with '#' gives "door". Searching backwards from position 0
// tests only the start of the text.
std::optional<std::string> referenceText(const json& j, char prefix, LoadContext& ctx,
                                         const std::string& path, const char* expected) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string() || j.get_ref<const std::string&>().rfind(prefix, 0) != 0) ctx.fail(path, expected);
    return j.get<std::string>().substr(1);
}

size_t arrayLength(const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) ctx.fail(path, "expected an array, got " + kindOf(j));
    return j.size();
}

void expectEntries(const json& j, size_t n, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != n)
        ctx.fail(path, "expected an array of " + std::to_string(n) + " entries");
}

// Unchecked: the caller must know that j is an array and i is below its size, as arrayLength() or
// expectEntries() can establish.
const json& entry(const json& j, size_t i) {
    return j[i];
}

// Gives the position of the matching name, so the order of names is part of the caller's contract.
// The list for the error message grows during the search: for a, b and c it reads "a", "b" or "c".
size_t oneOf(const json& j, std::initializer_list<const char*> names, LoadContext& ctx,
             const std::string& path) {
    size_t index = 0;
    std::string expected;
    for (const char* name : names) {
        if (j.is_string() && j.get_ref<const std::string&>() == name) return index;
        if (index > 0) expected += index + 1 == names.size() ? " or " : ", ";
        expected += std::string("\"") + name + "\"";
        ++index;
    }
    ctx.fail(path, "expected " + expected + ", got " + j.dump());
}

float toFloat(const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.fail(path, "expected a number, got " + kindOf(j));
    const double d = j.get<double>();
    // Tested while still a double, because casting a value outside float's range is undefined.
    if (!fitsFloat(d)) ctx.fail(path, "number out of range");
    return static_cast<float>(d);
}

int32_t toInt32(const json& j, LoadContext& ctx, const std::string& path) {
    // A number written with a fraction is refused even when it is whole, such as 3.0, because the
    // parser stores it as floating point.
    if (!j.is_number_integer()) ctx.fail(path, "expected a whole number, got " + kindOf(j));
    // Large unsigned values must be caught before the signed conversion below:
    // 18446744073709551615 would turn into -1 there and pass the range check.
    if (j.is_number_unsigned() &&
        j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        ctx.fail(path, "number out of 32-bit range");
    const auto n = j.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        ctx.fail(path, "number out of 32-bit range");
    return static_cast<int32_t>(n);
}

namespace {

// Writes N floats in a row from out, so callers pass the address of a vector's first component.
// Elements are stored as they are read, so a failure at [1] leaves [0] already changed.
template <int N>
void loadVec(float* out, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N))
        ctx.fail(path, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        out[i] = toFloat(j[static_cast<size_t>(i)], ctx, path + "[" + std::to_string(i) + "]");
    }
}

}  // namespace
}  // namespace detail

void FieldCodec<bool>::load(bool& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_boolean()) ctx.fail(path, "expected true or false, got " + detail::kindOf(j));
    v = j.get<bool>();
}

void FieldCodec<int32_t>::load(int32_t& v, const json& j, LoadContext& ctx, const std::string& path) {
    v = detail::toInt32(j, ctx, path);
}

void FieldCodec<float>::load(float& v, const json& j, LoadContext& ctx, const std::string& path) {
    v = detail::toFloat(j, ctx, path);
}

// Whole numbers are accepted too, and unlike the float loader there is no range check, as nothing
// is narrowed to a smaller floating type.
void FieldCodec<double>::load(double& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.fail(path, "expected a number, got " + detail::kindOf(j));
    v = j.get<double>();
}

void FieldCodec<std::string>::load(std::string& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) ctx.fail(path, "expected a text, got " + detail::kindOf(j));
    v = j.get<std::string>();
}

void FieldCodec<glm::vec2>::load(glm::vec2& v, const json& j, LoadContext& ctx, const std::string& path) {
    detail::loadVec<2>(&v.x, j, ctx, path);
}
void FieldCodec<glm::vec3>::load(glm::vec3& v, const json& j, LoadContext& ctx, const std::string& path) {
    detail::loadVec<3>(&v.x, j, ctx, path);
}
void FieldCodec<glm::vec4>::load(glm::vec4& v, const json& j, LoadContext& ctx, const std::string& path) {
    detail::loadVec<4>(&v.x, j, ctx, path);
}

void FieldCodec<Key>::load(Key& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) ctx.fail(path, "expected a key name");
    v = keyFromName(j.get<std::string>());
    // Key::None stands for a name that was not recognised, so data cannot select it by name
    // either.
    if (v == Key::None) ctx.fail(path, "unknown key \"" + j.get<std::string>() + "\"");
}

void FieldCodec<LayerMask>::load(LayerMask& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array()) ctx.fail(path, "expected an array of layer names");
    // Starts from nothing, so the list replaces the field's default instead of adding to it, and
    // an empty array gives a mask that holds no layer.
    v.bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string p = path + "[" + std::to_string(i) + "]";
        if (!j[i].is_string()) ctx.fail(p, "expected a layer name");
        const int layer = ctx.layers().find(j[i].get<std::string>());
        if (layer < 0) ctx.fail(p, "unknown layer \"" + j[i].get<std::string>() + "\"");
        // Each layer index sets one bit: layers 0 and 3 give 1 | 8 = 9. Naming a layer twice
        // changes nothing.
        v.bits |= 1u << layer;
    }
}

void FieldCodec<Template>::load(Template& v, const json& j, LoadContext& ctx, const std::string& path) {
    std::optional<std::string> name =
        detail::referenceText(j, '@', ctx, path, "expected a template reference \"@name\"");
    // Null replaces the default with an empty template.
    v = name ? ctx.findTemplate(*name, path) : Template();
}

void FieldCodec<AssetPath>::load(AssetPath& v, const json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) ctx.fail(path, "expected an asset path");
    v = ctx.asset(j.get<std::string>(), path);
}

void FieldCodec<Ref<SceneObject>>::load(Ref<SceneObject>& v, const json& j, LoadContext& ctx,
                                        const std::string& path) {
    std::optional<std::string> id =
        detail::referenceText(j, '#', ctx, path, "expected an object reference \"#id\"");
    if (!id) {
        v.reset();
        return;
    }
    // Looked up later, so data may refer to an object that does not exist yet when this field is
    // read. The closure copies the id and path but holds v and ctx by reference: the field must
    // stay at the same address, and the context alive, until the deferred calls have run.
    ctx.defer([&v, id = std::move(*id), path, &ctx] { v.reset(&ctx.object(id, path)); });
}

void FieldCodec<Binding>::load(Binding& v, const json& j, LoadContext& ctx, const std::string& path) {
    loadBinding(v, j, ctx, path);
}

}  // namespace platform
