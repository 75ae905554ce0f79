#include "app/App.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlMixer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#ifndef __EMSCRIPTEN__
#include "app/sim/Autopilot.h"
#include "app/sim/Simulator.h"
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <functional>

#include "app/WebPage.h"
#endif

#ifndef KESTROW_ASSETS_DIR
#define KESTROW_ASSETS_DIR "assets"
#endif

namespace kestrow_app {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::atomic<bool> gStopRequested{false};
extern "C" void OnStopSignal(int) { gStopRequested = true; }

void RegisterTypes() {
  engine::RegisterEngineTypes();
  Kestrow::RegisterGameTypes();
}

fs::path ContentFolder(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  fs::path built = KESTROW_ASSETS_DIR;
  if (fs::is_regular_file(built / "project.json", ec)) return built;
  return "assets";
}

// Lifecycle notifications from the platform, delivered to the scene's components.
class Lifecycle : public engine::sdl::LifecycleHandler {
 public:
  Lifecycle(engine::Scene& scene, engine::sdl::SdlMixer* mixer) : scene_(scene), mixer_(mixer) {}
  void OnApplicationPause(bool paused) override {
    if (mixer_) mixer_->PauseAll(paused);
    scene_.BroadcastApplicationPause(paused);
  }
  void OnQuitRequested() override { quit = true; }
#ifdef __EMSCRIPTEN__
  // A page's canvas follows the browser window (a phone turned round, an address bar that
  // hides): touches later in the same batch of events must already map to the new size.
  void OnResized() override {
    if (onResized) onResized();
  }
  std::function<void()> onResized;
#endif
  bool quit = false;

 private:
  engine::Scene& scene_;
  engine::sdl::SdlMixer* mixer_;
};

// Everything a running game holds. On the heap: the browser's main loop calls back into it
// long after Run has returned.
struct Session {
  explicit Session(const Options& options) : o(options) {}

  Options o;
  fs::path assets;
  engine::AssetDatabase db;
  std::unique_ptr<engine::sdl::SdlDisplay> display;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  std::unique_ptr<engine::sdl::SdlMixer> mixer;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<Lifecycle> lifecycle;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<kestrow_sim::Autopilot> autopilot;  // --autopilot: it plays instead of the player
#endif
  engine::sdl::SdlEventRouter router;
  // A headless run with a frame count steps fixed frames, as fast as it goes.
  bool fixedFrames = false;
  Clock::time_point last;
  Clock::time_point frameStart;
  int fps = 0;  // this frame's target frame rate
  uint64_t frame = 0;
  int exitCode = 0;
#ifdef __EMSCRIPTEN__
  web::PageState page;
#endif
};

// The page learns where its start-up time goes (kestrowState.startup); elsewhere nothing happens.
void MarkStartup([[maybe_unused]] const char* phase) {
#ifdef __EMSCRIPTEN__
  web::MarkStartup(phase);
#endif
}

// Loads the content, opens the window and the audio device and loads the first scene.
// 0, or the exit code to stop with.
int Start(Session& s) {
  const Options& o = s.o;
  if (!o.dataDir.empty()) engine::SetDataFolderOverride(o.dataDir);
  engine::Random().Seed(o.seed ? *o.seed : uint64_t(Clock::now().time_since_epoch().count()));
  RegisterTypes();

  s.assets = ContentFolder(o);
  engine::AssetDatabase& db = s.db;
  MarkStartup("main");
  if (!db.LoadFolder(s.assets)) {
    std::cerr << "kestrow: the content in '" << s.assets.string() << "' has errors:\n" << db.ErrorReport();
    return 1;
  }
  MarkStartup("content");
  std::vector<std::string> problems;
  engine::ApplySortingLayers(db.project(), &problems);
  if (!problems.empty()) {
    std::cerr << "kestrow: project.json:\n";
    for (const auto& p : problems) std::cerr << "  " << p << "\n";
    return 1;
  }

  // Headless runs open no window and no audio device; a headless screenshot is drawn by a
  // software renderer into memory.
  std::string error;
  if (!o.headless) {
    s.display = engine::sdl::SdlDisplay::OpenWindow("Kestrow", o.windowWidth, o.windowHeight, error);
    if (!s.display) {
      std::cerr << "kestrow: cannot open a window: " << error << "\n"
                << "There seems to be no display. Run with --headless to play without a window.\n";
      return 1;
    }
  } else if (!o.screenshot.empty()) {
    s.display = engine::sdl::SdlDisplay::OpenOffscreen(o.windowWidth, o.windowHeight, error);
    if (!s.display) {
      std::cerr << "kestrow: cannot draw off-screen: " << error << "\n";
      return 1;
    }
  }
  if (s.display) s.renderer = std::make_unique<engine::sdl::SdlRenderer>(s.display->renderer(), s.assets);
  if (!o.headless) {
    s.mixer = engine::sdl::SdlMixer::Open(s.assets / "sounds", error);
    if (!s.mixer) engine::LogWarning("no sound: ", error, " (the game goes on silent)");
  }
  engine::SetDefaultMixer(s.mixer.get());
  MarkStartup("devices");

  engine::ScreenState& screen = engine::Screen();
  if (s.display) {
    s.display->SyncScreen(screen);
  } else {
    screen.SetSize(o.windowWidth, o.windowHeight);
    screen.SetNative(o.windowWidth, o.windowHeight);
  }

  s.scene = std::make_unique<engine::Scene>();
  engine::Scene& scene = *s.scene;
  db.Attach(scene);
  if (s.renderer) scene.System<engine::RenderSystem>().SetRenderer(s.renderer.get());
  scene.System<engine::UiSystem>();  // touches reach the UI from the first frame on
  const std::string sceneId = db.sceneList().empty() ? "main" : db.sceneList().front();
  if (!db.LoadScene(sceneId, scene)) {
    std::cerr << "kestrow: scene '" << sceneId << "' has errors:\n" << db.ErrorReport();
    s.scene.reset();
    engine::SetDefaultMixer(nullptr);
    return 1;
  }

  MarkStartup("scene");
  s.lifecycle = std::make_unique<Lifecycle>(scene, s.mixer.get());
#ifndef __EMSCRIPTEN__
  if (o.autopilot) s.autopilot = std::make_unique<kestrow_sim::Autopilot>(scene);
#endif
  s.fixedFrames = o.headless && o.frames.has_value();
  s.last = Clock::now();
  return 0;
}

// One frame: events, the scene's step, the picture. False once the game should stop.
bool Frame(Session& s) {
  const Options& o = s.o;
  engine::Scene& scene = *s.scene;
  engine::sdl::SdlDisplay* display = s.display.get();
  ++s.frame;
  s.frameStart = Clock::now();
  if (display && display->hasWindow()) {
    s.router.SetSizes(display->WindowSize(), display->OutputSize());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
#ifdef __EMSCRIPTEN__
      s.page.NoteEvent(e);
#endif
      s.router.Handle(e, scene.System<engine::Input>(), *s.lifecycle);
    }
  }
  if (s.lifecycle->quit || gStopRequested) return false;
  if (display) display->SyncScreen(engine::Screen());

  int fps = s.fps = scene.time().targetFrameRate;
  float dt = s.fixedFrames ? 1.0f / float(fps > 0 ? fps : 60)
                        : std::chrono::duration<float>(s.frameStart - s.last).count();
  s.last = s.frameStart;
#ifndef __EMSCRIPTEN__
  if (s.autopilot) s.autopilot->BeforeFrame();
#endif
  scene.Step(dt);
  if (s.frame == 1) MarkStartup("step");

  bool lastFrame = o.frames && s.frame >= *o.frames;
  if (lastFrame && display && !o.screenshot.empty()) {
    std::string error;
    if (!display->SaveScreenshot(o.screenshot, error)) {
      std::cerr << "kestrow: cannot write the screenshot '" << o.screenshot << "': " << error << "\n";
      s.exitCode = 1;
    }
  }
  if (display) display->Present();
  if (s.renderer) s.renderer->EndFrame();
  if (s.frame == 1) MarkStartup("present");
  return !lastFrame;
}

#ifndef __EMSCRIPTEN__
// Closes everything down in the order it was opened in reverse; the scene's components hear
// about the quit first.
void Shutdown(Session& s) {
  if (s.scene) s.scene->BroadcastApplicationQuit();
  s.autopilot.reset();
  s.lifecycle.reset();
  s.scene.reset();
  engine::SetDefaultMixer(nullptr);
  s.mixer.reset();
  s.renderer.reset();
  s.display.reset();
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
}
#else
// The browser calls this once per display refresh (requestAnimationFrame). It must return:
// the page only draws, takes touches and runs its timers between calls.
void BrowserFrame(void* arg) {
  Session& s = *static_cast<Session*>(arg);
  if (!Frame(s)) {
    // The page is going away (or the game asked to stop): the components hear of it, so a
    // save on quit still happens; the window and the audio device go with the tab.
    emscripten_cancel_main_loop();
    s.scene->BroadcastApplicationQuit();
    return;
  }
  s.page.Publish(*s.scene, *s.display, s.frame, s.router.paused());
}
#endif

}  // namespace

int Run(const Options& o) {
#ifdef __EMSCRIPTEN__
  // Never freed: it lives as long as the page.
  Session* session = new Session(o);
  int started = Start(*session);
  if (started != 0) {
    web::ShowFailure("The game could not start (see the browser console).");
    return started;
  }
  Session& s = *session;
  s.lifecycle->onResized = [&s] {
    s.router.SetSizes(s.display->WindowSize(), s.display->OutputSize());
    s.display->SyncScreen(engine::Screen());
  };
  s.page.Attach(*s.scene);
  // 0 fps: at the display's own rate. Simulating an infinite loop unwinds this call stack and
  // never comes back, which is why nothing the game needs may live on it.
  emscripten_set_main_loop_arg(BrowserFrame, session, 0, 1);
  return 0;
#else
  if (o.simulate) {
    kestrow_sim::SimulationOptions sim;
    sim.assets = ContentFolder(o);
    sim.dataFolder = o.dataDir;
    sim.waves = int(o.waves);
    sim.seed = o.seed;
    sim.speed = o.speed;
    sim.reportPath = o.report;
    sim.resume = o.resume;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    sim.stopRequested = &gStopRequested;
    return kestrow_sim::RunSimulation(sim, std::cout, std::cerr);
  }
  auto session = std::make_unique<Session>(o);
  Session& s = *session;
  if (int started = Start(s); started != 0) return started;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  while (Frame(s)) {
    if (!s.fixedFrames && s.fps > 0) {
      // The frame-rate cap: sleep off what is left of this frame's share.
      auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / s.fps));
      std::this_thread::sleep_until(s.frameStart + budget);
    }
  }
  int exitCode = s.exitCode;
  Shutdown(s);
  return exitCode;
#endif
}

}  // namespace kestrow_app
