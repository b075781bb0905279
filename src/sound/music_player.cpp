// Effects, tunes and the whistle, stepped once per tick on the game thread.
#include "sound/music_player.h"

#include <span>
#include <utility>

#include "base/check.h"

namespace zipfoot {

namespace {

// The third voice, which also carries effect slot 2, so the whistle and that slot share its
// registers.
constexpr int WHISTLE_VOICE = 2;

// Converts each note's pitch through `frequency` and keeps its length; the check stops a track
// longer than MAX_TRACK_LENGTH from overrunning the notes array.
template <typename Note, typename Frequency>
PlayingTrack make_track(std::span<const Note> notes, std::uint16_t gate_off_lead,
                        Frequency frequency) {
    check(notes.size() <= MAX_TRACK_LENGTH, "tune track too long");
    PlayingTrack track;
    for (std::size_t i = 0; i < notes.size(); ++i)
        track.notes[i] = {frequency(notes[i]), notes[i].length};
    track.count = static_cast<std::uint8_t>(notes.size());
    track.gate_off_lead = gate_off_lead;
    return track;
}

}  // namespace

MusicPlayer::MusicPlayer() : MusicPlayer(std::make_shared<Synth>()) {}

MusicPlayer::MusicPlayer(std::shared_ptr<Synth> synth) {
    attach(std::move(synth));
}

void MusicPlayer::attach(std::shared_ptr<Synth> synth) {
    check(synth != nullptr, "music player without a synthesiser");
    synth_ = std::move(synth);
}

const VoiceRegisters& MusicPlayer::registers(int voice) const {
    check(voice >= 0 && voice < 3, "voice out of range");
    return registers_[static_cast<std::size_t>(voice)];
}

const EffectSlot& MusicPlayer::slot(int index) const {
    check(index >= 0 && index < 3, "effect slot out of range");
    return slots_[static_cast<std::size_t>(index)];
}

const PlayingTrack& MusicPlayer::track(int index) const {
    check(index >= 0 && index < 2, "tune track out of range");
    return tracks_[static_cast<std::size_t>(index)];
}

// Pushes all of a voice's registers into the synthesiser; `previous_control` lets write_voice see
// a gate edge. A register change not followed by a write leaves the sounding voice behind.
void MusicPlayer::write(int voice, std::uint8_t previous_control) {
    auto access = synth_->access();
    write_voice(access.voice(voice), registers_[static_cast<std::size_t>(voice)], previous_control,
                chip_clock_);
}

// Keeps the old control byte before overwriting it, so the gate edge is seen.
void MusicPlayer::set_control(int voice, std::uint8_t control_byte) {
    VoiceRegisters& regs = registers_[static_cast<std::size_t>(voice)];
    const std::uint8_t previous = regs.control;
    regs.control = control_byte;
    write(voice, previous);
}

// Effects step before the tune, though while a tune plays no new effect starts.
void MusicPlayer::advance() {
    advance_effects();
    if (tune_playing_) advance_tune();
}

// ---- Effects ----

void MusicPlayer::start_effect(int number, std::uint8_t argument) {
    if (tune_playing_) return;
    const EffectDef& def = effect_def(number);

    // Takes the first free slot in the order 0, 1, 2.
    int chosen = -1;
    for (int k = 0; k < 3 && chosen < 0; ++k) {
        if (!slots_[static_cast<std::size_t>(k)].busy()) chosen = k;
    }
    // Otherwise it takes the first slot of strictly lower priority: a jump (7) takes over a step
    // (2), but a bomb defused (9) cannot take over another 9.
    if (chosen < 0) {
        for (int k = 0; k < 3 && chosen < 0; ++k) {
            if (slots_[static_cast<std::size_t>(k)].priority < def.priority) chosen = k;
        }
        if (chosen < 0) return;
        // This runs only on a takeover, and it clears the register the lead names, which need not
        // belong to the chosen voice.
        clear_lead_register(def.gate_off_lead);
    }

    EffectSlot& slot = slots_[static_cast<std::size_t>(chosen)];
    slot.script = effect_script(number, argument);
    slot.position = 0;
    slot.priority = def.priority;
    slot.gate_off_lead = def.gate_off_lead;
    slot.wait = 0;
    slot.waveform = def.waveform;
    // The script runs up to its first note at once, so the effect sounds in the tick it starts.
    run_script(chosen);
}

// The lead doubles as a register number counted from voice 1's control
// register through the chip's seven registers a voice; a busy slot that is
// taken over has that register cleared first.
void MusicPlayer::clear_lead_register(std::uint8_t lead) {
    // Index 4 is voice 0's control register. Lead 8 gives index 12, which is voice 1's
    // attack/decay (12 % 7 = 5). Lead 16 gives 20, which is voice 2's sustain/release.
    const int index = lead + 4;
    const int voice = index / 7;
    check(voice < 3, "gate-off lead beyond the voices");
    VoiceRegisters& regs = registers_[static_cast<std::size_t>(voice)];
    const std::uint8_t previous = regs.control;
    switch (index % 7) {
        case 0: regs.frequency &= 0xFF00; break;
        case 1: regs.frequency &= 0x00FF; break;
        case 2: regs.pulse_width &= 0xFF00; break;
        case 3: regs.pulse_width &= 0xF0FF; break;  // the high byte has four bits
        case 4: regs.control = 0; break;
        case 5: regs.attack_decay = 0; break;
        case 6: regs.sustain_release = 0; break;
    }
    write(voice, previous);
}

// Envelope and pulse-width commands take no time, so commands run until a note, which sets the
// wait. Slot k drives voice k, so one index serves both arrays.
void MusicPlayer::run_script(int index) {
    EffectSlot& slot = slots_[static_cast<std::size_t>(index)];
    VoiceRegisters& regs = registers_[static_cast<std::size_t>(index)];
    while (slot.position < slot.script.length) {
        // The position moves past the note before it plays, so the next call resumes after it.
        const ScriptCommand command = slot.script.commands[slot.position++];
        const std::uint8_t previous = regs.control;
        switch (command.command) {
            case script_command::Envelope:
                regs.attack_decay = command.argument;
                regs.sustain_release = static_cast<std::uint8_t>(command.value & 0xFF);
                break;
            case script_command::PulseWidth:
                regs.pulse_width = static_cast<std::uint16_t>(command.value & 0x0FFF);
                break;
            case script_command::Note:
                regs.frequency = command.value;
                // The gate is set on every note; with the gate still on from the last note,
                // write_voice starts no new attack and the notes glide.
                regs.control = static_cast<std::uint8_t>(slot.waveform | control::Gate);
                slot.wait = command.argument;
                break;
            default: fail("unknown effect script command");
        }
        write(index, previous);
        if (command.command == script_command::Note) return;
    }
    // The end: the slot frees and the voice falls silent at once.
    slot.priority = 0;
    slot.wait = 0;
    const std::uint8_t previous = regs.control;
    // Keeping the waveform but dropping the gate starts the release, and the zero frequency sets
    // the gain to 0.
    regs.control = slot.waveform;
    regs.frequency = 0;
    write(index, previous);
}

void MusicPlayer::advance_effects() {
    for (int k = 0; k < 3; ++k) {
        EffectSlot& slot = slots_[static_cast<std::size_t>(k)];
        if (!slot.busy()) continue;
        // A note of zero ticks hands over to the next command on the following tick.
        if (slot.wait == 0) {
            run_script(k);
            continue;
        }
        // A note of n ticks lasts n ticks: 4 counts down to 0 on the fourth tick, and that same
        // tick plays the next command. With lead 2 the gate drops when the wait reaches 2. A lead
        // of 0 never drops it, because a wait of 0 goes to the script first.
        --slot.wait;
        if (slot.wait == 0) {
            run_script(k);
        } else if (slot.wait == slot.gate_off_lead) {
            const std::uint8_t control_byte = registers_[static_cast<std::size_t>(k)].control;
            set_control(k, static_cast<std::uint8_t>(control_byte & ~control::Gate));
        }
    }
}

// Only marks the slot free; the caller silences the voice.
void MusicPlayer::free_slot(int index) {
    EffectSlot& slot = slots_[static_cast<std::size_t>(index)];
    slot.priority = 0;
    slot.wait = 0;
}

void MusicPlayer::stop_effects() {
    for (int k = 0; k < 3; ++k) free_slot(k);
    whistle_on_ = false;
    // The controls are zeroed without a write, and the voices are released directly below; the
    // next write then sees a gate rise and attacks afresh.
    for (VoiceRegisters& regs : registers_) regs.control = 0;
    auto access = synth_->access();
    for (int k = 0; k < 3; ++k) {
        Voice& voice = access.voice(k);
        voice.slide = 0.0f;
        voice.gate = false;
        voice.stage = EnvelopeStage::Release;
    }
}

// ---- The whistle (voice 3) ----

// Cleared control: no waveform, so the voice is silent at once, and released
// if its gate was on.
void MusicPlayer::silence_whistle_voice() {
    set_control(WHISTLE_VOICE, 0);
}

void MusicPlayer::whistle(bool on, int height, bool hero_dying) {
    // Silences only if the whistle was on, so repeated off calls leave voice 2 alone.
    if (!on || tune_playing_) {
        if (whistle_on_) {
            whistle_on_ = false;
            silence_whistle_voice();
        }
        return;
    }
    // Only a dying hero frees a busy effect on voice 2; otherwise the whistle overwrites the
    // registers while that slot keeps stepping.
    if (hero_dying && slots_[WHISTLE_VOICE].busy()) {
        free_slot(WHISTLE_VOICE);
        silence_whistle_voice();
    }
    whistle_on_ = true;
    VoiceRegisters& regs = registers_[WHISTLE_VOICE];
    const std::uint8_t previous = regs.control;
    // 64 units lower a pixel, in steps of 256; 16-bit arithmetic.
    const auto b = static_cast<std::uint8_t>(height);
    regs.frequency =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(13184 - 64 * b) & 0x3F00);
    regs.pulse_width = 0x666;
    regs.control = control::Pulse | control::Gate;
    regs.attack_decay = 0x00;
    regs.sustain_release = 0x40;
    write(WHISTLE_VOICE, previous);
}

// Two writes: the gate falls (release), then rises (attack).
void MusicPlayer::restart_whistle() {
    if (!whistle_on_) return;
    set_control(WHISTLE_VOICE, control::Pulse);
    set_control(WHISTLE_VOICE, control::Pulse | control::Gate);
}

// ---- Tunes ----

void MusicPlayer::start_tune(TuneId id) {
    // Tunes set voices 0 and 1 directly on the synthesiser; the registers stay unused.
    stop_effects();
    current_tune_ = id;
    tune_playing_ = true;
    const Tune& t = tune(id);
    const auto pitch = [](const TuneNote& n) { return note_frequency(n.note); };
    // With a lead of 1, each note's gate drops before the note ends.
    tracks_[0] = make_track(t.melody, 1, pitch);
    tracks_[1] = make_track(t.bass, 1, pitch);

    auto access = synth_->access();
    Voice& melody = access.voice(0);
    melody.waveform = Waveform::Pulse;
    melody.attack = 0.004f;
    melody.decay = 0.08f;
    melody.sustain = 0.7f;
    melody.release = 0.06f;
    melody.pulse_width = 0.3f;
    melody.gain = 0.55f;
    Voice& bass = access.voice(1);
    bass.waveform = Waveform::Triangle;
    bass.attack = 0.002f;
    bass.decay = 0.12f;
    bass.sustain = 0.35f;
    bass.release = 0.08f;
    bass.gain = 0.9f;
}

// Releases only voices 0 and 1; the tracks keep their notes.
void MusicPlayer::stop_tune() {
    current_tune_.reset();
    tune_playing_ = false;
    auto access = synth_->access();
    for (int k = 0; k < 2; ++k) {
        access.voice(k).gate = false;
        access.voice(k).stage = EnvelopeStage::Release;
    }
}

void MusicPlayer::play_death_tune() {
    stop_effects();
    // With no current tune, advance_tune stops the death tune at its end instead of repeating it.
    current_tune_.reset();
    tune_playing_ = true;
    const float clock = chip_clock_;
    const auto pitch = [clock](const ChipNote& n) {
        return register_frequency(n.frequency, clock);
    };
    tracks_[0] = make_track(DEATH_TUNE_MELODY, 2, pitch);
    tracks_[1] = make_track(DEATH_TUNE_BASS, 2, pitch);

    auto access = synth_->access();
    for (int k = 0; k < 2; ++k) {
        Voice& voice = access.voice(k);
        voice.waveform = Waveform::Pulse;
        voice.attack = 0.002f;
        voice.decay = 0.006f;
        voice.sustain = k == 0 ? 0.4f : 1.0f / 3.0f;
        voice.release = 0.006f;
        voice.slide = 0.0f;
        voice.pulse_width = 2184.0f / 4096.0f;
        voice.gain = 0.55f;
    }
}

// One step of a track; true when it has no notes left.
bool MusicPlayer::advance_track(int index) {
    PlayingTrack& track = tracks_[static_cast<std::size_t>(index)];
    if (track.ticks_left > 0) {
        // Length 4, lead 1: ticks_left is 3 at the note, the gate drops two ticks later (before ==
        // 2), and the next note comes on the fourth tick.
        const std::uint16_t before = track.ticks_left--;
        if (before == track.gate_off_lead + 1) {
            auto access = synth_->access();
            access.voice(index).gate = false;
            access.voice(index).stage = EnvelopeStage::Release;
        }
        return false;
    }
    // Once the notes are spent and the last note's ticks have run out, every later call returns
    // true too.
    if (track.position >= track.count) return true;

    const PlayingNote note = track.notes[track.position++];
    // Lengths 0 and 1 both move to the next note on the next tick.
    track.ticks_left = note.length == 0 ? 0 : static_cast<std::uint16_t>(note.length - 1);
    auto access = synth_->access();
    Voice& voice = access.voice(index);
    // A zero frequency is a rest: the gate drops and the pitch stays.
    if (note.frequency != 0.0f) {
        voice.frequency = note.frequency;
        voice.gate = true;
        voice.stage = EnvelopeStage::Attack;  // every note starts a new attack
    } else {
        voice.gate = false;
        voice.stage = EnvelopeStage::Release;
    }
    return false;
}

void MusicPlayer::advance_tune() {
    const bool melody_done = advance_track(0);
    const bool bass_done = advance_track(1);
    // The tune ends only once both tracks are done; a shorter track waits silent for the other.
    if (!melody_done || !bass_done) return;
    if (current_tune_ && tune(*current_tune_).repeats) {
        // The first notes sound in this very tick, so the tune comes round
        // exactly every (length of its tracks) ticks.
        start_tune(*current_tune_);
        advance_track(0);
        advance_track(1);
    } else {
        stop_tune();
    }
}

}  // namespace zipfoot
