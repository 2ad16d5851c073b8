// What must hold after every simulation step, whatever the player did before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/form1.h"

namespace br::soak {

// The values the step may change only in set ways, taken just before it.
struct StepBefore {
    int16_t jumpTick;
    int16_t power;
    int16_t playerScore;
    int16_t computerScore;
    bool upPressed;  // Up went down since the previous step
};

// Appends a description of every rule the state breaks; nothing when all hold. `sounds`
// are the requests made since the previous check.
void checkAfterStep(const Form1& form, const std::vector<std::string>& sounds,
                    const StepBefore& before, std::vector<const char*>& problems);

}  // namespace br::soak
