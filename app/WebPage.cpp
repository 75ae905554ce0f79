#include "app/WebPage.h"

#include <emscripten.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#if __has_include("game/Core/ShowHideGameobjects.h")
#include "game/Core/ShowHideGameobjects.h"
#include "game/Core/CharacterButtonControl.h"
#include "game/Guide/PlayerGuide.h"
#include "game/Stats/BattleStatistics.h"
#define KESTROW_HAS_CONTROLLER 1
#endif

namespace kestrow_app::web {

namespace {

// Where the main scene keeps the button that starts a wave.
constexpr const char* kStartButtonPath = "Battle Canvas/Start Wawe Button";

// clang-format off
EM_JS(void, kestrowPublishFrame, (double frames, int touches, int wave, int inBattle, int inMenu, int paused,
                                  int enemies, int startClicks, int startListeners, int buttonShown, double x, double y, double w,
                                  double h), {
  var s = window.kestrowState;
  s.frames = frames;
  s.touches = touches;
  s.wave = wave > 0 ? wave : null;
  s.inBattle = inBattle > 0;
  s.inMenu = inMenu < 0 ? null : inMenu > 0;
  s.paused = paused > 0;
  s.enemies = enemies;
  s.startClicks = startClicks;
  s.startListeners = startListeners > 0 ? startListeners : 0;
  s.startButton = buttonShown ? { x: x, y: y, width: w, height: h } : null;
  if (s.firstFrameMs == null) s.firstFrameMs = performance.now();
});

// The post-battle report: whether its panel is on screen, and the battle it tells of.
EM_JS(void, kestrowPublishReport, (int shown, int wave, int won, int enemiesDefeated), {
  var s = window.kestrowState;
  s.report = shown ? { wave: wave, won: won > 0, enemiesDefeated: enemiesDefeated } : null;
});

// What a tutorial step that holds the game waits to be touched on (CSS pixels), or null.
EM_JS(void, kestrowPublishGuide, (int shown, double x, double y, double w, double h), {
  window.kestrowState.guideTap = shown ? { x: x, y: y, width: w, height: h } : null;
});

EM_JS(void, kestrowMarkStartup, (const char* phase), {
  var s = window.kestrowState;
  s.startup = s.startup || {};
  s.startup[UTF8ToString(phase)] = performance.now();
});

EM_JS(void, kestrowShowFailure, (const char* message), {
  var text = UTF8ToString(message);
  window.kestrowState.error = text;
  if (typeof window.kestrowFail === 'function') window.kestrowFail(text);
});
// clang-format on

}  // namespace

void PageState::Attach(engine::Scene& scene) {
#ifdef KESTROW_HAS_CONTROLLER
  if (engine::GameObject* o = scene.FindWithTag("GameController"))
    controller_ = o->GetComponent<Kestrow::Core::ShowHideGameobjects>();
  playerGuide_ = scene.FindObjectOfType<Kestrow::Guide::PlayerGuide>(true);
#endif
  FindStartButton(scene);
}

void PageState::FindStartButton(engine::Scene& scene) {
  engine::GameObject* o = scene.Find(kStartButtonPath);
  engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  startButton_ = button;
  button->onClick.Subscribe([this] { ++startClicks_; });
}

void PageState::NoteEvent(const SDL_Event& e) {
  // SDL reports a mouse that it turns into touches under a touch id of its own.
  if (e.type == SDL_FINGERDOWN && e.tfinger.touchId != SDL_MOUSE_TOUCHID) ++touches_;
}

void PageState::Publish(engine::Scene& scene, const engine::sdl::SdlDisplay& display, uint64_t frames,
                        bool paused) {
  // The button is found while the menu shows it; a battle hides it but keeps the object.
  if (!startButton_) FindStartButton(scene);

  int wave = -1, inBattle = 0, inMenu = -1;
#ifdef KESTROW_HAS_CONTROLLER
  if (auto* c = static_cast<Kestrow::Core::ShowHideGameobjects*>(controller_.get())) {
    wave = c->GetCurrentWawe();
    inBattle = c->isGameMode ? 1 : 0;
    inMenu = c->IsInMenu() ? 1 : 0;
  }
#endif

  engine::Rect css;
  bool shown = false;
  if (engine::Button* b = startButton_.get(); b && b->gameObject().activeInHierarchy())
    shown = CssRectOf(b->gameObject(), display, css);
  // Few enough objects carry a tag that this walks a short list, not the scene.
  int enemies = int(scene.FindGameObjectsWithTag("Enemy").size());

  kestrowPublishFrame(double(frames), touches_, wave, inBattle, inMenu, paused ? 1 : 0, enemies, startClicks_,
                      int(startButton_ ? startButton_->onClick.HandlerCount() : 0) - 1, shown ? 1 : 0, css.x, css.y,
                      css.width, css.height);
#ifdef KESTROW_HAS_CONTROLLER
  bool reportShown = scene.Find("victory") || scene.Find("defeat");
  const auto* statistics = Kestrow::Stats::BattleStatistics::Of(scene);
  if (reportShown && statistics) {
    const Kestrow::Stats::BattleReport& r = statistics->report();
    kestrowPublishReport(1, r.wave, r.won ? 1 : 0, r.enemiesDefeated);
  } else {
    kestrowPublishReport(0, 0, 0, 0);
  }
  engine::Rect guideCss;
  bool guideShown = false;
  if (auto* guide = static_cast<Kestrow::Guide::PlayerGuide*>(playerGuide_.get());
      guide && guide->IsAbilityStepOpen() && guide->knightButton)
    guideShown = CssRectOf(guide->knightButton->gameObject(), display, guideCss);
  kestrowPublishGuide(guideShown ? 1 : 0, guideCss.x, guideCss.y, guideCss.width, guideCss.height);
#endif
}

// The object's rectangle in the CSS pixels the page and its touches use; false when it has none.
bool PageState::CssRectOf(engine::GameObject& o, const engine::sdl::SdlDisplay& display, engine::Rect& css) {
  auto* rt = o.GetComponent<engine::RectTransform>();
  if (!rt) return false;
  engine::Rect px = rt->ScreenRect();  // the renderer's pixels
  const engine::ScreenState& screen = engine::Screen();
  engine::Vec2 window = display.WindowSize();
  float sx = screen.width() > 0 ? window.x / float(screen.width()) : 1;
  float sy = screen.height() > 0 ? window.y / float(screen.height()) : 1;
  css = {px.x * sx, px.y * sy, px.width * sx, px.height * sy};
  return css.width > 0 && css.height > 0;
}

void MarkStartup(const char* phase) { kestrowMarkStartup(phase); }

void ShowFailure(const std::string& message) { kestrowShowFailure(message.c_str()); }

}  // namespace kestrow_app::web
