#pragma once
// ObjectHider: hides one part of a falling object once it sticks in the ground (the shaft of
// an arrow, so only the fletching shows above the grass). It listens to the arrowStucked
// event of the FallingObject on the same object.
#include "engine/core/GameObject.h"

namespace Kestrow::Control {

class ObjectHider : public engine::Component {
 public:
  engine::Handle<engine::GameObject> objectToHide;  // usually a child of the falling object

  static void DeclareFields(engine::Fields<ObjectHider>& f) { f.Add("objectToHide", &ObjectHider::objectToHide); }

  void Validate(std::vector<std::string>& problems) const override;
  void Start() override;

 private:
  void Hide();
};

}  // namespace Kestrow::Control
