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

// Writes every row of the skin table into its folder (the sample
// materials under `programFolder`); one line per file that failed, naming
// its path, goes into `errors`. A row's folder is made before its picture
// is drawn. True when all were written.
bool WriteTablePictures(const std::string& imagesFolder, const std::string& resFolder, const std::string& programFolder,
                        std::vector<std::string>& errors);
// Writes the command icons under the program folder's "data/icons", as above.
bool WriteCommandIcons(const std::string& programFolder, std::vector<std::string>& errors);
// Writes each material folder's "info.ini" as UTF-16LE, as above.
bool WriteMaterialFolderInfo(const std::string& programFolder, std::vector<std::string>& errors);

// All three of the above.
bool WritePictures(const std::string& imagesFolder, const std::string& resFolder, const std::string& programFolder,
                   std::vector<std::string>& errors);
