#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

/** The decibel conversions that the compressor makes for every sample. Natural logarithms are the quickest. */
namespace brv::compressor
{
constexpr double floorDb = -100.0;
constexpr double dbPerNeper = 20.0 / std::numbers::ln10;

inline double levelDb (double amplitude)
{
    return std::max (floorDb, dbPerNeper * std::log (amplitude + 1.0e-9));
}

inline double gainFor (double db)
{
    return db > floorDb ? std::exp (db * (1.0 / dbPerNeper)) : 0.0;
}
} // namespace brv::compressor
