// Program entry: the screenshot run, or the game in its window.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "shots/command_line.h"
#include "shots/shots.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv, argv + argc);
    if (const auto folder = zipfoot::shots_folder(arguments)) {
        if (const auto error = zipfoot::run_shots(*folder)) {
            std::fprintf(stderr, "screenshots failed: %s\n", error->c_str());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }

    // A plain window surface: no OpenGL context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) zipfoot::fatal_start_up("event loop");
    // Without pads the keyboard still plays.
    zipfoot::Gamepads::start();
    int status = EXIT_SUCCESS;
    {
        zipfoot::App app;
        status = app.run();
    }
    SDL_Quit();
    return status;
}
