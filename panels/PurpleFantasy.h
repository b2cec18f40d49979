// The purple-fantasy look: a cloud texture overlaid on the photo, a purple
// channel mix and a shadow-darkening tone curve, mixed in by a strength.
// Without clouds (a missing or unreadable texture) the overlay is left out.
#pragma once

class CDibImage;
class CEffectProcessor;

bool RenderPurpleFantasy(CEffectProcessor& fx, const CDibImage& source, const CDibImage* clouds, CDibImage& work,
                         int strength);
