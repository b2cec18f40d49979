// The grammar of a folder path the folder picker accepts: a drive root
// ("C:\") followed by folder names split at single backslashes, with or
// without one backslash after the last name (the shell's browser gives some
// folders that way, and users type them so). Folders are
// reached through a small interface so the rules run the same over the real
// disk and over a made-up tree.
#pragma once

#include "framework/Afx.h"

class PathFolders {
public:
    virtual ~PathFolders() = default;
    // True only for a folder (a drive root included); a file of the name is none.
    virtual bool IsFolder(const CString& path) = 0;
    // True for a file, which no folder of the name can be made beside.
    virtual bool IsFile(const CString& path) = 0;
    // Creates one folder; whether it worked is seen by asking IsFolder.
    virtual void CreateFolder(const CString& path) = 0;
};

// What the path check answers.
enum PathCheck {
    PATH_OK = 0,
    PATH_ILL_FORMED = 1,
    PATH_NOT_CREATED = 2,
    PATH_IS_FILE = 3,  // a file has the name of one of the path's folders
    PATH_NOT_A_NAME = 4,  // a folder's name cannot be one on a disk (CheckFileName): a device's
};

// The longest path taken, in characters.
const int kMaxFolderPath = 259;

// TRUE when `name` may be a folder name: not empty, not starting or ending
// with a space, a tab or '.', and none of the characters " * / : < > ? \ |.
BOOL ValidatePathComponent(const wchar_t* name);

// PATH_OK when the path is well formed and, unless checkOnly, exists as a
// folder once its missing folders were created one by one. A path longer
// than kMaxFolderPath is ill-formed rather than cut to another folder.
int CheckPath(const wchar_t* path, BOOL checkOnly, PathFolders& folders);

// How the picker talks to the user about a path.
class PathPrompts {
public:
    virtual ~PathPrompts() = default;
    // Whether the missing folder may be created.
    virtual bool AskCreate(const CString& path) = 0;
    // Tells why the path cannot be used: the PathCheck error and the path
    // (for PATH_IS_FILE, the file's; for PATH_NOT_A_NAME, the whole path,
    // whose CheckFileName says why).
    virtual void ShowError(int error, const CString& path) = 0;
};

// 0 when the path may be used (a missing folder created on the user's
// word), -1 when the user declined, else the error after it was shown. A
// path through a file is refused before any question: no folder can be
// made there, and so is a path through a name that cannot be a folder on a
// disk (a device's: the system finds it in every folder).
int ConfirmCreatePath(const wchar_t* path, PathFolders& folders, PathPrompts& prompts);
