// Resource ids of the program's own resources (menus, accelerators, icons,
// dialog templates, bitmaps, cursors, strings), shared by the resource
// script and the code. The document's command ids are in
// document/win/DemoDocCommandIds.h; the framework's standard ones (open,
// save as, print, about, exit) in framework/win/AfxFrameWnd.h; paste is 57637.
#pragma once

// Main frame: menu, accelerators, icon and title string.
#define IDR_MAINFRAME 106
// The photo document type: shared menu, accelerators, icon and document strings.
#define IDR_DEMOTYPE 107
// The empty child template of the docking bars and the panel host in them.
#define IDD_DLGBAR 351
#define IDD_PANELHOST 344
// The menu bar page of the top bar; it makes its caption buttons itself.
#define IDD_MAINMENUBAR 411
// The scroll-bar skin of the panel host.
#define IDB_SCROLLSKIN 352

// The About box and its controls.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_VERSION 1111
#define IDC_ABOUT_PRODUCT_LINK 1065
#define IDC_ABOUT_MAKER_LINK 1066
// The splash window; the code creates its browser control (1716) itself.
#define IDD_SPLASH 438
#define IDC_SPLASH_BROWSER 1716

// The view: the checkerboard behind transparent pixels and the tracker
// cursors it puts in the shared tracker table.
#define IDB_VIEWPATTERN 196
#define IDC_TRACKER_MOVE 159
#define IDC_TRACKER_SCALE 160
#define IDC_TRACKER_ROTATE 161
#define IDC_TRACKER_SHEAR_H 162
#define IDC_TRACKER_SHEAR_V 163

// Commands of the application object.
#define ID_FILE_CLOSE_ALL 32789
#define ID_FILE_DOWNLOAD 32830
// Commands of the main frame: full screen, bars and pages, image windows.
#define ID_VIEW_FULLSCREEN 32837
#define ID_VIEW_LEFT_BAR 32992
#define ID_VIEW_INFO_PAGE 32993
#define ID_VIEW_LAYER_PAGE 33077
#define ID_VIEW_PHOTO_POOL 32994
#define ID_VIEW_FILE_INFO 33049
#define ID_VIEW_NAVIGATOR 33050
#define ID_WINDOW_MAXIMIZE 33078
#define ID_WINDOW_MINIMIZE_ALL 33052
#define ID_WINDOW_RESTORE_ALL 33047
// Commands of the main frame that bring pictures in as new documents.
#define ID_TWAIN_SELECT_SOURCE 32815
#define ID_TWAIN_ACQUIRE 32816
#define ID_SCREEN_CAPTURE 32787
#define ID_NEW_COLLAGE_BOARD 33079
#define ID_GIF_ANIMATION 32829
// The main frame's version check, support page and quick guide, for the
// menu without a document (the document has its own three).
#define ID_FRAME_VERSION_CHECK 32915
#define ID_FRAME_SUPPORT_PAGE 32919
#define ID_FRAME_QUICK_GUIDE 32923

// The object trackers' standard cursors (diagonals, north-south, west-east,
// four-way, move), the crop frame's rotate and tilt cursors, and the view's
// tool cursors: scroll hand, lasso, shape cross, free zoom.
#define IDC_TRACK_NWSE 30983
#define IDC_TRACK_NESW 30984
#define IDC_TRACK_NS 30985
#define IDC_TRACK_WE 30986
#define IDC_TRACK_4WAY 30987
#define IDC_TRACK_MOVE 30988
#define IDC_ROTATE_FRAME 209
#define IDC_TILT_ROTATE 439
#define IDC_TILT_LINE 441
#define IDC_LASSO 268
#define IDC_SHAPE_SELECT 271
#define IDC_FREE_ZOOM 1368
// The preview controls' cursors: placing a centre and picking a colour
// over a picture, and over and dragging the navigator's view frame (209
// serves the crop frame's rotation too). The open hand shows over anything
// that can be grabbed: the navigator's view frame, the angle dial's knob,
// the view at rest under the scroll tool.
#define IDC_PREVIEW_CROSSHAIR 365
#define IDC_PREVIEW_PICK 453
#define IDC_OPEN_HAND 269
#define IDC_NAVIGATOR_GRAB IDC_ROTATE_FRAME

// The file prompts' added panels and the new-picture sources' dialogs: the
// capture window picker, the companion buffer's picture list and the
// companion program's notice with its picture.
#define IDD_CAPTURE 113
#define IDD_FILEOPENPRE 147
#define IDD_KVINDLG 156
#define IDD_FILESAVEPRE 321
#define IDD_KELVARAINFO 450
#define IDB_KELVARAINFO 449
#define IDC_CAPTURE_LIST 1001
#define ID_EDIT_PASTE 57637

// The material browser's cursor over a group header.
#define IDC_MATERIAL_GROUP 213
// The view's context menu.
#define IDR_VIEW_CONTEXT 116
// The report list header's cells: left
// edge, middle and right edge of each look (normal, disabled, hot, hot and
// pressed).
#define IDB_HEADER_LEFT 422
#define IDB_HEADER_PRESSED_RIGHT 423
#define IDB_HEADER_PRESSED_LEFT 424
#define IDB_HEADER_PRESSED_MIDDLE 425
#define IDB_HEADER_HOT_MIDDLE 426
#define IDB_HEADER_HOT_RIGHT 427
#define IDB_HEADER_HOT_LEFT 428
#define IDB_HEADER_DISABLED_RIGHT 429
#define IDB_HEADER_RIGHT 430
#define IDB_HEADER_DISABLED_MIDDLE 431
#define IDB_HEADER_MIDDLE 432
#define IDB_HEADER_DISABLED_LEFT 433

// Combo boxes and colour controls: the font combo box's font-type cells.
#define IDB_FONTTYPES 436
// The custom gradient dialog and its controls.
#define IDD_CUSTOM_GRADIENT 415
#define IDC_GRADIENT_DIR_TOPRIGHT 1015
#define IDC_GRADIENT_DIR_TOPLEFT 1014
#define IDC_GRADIENT_DIR_TOPDOWN 1010
#define IDC_GRADIENT_DIR_LEFTRIGHT 1006
#define IDC_GRADIENT_LABEL_DIRECTION 1405
#define IDC_GRADIENT_LABEL_CUSTOM 1082
#define IDC_GRADIENT_LABEL_PRESETS 1084
#define IDC_GRADIENT_LABEL_PREVIEW 1083
#define IDC_GRADIENT_DEFAULTS 1140
#define IDC_GRADIENT_DELETE 1647
#define IDC_GRADIENT_SAVE 1152
#define IDC_GRADIENT_REVERSE 1648
#define IDC_GRADIENT_END 1650
#define IDC_GRADIENT_START 1649
#define IDC_GRADIENT_PRESETS 1646

// The EXIF viewer, the close-panel tip and the GIF animation maker's frame
// list.
#define IDD_EXIFDLG 148
#define IDC_EXIF_LIST 1519
#define IDC_EXIF_COPY 1121
#define IDD_PANELCLOSETIP 442
#define IDB_PANELCLOSETIP 443
#define IDC_PANELCLOSETIP_NOMORE 1717
// The picture download dialog.
#define IDD_DWNURL 125
#define IDC_DWNURL_ADDRESS 1011
#define IDC_DWNURL_LABEL 1082
#define IDC_DWNURL_HINT 1083
#define IDC_DWNURL_STATUS 1007
// The GIF animation maker's frame list.
#define IDD_GIFANIMATION 146
#define IDC_GIF_OPEN_PICTURES 1058
#define IDC_GIF_FRAMES 1054
#define IDC_GIF_INSERT 1055
#define IDC_GIF_DELETE 1056
#define IDC_GIF_DELAY 1060
#define IDC_GIF_LOOP 1059
#define IDC_GIF_TRANSPARENT 1061
#define IDC_GIF_PREVIEW 1062
// The mode tab page of the second top bar: one tab per mode and the help
// button; the page lays them out itself.
#define IDD_TOPTABBAR 349
#define IDC_TOPTAB_BASE_ADJUST 1124
#define IDC_TOPTAB_CAMERA_REVISE 1143
#define IDC_TOPTAB_SUPER_RESTORE 1286
#define IDC_TOPTAB_ORIGINAL_COMPOSE 1337
#define IDC_TOPTAB_DARKROOM 1349
#define IDC_TOPTAB_TEXT_ART 1158
#define IDC_TOPTAB_HELP 1568
// The frame and scene material pages and their controls: the return and
// download buttons, the fit-mode radio buttons, the upper label (overlay
// label or scene description), the overlay-mode combo, the prompt label and
// the button the material browser takes over.
#define IDD_PHOTOFRAMEBAR 384
#define IDD_SCENEBAR 385
#define IDC_MATERIAL_RETURN 1144
#define IDC_MATERIAL_FIT_PHOTO 1601
#define IDC_MATERIAL_FIT_MATERIAL 1603
#define IDC_MATERIAL_UPPER_LABEL 1082
#define IDC_MATERIAL_OVERLAY 1605
#define IDC_MATERIAL_DOWNLOAD 1291
#define IDC_MATERIAL_PROMPT 1083
#define IDC_MATERIAL_BROWSER 1126
// The decorations page: as the frame page's controls where they share ids,
// with a second description line, the tip button and its own browser.
#define IDD_ADORNINGBAR 383
#define IDC_ADORN_LOWER_LABEL 1084
#define IDC_ADORN_TIP 1688
#define IDC_ADORN_BROWSER 1644
// The frame and scene composition panels: empty canvases the panel paints.
#define IDD_ADDFRAME 400
#define IDD_ADDSCENE 401
// The mask and art-photo pages (their return button, radio buttons and
// labels share the frame page's ids) and their panels, canvases the panels
// paint: the background combos, the mask page's colour button, the art
// page's opacity edit, slider and its end labels, the prompt above the
// browser, and the button the browser takes over.
#define IDD_ARTCOMPOSEBAR 381
#define IDD_MASKBOARDBAR 382
#define IDD_ADDMASK 402
#define IDD_ARTPHOTO 403
#define IDC_MASK_BACKGROUND 1638
#define IDC_MASK_COLOUR 1134
#define IDC_ART_BACKGROUND 1639
#define IDC_ART_OPACITY_EDIT 1616
#define IDC_ART_OPACITY_SLIDER 1262
#define IDC_ART_OPACITY_ZERO 1084
#define IDC_ART_OPACITY_FULL 1405
#define IDC_ART_PROMPT 1409
#define IDC_MASK_BROWSER 1637
// The left bar's command pages: the four columns of icon buttons, the
// selection-tool pop-up, the darkroom page and its two grid sub-pages.
#define IDD_BASEADJUSTBAR 378
#define IDD_CAMERAREVISEBAR 379
#define IDD_SUPERRESTOREBAR 380
#define IDD_ORIGINALCOMPOSEBAR 388
#define IDD_SELECTLARIATBAR 437
#define IDD_DARKROOMBAR 386
#define IDD_DARKROOMCOOLBAR 407
#define IDD_DARKROOMLATEBAR 408
// The text-art page.
#define IDD_TEXTARTBAR 387
// The slider effect panels' templates; their controls keep the numbers the
// panels' specs name.
#define IDD_GAUSSIANBLUR 263
#define IDD_UNSHARPMASK 363
#define IDD_SHARPEN 362
#define IDD_HIGHCLEARFOG 394
#define IDD_AMBILIGHT 413
#define IDD_MOTIONBLUR 366
#define IDD_ADDNOISE 287
#define IDD_REPAIR 137
#define IDD_MOSAIC 312
#define IDD_THRESHOLD 121
#define IDD_CHARCOALDRAW 278
#define IDD_ENJOYABLESTYLE 276
// Tone, colour and film-look panels
#define IDD_GAMMA 126
#define IDD_LIGHTANDCONTRAST 262
#define IDD_COLORIZERGB 122
#define IDD_HUBANDSAT 264
#define IDD_SINGLECOLOR 286
#define IDD_TWOTONE 373
#define IDD_ADDLIGHT 277
#define IDD_SUBLIGHT 279
#define IDD_LAMBENCY 199
#define IDD_LIGHTCORECTION 404
#define IDD_GRAYSCALE 273
#define IDD_REDUCEREDSAT 201
#define IDD_LOMO 202
#define IDD_POSITIVE 204
#define IDD_NEGATIVEPRESS 203
#define IDD_NEGATIVE 205
#define IDD_INFRARED 370
#define IDD_NIGHTVISION 371
#define IDD_MAGICPURPLE 372
#define IDD_GOLD 417
#define IDD_AFTERGLOW 206
#define IDD_ABSTYLE 284
#define IDD_YELLOWFILTER 275
#define IDD_OLDSTYLE 274
#define IDD_STUDIOSTYLE 207
// The free-crop panel: the crop control over a strip of ratio, size and
// position rows; the panel places every control.
#define IDD_CROP 353
// The lens and perspective correction panels: slider panels.
#define IDD_CALIBRATION 359
#define IDD_PERSPECTIVEV 360
#define IDD_PERSPECTIVEL 361
// The purple-fringe repair panels: slider panels with a tips button.
#define IDD_HIGHUNISPLENDOURREPAIR 414
#define IDD_UNISPLENDOURREPAIR 356
// The sky-filter panel: its own preview with the sky box, and a dial.
#define IDD_AIRFILTER 395
// The panels that place an effect about a clicked centre.
#define IDD_PINCH 374
#define IDD_SPHERIZE 375
#define IDD_SWIRL 376
#define IDD_WAVE 377
#define IDD_MOIREFRINGE 399
#define IDD_LIGHTING 364
#define IDD_RADIALBLURSPIN 368
#define IDD_RADIALBLURZOOM 367
// The atmosphere and portrait retouch panels.
#define IDD_SNOW 369
#define IDD_SHADOW 272
#define IDD_FADEYELLOW 282
#define IDD_PRETTIFY 285
// The before/after panels: the comparison, white balance, keep my colour
// and replace colour; the before/after view is control 1115.
#define IDD_CONTRAST 314
#define IDD_WHITEBALANCE 197
#define IDD_MYCOLOR 397
#define IDD_REPLACECOLOR 396

// The image commands' tool dialogs and the grey ramps beside the tone
// editors. Their labels and group boxes share IDC_TOOL_TEXT1 to 10, their
// single number edit IDC_TOOL_VALUE and their three-way choices
// IDC_TOOL_CHOICE1 to 3.
#define IDD_ROTATE 109
#define IDD_RESAMPLE 114
#define IDD_DECBPP 117
#define IDD_INCBPP 118
#define IDD_DITHER 120
#define IDD_OPACITY 124
#define IDD_COMBINE 135
#define IDD_CURVE 189
#define IDB_GRAYRAMP_VERTICAL 191
#define IDB_GRAYRAMP_HORIZONTAL 192
#define IDD_COPYTODOC 211
#define IDD_COLORLEVEL 267
#define IDD_COLORBALANCE 355
#define IDD_MIXCHANNEL 357
#define IDD_IMAGETOTEXT 358
#define IDC_TOOL_VALUE 1000
#define IDC_TOOL_TEXT1 1082
#define IDC_TOOL_TEXT2 1083
#define IDC_TOOL_TEXT3 1084
#define IDC_TOOL_TEXT4 1405
#define IDC_TOOL_TEXT5 1409
#define IDC_TOOL_TEXT6 1410
#define IDC_TOOL_TEXT7 1411
#define IDC_TOOL_TEXT8 1412
#define IDC_TOOL_TEXT9 1413
#define IDC_TOOL_TEXT10 1414
#define IDC_TOOL_CHOICE1 1006
#define IDC_TOOL_CHOICE2 1010
#define IDC_TOOL_CHOICE3 1014
#define IDC_BALANCE_CYAN_RED 1247
#define IDC_BALANCE_MAGENTA_GREEN 1313
#define IDC_BALANCE_YELLOW_BLUE 1282
#define IDC_BALANCE_CYAN_RED_EDIT 1543
#define IDC_BALANCE_MAGENTA_GREEN_EDIT 1544
#define IDC_BALANCE_YELLOW_BLUE_EDIT 1545
#define IDC_BALANCE_SHADOWS 1546
#define IDC_BALANCE_MIDTONES 1547
#define IDC_BALANCE_HIGHLIGHTS 1548
#define IDC_BALANCE_LIGHTNESS 1549
#define IDC_BALANCE_RESET 1118
#define IDC_LEVEL_RESET 1118
#define IDC_LEVEL_SAVE 1019
#define IDC_LEVEL_LOAD 1017
#define IDC_LEVEL_CHANNEL 1483
#define IDC_LEVEL_EDITOR 1335
#define IDC_CURVE_RESET 1114
#define IDC_CURVE_SAVE 1136
#define IDC_CURVE_LOAD 1210
#define IDC_CURVE_CHANNEL 1221
#define IDC_CURVE_EDITOR 1216
#define IDC_MIX_PRESET 1556
#define IDC_MIX_OUTPUT 1557
#define IDC_MIX_RED 1239
#define IDC_MIX_GREEN 1325
#define IDC_MIX_BLUE 1305
#define IDC_MIX_CONSTANT 1284
#define IDC_MIX_RED_EDIT 1558
#define IDC_MIX_GREEN_EDIT 1559
#define IDC_MIX_BLUE_EDIT 1560
#define IDC_MIX_CONSTANT_EDIT 1561
#define IDC_MIX_MONOCHROME 1555
#define IDC_BPP_STANDARD 1015
#define IDC_BPP_OPTIMAL 1018
#define IDC_BPP_ERROR_DIFFUSION 1003
#define IDC_BPP_LIMIT 1020
#define IDC_RESAMPLE_WIDTH 1033
#define IDC_RESAMPLE_HEIGHT 1035
#define IDC_RESAMPLE_PRINT_WIDTH 1039
#define IDC_RESAMPLE_PRINT_HEIGHT 1041
#define IDC_RESAMPLE_WIDTH_UNIT 1024
#define IDC_RESAMPLE_HEIGHT_UNIT 1025
#define IDC_RESAMPLE_DPI 1037
#define IDC_RESAMPLE_LOCK 1003
#define IDC_RESAMPLE_PRINT_CROP 1684
#define IDC_ROTATE_SLIDER 1225
#define IDC_TEXTPIC_CHARS 1562
#define IDC_TEXTPIC_WIDTH_SLIDER 1249
#define IDC_TEXTPIC_WIDTH 1563
#define IDC_TEXTPIC_HEIGHT_SLIDER 1285
#define IDC_TEXTPIC_HEIGHT 1564
#define IDC_COMBINE_RED_DOC 1024
#define IDC_COMBINE_GREEN_DOC 1025
#define IDC_COMBINE_BLUE_DOC 1026
#define IDC_COMBINE_ALPHA_DOC 1027
#define IDC_COMBINE_RED_CHANNEL 1028
#define IDC_COMBINE_GREEN_CHANNEL 1032
#define IDC_COMBINE_BLUE_CHANNEL 1034
#define IDC_COMBINE_ALPHA_CHANNEL 1036
#define IDC_COPY_NEW_WINDOW 1698
#define IDC_COPY_OTHER_WINDOW 1699
#define IDC_COPY_TARGET 1697
#define IDC_COPY_SELECTION 1402
#define IDC_COPY_WHOLE 1403
// The tool dialogs' list items, from the string table.
#define IDS_TOOL_CHANNEL_RGB 2801
#define IDS_TOOL_CHANNEL_RED 2802
#define IDS_TOOL_CHANNEL_GREEN 2803
#define IDS_TOOL_CHANNEL_BLUE 2804
#define IDS_TOOL_SOURCE_GRAY 2805
#define IDS_TOOL_SOURCE_RED 2806
#define IDS_TOOL_SOURCE_GREEN 2807
#define IDS_TOOL_SOURCE_BLUE 2808

// The right bar's information and layer pages and the bottom bar's page:
// title buttons, the layer page's opacity, blend mode and tool buttons, the
// panels the pages paint themselves (layers, history, file information,
// navigator, picture pool), the tool strip's buttons, zoom slider and
// progress bar.
#define IDD_INFOBAR 346
#define IDD_OPENLISTBAR 347
#define IDD_LAYERBAR 348
#define IDC_INFOBAR_TITLE 1565
#define IDC_INFOBAR_EXIF 1538
#define IDC_INFOBAR_HISTORY 1535
#define IDC_INFOBAR_NAVIGATOR 1536
#define IDC_LAYERBAR_TITLE 1614
#define IDC_LAYERBAR_OPACITY_LABEL 1082
#define IDC_LAYERBAR_OPACITY 1616
#define IDC_LAYERBAR_BLEND_LABEL 1083
#define IDC_LAYERBAR_BLEND 1719
#define IDC_LAYERBAR_MERGE 1135
#define IDC_LAYERBAR_FEATHER 1718
#define IDC_LAYERBAR_STROKE 1151
#define IDC_LAYERBAR_SHADOW 1164
#define IDC_LAYERBAR_DELETE 1128
#define IDC_LAYERBAR_LAYERS 1534
#define IDC_OPENLIST_LEFT_BAR 1540
#define IDC_OPENLIST_POOL_TOGGLE 1541
#define IDC_OPENLIST_OPEN 1157
#define IDC_OPENLIST_SAVE 1019
#define IDC_OPENLIST_UNDO 1141
#define IDC_OPENLIST_REDO 1168
#define IDC_OPENLIST_ROTATE_LEFT 1180
#define IDC_OPENLIST_ROTATE_RIGHT 1186
#define IDC_OPENLIST_COMPARE 1275
#define IDC_OPENLIST_ZOOM_OUT 1338
#define IDC_OPENLIST_ZOOM 1227
#define IDC_OPENLIST_ZOOM_IN 1125
#define IDC_OPENLIST_ACTUAL_SIZE 1199
#define IDC_OPENLIST_FIT 1205
#define IDC_OPENLIST_INFO_PAGE 1212
#define IDC_OPENLIST_LAYER_PAGE 1218
#define IDC_OPENLIST_PROGRESS 1569
#define IDC_OPENLIST_POOL 1537
// The question before a changed photo closes: its text; the buttons are
// IDYES (save), IDNO (don't save) and IDCANCEL.
#define IDD_SAVECHANGES 460
#define IDC_SAVECHANGES_TEXT 1718
// The ID-photo layout dialog.
#define IDD_DOCUMENTLAYOUT 419
#define IDC_LAYOUT_DPI 1135
#define IDC_LAYOUT_CROP2 1333
#define IDC_LAYOUT_REMOVE2 1345
#define IDC_LAYOUT_PHOTO1 1664
#define IDC_LAYOUT_PHOTO2 1665
#define IDC_LAYOUT_AUTO_CROP 1666
#define IDC_LAYOUT_AUTO_STRETCH 1667
#define IDC_LAYOUT_CUT_LINES 1668
#define IDC_LAYOUT_STYLE 1669
#define IDC_LAYOUT_CHOICE 1670
#define IDC_LAYOUT_SHEET 1671
#define IDC_LAYOUT_CROP1 1674
#define IDC_LAYOUT_REMOVE1 1675
// The print-size table.
#define IDD_PHOTOSIZELIST 307
#define IDC_PHOTOSIZE_APPLY 1123
#define IDC_PHOTOSIZE_TABLE 1517
// The proportional crop dialog; its labels are IDC_TOOL_TEXT1 and 2.
#define IDD_PROPORTIONCUT 420
#define IDC_PROPCUT_VIEW 1115
#define IDC_PROPCUT_COLOUR 1134
#define IDC_PROPCUT_NAVIGATOR 1154
#define IDC_PROPCUT_ROTATE_LEFT 1206
#define IDC_PROPCUT_LEFT 1207
#define IDC_PROPCUT_CENTRE_H 1208
#define IDC_PROPCUT_RIGHT 1209
#define IDC_PROPCUT_TOP 1210
#define IDC_PROPCUT_CENTRE_V 1211
#define IDC_PROPCUT_BOTTOM 1212
#define IDC_PROPCUT_ROTATE_RIGHT 1213
#define IDC_PROPCUT_EXCHANGE 1215
#define IDC_PROPCUT_ROTATE_HALF 1259
#define IDC_PROPCUT_FIT 1336
#define IDC_PROPCUT_ACTUAL 1337
#define IDC_PROPCUT_ZOOM_OUT 1338
#define IDC_PROPCUT_ZOOM_IN 1368
// The collage board dialog; its labels are IDC_TOOL_TEXT1 to 6.
#define IDD_COLLAGEBOARD 446
#define IDC_BOARD_COLOUR 1080
#define IDC_BOARD_OPACITY 1278
#define IDC_BOARD_WIDTH 1516
#define IDC_BOARD_HEIGHT 1518
// The print layout dialog and its page preview; labels IDC_TOOL_TEXT1 to 10.
#define IDD_PRINTPAGEPREVIEW 288
#define IDD_PREPARENT 289
#define IDB_PRINT_LANDSCAPE 290
#define IDB_PRINT_PORTRAIT 291
#define IDC_PRINT_GAMMA 1246
#define IDC_PRINT_RESET 1280
#define IDC_PRINT_PROPERTIES 1347
#define IDC_PRINT_RESOLUTION_LABEL 1415
#define IDC_PRINT_GAMMA_LABEL 1416
#define IDC_PRINT_PORTRAIT_PICTURE 1417
#define IDC_PRINT_LANDSCAPE_PICTURE 1418
#define IDC_PRINT_MM1 1419
#define IDC_PRINT_RESOLUTION 1500
#define IDC_PRINT_GAMMA_VALUE 1501
#define IDC_PRINT_OUTPUT_SIZE 1502
#define IDC_PRINT_PRINTER 1506
#define IDC_PRINT_PAPER 1507
#define IDC_PRINT_CENTRE 1508
#define IDC_PRINT_TOP 1509
#define IDC_PRINT_LEFT 1510
#define IDC_PRINT_FIT 1511
#define IDC_PRINT_PORTRAIT 1512
#define IDC_PRINT_LANDSCAPE 1513
#define IDC_PRINT_MM2 1514
#define IDC_PRINT_WIDTH 1516
#define IDC_PRINT_HEIGHT 1518
#define IDC_PRINT_MM3 1532
#define IDC_PRINT_MM4 1533
#define IDC_PRINT_COPIES 1542
// The mask brush panels (the canvas is the button 1530), the click retouch
// panels and tilt correction; their controls keep the numbers the panels name.
#define IDD_REDEYE 198
#define IDD_REMOVESPOT 317
#define IDD_FOCUSMAGICWAND 319
#define IDD_COLORBECLOUD 389
#define IDD_DREAMSTYLE 390
#define IDD_RESTOREBRUSH 405
#define IDD_SLANTINGAMEND 421
// The calendar maker: its panel and the special-dates editor.
#define IDD_CALENDAR 434
#define IDD_SPECIALDATE 435
// The brush and mouse-driven panels: free doodle, star filter and colour-key
// transparency.
#define IDD_DOODLE 444
#define IDD_STARMIRROR 398
#define IDD_SETTRANSPARENCY 451
// The cut-out panels.
#define IDD_HIGHCUTOUT 409
#define IDD_HIGHMASKCUTOUT 410
// The batch JPEG conversion and its folder picker; the labels are
// IDC_TOOL_TEXT1 to 8.
#define IDD_ALLTODLG 170
#define IDC_ALLTO_LOCK 1003
#define IDC_ALLTO_START 1099
#define IDC_ALLTO_BROWSE_SOURCE 1100
#define IDC_ALLTO_BROWSE_DESTINATION 1101
#define IDC_ALLTO_SOURCE 1102
#define IDC_ALLTO_DESTINATION 1103
#define IDC_ALLTO_WIDTH 1104
#define IDC_ALLTO_HEIGHT 1105
// The photo display frame; its labels are IDC_TOOL_TEXT1 to 10, its groups
// IDC_TOOL_TEXT2 and 3.
#define IDD_PHOTOFRAME 447
#define IDC_FRAME_PREVIEW 1115
#define IDC_FRAME_TITLE 1407
#define IDC_FRAME_FULL_BORDER 1753
#define IDC_FRAME_SEPARATOR 1151
#define IDC_FRAME_MAKER 1736
#define IDC_FRAME_MODEL 1737
#define IDC_FRAME_FOCAL 1009
#define IDC_FRAME_APERTURE 1013
#define IDC_FRAME_SHUTTER 1645
#define IDC_FRAME_ISO 1738
#define IDC_FRAME_BIAS 1739
#define IDC_FRAME_TARGET 1751
#define IDC_FRAME_FONT 1085
#define IDC_FRAME_SIZE 1740
#define IDC_FRAME_COLOR 1742
#define IDC_FRAME_ALPHA 1752
#define IDC_FRAME_BOLD 1747
#define IDC_FRAME_ITALIC 1746
#define IDC_FRAME_UNDERLINE 1749
#define IDC_FRAME_STRIKEOUT 1322
#define IDC_FRAME_OUTLINE 1660
#define IDC_FRAME_OUTLINE_WIDTH 1360
#define IDC_FRAME_OUTLINE_COLOR 1089
#define IDC_FRAME_SHADOW 1744
#define IDC_FRAME_SHADOW_OFFSET 1154
#define IDC_FRAME_SHADOW_COLOR 1363
#define IDC_FRAME_DEFAULTS 1140
#define IDC_FRAME_APPLY_ALL 1754
// The stroke and shadow tool and its two pages; the pages' labels are
// IDC_TOOL_TEXT1 to 6, their groups IDC_TOOL_TEXT1.
#define IDD_STROKETOOL 412
#define IDD_STROKE 416
#define IDD_STRSHADOW 418
#define IDC_STROKETOOL_STROKE 1656
#define IDC_STROKETOOL_SHADOW 1657
#define IDC_STROKE_ACTIVATE 1652
#define IDC_STROKE_WIDTH 1653
#define IDC_STROKE_COLOR 1080
#define IDC_STROKE_OPACITY 1278
#define IDC_SHADOW_ACTIVATE 1643
#define IDC_SHADOW_DISTANCE 1654
#define IDC_SHADOW_COLOR 1080
#define IDC_SHADOW_OPACITY 1655
#define IDC_SHADOW_ANGLE 1252
// The transparent overlay dialog; labels IDC_TOOL_TEXT1 to 7, the photo's
// weight IDC_TOOL_VALUE.
#define IDD_EFFECTADD 142
#define IDC_OVERLAY_PICTURE 1025
#define IDC_OVERLAY_MODE 1026
#define IDC_OVERLAY_SIZE 1052
#define IDC_OVERLAY_GROUP 1415
#define IDC_OVERLAY_WEIGHT 1002
// The colour pen panel (colour pen, hair colour, lip gloss, foundation).
#define IDD_STAUBING 406
// The retouch brush panels (blur brush and skin smoothing, teeth whitening,
// enlarge and shrink and pupil dilation).
#define IDD_FUZZYBRUSH 391
#define IDD_TEETHWHITEN 392
#define IDD_PUPILDILATION 393
