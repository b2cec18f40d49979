/*
 * Each Apply recomputes the target from the backup taken in SetImage, so successive changes
 * replace one another instead of adding up, and neither Apply nor Restore does anything until an
 * image is set.
 */
#include "ToneTarget.h"

#include "framework/win/AfxDocument.h"
#include "framework/win/AfxView.h"

void CToneTarget::SetImage(CDibImage* target)
{
    m_target = target;
    m_backup.reset(target ? new CDibImage(*target, true, true, true) : nullptr);
}

void CToneTarget::SetDocument(CDocument* document)
{
    m_document = document;
    // Cleared first, so that a null document or one without views leaves no window of the earlier
    // document behind.
    m_processor.m_hProgressWnd = nullptr;
    if (!document) return;
    POSITION pos = document->GetFirstViewPosition();
    if (CView* view = pos ? document->GetNextView(pos) : nullptr) m_processor.m_hProgressWnd = view->GetSafeHwnd();
}

void CToneTarget::Apply(const int* master, const int* red, const int* green, const int* blue)
{
    if (!m_target || !m_backup) return;
    CEffectProcessor().ApplyCurves(m_backup.get(), m_target, master, red, green, blue, 0);
    RefreshViews();
}

void CToneTarget::Restore()
{
    if (!m_target || !m_backup) return;
    m_target->Copy(*m_backup, true, true, true);
    RefreshViews();
}

void CToneTarget::RefreshViews()
{
    if (m_document) m_document->UpdateAllViews(nullptr, 0, nullptr);
}
