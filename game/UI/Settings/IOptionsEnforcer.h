#pragma once
// IOptionsEnforcer: a settings sub-panel whose choices wait for the apply button.
namespace Kestrow::Settings {

class IOptionsEnforcer {
 public:
  virtual ~IOptionsEnforcer() = default;
  virtual void ApplyChanges() = 0;
};

}  // namespace Kestrow::Settings
