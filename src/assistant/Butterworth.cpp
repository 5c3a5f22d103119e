#include "assistant/Butterworth.h"

#include <complex>
#include <numbers>

namespace brv::Assistant
{
std::vector<BiquadSection> designButterworth (int order, bool bandPass, double f1Hz, double f2Hz, double sampleRate)
{
    using std::numbers::pi;

    // In units of twice the sample rate, which makes the bilinear transform z = (1 + s) / (1 - s).
    const auto w1 = std::tan (pi * f1Hz / sampleRate);
    const auto w2 = std::tan (pi * f2Hz / sampleRate);
    const auto width = bandPass ? w2 - w1 : w1;

    std::vector<BiquadSection> sections;

    // Each section stands for a pole and its mirror image, and takes its own share of the gain.
    const auto addSection = [&] (std::complex<double> s)
    {
        const auto z = (1.0 + s) / (1.0 - s);
        const auto gain = (bandPass ? width : width * width) / std::norm (1.0 - s);
        sections.push_back (
            { { { gain, bandPass ? 0.0 : 2.0 * gain, bandPass ? -gain : gain, -2.0 * z.real(), std::norm (z) } } });
    };

    for (int k = 0; k < order / 2; ++k)
    {
        const auto pole = std::polar (width, pi * (order + 1 + 2 * k) / (2 * order));

        if (bandPass)
        {
            const auto spread = std::sqrt (pole * pole / 4.0 - w1 * w2);
            addSection (pole / 2.0 + spread);
            addSection (pole / 2.0 - spread);
        }
        else
        {
            addSection (pole);
        }
    }

    return sections;
}

void applyBiquadSections (std::vector<BiquadSection>& sections, std::vector<double>& signal)
{
    for (auto& section : sections)
    {
        // A local copy stays in registers.
        auto filter = section;

        for (auto& sample : signal)
            sample = filter.process (sample);

        section = filter;
    }
}
} // namespace brv::Assistant
