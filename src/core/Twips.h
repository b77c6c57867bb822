#pragma once
// The windows' places and sizes are kept in twips, as their layout was first drawn: 15 to a pixel
// at 96 dpi (Qt's high-dpi scaling does the rest).

/// Twips to pixels, to the nearest pixel.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}
