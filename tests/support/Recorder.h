#pragma once
// A component that writes every lifecycle call it receives into a shared journal, so tests
// can assert on the exact order of calls across several objects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testsupport {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  int updates = 0;

  static void DeclareFields(engine::Fields<Recorder>& f) { f.Add("label", &Recorder::label); }

  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override {
    ++updates;
    Journal().push_back(label + ".Update");
  }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

}  // namespace testsupport
