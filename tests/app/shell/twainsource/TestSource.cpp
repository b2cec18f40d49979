// A TWAIN data source for the tests: it answers its identity, opening,
// enabling with a "user interface" that is one posted message, the transfer
// count, the image information and the native transfer of three known
// pictures, as its plan says, and logs what it was asked.
#include "TestSourcePlan.h"
#include "app/shell/win/TwainProtocol.h"

#include <cstring>

using namespace twain;
using namespace testsource;

namespace {

// Plays the part of a scanner driver, steered by a plan and recording each step in a log. DS_Entry
// passes control requests to Control and image requests to Image, which share the globals below. A
// run goes in order: enabling posts a ready message to the client's window, the client hands it
// back as an event, fetches the current picture, and ends each transfer to move on until none is
// pending. The test configures the plan beforehand and reads the log afterwards.
Plan g_plan;
// The pending count in here is live state as well as a record: Image refuses requests once it is
// 0.
Log g_log;
HWND g_parent = nullptr;
BOOL g_enabled = FALSE;
int g_next = 0;        // the next picture of this run
HGLOBAL g_kept = nullptr;  // the block a cancelled transfer left in the handle
// Holds the reason for the latest failure until the client asks for it with DAT_STATUS.
TW_UINT16 g_condition = TWCC_SUCCESS;

UINT EventMessage()
{
    // Registering the same name gives the same number everywhere in the session, so the message
    // can't be confused with the client's own.
    static const UINT message = ::RegisterWindowMessageW(kEventMessageName);
    return message;
}

void Identity(TW_IDENTITY& id)
{
    id.Version.MajorNum = 1;
    id.Version.Language = TWLG_USA;
    id.Version.Country = TWCY_USA;
    strcpy(id.Version.Info, "1.0");
    id.ProtocolMajor = 1;
    id.ProtocolMinor = 8;
    id.SupportedGroups = DG_CONTROL | DG_IMAGE;
    strcpy(id.Manufacturer, "Tulvane tests");
    strcpy(id.ProductFamily, "Test");
    strcpy(id.ProductName, "Tulvane Test Source");
}

// Lets a refusal be returned in one statement while its reason is kept for the status request that
// follows.
TW_UINT16 Fail(TW_UINT16 condition)
{
    g_condition = condition;
    return TWRC_FAILURE;
}

// Builds a 24-bit bitmap in one movable block, header first and pixels straight after it, with no
// colour table. The caller receives the block unlocked and owns it from then on.
HGLOBAL MakePicture(int index)
{
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16. The
    // zeroed allocation clears the padding and the header fields not set below.
    const int width = PictureWidth(index), stride = (width * 3 + 3) & ~3;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + stride * kPictureHeight);
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = kPictureHeight;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biSizeImage = stride * kPictureHeight;
    BYTE* bits = reinterpret_cast<BYTE*>(header + 1);
    const COLORREF color = PictureColor(index);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up: the last row is the picture's top.
            const bool white = x == 0 && y == kPictureHeight - 1;
            // The single white pixel at the picture's top left makes a flipped or mirrored
            // transfer show. Bytes go blue, green, red.
            BYTE* p = bits + y * stride + x * 3;
            p[0] = white ? 255 : GetBValue(color);
            p[1] = white ? 255 : GetGValue(color);
            p[2] = white ? 255 : GetRValue(color);
        }
    }
    ::GlobalUnlock(block);
    return block;
}

// Only the transfer count is supported. A get allocates the container and leaves it to the client
// to free; a set just reads the client's container, which stays the client's.
TW_UINT16 Capability(TW_UINT16 msg, TW_CAPABILITY& cap)
{
    if (cap.Cap != CAP_XFERCOUNT) return Fail(TWCC_BADCAP);
    if (msg == MSG_GET) {
        cap.ConType = TWON_ONEVALUE;
        cap.hContainer = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TW_ONEVALUE));
        auto* one = static_cast<TW_ONEVALUE*>(::GlobalLock(cap.hContainer));
        one->ItemType = TWTY_INT16;
        one->Item = g_plan.currentCount;
        ::GlobalUnlock(cap.hContainer);
        return TWRC_SUCCESS;
    }
    if (msg != MSG_SET || cap.ConType != TWON_ONEVALUE || !cap.hContainer) return Fail(TWCC_BADVALUE);
    auto* one = static_cast<const TW_ONEVALUE*>(::GlobalLock(cap.hContainer));
    // Both values are copied out before the unlock. Item is wider than the count, so just its low
    // 16 bits are kept, and a count of -1 is logged as 65535.
    const TW_UINT16 type = one->ItemType, value = TW_UINT16(one->Item);
    ::GlobalUnlock(cap.hContainer);
    ++g_log.countsSet;
    g_log.lastCountType = type;
    g_log.lastCount = value;
    // The count has been logged by now, so the log shows the request even when the plan has the
    // source answer that the value needs checking.
    if (g_plan.checkStatusOnCount && type == TWTY_INT16) return TWRC_CHECKSTATUS;
    return TWRC_SUCCESS;
}

TW_UINT16 Control(TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data)
{
    switch (dat) {
    case DAT_IDENTITY:
        if (msg == MSG_GET) {
            Identity(*static_cast<TW_IDENTITY*>(data));
            return TWRC_SUCCESS;
        }
        if (msg == MSG_OPENDS) {
            ++g_log.opens;
            return TWRC_SUCCESS;
        }
        if (msg == MSG_CLOSEDS) {
            ++g_log.closes;
            return TWRC_SUCCESS;
        }
        return Fail(TWCC_BUMMER);
    case DAT_CAPABILITY:
        return Capability(msg, *static_cast<TW_CAPABILITY*>(data));
    case DAT_USERINTERFACE: {
        auto& ui = *static_cast<TW_USERINTERFACE*>(data);
        if (msg == MSG_ENABLEDS) {
            if (g_enabled) return Fail(TWCC_SEQERROR);
            ++g_log.enables;
            g_enabled = TRUE;
            // The window must be stored before the post below, and again serves the close request
            // at the end of the run.
            g_parent = static_cast<HWND>(ui.hParent);
            ui.ModalUI = FALSE;
            g_next = 0;
            // The number of pictures comes from the plan, not from the count the client set. The
            // ready message is posted, not sent, so it arrives through the client's message loop
            // after this call has returned.
            g_log.pending = g_plan.images;
            ::PostMessageW(g_parent, EventMessage(), kReady, 0);
            return TWRC_SUCCESS;
        }
        if (msg == MSG_DISABLEDS) {
            if (!g_enabled) return Fail(TWCC_SEQERROR);
            ++g_log.disables;
            g_enabled = FALSE;
            return TWRC_SUCCESS;
        }
        return Fail(TWCC_BUMMER);
    }
    case DAT_EVENT: {
        auto& event = *static_cast<TW_EVENT*>(data);
        const MSG& message = *static_cast<const MSG*>(event.pEvent);
        // Cleared first, so that a message which isn't the source's own carries no request back to
        // the client.
        event.TWMessage = MSG_NULL;
        if (message.message != EventMessage()) return TWRC_NOTDSEVENT;
        event.TWMessage = message.wParam == kReady ? MSG_XFERREADY : MSG_CLOSEDSREQ;
        return TWRC_DSEVENT;
    }
    case DAT_PENDINGXFERS: {
        auto& pending = *static_cast<TW_PENDINGXFERS*>(data);
        if (msg == MSG_RESET) {
            ++g_log.resets;
            g_log.pending = 0;
        } else if (msg == MSG_ENDXFER) {
            // Stopping at 0 keeps the 16-bit count reported below from wrapping to 65535. With
            // three pictures, successive calls report 2, 1 and 0.
            if (g_log.pending > 0) --g_log.pending;
            ++g_next;
        } else {
            return Fail(TWCC_BUMMER);
        }
        pending.Count = TW_UINT16(g_log.pending);
        // Reaching 0 by the last transfer or by a reset can ask the client to close; the posted
        // message comes back through DAT_EVENT as MSG_CLOSEDSREQ.
        if (pending.Count == 0 && g_plan.closeAfterRun) ::PostMessageW(g_parent, EventMessage(), kCloseRequest, 0);
        return TWRC_SUCCESS;
    }
    case DAT_STATUS:
        static_cast<TW_STATUS*>(data)->ConditionCode = g_condition;
        // Reading the condition clears it, so a second status request reports success.
        g_condition = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    default:
        return Fail(TWCC_BUMMER);
    }
}

TW_UINT16 Image(TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data)
{
    // Image requests are valid only between enabling and disabling, and while a picture is
    // pending.
    if (!g_enabled || g_log.pending == 0) return Fail(TWCC_SEQERROR);
    if (dat == DAT_IMAGEINFO && msg == MSG_GET) {
        if (g_plan.failImageInfo) return Fail(TWCC_BUMMER);
        auto& info = *static_cast<TW_IMAGEINFO*>(data);
        info = TW_IMAGEINFO{};
        info.XResolution.Whole = info.YResolution.Whole = 96;
        info.ImageWidth = PictureWidth(g_next);
        info.ImageLength = kPictureHeight;
        info.SamplesPerPixel = 3;
        info.BitsPerSample[0] = info.BitsPerSample[1] = info.BitsPerSample[2] = 8;
        info.BitsPerPixel = 24;
        info.PixelType = 2;
        return TWRC_SUCCESS;
    }
    if (dat == DAT_IMAGENATIVEXFER && msg == MSG_GET) {
        auto& handle = *static_cast<TW_HANDLE*>(data);
        // The cancelled picture still puts a non-null handle in the client's variable, so a client
        // that frees whatever it finds there is caught. The block is allocated once and kept for
        // the check in TestSourceReadLog.
        if (g_next == g_plan.cancelledImage) {
            // A block that stays the source's: the client must not free it.
            if (!g_kept) g_kept = ::GlobalAlloc(GMEM_MOVEABLE, 16);
            handle = g_kept;
            return TWRC_CANCEL;
        }
        // The position doesn't advance here but in MSG_ENDXFER, so asking again before that yields
        // the same picture in a new block.
        handle = MakePicture(g_next);
        ++g_log.transfers;
        return TWRC_XFERDONE;
    }
    return Fail(TWCC_BUMMER);
}

}  // namespace

extern "C" __declspec(dllexport) TW_UINT16 WINAPI DS_Entry(TW_IDENTITY*, TW_UINT32 group, TW_UINT16 dat,
                                                           TW_UINT16 msg, TW_MEMREF data)
{
    if (group == DG_CONTROL) return Control(dat, msg, data);
    if (group == DG_IMAGE) return Image(dat, msg, data);
    return Fail(TWCC_BUMMER);
}

// Starts a test with a new plan, an empty log and the source disabled. The picture position and
// the parent window need no reset, since enabling sets both.
extern "C" __declspec(dllexport) void TestSourceConfigure(const Plan* plan)
{
    g_plan = *plan;
    g_log = Log{};
    g_enabled = FALSE;
}

extern "C" __declspec(dllexport) void TestSourceReadLog(Log* log)
{
    *log = g_log;
    // GlobalSize returns 0 for a handle that has been freed, which reveals a client that released
    // the source's block. Without a cancelled transfer there is no block and the answer is true.
    log->keptHandleValid = !g_kept || ::GlobalSize(g_kept) != 0;
}
