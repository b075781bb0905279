// The three-voice synthesiser shared by the game thread and the audio thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "sound/sample_format.h"

namespace zipfoot {

enum class Waveform : std::uint8_t { Triangle = 0, Sawtooth = 1, Pulse = 2, Noise = 3 };

enum class EnvelopeStage : std::uint8_t { Attack = 0, Decay = 1, Sustain = 2, Release = 3 };

// One voice. The game side writes the sound (everything down to `gain`, and
// `gate` and `stage` to start or end a note); the renderer owns `level`,
// `phase`, the noise fields, the slide and the move from sustain to release.
struct Voice {
    float attack = 0.004f;  // seconds
    float decay = 0.08f;    // seconds
    float release = 0.06f;  // seconds
    float sustain = 0.7f;   // 0-1
    float frequency = 440.0f;
    float slide = 0.0f;  // Hz per second
    float pulse_width = 0.5f;
    float gain = 0.8f;
    float level = 0.0f;
    float phase = 0.0f;
    std::uint32_t noise_register = 0x7FFFF8;  // 23 bits used
    float noise_value = 0.0f;
    Waveform waveform = Waveform::Pulse;
    EnvelopeStage stage = EnvelopeStage::Release;
    bool gate = false;
};

inline constexpr float DEFAULT_SAMPLE_RATE = 44100.0f;
inline constexpr float MIN_SLIDE_FREQUENCY = 20.0f;
inline constexpr float MAX_SLIDE_FREQUENCY = 12000.0f;

// The master volume for the settings' volume 0-9: 0 is silence, 9 is 0.35.
float master_gain(int volume_setting);

// Reasons to silence the output completely; while any is set the voices do
// not advance either, so the sound comes back exactly where it stopped.
enum class MuteReason : std::uint8_t {
    WindowModal,        // moving or resizing the window, or its system menu
    QuitConfirmation,   // "QUIT THIS GAME?" is showing
    OptionsOverPlay,    // the options screen opened from a level in play
    LevelMenuOverPlay,  // the level menu opened from a level in play
};

// Process-wide flags, written by the main thread and read by the audio thread
// without the synthesiser's lock.
void set_muted(MuteReason reason, bool muted);
bool is_muted(MuteReason reason);
bool sound_muted();  // any reason set

class Synth {
  public:
    // The game thread's hold on the synthesiser: the lock is held for the
    // life of this object, so keep it short (one voice write).
    class Access {
      public:
        Voice& voice(int index);  // 0, 1, 2 for voices 1, 2, 3
        float& volume() { return synth_.volume_; }
        float sample_rate() const { return synth_.sample_rate_; }

      private:
        friend class Synth;
        explicit Access(Synth& synth) : synth_(synth), lock_(synth.mutex_) {}
        Synth& synth_;
        std::unique_lock<std::mutex> lock_;
    };

    explicit Synth(float sample_rate = DEFAULT_SAMPLE_RATE);
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    Access access() { return Access(*this); }

    // Locked conveniences for the game thread and for tests.
    void set_volume(float volume);
    float volume() const;
    Voice voice(int index) const;
    float sample_rate() const { return sample_rate_; }

    // The audio thread: renders `frames` mono samples in -1..1 and writes each
    // into all `channels` of its frame. One lock for the whole buffer.
    void render(float* out, std::size_t frames, int channels = 1);
    void render(std::int16_t* out, std::size_t frames, int channels = 1);
    void render(std::uint16_t* out, std::size_t frames, int channels = 1);

    // The output device's fill callback: an interleaved buffer of `bytes`
    // bytes in `format`. A partial frame at the end is left as silence.
    void fill(SampleFormat format, void* buffer, std::size_t bytes, int channels);

  private:
    template <typename Sample, typename Convert>
    void render_converted(Sample* out, std::size_t frames, int channels, Convert convert);

    mutable std::mutex mutex_;
    std::array<Voice, 3> voices_{};
    float volume_ = 0.25f;
    const float sample_rate_;
};

}  // namespace zipfoot
