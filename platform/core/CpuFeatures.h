// CpuFeatures: the instruction set extensions beyond the SSE2 baseline that the processor offers,
// asked at run time. A function built for an extension (__attribute__((target(...)))) may run only
// where its test here says so; every other build stays at the baseline.
//
// The answers are asked on first use: the processor's features are known only once the run-time
// library has looked at them, which a value made while the program starts may come before. On
// other processors and compilers every answer is false. With ZUMO_CPU_BASELINE set (to anything)
// every answer is false too, so that the baseline paths run as on a processor without the
// extensions (the tests run each path that way once more).
#pragma once

#include <cstdlib>

namespace zumo::cpu {

#if defined(__x86_64__) && defined(__GNUC__)
inline bool BaselineOnly()
{
    static const bool only = std::getenv("ZUMO_CPU_BASELINE") != nullptr;
    return only;
}

inline bool CanUseAvx2()
{
    static const bool can = !BaselineOnly() && __builtin_cpu_supports("avx2");
    return can;
}

// BMI1 and BMI2 (tzcnt, bzhi, shrx, ...): most processors with AVX2 have them, but they are
// features of their own.
inline bool CanUseBmi2()
{
    static const bool can = !BaselineOnly() && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    return can;
}

// Carry-less multiplication (pclmulqdq) together with SSE4.1, which the CRC's folding needs both.
inline bool CanUseClmul()
{
    static const bool can = !BaselineOnly() && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}
#else
constexpr bool CanUseAvx2()
{
    return false;
}

constexpr bool CanUseBmi2()
{
    return false;
}

constexpr bool CanUseClmul()
{
    return false;
}
#endif

} // namespace zumo::cpu
