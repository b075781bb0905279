// Effect slots, scripts, take-overs and the falling-bomb whistle.
#include <gtest/gtest.h>

#include <vector>

#include "sound/music_player.h"

namespace zipfoot {
namespace {

// Fixture around one MusicPlayer; the helpers read back voice, register copy and slot priority for
// index k, 0 to 2, one per slot and voice.
class EffectsTest : public ::testing::Test {
  protected:
    MusicPlayer player;

    Voice voice(int k) const { return player.synth().voice(k); }
    const VoiceRegisters& regs(int k) const { return player.registers(k); }
    std::uint8_t priority(int k) const { return player.slot(k).priority; }

    // One tick, with a tick's worth of samples rendered so envelopes move on.
    void tick(int n = 1) {
        // advance() steps the scripts and writes registers; render() then runs the synthesiser
        // over the buffer so envelope stages move on, which the tests that check stage rely on.
        std::vector<float> samples(882);
        for (int i = 0; i < n; ++i) {
            player.advance();
            player.synth().render(samples.data(), samples.size());
        }
    }
};

TEST_F(EffectsTest, TableHoldsEachEffectsPriorityWaveformAndLead) {
    struct Case {
        int number;
        std::uint8_t priority, waveform, lead;
        std::size_t length;
    };
    // Numbers -1 and 255 lie outside the listed entries, yet their expected fields match entry 30
    // and entry 1: priority 8, pulse, lead 0, ten steps.
    const Case cases[] = {
        {0, 9, control::Pulse, 0, 10},     {1, 8, control::Pulse, 0, 10},
        {3, 16, control::Pulse, 0, 11},    {4, 93, control::Pulse, 0, 11},
        {7, 3, control::Noise, 0, 2},      {14, 6, control::Sawtooth, 8, 3},
        {18, 6, control::Noise, 2, 7},     {27, 7, control::Pulse, 16, 6},
        {28, 6, control::Triangle, 0, 16}, {29, 2, control::Pulse, 0, 3},
        {30, 8, control::Pulse, 0, 10},    {-1, 8, control::Pulse, 0, 10},
        {255, 8, control::Pulse, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const EffectDef& def = effect_def(c.number);
        EXPECT_EQ(def.priority, c.priority);
        EXPECT_EQ(def.waveform, c.waveform);
        EXPECT_EQ(def.gate_off_lead, c.lead);
        EXPECT_EQ(def.script.size(), c.length);
    }
}

TEST_F(EffectsTest, AnEffectStartsItsFirstNoteAtOnce) {
    // Slot 0 is the first free one, and start_effect writes its first note to the registers and to
    // voice 0 before any advance; 8607 at the default PAL clock gives about 505.44 Hz, and the
    // pulse width is 2081 of 4096.
    player.start_effect(effect::Jump);
    EXPECT_EQ(priority(0), 7);
    EXPECT_EQ(player.slot(0).wait, 4);
    EXPECT_EQ(regs(0).frequency, 8607);
    EXPECT_EQ(regs(0).pulse_width, 2081);
    EXPECT_EQ(regs(0).control, 0x41);
    EXPECT_EQ(regs(0).attack_decay, 0x00);
    EXPECT_EQ(regs(0).sustain_release, 0x60);
    const Voice v = voice(0);
    EXPECT_EQ(v.waveform, Waveform::Pulse);
    EXPECT_EQ(v.gain, 0.7f);
    EXPECT_TRUE(v.gate);
    EXPECT_EQ(v.stage, EnvelopeStage::Attack);
    EXPECT_NEAR(v.frequency, 505.44f, 0.01f);
    EXPECT_NEAR(v.pulse_width, 2081.0f / 4096.0f, 1e-6f);
}

TEST_F(EffectsTest, NotesWithTheGateHeldGlideWithoutANewAttack) {
    player.start_effect(effect::Jump);
    // Three ticks keep the first note and render the attack away; the fourth moves to the next
    // note at 10844 while the gate stays set, so no edge restarts the envelope.
    tick(3);
    EXPECT_NE(voice(0).stage, EnvelopeStage::Attack);  // rendered on past the attack
    EXPECT_EQ(regs(0).frequency, 8607);
    tick();
    EXPECT_EQ(regs(0).frequency, 10844);
    EXPECT_NE(voice(0).stage, EnvelopeStage::Attack);
    EXPECT_TRUE(voice(0).gate);
}

TEST_F(EffectsTest, AnEffectEndsSilentAndFreesItsSlot) {
    // On its last tick the slot frees and writes the bare waveform with frequency 0; the falling
    // gate edge puts the voice in release and the zero frequency drops its gain to 0.
    player.start_effect(effect::BonusFalls);  // one note of 4 ticks
    tick(3);
    EXPECT_TRUE(player.slot(0).busy());
    EXPECT_EQ(voice(0).gain, 0.7f);
    tick();
    EXPECT_FALSE(player.slot(0).busy());
    EXPECT_EQ(regs(0).control, control::Pulse);  // the waveform without the gate
    EXPECT_EQ(regs(0).frequency, 0);
    EXPECT_EQ(voice(0).gain, 0.0f);
    EXPECT_FALSE(voice(0).gate);
    EXPECT_EQ(voice(0).stage, EnvelopeStage::Release);
}

TEST_F(EffectsTest, FourthEffectOfEqualPriorityIsDropped) {
    // All three have priority 3 and fill slots 0 to 2 in order; the fourth finds neither a free
    // slot nor a lower priority, so the registers keep the first three notes.
    player.start_effect(effect::DartLaunched);     // noise 8224
    player.start_effect(effect::BarrelThrown);     // noise 16448
    player.start_effect(effect::BombLeavesPlace);  // pulse 4112
    player.start_effect(effect::BombTakesPlace);   // pulse 32896: nowhere to go
    for (int k = 0; k < 3; ++k) EXPECT_EQ(priority(k), 3);
    EXPECT_EQ(regs(0).frequency, 8224);
    EXPECT_EQ(regs(1).frequency, 16448);
    EXPECT_EQ(regs(2).frequency, 4112);
    EXPECT_EQ(player.slot(2).wait, 5);
}

struct TakeOverCase {
    const char* name;
    std::vector<int> busy;  // effects started first, in slot order
    int effect;
    int slot;  // -1: dropped
};

// A new effect takes the first free slot; failing that, the first slot in order whose priority is
// strictly lower, not the lowest one, as "first lower slot" shows by taking slot 1 over the lower
// slot 2; ties never take over.
TEST_F(EffectsTest, BusySlotsAreTakenByHigherPriorityInSlotOrder) {
    const TakeOverCase cases[] = {
        {"bounce over all",
         {effect::BombDefused, effect::Jump, effect::DeathTumble},
         effect::DeathBounce,
         0},
        {"first lower slot",
         {effect::DeathTumble, effect::Jump, effect::DartLaunched},
         effect::BombDefused,
         1},
        {"last slot",
         {effect::DeathTumble, effect::DeathTumble, effect::Jump},
         effect::BombDefused,
         2},
        {"nothing lower",
         {effect::DeathTumble, effect::DeathTumble, effect::DeathTumble},
         effect::BombDefused,
         -1},
        {"equal is not lower",
         {effect::BombDefused, effect::ExtraLife, effect::BombDefused},
         effect::ExtraLife,
         -1},
        {"a free slot comes first", {effect::DeathBounce, effect::DeathBounce}, effect::Step, 2},
    };
    for (const TakeOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPlayer fresh;
        for (int e : c.busy) fresh.start_effect(e);
        // Priorities are kept from before the new start so the loop can show that only the
        // expected slot changed.
        const auto before = std::vector<std::uint8_t>{
            fresh.slot(0).priority, fresh.slot(1).priority, fresh.slot(2).priority};
        fresh.start_effect(c.effect);
        const std::uint8_t p = effect_def(c.effect).priority;
        for (int k = 0; k < 3; ++k) {
            // A dropped case has slot -1, which matches no k, so all three priorities must stay as
            // they were.
            EXPECT_EQ(fresh.slot(k).priority, k == c.slot ? p : before[static_cast<std::size_t>(k)])
                << "slot " << k;
        }
    }
}

TEST_F(EffectsTest, TakeOverWithLeadZeroRestartsVoiceOnesNote) {
    // Lead 0 names voice 1's control register: cleared before the new script
    // writes its gated note, so the note starts with a fresh attack.
    player.start_effect(effect::BombDefused);
    player.start_effect(effect::Jump);
    player.start_effect(effect::DeathTumble);
    // One tick renders voice 0 past its attack, so a fresh Attack after the take-over can only
    // come from the cleared control giving a new rising gate edge.
    tick();
    ASSERT_NE(voice(0).stage, EnvelopeStage::Attack);
    player.start_effect(effect::DeathBounce);
    // DeathBounce outranks all three busy effects, and slot 0 is the first lower one in order.
    EXPECT_EQ(priority(0), 93);
    EXPECT_EQ(regs(0).frequency, 17213);
    EXPECT_EQ(voice(0).stage, EnvelopeStage::Attack);
}

struct LeadCase {
    const char* name;
    std::vector<int> busy;
    int effect;
    int slot;   // taken over
    int voice;  // whose register is cleared
    // Member pointer to the register byte expected to be zeroed, read as registers(voice).*field.
    std::uint8_t VoiceRegisters::*field;
};

// The cases tie lead 2, 8 and 16 to voice 1's sustain/release, voice 2's attack/decay and voice
// 3's sustain/release; the cleared register is fixed by the lead, not by which slot is taken.
TEST_F(EffectsTest, TakeOverClearsTheRegisterTheLeadNames) {
    const LeadCase cases[] = {
        // lead 2: voice 1's sustain/release, though slot 2 is the one taken
        {"lead 2",
         {effect::BombDefused, effect::BirdSwoop, effect::BirdSwoop},
         effect::PiecePlaced,
         1,
         0,
         &VoiceRegisters::sustain_release},
        // lead 8: voice 2's attack/decay
        {"lead 8",
         {effect::Step, effect::BirdSwoop, effect::BirdSwoop},
         effect::BatTurns,
         0,
         1,
         &VoiceRegisters::attack_decay},
        // lead 16: voice 3's sustain/release
        {"lead 16",
         {effect::Step, effect::BirdSwoop, effect::BirdSwoop},
         effect::GunmanHit,
         0,
         2,
         &VoiceRegisters::sustain_release},
    };
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        MusicPlayer fresh;
        for (int e : c.busy) fresh.start_effect(e);
        // The register must be non-zero beforehand, or a zero afterwards would prove nothing.
        ASSERT_NE(fresh.registers(c.voice).*c.field, 0);
        fresh.start_effect(c.effect);
        EXPECT_EQ(fresh.slot(c.slot).priority, effect_def(c.effect).priority);
        EXPECT_EQ(fresh.registers(c.voice).*c.field, 0);
    }
    // The voice is rewritten at once: voice 2's decay is now the shortest.
    MusicPlayer fresh;
    for (int e : {effect::Step, effect::BirdSwoop, effect::BirdSwoop}) fresh.start_effect(e);
    EXPECT_FLOAT_EQ(fresh.synth().voice(1).decay, 0.072f);
    // With lead 8 voice 2's attack/decay becomes 0, and write_voice maps decay nibble 0 to
    // DECAY_MS[0], 6 ms, at once rather than on the next tick.
    fresh.start_effect(effect::BatTurns);
    EXPECT_FLOAT_EQ(fresh.synth().voice(1).decay, 0.006f);
}

// tick() advances before sampling, so index 0 is the state after the first advance: gate set for
// four ticks, released on the fifth, set again from index 12 to 16 and released at 17, with 51210
// held through index 24.
TEST_F(EffectsTest, BatTurnReleasesEachNoteFiveTicksIn) {
    player.start_effect(effect::BatTurns);
    std::vector<bool> gate;
    std::vector<std::uint16_t> frequency;
    for (int t = 0; t < 27; ++t) {
        tick();
        gate.push_back(voice(0).gate);
        frequency.push_back(regs(0).frequency);
    }
    const std::vector<bool> expected_gate = {
        true,  true,  true,  true,  false, false, false, false, false,  // first note
        false, false, false, true,  true,  true,  true,  true,  false,  // second from tick 13
        false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(gate, expected_gate);
    EXPECT_EQ(frequency[11], 51210);
    EXPECT_EQ(frequency[24], 51210);
    EXPECT_EQ(frequency[25], 0);  // 26 ticks: both notes over
    EXPECT_FALSE(player.slot(0).busy());
    // The ended effect writes its own waveform without the gate, and here that is the sawtooth.
    EXPECT_EQ(voice(0).waveform, Waveform::Sawtooth);
}

TEST_F(EffectsTest, HuntTurnPlaysItsArgumentsNote) {
    struct Case {
        std::uint8_t argument;
        std::uint16_t frequency;
        std::uint8_t ticks;
    };
    // The cases fit frequency = argument × 256 + 4, e.g. 9 gives 2308 and 255 gives 65284; ticks
    // counts advances until the slot frees, ticks − 1 of them with the note still busy.
    const Case cases[] = {{9, 2308, 2}, {0, 4, 1}, {7, 1796, 8}, {255, 65284, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.argument));
        MusicPlayer fresh;
        fresh.start_effect(effect::HuntTurn, c.argument);
        EXPECT_EQ(fresh.registers(0).frequency, c.frequency);
        EXPECT_EQ(fresh.registers(0).pulse_width, 2184);
        for (int t = 1; t < c.ticks; ++t) fresh.advance();
        EXPECT_TRUE(fresh.slot(0).busy());
        EXPECT_EQ(fresh.registers(0).frequency, c.frequency);
        fresh.advance();
        EXPECT_FALSE(fresh.slot(0).busy());
    }
}

TEST_F(EffectsTest, EffectPitchFollowsTheChipClock) {
    // The clock set before a start applies to that note: Jump's 8607 under NTSC gives about 524.7
    // Hz, as in the chip register test.
    player.set_chip_clock(NTSC_CHIP_CLOCK);
    player.start_effect(effect::Jump);
    EXPECT_NEAR(voice(0).frequency, 524.7f, 0.05f);
    player.set_chip_clock(PAL_CHIP_CLOCK);
    player.start_effect(effect::Step);  // noise, an octave up
    // Step lands on voice 1, since Jump holds slot 0; its register 65535 with noise gives twice
    // 65535 × 985248 ÷ 16777216, about 7697 Hz.
    EXPECT_NEAR(voice(1).frequency, 2.0f * 65535.0f * 985248.0f / 16777216.0f, 0.1f);
}

TEST_F(EffectsTest, StoppingEffectsFreesSlotsAndReleasesVoices) {
    player.start_effect(effect::BombDefused);
    player.start_effect(effect::Jump);
    player.start_effect(effect::Burst);
    // A slide set by hand on voice 1 lets the loop show that stop_effects zeroes it.
    player.synth().access().voice(1).slide = 300.0f;
    player.stop_effects();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(player.slot(k).busy());
        EXPECT_EQ(regs(k).control, 0);
        const Voice v = voice(k);
        EXPECT_FALSE(v.gate);
        EXPECT_EQ(v.stage, EnvelopeStage::Release);
        EXPECT_EQ(v.slide, 0.0f);
        EXPECT_EQ(v.gain, 0.7f);  // the notes ring out in their release
    }
    // Fifty ticks later no slot has come back to life.
    tick(50);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(player.slot(k).busy());
}

// Expected registers equal (13184 − 64 × height) masked with 0x3F00, the height taken as a byte
// and the result wrapping in 16 bits: 210 gives −256, i.e. 0xFF00, masked to 16128; −1 reads as
// 255, 13184 − 16320 wraps to 0xF3C0, masked to 13056.
TEST_F(EffectsTest, WhistleFallsSixtyFourUnitsAPixelInStepsOf256) {
    struct Case {
        int height;
        std::uint16_t frequency;
    };
    const Case cases[] = {
        {0, 13056},              // 13184 and 0x3F00
        {100, 6656},             // 6784 -> 0x1A00
        {200, 256},   {206, 0},  // 13184 - 13184: silent
        {210, 16128},            // below zero wraps in 16 bits
        {356, 6656},             // the height is taken as a byte
        {-1, 13056},             // 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        MusicPlayer fresh;
        fresh.whistle(true, c.height, false);
        EXPECT_TRUE(fresh.whistle_on());
        EXPECT_EQ(fresh.registers(2).frequency, c.frequency);
        // Gain follows the write_voice rule: a zero frequency silences voice 3 though the whistle
        // still counts as on.
        EXPECT_EQ(fresh.synth().voice(2).gain, c.frequency != 0 ? 0.7f : 0.0f);
    }
}

TEST_F(EffectsTest, WhistleSoundsOnVoiceThreeAndHoldsItsNote) {
    // Voice three is index 2; pulse 0x666 gives 0.3999, sustain/release 0x40 gives sustain 4 of
    // 15, and attack/decay 0 gives the shortest attack, 2 ms, with decay and release at 6 ms.
    player.whistle(true, 100, false);
    EXPECT_EQ(regs(2).pulse_width, 0x666);
    EXPECT_EQ(regs(2).control, 0x41);
    EXPECT_EQ(regs(2).attack_decay, 0x00);
    EXPECT_EQ(regs(2).sustain_release, 0x40);
    Voice v = voice(2);
    EXPECT_EQ(v.waveform, Waveform::Pulse);
    EXPECT_NEAR(v.pulse_width, 0.3999f, 1e-4f);
    EXPECT_FLOAT_EQ(v.attack, 0.002f);
    EXPECT_FLOAT_EQ(v.decay, 0.006f);
    EXPECT_FLOAT_EQ(v.sustain, 4.0f / 15.0f);
    EXPECT_FLOAT_EQ(v.release, 0.006f);
    EXPECT_TRUE(v.gate);
    EXPECT_EQ(v.stage, EnvelopeStage::Attack);

    tick();
    // Height 104 gives 13184 − 6656 = 6528, masked to 6400; the gate stays set, so no edge starts
    // a new attack.
    player.whistle(true, 104, false);  // the object fell on: lower, same note
    v = voice(2);
    EXPECT_EQ(regs(2).frequency, 6400);
    EXPECT_TRUE(v.gate);
    EXPECT_NE(v.stage, EnvelopeStage::Attack);
    EXPECT_FALSE(voice(0).gate);  // the other voices are not touched
    EXPECT_FALSE(voice(1).gate);
}

TEST_F(EffectsTest, WhistleOffSilencesAtOnce) {
    player.whistle(true, 50, false);
    tick();
    // Turning off writes control 0 and zero gain at once, without waiting for a tick, and leaves
    // the voice in release.
    player.whistle(false, 50, false);
    EXPECT_FALSE(player.whistle_on());
    EXPECT_EQ(regs(2).control, 0);
    const Voice v = voice(2);
    EXPECT_EQ(v.gain, 0.0f);
    EXPECT_FALSE(v.gate);
    EXPECT_EQ(v.stage, EnvelopeStage::Release);

    // With the whistle already off, an effect on voice 3 is left alone.
    player.start_effect(effect::Jump);
    player.start_effect(effect::Jump);
    player.start_effect(effect::Jump);
    // Three Jumps fill every slot, so slot 2 drives voice 3; turning off a whistle that is already
    // off must keep that effect's gain and gate.
    player.whistle(false, 50, false);
    EXPECT_EQ(voice(2).gain, 0.7f);
    EXPECT_TRUE(voice(2).gate);
}

// Three DartLaunched fill every slot; without dying the whistle writes voice 3 over slot 2's
// effect while the slot stays busy, while dying frees slot 2; slot 0 keeps its effect either way.
TEST_F(EffectsTest, DyingHeroFreesSlotThreeForTheWhistle) {
    for (bool dying : {false, true}) {
        SCOPED_TRACE(dying);
        MusicPlayer fresh;
        for (int k = 0; k < 3; ++k) fresh.start_effect(effect::DartLaunched);
        fresh.whistle(true, 120, dying);
        EXPECT_EQ(fresh.slot(2).busy(), !dying);
        EXPECT_TRUE(fresh.whistle_on());
        EXPECT_EQ(fresh.registers(2).control, 0x41);
        EXPECT_TRUE(fresh.slot(0).busy());
    }
}

TEST_F(EffectsTest, RestartingTheWhistleStartsItsAttackAgain) {
    // With no whistle on, restart_whistle neither turns it on nor sets voice 3's gate.
    player.restart_whistle();  // nothing to restart
    EXPECT_FALSE(player.whistle_on());
    EXPECT_FALSE(voice(2).gate);

    player.whistle(true, 80, false);
    tick();
    ASSERT_NE(voice(2).stage, EnvelopeStage::Attack);
    // After the attack has passed, a restart rewrites control 0x41 and so gives voice 3 a new
    // attack while the whistle stays on.
    player.restart_whistle();
    EXPECT_EQ(regs(2).control, 0x41);
    EXPECT_TRUE(voice(2).gate);
    EXPECT_EQ(voice(2).stage, EnvelopeStage::Attack);
    EXPECT_TRUE(player.whistle_on());
}

}  // namespace
}  // namespace zipfoot
