#pragma once
// Field declarations: every component and data-asset type declares its authored fields
// once, in a static DeclareFields(Fields<T>&). That one declaration serves loading from
// content (with errors naming the JSON path), copying into clones, and remapping the
// references of a clone onto the cloned hierarchy.
//
//   static void DeclareFields(engine::Fields<Goblin>& f) {
//     f.Add("speed", &Goblin::speed);
//     f.Add("body", &Goblin::body);          // Handle<GameObject>: "#body" in content
//     f.Add("scaling", &Goblin::scaling);    // Scaling*: a data asset, "@stats/goblin"
//   }
//
// Only declared fields are copied into a clone; everything else starts from the
// constructor's defaults, which is what keeps runtime state out of clones.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Function.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class DataAsset;

// Where a field is being loaded from, and how references are resolved. Implemented by the
// content loader; references are resolved after every object and asset of the load exists.
class FieldLoadContext {
 public:
  virtual ~FieldLoadContext() = default;
  // Reports an error at the current JSON path.
  virtual void Error(const std::string& message) = 0;
  // "#path/inside/this/file" or "$template/id"; null (after reporting) when it does not resolve.
  virtual GameObject* ResolveObject(std::string_view reference) = 0;
  // "@data/asset/id"; null (after reporting) when it does not resolve.
  virtual DataAsset* ResolveAsset(std::string_view reference) = 0;

  void Push(std::string segment) { path_.push_back(std::move(segment)); }
  void Pop() { path_.pop_back(); }
  std::string PathString() const;

 private:
  std::vector<std::string> path_;
};

// Old object -> its copy, while cloning a hierarchy: filled as the copies are made, sorted once,
// then searched by every reference field of the copies. (A hash map cost an allocation per
// object and component of every shot and walker made.)
struct RemapTable {
  std::vector<std::pair<const Object*, Object*>> pairs;
  void Add(const Object* original, Object* copy) { pairs.emplace_back(original, copy); }
  void Seal() {
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
  }
  Object* Find(const Object* o) const {  // after Seal
    auto it = std::lower_bound(pairs.begin(), pairs.end(), o, [](const auto& p, const Object* key) {
      return std::less<>{}(p.first, key);
    });
    return it != pairs.end() && it->first == o ? it->second : nullptr;
  }
};

// engine::Function rather than std::function: three per declared field, and each std::function
// target would bring its own type description into the program.
struct FieldInfo {
  std::string name;
  Function<void(void* target, const Json& value, FieldLoadContext& ctx)> load;
  Function<void(void* dst, const void* src)> copy;
  Function<void(void* target, const RemapTable& table)> remap;  // empty when the field holds no reference
};

template <typename T>
class Fields;

template <typename V, typename = void>
struct FieldTraits;  // left undefined: a field of an unsupported type fails to compile

namespace detail {
template <typename C>
C* GetComponentOf(GameObject* object);  // defined in GameObject.h
bool IsComponentObject(const Object* o);
std::string JsonTypeName(const Json& j);
}  // namespace detail

template <typename T, typename = void>
struct HasDeclareFields : std::false_type {};
template <typename T>
struct HasDeclareFields<T, std::void_t<decltype(T::DeclareFields(std::declval<Fields<T>&>()))>>
    : std::true_type {};

template <typename T>
class Fields {
 public:
  template <typename V, typename B>
  void Add(std::string name, V B::*member) {
    static_assert(std::is_base_of_v<B, T>, "field member must belong to the declaring type or a base");
    FieldInfo f;
    f.name = std::move(name);
    f.load = [member](void* t, const Json& j, FieldLoadContext& ctx) {
      FieldTraits<V>::Load(static_cast<T*>(t)->*member, j, ctx);
    };
    f.copy = [member](void* d, const void* s) {
      static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
    };
    if constexpr (FieldTraits<V>::kHasRefs) {
      f.remap = [member](void* t, const RemapTable& table) {
        FieldTraits<V>::Remap(static_cast<T*>(t)->*member, table);
      };
    }
    list_.push_back(std::move(f));
  }

  // Brings in the fields a base class declares for itself.
  template <typename B>
  void Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    Fields<B> base;
    B::DeclareFields(base);
    for (FieldInfo& bf : base.list()) {
      FieldInfo f;
      f.name = bf.name;
      f.load = [inner = bf.load](void* t, const Json& j, FieldLoadContext& ctx) {
        inner(static_cast<B*>(static_cast<T*>(t)), j, ctx);
      };
      f.copy = [inner = bf.copy](void* d, const void* s) {
        inner(static_cast<B*>(static_cast<T*>(d)), static_cast<const B*>(static_cast<const T*>(s)));
      };
      if (bf.remap) {
        f.remap = [inner = bf.remap](void* t, const RemapTable& table) {
          inner(static_cast<B*>(static_cast<T*>(t)), table);
        };
      }
      list_.push_back(std::move(f));
    }
  }

  std::vector<FieldInfo>& list() { return list_; }

 private:
  std::vector<FieldInfo> list_;
};

template <typename T>
std::vector<FieldInfo> DeclaredFieldsOf() {
  Fields<T> f;
  if constexpr (HasDeclareFields<T>::value) T::DeclareFields(f);
  return std::move(f.list());
}

// Loads a JSON object into a value using a declared field list; unknown members are errors.
void LoadDeclaredFields(void* target, const std::vector<FieldInfo>& fields, const Json& object,
                        FieldLoadContext& ctx, const std::vector<std::string_view>& ignoredKeys = {});

// ---- traits for the supported field types ---------------------------------------------

template <>
struct FieldTraits<bool> {
  static constexpr bool kHasRefs = false;
  static void Load(bool& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Error("expected true or false, got " + detail::JsonTypeName(j));
    v = j.get<bool>();
  }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static constexpr bool kHasRefs = false;
  static void Load(V& v, const Json& j, FieldLoadContext& ctx) {
    bool whole = j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
    if (!whole) return ctx.Error("expected a whole number, got " + detail::JsonTypeName(j));
    long double d = j.is_number_float() ? (long double)j.get<double>()
                    : j.is_number_unsigned() ? (long double)j.get<uint64_t>() : (long double)j.get<int64_t>();
    if (d < (long double)std::numeric_limits<V>::min() || d > (long double)std::numeric_limits<V>::max())
      return ctx.Error("number out of range");
    v = static_cast<V>(d);
  }
};

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static constexpr bool kHasRefs = false;
  static void Load(V& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_number()) return ctx.Error("expected a number, got " + detail::JsonTypeName(j));
    v = static_cast<V>(j.get<double>());
  }
};

template <>
struct FieldTraits<std::string> {
  static constexpr bool kHasRefs = false;
  static void Load(std::string& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_string()) return ctx.Error("expected a string, got " + detail::JsonTypeName(j));
    v = j.get<std::string>();
  }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kHasRefs = false;
  static void Load(Vec2& v, const Json& j, FieldLoadContext& ctx);
};

template <>
struct FieldTraits<Color> {
  static constexpr bool kHasRefs = false;
  static void Load(Color& v, const Json& j, FieldLoadContext& ctx);
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(HasEnumTraits<E>::value, "an enum field needs an EnumTraits specialisation (engine/core/Enum.h)");
  static constexpr bool kHasRefs = false;
  static void Load(E& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_string()) return ctx.Error("expected an enumeration name, got " + detail::JsonTypeName(j));
    auto parsed = EnumFromString<E>(j.get<std::string>());
    if (!parsed) return ctx.Error("unknown enumeration value '" + j.get<std::string>() + "'");
    v = *parsed;
  }
};

template <typename O>
struct FieldTraits<Handle<O>> {
  static constexpr bool kHasRefs = true;
  static void Load(Handle<O>& v, const Json& j, FieldLoadContext& ctx) {
    if (j.is_null()) return v.reset();
    if (!j.is_string()) return ctx.Error("expected a reference (\"#path\" or \"$template\"), got " + detail::JsonTypeName(j));
    GameObject* object = ctx.ResolveObject(j.get<std::string>());
    if (!object) return;
    if constexpr (std::is_same_v<O, GameObject>) {
      v = object;
    } else {
      O* c = detail::GetComponentOf<O>(object);
      if (!c) return ctx.Error("'" + j.get<std::string>() + "' has no component of the field's type");
      v = c;
    }
  }
  static void Remap(Handle<O>& v, const RemapTable& table) {
    if (Object* mapped = table.Find(v.get())) v = static_cast<O*>(mapped);
  }
};

template <typename A>
struct FieldTraits<A*, std::enable_if_t<std::is_base_of_v<DataAsset, A>>> {
  static constexpr bool kHasRefs = false;  // data assets are shared, never cloned
  static void Load(A*& v, const Json& j, FieldLoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return; }
    if (!j.is_string()) return ctx.Error("expected a data asset reference (\"@id\"), got " + detail::JsonTypeName(j));
    DataAsset* asset = ctx.ResolveAsset(j.get<std::string>());
    if (!asset) return;
    A* typed = dynamic_cast<A*>(asset);
    if (!typed) return ctx.Error("'" + j.get<std::string>() + "' is not of the field's data asset type");
    v = typed;
  }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
  static constexpr bool kHasRefs = FieldTraits<V>::kHasRefs;
  static void Load(std::vector<V>& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array, got " + detail::JsonTypeName(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(std::to_string(i));
      FieldTraits<V>::Load(v[i], j[i], ctx);
      ctx.Pop();
    }
  }
  static void Remap(std::vector<V>& v, const RemapTable& table) {
    if constexpr (FieldTraits<V>::kHasRefs)
      for (V& e : v) FieldTraits<V>::Remap(e, table);
  }
};

// A plain record with its own DeclareFields, authored as a nested JSON object.
template <typename S>
struct FieldTraits<S, std::enable_if_t<std::is_class_v<S> && HasDeclareFields<S>::value &&
                                       !std::is_base_of_v<Object, S> && !std::is_base_of_v<DataAsset, S>>> {
  static const std::vector<FieldInfo>& List() {
    static const std::vector<FieldInfo> list = DeclaredFieldsOf<S>();
    return list;
  }
  static constexpr bool kHasRefs = true;  // conservative: remap walks the record's own fields
  static void Load(S& v, const Json& j, FieldLoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object, got " + detail::JsonTypeName(j));
    LoadDeclaredFields(&v, List(), j, ctx);
  }
  static void Remap(S& v, const RemapTable& table) {
    for (const FieldInfo& f : List())
      if (f.remap) f.remap(&v, table);
  }
};

}  // namespace engine
