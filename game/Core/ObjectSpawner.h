#pragma once
// ObjectSpawner: brings another object along with the one it sits on. When it starts it clones
// its template into the scene, optionally gives the clone a lifetime and moves its sprite to
// another drawing layer.
#include <string>

#include "engine/core/GameObject.h"

namespace Kestrow::Core {

class ObjectSpawner : public engine::Component {
 public:
  engine::Handle<engine::GameObject> objectPrefab;  // template
  float destroyDelay = -1;                          // seconds; 0 or less: the clone stays
  bool isLayerChanging = false;
  std::string layerName;
  int layerOrder = 0;

  static void DeclareFields(engine::Fields<ObjectSpawner>& f) {
    f.Add("objectPrefab", &ObjectSpawner::objectPrefab);
    f.Add("destroyDelay", &ObjectSpawner::destroyDelay);
    f.Add("isLayerChanging", &ObjectSpawner::isLayerChanging);
    f.Add("layerName", &ObjectSpawner::layerName);
    f.Add("layerOrder", &ObjectSpawner::layerOrder);
  }

  void Start() override;
};

}  // namespace Kestrow::Core
