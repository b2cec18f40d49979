// What the curves and levels editors share: the picture they change live
// (kept by pointer), the untouched backup every application reads from,
// the document whose views are refreshed after each change, and the effect
// processor that maps the whole photo through four tone tables on OK,
// reporting progress. The live changes of the view-sized picture report
// none: a progress bar shown, repainted and hidden for them cost far more
// than the mapping.
#pragma once

#include "effects/EffectProcessor.h"

#include <memory>

class CDocument;

class CToneTarget {
public:
    // Keeps `target` and makes the backup (pixels, selection, alpha).
    void SetImage(CDibImage* target);
    // Keeps the document; its first view receives the processor's progress.
    void SetDocument(CDocument* document);
    CDocument* GetDocument() const { return m_document; }
    CEffectProcessor& Processor() { return m_processor; }

    // Maps the backup through the four tables into the target (selection
    // honoured, no progress) and refreshes the views.
    void Apply(const int* master, const int* red, const int* green, const int* blue);
    // The target back to the backup; refreshes the views.
    void Restore();
    void RefreshViews();

    CDibImage* Target() const { return m_target; }
    const CDibImage* Backup() const { return m_backup.get(); }

private:
    CDibImage* m_target = nullptr;
    std::unique_ptr<CDibImage> m_backup;
    CDocument* m_document = nullptr;
    CEffectProcessor m_processor;
};
