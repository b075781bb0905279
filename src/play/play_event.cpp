// The fixed list of a step's events.
#include "play/play_event.h"

#include <algorithm>

#include "base/check.h"

namespace zipfoot {

void PlayEvents::push(PlayEvent event) {
    // Every family raises a bounded number of events a step; running out
    // means a new family forgot to count itself in.
    check(size_ < CAPACITY, "more play events in one step than the list holds");
    events_[size_++] = event;
}

bool PlayEvents::contains(EventCode code) const {
    return std::any_of(begin(), end(), [code](const PlayEvent& e) { return e.code() == code; });
}

std::size_t PlayEvents::count(EventCode code) const {
    return static_cast<std::size_t>(
        std::count_if(begin(), end(), [code](const PlayEvent& e) { return e.code() == code; }));
}

}  // namespace zipfoot
