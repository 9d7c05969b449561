#pragma once
// The headings the crawler probes along for directions 0 to 31, a quarter turn either side included: angle step k
// (k x 11.25 degrees) for k from -8 to 39. Each entry holds, bit for bit, the angle as single(k x 11.25), and
// cos(r) and sin(r) of r = single(angle x 0.017453292519444445) taken in double: the correctly rounded values, so
// no C library's last bit can change a probe.

#include <cstdint>

// An angle in degrees, the cosine and sine the probes take of it, and whether it is one of the exact axis angles
// whose probe drops a component: the sine's at 0 and 180, the cosine's at 90 and 270.
struct Heading {
  float angle;
  double cos;
  double sin;
  bool dropsCos;
  bool dropsSin;
};

constexpr int32_t kFirstTabledStep = -8;
constexpr int32_t kTabledSteps = 48;

constexpr Heading kTabledHeadings[kTabledSteps] = {
    {-90.0f, -0x1.777a5cf72ceccp-25, -0x1.ffffffffffff7p-1, false, false},
    {-78.75f, 0x1.8f8b888c7debfp-3, -0x1.f6297cc2b2ab1p-1, false, false},
    {-67.5f, 0x1.87de2a3b99195p-2, -0x1.d906bcfcf59d7p-1, false, false},
    {-56.25f, 0x1.1c73b4170f929p-1, -0x1.a9b6623df4073p-1, false, false},
    {-45.0f, 0x1.6a09e5e333598p-1, -0x1.6a09e6ecb41fep-1, false, false},
    {-33.75f, 0x1.a9b66289cd01ap-1, -0x1.1c73b3a58c03p-1, false, false},
    {-22.5f, 0x1.d906bccf3cb87p-1, -0x1.87de2b185d541p-2, false, false},
    {-11.25f, 0x1.f6297cf64db9ap-1, -0x1.8f8b847ebc13cp-3, false, false},
    {0.0f, 0x1p+0, 0x0p+0, false, true},
    {11.25f, 0x1.f6297cf64db9ap-1, 0x1.8f8b847ebc13cp-3, false, false},
    {22.5f, 0x1.d906bccf3cb87p-1, 0x1.87de2b185d541p-2, false, false},
    {33.75f, 0x1.a9b66289cd01ap-1, 0x1.1c73b3a58c03p-1, false, false},
    {45.0f, 0x1.6a09e5e333598p-1, 0x1.6a09e6ecb41fep-1, false, false},
    {56.25f, 0x1.1c73b4170f929p-1, 0x1.a9b6623df4073p-1, false, false},
    {67.5f, 0x1.87de2a3b99195p-2, 0x1.d906bcfcf59d7p-1, false, false},
    {78.75f, 0x1.8f8b888c7debfp-3, 0x1.f6297cc2b2ab1p-1, false, false},
    {90.0f, -0x1.777a5cf72ceccp-25, 0x1.ffffffffffff7p-1, true, false},
    {101.25f, -0x1.8f8b845d4d353p-3, 0x1.f6297cf7f7576p-1, false, false},
    {112.5f, -0x1.87de28431414cp-2, 0x1.d906bd6572e87p-1, false, false},
    {123.75f, -0x1.1c73b18a520ffp-1, 0x1.a9b663f219ae4p-1, false, false},
    {135.0f, -0x1.6a09e68c2affep-1, 0x1.6a09e643bc79bp-1, false, false},
    {146.25f, -0x1.a9b6642b02727p-1, 0x1.1c73b135265bfp-1, false, false},
    {157.5f, -0x1.d906bc04c7e14p-1, 0x1.87de2ee9e9143p-2, false, false},
    {168.75f, -0x1.f6297d0bf3366p-1, 0x1.8f8b82cb7053cp-3, false, false},
    {180.0f, -0x1.fffffffffffdep-1, -0x1.777a5cf72cec6p-24, false, true},
    {191.25f, -0x1.f6297d767c8cfp-1, -0x1.8f8b7a6d0ee49p-3, false, false},
    {202.5f, -0x1.d906bcd5c2792p-1, -0x1.87de2af8df0cdp-2, false, false},
    {213.75f, -0x1.a9b660e8978d4p-1, -0x1.1c73b615f1a7ap-1, false, false},
    {225.0f, -0x1.6a09e80e4f7f3p-1, -0x1.6a09e4c197f88p-1, false, false},
    {236.25f, -0x1.1c73b9f739d17p-1, -0x1.a9b65e50e6ebap-1, false, false},
    {247.5f, -0x1.87de3398390cap-2, -0x1.d906bb0c9a221p-1, false, false},
    {258.75f, -0x1.8f8b8cbbaea25p-3, -0x1.f6297c8d6dfe2p-1, false, false},
    {270.0f, 0x1.99bc5b961b1adp-27, -0x1.fffffffffffffp-1, true, false},
    {281.25f, 0x1.8f8b8fdf68644p-3, -0x1.f6297c65763f3p-1, false, false},
    {292.5f, 0x1.87de3512c4f2p-2, -0x1.d906babe33d77p-1, false, false},
    {303.75f, 0x1.1c73ad53de248p-1, -0x1.a9b666c2b2ffap-1, false, false},
    {315.0f, 0x1.6a09e2f704eedp-1, -0x1.6a09e9d8e2826p-1, false, false},
    {326.25f, 0x1.a9b6615a69174p-1, -0x1.1c73b56b9a40dp-1, false, false},
    {337.5f, 0x1.d906bd2428c1cp-1, -0x1.87de297e5325cp-2, false, false},
    {348.75f, 0x1.f6297d9e7449dp-1, -0x1.8f8b77495520ep-3, false, false},
    {360.0f, 0x1.fffffffffff76p-1, 0x1.777a5cf72ceadp-23, false, false},
    {371.25f, 0x1.f6297e7386eeap-1, 0x1.8f8b668c923bdp-3, false, false},
    {382.5f, 0x1.d906bec61de99p-1, 0x1.87de219c3f107p-2, false, false},
    {393.75f, 0x1.a9b663b930ea1p-1, 0x1.1c73b1df7dc3fp-1, false, false},
    {405.0f, 0x1.6a09e5fb4df36p-1, 0x1.6a09e6d499861p-1, false, false},
    {416.25f, 0x1.1c73b0dffaa7ep-1, 0x1.a9b66463eb368p-1, false, false},
    {427.5f, 0x1.87de1f646d336p-2, 0x1.d906bf3bb7539p-1, false, false},
    {438.75f, 0x1.8f8ba09c2b37dp-3, 0x1.f6297b9063845p-1, false, false},
};
