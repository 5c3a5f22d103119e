#pragma once

namespace brv
{
/** The part of a stereo signal that a band or a harmonic voice works on. */
enum class ChannelMode
{
    stereo = 0,
    mid = 1,
    side = 2
};
} // namespace brv
