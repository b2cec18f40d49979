// The star filter's stamps, without windows: where a click places a star
// of radius r (its 2r x 2r square from the top-left, counted from the top
// row), the list of up to 300 placed stars, the texture path of each star,
// and the replay that rebuilds the picture from the list in the order the
// stars were placed, taking each texture once.
#pragma once

#include "framework/Afx.h"

#include <functional>

struct StarStamp {
    int left = 0;   // image pixels from the left column
    int top = 0;    // image pixels from the top row
    int size = 0;   // the radius at the click; the stamp is 2 x size square
    int starIndex = 0;
};

constexpr int kStarKinds = 8;

// The stamp of radius r centred on (x, y), y counted from the bottom row of
// a picture `height` rows high.
StarStamp PlaceStarStamp(int x, int y, int r, int height, int starIndex);

// "\data\Effect\star1.dct" .. "star8.dct" for indexes 0 to 7 (under the
// program folder).
CString StarTexturePath(int starIndex);

class CStarStamps {
public:
    static constexpr int kCapacity = 300;

    int GetCount() const { return m_count; }
    const StarStamp& At(int index) const { return m_stamps[index]; }
    // False, and nothing kept, once the list is full.
    bool Add(const StarStamp& stamp);
    // The last stamp forgotten; nothing with none.
    void RemoveLast();

private:
    StarStamp m_stamps[kCapacity];
    int m_count = 0;
};

// Replays the stamps in order: take(index) gives a star's texture (null when
// it cannot be had; those stamps are left out) and is asked once per star
// kind used; stamp(texture, stamp) composites one; give(index) hands a
// texture taken back once the replay is done.
template <class Texture>
void ReplayStarStamps(const CStarStamps& stamps, const std::function<Texture*(int)>& take,
                      const std::function<void(Texture&, const StarStamp&)>& stamp,
                      const std::function<void(int)>& give)
{
    Texture* textures[kStarKinds] = {};
    bool taken[kStarKinds] = {};
    for (int i = 0; i < stamps.GetCount(); ++i) {
        const StarStamp& s = stamps.At(i);
        if (s.starIndex < 0 || s.starIndex >= kStarKinds) continue;
        if (!taken[s.starIndex]) {
            taken[s.starIndex] = true;
            textures[s.starIndex] = take(s.starIndex);
        }
        if (textures[s.starIndex]) stamp(*textures[s.starIndex], s);
    }
    for (int k = 0; k < kStarKinds; ++k)
        if (textures[k]) give(k);
}
