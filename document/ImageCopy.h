// Full copies of pictures (pixels, alpha, selection) for layers and undo
// records, which report a copy that memory could not hold instead of throwing.
#pragma once

class CDibImage;

// A new copy, or NULL for a null or invalid source or when memory runs out.
CDibImage* CopyLayerImage(const CDibImage* src);

// Tests make every copy fail, as when memory runs out.
void SetLayerImageCopyFails(bool fail);
