// Smoke program for the browser build. It uses every library the game needs from the web prefix
// (SDL2, SDL2_image for an SVG sprite, SDL2_ttf for Turkish text, SDL2_mixer for an Ogg Vorbis clip, Box2D for a
// falling body, nlohmann/json, std::to_chars for floats) under emscripten's main loop, keeps a
// launch counter in /persistent, and publishes {frames, taps, bodyY, ...} in window.kestrowState
// for the browser test.

#include "toolchain_checks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// The game's design resolution for a landscape phone; SDL letterboxes it into whatever the canvas is.
constexpr int kViewWidth = 844;
constexpr int kViewHeight = 390;
constexpr float kPixelsPerMetre = 40.0f;
constexpr float kStartHeight = 8.0f; // metres above the ground
constexpr float kStep = 1.0f / 60.0f;

const char* const kFontPath = "/assets/fonts/DejaVuSans.ttf";
const char* const kSpritePath = "/assets/sprites/tower/tower.svg";
const char* const kSoundPath = "/assets/sounds/hit.ogg";
const char* const kLaunchesPath = "/persistent/smoke-launches.txt";
const char* const kLaunchesTemp = "/persistent/smoke-launches.txt.tmp";

struct App {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    SDL_Texture* title = nullptr;
    SDL_Texture* counter = nullptr;
    SDL_Texture* sprite = nullptr;
    Mix_Chunk* hit = nullptr;
    bool audioOpen = false;
    b2World world{b2Vec2(0.0f, -10.0f)};
    b2Body* body = nullptr;
    long frames = 0;
    int taps = 0;
    int countedTaps = -1;
    int launches = 0;
    bool jsonOk = false;
    bool coroutinesOk = false;
    bool numberTextOk = false;
};

SDL_Texture* renderText(App& app, const char* utf8, SDL_Color colour)
{
    SDL_Surface* surface = TTF_RenderUTF8_Blended(app.font, utf8, colour);
    if (!surface) {
        std::fprintf(stderr, "smoke: text failed: %s\n", TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(app.renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void drawTexture(App& app, SDL_Texture* texture, int x, int y, float scale = 1.0f)
{
    if (!texture) return;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect dst{x, y, static_cast<int>(w * scale), static_cast<int>(h * scale)};
    SDL_RenderCopy(app.renderer, texture, nullptr, &dst);
}

// Reads the launch counter, bumps it and writes it back the way the game writes saves: a temporary
// file renamed over the old one, then a sync so IndexedDB has it before the tab can close.
int countLaunch()
{
    int launches = 0;
    if (FILE* in = std::fopen(kLaunchesPath, "r")) {
        if (std::fscanf(in, "%d", &launches) != 1 || launches < 0) launches = 0;
        std::fclose(in);
    }
    ++launches;
    FILE* out = std::fopen(kLaunchesTemp, "w");
    if (!out) {
        std::fprintf(stderr, "smoke: cannot write %s\n", kLaunchesTemp);
        return launches;
    }
    std::fprintf(out, "%d\n", launches);
    bool written = std::fflush(out) == 0;
    written = std::fclose(out) == 0 && written;
    if (written && std::rename(kLaunchesTemp, kLaunchesPath) == 0) {
        EM_ASM(kestrowSyncStorage());
    } else {
        std::fprintf(stderr, "smoke: cannot save the launch counter\n");
    }
    return launches;
}

// Sound is optional: a page without an audio device still plays, silently.
void openAudio(App& app)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "smoke: no audio: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "smoke: no audio device: %s\n", Mix_GetError());
        return;
    }
    app.audioOpen = true;
    app.hit = Mix_LoadWAV(kSoundPath);
    if (!app.hit) std::fprintf(stderr, "smoke: cannot load %s: %s\n", kSoundPath, Mix_GetError());
}

void createWorld(App& app)
{
    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2Body* ground = app.world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(20.0f, 0.5f);
    ground->CreateFixture(&groundBox, 0.0f);

    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(14.0f, kStartHeight);
    app.body = app.world.CreateBody(&boxDef);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.restitution = 0.3f;
    app.body->CreateFixture(&fixture);
}

void handleEvents(App& app)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A finger counts once: SDL also turns it into a mouse click, marked with SDL_TOUCH_MOUSEID.
        bool tap = event.type == SDL_FINGERDOWN ||
                   (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID);
        if (!tap) continue;
        ++app.taps;
        if (app.hit) Mix_PlayChannel(-1, app.hit, 0);
    }
}

void draw(App& app)
{
    SDL_Renderer* r = app.renderer;
    SDL_SetRenderDrawColor(r, 0x8e, 0xd1, 0xf2, 0xff);
    SDL_RenderClear(r);

    constexpr int groundTop = kViewHeight - 40;
    SDL_SetRenderDrawColor(r, 0x5c, 0xa8, 0x3c, 0xff);
    SDL_Rect ground{0, groundTop, kViewWidth, kViewHeight - groundTop};
    SDL_RenderFillRect(r, &ground);

    drawTexture(app, app.sprite, 40, groundTop - 280, 0.5f);

    const b2Vec2 p = app.body->GetPosition();
    const int side = static_cast<int>(kPixelsPerMetre);
    SDL_Rect box{static_cast<int>(p.x * kPixelsPerMetre) - side / 2,
                 groundTop - static_cast<int>(p.y * kPixelsPerMetre) - side / 2, side, side};
    SDL_SetRenderDrawColor(r, 0xd9, 0x48, 0x3b, 0xff);
    SDL_RenderFillRect(r, &box);

    if (app.countedTaps != app.taps) {
        if (app.counter) SDL_DestroyTexture(app.counter);
        const std::string text = "Dokunuş / taps: " + std::to_string(app.taps) +
                                 "   açılış / launches: " + std::to_string(app.launches);
        app.counter = renderText(app, text.c_str(), SDL_Color{0x2b, 0x22, 0x33, 0xff});
        app.countedTaps = app.taps;
    }
    drawTexture(app, app.title, 200, 24);
    drawTexture(app, app.counter, 200, 64);
    SDL_RenderPresent(r);
}

// clang-format off
EM_JS(void, kestrowPublishFrame, (double frames, int taps, double bodyY), {
    var s = window.kestrowState;
    if (s.frames === 0) s.firstFrameMs = performance.now();
    s.frames = frames;
    s.taps = taps;
    s.bodyY = bodyY;
});

EM_JS(void, kestrowPublishStartup, (int launches, int audioOpen, int soundLoaded, int spriteLoaded,
                                    int textRendered, int jsonOk, int coroutinesOk, int numberTextOk,
                                    const char* renderer), {
    var s = window.kestrowState;
    s.frames = 0;
    s.taps = 0;
    s.launches = launches;
    s.audioOpen = !!audioOpen;
    s.soundLoaded = !!soundLoaded;
    s.spriteLoaded = !!spriteLoaded;
    s.textRendered = !!textRendered;
    s.jsonOk = !!jsonOk;
    s.coroutinesOk = !!coroutinesOk;
    s.numberTextOk = !!numberTextOk;
    s.renderer = UTF8ToString(renderer);
});
// clang-format on

void publishState(const App& app)
{
    kestrowPublishFrame(static_cast<double>(app.frames), app.taps, static_cast<double>(app.body->GetPosition().y));
}

void frame(void* arg)
{
    App& app = *static_cast<App*>(arg);
    handleEvents(app);
    app.world.Step(kStep, 8, 3);
    draw(app);
    publishState(app);
    ++app.frames;
}

void publishStartup(const App& app)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer, &info);
    kestrowPublishStartup(app.launches, app.audioOpen, app.hit != nullptr, app.sprite != nullptr, app.title != nullptr,
                          app.jsonOk, app.coroutinesOk, app.numberTextOk, info.name ? info.name : "");
}

} // namespace

int main()
{
    // Lives for the page's lifetime: the main loop below never returns to this frame.
    App* app = new App;

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "smoke: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    app->window = SDL_CreateWindow("Kestrow smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kViewWidth,
                                   kViewHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    app->renderer = app->window ? SDL_CreateRenderer(app->window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!app->renderer) {
        std::fprintf(stderr, "smoke: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(app->renderer, kViewWidth, kViewHeight);
    SDL_SetRenderDrawBlendMode(app->renderer, SDL_BLENDMODE_BLEND);

    if (TTF_Init() == 0 && (app->font = TTF_OpenFont(kFontPath, 26)) != nullptr) {
        app->title = renderText(*app, "Kestrow: Şehir kulesi, ılık rüzgâr, İğdır, çöp, ğ", SDL_Color{0x2b, 0x22, 0x33, 0xff});
    } else {
        std::fprintf(stderr, "smoke: font failed: %s\n", TTF_GetError());
    }

    if (IMG_Init(0) >= 0) {
        app->sprite = IMG_LoadTexture(app->renderer, kSpritePath);
        if (!app->sprite) std::fprintf(stderr, "smoke: cannot load %s: %s\n", kSpritePath, IMG_GetError());
    }

    openAudio(*app);
    createWorld(*app);
    app->launches = countLaunch();
    app->jsonOk = KestrowSmoke::checkJson();
    app->coroutinesOk = KestrowSmoke::checkCoroutines();
    app->numberTextOk = KestrowSmoke::checkNumberText();
    publishStartup(*app);

    // 0 fps: run on requestAnimationFrame, at the display's own rate.
    emscripten_set_main_loop_arg(frame, app, 0, 1);
    return 0;
}
