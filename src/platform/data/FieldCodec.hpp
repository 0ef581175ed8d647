#pragma once
// Included by Registry.hpp; include that instead. Only declarations meet the JSON library here
// (its forward header): the reading itself is in FieldCodec.cpp, so a component's files do not
// compile the parser's templates again.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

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
// The JSON kind of a value, for error messages ("number", "string", ...).
std::string kindOf(const nlohmann::json& j);
// The text after `prefix` of a reference ("#id", "@name"); empty for null; refused with
// `expected` when the value is not such a text.
std::optional<std::string> referenceText(const nlohmann::json& j, char prefix, LoadContext& ctx,
                                         const std::string& path, const char* expected);
// The length of an array value; anything else is refused.
size_t arrayLength(const nlohmann::json& j, LoadContext& ctx, const std::string& path);
// An array value of exactly `n` entries; anything else is refused.
void expectEntries(const nlohmann::json& j, size_t n, LoadContext& ctx, const std::string& path);
const nlohmann::json& entry(const nlohmann::json& j, size_t i);
// Where a value stands among `names` (an enum's scene names, in its order); anything else is refused
// with "expected "a", "b" or "c", got" the value.
size_t oneOf(const nlohmann::json& j, std::initializer_list<const char*> names, LoadContext& ctx,
             const std::string& path);
// A JSON number as a float; one beyond what a float holds is refused rather than made infinite.
float toFloat(const nlohmann::json& j, LoadContext& ctx, const std::string& path);
// A JSON whole number as an int32_t; one beyond 32 bits is refused rather than cut.
int32_t toInt32(const nlohmann::json& j, LoadContext& ctx, const std::string& path);
template <class R, class = void>
struct IsRecord : std::false_type {};
template <class R>
struct IsRecord<R, std::void_t<decltype(R::fields)>> : std::true_type {};
}  // namespace detail

// The codecs of the engine's own field types; their loads are in FieldCodec.cpp.
#define PLATFORM_FIELD_CODEC(V)                                                                     \
    template <>                                                                                     \
    struct FieldCodec<V> {                                                                          \
        static void load(V& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path); \
    }
PLATFORM_FIELD_CODEC(bool);
PLATFORM_FIELD_CODEC(int32_t);
PLATFORM_FIELD_CODEC(float);
PLATFORM_FIELD_CODEC(double);
PLATFORM_FIELD_CODEC(std::string);
PLATFORM_FIELD_CODEC(glm::vec2);
PLATFORM_FIELD_CODEC(glm::vec3);
PLATFORM_FIELD_CODEC(glm::vec4);
PLATFORM_FIELD_CODEC(Key);
PLATFORM_FIELD_CODEC(LayerMask);
PLATFORM_FIELD_CODEC(Template);
PLATFORM_FIELD_CODEC(AssetPath);
PLATFORM_FIELD_CODEC(Binding);
// "#id" for an object; null leaves the reference empty.
PLATFORM_FIELD_CODEC(Ref<SceneObject>);

// "#id/Type" or "#id" (the first component of the field's type on that object).
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void load(Ref<C>& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        std::optional<std::string> ref =
            detail::referenceText(j, '#', ctx, path, "expected a component reference \"#id/Type\"");
        if (!ref) {
            v.reset();
            return;
        }
        ctx.defer([&v, ref = std::move(*ref), path, &ctx] {
            C* found = nullptr;
            if (ref.find('/') != std::string::npos) {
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
        const size_t n = detail::arrayLength(j, ctx, path);
        // Elements may be referenced by deferred fixups, so the storage must not move afterwards.
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i)
            FieldCodec<V>::load(v[i], detail::entry(j, i), ctx, path + "[" + std::to_string(i) + "]");
    }
};

template <class V, size_t N>
struct FieldCodec<std::array<V, N>> {
    static void load(std::array<V, N>& v, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& path) {
        detail::expectEntries(j, N, ctx, path);
        for (size_t i = 0; i < N; ++i)
            FieldCodec<V>::load(v[i], detail::entry(j, i), ctx, path + "[" + std::to_string(i) + "]");
    }
};

void loadBinding(Binding& b, const nlohmann::json& j, LoadContext& ctx, const std::string& path);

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
