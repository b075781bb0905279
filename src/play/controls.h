// The five keys a play step reads: four directions and jump.
#pragma once

namespace zipfoot {

struct Controls {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool jump = false;
    friend bool operator==(const Controls&, const Controls&) = default;
};

}  // namespace zipfoot
