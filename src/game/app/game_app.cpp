/*
 * Starts the game's long-lived objects, runs the frame loop until something asks to quit, and
 * turns failures into an exit code with a line on stderr. RunGame opens things in order of
 * dependence, then hands references to a GameRun, which borrows them for its whole life. Within a
 * frame, input from the window, delayed events and script commands pass through the same Dispatch,
 * then the game advances and draws, and screenshots and dumps read the result before it is
 * presented. Quit requests are flags acted on at the end of the frame, so scenes are not torn down
 * while an event is being handled.
 */
#include "game/app/game_app.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "core/tutorial/tutorial_marks.hpp"
#include "core/browse/built_in_levels.hpp"
#include "core/platform/analytics.hpp"
#include "core/build_settings.hpp"
#include "core/platform/logs.hpp"
#include "engine/audio/sdl_audio_output.hpp"
#include "engine/gfx/png.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/platform/device_services.hpp"
#include "engine/platform/event_translator.hpp"
#include "engine/platform/frame_limiter.hpp"
#include "engine/system/desktop_player_storage.hpp"
#include "engine/system/file_log_sink.hpp"
#include "engine/ui/sdl_text_input.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "game/app/community_services.hpp"
#include "game/app/script.hpp"
#include "game/app/state_dump.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/scenes/scene_loader_adapter.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/ui/menu/fps_display.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

namespace {

// Step used with --fixed-dt or a benchmark: 60 frames make one second of game time however long
// they really took, so a script's commands fall on the same frames in repeated runs.
constexpr double FIXED_DT = 1.0 / 60.0;
// Upper limit, in seconds, on a measured step. After a two-second stall the game moves on by 0.1 s
// rather than jumping the full two.
constexpr double MAX_DT = 0.1;
// The benchmark starts measuring once the script has led to the screen to measure and its
// transition has ended, at the latest after this much game time.
constexpr double BENCH_MAX_WAIT = 30.0;
// Distance between the two fingers when a scripted pinch begins; half of it, 100, lies on either
// side of the pinch point.
constexpr float PINCH_START_SPREAD = 200.0f;

// Developer, crash-report and analytics logs in the data folder for the whole run.
class RunLogs final {
  public:
    // Fields are initialised in declaration order, so both sinks exist before their addresses are
    // registered. SetDeveloper and SetCrashReport return the sink that was in place, which is kept
    // for the destructor.
    explicit RunLogs(const std::filesystem::path& folder)
        : developer_(folder / "developer.log", "vexlo: ", false),
          crashReport_(folder / "crash-report.log", "vexlo: crash report: ", false),
          analytics(folder / "analytics.log", "vexlo: ", false),
          previousDeveloper_(Logs::SetDeveloper(&developer_)),
          previousCrashReport_(Logs::SetCrashReport(&crashReport_)) {}
    // Puts the earlier sinks back before the fields are destroyed, so Logs does not keep pointers
    // to sinks that are gone.
    ~RunLogs() {
        Logs::SetDeveloper(previousDeveloper_);
        Logs::SetCrashReport(previousCrashReport_);
    }
    // A copy would register nothing yet restore the old sinks when destroyed, cutting off the
    // original's logs early.
    RunLogs(const RunLogs&) = delete;
    RunLogs& operator=(const RunLogs&) = delete;

  private:
    FileLogSink developer_;
    FileLogSink crashReport_;

  public:
    // Not registered with Logs like the other two: RunGame passes it to GameRun, hence the public
    // access.
    FileLogSink analytics;

  private:
    LogSink* previousDeveloper_;
    LogSink* previousCrashReport_;
};

// Lets the battery mode set the frame rate through the FrameRateTarget interface without knowing
// the limiter. It holds a reference, so the limiter has to outlive it.
class LimiterFrameRate final : public FrameRateTarget {
  public:
    explicit LimiterFrameRate(FrameLimiter& limiter) : limiter_(limiter) {}
    void SetTargetFrameRate(int framesPerSecond) override {
        limiter_.SetTargetFrameRate(framesPerSecond);
    }

  private:
    FrameLimiter& limiter_;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[index];
}

// Reads the whole file before parsing. Parse errors get the file name in front, so the line on
// stderr tells which script is wrong.
Result<std::vector<ScriptCommand>> ReadScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    Result<std::vector<ScriptCommand>> commands = ParseScript(text.str());
    if (!commands) return Error{file + ": " + commands.error()};
    return commands;
}

// The main loop and everything it drives.
class GameRun final {
  public:
    // Fields are built in declaration order, not in the order written here, and later ones take
    // references to earlier ones: sounds_ needs audio_ and scheduler_, while gameManager_ needs
    // loader_, sounds_ and analytics_. Moving a field's declaration can therefore hand out an
    // object that is not built yet. The body fills in what context_ did not get from its
    // initialiser.
    GameRun(const GameOptions& options, Window& window, Renderer& renderer,
            ui::UiRenderer& uiRenderer, art::ArtLibrary& art, const FontRegistry& fonts,
            DesktopPlayerStorage& storage, GameManagerState& state, LogSink& analyticsLog,
            std::optional<ScriptRunner> script, std::filesystem::path dataFolder,
            CloudConnectionRelay& cloudRelay, CommunityServices::Options cloudOptions)
        : options_(options),
          window_(window),
          renderer_(renderer),
          uiRenderer_(uiRenderer),
          storage_(storage),
          script_(std::move(script)),
          audio_(scheduler_),
          sounds_(audio_, storage.preferences(), scheduler_),
          localization_(storage.preferenceStore(),
                        LanguageFromPreferredLocales(DeviceServices::PreferredLocales()),
                        [this] { sounds_.PlayButtonSound(); }),
          frameRate_(limiter_),
          batteryMode_(storage.preferences(), frameRate_),
          loader_(scenes_),
          analytics_(&analyticsLog),
          community_(std::move(cloudOptions),
                     {ui_, tweens_, sounds_, &fonts, localization_, storage.preferences(), state,
                      storage.playerData()}),
          gameManager_({state, scheduler_, loader_, sounds_, analytics_, cloudRelay,
                        StandardLevelsInfos()}),
          fps_(ui_, &fonts),
          context_{&window,
                   &renderer,
                   &art,
                   &fonts,
                   ui_,
                   tweens_,
                   scheduler_,
                   scenes_,
                   gameManager_,
                   storage.playerData(),
                   storage.preferences(),
                   localization_,
                   sounds_,
                   batteryMode_,
                   mainMenu_,
                   StandardLevelsInfos(),
                   [this] { quitRequested_ = true; },
                   options.benchBoard,
                   &analytics_,
                   &community_.data()} {
        // The storage is opened with the relay before this object exists, while community_ needs
        // that storage's preferences and player data. Filling in the target here closes the
        // circle, and it is done before Start so the connection is reachable from then on.
        cloudRelay.target = &community_.connection();
        community_.Start();
        context_.showPuzzleSentPopup = [this] { community_.ShowPuzzleSentPopup(); };
        context_.filePicker = &filePicker_;
        context_.benchEditor = options.benchEditor;
        // Steps queued during a frame's input or updates run once that same frame is drawn; Run
        // empties the list.
        context_.afterFrameDrawn = [this](std::function<void()> step) {
            afterDraw_.push_back(std::move(step));
        };
        context_.dataFolder = std::move(dataFolder);
        ui_.onTextInputChanged = ui::ApplySdlTextInput;
        context_.startLevel = static_cast<std::size_t>(options.startLevel);
        // Passes the stored battery setting, which --battery-saving may just have switched on, to
        // the limiter before the first frame.
        batteryMode_.ApplyFrameRateTarget();
        // Comes last because the scenes are given context_, whose remaining fields are filled in
        // above.
        RegisterGameScenes(context_);
    }

    int Run();

  private:
    struct DelayedEvent {
        int frames;  // frames to wait
        InputEvent event;
    };

    void Dispatch(const InputEvent& event);
    void Tap(glm::vec2 point, std::int64_t pointer = MOUSE_POINTER_ID);
    // Runs a script command; screenshots and dumps wait until the frame is drawn.
    Result<Done> Execute(const ScriptCommand& command);
    Result<Done> ExecuteAfterDraw(const ScriptCommand& command);
    Result<glm::vec2> CellPoint(const ScriptCommand& command);
    // Null when no scene is active or the active one is not a BaseScene, so callers check before
    // use.
    BaseScene* ActiveScene() const { return dynamic_cast<BaseScene*>(scenes_.activeScene()); }
    bool TransitionSettled() const;
    // False while the editor's live check still runs: a one-off search that shares the cores.
    bool EditorCheckSettled() const;
    void DrawFrame();
    Result<Done> WriteScreenshot(const std::string& file);
    void Quit();

    // Borrowed from RunGame, whose locals outlive this object; nothing here owns them.
    const GameOptions& options_;
    Window& window_;
    Renderer& renderer_;
    ui::UiRenderer& uiRenderer_;
    DesktopPlayerStorage& storage_;
    std::optional<ScriptRunner> script_;

    Scheduler scheduler_;
    TweenEngine tweens_;
    ui::UiSystem ui_;
    SdlAudioOutput audio_;
    SoundManager sounds_;
    LocalizationManager localization_;
    FrameLimiter limiter_;
    LimiterFrameRate frameRate_;
    BatteryModeManager batteryMode_;
    SceneManager scenes_;
    SceneLoaderAdapter loader_;
    LocalAnalytics analytics_;
    CommunityServices community_;
    GameManager gameManager_;
    MainMenuRunState mainMenu_;
    FPSDisplay fps_;
    GameContext context_;
    EventTranslator events_;

    std::vector<DelayedEvent> delayed_;
    FilePicker filePicker_;
    // Filled through context_.afterFrameDrawn and emptied once a frame, between drawing and
    // presenting.
    std::vector<std::function<void()>> afterDraw_;
    bool quitRequested_ = false;
    bool running_ = true;
    int exitCode_ = 0;
};

// Offers an event to its takers in a fixed order: quit, the global keys, the community services
// for Escape, the UI, then the scenes. The first to take it ends the walk. Scripted and delayed
// events come through here too, so they meet the same rules as real input.
void GameRun::Dispatch(const InputEvent& event) {
    if (std::holds_alternative<QuitEvent>(event)) {
        quitRequested_ = true;
        return;
    }
    if (const auto* key = std::get_if<KeyEvent>(&event); key != nullptr && key->down) {
        // A held F3 or F11 sends repeats, which are swallowed without toggling again. The release
        // is not caught here and travels on to the UI and scenes.
        if (key->name == "F3") {
            if (!key->repeat) fps_.Toggle();
            return;
        }
        if (key->name == "F11") {
            if (!key->repeat) window_.ToggleFullscreen();
            return;
        }
        if (key->name == "Escape" && !key->repeat && community_.HandleBackKey()) return;
    }
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        // The scene sees the pointer before the UI can consume the event, so it also learns of
        // presses that land on widgets.
        if (BaseScene* scene = ActiveScene()) scene->ObservePointer(*pointer);
    }
    if (ui_.HandleEvent(event)) return;
    scenes_.HandleInput(event);
}

// Presses now and queues the release for the next frame, at the same point, so one update and one
// draw happen while the pointer is down.
void GameRun::Tap(glm::vec2 point, std::int64_t pointer) {
    Dispatch(PointerEvent{PointerPhase::Down, pointer, point.x, point.y});
    delayed_.push_back({1, PointerEvent{PointerPhase::Up, pointer, point.x, point.y}});
}

// Converts a script's cell into a point on screen; the command's x and y serve as the cell's x and
// z. Fails when the scene has no board or the board gives no point for the cell, so a script stops
// instead of pressing somewhere else.
Result<glm::vec2> GameRun::CellPoint(const ScriptCommand& command) {
    const int x = static_cast<int>(command.x);
    const int z = static_cast<int>(command.y);
    const BaseScene* scene = ActiveScene();
    const BoardProbe* board = scene != nullptr ? scene->boardProbe() : nullptr;
    if (board == nullptr) return Error{"no board on screen"};
    const std::optional<glm::vec2> point = board->CellScreenPoint(x, z);
    if (!point) {
        return Error{"cell " + std::to_string(x) + " " + std::to_string(z) + " is not on screen"};
    }
    return *point;
}

// Plays one command by feeding events to Dispatch. An error makes Run print it with the script
// line, set exit code 1 and quit at the end of the frame.
Result<Done> GameRun::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const glm::vec2 point{command.x, command.y};
    switch (command.kind) {
        case Kind::Tap:
            Tap(point);
            break;
        case Kind::Down:
            Dispatch(PointerEvent{PointerPhase::Down, MOUSE_POINTER_ID, point.x, point.y});
            break;
        case Kind::Move:
            Dispatch(PointerEvent{PointerPhase::Move, MOUSE_POINTER_ID, point.x, point.y});
            break;
        case Kind::Up:
            Dispatch(PointerEvent{PointerPhase::Up, MOUSE_POINTER_ID, point.x, point.y});
            break;
        case Kind::Pinch: {
            // Two fingers down around the point, apart by DELTA more on the next frame, then up.
            const float from = PINCH_START_SPREAD * 0.5f;
            // Half the delta goes to either finger: a delta of 50 moves them from 100 to 125 off
            // the point, so the spread grows from 200 to 250. A delta of -300 would give -50 and
            // make the fingers cross, so the offset stops at 1.
            const float to = std::max(1.0f, from + command.delta * 0.5f);
            Dispatch(PointerEvent{PointerPhase::Down, 1, point.x - from, point.y});
            Dispatch(PointerEvent{PointerPhase::Down, 2, point.x + from, point.y});
            delayed_.push_back({1, PointerEvent{PointerPhase::Move, 1, point.x - to, point.y}});
            delayed_.push_back({1, PointerEvent{PointerPhase::Move, 2, point.x + to, point.y}});
            delayed_.push_back({2, PointerEvent{PointerPhase::Up, 1, point.x - to, point.y}});
            delayed_.push_back({2, PointerEvent{PointerPhase::Up, 2, point.x + to, point.y}});
            break;
        }
        case Kind::Key: {
            const std::optional<KeyChord> chord = ParseKeyChord(command.argument);
            const SDL_Keycode code =
                chord ? SDL_GetKeyFromName(chord->key.c_str()) : SDLK_UNKNOWN;
            // Past this check chord is known to hold a value, because a missing chord yields
            // SDLK_UNKNOWN as well. That is why it can be dereferenced below.
            if (code == SDLK_UNKNOWN) return Error{"no key named '" + command.argument + "'"};
            // The name as SDL writes it, so "tab" reaches the game as "Tab".
            const std::string name = SDL_GetKeyName(code);
            Dispatch(KeyEvent{name, true, false, chord->ctrl, chord->shift});
            delayed_.push_back({1, KeyEvent{name, false, false, chord->ctrl, chord->shift}});
            break;
        }
        case Kind::Text:
            Dispatch(TextInputEvent{command.argument});
            break;
        case Kind::TapWidget: {
            ui::Widget* widget = FindScriptWidget(ui_, command.argument);
            if (widget == nullptr) return Error{"no visible widget named " + command.argument};
            // The tap is sent as a screen point, so it would reach whatever lies on top. Failing
            // with the cover's path shows the script's author what is in the way.
            if (const ui::Widget* cover = CoveringWidget(ui_, *widget)) {
                return Error{command.argument + " is covered by " + cover->Path()};
            }
            Tap(WidgetCentre(*widget));
            break;
        }
        case Kind::TapCell:
        case Kind::DownCell:
        case Kind::MoveCell:
        case Kind::UpCell: {
            Result<glm::vec2> cell = CellPoint(command);
            if (!cell) return Error{cell.error()};
            const glm::vec2 p = cell.value();
            if (command.kind == Kind::TapCell) {
                Tap(p);
            } else {
                const PointerPhase phase = command.kind == Kind::DownCell   ? PointerPhase::Down
                                           : command.kind == Kind::MoveCell ? PointerPhase::Move
                                                                            : PointerPhase::Up;
                Dispatch(PointerEvent{phase, MOUSE_POINTER_ID, p.x, p.y});
            }
            break;
        }
        case Kind::DropFile:
            Dispatch(FileDropEvent{command.argument});
            break;
        case Kind::PickFile:
            // Prepares the answer for the next dialog, so this command has to come before the one
            // that opens it.
            filePicker_.AnswerNextWith(command.argument == "cancel" ? "" : command.argument);
            break;
        case Kind::Paste:
            // The clipboard has to hold the text before Ctrl+V is sent, since the key event itself
            // carries no text.
            if (Result<Done> set = Clipboard::SetText(command.argument); !set) {
                return Error{"the clipboard refused the text: " + set.error()};
            }
            Dispatch(KeyEvent{"V", true, false, true});
            delayed_.push_back({1, KeyEvent{"V", false, false, true}});
            break;
        case Kind::Screenshot:
        case Kind::DumpState:
        // Nothing to do here: Run holds back screenshots and dumps until the frame is drawn, and
        // notes a quit itself.
        case Kind::Quit:
            break;
    }
    return Done{};
}

// Runs between drawing and presenting, so a picture and a dump asked for in the same frame
// describe the same state. Other kinds of command succeed without doing anything.
Result<Done> GameRun::ExecuteAfterDraw(const ScriptCommand& command) {
    if (command.kind == ScriptCommand::Kind::Screenshot) return WriteScreenshot(command.argument);
    if (command.kind == ScriptCommand::Kind::DumpState) {
        const BaseScene* scene = ActiveScene();
        const StateDumpInput input{
            .scene = scenes_.ActiveSceneIndex(),
            .page = gameManager_.state().currentPage,
            .levelHash = gameManager_.state().currentLevelHashCode,
            .popupVisible = PopupPrompt::IsPopupVisible,
            .language = static_cast<int>(localization_.gameLanguage()),
            .transitionRunning = !TransitionSettled(),
            .savePending = storage_.playerData().SaveRequested(),
            .board = scene != nullptr ? scene->boardProbe() : nullptr,
            .cloud = community_.DumpState(),
        };
        std::ofstream out(command.argument, std::ios::binary | std::ios::trunc);
        out << StateDumpJson(input, ui_);
        if (!out) return Error{command.argument + ": cannot be written"};
    }
    return Done{};
}

// Reads in drawable pixels, which can outnumber window units on high-density displays. It has to
// be called before Present, as the back buffer's content is undefined after a swap.
Result<Done> GameRun::WriteScreenshot(const std::string& file) {
    const PixelSize drawable = window_.drawableSize();
    return WritePng(ReadFramebuffer(drawable.width, drawable.height), file);
}

// True when no transition is starting, the transition scene is not loaded and the active scene's
// cover is gone. The three are checked together because a transition passes through stages that no
// single one of them covers. Without an active scene the answer is false.
bool GameRun::TransitionSettled() const {
    const BaseScene* scene = ActiveScene();
    return !gameManager_.transitionStart && !scenes_.IsLoaded(GameManager::TRANSITION_SCENE) &&
           scene != nullptr && scene->cover().removed();
}

bool GameRun::EditorCheckSettled() const {
    const BaseScene* scene = ActiveScene();
    const BoardProbe* board = scene != nullptr ? scene->boardProbe() : nullptr;
    const std::optional<EditorSummary> editor = board != nullptr ? board->Editor() : std::nullopt;
    // A scene without a board, or a board without an editor, has no check to wait for and counts
    // as settled.
    return !editor || editor->solvability != "checking";
}

void GameRun::DrawFrame() {
    const PixelSize drawable = window_.drawableSize();
    RenderTarget::BindWindow(drawable.width, drawable.height);
    // The active scene's world clears the screen itself; a second clear costs a millisecond.
    if (scenes_.activeScene() == nullptr) {
        glClearColor(0.07f, 0.2f, 0.27f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scenes_.Draw();
    // Bound a second time so the UI lands in the window whatever target the scene's drawing left
    // bound.
    RenderTarget::BindWindow(drawable.width, drawable.height);
    uiRenderer_.Render(ui_.BuildDrawList(), ui_.atlas(), ui_.windowSize(), drawable);
}

// Ends the loop after the current pass. The save is checked after the scenes are unloaded, so a
// request raised during unloading is still written. A failed save turns the exit code to 1 but
// does not keep the game open.
void GameRun::Quit() {
    running_ = false;
    community_.Logout();
    scenes_.UnloadAll();
    // Changes made since the last transition (a hat chosen, a level cleared) would be lost.
    PlayerDataSaveLoad& playerData = storage_.playerData();
    if (playerData.SaveRequested()) {
        if (Result<Done> saved = playerData.SavePlayerDataActual(); !saved) {
            std::cerr << "vexlo: the player data could not be saved: " << saved.error() << "\n";
            exitCode_ = 1;
        }
    }
}

int GameRun::Run() {
    const bool benchmarking = options_.benchFrames > 0;
    const bool fixedStep = options_.fixedDt || benchmarking;
    scenes_.LoadScene(GameManager::BOOT_SCENE);
    double gameTime = 0;
    double lastFrame = FrameLimiter::Now();
    int frame = 0;
    bool measuring = false;
    std::vector<double> frameMs;

    while (running_) {
        // With a fixed step the limiter is not called at all, so frames follow each other without
        // waiting.
        const double dt = fixedStep ? FIXED_DT : std::min(limiter_.WaitForNextFrame(), MAX_DT);
        const double frameStart = FrameLimiter::Now();
        // Real time since the previous frame, used for the FPS display; dt may be fixed or capped
        // and would show a false rate.
        const double realFrameTime = frameStart - lastFrame;
        lastFrame = frameStart;

        const PixelSize size = window_.windowSize();
        events_.SetWindowSize(size.width, size.height);
        ui_.SetWindowSize({static_cast<float>(size.width), static_cast<float>(size.height)});
        events_.Poll([this](const InputEvent& event) { Dispatch(event); });

        // Counts down and takes out the events that are due before dispatching them, so no handler
        // runs while delayed_ is being walked. Script commands run after this point, so an event
        // they queue with 1 goes out on the next frame and one with 2 on the frame after.
        std::vector<DelayedEvent> due;
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            if (--it->frames <= 0) {
                due.push_back(std::move(*it));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
        for (const DelayedEvent& event : due) Dispatch(event.event);

        std::vector<ScriptCommand> afterDraw;
        bool scriptQuit = false;
        if (script_) {
            for (const ScriptCommand& command : script_->Due(gameTime)) {
                // A quit does not cut the frame short: commands due at the same time still run,
                // and screenshots already collected are still taken.
                if (command.kind == ScriptCommand::Kind::Quit) scriptQuit = true;
                if (command.kind == ScriptCommand::Kind::Screenshot ||
                    command.kind == ScriptCommand::Kind::DumpState) {
                    afterDraw.push_back(command);
                    continue;
                }
                if (Result<Done> done = Execute(command); !done) {
                    std::cerr << "vexlo: script line " << command.line << ": " << done.error()
                              << "\n";
                    exitCode_ = 1;
                    // The remaining commands of this frame are dropped, as they may rely on the
                    // one that failed. The frame is still drawn before the game quits.
                    scriptQuit = true;
                    break;
                }
            }
        }

        // Input and script commands are left out of the benchmark time; updates, drawing and the
        // GPU's work are in it.
        const auto workStart = std::chrono::steady_clock::now();
        community_.Update();
        scheduler_.Advance(dt);
        scenes_.Update(static_cast<float>(dt));
        tweens_.Update(static_cast<float>(dt));
        // Runs after the tweens, so scenes can react to values the tweens have just set.
        scenes_.LateUpdate();
        ui_.Update(static_cast<float>(dt));
        audio_.Update();
        fps_.Update(static_cast<float>(realFrameTime), ui_.windowSize());
        filePicker_.Update();
        DrawFrame();
        // Steps waiting for this frame (screen captures) read it before it is shown.
        std::vector<std::function<void()>> drawnSteps = std::move(afterDraw_);
        afterDraw_.clear();
        for (const std::function<void()>& step : drawnSteps) step();

        for (const ScriptCommand& command : afterDraw) {
            if (Result<Done> done = ExecuteAfterDraw(command); !done) {
                std::cerr << "vexlo: script line " << command.line << ": " << done.error() << "\n";
                exitCode_ = 1;
                scriptQuit = true;
            }
        }
        ++frame;
        // A limit of 0 means none. With --frames 60 the 60th pass is the last, and --screenshot
        // captures that frame.
        const bool lastFrameOfRun = options_.frames > 0 && frame >= options_.frames;
        if (lastFrameOfRun && !options_.screenshot.empty()) {
            if (Result<Done> written = WriteScreenshot(options_.screenshot); !written) {
                std::cerr << "vexlo: " << written.error() << "\n";
                exitCode_ = 1;
            }
        }
        if (benchmarking) {
            // Waits for the GPU, as GL calls may return before their work is done and the time
            // would miss it.
            glFinish();
            if (measuring) {
                frameMs.push_back(std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - workStart)
                                      .count());
                // The last sample ends the run in this same pass, so frameMs does not exceed the
                // requested count.
                if (static_cast<int>(frameMs.size()) >= options_.benchFrames) quitRequested_ = true;
            } else if ((TransitionSettled() && EditorCheckSettled() &&
                        (!script_ || script_->finished())) ||
                       gameTime > BENCH_MAX_WAIT) {
                // Set at the end of a pass, so the frame that met the conditions is not measured
                // and the next one gives the first sample.
                measuring = true;
            }
        }
        window_.Present();
        gameTime += dt;
        if (quitRequested_ || scriptQuit || lastFrameOfRun) Quit();
    }
    if (benchmarking) {
        std::printf("frame-ms median=%.2f p95=%.2f\n", Percentile(frameMs, 0.5),
                    Percentile(frameMs, 0.95));
    }
    return exitCode_;
}

}  // namespace

// Inputs that can be wrong, the script and the cloud address, are checked before any folder or
// window is opened. The locals are destroyed in reverse order: the GameRun goes first, then the
// renderers, the window and the storage it refers to, and the logs after those.
int RunGame(const GameOptions& options) {
    std::optional<ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        Result<std::vector<ScriptCommand>> commands = ReadScript(options.scriptFile);
        if (!commands) {
            std::cerr << "vexlo: " << commands.error() << "\n";
            return 1;
        }
        script.emplace(std::move(commands).value());
    }

    Result<std::string> cloudUrl =
        ResolveCloudUrl(options.cloud, std::getenv("VEXLO_CLOUD_URL"), build_settings::CLOUD_URL);
    if (!cloudUrl) {
        std::cerr << "vexlo: " << cloudUrl.error() << "\n";
        return 1;
    }

    Result<std::filesystem::path> folder = PrepareDataFolder(options.dataDir);
    if (!folder) {
        std::cerr << "vexlo: " << folder.error() << "\n";
        return 1;
    }
    RunLogs logs(folder.value());
    GameManagerState state;
    CloudConnectionRelay cloudRelay;
    Result<std::unique_ptr<DesktopPlayerStorage>> storage = DesktopPlayerStorage::Open(
        {.dataDirOption = options.dataDir, .cloud = &cloudRelay}, state);
    if (!storage) {
        std::cerr << "vexlo: " << storage.error() << "\n";
        return 1;
    }
    // Both options only switch something on; without them the preferences stay as they were
    // loaded.
    if (options.batterySaving) storage.value()->preferences().SetBatterySavingMode(true);
    if (options.tutorialsDone) MarkTutorialsDone(storage.value()->preferences());

    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // Waiting for the display would hold fixed-step and benchmark runs to its refresh rate and
    // hide the true frame cost.
    windowOptions.vsync = !options.fixedDt && options.benchFrames == 0;
    Result<std::unique_ptr<Window>> window = Window::Create(windowOptions);
    if (!window) {
        std::cerr << "vexlo: " << window.error() << "\n";
        return 1;
    }
    // The renderers are created from the window's graphics API, so the window has to come first
    // and be destroyed after them.
    Result<std::unique_ptr<Renderer>> renderer = Renderer::Create(window.value()->api());
    if (!renderer) {
        std::cerr << "vexlo: " << renderer.error() << "\n";
        return 1;
    }
    Result<std::unique_ptr<ui::UiRenderer>> uiRenderer =
        ui::UiRenderer::Create(window.value()->api());
    if (!uiRenderer) {
        std::cerr << "vexlo: " << uiRenderer.error() << "\n";
        return 1;
    }
    Result<FontRegistry> fonts = FontRegistry::Load();
    if (!fonts) {
        std::cerr << "vexlo: " << fonts.error() << "\n";
        return 1;
    }
    std::unique_ptr<art::ArtLibrary> art = art::ArtLibrary::Create();

    auto run = std::make_unique<GameRun>(options, *window.value(), *renderer.value(),
                                         *uiRenderer.value(), *art, fonts.value(), *storage.value(),
                                         state, logs.analytics, std::move(script), folder.value(),
                                         cloudRelay,
                                         CommunityServices::Options{
                                             cloudUrl.value(), options.cloudCa,
                                             std::string(build_settings::STORE_URL)});
    return run->Run();
}

}  // namespace vexlo
