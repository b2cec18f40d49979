// The open-document lists of the composition and copy dialogs: drop lists
// with a thumbnail beside each document's title, in the main window's
// order of open documents.
#pragma once

#include <vector>

class CDemoDoc;
class CImageComboBox;

// The main window's open documents; none without a main window.
std::vector<CDemoDoc*> OpenDocuments();
// 36 x 36 thumbnails, titles in "宋体" 13 pixels high, black, hover shown.
void SetUpDocumentList(CImageComboBox& list);
