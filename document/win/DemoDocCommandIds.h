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

    // Saving.
    ID_FILE_SAVE_DISABLED = 57603,
    ID_FILE_SAVE_AS_PICTURE = 57604,
    ID_FILE_SAVE_CURRENT = 32907,
    ID_FILE_SAVE_DECORATION = 33074,

    // Commands that ask a tool dialog.
    ID_IMAGE_ROTATE_ANGLE = 32779,
    ID_IMAGE_RESIZE = 32792,
    ID_IMAGE_DECREASE_BPP = 32793,
    ID_IMAGE_INCREASE_BPP = 32794,
    ID_IMAGE_DITHER = 32796,
    ID_BACKGROUND_OPACITY = 32822,
    ID_IMAGE_OVERLAY = 32896,

    // Commands whose tool dialog does all the work.
    ID_TOOL_CURVES = 32938,
    ID_TOOL_LEVELS = 32953,
    ID_TOOL_COLOR_BALANCE = 32996,
    ID_TOOL_MIX_CHANNEL = 32998,
    ID_TOOL_IMAGE_TO_TEXT = 32999,
    ID_TOOL_PHOTO_SIZE_LIST = 32982,
    ID_TOOL_PHOTO_FRAME = 33080,
    ID_TOOL_DOCUMENT_LAYOUT = 33039,

    // External hand-offs, the shell's dialogs and web pages.
    ID_EXTERNAL_EFFECT = 32936,
    ID_VERSION_CHECK = 32877,
    ID_COMPANION_IMPORT = 32912,
    ID_COMPANION_INFO = 32914,
    ID_BATCH_JPEG = 32928,
    ID_EXIF_VIEW = 32902,
    ID_WEB_HOME = 32872,
    ID_WEB_USER_LOGIN = 32910,
    ID_WEB_MATERIALS = 32898,
    ID_SUPPORT_PAGE = 32874,
    ID_QUICK_GUIDE = 32911,
    ID_SEND_TO_PHONE = 32901,

    // Layer, composition and text commands.
    ID_LAYER_DELETE = 32955,
    ID_LAYER_MERGE_SELECTED = 33060,
    ID_LAYER_MERGE_ALL = 33061,
    ID_LAYER_STROKE = 33038,
    ID_LAYER_SHADOW = 33059,
    ID_EDIT_COPY_TO_DOC = 57634,
    ID_LAYER_COPY_TO_DOC = 32960,
    ID_COMPOSE_FRAMES = 32905,
    ID_COMPOSE_SCENES = 32957,
    ID_COMPOSE_MASKS = 32895,
    ID_COMPOSE_ART_PHOTO = 32932,
    ID_COMPOSE_DECORATIONS = 32897,
    ID_COMPOSE_ART_TEXT = 33076,
    ID_TEXT_FONT = 32887,
    ID_TEXT_INSERT = 32888,
    ID_TEXT_ADD = 32848,
    ID_TEXT_MIRROR = 32891,
    ID_TEXT_BLUR = 32892,
    ID_TEXT_SHADOW = 32889,
    ID_TEXT_SHADOW_SETTINGS = 32894,
    ID_TEXT_FILL_SETTINGS = 32899,
    ID_TEXT_REFLECTION = 32890,
    ID_TEXT_MERGE_REMINDER = 32922,
    // Listed in the menu, never offered.
    ID_NEVER_OFFERED = 32958,

    // Selection.
    ID_SELECTION_INVERT = 33081,

    // Menu items without a command of their own, enabled with a picture.
    ID_PICTURE_ITEM_A = 32842,
    ID_PICTURE_ITEM_B = 32956,

    // New documents from the photo.
    ID_WINDOW_DUPLICATE = 32776,
    ID_SPLIT_RGB = 32798,
    ID_SPLIT_YUV = 32799,
    ID_SPLIT_HSL = 32800,
    ID_SPLIT_YIQ = 32843,
    ID_SPLIT_XYZ = 32844,
    ID_SPLIT_CMYK = 32849,
    ID_SPLIT_ALPHA = 32847,
    ID_COLOR_MIX = 32841,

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
    kChangeNoDocumentLeft = 0x1,
    kChangeActiveDoc = 0x2,
    kChangeDocumentClosing = 0x4,
    kChangeMode = 0x10,
    kChangeZoom = 0x20,
    kChangeVisibleArea = 0x40,
    kChangeHistory = 0x80,
    kChangeImage = 0x180,
    kChangeLayerSelection = 0x200,
    kChangeTextLayerSelection = 0x210,
    kChangeLayersChanged = 0x280,  // a layer added or removed
    kChangeTextLayerRemoved = 0x290,
    kChangeMerged = 0x380,
    kChangeBarLayout = 0x400,
    kChangePixelReadout = 0x800,
};

// UpdateAllViews hints.
enum DemoDocHint : int {
    kHintRedraw = 0,
    kHintNewPicture = 1025,
    kHintPanel = 1180,
    kHintFitFrame = 1580,
};
