// Resident memory of drawn races: a whole stage and a whole rally-cross race driven by the
// autopilot, and twenty trips menu -> race -> result -> menu, each drawn off screen at a desktop's
// and a phone's resolution. Every run goes in a child process of its own, so that one run's
// memory never counts in another's. Prints one table row a run and exits with status 1 when a
// run misses its limits.
//
//   build/bench/memory/rally_memory_bench            every run
//   build/bench/memory/rally_memory_bench stage      runs whose name contains "stage"
//
// The software renderer uses a thread per core unless LP_NUM_THREADS says otherwise.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"

namespace {

constexpr const char* kStage = "RALLY_0_ETAPA_1_GRAN_BRETANA";
constexpr const char* kCircuit = "CIRCUITO_RALLYCROSS_0";
constexpr float kFrame = 1.0f / 60.0f;
// The limits: after the first lap memory stays within this of its level then, and never
// exceeds the first drawn frame's by more than the ratio.
constexpr double kFlatMb = 10.0;
constexpr double kPeakRatio = 1.3;
constexpr int kTrips = 20;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

struct Size {
    int width;
    int height;
};

// What one run reports back to the parent: a table row and whether it met the limits.
struct Report {
    std::string row;
    bool met = false;
};

// The game drawn off screen at a fixed frame time, resident memory sampled every second of
// running time.
class DrawnGame {
  public:
    // Draws one frame in `draw_every`.
    DrawnGame(Size size, int draw_every) : draw_every_(draw_every) {
        engine::Log::SetQuiet(true);
        content::RegisterContent(runtime_);
        content::SetPilotoAutomatico(true);
        engine::WindowHost::Config config;
        config.width = size.width;
        config.height = size.height;
        config.offscreen = true;
        config.sound = false;
        host_ = std::make_unique<engine::WindowHost>(runtime_, config);
    }

    bool Open() { return host_->Open(); }
    engine::Runtime& Runtime() { return runtime_; }
    engine::Scene& Scene() { return runtime_.ActiveScene(); }
    float Now() { return runtime_.GetClock().UnscaledTime(); }

    void Step() {
        host_->Step(kFrame, frames_++ % draw_every_ == 0);
        if (first_frame_mb_ < 0.0) {
            first_frame_mb_ = ResidentMb();
        }
        if (Now() >= next_sample_) {
            samples_.push_back({Now(), ResidentMb()});
            next_sample_ += 1.0f;
            if (samples_.size() % 10 == 1) {
                std::fprintf(stderr, "  %5.0f s: %6.1f MB, %s\n", Now(), samples_.back().mb,
                             Scene().Name().c_str());
            }
        }
    }
    // Steps until `done` or for `seconds` at most; true when `done` came.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const float end = Now() + seconds;
        while (!done()) {
            if (Now() >= end) {
                return false;
            }
            Step();
        }
        return true;
    }
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Load(const std::string& scene, float seconds = 5.0f) {
        runtime_.GetLoader().Load(scene);
        return RunUntil([&] { return Scene().Name() == scene; }, seconds);
    }
    // A finger on the button and off again.
    bool Tap(const char* name) {
        engine::SceneObject* object = Scene().Find(name);
        if (object == nullptr || object->GetComponent<engine::Button>() == nullptr) {
            return false;
        }
        const engine::Vec2 at = object->GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, at);
        Step();
        engine::Input::InjectTouchUp(1, at);
        Step();
        return true;
    }

    struct Sample {
        float time;
        double mb;
    };
    const std::vector<Sample>& Samples() const { return samples_; }
    double FirstFrameMb() const { return first_frame_mb_; }
    double PeakMb() const {
        double peak = first_frame_mb_;
        for (const Sample& s : samples_) {
            peak = std::max(peak, s.mb);
        }
        return peak;
    }
    // The sample nearest to `time`.
    double MbAt(float time) const {
        const Sample* best = &samples_.front();
        for (const Sample& s : samples_) {
            if (std::abs(s.time - time) < std::abs(best->time - time)) {
                best = &s;
            }
        }
        return best->mb;
    }
    // The lowest and highest sample from `time` on, less the one at `time`.
    std::pair<double, double> ChangeFrom(float time) const {
        const double at = MbAt(time);
        double low = 0.0;
        double high = 0.0;
        for (const Sample& s : samples_) {
            if (s.time >= time) {
                low = std::min(low, s.mb - at);
                high = std::max(high, s.mb - at);
            }
        }
        return {low, high};
    }

  private:
    FreshGameState state_;
    engine::Runtime runtime_;
    engine::SceneLoader::Subscription autopilot_ =
        content::ActivarPilotoAutomaticoEnCarreras(runtime_);
    std::unique_ptr<engine::WindowHost> host_;
    std::vector<Sample> samples_;
    double first_frame_mb_ = -1.0;
    float next_sample_ = 0.0f;
    int draw_every_;
    int frames_ = 0;
};

rally::GameLogic* Logic(engine::Scene& scene) {
    engine::SceneObject* object = scene.Find(rally::nombres::kGameLogic);
    return object != nullptr ? object->GetComponent<rally::GameLogic>() : nullptr;
}

bool Released(engine::Scene& scene) {
    engine::SceneObject* object = scene.Find(rally::nombres::kGameLogic);
    auto* salida = object != nullptr ? object->GetComponent<rally::GestionarSalida>() : nullptr;
    return salida != nullptr && salida->GetSalidaPermitida();
}

std::string Format(const char* format, auto... values) {
    char line[512];
    std::snprintf(line, sizeof(line), format, values...);
    return line;
}

std::string Every10s(const DrawnGame& game) {
    std::string out;
    for (const DrawnGame::Sample& s : game.Samples()) {
        if (static_cast<int>(s.time + 0.5f) % 10 == 0) {
            out += Format(" %.0f", s.mb);
        }
    }
    return out;
}

// A whole race, start to the hand-over after the finish. The first lap ends when a circuit's
// second lap begins; a stage, which has one, counts its first third.
Report WholeRace(const char* scene, Size size) {
    DrawnGame game(size, 1);
    if (!game.Open() || !game.Load(scene)) {
        return {Format("| %s | %dx%d | no off-screen context or no scene |", scene, size.width,
                       size.height)};
    }
    const bool circuit = std::strcmp(scene, kCircuit) == 0;
    float released = -1.0f;
    float second_lap = -1.0f;
    const bool finished = game.RunUntil(
        [&] {
            if (game.Scene().Name() != scene) {
                return true;
            }
            if (released < 0.0f && Released(game.Scene())) {
                released = game.Now();
            }
            const rally::GameLogic* logic = Logic(game.Scene());
            if (second_lap < 0.0f && logic != nullptr && logic->GetLap() >= 2) {
                second_lap = game.Now();
            }
            return false;
        },
        400.0f);
    const float end = game.Now();
    const float lap_end = circuit ? second_lap : released + (end - released) / 3.0f;
    if (!finished || released < 0.0f || lap_end < 0.0f) {
        return {Format("| %s | %dx%d | the race did not finish |", scene, size.width, size.height)};
    }
    const auto [low, high] = game.ChangeFrom(lap_end);
    const double ratio = game.PeakMb() / game.FirstFrameMb();
    Report report;
    report.met = high <= kFlatMb && low >= -kFlatMb && ratio <= kPeakRatio;
    report.row = Format(
        "| %s | %dx%d | %.0f s | %.1f | %.1f (%.0f s) | %+.1f / %+.1f | %.1f | %.2f | %s |%s",
        scene, size.width, size.height, end, game.FirstFrameMb(), game.MbAt(lap_end), lap_end, low,
        high, game.PeakMb(), ratio, report.met ? "met" : "NOT MET", Every10s(game).c_str());
    return report;
}

// One trip: the main menu for 2 s, a race until 2 s after the start, retired from the pause
// menu, its result for 2 s, and back to the menu. Returns the menu's level at the end of its
// stay; negative when a step of the trip did not happen. `first_race_mb` takes the level at the
// first race's first frame.
double Trip(DrawnGame& game, const char* race, const char* result, double& first_race_mb) {
    if (!game.Load(rally::nombres::kEscenaMenuPrincipal)) {
        return -1.0;
    }
    game.RunFor(2.0f);
    const double menu = ResidentMb();
    if (!game.Load(race, 30.0f)) {
        return -2.0;
    }
    if (first_race_mb < 0.0) {
        first_race_mb = ResidentMb();
    }
    if (!game.RunUntil([&] { return Released(game.Scene()); }, 20.0f)) {
        return -2.0;
    }
    game.RunFor(2.0f);
    if (!game.Tap("BotonPausa") || !game.Tap("BotonAbandonar")) {
        return -3.0;
    }
    if (!game.RunUntil([&] { return game.Scene().Name() == result; }, 20.0f)) {
        return -4.0;
    }
    game.RunFor(2.0f);
    return menu;
}

Report Trips(Size size) {
    // The trips check what the scenes load and leave behind, not the driver's queue: half the
    // frames drawn are enough, and take half the time.
    DrawnGame game(size, 2);
    if (!game.Open()) {
        return {Format("| %d trips | %dx%d | no off-screen context |", kTrips, size.width,
                       size.height)};
    }
    std::vector<double> menus;
    double first_race_mb = -1.0;
    for (int trip = 0; trip < kTrips; ++trip) {
        const bool stage = trip % 2 == 0;
        const double menu = Trip(game, stage ? kStage : kCircuit,
                                 stage ? rally::nombres::kEscenaResultadoEtapa
                                       : rally::nombres::kEscenaResultadoRallyCross,
                                 first_race_mb);
        if (menu < 0.0) {
            return {Format("| %d trips | %dx%d | trip %d stopped at step %.0f |", kTrips,
                           size.width, size.height, trip + 1, -menu)};
        }
        menus.push_back(menu);
    }
    if (!game.Load(rally::nombres::kEscenaMenuPrincipal)) {
        return {
            Format("| %d trips | %dx%d | no menu at the end |", kTrips, size.width, size.height)};
    }
    game.RunFor(2.0f);
    menus.push_back(ResidentMb());
    // The first visit builds what every later scene shares (fonts, scenery templates): the
    // menu's level is the one after the first trip.
    const double level = menus[1];
    double low = 0.0;
    double high = 0.0;
    std::string levels;
    for (size_t i = 1; i < menus.size(); ++i) {
        low = std::min(low, menus[i] - level);
        high = std::max(high, menus[i] - level);
    }
    for (double mb : menus) {
        levels += Format(" %.0f", mb);
    }
    // The peak is held to the run's very first frame, the menu before anything a race needs
    // has been loaded: what the races leave behind counts in full.
    const double ratio = game.PeakMb() / game.FirstFrameMb();
    Report report;
    report.met = high <= kFlatMb && low >= -kFlatMb && ratio <= kPeakRatio;
    report.row = Format(
        "| %d trips | %dx%d | %.0f s | %.1f (menu), %.1f (first race) | %.1f (menu) | %+.1f / "
        "%+.1f | %.1f | %.2f of the menu's (%.2f of the first race's) | %s |%s",
        kTrips, size.width, size.height, game.Now(), game.FirstFrameMb(), first_race_mb, level, low,
        high, game.PeakMb(), ratio, game.PeakMb() / first_race_mb, report.met ? "met" : "NOT MET",
        levels.c_str());
    return report;
}

struct Run {
    std::string name;
    std::function<Report()> run;
};

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (Size size : {Size{1280, 720}, Size{2340, 1080}}) {
        const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
        runs.push_back({"stage " + shape, [size] { return WholeRace(kStage, size); }});
        runs.push_back({"race " + shape, [size] { return WholeRace(kCircuit, size); }});
        runs.push_back({"trips " + shape, [size] { return Trips(size); }});
    }
    return runs;
}

// Runs `run` in a child process (this process never starts the video driver, so the fork is
// clean) and reads its report through a pipe: the status byte, then the row.
Report InChild(const Run& run) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return {"| " + run.name + " | no pipe |"};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const Report report = run.run();
        const std::string message = (report.met ? "1" : "0") + report.row;
        const ssize_t written = write(pipe_ends[1], message.data(), message.size());
        _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
    }
    close(pipe_ends[1]);
    std::string message;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipe_ends[0], buffer, sizeof(buffer))) > 0) {
        message.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || message.empty()) {
        return {"| " + run.name + " | the run crashed |"};
    }
    return {message.substr(1), message[0] == '1'};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    std::printf(
        "| run | window | game time | first frame MB | after the first lap MB | change after "
        "it MB (low / high) | peak MB | peak / first | limits | MB every 10 s (trips: the "
        "menu's level before each trip and at the end) |\n|---|---|---|---|---|---|---|---|---|"
        "---|\n");
    std::fflush(stdout);
    bool all_met = true;
    for (const Run& run : Runs()) {
        if (run.name.find(only) == std::string::npos) {
            continue;
        }
        const Report report = InChild(run);
        all_met = all_met && report.met;
        std::printf("%s\n", report.row.c_str());
        std::fflush(stdout);
    }
    return all_met ? 0 : 1;
}
