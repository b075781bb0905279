// Opening the default audio device with SDL and feeding it the synthesiser.
#include "app/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <utility>

namespace zipfoot {

// What the audio thread needs; it lives at a fixed address for the
// device's whole life.
struct AudioStream {
    SDL_AudioDeviceID device = 0;
    std::shared_ptr<Synth> synth;
    SampleFormat format = SampleFormat::Float32;
    int channels = 1;
    bool lost = false;
};

namespace {

constexpr int FALLBACK_RATE = 48000;
constexpr int FALLBACK_CHANNELS = 2;

std::optional<SampleFormat> sample_format_of(SDL_AudioFormat format) {
    if (SDL_AUDIO_ISFLOAT(format))
        return SDL_AUDIO_BITSIZE(format) == 32 ? std::optional(SampleFormat::Float32)
                                               : std::nullopt;
    if (SDL_AUDIO_BITSIZE(format) != 16) return std::nullopt;
    return SDL_AUDIO_ISSIGNED(format) ? SampleFormat::Signed16 : SampleFormat::Unsigned16;
}

// Samples are written in the machine's byte order; SDL swaps them for a
// device of the other order.
SDL_AudioFormat native(SampleFormat format) {
    switch (format) {
        case SampleFormat::Float32: return AUDIO_F32SYS;
        case SampleFormat::Signed16: return AUDIO_S16SYS;
        case SampleFormat::Unsigned16: return AUDIO_U16SYS;
    }
    return AUDIO_F32SYS;
}

// About ten milliseconds a buffer, so an effect sounds soon after its tick.
Uint16 buffer_frames(int rate) {
    int frames = 256;
    while (frames < 4096 && frames * 100 < rate) frames *= 2;
    return static_cast<Uint16>(frames);
}

void SDLCALL fill_buffer(void* userdata, Uint8* buffer, int length) {
    const auto& stream = *static_cast<const AudioStream*>(userdata);
    stream.synth->fill(stream.format, buffer, static_cast<std::size_t>(length), stream.channels);
}

// The desired configuration: the device's default when SDL can tell it,
// else a common one that the device may change (but for the format, which
// SDL converts, so that it is always one the synthesiser writes).
struct Request {
    SDL_AudioSpec spec{};
    int allowed_changes = 0;
};

std::optional<Request> request_for_default_device() {
    Request request;
#if SDL_VERSION_ATLEAST(2, 24, 0)
    char* name = nullptr;
    SDL_AudioSpec info{};
    if (SDL_GetDefaultAudioInfo(&name, &info, 0) == 0) {
        SDL_free(name);
        const auto format = sample_format_of(info.format);
        if (!format) return std::nullopt;
        request.spec.freq = info.freq;
        request.spec.channels = info.channels;
        request.spec.format = native(*format);
        request.allowed_changes = SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
        return request;
    }
#endif
    // Several drivers cannot tell (alsa, dummy, disk, WASAPI without an
    // endpoint): open the default device and take what it grants.
    request.spec.freq = FALLBACK_RATE;
    request.spec.channels = FALLBACK_CHANNELS;
    request.spec.format = AUDIO_F32SYS;
    request.allowed_changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                              SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
    return request;
}

bool usable(const SDL_AudioSpec& spec) {
    return spec.freq >= 8000 && spec.freq <= 384000 && spec.channels >= 1 &&
           sample_format_of(spec.format).has_value();
}

}  // namespace

AudioOutput AudioOutput::open() {
    AudioOutput output;
    output.synth_ = std::make_shared<Synth>(DEFAULT_SAMPLE_RATE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return output;

    const auto request = request_for_default_device();
    if (!request) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return output;
    }
    auto stream = std::make_unique<AudioStream>();
    SDL_AudioSpec desired = request->spec;
    desired.samples = buffer_frames(desired.freq);
    desired.callback = fill_buffer;
    desired.userdata = stream.get();
    SDL_AudioSpec obtained{};
    stream->device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, request->allowed_changes);
    if (stream->device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return output;
    }
    if (!usable(obtained)) {
        SDL_CloseAudioDevice(stream->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return output;
    }
    // The device starts paused, so the callback cannot run before this.
    output.synth_ = std::make_shared<Synth>(static_cast<float>(obtained.freq));
    stream->synth = output.synth_;
    stream->format = *sample_format_of(obtained.format);
    stream->channels = obtained.channels;
    SDL_PauseAudioDevice(stream->device, 0);
    output.stream_ = std::move(stream);
    return output;
}

AudioOutput::AudioOutput(AudioOutput&& other) noexcept = default;

AudioOutput& AudioOutput::operator=(AudioOutput&& other) noexcept {
    if (this != &other) {
        close();
        synth_ = std::move(other.synth_);
        stream_ = std::move(other.stream_);
    }
    return *this;
}

AudioOutput::~AudioOutput() {
    close();
}

void AudioOutput::close() {
    if (!stream_) return;
    // Waits for a running callback to return; none starts after it.
    SDL_CloseAudioDevice(stream_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    stream_.reset();
}

void AudioOutput::handle_event(const SDL_Event& event) {
    if (!stream_ || stream_->lost || event.type != SDL_AUDIODEVICEREMOVED) return;
    if (event.adevice.iscapture || event.adevice.which != stream_->device) return;
    stream_->lost = true;
    std::fprintf(stderr, "audio stream error: the audio device was removed\n");
}

}  // namespace zipfoot
