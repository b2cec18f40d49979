// The photo display frame's line of camera data: the seven fields written
// from a photo's EXIF record, and the caption of the ticked ones.
#pragma once

#include "framework/Afx.h"

struct ExifRecord;

enum CaptionField {
    CAPTION_MAKER,
    CAPTION_MODEL,
    CAPTION_FOCAL_LENGTH,
    CAPTION_APERTURE,
    CAPTION_SHUTTER,
    CAPTION_ISO,
    CAPTION_EXPOSURE_BIAS,
    CAPTION_FIELDS
};

struct CaptionFields {
    CString text[CAPTION_FIELDS];
};

// Fields whose value is missing or 0 stay empty; so do all without a record.
// An exposure of a second or less reads "1/125s", a longer one in seconds
// ("4s", "1.5s"); maker and model are read within their fields' sizes.
CaptionFields FormatCaptionFields(const ExifRecord* exif);

// The ticked fields that are neither empty nor a single blank, in field
// order, joined by single blanks.
CString BuildCaption(const CaptionFields& fields, const bool ticked[CAPTION_FIELDS]);

// The caption a dialog opens with: model, aperture and shutter joined by
// blanks as they are.
CString InitialCaption(const CaptionFields& fields);
