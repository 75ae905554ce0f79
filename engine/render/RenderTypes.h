#pragma once
// Registers the render module's content types: SpriteRenderer, Camera, Animator and the
// AnimatorController data asset.
namespace engine {
void RegisterRenderTypes();
}
