/*
 * Swaps the master harmonics between the user's values and one fixed set. Switching on copies the
 * current values into the UI state and then writes the fixed set; switching off writes the copy
 * back.
 */
#include "ui/panels/fafo/Wow.h"

#include "core/parameters/Parameters.h"
#include "core/state/UiState.h"

namespace brv
{
namespace
{
/** Warmth on the lows of the mid, edge on the highs of the side. */
constexpr WowSavedSettings wowSetting { .warmth = 0.14f,
                                        .edge = 0.45f,
                                        .wThd = 0.67f,
                                        .eThd = 1.0f,
                                        .balance = 0.7f,
                                        .wFilt = 1,
                                        .eFilt = 4,
                                        .wMS = 1,
                                        .eMS = 2,
                                        .on = true,
                                        .hard = true };

// The one list of parameters and their fields, used for both reading and writing. A field missing
// here would be neither saved nor restored.
void forEachField (auto& settings, auto&& visit)
{
    visit (ids::mharm_on, settings.on);
    visit (ids::mharm_warmth, settings.warmth);
    visit (ids::mharm_edge, settings.edge);
    visit (ids::mharm_warmth_thd, settings.wThd);
    visit (ids::mharm_edge_thd, settings.eThd);
    visit (ids::mharm_balance, settings.balance);
    visit (ids::mharm_hardclip, settings.hard);
    visit (ids::mharm_warmth_filter, settings.wFilt);
    visit (ids::mharm_edge_filter, settings.eFilt);
    visit (ids::mharm_warmth_ms, settings.wMS);
    visit (ids::mharm_edge_ms, settings.eMS);
}

WowSavedSettings readHarmonics (const Parameters& parameters)
{
    WowSavedSettings settings;
    forEachField (settings,
                  [&]<typename Field> (ParamId id, Field& field) { field = static_cast<Field> (parameters.get (id)); });
    return settings;
}
} // namespace

void setWow (bool on, Parameters& parameters, UiState& ui)
{
    // Without this, a second switch-on would save the fixed set over the user's own values.
    if (ui.wowActive == on)
        return;

    // Must run before the parameters are overwritten below.
    if (on)
        ui.setWowSaved (readHarmonics (parameters));

    // Changes made to these parameters while WOW is on are lost when it goes off, as the saved
    // values replace them.
    const auto settings = on ? wowSetting : ui.getWowSaved();
    forEachField (settings, [&] (ParamId id, auto field) { parameters.set (id, field); });
    ui.wowActive = on;
}
} // namespace brv
