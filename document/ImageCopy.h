// Full copies of pictures (pixels, alpha, selection) for layers and undo
// records, which report a copy that memory could not hold instead of throwing.
#pragma once

#include <memory>

class CDibImage;

// A new copy, or NULL for a null or invalid source or when memory runs out.
CDibImage* CopyLayerImage(const CDibImage* src);

// A new copy an effect may write any colour into: a palette picture comes as
// true colour as it shows (alpha and selection kept, its see-through pixels
// in the alpha plane), since its palette cannot hold the colours an effect
// makes. NULL as CopyLayerImage.
CDibImage* TrueColourCopy(const CDibImage* src);

// What an effect reads of src: src itself when it is true colour, else a
// true-colour copy that copy takes over; NULL for a null source or when that
// copy could not be made.
CDibImage* TrueColourSource(CDibImage* src, std::unique_ptr<CDibImage>& copy);

// Tests make every copy fail, as when memory runs out.
void SetLayerImageCopyFails(bool fail);
