// The framework's collections, with the semantics callers rely on:
//
// - CArray: contiguous, zero-based; SetSize value-initialises new elements;
//   SetAtGrow grows; InsertAt and RemoveAt shift the elements after them.
// - CList: a doubly linked list of separately allocated nodes; a POSITION is
//   a node, so it stays valid across insertions and removals elsewhere;
//   InsertBefore(NULL) adds at the head and InsertAfter(NULL) at the tail.
// - CMap: a chained hash table (multiply-by-33 string hash, table size 17
//   by default); GetStartPosition/GetNextAssoc visit every association once.
// - COrderedMap: a map ordered by its key (ascending iteration); the ordered
//   maps keyed by strings are COrderedMap<CString, V> or, for a
//   byte-wise multibyte order, COrderedMap<CString, V, CStringAnsiLess>.
// - The named classes (CPtrArray, CObArray, CStringArray, CDWordArray,
//   CPtrList, CObList, CStringList, CMapStringToPtr, ...) are these templates
//   with their usual element types; CTypedPtrArray/List/Map give them typed
//   access.
#pragma once

#include "AfxObject.h"
#include "AfxString.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- CArray ---

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() {}

    INT_PTR GetSize() const { return (INT_PTR)m_data.size(); }
    INT_PTR GetCount() const { return (INT_PTR)m_data.size(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // -1 for an empty array, so a loop running up to and including this index does nothing.
    INT_PTR GetUpperBound() const { return (INT_PTR)m_data.size() - 1; }
    // A negative size counts as 0. Shrinking drops the elements at the end, and growing may move
    // the storage, which invalidates pointers from GetData and references from GetAt.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nGrowBy > 0) m_growBy = nGrowBy;
        m_data.resize(nNewSize < 0 ? 0 : (size_t)nNewSize);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    // The storage stays reserved for refilling; FreeExtra is the call that asks for it to be given
    // back.
    void RemoveAll() { m_data.clear(); }

    // The index must lie between 0 and GetSize() - 1. The ASSERT is the only check, and the access
    // does not grow the array as SetAtGrow does.
    const TYPE& GetAt(INT_PTR i) const { ASSERT(i >= 0 && i < GetSize()); return m_data[(size_t)i]; }
    TYPE& GetAt(INT_PTR i) { ASSERT(i >= 0 && i < GetSize()); return m_data[(size_t)i]; }
    void SetAt(INT_PTR i, ARG_TYPE e) { ASSERT(i >= 0 && i < GetSize()); m_data[(size_t)i] = e; }
    TYPE& ElementAt(INT_PTR i) { return GetAt(i); }
    const TYPE& ElementAt(INT_PTR i) const { return GetAt(i); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Skipped places are filled with value-initialised elements: setting index 5 in an array of 3
    // makes its size 6, with elements 3 and 4 blank.
    void SetAtGrow(INT_PTR i, ARG_TYPE e) {
        ASSERT(i >= 0);
        if (i >= GetSize()) SetSize(i + 1);
        m_data[(size_t)i] = e;
    }
    INT_PTR Add(ARG_TYPE e) {
        m_data.push_back(e);
        return GetSize() - 1;
    }
    // Returns the index of the first appended element, which is the old size.
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        if (&src == this) {
            // A vector must not insert from its own range, because growing would invalidate the
            // source iterators. Appending an array to itself therefore goes through a copy.
            std::vector<TYPE> copy(src.m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this) m_data = src.m_data;
    }

    // Inserting past the end grows the array to the index first.
    void InsertAt(INT_PTR i, ARG_TYPE e, INT_PTR nCount = 1) {
        ASSERT(i >= 0 && nCount >= 0);
        if (nCount <= 0) return;
        TYPE value = e;  // e may refer into the array
        if (i >= GetSize()) {
            // With 3 elements, inserting 2 at index 5 gives size 7: elements 3 and 4 are
            // value-initialised, and 5 and 6 receive the value.
            SetSize(i + nCount);
            for (INT_PTR k = 0; k < nCount; ++k) m_data[(size_t)(i + k)] = value;
        } else {
            m_data.insert(m_data.begin() + i, (size_t)nCount, value);
        }
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        if (!pNewArray || pNewArray->IsEmpty()) return;
        // The copy also allows pNewArray to be this array, whose storage the resize and the
        // insertion may move.
        std::vector<TYPE> copy(pNewArray->m_data);
        if (nStartIndex > GetSize()) SetSize(nStartIndex);
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1) {
        ASSERT(i >= 0 && nCount >= 0 && i + nCount <= GetSize());
        if (i < 0 || nCount <= 0 || i >= GetSize()) return;
        // Where the ASSERT does not stop an overlong count, the range is cut at the end: removing
        // 10 from index 3 of 5 elements removes elements 3 and 4.
        INT_PTR end = std::min(i + nCount, GetSize());
        m_data.erase(m_data.begin() + i, m_data.begin() + end);
    }

    TYPE& operator[](INT_PTR i) { return GetAt(i); }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }

    // Range-for support.
    typename std::vector<TYPE>::iterator begin() { return m_data.begin(); }
    typename std::vector<TYPE>::iterator end() { return m_data.end(); }
    typename std::vector<TYPE>::const_iterator begin() const { return m_data.begin(); }
    typename std::vector<TYPE>::const_iterator end() const { return m_data.end(); }

private:
    std::vector<TYPE> m_data;
    INT_PTR m_growBy = 0;
};

// The arrays of pointers store addresses only. Removing an element or destroying the array does
// not delete the object it points to.
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CStringArray : public CArray<CString, const CString&> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CUIntArray : public CArray<UINT, UINT> {};

// ----------------------------------------------------------------- CList ---

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // Deriving from __POSITION lets a node's address serve directly as a POSITION, without
    // exposing the node type to callers.
    struct CNode : __POSITION {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
        explicit CNode(ARG_TYPE v) : pNext(nullptr), pPrev(nullptr), data(v) {}
    };
    // Turns a POSITION back into its node. Null stays null, which the insert methods rely on.
    // Nothing checks that the node belongs to this list, so a position from another list must not
    // be passed.
    static CNode* N(POSITION p) { return static_cast<CNode*>(p); }

public:
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    // Deletes the nodes and with them the stored values. In a list of pointers the objects pointed
    // to remain, and freeing them is up to the owner.
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { ASSERT(m_pHead); return m_pHead->data; }
    const TYPE& GetHead() const { ASSERT(m_pHead); return m_pHead->data; }
    TYPE& GetTail() { ASSERT(m_pTail); return m_pTail->data; }
    const TYPE& GetTail() const { ASSERT(m_pTail); return m_pTail->data; }

    // The value is copied out first because RemoveAt deletes the node that holds it. The list must
    // not be empty.
    TYPE RemoveHead() {
        ASSERT(m_pHead);
        TYPE v = m_pHead->data;
        RemoveAt(m_pHead);
        return v;
    }
    TYPE RemoveTail() {
        ASSERT(m_pTail);
        TYPE v = m_pTail->data;
        RemoveAt(m_pTail);
        return v;
    }
    // On an empty list m_pHead is null, which InsertBefore accepts, so the first element needs no
    // special case.
    POSITION AddHead(ARG_TYPE v) { return InsertBefore(m_pHead, v); }
    POSITION AddTail(ARG_TYPE v) { return InsertAfter(m_pTail, v); }
    // The values are added from last to first so that they keep their order: adding [1, 2] in
    // front of [3] gives [1, 2, 3].
    void AddHead(const CList* pNewList) {
        if (!pNewList) return;
        std::vector<TYPE> copy;
        for (CNode* n = pNewList->m_pHead; n; n = n->pNext) copy.push_back(n->data);
        for (auto it = copy.rbegin(); it != copy.rend(); ++it) AddHead(*it);
    }
    void AddTail(const CList* pNewList) {
        if (!pNewList) return;
        // Copying first makes it possible to append a list to itself. Walking the live list
        // instead would keep meeting the nodes just added and never end.
        std::vector<TYPE> copy;
        for (CNode* n = pNewList->m_pHead; n; n = n->pNext) copy.push_back(n->data);
        for (auto& v : copy) AddTail(v);
    }
    void RemoveAll() {
        CNode* n = m_pHead;
        while (n) {
            // The link must be read before the node that holds it is deleted.
            CNode* next = n->pNext;
            delete n;
            n = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return m_pHead; }
    POSITION GetTailPosition() const { return m_pTail; }
    // Returns the element at pos and moves pos to the following one, which is null after the last.
    // Since pos has already moved on, the element just returned can be removed during the walk if
    // its own position was saved before the call.
    TYPE& GetNext(POSITION& pos) { CNode* n = N(pos); ASSERT(n); pos = n->pNext; return n->data; }
    const TYPE& GetNext(POSITION& pos) const { CNode* n = N(pos); ASSERT(n); pos = n->pNext; return n->data; }
    TYPE& GetPrev(POSITION& pos) { CNode* n = N(pos); ASSERT(n); pos = n->pPrev; return n->data; }
    const TYPE& GetPrev(POSITION& pos) const { CNode* n = N(pos); ASSERT(n); pos = n->pPrev; return n->data; }
    TYPE& GetAt(POSITION pos) { ASSERT(pos); return N(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { ASSERT(pos); return N(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE v) { ASSERT(pos); N(pos)->data = v; }

    // Joins the two neighbours, or moves the head or tail where there is none. The removed
    // position is dead afterwards, while positions of other nodes stay usable.
    void RemoveAt(POSITION pos) {
        CNode* n = N(pos);
        ASSERT(n);
        if (!n) return;
        if (n->pPrev) n->pPrev->pNext = n->pNext; else m_pHead = n->pNext;
        if (n->pNext) n->pNext->pPrev = n->pPrev; else m_pTail = n->pPrev;
        delete n;
        --m_nCount;
    }
    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION pos, ARG_TYPE v) {
        CNode* at = N(pos);
        // The node is created before any link changes, so the list is still intact if the
        // allocation or the copying of the value throws.
        CNode* n = new CNode(v);
        if (!at) at = m_pHead;
        if (!at) { m_pHead = m_pTail = n; }
        else {
            // The new node takes its links from at while they still describe the old order; only
            // then are the neighbours redirected. For the first node pPrev is null, and the new
            // node becomes the head.
            n->pNext = at;
            n->pPrev = at->pPrev;
            if (at->pPrev) at->pPrev->pNext = n; else m_pHead = n;
            at->pPrev = n;
        }
        ++m_nCount;
        return n;
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE v) {
        CNode* at = N(pos);
        CNode* n = new CNode(v);
        if (!at) at = m_pTail;
        if (!at) { m_pHead = m_pTail = n; }
        else {
            // Mirror image of InsertBefore: at->pNext has to be read for the new node and its
            // successor before it is overwritten.
            n->pPrev = at;
            n->pNext = at->pNext;
            if (at->pNext) at->pNext->pPrev = n; else m_pTail = n;
            at->pNext = n;
        }
        ++m_nCount;
        return n;
    }

    // Searches from after startAfter (or from the head); compares with ==.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // The search begins behind startAfter, so passing back the position just found leads to
        // the next equal element.
        CNode* n = startAfter ? N(startAfter)->pNext : m_pHead;
        for (; n; n = n->pNext)
            if (n->data == searchValue) return n;
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const {
        // An index outside the list gives null. A valid one is reached by stepping from the head,
        // so the cost grows with the index.
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* n = m_pHead;
        while (nIndex-- > 0) n = n->pNext;
        return n;
    }

private:
    // Head and tail are both null or both set. The head's pPrev and the tail's pNext are null,
    // which is how walks in either direction end.
    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CObList : public CList<CObject*, CObject*> {
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
class CStringList : public CList<CString, const CString&> {
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// ------------------------------------------------------------------ CMap ---

template <class KEY>
inline UINT HashKey(const KEY& key) {
    // Shifting drops the low four bits, which are often alike in aligned addresses. For number
    // keys it means that sixteen neighbours share a hash: 0 to 15 give 0, and 32 gives 2.
    return (UINT)(((uintptr_t)key) >> 4);
}
// Text keys hash their characters rather than an address. Equal keys must have equal hashes,
// because the map compares the hash before the key.
template <>
inline UINT HashKey<CString>(const CString& key) { return AfxHashString(key); }
// A plain call with a text pointer picks this overload and hashes the text. CMap calls
// HashKey<KEY>, which selects among the templates only.
inline UINT HashKey(const wchar_t* key) { return AfxHashString(key); }

// The bucket table is allocated on the first insertion and does not grow with the contents. A
// large map should therefore be given a larger size through InitHashTable first, or its chains
// become long and lookups slow.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // Like a list node, a pair's address is its POSITION. nHash keeps the full hash, which spares
    // most key comparisons in a chain and tells NextPair the pair's bucket. The constructor
    // value-initialises value, so a new pointer value is null.
    struct CPair : __POSITION {
        KEY key;
        VALUE value;
        CPair* pNext = nullptr;
        UINT nHash = 0;
        CPair(ARG_KEY k) : key(k), value() {}
    };

    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Only before the first element.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE) {
        // A pair's bucket is its hash modulo the table size, so changing the size with pairs
        // present would leave them in buckets where lookups no longer search. A size of 0 selects
        // 17, and without bAllocNow the table waits for the first insertion.
        ASSERT(m_nCount == 0);
        if (m_nCount) return;
        m_table.clear();
        m_nHashTableSize = nHashSize ? nHashSize : 17;
        if (bAllocNow) m_table.assign(m_nHashTableSize, nullptr);
    }

    // rValue is written only when the key is found, so a default set by the caller survives a
    // miss.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        CPair* p = Find(key);
        if (!p) return FALSE;
        rValue = p->value;
        return TRUE;
    }
    // The pointer leads to the stored pair itself and is valid until that pair is removed;
    // inserting other keys does not move it. The key must not be changed through it, since nHash
    // and the bucket would no longer match.
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }

    // A missing key is added with a value-initialised value, so merely reading through this
    // operator can enlarge the map. Lookup is the way to test for a key without adding it.
    VALUE& operator[](ARG_KEY key) {
        CPair* p = Find(key);
        if (p) return p->value;
        if (m_table.empty()) m_table.assign(m_nHashTableSize, nullptr);
        p = new CPair(key);
        // The hash is taken from the stored key and the pair goes to the front of its chain. With
        // 17 buckets, hash 40 lands in bucket 6.
        p->nHash = HashKey<KEY>(p->key);
        UINT b = p->nHash % m_nHashTableSize;
        p->pNext = m_table[b];
        m_table[b] = p;
        ++m_nCount;
        return p->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty()) return FALSE;
        KEY k(key);
        UINT h = HashKey<KEY>(k);
        // link addresses the pointer that leads to p: first the table entry, later the pNext of
        // the pair before. Unlinking is therefore the same single assignment at the head of a
        // chain and inside it.
        CPair** link = &m_table[h % m_nHashTableSize];
        for (CPair* p = *link; p; link = &p->pNext, p = p->pNext) {
            if (p->nHash == h && p->key == k) {
                *link = p->pNext;
                delete p;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    // Deletes the pairs but keeps the table at its size, so the map can be refilled at once.
    // Objects behind pointer values are not deleted.
    void RemoveAll() {
        for (CPair*& head : m_table) {
            CPair* p = head;
            while (p) {
                CPair* next = p->pNext;
                delete p;
                p = next;
            }
            head = nullptr;
        }
        m_nCount = 0;
    }

    // The start value is a marker, not a pair; NextPair replaces it by the first pair it finds. An
    // empty map gives null, so a loop that runs while the position is set does not start.
    POSITION GetStartPosition() const { return m_nCount ? BEFORE_START_POSITION : nullptr; }
    // The position already names the following pair when this returns. The pair just delivered may
    // then be removed, but removing the following one would leave the position dangling.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        CPair* p = NextPair(rNextPosition);
        ASSERT(p);
        if (!p) { rNextPosition = nullptr; return; }
        rKey = p->key;
        rValue = p->value;
    }

private:
    CPair* Find(ARG_KEY key) const {
        if (m_table.empty()) return nullptr;
        // Converting to KEY first makes == compare stored keys with a key of the same type. For a
        // CString map called with a text pointer this compares text, not addresses.
        KEY k(key);
        UINT h = HashKey<KEY>(k);
        for (CPair* p = m_table[h % m_nHashTableSize]; p; p = p->pNext)
            if (p->nHash == h && p->key == k) return p;
        return nullptr;
    }
    // Returns the pair at pos and moves pos to the following one.
    CPair* NextPair(POSITION& pos) const {
        // The walk follows a chain to its end and then looks for the next bucket in use, so the
        // order depends on the hashes and not on the order of insertion.
        CPair* p;
        if (pos == BEFORE_START_POSITION) {
            p = nullptr;
            for (UINT b = 0; b < m_table.size() && !p; ++b) p = m_table[b];
        } else {
            p = static_cast<CPair*>(pos);
        }
        if (!p) { pos = nullptr; return nullptr; }
        CPair* next = p->pNext;
        // The cached hash gives the current bucket, and the search goes on behind it: after the
        // last pair with hash 40 in a table of 17, it begins at bucket 7. If nothing follows, pos
        // becomes null and ends the walk.
        if (!next)
            for (UINT b = p->nHash % m_nHashTableSize + 1; b < m_table.size() && !next; ++b) next = m_table[b];
        pos = next;
        return p;
    }

    // Either empty or exactly m_nHashTableSize entries long. Code that indexes it must first make
    // sure it is not empty, as Find, RemoveKey and operator[] do.
    std::vector<CPair*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};

// Callers pass the key as a text pointer and the map keeps a CString made from it, so the caller's
// buffer need not outlive the call.
class CMapStringToPtr : public CMap<CString, const wchar_t*, void*, void*> {
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapStringToOb : public CMap<CString, const wchar_t*, CObject*, CObject*> {
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapStringToString : public CMap<CString, const wchar_t*, CString, const wchar_t*> {
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
// HashKey drops the low four bits, so sixteen consecutive numbers share one chain. Dense keys need
// a table that takes this into account.
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};

// ----------------------------------------------------------- COrderedMap ---

template <class KEY, class VALUE, class LESS = std::less<KEY>>
class COrderedMap : public CObject {
    // LESS alone decides which keys are the same: two keys of which neither sorts before the other
    // share one entry.
    typedef std::map<KEY, VALUE, LESS> Map;

public:
    INT_PTR GetCount() const { return (INT_PTR)m_map.size(); }
    INT_PTR GetSize() const { return (INT_PTR)m_map.size(); }
    BOOL IsEmpty() const { return m_map.empty(); }

    // Unlike operator[], which inserts a value-initialised entry for a missing key, this leaves
    // the map unchanged and rValue untouched on a miss.
    BOOL Lookup(const KEY& key, VALUE& rValue) const {
        auto it = m_map.find(key);
        if (it == m_map.end()) return FALSE;
        rValue = it->second;
        return TRUE;
    }
    VALUE& operator[](const KEY& key) { return m_map[key]; }
    void SetAt(const KEY& key, const VALUE& v) { m_map[key] = v; }
    BOOL RemoveKey(const KEY& key) { return m_map.erase(key) ? TRUE : FALSE; }
    void RemoveAll() { m_map.clear(); }

    // Ascending key order. A POSITION is the key's entry; it stays valid
    // while that entry is in the map.
    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Pos(m_map.begin()); }
    // pos must name an entry that is still in the map, because its key is read here. Removing the
    // entry just delivered is possible after the call, when pos has already moved to the next key.
    void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const {
        auto* e = reinterpret_cast<const typename Map::value_type*>(pos);
        ASSERT(e);
        rKey = e->first;
        rValue = e->second;
        // A position holds only the address of an entry, from which no iterator can be made. The
        // entry is therefore found again by its key before stepping on, which costs one tree
        // search per step.
        auto it = m_map.find(e->first);
        ++it;
        pos = it == m_map.end() ? nullptr : Pos(it);
    }

    typename Map::iterator begin() { return m_map.begin(); }
    typename Map::iterator end() { return m_map.end(); }
    typename Map::const_iterator begin() const { return m_map.begin(); }
    typename Map::const_iterator end() const { return m_map.end(); }

private:
    // std::map does not move its entries when others are added or removed, so the address can
    // stand for a position. The pointer is only a disguise: GetNextAssoc has to cast it back
    // before use.
    static POSITION Pos(typename Map::const_iterator it) {
        return reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&*it));
    }
    Map m_map;
};

// --------------------------------------------------------- typed wrappers ---

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    // Reads convert the stored pointer to TYPE without any check, so the caller must have put in
    // objects of that type.
    TYPE GetAt(INT_PTR i) const { return (TYPE)BASE_CLASS::GetAt(i); }
    // The reference cast views the stored slot itself as a TYPE and adjusts no address. TYPE must
    // therefore be a pointer with the same representation as the stored one; GetData relies on
    // this too.
    TYPE& ElementAt(INT_PTR i) { return (TYPE&)BASE_CLASS::ElementAt(i); }
    void SetAt(INT_PTR i, TYPE p) { BASE_CLASS::SetAt(i, p); }
    void SetAtGrow(INT_PTR i, TYPE p) { BASE_CLASS::SetAtGrow(i, p); }
    INT_PTR Add(TYPE p) { return BASE_CLASS::Add(p); }
    void InsertAt(INT_PTR i, TYPE p, INT_PTR nCount = 1) { BASE_CLASS::InsertAt(i, p, nCount); }
    TYPE* GetData() { return (TYPE*)BASE_CLASS::GetData(); }
    TYPE operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return ElementAt(i); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
    // The non-const form gives access to the slot, so the stored pointer can be replaced through
    // it. The const form returns a converted copy.
    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
    POSITION AddHead(TYPE p) { return BASE_CLASS::AddHead(p); }
    POSITION AddTail(TYPE p) { return BASE_CLASS::AddTail(p); }
    TYPE& GetNext(POSITION& pos) { return (TYPE&)BASE_CLASS::GetNext(pos); }
    TYPE GetNext(POSITION& pos) const { return (TYPE)BASE_CLASS::GetNext(pos); }
    TYPE& GetPrev(POSITION& pos) { return (TYPE&)BASE_CLASS::GetPrev(pos); }
    TYPE GetPrev(POSITION& pos) const { return (TYPE)BASE_CLASS::GetPrev(pos); }
    TYPE& GetAt(POSITION pos) { return (TYPE&)BASE_CLASS::GetAt(pos); }
    TYPE GetAt(POSITION pos) const { return (TYPE)BASE_CLASS::GetAt(pos); }
    void SetAt(POSITION pos, TYPE p) { BASE_CLASS::SetAt(pos, p); }
    POSITION InsertBefore(POSITION pos, TYPE p) { return BASE_CLASS::InsertBefore(pos, p); }
    POSITION InsertAfter(POSITION pos, TYPE p) { return BASE_CLASS::InsertAfter(pos, p); }
    POSITION Find(TYPE p, POSITION startAfter = nullptr) const { return BASE_CLASS::Find(p, startAfter); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}
    // Goes through PLookup so that the stored value can be converted on assignment. The base
    // Lookup would need a variable of the stored type.
    BOOL Lookup(KEY key, VALUE& rValue) const {
        const typename BASE_CLASS::CPair* p = BASE_CLASS::PLookup(key);
        if (!p) return FALSE;
        rValue = (VALUE)p->value;
        return TRUE;
    }
    // Adds a missing key just as the base operator does, and returns the stored value's slot
    // viewed as a VALUE.
    VALUE& operator[](KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
        // The base method fills references of the stored types, so the pair is received in locals
        // of exactly those types and converted afterwards.
        decltype(BASE_CLASS::CPair::key) k;
        decltype(BASE_CLASS::CPair::value) v;
        BASE_CLASS::GetNextAssoc(rPosition, k, v);
        rKey = (KEY)k;
        rValue = (VALUE)v;
    }
};
