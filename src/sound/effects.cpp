// Looking up effects and building their scripts.
#include "sound/effects.h"

#include <algorithm>

namespace zipfoot {

namespace {

// Checked at compile time. Priority 0 would mark a slot as free. A script must fit Script's 16
// commands. A lead of at most 16 keeps clear_lead_register inside the voices, since (16 + 4) / 7 =
// 2. The waveform may not hold the gate, because run_script adds it. Only known commands are
// allowed. The hunt turn must end in note(4, 1), which effect_script overwrites.
constexpr bool effects_are_well_formed() {
    for (const EffectDef& def : EFFECTS) {
        if (def.priority == 0 || def.script.empty() || def.script.size() > MAX_SCRIPT_LENGTH)
            return false;
        // The lead names a register of voices 1-3 when a busy slot is taken.
        if (def.gate_off_lead > 16) return false;
        if (def.waveform & control::Gate) return false;
        for (const ScriptCommand& command : def.script) {
            if (command.command > script_command::Note) return false;
        }
    }
    const auto& hunt = EFFECTS[effect::HuntTurn].script;
    return hunt.back().command == script_command::Note && hunt.back().value == 4 &&
           hunt.back().argument == 1;
}
static_assert(effects_are_well_formed());

}  // namespace

const EffectDef& effect_def(int number) {
    if (number < 0 || number >= effect::COUNT) number = effect::RunningBombCaught;
    return EFFECTS[static_cast<std::size_t>(number)];
}

Script effect_script(int number, std::uint8_t argument) {
    const EffectDef& def = effect_def(number);
    Script script;
    std::copy(def.script.begin(), def.script.end(), script.commands.begin());
    script.length = static_cast<std::uint8_t>(def.script.size());
    if (number == effect::HuntTurn) {
        ScriptCommand& last = script.commands[script.length - 1u];
        // For argument 3 the note becomes 256 × 3 + 4 = 772 for 3 % 8 + 1 = 4 ticks; even 255
        // gives 65284, which still fits 16 bits.
        last.value = static_cast<std::uint16_t>(256u * argument + 4u);
        last.argument = static_cast<std::uint8_t>(argument % 8u + 1u);
    }
    return script;
}

}  // namespace zipfoot
