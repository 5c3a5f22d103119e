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

/** The channel of a mid/side pair that a mid or a side band works on. */
constexpr int midSideChannel (ChannelMode mode)
{
    return mode == ChannelMode::mid ? 0 : 1;
}
} // namespace brv
