// The sound effects: little scripts for the chip's voice registers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/chip_registers.h"

namespace zipfoot {

// Four bytes, as the scripts were stored for the chip.
struct ScriptCommand {
    std::uint8_t command = 0;  // 0 envelope, 1 pulse width, 2 note
    std::uint8_t argument = 0;
    std::uint16_t value = 0;
};

namespace script_command {
inline constexpr std::uint8_t Envelope = 0;    // attack/decay = argument, sustain/release = value
inline constexpr std::uint8_t PulseWidth = 1;  // pulse width = value & 0x0FFF
inline constexpr std::uint8_t Note = 2;        // frequency = value, gate on, wait argument ticks
}  // namespace script_command

constexpr ScriptCommand ad_sr(std::uint8_t attack_decay, std::uint8_t sustain_release) {
    return {script_command::Envelope, attack_decay, sustain_release};
}
constexpr ScriptCommand pw(std::uint16_t pulse_width) {
    return {script_command::PulseWidth, 0, pulse_width};
}
constexpr ScriptCommand note(std::uint16_t frequency, std::uint8_t ticks) {
    return {script_command::Note, ticks, frequency};
}

struct EffectDef {
    std::uint8_t priority = 0;
    std::uint8_t waveform = 0;  // control bits, without the gate
    // Ticks before the end of each note at which the gate is released (0:
    // notes glide into each other). Also names the register that is cleared
    // when this effect takes over a busy slot.
    std::uint8_t gate_off_lead = 0;
    std::span<const ScriptCommand> script;
};

// Effect numbers as the game flow uses them.
namespace effect {
inline constexpr int BombDefused = 0;
inline constexpr int RunningBombCaught = 1;
inline constexpr int Jump = 2;
inline constexpr int DeathTumble = 3;
inline constexpr int DeathBounce = 4;
inline constexpr int ExtraLife = 5;
inline constexpr int BonusCount = 6;
inline constexpr int DartLaunched = 7;
inline constexpr int Step = 8;  // also a climbing step
inline constexpr int BonusFalls = 9;
inline constexpr int RobotWalks = 10;
inline constexpr int RobotStep = 11;
inline constexpr int BarrelThrown = 12;
inline constexpr int Burst = 13;  // a falling bomb bursts, a floor burns
inline constexpr int BatTurns = 14;
inline constexpr int BirdFlap = 15;
inline constexpr int BirdSwoop = 16;
inline constexpr int GunFires = 17;
inline constexpr int PiecePlaced = 18;
inline constexpr int PieceDropped = 19;
inline constexpr int BombLeavesPlace = 20;
inline constexpr int BombTakesPlace = 21;
inline constexpr int HailBounce = 22;
inline constexpr int SpearThrown = 23;
inline constexpr int DragonHit = 24;
inline constexpr int SparkTick = 25;
inline constexpr int GunmanFires = 26;
inline constexpr int GunmanHit = 27;
inline constexpr int BonusRoundStarts = 28;
inline constexpr int HuntTurn = 29;  // its note comes from the event's byte argument
inline constexpr int COUNT = 30;
}  // namespace effect

// clang-format off
inline constexpr ScriptCommand BOMB_DEFUSED_SCRIPT[] = {
    ad_sr(0x11, 0x51), pw(819),
    note(34426, 4), note(8607, 4), note(34426, 4), note(8607, 4),
    note(34426, 4), note(8607, 3), note(34426, 4), note(8607, 4)};
inline constexpr ScriptCommand JUMP_SCRIPT[] = {
    ad_sr(0x00, 0x60), pw(2081),
    note(8607, 4), note(10844, 4), note(12895, 4), note(17213, 4),
    note(12895, 4), note(10844, 4), note(8607, 4)};
inline constexpr ScriptCommand DEATH_TUMBLE_SCRIPT[] = {
    ad_sr(0x00, 0x60),
    note(17213, 2), note(2152, 2), note(14474, 2), note(2559, 2), note(12172, 2),
    note(3043, 2), note(7163, 2), note(3619, 2), note(8607, 2), note(4303, 2)};
inline constexpr ScriptCommand EXTRA_LIFE_SCRIPT[] = {
    ad_sr(0x11, 0x81), pw(3276),
    note(17213, 8), note(8607, 8), note(4303, 8), note(2152, 8)};
inline constexpr ScriptCommand BONUS_COUNT_SCRIPT[] = {
    ad_sr(0x02, 0x01), pw(1024), note(23840, 2)};
inline constexpr ScriptCommand DART_LAUNCHED_SCRIPT[] = {
    ad_sr(0x1a, 0x00), note(8224, 24)};
inline constexpr ScriptCommand STEP_SCRIPT[] = {
    ad_sr(0x10, 0x20), note(65535, 1)};
inline constexpr ScriptCommand BONUS_FALLS_SCRIPT[] = {
    ad_sr(0x00, 0x30), pw(2184), note(12895, 4)};
inline constexpr ScriptCommand ROBOT_WALKS_SCRIPT[] = {
    ad_sr(0x00, 0x22), pw(2184), note(2152, 2), note(4303, 2), note(8607, 2), note(19773, 2)};
inline constexpr ScriptCommand ROBOT_STEP_SCRIPT[] = {
    ad_sr(0x22, 0x34), pw(1092),
    note(8224, 3), note(57568, 3), note(16448, 3), note(49344, 3),
    note(24672, 3), note(41120, 3), note(32896, 3)};
inline constexpr ScriptCommand BARREL_THROWN_SCRIPT[] = {
    ad_sr(0x00, 0x44), note(16448, 9)};
inline constexpr ScriptCommand BURST_SCRIPT[] = {
    ad_sr(0x1b, 0x00), note(3084, 40)};
inline constexpr ScriptCommand BAT_TURNS_SCRIPT[] = {
    ad_sr(0x10, 0xc4), note(51210, 13), note(51210, 13)};
inline constexpr ScriptCommand BIRD_FLAP_SCRIPT[] = {
    ad_sr(0x00, 0x14), pw(16), note(12336, 6)};
inline constexpr ScriptCommand BIRD_SWOOP_SCRIPT[] = {
    ad_sr(0x33, 0x33), pw(2184), note(49344, 2), note(16448, 2)};
inline constexpr ScriptCommand GUN_FIRES_SCRIPT[] = {
    ad_sr(0x19, 0x00), note(8224, 24)};
inline constexpr ScriptCommand PIECE_PLACED_SCRIPT[] = {
    ad_sr(0x00, 0x40),
    note(4112, 4), note(4112, 4), note(4112, 4), note(4112, 4), note(4112, 4), note(4112, 4)};
inline constexpr ScriptCommand PIECE_DROPPED_SCRIPT[] = {
    ad_sr(0x00, 0x49), note(4112, 9)};
inline constexpr ScriptCommand BOMB_LEAVES_PLACE_SCRIPT[] = {
    ad_sr(0x00, 0x40), pw(2184), note(4112, 5)};
inline constexpr ScriptCommand BOMB_TAKES_PLACE_SCRIPT[] = {
    ad_sr(0x00, 0x30), pw(2184), note(32896, 3)};
inline constexpr ScriptCommand HAIL_BOUNCE_SCRIPT[] = {
    ad_sr(0x00, 0x30), note(2570, 10)};
inline constexpr ScriptCommand SPEAR_THROWN_SCRIPT[] = {
    ad_sr(0x48, 0x00), pw(16), note(16448, 16), note(5, 1)};
inline constexpr ScriptCommand DRAGON_HIT_SCRIPT[] = {
    ad_sr(0x00, 0x50), pw(2184), note(12336, 6), note(8224, 6), note(4112, 6)};
inline constexpr ScriptCommand SPARK_TICK_SCRIPT[] = {
    ad_sr(0x11, 0x32), pw(2184), note(4112, 2), note(2056, 2), note(1028, 2)};
inline constexpr ScriptCommand GUNMAN_FIRES_SCRIPT[] = {
    ad_sr(0x19, 0x24), note(12336, 24)};
inline constexpr ScriptCommand GUNMAN_HIT_SCRIPT[] = {
    ad_sr(0x11, 0x54), pw(2184), note(4303, 3), note(2559, 3), note(8703, 3), note(16639, 3)};
inline constexpr ScriptCommand BONUS_ROUND_STARTS_SCRIPT[] = {
    ad_sr(0x00, 0xa0),
    note(6410, 4), note(8714, 4), note(2570, 4), note(17930, 4), note(3850, 4),
    note(7690, 4), note(6410, 4), note(2570, 4), note(16394, 4), note(5130, 4),
    note(3850, 4), note(14090, 4), note(4874, 4), note(11018, 4), note(16394, 4)};
// The hunt turn's note is (256 x a + 4) for (a mod 8) + 1 ticks, a being the
// event's argument; written here for a = 0.
inline constexpr ScriptCommand HUNT_TURN_SCRIPT[] = {
    ad_sr(0x00, 0x00), pw(2184), note(4, 1)};

inline constexpr std::array<EffectDef, effect::COUNT> EFFECTS = {{
    // priority, waveform,   gate-off lead, script
    { 9, control::Pulse,     0, BOMB_DEFUSED_SCRIPT},        //  0 bomb defused
    { 8, control::Pulse,     0, BOMB_DEFUSED_SCRIPT},        //  1 running bomb caught; any unknown number
    { 7, control::Pulse,     0, JUMP_SCRIPT},                //  2 jump
    {16, control::Pulse,     0, DEATH_TUMBLE_SCRIPT},        //  3 death tumble
    {93, control::Pulse,     0, DEATH_TUMBLE_SCRIPT},        //  4 death bounce
    { 9, control::Pulse,     0, EXTRA_LIFE_SCRIPT},          //  5 extra life
    { 6, control::Pulse,     0, BONUS_COUNT_SCRIPT},         //  6 bonus counting
    { 3, control::Noise,     0, DART_LAUNCHED_SCRIPT},       //  7 dart launched
    { 2, control::Noise,     0, STEP_SCRIPT},                //  8 step, climbing step
    { 6, control::Pulse,     0, BONUS_FALLS_SCRIPT},         //  9 bonus falls by 100
    { 4, control::Pulse,     0, ROBOT_WALKS_SCRIPT},         // 10 robot walks
    { 4, control::Pulse,     0, ROBOT_STEP_SCRIPT},          // 11 robot step
    { 3, control::Noise,     0, BARREL_THROWN_SCRIPT},       // 12 barrel thrown
    { 6, control::Noise,     0, BURST_SCRIPT},               // 13 falling bomb bursts, floor burns
    { 6, control::Sawtooth,  8, BAT_TURNS_SCRIPT},           // 14 bat turns
    { 2, control::Noise,     0, BIRD_FLAP_SCRIPT},           // 15 bird flap
    { 2, control::Noise,     0, BIRD_SWOOP_SCRIPT},          // 16 bird swoop
    { 3, control::Noise,     0, GUN_FIRES_SCRIPT},           // 17 gun fires
    { 6, control::Noise,     2, PIECE_PLACED_SCRIPT},        // 18 piece placed
    { 6, control::Noise,     0, PIECE_DROPPED_SCRIPT},       // 19 piece dropped
    { 3, control::Pulse,     0, BOMB_LEAVES_PLACE_SCRIPT},   // 20 bomb leaves its place
    { 3, control::Pulse,     0, BOMB_TAKES_PLACE_SCRIPT},    // 21 bomb takes its place
    { 3, control::Noise,     0, HAIL_BOUNCE_SCRIPT},         // 22 hail bounce
    { 4, control::Noise,     0, SPEAR_THROWN_SCRIPT},        // 23 spear thrown
    { 4, control::Pulse,     0, DRAGON_HIT_SCRIPT},          // 24 dragon hit
    { 3, control::Pulse,     0, SPARK_TICK_SCRIPT},          // 25 spark tick
    { 3, control::Noise,     0, GUNMAN_FIRES_SCRIPT},        // 26 gunman fires
    { 7, control::Pulse,    16, GUNMAN_HIT_SCRIPT},          // 27 gunman hit
    { 6, control::Triangle,  0, BONUS_ROUND_STARTS_SCRIPT},  // 28 bonus round starts
    { 2, control::Pulse,     0, HUNT_TURN_SCRIPT},           // 29 hunt turn
}};
// clang-format on

// A script as an effect slot holds it: a copy, so the hunt turn's note can
// carry its argument.
inline constexpr std::size_t MAX_SCRIPT_LENGTH = 16;
struct Script {
    std::array<ScriptCommand, MAX_SCRIPT_LENGTH> commands{};
    std::uint8_t length = 0;
};

// The effect a number plays: numbers outside 0-29 play effect 1.
const EffectDef& effect_def(int number);

// The script of effect `number` started with `argument`.
Script effect_script(int number, std::uint8_t argument);

}  // namespace zipfoot
