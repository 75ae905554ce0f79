#pragma once
// SavingWrapper: the front end of the save files. So far it only counts the saves it was asked for.
#include "engine/core/GameObject.h"

namespace Kestrow::Saving {

class SavingWrapper : public engine::Component {
 public:
  int saveCount = 0;

  void Save() { ++saveCount; }
};

}  // namespace Kestrow::Saving
