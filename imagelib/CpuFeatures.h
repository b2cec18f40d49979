// What the processor offers beyond the build's baseline, asked once: the
// fast paths of the image library and the effects choose by it at run time,
// so one executable runs everywhere and uses what each machine has.
#pragma once

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TULVANE_X86_PATHS 1

namespace cpufeatures {

inline bool HasSsse3()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3") != 0);
    return has;
}

inline bool HasAvx2()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return has;
}

} // namespace cpufeatures
#endif
