#pragma once
// ShowTimer: development display of the scaled game time since it appeared, on the Text of
// its own object.
#include "engine/core/GameObject.h"

namespace Kestrow {

class ShowTimer : public engine::Component {
 public:
  float time = 0;  // seconds

  void Update() override;
};

}  // namespace Kestrow
