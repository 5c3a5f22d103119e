#pragma once

namespace brv
{
class Parameters;
class UiState;

/** WOW puts the master harmonics to one fixed, bold setting, and puts the user's own back when it goes off. These
    wait in the saved state, so they outlive the window. Message thread. */
void setWow (bool on, Parameters&, UiState&);
} // namespace brv
