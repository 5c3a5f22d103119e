/*
 * Carries two channels through one line of filter arithmetic. Floats enter through `load`, are
 * added, subtracted and multiplied lane by lane in double precision, and return to floats in
 * `store`. The preprocessor picks vector instructions or a plain array of two doubles, and both
 * versions offer the same public functions, so calling code does not depend on the choice.
 */
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRIMVALE_USE_SSE2 1
#else
#define BRIMVALE_USE_SSE2 0
#endif

namespace brv
{
/** A left and a right sample in double precision. The two fit one vector register, so a recursive filter runs both
    channels in the time of one. A single value converts to a pair that holds it twice. */
class StereoPair
{
public:
    StereoPair() noexcept : StereoPair (0.0) {}
    StereoPair (double both) noexcept : StereoPair (both, both) {}

#if BRIMVALE_USE_SSE2
    // `_mm_set_pd` takes the upper lane first, so the swapped order puts left in the lower lane,
    // where `left` reads it.
    StereoPair (double l, double r) noexcept : lanes (_mm_set_pd (r, l)) {}

    double left() const noexcept
    {
        return _mm_cvtsd_f64 (lanes);
    }
    double right() const noexcept
    {
        // Only the lowest lane can be read out directly, so the upper one is copied down first.
        return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes, lanes));
    }

    friend StereoPair operator+ (StereoPair a, StereoPair b) noexcept
    {
        return _mm_add_pd (a.lanes, b.lanes);
    }
    friend StereoPair operator- (StereoPair a, StereoPair b) noexcept
    {
        return _mm_sub_pd (a.lanes, b.lanes);
    }
    friend StereoPair operator* (StereoPair a, StereoPair b) noexcept
    {
        return _mm_mul_pd (a.lanes, b.lanes);
    }

    static StereoPair load (float l, float r) noexcept
    {
        // Interleaving { l, 0, 0, 0 } with { r, 0, 0, 0 } gives { l, r, 0, 0 }, whose lower two
        // floats are then widened to doubles.
        return _mm_cvtps_pd (_mm_unpacklo_ps (_mm_set_ss (l), _mm_set_ss (r)));
    }

    void store (float& l, float& r) const noexcept
    {
        const auto rounded = _mm_cvtpd_ps (lanes);
        // Selector 1 brings element 1, the right sample, to the lowest place.
        r = _mm_cvtss_f32 (_mm_shuffle_ps (rounded, rounded, 1));
        l = _mm_cvtss_f32 (rounded);
    }

private:
    // Lets the operators return an intrinsic's result as a pair without a cast.
    StereoPair (__m128d both) noexcept : lanes (both) {}

    __m128d lanes;
#else
    StereoPair (double l, double r) noexcept : lanes { l, r } {}

    double left() const noexcept
    {
        return lanes[0];
    }
    double right() const noexcept
    {
        return lanes[1];
    }

    friend StereoPair operator+ (StereoPair a, StereoPair b)
    {
        return { a.left() + b.left(), a.right() + b.right() };
    }
    friend StereoPair operator- (StereoPair a, StereoPair b)
    {
        return { a.left() - b.left(), a.right() - b.right() };
    }
    friend StereoPair operator* (StereoPair a, StereoPair b)
    {
        return { a.left() * b.left(), a.right() * b.right() };
    }

    static StereoPair load (float l, float r) noexcept
    {
        return { l, r };
    }

    void store (float& l, float& r) const noexcept
    {
        r = static_cast<float> (right());
        l = static_cast<float> (left());
    }

private:
    double lanes[2];
#endif
};
} // namespace brv
