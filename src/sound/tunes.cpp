// Looking up tunes and the pitch of their notes.
#include "sound/tunes.h"

#include <cmath>

#include "base/check.h"

namespace zipfoot {

namespace {

// Checked at compile time: each tune's tracks hold 1 to 32 notes, and each death track holds at
// most 32.
constexpr bool tunes_fit() {
    for (const Tune& t : TUNES) {
        if (t.melody.empty() || t.bass.empty()) return false;
        if (t.melody.size() > MAX_TRACK_LENGTH || t.bass.size() > MAX_TRACK_LENGTH) return false;
    }
    return DEATH_TUNE_MELODY.size() <= MAX_TRACK_LENGTH &&
           DEATH_TUNE_BASS.size() <= MAX_TRACK_LENGTH;
}
static_assert(tunes_fit());

}  // namespace

const Tune& tune(TuneId id) {
    const auto index = static_cast<std::size_t>(id);
    check(index < TUNE_COUNT, "unknown tune");
    return TUNES[index];
}

float note_frequency(std::uint8_t note) {
    if (note == 0) return 0.0f;
    // The int subtraction lets notes below 69 give a negative exponent. Note 60 gives 440 x
    // 2^(-0.75), about 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

}  // namespace zipfoot
