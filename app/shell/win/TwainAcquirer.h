// CTwainAcquirer: a small client of the TWAIN source manager. It loads the
// manager at run time, opens it with a parent window, lets the user pick a
// source, opens and enables the source with its own user interface, gives
// the source the thread's messages while it is enabled and takes every
// image in native mode (a packed device-independent bitmap), handing each to
// CopyImage. The main frame is one, and makes each image a document.
#pragma once

#include "TwainProtocol.h"

class CTwainAcquirer {
public:
    // What ShouldTransfer answers for an image.
    enum TransferChoice { kTransfer = 0, kSkip = 1, kCancelAll = 2 };

    // With a window TWAIN is started at once.
    explicit CTwainAcquirer(HWND parent = nullptr);
    virtual ~CTwainAcquirer();
    CTwainAcquirer(const CTwainAcquirer&) = delete;
    CTwainAcquirer& operator=(const CTwainAcquirer&) = delete;

    virtual void GetIdentity();
    // The manager's source-selection dialog; whether a source is selected
    // (a cancelled dialog keeps an earlier choice).
    virtual BOOL SelectSource();
    // Opens the given source, or the selected or default one for null;
    // whether manager and source are open.
    virtual BOOL OpenSource(const twain::TW_IDENTITY* source = nullptr);
    virtual int ShouldTransfer(const twain::TW_IMAGEINFO& info);
    virtual BOOL DisableSource();
    // Whether the source may be closed when it asks to be.
    virtual BOOL CanClose();
    // Every transferred image; the caller frees the handle afterwards.
    virtual void CopyImage(HANDLE dib, const twain::TW_IMAGEINFO& info) = 0;

    // Loads and opens the manager; TRUE when it is usable.
    BOOL InitTwain(HWND parent);
    void ReleaseTwain();
    // Opens the source when needed, asks for the count of images (-1: all
    // the user scans) and enables the source with its user interface.
    BOOL Acquire(int count = -1);
    // While the source is enabled, offers it the message; TRUE when it was
    // the source's, and must then not be dispatched.
    BOOL ProcessMessage(const MSG& msg);

    BOOL IsManagerLoaded() const { return m_hModule && m_pEntry; }
    BOOL IsSourceOpen() const { return m_bSourceOpen; }
    BOOL IsSourceEnabled() const { return m_bSourceEnabled; }
    twain::TW_UINT16 GetLastReturnCode() const { return m_nLastReturn; }
    const twain::TW_STATUS& GetStatus() const { return m_status; }
    const twain::TW_IDENTITY& GetSourceIdentity() const { return m_source; }
    int GetImageCount() const { return m_nImageCount; }

protected:
    BOOL EnableSource(BOOL showUI);
    void CloseSource();
    BOOL SetImageCount(int count);
    BOOL SelectDefaultSource();

    twain::TW_IDENTITY m_app{};

private:
    // A request to the manager (to the source when toSource): the result
    // becomes the last return code; a failure fetches the status record.
    BOOL Call(BOOL toSource, twain::TW_UINT32 group, twain::TW_UINT16 dat, twain::TW_UINT16 msg, void* data);
    BOOL SetCapability(twain::TW_UINT16 cap, int value, BOOL isSigned);
    BOOL GetCapability(twain::TW_UINT16 cap, twain::TW_UINT32& value);
    void TransferImages();
    // Ends the current image; whether more are pending.
    BOOL EndTransfer();
    void CancelTransfers();

    HMODULE m_hModule = nullptr;
    twain::DSMENTRYPROC m_pEntry = nullptr;
    twain::TW_IDENTITY m_source{};
    twain::TW_STATUS m_status{};
    twain::TW_UINT16 m_nLastReturn = twain::TWRC_FAILURE;
    HWND m_hParent = nullptr;
    BOOL m_bSourceSelected = FALSE;
    BOOL m_bManagerOpen = FALSE;
    BOOL m_bSourceOpen = FALSE;
    BOOL m_bSourceEnabled = FALSE;
    BOOL m_bModalUI = TRUE;
    int m_nImageCount = -1;
};
