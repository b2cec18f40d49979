// The commands the document answers, grouped by the rule that enables them:
// the menu-state tests check each rule, the menu-resource test that every
// command with a menu entry is in the menu.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

inline std::vector<UINT> CommandIds(std::initializer_list<UINT> single, UINT rangeFirst = 0, UINT rangeLast = 0)
{
    std::vector<UINT> ids(single);
    for (UINT id = rangeFirst; rangeFirst && id <= rangeLast; ++id) ids.push_back(id);
    return ids;
}

// Enabled exactly when there is a picture.
inline const std::vector<UINT> kNeedPicture = CommandIds(
    {32774, 32775, 32776, 32777, 32778, 32779, 32790, 32792, 32796, 32797, 32798, 32799, 32800, 32801, 32804,
     32805, 32806, 32807, 32808, 32809, 32810, 32811, 32812, 32813, 32814, 32820, 32826, 32827, 32831, 32832,
     32833, 32841, 32842, 32843, 32844, 32845, 32849, 32851, 32852, 32853, 32854, 32855, 32856, 32857, 32858,
     32860, 32861, 32938, 32939, 32940, 32941, 32942, 32943, 32946, 32947, 32948, 32949, 32950, 32953, 32956,
     32960, 32961, 32962, 32963, 32964, 32965, 32966, 32967, 32968, 32969, 32970, 32971, 32972, 32973, 32974,
     32975, 32976, 32977, 32978, 32979, 32981, 32982, 32984, 32986, 32987, 32988, 32989, 32990, 32991, 32996,
     32997, 32998, 32999, 33000, 33001, 33002, 33003, 33004, 33005, 33006, 33007, 33037, 33038, 33039, 33040,
     33041, 33042, 33043, 33044, 33045, 33051, 33053, 33054, 33059, 33062, 33063, 33080, 33081, 57604, 57634,
     32772},
    33009, 33035);

// No rule: enabled whenever the document is there, picture or not.
inline const std::vector<UINT> kAlways = {32793, 32794, 32822, 32850, 32877, 32872, 32887, 32895, 32896, 32897,
                                          32898, 32905, 32910, 32912, 32914, 32928, 32932, 32936, 32957, 33008};

// Never offered.
inline const std::vector<UINT> kNever = {57603, 32835, 32889, 32890, 32894, 32899, 32922, 32958};

// Enabled with a picture and at least one layer: the art-text page and the
// commands not offered yet.
inline const std::vector<UINT> kNeedLayers = {33061, 33071, 33072, 33073, 33076};

// Enabled by what the picture holds: an alpha plane, a palette (with alpha),
// a selected floating layer, EXIF data.
inline const std::vector<UINT> kNeedPictureContent = {32821, 32823, 32847, 32824, 32825, 32840, 32955, 33060, 32902};

// Enabled and marked by their own state: undo, redo, zoom, stretch mode, the
// tools, and the text items of fixed marks.
inline const std::vector<UINT> kOwnState = CommandIds({57643, 57644, 32784, 32785, 32786, 32771, 32834, 32836, 32838,
                                                       32886, 32900, 33075, 32888, 32891, 32892},
                                                      33064, 33070);

// Handled without a rule: the help pages and the items that do nothing.
inline const std::vector<UINT> kNoRule = {32874, 32911, 32848, 32901};
