/*
 * Turns JSON values from scene data into typed C++ fields, with one FieldCodec specialization per
 * field type, picked at compile time. Each load checks the kind of the JSON value first and
 * reports a mismatch through ctx.fail, which throws, so code after a check can rely on it.
 * Vectors, arrays and records hand their parts to the codecs of the part types, and list codecs
 * add the index to the error path. References to objects and components are only queued here and
 * filled in when the context resolves them, so a loaded field must stay at its address until then.
 */
#pragma once
// Included by Registry.hpp; include that instead.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/FloatRange.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tracked.hpp"
#include "platform/data/AssetPath.hpp"
#include "platform/data/Layers.hpp"
#include "platform/data/LoadContext.hpp"
#include "platform/data/Template.hpp"
#include "platform/input/Key.hpp"

namespace platform {

// Only declared, because Binding.hpp itself includes Registry.hpp, which includes this header; the
// codec below needs no more than a reference.
struct Binding;

namespace detail {
inline std::string kindOf(const nlohmann::json& j) {
    // The library gives one name to all numbers, so 1.5 in a whole-number field is reported as
    // "got number".
    return j.type_name();
}
// A JSON number as a float; one beyond what a float holds is refused rather than made infinite.
inline float toFloat(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_number()) ctx.fail(path, "expected a number, got " + kindOf(j));
    const double d = j.get<double>();
    // Checked while still a double, since converting a value outside float's range is undefined.
    // For example, 1e39 is a valid double but too large for a float.
    if (!fitsFloat(d)) ctx.fail(path, "number out of range");
    return static_cast<float>(d);
}
// A JSON whole number as an int32_t; one beyond 32 bits is refused rather than cut.
inline int32_t toInt32(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    // Goes by how the number was written: 3 is accepted, 3.0 is held as floating point and
    // refused.
    if (!j.is_number_integer()) ctx.fail(path, "expected a whole number, got " + kindOf(j));
    // Large unsigned values must be caught before the signed read below: 18446744073709551615
    // would turn into -1 there and pass the range test.
    if (j.is_number_unsigned() &&
        j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        ctx.fail(path, "number out of 32-bit range");
    const auto n = j.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        ctx.fail(path, "number out of 32-bit range");
    return static_cast<int32_t>(n);
}
template <class R, class = void>
struct IsRecord : std::false_type {};
// Chosen when R::fields names a member; otherwise the substitution fails silently and the false
// version above applies.
template <class R>
struct IsRecord<R, std::void_t<decltype(R::fields)>> : std::true_type {};
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void load(bool& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        // There is no conversion from numbers or text: 0, 1 and "true" are all refused.
        if (!j.is_boolean()) ctx.fail(path, "expected true or false, got " + detail::kindOf(j));
        v = j.get<bool>();
    }
};

template <>
struct FieldCodec<int32_t> {
    static void load(int32_t& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        v = detail::toInt32(j, ctx, path);
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void load(F& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        // Only float needs the narrowing check; wider types take the parsed double as it is.
        if constexpr (std::is_same_v<F, float>) {
            v = detail::toFloat(j, ctx, path);
        } else {
            if (!j.is_number()) ctx.fail(path, "expected a number, got " + detail::kindOf(j));
            v = static_cast<F>(j.get<double>());
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void load(std::string& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) ctx.fail(path, "expected a text, got " + detail::kindOf(j));
        v = j.get<std::string>();
    }
};

// Fills N floats starting at out, so the caller must pass the first of N adjacent ones. The length
// has to match exactly, and a bad entry is reported with its index, such as "[1]" for the second.
template <int N, class T>
inline void loadVec(float* out, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N))
        ctx.fail(path, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        out[i] = detail::toFloat(j[static_cast<size_t>(i)], ctx, path + "[" + std::to_string(i) + "]");
    }
}

template <>
struct FieldCodec<glm::vec2> {
    static void load(glm::vec2& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        loadVec<2, float>(&v.x, j, ctx, path);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static void load(glm::vec3& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        loadVec<3, float>(&v.x, j, ctx, path);
    }
};
template <>
struct FieldCodec<glm::vec4> {
    static void load(glm::vec4& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        loadVec<4, float>(&v.x, j, ctx, path);
    }
};

template <>
struct FieldCodec<Key> {
    static void load(Key& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) ctx.fail(path, "expected a key name");
        v = keyFromName(j.get<std::string>());
        // Key::None doubles as the answer for an unknown name, so data cannot ask for it.
        if (v == Key::None) ctx.fail(path, "unknown key \"" + j.get<std::string>() + "\"");
    }
};

template <>
struct FieldCodec<LayerMask> {
    static void load(LayerMask& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) ctx.fail(path, "expected an array of layer names");
        // Starts from an empty set, so the list replaces the field's default mask instead of
        // adding to it, and [] selects no layer. With "Ground" as layer 1, ["Ground"] gives bits
        // 2; naming a layer twice changes nothing.
        v.bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string p = path + "[" + std::to_string(i) + "]";
            if (!j[i].is_string()) ctx.fail(p, "expected a layer name");
            const int layer = ctx.layers().find(j[i].get<std::string>());
            if (layer < 0) ctx.fail(p, "unknown layer \"" + j[i].get<std::string>() + "\"");
            v.bits |= 1u << layer;
        }
    }
};

template <>
struct FieldCodec<Template> {
    static void load(Template& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v = Template();
            return;
        }
        // rfind with position 0 can match only at the very start, so this is a starts-with test;
        // an empty text fails it too.
        if (!j.is_string() || j.get<std::string>().rfind('@', 0) != 0)
            ctx.fail(path, "expected a template reference \"@name\"");
        v = ctx.findTemplate(j.get<std::string>().substr(1), path);
    }
};

template <>
struct FieldCodec<AssetPath> {
    static void load(AssetPath& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) ctx.fail(path, "expected an asset path");
        v = ctx.asset(j.get<std::string>(), path);
    }
};

// "#id" for an object; null leaves the reference empty.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void load(Ref<SceneObject>& v, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& path) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string() || j.get<std::string>().rfind('#', 0) != 0)
            ctx.fail(path, "expected an object reference \"#id\"");
        const std::string id = j.get<std::string>().substr(1);
        // The target may be described later in the file, or refer back to this object, so the
        // lookup waits. id and path are copied because they are gone by then, while v and ctx are
        // held by reference and must outlive the fixup.
        ctx.defer([&v, id, path, &ctx] { v.reset(&ctx.object(id, path)); });
    }
};

// "#id/Type" or "#id" (the first component of the field's type on that object).
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void load(Ref<C>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string() || j.get<std::string>().rfind('#', 0) != 0)
            ctx.fail(path, "expected a component reference \"#id/Type\"");
        const std::string ref = j.get<std::string>().substr(1);
        ctx.defer([&v, ref, path, &ctx] {
            C* found = nullptr;
            if (ref.find('/') != std::string::npos) {
                // A component of another type gives null here, so it ends in the same error as a
                // missing one.
                found = dynamic_cast<C*>(&ctx.component(ref, path));
            } else {
                found = ctx.object(ref, path).template get<C>();
            }
            if (!found) ctx.fail(path, "\"#" + ref + "\" has no component of the expected type");
            v.reset(found);
        });
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void load(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) ctx.fail(path, "expected an array, got " + detail::kindOf(j));
        // Elements may be referenced by deferred fixups, so the storage must not move afterwards.
        v.clear();
        // After clear(), resize makes every element new, so none keeps a value from the field's
        // earlier content. Sizing once up front, rather than appending, keeps the addresses held
        // by fixups valid.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<V>::load(v[i], j[i], ctx, path + "[" + std::to_string(i) + "]");
    }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
    static void load(std::array<V, N>& v, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& path) {
        // The size is part of the type, so a shorter list is refused rather than leaving the
        // remaining entries at their defaults.
        if (!j.is_array() || j.size() != N)
            ctx.fail(path, "expected an array of " + std::to_string(N) + " entries");
        for (size_t i = 0; i < N; ++i)
            FieldCodec<V>::load(v[i], j[i], ctx, path + "[" + std::to_string(i) + "]");
    }
};

void loadBinding(Binding& b, const nlohmann::json& j, LoadContext& ctx, const std::string& path);
template <>
struct FieldCodec<Binding> {
    static void load(Binding& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        loadBinding(v, j, ctx, path);
    }
};

// Plain records (a struct with `static void fields(Fields<R>&)`) are JSON objects.
void loadRecordFields(void* owner, const std::vector<FieldInfo>& fields, const nlohmann::json& j,
                      LoadContext& ctx, const std::string& path);

// Components are kept out even if they declare fields, so one cannot be embedded in another object
// as a plain value.
template <class R>
struct FieldCodec<R, std::enable_if_t<detail::IsRecord<R>::value && !std::is_base_of_v<Component, R>>> {
    static void load(R& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        Fields<R> f;
        R::fields(f);
        // The record's type is lost in the void pointer, so the field list must be the one R
        // itself filled in. That list dies when load returns, so nothing deferred may hold on to
        // its entries.
        loadRecordFields(&v, f.fields, j, ctx, path);
    }
};

}  // namespace platform
