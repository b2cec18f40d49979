// Command ids that the document handles: menu items, accelerators and bar
// buttons all send these.
#pragma once

enum DemoDocCommandId : unsigned {
    // Undo, redo, zoom.
    ID_EDIT_UNDO_STEP = 57643,
    ID_EDIT_REDO_STEP = 57644,
    ID_VIEW_ZOOM_IN = 32784,
    ID_VIEW_ZOOM_OUT = 32785,
    ID_VIEW_ZOOM_ACTUAL = 32786,
    ID_VIEW_ZOOM_FIT = 32984,
    ID_VIEW_STRETCH_MODE = 32771,

    // Commands that ask a tool dialog.
    ID_IMAGE_ROTATE_ANGLE = 32779,
    ID_IMAGE_RESIZE = 32792,
    ID_IMAGE_INCREASE_BPP = 32794,
    ID_IMAGE_DITHER = 32796,
    ID_BACKGROUND_OPACITY = 32822,

    // Direct image commands.
    ID_IMAGE_ELLIPSE = 32772,
    ID_IMAGE_MIRROR = 32774,
    ID_IMAGE_FLIP = 32775,
    ID_IMAGE_NEGATIVE = 32777,
    ID_IMAGE_FALSE_COLOUR = 32801,
    ID_IMAGE_LIGHTER = 32805,
    ID_IMAGE_DARKER = 32806,
    ID_IMAGE_MORE_CONTRAST = 32807,
    ID_IMAGE_EMBOSS = 32808,
    ID_IMAGE_BLUR = 32809,
    ID_IMAGE_SOFTEN = 32810,
    ID_IMAGE_QUICK_SHARPEN = 32811,
    ID_IMAGE_EDGES = 32812,
    ID_IMAGE_ERODE = 32813,
    ID_IMAGE_DILATE = 32814,
    ID_ALPHA_DELETE = 32821,
    ID_ALPHA_INVERT = 32823,
    ID_ALPHA_PALETTE_TOGGLE = 32824,
    ID_ALPHA_STRIP = 32825,
    ID_IMAGE_ROTATE_LEFT = 32826,
    ID_IMAGE_ROTATE_RIGHT = 32827,
    ID_IMAGE_MEDIAN = 32832,
    ID_IMAGE_SPRAY = 32833,
    ID_ALPHA_FROM_NEGATIVE_GREY = 32850,
    ID_HISTOGRAM_STRETCH = 32851,
    ID_HISTOGRAM_EQUALIZE = 32852,
    ID_HISTOGRAM_NORMALIZE = 32853,
    ID_HISTOGRAM_LOG = 32854,
    ID_HISTOGRAM_ROOT = 32855,
    ID_IMAGE_GAUSS_BLUR = 32856,
    ID_IMAGE_CONTOUR = 32858,
    ID_IMAGE_LESS_CONTRAST = 32860,
    ID_IMAGE_OIL = 32861,
    ID_IMAGE_MIDTONE_LIFT = 32971,
    ID_IMAGE_COOL_YELLOWING = 32974,
    ID_IMAGE_DESATURATE = 32976,
    ID_IMAGE_BROWN = 32977,
    ID_IMAGE_LAKE_BLUE = 32978,
    ID_IMAGE_PURPLE = 32979,
    ID_IMAGE_SILVER = 33043,
    ID_IMAGE_INSTANT_FILM = 33044,
    ID_IMAGE_SEPIA = 33045,
};

// Change codes for the main window's bars.
enum DemoDocChange : int {
    kChangeMode = 0x10,
    kChangePanelZoom = 0x20,
    kChangeHistory = 0x80,
    kChangeImage = 0x180,
    kChangeLayerAdded = 0x280,
    kChangeTextLayerDeleted = 0x290,
    kChangeMerged = 0x380,
};

// UpdateAllViews hints.
enum DemoDocHint : int {
    kHintRedraw = 0,
    kHintNewPicture = 1025,
    kHintPanel = 1180,
    kHintFitFrame = 1580,
};
