/*
 * Keeps a value inside a range and shows it, either by moving the anchors of the fill and handle
 * elements or by drawing a plain bar. The setters end in Set, which clamps, refreshes the visuals
 * and raises the event only for a real change. A finger's position becomes a fraction along the
 * bar and takes the same path through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::DeclareFields(Fields<Slider>& f) {
  f.Inherit<Selectable>();
  f.Add("fillRect", &Slider::fillRect);
  f.Add("handleRect", &Slider::handleRect);
  f.Add("direction", &Slider::direction);
  f.Add("wholeNumbers", &Slider::wholeNumbers);
  f.Add("backgroundColor", &Slider::backgroundColor);
  f.Add("fillColor", &Slider::fillColor);
  // These three bind straight to the private members, past the setters and their clamping; Awake
  // brings the value into range.
  f.Add("minValue", &Slider::minValue_);
  f.Add("maxValue", &Slider::maxValue_);
  f.Add("value", &Slider::value_);
}

// Writes value_ directly, so no onValueChanged is raised, and places the fill and handle even if
// the value was already in range.
void Slider::Awake() {
  // No default target graphic (unlike a button): sliders here are mostly bars, and a bar
  // should not look greyed out for not being draggable. Authors set one when they want it.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

void Slider::Validate(std::vector<std::string>& problems) const {
  if (maxValue_ < minValue_) problems.push_back("maxValue is below minValue");
}

float Slider::ClampValue(float v) const {
  // Ordering the limits lets the clamp work when maxValue is below minValue.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  // NaN would fail both comparisons in the clamp and be stored as it is.
  if (std::isnan(v)) v = lo;
  // Rounding comes before the clamp, so the limits have the last word: in 0..2.5, 2.4 gives 2,
  // while 2.5 rounds to 3 and is clamped to 2.5.
  if (wholeNumbers) v = std::round(v);
  return v < lo ? lo : (v > hi ? hi : v);
}

float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  if (std::fabs(span) < 1e-12f) return 0;
  // A reversed range works too, as both signs cancel: in 10..0 the value 7.5 gives -2.5 / -10 =
  // 0.25.
  return Clamp01((value_ - minValue_) / span);
}

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  // Compared after clamping, so pushing further past an end raises nothing.
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Raise();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float n) { Set(minValue_ + (maxValue_ - minValue_) * Clamp01(n), true); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Needed even when the value stays, because Set then returns early: value 5 in 0..10 sits at
  // 0.5, and with a maximum of 20 it must move to 0.25.
  UpdateVisuals();
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  UpdateVisuals();
  Set(value_, true);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  // The fill spans from its starting end to the value, while the handle's two anchors meet at the
  // value and spread only across the bar. With n = 0.3, RightToLeft fills 0.7..1 and puts the
  // handle at 0.7.
  Vec2 lo{0, 0}, hi{1, 1}, handleLo, handleHi;
  switch (direction) {
    case SliderDirection::LeftToRight: hi.x = n; handleLo = {n, 0}; handleHi = {n, 1}; break;
    case SliderDirection::RightToLeft: lo.x = 1 - n; handleLo = {1 - n, 0}; handleHi = {1 - n, 1}; break;
    case SliderDirection::BottomToTop: hi.y = n; handleLo = {0, n}; handleHi = {1, n}; break;
    case SliderDirection::TopToBottom: lo.y = 1 - n; handleLo = {0, 1 - n}; handleHi = {1, 1 - n}; break;
  }
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = handleLo;
    handle->anchorMax = handleHi;
  }
}

void Slider::DrawUi(const UiDraw& d) {
  if (fillRect) return;  // the fill element draws itself
  Color back = backgroundColor, fill = fillColor;
  back.a *= d.alpha;
  fill.a *= d.alpha;
  Rect r = d.screenRect;
  if (back.a > 0) d.renderer.FillRect(r, back);
  float n = normalizedValue();
  if (n <= 0 || fill.a <= 0) return;
  Rect f = r;
  // Screen y grows downwards: "bottom to top" fills from the rectangle's lower edge.
  switch (direction) {
    case SliderDirection::LeftToRight: f.width *= n; break;
    case SliderDirection::RightToLeft: f.x += f.width * (1 - n); f.width *= n; break;
    // For height 100 and n = 0.3 the top moves down 70 and the height becomes 30, so the lower
    // edge stays put.
    case SliderDirection::BottomToTop: f.y += f.height * (1 - n); f.height *= n; break;
    case SliderDirection::TopToBottom: f.height *= n; break;
  }
  d.renderer.FillRect(f, fill);
}

void Slider::SetFromPointer(Vec2 p, const Rect& r) {
  // The point and rectangle are in canvas units with y up, so the vertical cases need no flip as
  // in DrawUi. A rectangle without extent gives 0, and a point beyond the ends is clamped by
  // SetNormalizedValue.
  float n = 0;
  switch (direction) {
    case SliderDirection::LeftToRight: n = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
    case SliderDirection::RightToLeft: n = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0; break;
    case SliderDirection::BottomToTop: n = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    case SliderDirection::TopToBottom: n = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0; break;
  }
  SetNormalizedValue(n);
}

void Slider::PointerPressed(int finger, Vec2 p, const Rect& r) {
  Selectable::PointerPressed(finger, p, r);
  // The value jumps to the finger on the press itself, without waiting for a drag.
  SetFromPointer(p, r);
}

void Slider::PointerDragged(int finger, Vec2 p, const Rect& r, bool inside) {
  Selectable::PointerDragged(finger, p, r, inside);
  if (finger == pressFinger_) {
    pressInside_ = true;  // a slider keeps following the finger outside its bar
    SetFromPointer(p, r);
  }
}

}  // namespace engine
