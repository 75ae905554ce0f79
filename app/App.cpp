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

#ifndef KESTROW_ASSETS_DIR
#define KESTROW_ASSETS_DIR "assets"
#endif

namespace kestrow_app {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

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
  bool quit = false;

 private:
  engine::Scene& scene_;
  engine::sdl::SdlMixer* mixer_;
};

}  // namespace

int Run(const Options& o) {
  if (!o.dataDir.empty()) engine::SetDataFolderOverride(o.dataDir);
  engine::Random().Seed(o.seed ? *o.seed : uint64_t(Clock::now().time_since_epoch().count()));
  RegisterTypes();

  fs::path assets = ContentFolder(o);
  engine::AssetDatabase db;
  if (!db.LoadFolder(assets)) {
    std::cerr << "kestrow: the content in '" << assets.string() << "' has errors:\n" << db.ErrorReport();
    return 1;
  }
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
  std::unique_ptr<engine::sdl::SdlDisplay> display;
  if (!o.headless) {
    display = engine::sdl::SdlDisplay::OpenWindow("Kestrow", kWindowWidth, kWindowHeight, error);
    if (!display) {
      std::cerr << "kestrow: cannot open a window: " << error << "\n"
                << "There seems to be no display. Run with --headless to play without a window.\n";
      return 1;
    }
  } else if (!o.screenshot.empty()) {
    display = engine::sdl::SdlDisplay::OpenOffscreen(kWindowWidth, kWindowHeight, error);
    if (!display) {
      std::cerr << "kestrow: cannot draw off-screen: " << error << "\n";
      return 1;
    }
  }
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  if (display) renderer = std::make_unique<engine::sdl::SdlRenderer>(display->renderer(), assets);
  std::unique_ptr<engine::sdl::SdlMixer> mixer;
  if (!o.headless) {
    mixer = engine::sdl::SdlMixer::Open(assets / "sounds", error);
    if (!mixer) engine::LogWarning("no sound: ", error, " (the game goes on silent)");
  }
  engine::SetDefaultMixer(mixer.get());

  engine::ScreenState& screen = engine::Screen();
  if (display) {
    display->SyncScreen(screen);
  } else {
    screen.SetSize(kWindowWidth, kWindowHeight);
    screen.SetNative(kWindowWidth, kWindowHeight);
  }

  int exitCode = 0;
  {
    engine::Scene scene;
    db.Attach(scene);
    if (renderer) scene.System<engine::RenderSystem>().SetRenderer(renderer.get());
    scene.System<engine::UiSystem>();  // touches reach the UI from the first frame on
    const std::string sceneId = db.sceneList().empty() ? "main" : db.sceneList().front();
    if (!db.LoadScene(sceneId, scene)) {
      std::cerr << "kestrow: scene '" << sceneId << "' has errors:\n" << db.ErrorReport();
      engine::SetDefaultMixer(nullptr);
      return 1;
    }

    Lifecycle lifecycle(scene, mixer.get());
    engine::sdl::SdlEventRouter router;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A headless run with a frame count is a simulation: fixed steps, as fast as it goes.
    const bool simulate = o.headless && o.frames.has_value();
    Clock::time_point last = Clock::now();

    for (uint64_t frame = 1;; ++frame) {
      Clock::time_point frameStart = Clock::now();
      if (display && display->hasWindow()) {
        router.SetSizes(display->WindowSize(), display->OutputSize());
        SDL_Event e;
        while (SDL_PollEvent(&e)) router.Handle(e, scene.System<engine::Input>(), lifecycle);
      }
      if (lifecycle.quit || gStopRequested) break;
      if (display) display->SyncScreen(screen);

      int fps = scene.time().targetFrameRate;
      float dt = simulate ? 1.0f / float(fps > 0 ? fps : 60)
                          : std::chrono::duration<float>(frameStart - last).count();
      last = frameStart;
      scene.Step(dt);

      bool lastFrame = o.frames && frame >= *o.frames;
      if (lastFrame && display && !o.screenshot.empty()) {
        if (!display->SaveScreenshot(o.screenshot, error)) {
          std::cerr << "kestrow: cannot write the screenshot '" << o.screenshot << "': " << error << "\n";
          exitCode = 1;
        }
      }
      if (display) display->Present();
      if (renderer) renderer->EndFrame();
      if (lastFrame) break;

      if (!simulate && fps > 0) {
        // The frame-rate cap: sleep off what is left of this frame's share.
        auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameStart + budget);
      }
    }
    scene.BroadcastApplicationQuit();
  }
  engine::SetDefaultMixer(nullptr);
  mixer.reset();
  renderer.reset();
  display.reset();
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  return exitCode;
}

}  // namespace kestrow_app
