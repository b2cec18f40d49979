// A source that is also the destination is read from a copy, so that pixels
// already written are never read back as input (unless the routine says it
// needs none).
#pragma once

#include "EffectProcessor.h"

#include <memory>
#include <new>

class StableSource {
public:
    StableSource(const CDibImage& src, const CDibImage& dst, bool needed = true) : m_src(&src)
    {
        if (&src != &dst || !needed) return;
        try {
            m_copy = std::make_unique<CDibImage>(src);
        } catch (const std::bad_alloc&) {
            m_copy.reset();
        }
        m_src = m_copy && m_copy->IsValid() ? m_copy.get() : nullptr;
    }
    // False when the copy could not be made.
    explicit operator bool() const { return m_src != nullptr; }
    const CDibImage& operator*() const { return *m_src; }
    const CDibImage* operator->() const { return m_src; }
    const CDibImage* get() const { return m_src; }

private:
    const CDibImage* m_src;
    std::unique_ptr<CDibImage> m_copy;
};
