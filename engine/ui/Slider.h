#pragma once
// A bar with a value between minValue and maxValue: health, mana, cooldown and wave-time
// bars, and the volume sliders. The fill is the fillRect element, whose anchors follow the
// value; a slider without a fillRect draws a plain bar itself in backgroundColor and
// fillColor. An interactable slider follows the finger; onValueChanged is raised whenever
// the value changes (SetValueWithoutNotify does not raise it).
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTraits<SliderDirection> {
  static constexpr std::pair<std::string_view, SliderDirection> values[] = {
      {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
      {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable {
 public:
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 0.75f};
  Color fillColor{0.35f, 0.85f, 0.3f, 1};
  Event onValueChanged;

  Slider() { interactable = false; }

  static void DeclareFields(Fields<Slider>& f);
  void Awake() override;
  void Validate(std::vector<std::string>& problems) const override;

  float value() const { return value_; }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float n);
  // The value is clamped into the new range (raising onValueChanged if that moves it).
  void SetMinValue(float v);
  void SetMaxValue(float v);

  void DrawUi(const UiDraw& draw) override;
  void PointerPressed(int finger, Vec2 canvasPoint, const Rect& canvasRect) override;
  void PointerDragged(int finger, Vec2 canvasPoint, const Rect& canvasRect, bool inside) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 canvasPoint, const Rect& rect);
  float ClampValue(float v) const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace engine
