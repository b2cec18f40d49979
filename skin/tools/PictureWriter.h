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

// Writes a row of the skin table into its folder (the sample materials
// under `programFolder`), made before the picture is drawn; when it fails, a
// line naming the file's path goes into `errors`. True when written.
bool WriteTableRow(const PictureRow& row, const std::string& imagesFolder, const std::string& resFolder,
                   const std::string& programFolder, std::vector<std::string>& errors);
// Writes the command icons under the program folder's "data/icons", as above.
bool WriteCommandIcons(const std::string& programFolder, std::vector<std::string>& errors);
// Writes each material folder's "info.ini" as UTF-16LE, as above.
bool WriteMaterialFolderInfo(const std::string& programFolder, std::vector<std::string>& errors);

// Every row of the skin table, the command icons and the material folders'
// info files, as above; true when all were written.
bool WritePictures(const std::string& imagesFolder, const std::string& resFolder, const std::string& programFolder,
                   std::vector<std::string>& errors);
