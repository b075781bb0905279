// Tunes and the death tune: their data, timing, gates, repeats and pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "sound/music_player.h"

namespace zipfoot {
namespace {

// Sums the lengths of a span of notes and gives 0 for an empty span; it is templated on the note
// type, so both the tune tracks and the death-tune arrays can use it.
template <typename Note>
int track_ticks(std::span<const Note> notes) {
    return std::accumulate(notes.begin(), notes.end(), 0,
                           [](int sum, const Note& n) { return sum + n.length; });
}

TEST(Tunes, BothTracksOfEachTuneEndTogether) {
    struct Case {
        TuneId id;
        int ticks;
        bool repeats;
    };
    const Case cases[] = {
        {TuneId::Title, 256, true},        {TuneId::GetReady, 40, false},
        {TuneId::LevelCleared, 60, false}, {TuneId::ClimbDone, 128, false},
        {TuneId::GameOver, 96, false},     {TuneId::Victory, 96, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // Both tracks must total the same number of ticks; only Title repeats.
        EXPECT_EQ(track_ticks(tune(c.id).melody), c.ticks);
        EXPECT_EQ(track_ticks(tune(c.id).bass), c.ticks);
        EXPECT_EQ(tune(c.id).repeats, c.repeats);
    }
    EXPECT_EQ(track_ticks(DEATH_TUNE_MELODY), 256);
    EXPECT_EQ(track_ticks(DEATH_TUNE_BASS), 256);
}

TEST(Tunes, NoteNumbersAreEqualTemperedAroundA440) {
    EXPECT_EQ(note_frequency(69), 440.0f);
    // Expected values follow 440 × 2^((n − 69) / 12): note 60 is 9 semitones below A, and 440 ×
    // 2^(−0.75) ≈ 261.63.
    EXPECT_NEAR(note_frequency(60), 261.63f, 0.01f);  // C4
    EXPECT_NEAR(note_frequency(76), 659.26f, 0.01f);  // E5
    EXPECT_NEAR(note_frequency(48), 130.81f, 0.01f);  // C3
    EXPECT_NEAR(note_frequency(81), 880.0f, 0.01f);
    // Note 0 is a rest and gives 0, not the formula's value.
    EXPECT_EQ(note_frequency(0), 0.0f);  // a rest
    // Title opens on note 76 (E5) over note 48 (C3); later tests rely on these.
    EXPECT_EQ(tune(TuneId::Title).melody[0].note, 76);
    EXPECT_EQ(tune(TuneId::Title).bass[0].note, 48);
}

class TunePlayer : public ::testing::Test {
  protected:
    MusicPlayer player;
    // Returns a copy of the synth's voice k as it stands at the time of the call.
    Voice voice(int k) const { return player.synth().voice(k); }
};

TEST_F(TunePlayer, StartingSetsTheVoiceSoundsAndWaitsForTheFirstTick) {
    player.start_tune(TuneId::Title);
    EXPECT_TRUE(player.tune_playing());
    EXPECT_EQ(player.current_tune(), TuneId::Title);
    const Voice melody = voice(0);
    EXPECT_EQ(melody.waveform, Waveform::Pulse);
    EXPECT_EQ(melody.attack, 0.004f);
    EXPECT_EQ(melody.decay, 0.08f);
    EXPECT_EQ(melody.sustain, 0.7f);
    EXPECT_EQ(melody.release, 0.06f);
    EXPECT_EQ(melody.pulse_width, 0.3f);
    EXPECT_EQ(melody.gain, 0.55f);
    EXPECT_FALSE(melody.gate);
    const Voice bass = voice(1);
    EXPECT_EQ(bass.waveform, Waveform::Triangle);
    EXPECT_EQ(bass.attack, 0.002f);
    EXPECT_EQ(bass.decay, 0.12f);
    EXPECT_EQ(bass.sustain, 0.35f);
    EXPECT_EQ(bass.release, 0.08f);
    EXPECT_EQ(bass.gain, 0.9f);
    EXPECT_FALSE(bass.gate);

    // start_tune leaves both gates off; the first advance gates both and sets the melody to note
    // 76, 659.26 Hz.
    player.advance();
    EXPECT_TRUE(voice(0).gate);
    EXPECT_EQ(voice(0).stage, EnvelopeStage::Attack);
    EXPECT_NEAR(voice(0).frequency, 659.26f, 0.01f);
    EXPECT_TRUE(voice(1).gate);
    EXPECT_NEAR(voice(1).frequency, 130.81f, 0.01f);
}

TEST_F(TunePlayer, EachNoteReleasesForItsLastTwoTicks) {
    player.start_tune(TuneId::Title);
    std::vector<bool> melody_gate;
    // 48 ticks cover the first five melody notes, 8 + 8 + 16 + 8 + 8; an 8-tick note is gated for
    // 6 ticks and the 16-tick A5 for 14.
    for (int t = 0; t < 48; ++t) {
        player.advance();
        melody_gate.push_back(voice(0).gate);
    }
    // E5 8, G5 8, A5 16, G5 8, E5 8
    const std::vector<bool> expected = {
        true, true, true, true, true, true, false, false,  // E5
        true, true, true, true, true, true, false, false,  // G5
        true, true, true, true, true, true, true,  true,
        true, true, true, true, true, true, false, false,  // A5
        true, true, true, true, true, true, false, false,  // G5
        true, true, true, true, true, true, false, false,  // E5
    };
    EXPECT_EQ(melody_gate, expected);
}

TEST_F(TunePlayer, EveryNoteStartsANewAttack) {
    player.start_tune(TuneId::ClimbDone);  // C5 8, C5 8: the same pitch twice
    std::vector<float> samples(960);
    // Rendering 960 samples after each tick moves the envelope out of Attack during the first
    // 8-tick note.
    for (int t = 0; t < 8; ++t) {
        player.advance();
        player.synth().render(samples.data(), samples.size());
    }
    // Without this check, the check that follows would pass even if the repeated pitch did not
    // restart the envelope.
    ASSERT_NE(voice(0).stage, EnvelopeStage::Attack);
    player.advance();
    EXPECT_EQ(voice(0).stage, EnvelopeStage::Attack);
    EXPECT_TRUE(voice(0).gate);
}

TEST_F(TunePlayer, RestsReleaseTheVoice) {
    player.start_tune(TuneId::Title);
    // The first rest follows 120 ticks of melody.
    for (int t = 0; t < 121; ++t) player.advance();
    // After 121 ticks the melody track is at position 12, and the rest has released the voice
    // rather than sounding note 0.
    EXPECT_EQ(player.track(0).position, 12);
    EXPECT_FALSE(voice(0).gate);
    EXPECT_EQ(voice(0).stage, EnvelopeStage::Release);
    for (int t = 0; t < 8; ++t) player.advance();
    EXPECT_TRUE(voice(0).gate);  // E5 again
}

TEST_F(TunePlayer, TitleTuneRepeatsEvery256Ticks) {
    player.start_tune(TuneId::Title);
    std::vector<int> first_note_ticks;
    for (int t = 1; t <= 3 * 256 + 10; ++t) {
        player.advance();
        ASSERT_TRUE(player.tune_playing());
        // Position 1 with 7 ticks left marks the first tick of the opening 8-tick note; it recurs
        // at ticks 1, 257, 513 and 769, each 256 ticks apart.
        if (player.track(0).position == 1 && player.track(0).ticks_left == 7) {
            first_note_ticks.push_back(t);
            EXPECT_EQ(player.track(1).position, 1);
            EXPECT_EQ(voice(0).stage, EnvelopeStage::Attack);
            EXPECT_EQ(voice(1).stage, EnvelopeStage::Attack);
        }
    }
    EXPECT_EQ(first_note_ticks, (std::vector<int>{1, 257, 513, 769}));
    EXPECT_EQ(player.current_tune(), TuneId::Title);
}

TEST_F(TunePlayer, NonRepeatingTuneStopsAfterItsNotes) {
    struct Case {
        TuneId id;
        int ticks;
    };
    const Case cases[] = {{TuneId::LevelCleared, 60},
                          {TuneId::GetReady, 40},
                          {TuneId::ClimbDone, 128},
                          {TuneId::GameOver, 96},
                          {TuneId::Victory, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // A new player for each case, so no tune's state carries into the next.
        MusicPlayer fresh;
        fresh.start_tune(c.id);
        for (int t = 1; t <= c.ticks; ++t) {
            fresh.advance();
            ASSERT_TRUE(fresh.tune_playing()) << "tick " << t;
        }
        EXPECT_FALSE(fresh.synth().voice(0).gate);  // the last note is in its release
        // The advance after the last tick ends the tune and leaves both voices in Release.
        fresh.advance();
        EXPECT_FALSE(fresh.tune_playing());
        EXPECT_EQ(fresh.current_tune(), std::nullopt);
        EXPECT_EQ(fresh.synth().voice(0).stage, EnvelopeStage::Release);
        EXPECT_EQ(fresh.synth().voice(1).stage, EnvelopeStage::Release);
    }
}

TEST_F(TunePlayer, StoppingReleasesBothVoices) {
    player.start_tune(TuneId::Title);
    player.advance();
    // stop_tune clears both gates and puts both voices into Release at once.
    player.stop_tune();
    EXPECT_FALSE(player.tune_playing());
    EXPECT_EQ(player.current_tune(), std::nullopt);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(voice(k).gate);
        EXPECT_EQ(voice(k).stage, EnvelopeStage::Release);
    }
    player.advance();  // no longer stepped
    EXPECT_FALSE(voice(0).gate);
}

TEST_F(TunePlayer, TunesShutOutEffectsAndTheWhistle) {
    player.start_effect(effect::BombDefused);
    player.whistle(true, 100, false);
    // Starting a tune clears the effect already running in slot 0 and turns the whistle off.
    player.start_tune(TuneId::GetReady);
    EXPECT_FALSE(player.slot(0).busy());
    EXPECT_FALSE(player.whistle_on());

    // While the tune plays, new effects and the whistle are ignored, and the control values of
    // registers 0 and 2 stay 0.
    player.start_effect(effect::DeathBounce);
    player.start_effect(effect::Jump);
    player.whistle(true, 100, false);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(player.slot(k).busy());
    EXPECT_FALSE(player.whistle_on());
    EXPECT_EQ(player.registers(0).control, 0);
    EXPECT_EQ(player.registers(2).control, 0);

    player.stop_tune();
    // Once the tune stops, effects start again.
    player.start_effect(effect::Jump);
    EXPECT_TRUE(player.slot(0).busy());
}

TEST_F(TunePlayer, ChipClockDoesNotChangeTunePitch) {
    player.set_chip_clock(NTSC_CHIP_CLOCK);
    player.start_tune(TuneId::Title);
    player.advance();
    // The title pitch stays at 659.26 Hz under the NTSC clock.
    EXPECT_NEAR(voice(0).frequency, 659.26f, 0.01f);
}

TEST_F(TunePlayer, DeathTuneFollowsTheChipClockAndDoesNotRepeat) {
    for (float clock : {PAL_CHIP_CLOCK, NTSC_CHIP_CLOCK}) {
        SCOPED_TRACE(clock);
        MusicPlayer fresh;
        fresh.set_chip_clock(clock);
        fresh.start_effect(effect::DeathBounce);
        // The death tune stops effect slot 0, plays without a TuneId so current_tune is empty, and
        // gives both voices its own sounds.
        fresh.play_death_tune();
        EXPECT_TRUE(fresh.tune_playing());
        EXPECT_EQ(fresh.current_tune(), std::nullopt);
        EXPECT_FALSE(fresh.slot(0).busy());
        for (int k = 0; k < 2; ++k) {
            const Voice v = fresh.synth().voice(k);
            EXPECT_EQ(v.waveform, Waveform::Pulse);
            EXPECT_EQ(v.attack, 0.002f);
            EXPECT_EQ(v.decay, 0.006f);
            EXPECT_EQ(v.release, 0.006f);
            EXPECT_EQ(v.slide, 0.0f);
            EXPECT_FLOAT_EQ(v.pulse_width, 0.5332031f);
            EXPECT_EQ(v.gain, 0.55f);
        }
        EXPECT_FLOAT_EQ(fresh.synth().voice(0).sustain, 0.4f);
        EXPECT_FLOAT_EQ(fresh.synth().voice(1).sustain, 1.0f / 3.0f);

        fresh.advance();
        // Death-tune pitch is a register value times the clock over 2^24, as in 8607 × clock /
        // 16777216, so it moves with the clock, unlike the title tune.
        EXPECT_FLOAT_EQ(fresh.synth().voice(0).frequency, 8607.0f * clock / 16777216.0f);
        EXPECT_FLOAT_EQ(fresh.synth().voice(1).frequency, 2152.0f * clock / 16777216.0f);
        // Lead 2: the first note (32 ticks) is released for its last three.
        for (int t = 2; t <= 29; ++t) fresh.advance();
        EXPECT_TRUE(fresh.synth().voice(0).gate);
        // The note is gated through tick 29 and off from tick 30, the last three ticks of the
        // 32-tick note.
        fresh.advance();
        EXPECT_FALSE(fresh.synth().voice(0).gate);

        for (int t = 31; t <= 256; ++t) fresh.advance();
        EXPECT_TRUE(fresh.tune_playing());
        // The tune is still playing after tick 256; the 257th advance ends it instead of
        // repeating.
        fresh.advance();
        EXPECT_FALSE(fresh.tune_playing());
    }
}

// Frequency from the rising zero crossings of a stretch of samples.
double crossing_frequency(const std::vector<float>& samples, double sample_rate) {
    std::size_t first = 0, last = 0, count = 0;
    // Counts rising crossings, from negative to non-negative, and keeps the sample index of the
    // first and the last.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (count == 0) first = i;
            last = i;
            ++count;
        }
    }
    // Fewer than two crossings span no whole period, so 0 is returned; otherwise count − 1 periods
    // span last − first samples: crossings at 10, 83 and 156 give 2 × 48000 / 146 ≈ 657.5 Hz.
    if (count < 2) return 0.0;
    return static_cast<double>(count - 1) * sample_rate / static_cast<double>(last - first);
}

// A second of the title tune at 48000 Hz with only voice `alone` audible.
std::vector<float> title_second(int alone) {
    constexpr int RATE = 48000;
    MusicPlayer player(std::make_shared<Synth>(static_cast<float>(RATE)));
    player.start_tune(TuneId::Title);
    {
        // start_tune has already set each voice's gain, so the other voices are silenced after it,
        // with the master volume raised to 1.
        auto access = player.synth().access();
        access.volume() = 1.0f;
        for (int k = 0; k < 3; ++k) {
            if (k != alone) access.voice(k).gain = 0.0f;
        }
    }
    std::vector<float> out(RATE);
    // 50 ticks of 960 samples make exactly the 48000 samples of out.
    constexpr int PER_TICK = RATE / 50;
    for (int t = 0; t < 50; ++t) {
        player.advance();
        player.synth().render(out.data() + t * PER_TICK, PER_TICK);
    }
    return out;
}

std::vector<float> ticks_of(const std::vector<float>& second, int from, int to) {
    constexpr int PER_TICK = 48000 / 50;
    // Samples from the start of tick from up to, but not including, tick to.
    return {second.begin() + from * PER_TICK, second.begin() + to * PER_TICK};
}

TEST(TunePitch, TitleTuneOpensWithE5OverC3) {
    const auto melody = title_second(0);
    // The first note's six gated ticks.
    EXPECT_NEAR(crossing_frequency(ticks_of(melody, 0, 6), 48000.0), 659.26, 1.0);
    // Then G5 and A5.
    EXPECT_NEAR(crossing_frequency(ticks_of(melody, 8, 14), 48000.0), 783.99, 1.0);
    // Ticks 16 to 30 are the 14 gated ticks of the 16-tick A5.
    EXPECT_NEAR(crossing_frequency(ticks_of(melody, 16, 30), 48000.0), 880.0, 1.0);

    const auto bass = title_second(1);
    // The bass starts on C3 at 130.81 Hz, then moves to G3 at 196 Hz.
    EXPECT_NEAR(crossing_frequency(ticks_of(bass, 0, 14), 48000.0), 130.81, 0.5);
    EXPECT_NEAR(crossing_frequency(ticks_of(bass, 16, 30), 48000.0), 196.0, 0.5);

    // Both are loud enough to hear, and within range.
    for (const auto* samples : {&melody, &bass}) {
        const auto [low, high] = std::minmax_element(samples->begin(), samples->end());
        EXPECT_GT(*high, 0.3f);
        EXPECT_GE(*low, -1.0f);
    }
}

}  // namespace
}  // namespace zipfoot
