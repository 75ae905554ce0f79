// Placeholder translation unit so the game library exists before its first Part lands.
namespace Kestrow {
void GameModuleAnchor() {}
}
