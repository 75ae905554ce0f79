#pragma once
// Registers the UI module's components: Canvas, RectTransform, CanvasGroup, Image, Text,
// Button and Slider.
namespace engine {
void RegisterUiTypes();
}
