#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.hpp"
#include "platform/data/DataError.hpp"

namespace platform {

class LoadContext;

// How a field type is read from scene data (FieldCodec.hpp). Specialise for new field types.
template <class V, class Enable = void>
struct FieldCodec;

// One scene-set field of a component or record: how to fill it from JSON.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx, const std::string& path)>
        load;
};

// The argument an operation bound in scene data receives.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

// A public operation that buttons and other scene-bound events may call.
struct OpInfo {
    std::string name;
    int argKind = 0;  // index into OpArg: 0 none, 1 int, 2 float, 3 bool, 4 text
    std::function<void(Component& target, const OpArg& arg)> call;
};

// Collects a type's scene-set fields and operations; each component lists them once, in
// `static void fields(Fields<T>&)`. Members and operations are T's own or a base class's.
template <class T>
class Fields {
public:
    template <class V, class B>
    Fields& operator()(const char* name, V B::*member);
    // A field whose value must also pass `check`: it returns why a value is refused, or nullptr.
    template <class V, class B>
    Fields& operator()(const char* name, V B::*member, const char* (*check)(const V&));

    template <class B, class... A>
    Fields& op(const char* name, void (B::*fn)(A...));

    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
};

// A registered component type.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
};

// Component types by name. Each folder registers its types in one hand-written list.
class Registry {
public:
    // Registers T under `name`; a name or type registered twice is an error (std::logic_error).
    template <class T>
    void add(const std::string& name);

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    template <class T>
    const ComponentType* find() const {
        return find(std::type_index(typeid(T)));
    }
    // The registered type of a live component (by its dynamic type).
    const ComponentType* typeOf(const Component& c) const { return find(std::type_index(typeid(c))); }
    std::vector<std::string> names() const;

private:
    void insert(ComponentType type);
    std::unordered_map<std::string, size_t> byName_;
    std::unordered_map<std::type_index, size_t> byType_;
    std::vector<ComponentType> types_;
};

}  // namespace platform

#include "platform/data/FieldCodec.hpp"

namespace platform {

template <class T>
template <class V, class B>
Fields<T>& Fields<T>::operator()(const char* name, V B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field of the component or of a base class");
    fields.push_back(FieldInfo{
        name, [member](void* owner, const nlohmann::json& value, LoadContext& ctx, const std::string& path) {
            FieldCodec<V>::load(static_cast<T*>(owner)->*member, value, ctx, path);
        }});
    return *this;
}

template <class T>
template <class V, class B>
Fields<T>& Fields<T>::operator()(const char* name, V B::*member, const char* (*check)(const V&)) {
    static_assert(std::is_base_of_v<B, T>, "a field of the component or of a base class");
    fields.push_back(FieldInfo{name, [member, check](void* owner, const nlohmann::json& value,
                                                     LoadContext& ctx, const std::string& path) {
                                   V& slot = static_cast<T*>(owner)->*member;
                                   FieldCodec<V>::load(slot, value, ctx, path);
                                   if (const char* why = check(slot)) ctx.fail(path, why);
                               }});
    return *this;
}

// Checks for scene values that no scene can mean.
inline const char* aboveZero(const float& v) {
    return v > 0.0f ? nullptr : "must be above 0";
}
inline const char* notNegative(const glm::vec2& v) {
    return v.x >= 0.0f && v.y >= 0.0f ? nullptr : "must not be negative";
}

namespace detail {
template <class... A>
struct FirstArg {
    using type = void;
};
template <class A>
struct FirstArg<A> {
    using type = std::decay_t<A>;
};
template <class A>
constexpr int opArgKind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return 1;
    else if constexpr (std::is_same_v<D, float>)
        return 2;
    else if constexpr (std::is_same_v<D, bool>)
        return 3;
    else if constexpr (std::is_same_v<D, std::string>)
        return 4;
    else
        static_assert(sizeof(A) == 0, "operations take no argument or one int, float, bool or string");
}
}  // namespace detail

template <class T>
template <class B, class... A>
Fields<T>& Fields<T>::op(const char* name, void (B::*fn)(A...)) {
    static_assert(std::is_base_of_v<B, T>, "an operation of the component or of a base class");
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OpInfo info;
    info.name = name;
    if constexpr (sizeof...(A) == 0) {
        info.argKind = 0;
        info.call = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
    } else {
        using Arg = typename detail::FirstArg<A...>::type;
        info.argKind = detail::opArgKind<A...>();
        info.call = [fn](Component& c, const OpArg& arg) { (static_cast<T&>(c).*fn)(std::get<Arg>(arg)); };
    }
    ops.push_back(std::move(info));
    return *this;
}

template <class T>
void Registry::add(const std::string& name) {
    Fields<T> f;
    T::fields(f);
    insert(ComponentType{name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                         std::move(f.fields), std::move(f.ops)});
}

}  // namespace platform
