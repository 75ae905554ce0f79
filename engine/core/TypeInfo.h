#pragma once
// Type Object for components and data assets: how to make one, which fields it declares,
// and which per-frame callbacks it overrides (so the scene only calls those that do).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Collider2D;
class Component;
class DataAsset;

enum ComponentCallbacks : uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackFixedUpdate = 1u << 1,
  kCallbackLateUpdate = 1u << 2,
  kCallbackTriggerEnter = 1u << 3,
  kCallbackTriggerStay = 1u << 4,
  kCallbackTriggerExit = 1u << 5,
};

struct ComponentTypeInfo {
  std::string name;  // the registered (qualified) name; the C++ name until registered
  std::unique_ptr<Component> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  uint32_t callbacks = 0;
  const std::type_info* cppType = nullptr;
  // Which of the scenes' remembered type queries (TypeQueries bits) this type has been
  // checked against, and which it answers: a property of the two types, learnt once.
  mutable uint64_t queriesKnown = 0;
  mutable uint64_t queriesMatched = 0;
  // Handed out in the order the types are first met, from 0: lookups by type keep their
  // remembered answers at this number, so no two of the game's types share a place.
  uint32_t number = NextComponentTypeNumber();

 private:
  static uint32_t NextComponentTypeNumber();
};

struct DataAssetTypeInfo {
  std::string name;
  std::unique_ptr<DataAsset> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
  const std::type_info* cppType = nullptr;
};

namespace detail {
// A callback counts as overridden when the type (or a base between it and Component)
// declares its own: &T::Update then names that class's member, not Component's.
template <typename T>
constexpr uint32_t OverriddenCallbacks() {
  uint32_t flags = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kCallbackUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kCallbackFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kCallbackLateUpdate;
  using TriggerCallback = void (Component::*)(Collider2D&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerCallback>) flags |= kCallbackTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerCallback>) flags |= kCallbackTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerCallback>) flags |= kCallbackTriggerExit;
  return flags;
}
}  // namespace detail

// One descriptor per component type, built on first use. Components must be default
// constructible; their lifecycle callbacks must be public overrides.
template <typename T>
ComponentTypeInfo& ComponentTypeOf() {
  static ComponentTypeInfo info = [] {
    ComponentTypeInfo i;
    i.name = typeid(T).name();
    i.cppType = &typeid(T);
    if constexpr (!std::is_abstract_v<T>) i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    i.fields = DeclaredFieldsOf<T>();
    i.callbacks = detail::OverriddenCallbacks<T>();
    return i;
  }();
  return info;
}

template <typename T>
DataAssetTypeInfo& DataAssetTypeOf() {
  static DataAssetTypeInfo info = [] {
    DataAssetTypeInfo i;
    i.name = typeid(T).name();
    i.cppType = &typeid(T);
    if constexpr (!std::is_abstract_v<T>) i.create = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
    i.fields = DeclaredFieldsOf<T>();
    return i;
  }();
  return info;
}

}  // namespace engine
