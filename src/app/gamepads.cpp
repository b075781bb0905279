// The gamepads plugged in, through SDL's game controller API.
#include "app/gamepads.h"

#include <algorithm>

namespace zipfoot {

// Returns true only when SDL_InitSubSystem reports success (zero); the labels hint is set first so
// that it is already in place when the subsystem starts.
bool Gamepads::start() {
    // The jump is the south button on every pad, whatever its label says
    // (Nintendo pads put A to the east).
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Closes every handle still held in open_, since each entry was opened by open() and is removed
// from the vector only when close() closes it.
Gamepads::~Gamepads() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
}

// A maps to South because start() turns off button labels, so A is the bottom face button on every
// pad.
std::optional<PadButton> pad_button(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        default: return std::nullopt;
    }
}

// An added event carries a device index, while removed, button and axis events carry a joystick
// instance id. That is why open() takes an index and close() takes an id. Unmapped buttons and
// axes other than the left stick are still consumed (true) but change nothing.
bool Gamepads::handle_event(const SDL_Event& event, KeyInput& keys, const GameKeys& bound) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which, keys); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button =
                    pad_button(static_cast<SDL_GameControllerButton>(event.cbutton.button))) {
                // The last argument is true for a press and false for a release.
                keys_.button(keys, bound, event.cbutton.which, *button,
                             event.cbutton.state == SDL_PRESSED);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // The raw signed stick value goes to PadKeys unchanged.
                keys_.axis(
                    keys, bound, event.caxis.which,
                    event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? PadAxis::LeftX : PadAxis::LeftY,
                    event.caxis.value);
            }
            return true;
        default: return false;
    }
}

// An added event for a pad whose instance is already open is ignored, so each joystick instance
// has at most one handle.
void Gamepads::open(int device_index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    const bool already = std::any_of(open_.begin(), open_.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    if (already) return;
    // A pad that can't be opened is simply not played with.
    if (SDL_GameController* pad = SDL_GameControllerOpen(device_index)) open_.push_back(pad);
}

// Held keys are released through keys_.removed first, even for a pad that failed to open and so
// has no handle here.
void Gamepads::close(SDL_JoystickID id, KeyInput& keys) {
    keys_.removed(keys, id);
    const auto gone = std::find_if(open_.begin(), open_.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    // No handle for this id, so there is nothing left to close.
    if (gone == open_.end()) return;
    SDL_GameControllerClose(*gone);
    open_.erase(gone);
}

}  // namespace zipfoot
