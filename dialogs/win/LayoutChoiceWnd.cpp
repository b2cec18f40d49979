/*
 * Paints two photos into the halves of a button window through m_canvas. The setters only store
 * the pointer and ask for a repaint, so a photo must stay alive while it is set here.
 */
#include "LayoutChoiceWnd.h"

#include "document/win/DrawImage.h"
#include "skin/win/SkinPicture.h"

BEGIN_MESSAGE_MAP(CLayoutChoiceWnd, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLayoutChoiceWnd::CLayoutChoiceWnd()
    : m_background(RGB(0xB7, 0xB7, 0xB7)), m_pShow1(LoadSkinPicture(L"LayoutShow1.png")),
      m_pShow2(LoadSkinPicture(L"LayoutShow2.png"))
{
}

CLayoutChoiceWnd::~CLayoutChoiceWnd() { m_canvas.Drop(); }

void CLayoutChoiceWnd::SetPhoto1(CDibImage* photo)
{
    m_pPhoto1 = photo;
    Invalidate(FALSE);
}

void CLayoutChoiceWnd::SetPhoto2(CDibImage* photo)
{
    m_pPhoto2 = photo;
    Invalidate(FALSE);
}

void CLayoutChoiceWnd::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) {
        dc.FillRect(&client, &m_background);
        // One column between the halves shows the background: a client 101 wide gives 0 to 50 and
        // 51 to 101, right edges not included.
        const int middle = client.left + (client.Width() - 1) / 2;
        const struct {
            RECT half;
            CDibImage* show;
            CDibImage* photo;
        } halves[] = {{RECT{client.left, client.top, middle, client.bottom}, m_pShow1.get(), m_pPhoto1},
                      {RECT{middle + 1, client.top, client.right, client.bottom}, m_pShow2.get(), m_pPhoto2}};
        for (const auto& h : halves) {
            if (h.show)
                DrawImagePart(dc.m_hDC, h.show, 0, 0, int(h.show->GetWidth()), int(h.show->GetHeight()), h.half);
            if (!h.photo) continue;
            CRect inner = h.half;
            // The photo keeps 2 pixels off the half's edges, so the placeholder's rim stays
            // visible round it.
            inner.DeflateRect(2, 2);
            DrawImageFit(dc.m_hDC, h.photo, inner);
        }
    });
}
