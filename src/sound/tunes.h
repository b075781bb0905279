// The six two-voice tunes and the death tune.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zipfoot {

// A note number (69 is A4 at 440 Hz, 60 is C4; 0 is a rest) held for a
// number of ticks.
struct TuneNote {
    std::uint8_t note = 0;
    // Duration in ticks; a rest takes its length like any note.
    std::uint16_t length = 0;
};

struct Tune {
    std::span<const TuneNote> melody;  // voice 1
    std::span<const TuneNote> bass;    // voice 2
    // In TUNES only the title tune is marked to repeat.
    bool repeats = false;
};

enum class TuneId : std::uint8_t { Title, GetReady, LevelCleared, ClimbDone, GameOver, Victory };
// Must equal the number of TuneId values, because tune() checks the enum's value against this
// count before indexing TUNES.
inline constexpr std::size_t TUNE_COUNT = 6;

// The death tune is written in the chip's frequency registers, so its pitch
// follows the chip clock.
struct ChipNote {
    // A register value, not a note number, so it is not passed through note_frequency.
    std::uint16_t frequency = 0;
    std::uint16_t length = 0;
};

namespace tune_data {

// clang-format off
inline constexpr std::uint8_t REST = 0;
// Note numbers rise by 12 an octave, so C3 = 48 is one octave below C4 = 60.
inline constexpr std::uint8_t C2 = 36, F2 = 41, G2 = 43, A2 = 45, B2 = 47;
inline constexpr std::uint8_t C3 = 48, D3 = 50, E3 = 52, G3 = 55;
inline constexpr std::uint8_t C4 = 60, E4 = 64, G4 = 67, A4 = 69, B4 = 71;
inline constexpr std::uint8_t C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, B5 = 83;
inline constexpr std::uint8_t C6 = 84;

// Each line is 64 ticks, 256 in all, matching the 256 ticks of TITLE_BASS, so the two tracks stay
// in step when the tune repeats.
inline constexpr TuneNote TITLE_MELODY[] = {
    {E5, 8}, {G5, 8}, {A5, 16}, {G5, 8}, {E5, 8}, {D5, 16},
    {C5, 8}, {D5, 8}, {E5, 8}, {G5, 8}, {D5, 24}, {REST, 8},
    {E5, 8}, {G5, 8}, {A5, 16}, {C6, 8}, {B5, 8}, {A5, 16},
    {G5, 8}, {E5, 8}, {D5, 8}, {E5, 8}, {C5, 24}, {REST, 8}};
inline constexpr TuneNote TITLE_BASS[] = {
    {C3, 16}, {G3, 16}, {A2, 16}, {E3, 16}, {F2, 16}, {C3, 16}, {G2, 16}, {D3, 16},
    {C3, 16}, {G3, 16}, {A2, 16}, {E3, 16}, {F2, 16}, {G2, 16}, {C3, 32}};

// Both tracks last 40 ticks.
inline constexpr TuneNote GET_READY_MELODY[] = {
    {G4, 5}, {C5, 5}, {E5, 5}, {G5, 5}, {C6, 20}};
inline constexpr TuneNote GET_READY_BASS[] = {
    {C3, 20}, {G2, 20}};

// Both tracks last 60 ticks.
inline constexpr TuneNote LEVEL_CLEARED_MELODY[] = {
    {C5, 6}, {E5, 6}, {G5, 6}, {C6, 12}, {G5, 6}, {C6, 24}};
inline constexpr TuneNote LEVEL_CLEARED_BASS[] = {
    {C3, 12}, {E3, 12}, {G3, 12}, {C3, 24}};

// Both tracks last 128 ticks.
inline constexpr TuneNote CLIMB_DONE_MELODY[] = {
    {C5, 8}, {C5, 8}, {G5, 8}, {G5, 8}, {A5, 8}, {B5, 8},
    {C6, 16}, {A5, 8}, {G5, 8}, {E5, 8}, {G5, 8}, {C6, 32}};
inline constexpr TuneNote CLIMB_DONE_BASS[] = {
    {C3, 16}, {G2, 16}, {A2, 16}, {B2, 16}, {C3, 16}, {G2, 16}, {C3, 32}};

// Both tracks last 96 ticks.
inline constexpr TuneNote GAME_OVER_MELODY[] = {
    {C5, 12}, {B4, 12}, {A4, 12}, {G4, 12}, {E4, 12}, {C4, 36}};
inline constexpr TuneNote GAME_OVER_BASS[] = {
    {A2, 24}, {F2, 24}, {C2, 48}};

// Both tracks last 96 ticks.
inline constexpr TuneNote VICTORY_MELODY[] = {
    {C4, 12}, {E4, 12}, {G4, 12}, {A4, 12}, {B4, 12}, {C5, 36}};
inline constexpr TuneNote VICTORY_BASS[] = {
    {C2, 24}, {G2, 24}, {C3, 48}};

// Eleven notes totalling 256 ticks, the same as the bass.
inline constexpr ChipNote DEATH_MELODY[] = {
    {8607, 32}, {8607, 16}, {8607, 16}, {8607, 32}, {10235, 16}, {9661, 16},
    {9661, 16}, {8607, 16}, {8607, 16}, {8124, 16}, {8607, 64}};
// Sixteen notes of 16 ticks each, 256 ticks in all.
inline constexpr ChipNote DEATH_BASS[] = {
    {2152, 16}, {1612, 16}, {2152, 16}, {1612, 16}, {2152, 16}, {1612, 16},
    {2152, 16}, {1612, 16}, {2152, 16}, {1612, 16}, {2152, 16}, {1612, 16},
    {2152, 16}, {1612, 16}, {1076, 16}, {1612, 16}};
// clang-format on

}  // namespace tune_data

// In the order of TuneId.
inline constexpr std::array<Tune, TUNE_COUNT> TUNES = {{
    {tune_data::TITLE_MELODY, tune_data::TITLE_BASS, true},
    {tune_data::GET_READY_MELODY, tune_data::GET_READY_BASS, false},
    {tune_data::LEVEL_CLEARED_MELODY, tune_data::LEVEL_CLEARED_BASS, false},
    {tune_data::CLIMB_DONE_MELODY, tune_data::CLIMB_DONE_BASS, false},
    {tune_data::GAME_OVER_MELODY, tune_data::GAME_OVER_BASS, false},
    {tune_data::VICTORY_MELODY, tune_data::VICTORY_BASS, false},
}};

// The spans take their length from the arrays: 11 notes of melody and 16 of bass, both within
// MAX_TRACK_LENGTH.
inline constexpr std::span<const ChipNote> DEATH_TUNE_MELODY = tune_data::DEATH_MELODY;
inline constexpr std::span<const ChipNote> DEATH_TUNE_BASS = tune_data::DEATH_BASS;

// The longest track a player can hold.
inline constexpr std::size_t MAX_TRACK_LENGTH = 32;

// Stops the program for an id outside the six tunes.
const Tune& tune(TuneId id);

// 440 x 2^((n - 69) / 12) Hz; 0 for a rest.
float note_frequency(std::uint8_t note);

}  // namespace zipfoot
