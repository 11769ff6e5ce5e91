// The `rally` executable: reads the command line, opens the saves, registers the game's content
// and runs the frame loop from the intro (or the scene asked for).
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Content.h"
#include "content/cars/EleccionCoche.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/replay/OpcionFantasma.h"
#include "content/scenes/RaceScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/OptionValue.h"
#include "engine/host/WindowHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ads/AdManager.h"

namespace {

// Settles every setting before the game exists, then runs one game and turns its outcome into the
// exit status: 0 for a normal end, 1 when the window host fails, 2 for a bad use or a refused
// save. main passes one argument vector through a chain of readers, most of which take out their
// own options, so HostOptions::Parse sees only what is left. RunGame then opens the store, builds
// the runtime inside it, picks the first scene and hands over to RunHeadless or RunWindow. The
// signal handlers share g_interrupted with both hosts, which ask for it while they run.
constexpr int kUsageError = 2;
// The run stops between frames; one frame that outlasts this (a scene being built) is cut short.
constexpr unsigned kSecondsToStop = 2;
// Holds the signal's number, not just a flag: 0 means no interrupt, and OnStopOverdue builds the
// exit status from it. The type is one that a handler may write while the main code reads it.
volatile std::sig_atomic_t g_interrupted = 0;

// Ends the process at once with the shell's usual status for a signal, so SIGINT (2) gives 130.
// _exit runs no destructors or exit handlers, which could hang on whatever the overlong frame was
// doing.
void OnStopOverdue(int) {
    // Every save is committed when it is made, so stopping here loses nothing.
    _exit(128 + g_interrupted);
}

// Does only what is allowed inside a signal handler: it stores the number and sets the alarm. A
// further signal starts the two seconds again. The alarm is not cancelled once the loop stops, so
// it limits the shutdown as well.
void OnInterrupt(int signal) {
    g_interrupted = signal;
    alarm(kSecondsToStop);
}

std::filesystem::path PrefsPath(const engine::HostOptions& options) {
    return options.prefs ? std::filesystem::path(*options.prefs)
                         : engine::PreferencesStore::DefaultPath();
}

// The log goes beside a save the game uses; no folder is made for it.
void OpenLogBeside(const engine::PreferencesStore& store) {
    // In any other condition no log file is set.
    if (store.Condition() != engine::SaveCondition::Saving) {
        return;
    }
    const std::filesystem::path folder = store.Path().parent_path();
    // A bare file name such as "my.save" has an empty parent path, so the log then goes to the
    // current folder.
    engine::Log::SetFile((folder.empty() ? std::filesystem::path(".") : folder) / "rally.log");
}

int RunHeadless(engine::Runtime& runtime, const engine::HostOptions& options) {
    engine::HeadlessHost host(runtime);
    // Without a time limit the run is endless, and only an interrupt or the game's own request to
    // quit stops it. Either way the status is 0.
    const float seconds = options.seconds.value_or(std::numeric_limits<float>::infinity());
    host.RunUntil([&] { return g_interrupted != 0 || runtime.QuitRequested(); }, seconds);
    return 0;
}

int RunWindow(engine::Runtime& runtime, const engine::HostOptions& options) {
    engine::WindowHost::Config config;
    config.width = options.window_width;
    config.height = options.window_height;
    config.screenshot_path = options.screenshot.value_or("");
    config.screenshot_at = options.screenshot_at;
    config.record_dir = options.record_dir.value_or("");
    config.record_every = options.record_every;
    // Here a missing limit is passed as 0, where RunHeadless passes infinity.
    config.max_seconds = options.seconds.value_or(0.0f);
    engine::WindowHost host(runtime, config);
    host.SetStopCheck([] { return g_interrupted != 0; });
    // A host still open after a failure means that the window was there and a picture failed; a
    // closed one means that no window was opened.
    if (host.Run() != 0) {
        std::cerr << "rally: "
                  << (host.IsOpen() ? "the picture could not be written"
                                    : "no window could be opened (try --headless)")
                  << "\n";
        return 1;
    }
    return 0;
}

// `--track FILE`: a designer's track record, raced in place of the scene it stands for. Taken
// out of the arguments before the host reads them; empty on a bad use, with `error` said.
struct TrackOption {
    std::optional<std::filesystem::path> file;
    std::string error;
};

// Takes out the first --track and its value together; a second one stays in `args` for the readers
// that follow. On an error `args` is left as it was, which does no harm because main stops there.
TrackOption TakeTrackOption(std::vector<std::string>& args) {
    TrackOption option;
    const auto it = std::find(args.begin(), args.end(), "--track");
    if (it == args.end()) {
        return option;
    }
    if (it + 1 == args.end()) {
        option.error = "option --track needs a value";
        return option;
    }
    // Copied before the erase below, which would leave a reference into `args` dangling.
    const std::filesystem::path file = *(it + 1);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        option.error = "no track record at " + engine::OptionValue::Shown(file.string());
        return option;
    }
    option.file = file;
    args.erase(it, it + 2);
    return option;
}

constexpr const char* kTrackHelp =
    "  --track FILE        race the stage or circuit record FILE in place of the scene it is\n"
    "                      named after, else the first of its kind\n";

// Runs one game from store to exit status. The order of lifetimes matters: the store is opened
// first and outlives the runtime, whose inner block ends before the store is withdrawn.
int RunGame(const engine::HostOptions& options, const content::EleccionCoche& eleccion,
            const std::optional<std::filesystem::path>& track) {
    auto store = engine::PreferencesStore::Open(PrefsPath(options));
    if (store->Condition() == engine::SaveCondition::Refused) {
        std::cerr << "rally: " << store->Problem() << "\n";
        return kUsageError;
    }
    OpenLogBeside(*store);
    engine::PreferencesStore::SetActive(store.get());
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }

    int status = 0;
    {
        engine::Runtime runtime;
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(options.autopilot);
        eleccion.Aplicar();
        // Held for the whole run. Being declared after the runtime, it is released before the
        // runtime is destroyed.
        const auto piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        // A scene named on the command line comes first, then the one the ghost option asks for,
        // then the intro.
        std::string start = options.scene.value_or(
            content::OpcionFantasma::Escena().value_or(content::kIntroScene));
        if (track) {
            // Follows RegisterContent, so the record can take over the name of a scene already
            // registered. That name becomes the start unless --scene was given, and it then
            // outranks the ghost's scene.
            const std::string replaced = content::RegisterTrackFile(runtime.GetLoader(), *track);
            std::cerr << "rally: racing " << engine::OptionValue::Shown(track->string()) << " as "
                      << replaced << "\n";
            start = options.scene.value_or(replaced);
        }
        // Checked after all registration, so that every name the run can load is known by now.
        if (!runtime.GetLoader().Has(start)) {
            std::cerr << "rally: no scene is called " << engine::OptionValue::Shown(start) << "\n";
            status = kUsageError;
        } else {
            runtime.GetLoader().Load(start);
            status = options.headless ? RunHeadless(runtime, options) : RunWindow(runtime, options);
        }
    }
    // By now the runtime is gone, and the store is freed when this function returns, so the active
    // pointer must be cleared in between.
    engine::PreferencesStore::SetActive(nullptr);
    return status;
}

// The interstitial ad unit: `--ad-unit ID` on the command line, else $RALLY_AD_UNIT, else the
// game's own unit. Takes the option out of `args`; false with a message when it lacks its value.
bool ApplyAdUnitSetting(std::vector<std::string>& args) {
    // The environment is applied first so that the command line can overwrite it. A variable that
    // is set but empty counts as not set.
    if (const char* from_environment = std::getenv("RALLY_AD_UNIT");
        from_environment != nullptr && *from_environment != '\0') {
        rally::AdManager::EstablecerIdentificadorUnidad(from_environment);
    }
    auto it = std::find(args.begin(), args.end(), "--ad-unit");
    // Goes through every occurrence, so the last one wins: "--ad-unit a --ad-unit b" leaves b. A
    // value that starts with "--" is taken for the next option and refused.
    while (it != args.end()) {
        const auto value = std::next(it);
        if (value == args.end() || value->empty() || value->rfind("--", 0) == 0) {
            std::cerr << "rally: --ad-unit needs an ad unit identifier\n";
            return false;
        }
        rally::AdManager::EstablecerIdentificadorUnidad(*value);
        const auto after = args.erase(it, std::next(value));
        // The erase makes the old iterators invalid, so the search goes on from the one it
        // returns.
        it = std::find(after, args.end(), "--ad-unit");
    }
    return true;
}

std::string AdUnitHelp() {
    return std::string("\nAdverts:\n") +
           "  --ad-unit ID        the interstitial ad unit (default: $RALLY_AD_UNIT, else\n" +
           "                      " + rally::AdManager::kIdentificadorUnidadPorDefecto + ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const TrackOption track = TakeTrackOption(args);
    if (!track.error.empty()) {
        std::cerr << "rally: " << track.error << " (see rally --help)\n";
        return kUsageError;
    }
    if (!ApplyAdUnitSetting(args)) {
        return kUsageError;
    }
    content::EleccionCoche eleccion;
    if (const auto error = content::EleccionCoche::Extraer(args, eleccion)) {
        std::cerr << "rally: " << *error << " (see rally --help)\n";
        return kUsageError;
    }
    if (const auto error = content::OpcionFantasma::Extraer(args)) {
        std::cerr << "rally: " << *error << " (see rally --help)\n";
        return kUsageError;
    }
    const auto parsed = engine::HostOptions::Parse(args);
    if (!parsed.options) {
        std::cerr << "rally: " << parsed.error << " (see rally --help)\n";
        return kUsageError;
    }
    // Help is answered only after every reader has accepted the line, so a bad option next to
    // --help still ends as a usage error.
    if (parsed.options->help) {
        std::cout << engine::HostOptions::HelpText() << "\nRacing:\n"
                  << content::EleccionCoche::kAyuda << kTrackHelp << content::OpcionFantasma::kAyuda
                  << AdUnitHelp();
        return 0;
    }
    if (parsed.options->headless && (parsed.options->screenshot || parsed.options->record_dir)) {
        std::cerr << "rally: --screenshot and --record draw pictures, which --headless does not\n";
        return kUsageError;
    }
    // The alarm's handler is in place before the two that set the alarm; otherwise an early
    // interrupt could end in SIGALRM's default action, with another exit status.
    std::signal(SIGALRM, OnStopOverdue);
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    return RunGame(*parsed.options, eleccion, track.file);
}
