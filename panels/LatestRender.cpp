/*
 * Compares two request numbers: three more requests during the first render leave m_serving at 1
 * and m_asked at 4, so Finished reruns once.
 */
#include "LatestRender.h"

bool CLatestRender::Ask()
{
    ++m_asked;
    if (m_running) return false;
    m_running = true;
    m_serving = m_asked;
    ++m_started;
    return true;
}

CLatestRender::Outcome CLatestRender::Finished()
{
    if (m_serving == m_asked) {
        m_running = false;
        return Outcome::Show;
    }
    m_serving = m_asked;
    ++m_started;
    return Outcome::RunLast;
}

void CLatestRender::Reset()
{
    m_running = false;
    m_serving = m_asked;
}
