// Draws the pictures of the skin table and writes them into their folders.
#pragma once

#include "SkinTable.h"

#include <memory>
#include <string>
#include <vector>

class CDibImage;

// A row's picture at the given size, every frame drawn; null when the row is
// malformed (the reason in `error`).
std::unique_ptr<CDibImage> DrawPicture(const PictureRow& row, int width, int height, std::string& error);

// Writes every row of the table (the sample materials under
// `programFolder`, with each material folder's "info.ini" as UTF-16LE); one
// line per file that failed, naming its path, goes into `errors`. True when
// all were written.
bool WritePictures(const std::string& imagesFolder, const std::string& resFolder, const std::string& programFolder,
                   std::vector<std::string>& errors);
