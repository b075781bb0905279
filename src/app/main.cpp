// Program entry: the screenshot run, or the game in its window (recorded,
// or replaying a recording, when asked; on the import screen when started
// with a level file).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "os/os.h"
#include "replay/recording.h"
#include "shots/command_line.h"
#include "shots/shots.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv, argv + argc);
    // A mistake on the command line stops everything before anything runs.
    const auto run = zipfoot::game_run(arguments);
    if (const auto* message = std::get_if<std::string>(&run)) {
        std::fprintf(stderr, "zipfoot: %s\n", message->c_str());
        return EXIT_FAILURE;
    }
    if (const auto folder = zipfoot::shots_folder(arguments)) {
        if (const auto error = zipfoot::run_shots(*folder)) {
            std::fprintf(stderr, "screenshots failed: %s\n", error->c_str());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    const zipfoot::GameRun& asked = std::get<zipfoot::GameRun>(run);
    const auto level_file = zipfoot::level_file_argument(arguments);
    if (const auto* message = std::get_if<std::string>(&level_file)) {
        std::fprintf(stderr, "zipfoot: %s\n", message->c_str());
        return EXIT_FAILURE;
    }
    // A recording is outside input: read whole before any window opens.
    std::optional<zipfoot::Recording> replay;
    if (asked.replay) {
        auto read = zipfoot::read_recording(*asked.replay);
        if (const auto* message = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "replay failed: %s\n", message->c_str());
            return EXIT_FAILURE;
        }
        replay = std::move(std::get<zipfoot::Recording>(read));
    }

    // A plain window surface: no OpenGL context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) zipfoot::fatal_start_up("event loop");
    // Without pads the keyboard still plays.
    zipfoot::Gamepads::start();
    int status = EXIT_SUCCESS;
    {
        std::optional<zipfoot::App> app;
        if (replay) {
            app.emplace(zipfoot::resolve_data_folders, std::move(*replay));
        } else {
            app.emplace();
        }
        if (asked.record) {
            if (const auto error = app->start_recording(*asked.record)) {
                std::fprintf(stderr, "recording %s failed: %s\n",
                             zipfoot::os::path_text(*asked.record).c_str(), error->c_str());
                SDL_Quit();
                return EXIT_FAILURE;
            }
        }
        // A level file opens the import screen with that level chosen.
        if (const auto& file = std::get<std::optional<std::filesystem::path>>(level_file)) {
            app->game().open_level_file(*file);
        }
        status = app->run();
    }
    SDL_Quit();
    return status;
}
