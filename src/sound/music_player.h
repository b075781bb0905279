// The music player: effect slots, tunes and the whistle on three chip-style voices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "sound/chip_registers.h"
#include "sound/effects.h"
#include "sound/synth.h"
#include "sound/tunes.h"

namespace zipfoot {

// Effect slot k drives voice k.
struct EffectSlot {
    Script script;
    std::uint8_t position = 0;
    std::uint8_t priority = 0;  // 0: the slot is free
    std::uint8_t gate_off_lead = 0;
    std::uint8_t wait = 0;      // ticks left of the current note
    std::uint8_t waveform = 0;  // control bits, without the gate

    bool busy() const { return priority != 0; }
};

struct PlayingNote {
    float frequency = 0.0f;  // Hz; 0 for a rest
    std::uint16_t length = 0;
};

struct PlayingTrack {
    std::array<PlayingNote, MAX_TRACK_LENGTH> notes{};
    std::uint8_t count = 0;
    std::uint8_t position = 0;
    std::uint16_t ticks_left = 0;
    std::uint16_t gate_off_lead = 0;
};

// Lives in the Game and runs on the game thread only. Every register change
// is written into its voice at once, under the synthesiser's lock.
//
// Once per tick the game flow calls, in this order: set_chip_clock(), then
// advance() (skipped while the quit confirmation, or the options or level
// menu over a level, is showing), then whatever the tick starts: effects,
// tunes, the whistle.
class MusicPlayer {
  public:
    // Writes into a synthesiser of its own that nobody plays, until attached.
    MusicPlayer();
    explicit MusicPlayer(std::shared_ptr<Synth> synth);

    // Writes into `synth` from now on (the one the audio output plays).
    void attach(std::shared_ptr<Synth> synth);
    Synth& synth() const { return *synth_; }
    const std::shared_ptr<Synth>& shared_synth() const { return synth_; }

    // PAL_CHIP_CLOCK or NTSC_CHIP_CLOCK; effects and the death tune are
    // pitched by it, tunes are not. PAL until set.
    void set_chip_clock(float hz) { chip_clock_ = hz; }
    float chip_clock() const { return chip_clock_; }

    // One tick: the effect slots 1-3, then the tune if one is playing.
    void advance();

    // Starts an effect (0-29; any other number plays effect 1) in a free
    // slot, or over a busy slot of lower priority; dropped when there is
    // none, and ignored while a tune plays. `argument` is the hunt turn's.
    void start_effect(int number, std::uint8_t argument = 0);

    // Frees every slot and silences the whistle; the voices go into release.
    void stop_effects();

    // Once per play tick with the simulation's whistle flag, the height of
    // the latest falling object and whether the hero is dying; with `on`
    // false on ticks of play that do not run the simulation.
    void whistle(bool on, int height, bool hero_dying);

    // A new falling bomb or saucer: the whistle starts again from its attack.
    void restart_whistle();

    // Starts a tune from its beginning; effects stop and are shut out while
    // it plays. A repeating tune (the title) plays until stopped.
    void start_tune(TuneId id);
    void stop_tune();
    bool tune_playing() const { return tune_playing_; }
    // The tune started last, while it plays; none during the death tune.
    std::optional<TuneId> current_tune() const { return current_tune_; }

    // The hero is gone: the death tune, pitched by the chip clock of now.
    void play_death_tune();

    // Read-only views of the state; indices 0-2.
    const VoiceRegisters& registers(int voice) const;
    const EffectSlot& slot(int index) const;
    const PlayingTrack& track(int index) const;  // 0 melody, 1 bass
    bool whistle_on() const { return whistle_on_; }

  private:
    void write(int voice, std::uint8_t previous_control);
    void set_control(int voice, std::uint8_t control_byte);
    void run_script(int index);
    void clear_lead_register(std::uint8_t lead);
    void free_slot(int index);
    void silence_whistle_voice();
    void advance_effects();
    void advance_tune();
    bool advance_track(int index);

    std::shared_ptr<Synth> synth_;
    float chip_clock_ = PAL_CHIP_CLOCK;
    std::array<VoiceRegisters, 3> registers_{};
    std::array<EffectSlot, 3> slots_{};
    std::array<PlayingTrack, 2> tracks_{};
    std::optional<TuneId> current_tune_;
    bool tune_playing_ = false;
    bool whistle_on_ = false;
};

}  // namespace zipfoot
