/*
 * Gives band types and EQ styles fixed numbers; a band stores its own style as that number plus
 * one.
 */
#pragma once

namespace brv
{
enum class BandType
{
    bell = 0,
    highShelf = 1,
    lowShelf = 2,
    notch = 3,
    full = 4,
    autoQ = 5
};

enum class EqStyle
{
    clean = 0,
    tube = 1,
    british = 2,
    american = 3,
    consoleE = 4,
    consoleG = 5,
    hybrid = 6,
    autoQ = 7
};
} // namespace brv
