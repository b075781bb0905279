// The SDL audio device that plays the synthesiser.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/synth.h"

union SDL_Event;

namespace zipfoot {

struct AudioStream;

// Owns the output stream; dropping it stops the sound. Without a usable
// device there is no stream, and the synthesiser runs at 44100 Hz with
// nobody listening: the game plays on silently and nothing is printed.
class AudioOutput {
  public:
    // Opens the default output device in its own sample rate, channel count
    // and format (32-bit float, signed or unsigned 16-bit), creates the
    // synthesiser at that rate and starts the stream. Never fails.
    static AudioOutput open();

    AudioOutput(AudioOutput&& other) noexcept;
    AudioOutput& operator=(AudioOutput&& other) noexcept;
    ~AudioOutput();

    // The synthesiser to hand to the music player; always there.
    const std::shared_ptr<Synth>& synth() const { return synth_; }

    // A stream is running.
    bool playing() const { return stream_ != nullptr; }

    // Call with every SDL event: losing the device is reported on the
    // standard error stream as "audio stream error: ..."; the game goes on.
    void handle_event(const SDL_Event& event);

  private:
    AudioOutput() = default;
    void close();

    std::shared_ptr<Synth> synth_;
    std::unique_ptr<AudioStream> stream_;
};

}  // namespace zipfoot
