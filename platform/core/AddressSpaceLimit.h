#pragma once
// Whether a limit of the address space (RLIMIT_AS) can bound what a process
// allocates. Under AddressSanitizer it cannot: the sanitizer's shadow takes
// terabytes of address space before the first allocation, so any limit
// refuses every allocation. (GCC tells the sanitizer with
// __SANITIZE_ADDRESS__, clang with __has_feature.)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KADRI_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KADRI_ADDRESS_SANITIZER
#endif

#ifdef KADRI_ADDRESS_SANITIZER
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
